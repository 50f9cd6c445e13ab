// Covers built by structure for full systems (every match one, two or three signs, every
// combination of them in the network): perfect codes, direct sums of small covers. They only
// propose a start: the optimiser checks every cover against the network before it uses it.
#pragma once

#include <cstdint>
#include <vector>

namespace kviro {

// The ternary Golay code [11,6,5]: 729 words of length 11 as base-4 codes of 11 digits.
std::vector<std::uint32_t> golayCode11();
// The ternary Hamming code of length 4 (the tetracode, 9 words) or 13 (59,049 words).
std::vector<std::uint32_t> hammingCode(int length);

// A cover of the product network of `shape` (per match the allowed signs as a bit mask, bit s:
// sign s) within `radius` differing signs, as combination codes.
std::vector<std::uint32_t> structuredCover(const std::vector<std::uint8_t>& shape, int radius);

} // namespace kviro
