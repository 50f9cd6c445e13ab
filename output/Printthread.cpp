/*
 * Prints a table of combinations on a worker thread. startTukPrint refuses while a print runs,
 * asks before a long printout, takes a PDF file name when the PDF entry is chosen, then fills a
 * new CTUKPrint with its own copies and starts it. run() paints through a QPainter on that job's
 * printer and hands the layout to layoutPrint through LayoutMetrics and PainterSink, which convert
 * between layout pixels at kLayoutDpi and device pixels. current() remembers the latest thread
 * object in a QPointer that turns null once the object is deleted. Failures reach the user through
 * the failed signal, shown from the main thread.
 */
#include "output/Printthread.h"

#include "core/NumberText.h"
#include "core/PrintLayout.h"
#include "platform/Dialogs.h"
#include "platform/FontMetrics.h"
#include "platform/Printers.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <cmath>

using namespace kviro;

namespace {

// The page is laid out at this resolution whatever the printer's: the block gap (page height
// mod 55 pixels) and the first line (page height mod 50) are then of a size one can see on any
// printer. At 1,200 dpi the gap between blocks of eight on A4 came out at a quarter of a point.
constexpr int kLayoutDpi = 300;

// Measures in layout pixels with the font as the printer renders it.
class LayoutMetrics final : public TextMetrics {
  public:
    // devicePerLayout is the printer's device pixels per layout pixel, from layoutScale.
    LayoutMetrics(const TextMetrics& device, double devicePerLayout)
        : device_(device), scale_(devicePerLayout) {}
    int width(std::string_view text) const override {
        // Device width divided by the scale and rounded to nearest: at scale 2.0, a text 101
        // device pixels wide gives lround(50.5) = 51 layout pixels.
        return static_cast<int>(std::lround(device_.width(text) / scale_));
    }
    int height(std::string_view text) const override {
        return static_cast<int>(std::lround(device_.height(text) / scale_));
    }

  private:
    // A reference: the device metrics must outlive this object, as they do in run() and
    // printoutPages, where they are declared first.
    const TextMetrics& device_;
    double scale_;
};

// Paints the placed texts of the layout: a text's top-left corner is its position, in layout
// pixels.
class PainterSink final : public PrintSink {
  public:
    PainterSink(QPainter& painter, QPrinter& printer, int ascent, double devicePerLayout)
        : painter_(painter), printer_(printer), ascent_(ascent), scale_(devicePerLayout) {}
    void text(int x, int y, std::string_view text) override {
        // drawText takes the baseline, so the ascent (device pixels, added after scaling) puts the
        // text's top at y: layout (100, 40) at scale 2 with ascent 30 draws at (200, 110).
        painter_.drawText(QPointF(x * scale_, y * scale_ + ascent_),
                          QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    void newPage() override { printer_.newPage(); }

  private:
    QPainter& painter_;
    QPrinter& printer_;
    int ascent_;
    double scale_;
};

// Function-local static, made on first use; deleteLater after finished nulls it, so it never
// points at a deleted thread.
QPointer<CTUKPrint>& current() {
    static QPointer<CTUKPrint> thread;
    return thread;
}

} // namespace

CTUKPrint::CTUKPrint(QObject* parent) : QThread(parent) {}

CTUKPrint::~CTUKPrint() {
    // A QThread must not be destroyed while running: every delete of a print thread blocks here
    // until run() has returned.
    wait();
}

QString CTUKPrint::failure(bool atStart) const {
    // A PDF print names the file by its absolute path in native separators; any other print names
    // the printer. atStart picks the cannot-begin text over the failed-at-end one.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        const QString file =
            QDir::toNativeSeparators(QFileInfo(printer->outputFileName()).absoluteFilePath());
        return atStart
                   ? QStringLiteral("Ispis nije moguć: u datoteku \"%1\" nije moguće pisati.")
                         .arg(file)
                   : QStringLiteral("Ispis nije uspio: datoteka \"%1\" nije zapisana.").arg(file);
    }
    return atStart ? QStringLiteral("Ispis nije moguć: printer \"%1\" nije dostupan.")
                         .arg(printer->printerName())
                   : QStringLiteral("Ispis nije uspio: printer \"%1\" javlja grešku.")
                         .arg(printer->printerName());
}

void CTUKPrint::run() {
    QPainter painter;
    // begin fails when the printer or file cannot be opened; nothing is painted then.
    if (!painter.begin(printer.get())) {
        emit failed(failure(true));
        return;
    }
    // The font is set before the metrics are taken, so the device metrics are those of this font
    // on the printer.
    painter.setFont(font);
    const kviro::ui::FontTextMetrics deviceMetrics(painter.fontMetrics());
    const double scale = kviro::ui::layoutScale(*printer);
    const LayoutMetrics metrics(deviceMetrics, scale);
    PainterSink sink(painter, *printer, deviceMetrics.metrics().ascent(), scale);
    // An empty date when printDate is off.
    const QString date =
        printDate ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) : QString();
    const PrintHead head{header.toStdString(), date.toStdString(), note.toStdString()};
    // Page size in layout pixels: a device height of 7015 at scale 2.0 gives 3507.
    layoutPrint(tukList, kviro::ui::layoutPixels(printer->width(), scale),
                kviro::ui::layoutPixels(printer->height(), scale), metrics, head, sink);
    // end() completes the job; a failed end or a printer left in its error state are both reported
    // as a failure at the end.
    if (!painter.end() || printer->printerState() == QPrinter::Error) emit failed(failure(false));
}

namespace kviro::ui {

double layoutScale(const QPrinter& printer) {
    // A printer reporting no resolution gets scale 1.0 instead of a zero divisor; 600 dpi gives
    // 2.0.
    return printer.logicalDpiY() > 0 ? printer.logicalDpiY() / double(kLayoutDpi) : 1.0;
}

int layoutPixels(int devicePixels, double scale) {
    // Truncates: 7015 / 2.0 = 3507.5 becomes 3507.
    return static_cast<int>(devicePixels / scale);
}

CTUKPrint* runningPrint() {
    CTUKPrint* t = current();
    // A finished thread whose deleteLater has not run yet is still in current(); isRunning leaves
    // it out.
    return t && t->isRunning() ? t : nullptr;
}

std::size_t printoutPages(const QPrinter& printer, const QFont& font, std::size_t rows,
                          bool withNote) {
    // The font measured on the printer device, in the same layout pixels run() uses.
    const FontTextMetrics device{QFontMetrics(font, &printer)};
    const double scale = layoutScale(printer);
    return printPageCount(rows, layoutPixels(printer.height(), scale), LayoutMetrics(device, scale),
                          withNote);
}

bool startTukPrint(QWidget* owner, const Table& table, const QFont& font, const QString& header,
                   bool printDate, const QString& note) {
    if (runningPrint()) {
        notice(owner, QStringLiteral("Ispis je u tijeku. Novi ispis možete pokrenuti kad "
                                     "prethodni završi."));
        return false;
    }
    // The program's printer object has the settings every print copies (the page above all).
    const std::size_t pages =
        printoutPages(Printers::printer(), font, table.size(), !note.isEmpty());
    // Counts up to kPagesWithoutQuestion start at once; anything but Yes returns before a thread
    // is made.
    if (pages > kPagesWithoutQuestion &&
        !confirm(owner, QStringLiteral("Broj stranica ispisa: %1 (%2, printer \"%3\"). "
                                       "Želite li pokrenuti ispis?")
                            .arg(QString::number(pages),
                                 QString::fromStdString(combinationsCount(table.size())),
                                 Printers::current())))
        return false;
    QString pdfFile;
    if (Printers::pdfChosen()) {
        pdfFile = Printers::choosePdfFile(owner);
        // A cancelled file chooser starts nothing.
        if (pdfFile.isEmpty()) return false;
    }
    // A finished print whose thread object is still waiting for its release.
    if (CTUKPrint* old = current()) delete old;

    // Parented to the application; it deletes itself after finishing through the deleteLater
    // connection below.
    auto* thread = new CTUKPrint(qApp);
    thread->tukList = tableCodes(table);
    thread->printer = Printers::printerForJob(QString::fromUtf8(kPrintJobName), pdfFile);
    thread->font = font;
    thread->header = header;
    thread->printDate = printDate;
    thread->note = note;
    // A QPointer, so a window destroyed before the failure is not used; a hidden one is not used
    // either, and the notice then has no parent.
    QPointer<QWidget> reportTo(owner);
    // With qApp as context the slot runs in the main thread, although failed is emitted from the
    // worker thread.
    QObject::connect(thread, &CTUKPrint::failed, qApp, [reportTo](const QString& message) {
        errorNotice(reportTo && reportTo->isVisible() ? reportTo.data() : nullptr, message);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Recorded before start(), so runningPrint sees it at once.
    current() = thread;
    thread->start();
    return true;
}

void finishPrinting() {
    // A null QPointer, a print never started or already released, does nothing.
    if (CTUKPrint* t = current()) delete t; // waits for the thread
}

} // namespace kviro::ui
