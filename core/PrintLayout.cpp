/*
 * Turns a list of combination codes into positioned texts on pages. Rhythm derives every vertical
 * distance from the page height and the font's line height, and walkLines alone decides where
 * lines go and where pages break. printPageCount runs it without drawing, just to count pages, and
 * layoutPrint runs it again while drawing into a PrintSink, so both agree on the total that the
 * foot text shows. PageCollector is a sink that keeps the texts page by page.
 */
#include "core/PrintLayout.h"

namespace kviro {

namespace {

// The vertical rhythm of a printout, in device pixels.
struct Rhythm {
    int lineHeight = 0; // of "hj"
    // Rounded up to even: a line height of 15 gives a pitch of 16.
    int pitch = 0;      // line to line: the height made even
    int blockGap = 0;   // after a block of eight
    int top = 0;        // of the head line on every page
    int pageHeight = 0;

    Rhythm(int height, const TextMetrics& metrics)
        : lineHeight(metrics.height("hj")), pitch(lineHeight + lineHeight % 2),
          blockGap(height % 55), top(height % 50), pageHeight(height) {}

    int firstLine(bool firstPage, bool withNote) const {
        // On the first page with a note, the note takes the line at three line heights and the
        // combinations start at five.
        return top + (firstPage && withNote ? 5 : 3) * lineHeight;
    }
    int noteTop() const { return top + 3 * lineHeight; }
    int footTop() const { return pageHeight - lineHeight; }
};

// Walks the lines: line(i, y) for each, page() before each page after the first. Returns
// false when stopped.
template <class Line, class Page>
bool walkLines(std::size_t n, const Rhythm& r, bool withNote, Line&& line, Page&& page,
               const std::atomic<bool>* stop) {
    int y = r.firstLine(true, withNote);
    for (std::size_t i = 0; i < n; ++i) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        line(i, y);
        y += r.pitch;
        if ((i + 1) % 8 == 0) {
            y += r.blockGap;
            // A page is turned only for a line that follows: no blank sheet after the last.
            if (y + 12 * r.lineHeight > r.pageHeight && i + 1 < n) {
                page();
                y = r.firstLine(false, withNote);
            }
        }
    }
    return true;
}

} // namespace

std::string pageFootText(std::size_t page, std::size_t pages) {
    return "stranica " + std::to_string(page) + " od " + std::to_string(pages);
}

std::size_t printPageCount(std::size_t rows, int pageHeight, const TextMetrics& metrics,
                           bool withNote) {
    // The first page always exists, so zero rows still give one page.
    std::size_t pages = 1;
    walkLines(
        rows, Rhythm(pageHeight, metrics), withNote, [](std::size_t, int) {}, [&] { ++pages; },
        nullptr);
    return pages;
}

bool layoutPrint(std::span<const std::uint32_t> codes, int pageWidth, int pageHeight,
                 const TextMetrics& metrics, const PrintHead& head, PrintSink& sink,
                 const std::atomic<bool>* stop) {
    const Rhythm rhythm(pageHeight, metrics);
    const bool withNote = !head.note.empty();
    const std::size_t n = codes.size();
    // Counted before drawing, because the foot of every page names the total.
    const std::size_t pages = printPageCount(n, pageHeight, metrics, withNote);
    const int edge = metrics.width("MM");
    const int margin = metrics.width("MMMMM");
    const int cell = metrics.width("0");
    const int column = margin + metrics.width(std::to_string(n) + ".00");

    std::size_t page = 1;
    const auto pageHead = [&] {
        if (!head.header.empty()) sink.text(edge, rhythm.top, head.header);
        if (!head.date.empty())
            sink.text(pageWidth - edge - metrics.width(head.date), rhythm.top, head.date);
        const std::string foot = pageFootText(page, pages);
        sink.text((pageWidth - metrics.width(foot)) / 2, rhythm.footTop(), foot);
        if (page == 1 && withNote) sink.text(edge, rhythm.noteTop(), head.note);
    };
    pageHead();

    static constexpr char kSign[4][2] = {"0", "1", "2", "3"};
    return walkLines(
        n, rhythm, withNote,
        [&](std::size_t i, int y) {
            const std::string place = std::to_string(i + 1);
            // Right-aligned by the width of the place plus ".00", so every place number ends where
            // ".00" would begin before `column`, which is sized for the largest number.
            sink.text(column - metrics.width(place + ".00"), y, place);
            int x = column;
            for (int j = 1; j <= kMatches; ++j) {
                sink.text(x + j * cell, y, kSign[signAt(codes[i], j)]);
                // One extra cell after matches 3, 6 and 9 splits the signs into groups of 3, 3, 3
                // and 4.
                if (j == 3 || j == 6 || j == 9) x += cell;
            }
        },
        [&] {
            sink.newPage();
            ++page;
            pageHead();
        },
        stop);
}

namespace {

class PageCollector final : public PrintSink {
  public:
    // Starts with one page, since a sink's first page is open before any newPage.
    std::vector<PrintPage> pages{PrintPage{}};
    void text(int x, int y, std::string_view text) override {
        pages.back().push_back({x, y, std::string(text)});
    }
    void newPage() override { pages.emplace_back(); }
};

} // namespace

std::vector<PrintPage> printPages(std::span<const std::uint32_t> codes, int pageWidth,
                                  int pageHeight, const TextMetrics& metrics,
                                  const PrintHead& head) {
    PageCollector collector;
    layoutPrint(codes, pageWidth, pageHeight, metrics, head, collector);
    return std::move(collector.pages);
}

} // namespace kviro
