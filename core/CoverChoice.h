// The choice among the constructions by the shape of a full system: how many matches are
// triples, doubles and singles decides which direct sum of known and searched covers is the
// smallest, and that one is built and laid onto the system's matches.
#pragma once

#include "core/CoverConstructions.h"

#include <cstdint>
#include <vector>

namespace kviro {

// The smallest cover the constructions give for `triples` triples and `doubles` doubles within
// `radius`: a direct sum of the known covers and of covers searched by the matrix method (each
// built once per process and kept). Triples take the first positions, doubles the rest.
BlockCover systemCover(int triples, int doubles, int radius);

// systemCover laid onto a product network of `shape` (per match the allowed signs as a bit
// mask, bit s: sign s): the triples and doubles in match order, singles at their sign.
std::vector<std::uint32_t> structuredCover(const std::vector<std::uint8_t>& shape, int radius);

} // namespace kviro
