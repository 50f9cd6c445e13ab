#include "CodeText.h"
#include "FixedPitchMetrics.h"

#include "core/PrintLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kviro;

namespace {

using test::codeOfText;

// A printed line: the place and the 13 signs, read back from the placed texts.
struct Line {
    int y = 0;
    PlacedText place;
    std::vector<PlacedText> signs;
};

// Splits a page into its top texts (before the first place) and its lines of 14 texts.
std::vector<Line> linesOf(const PrintPage& page, std::size_t topTexts) {
    std::vector<Line> lines;
    for (std::size_t i = topTexts; i + 14 <= page.size(); i += 14) {
        Line line;
        line.place = page[i];
        line.y = page[i].y;
        line.signs.assign(page.begin() + static_cast<long>(i) + 1,
                          page.begin() + static_cast<long>(i) + 14);
        for (const PlacedText& s : line.signs)
            EXPECT_EQ(s.y, line.y);
        lines.push_back(line);
    }
    EXPECT_EQ((page.size() - topTexts) % 14, 0u);
    return lines;
}

std::vector<std::uint32_t> codes(std::size_t n) {
    std::vector<std::uint32_t> c(n);
    for (std::size_t i = 0; i < n; ++i)
        c[i] = static_cast<std::uint32_t>(i * 7919);
    return c;
}

TEST(PrintLayout, WorkedLineForTwentyFourRows) {
    const int cell = 10;
    test::FixedPitchMetrics metrics(cell, 20);
    std::vector<std::uint32_t> rows = codes(24);
    rows[6] = codeOfText("1021100221012");
    const auto pages = printPages(rows, 2000, 3000, metrics, {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], (PlacedText{(2000 - 15 * cell) / 2, 3000 - 20, "stranica 1 od 1"}));
    const auto lines = linesOf(pages[0], 1);
    ASSERT_EQ(lines.size(), 24u);
    const Line& seventh = lines[6];
    EXPECT_EQ(seventh.place.text, "7");
    EXPECT_EQ(seventh.place.x, 6 * cell);
    const int signCells[13] = {11, 12, 13, 15, 16, 17, 19, 20, 21, 23, 24, 25, 26};
    const std::string signs = "1021100221012";
    for (int j = 0; j < 13; ++j) {
        EXPECT_EQ(seventh.signs[static_cast<std::size_t>(j)].x, signCells[j] * cell) << j;
        EXPECT_EQ(seventh.signs[static_cast<std::size_t>(j)].text, std::string(1, signs[j]));
    }
}

struct VerticalCase {
    const char* name;
    int pageHeight;
    int textHeight;
    int top;   // of the header line
    int pitch; // line to line
    int gap;   // after a block of eight
};

class PrintVertical : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(PrintVertical, NineRowsAreABlockAGapAndALine) {
    const VerticalCase& c = GetParam();
    test::FixedPitchMetrics metrics(30, c.textHeight);
    const int width = 4800;
    const auto pages =
        printPages(codes(9), width, c.pageHeight, metrics, {"KOLO 12", "1.2.2024.", ""});
    ASSERT_EQ(pages.size(), 1u);
    const PrintPage& page = pages[0];
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0], (PlacedText{60, c.top, "KOLO 12"}));
    EXPECT_EQ(page[1], (PlacedText{width - 60 - 9 * 30, c.top, "1.2.2024."}));
    EXPECT_EQ(page[2],
              (PlacedText{(width - 15 * 30) / 2, c.pageHeight - c.textHeight, "stranica 1 od 1"}));
    const auto lines = linesOf(page, 3);
    ASSERT_EQ(lines.size(), 9u);
    const int first = c.top + 3 * c.textHeight;
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(k)].y, first + k * c.pitch);
    EXPECT_EQ(lines[8].y, first + 8 * c.pitch + c.gap);
}

INSTANTIATE_TEST_SUITE_P(Figures, PrintVertical,
                         ::testing::Values(VerticalCase{"Page6814", 6814, 51, 14, 52, 49},
                                           VerticalCase{"Page6600", 6600, 50, 0, 50, 0},
                                           VerticalCase{"OddHeight", 7001, 37, 1, 38, 16}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(PrintLayout, PlaceNumbersEndTogetherAndTheColumnWidensWithTheCount) {
    const int cell = 9;
    test::FixedPitchMetrics metrics(cell, 20);
    for (std::size_t n : {9u, 120u}) {
        const auto pages = printPages(codes(n), 3000, 100000, metrics, {});
        ASSERT_EQ(pages.size(), 1u);
        const auto lines = linesOf(pages[0], 1);
        ASSERT_EQ(lines.size(), n);
        // The place ends a ".00" width left of the first sign's cell minus one.
        const int column = 5 * cell + static_cast<int>(std::to_string(n).size() + 3) * cell;
        for (const Line& line : lines) {
            EXPECT_EQ(line.place.x + metrics.width(line.place.text), column - 3 * cell)
                << line.place.text;
            EXPECT_EQ(line.signs[0].x, column + cell);
        }
    }
}

TEST(PrintLayout, NoRowsPrintsOnePageWithHeaderDateAndFootOnly) {
    test::FixedPitchMetrics metrics(10, 20);
    const PlacedText foot{(1000 - 150) / 2, 2000, "stranica 1 od 1"};
    auto pages = printPages({}, 1000, 2020, metrics, {"Naslov", "3.4.2024.", ""});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (PrintPage{{20, 20, "Naslov"}, {1000 - 20 - 90, 20, "3.4.2024."}, foot}));
    pages = printPages({}, 1000, 2020, metrics, {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], PrintPage{foot});
}

TEST(PrintLayout, NewPageAfterABlockWhenTwelveLinesNoLongerFit) {
    // Page 1000 high, text 20: top 0, lines from 60, pitch 20, block gap 10. After block k the
    // next line would be at 60 + 170 k; the fifth block ends at 910, where 12 lines (240) no
    // longer fit, so line 41 opens page 2, whose lines begin at 60 again, under its header.
    test::FixedPitchMetrics metrics(10, 20);
    struct Row {
        std::size_t n;
        std::size_t pages;
    };
    for (const Row row : {Row{40, 1}, Row{41, 2}, Row{80, 2}, Row{81, 3}}) {
        const auto pages = printPages(codes(row.n), 800, 1000, metrics, {"Header", "", ""});
        ASSERT_EQ(pages.size(), row.pages) << row.n; // never a blank last page
        EXPECT_EQ(printPageCount(row.n, 1000, metrics, false), row.pages);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p][0], (PlacedText{20, 0, "Header"}));
            EXPECT_EQ(pages[p][1].text, pageFootText(p + 1, row.pages));
            EXPECT_EQ(pages[p][1].y, 980);
        }
        const auto first = linesOf(pages[0], 2);
        ASSERT_EQ(first.size(), std::min<std::size_t>(row.n, 40));
        EXPECT_EQ(first[0].y, 60);
        EXPECT_EQ(first[39].y, 60 + 4 * 170 + 7 * 20);
        if (row.pages > 1) {
            const auto second = linesOf(pages[1], 2);
            ASSERT_FALSE(second.empty());
            EXPECT_EQ(second[0].place.text, "41");
            EXPECT_EQ(second[0].y, 60);
            if (second.size() > 8) {
                EXPECT_EQ(second[8].y, 60 + 170);
            }
        }
    }
}

// The note stands on the first page where the first line would, and the lines begin two line
// heights lower; later pages have no note.
TEST(PrintLayout, NoteOnTheFirstPageOnly) {
    test::FixedPitchMetrics metrics(10, 20);
    const PrintHead head{"Kolo", "", "13 pogodaka: 1"};
    const auto pages = printPages(codes(41), 800, 1000, metrics, head);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][2], (PlacedText{20, 60, "13 pogodaka: 1"}));
    const auto first = linesOf(pages[0], 3);
    EXPECT_EQ(first[0].y, 100);
    // After four blocks the next line would be at 100 + 4 * 170 = 780, and 12 lines no longer
    // fit: four blocks on the first page instead of five.
    EXPECT_EQ(first.size(), 32u);
    const auto second = linesOf(pages[1], 2);
    EXPECT_EQ(second.size(), 9u);
    EXPECT_EQ(second[0].y, 60);
    EXPECT_EQ(printPageCount(41, 1000, metrics, true), 2u);
}

// Whatever the page and the font: the page count the foot gives is the pages printed, and no
// line reaches into the head line or the foot.
TEST(PrintLayout, LinesStayBetweenHeadAndFoot) {
    for (const int height : {1000, 3508, 6814, 7001}) {
        for (const int text : {12, 20, 37, 51}) {
            test::FixedPitchMetrics metrics(text / 2, text);
            for (const bool note : {false, true}) {
                const std::size_t n = 500;
                const PrintHead head{"K", "1.1.", note ? "N" : ""};
                const auto pages = printPages(codes(n), 2400, height, metrics, head);
                ASSERT_EQ(pages.size(), printPageCount(n, height, metrics, note));
                std::size_t lines = 0;
                for (std::size_t p = 0; p < pages.size(); ++p) {
                    const std::size_t top = note && p == 0 ? 4 : 3;
                    const PlacedText& foot = pages[p][2];
                    EXPECT_EQ(foot.text, pageFootText(p + 1, pages.size()));
                    for (const Line& line : linesOf(pages[p], top)) {
                        ++lines;
                        EXPECT_GE(line.y, height % 50 + 3 * text) << height << " " << text;
                        EXPECT_LE(line.y + text, foot.y) << height << " " << text;
                    }
                }
                EXPECT_EQ(lines, n);
            }
        }
    }
}

TEST(PrintLayout, StopsWhenAskedAndSaysSo) {
    test::FixedPitchMetrics metrics(10, 20);
    // The foot of the first page, then three lines.
    struct Counter final : PrintSink {
        int texts = 0;
        std::atomic<bool>* stop = nullptr;
        void text(int, int, std::string_view) override {
            if (++texts == 1 + 14 * 3) stop->store(true);
        }
        void newPage() override {}
    } sink;
    std::atomic<bool> stop{false};
    sink.stop = &stop;
    const auto rows = codes(100);
    EXPECT_FALSE(layoutPrint(rows, 800, 1000, metrics, {}, sink, &stop));
    EXPECT_EQ(sink.texts, 1 + 14 * 3);
    stop = false;
    sink.stop = nullptr;
    sink.texts = 0;
    EXPECT_TRUE(layoutPrint(std::span(rows).first(2), 800, 1000, metrics, {}, sink, &stop));
    EXPECT_EQ(sink.texts, 1 + 28);
}

} // namespace
