/*
 * Counts how many matches of each combination agree with a typed result and lays out the rows that
 * show it. readResultFields turns the result fields into sign digits, and countHits stores each
 * record's hit count in np and orders the list by it. The text and cell helpers then read that np
 * back.
 */
#include "core/ResultsCount.h"

#include "core/NumberText.h"

#include <algorithm>

namespace kviro {

// Errors rank as follows. The first field that is not an integer stops the reading at once.
// Otherwise the first empty field wins over the first value outside 0 to 2, even when that value
// came earlier.
ResultSigns readResultFields(const std::array<std::string, kMatches>& fields) {
    ResultSigns out;
    std::optional<ResultEntryError> empty;
    std::optional<ResultEntryError> notSign;
    for (int k = 0; k < kMatches; ++k) {
        const std::string& text = fields[static_cast<std::size_t>(k)];
        if (text.empty()) {
            if (!empty) empty = ResultEntryError{ResultEntryError::Kind::Empty, k + 1, text};
            continue;
        }
        const std::optional<int> value = parseInteger(text);
        if (!value) {
            out.error = ResultEntryError{ResultEntryError::Kind::NotAnInteger, k + 1, text};
            return out;
        }
        if (*value < 0 || *value > 2) {
            if (!notSign) notSign = ResultEntryError{ResultEntryError::Kind::NotASign, k + 1, text};
            continue;
        }
        out.digits[static_cast<std::size_t>(k)] = *value;
    }
    if (empty)
        out.error = empty;
    else if (notSign)
        out.error = notSign;
    // A result with an empty or out-of-range field carries no digits.
    if (out.error) out.digits = {};
    return out;
}

void countHits(Table& list, std::uint32_t resultCode) {
    for (Combination* rec : list)
        rec->np = static_cast<std::int8_t>(hitsBetween(rec->code, resultCode));
    // Most hits come first, and the sort is stable, so records with equal hits keep their earlier
    // order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Combination* a, const Combination* b) { return a->np > b->np; });
}

std::string resultRowText(const Combination& rec) {
    return std::to_string(rec.serial) + "  " + signText(rec) + "  " + std::to_string(rec.np);
}

std::array<std::size_t, 4> topHitCounts(const Table& list) {
    std::array<std::size_t, 4> counts{};
    for (const Combination* rec : list)
        if (rec->np >= 10 && rec->np <= 13) ++counts[static_cast<std::size_t>(13 - rec->np)];
    return counts;
}

std::string topHitsText(const std::array<std::size_t, 4>& counts) {
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(13 - i) + " pogodaka: " + std::to_string(counts[i]);
    }
    return text;
}

std::string groupedSigns(std::uint32_t code) {
    const std::string s = signText(code);
    // Splits the signs into groups of 3, 3, 3 and the rest, as the printout groups them.
    return s.substr(0, 3) + ' ' + s.substr(3, 3) + ' ' + s.substr(6, 3) + ' ' + s.substr(9);
}

std::array<ResultCell, 4> resultRowCells(const Combination& rec, std::size_t index, std::size_t n,
                                         int rowLeft, int rowTop, const TextMetrics& metrics) {
    const std::string count = std::to_string(n);
    std::array<ResultCell, 4> cells;
    // Widths depend only on the row count n and never on the record, so resultRowWidth can measure
    // with an empty record.
    cells[kPlaceCell].width = metrics.width("MM" + count);
    cells[kSerialCell].width = metrics.width(count + "MM");
    cells[kSignsCell].width = metrics.width("MMMMMMMMMMMMMMMMM");
    cells[kHitsCell].width = metrics.width("MMMMM");
    int left = rowLeft;
    for (ResultCell& cell : cells) {
        cell.left = left;
        // Cells sit left to right in index order, with two pixels between them.
        left += cell.width + 2;
    }

    ResultCell& place = cells[kPlaceCell];
    place.text = std::to_string(index + 1) + ".";
    place.textX = place.left + place.width - metrics.width(place.text);
    place.textY = rowTop + 1;

    ResultCell& serial = cells[kSerialCell];
    serial.text = std::to_string(rec.serial);
    // Right-aligned one "M" short of the cell's right edge, where the hits leave two; only the
    // signs sit at rowTop, the other texts one pixel lower.
    serial.textX = serial.left + serial.width - metrics.width("M") - metrics.width(serial.text);
    serial.textY = rowTop + 1;

    ResultCell& signs = cells[kSignsCell];
    signs.text = groupedSigns(rec.code);
    signs.textX = signs.left + 5;
    signs.textY = rowTop;

    ResultCell& hits = cells[kHitsCell];
    hits.text = std::to_string(rec.np);
    hits.textX = hits.left + hits.width - metrics.width("MM") - metrics.width(hits.text);
    hits.textY = rowTop + 1;
    return cells;
}

int resultRowWidth(std::size_t n, const TextMetrics& metrics) {
    const auto cells = resultRowCells(Combination{}, 0, n, 0, 0, metrics);
    return cells[kHitsCell].left + cells[kHitsCell].width;
}

} // namespace kviro
