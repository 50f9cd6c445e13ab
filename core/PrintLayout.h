// Page layout of a printed combination list: a numbered line of 13 signs per combination,
// in blocks of eight lines, with the header, the date and "stranica N od M" on every page.
#pragma once

#include "core/TextMetrics.h"
#include "core/Toto13class.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kviro {

// The document name the print queue shows.
inline constexpr const char* kPrintJobName = "KVIRO - ispis kombinacija";

// Receives the printout in drawing order. The first page is open from the start.
class PrintSink {
  public:
    virtual ~PrintSink() = default;
    // Draw the text with its top-left corner at (x, y) on the current page.
    virtual void text(int x, int y, std::string_view text) = 0;
    // End the current page and open the next one.
    virtual void newPage() = 0;
};

// What a printout carries besides its lines; an empty text prints nothing.
struct PrintHead {
    std::string header; // top left of every page
    std::string date;   // top right of every page
    std::string note;   // first page, under the header, above the first line
};

// "stranica N od M", at the foot of every page.
std::string pageFootText(std::size_t page, std::size_t pages);

// Lays out the combinations (their codes, in print order) on pages of the given size, in
// device pixels and measured with the printout's font. Every page starts at pageHeight mod 50
// with the header at its left and the date at its right, and ends with "stranica N od M"
// centred at its foot (one line height above the page's end). The lines begin three line
// heights below the top; on the first page a note takes the first of them and the lines begin
// two line heights lower. A line is the place, right-aligned in a column as wide as
// "<count>.00", then the signs in groups of 3, 3, 3 and 4; blocks of eight lines are followed
// by a gap of pageHeight mod 55, and a new page is started after a block when less than 12
// line heights remain and another line follows. The texts of a page come in the order:
// header, date, foot, note, then the lines (place and 13 signs each).
// Returns false when `stop` was raised before the last line.
bool layoutPrint(std::span<const std::uint32_t> codes, int pageWidth, int pageHeight,
                 const TextMetrics& metrics, const PrintHead& head, PrintSink& sink,
                 const std::atomic<bool>* stop = nullptr);

// The number of pages that layout takes for `rows` lines.
std::size_t printPageCount(std::size_t rows, int pageHeight, const TextMetrics& metrics,
                           bool withNote);

// The same layout collected into pages (for previews and tests).
struct PlacedText {
    int x = 0;
    int y = 0;
    std::string text;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};
using PrintPage = std::vector<PlacedText>;
std::vector<PrintPage> printPages(std::span<const std::uint32_t> codes, int pageWidth,
                                  int pageHeight, const TextMetrics& metrics,
                                  const PrintHead& head);

} // namespace kviro
