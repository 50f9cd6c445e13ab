/*
 * The "Provjera rezultata" window: it builds its controls at fixed positions, loads a .TUK table
 * into its own record pool, counts every combination's hits against the result typed into thirteen
 * fields, and prints the table. Loading goes from a typed name or one picked with "..." through
 * SpeedButton1Click to loadTuk. After a load it refreshes the chances box, sets the scroll range
 * and shows the first page. The list only ever holds one page starting at resultTopRow, and a
 * delegate draws those rows from resultList rather than from the list's own items. The chances
 * report is cached against the table's codes and the percentages, so reactivating the window
 * recomputes it only after a change.
 */
#include "output/Kontrola.h"

#include "app/Menu.h"
#include "core/Guarantee.h"
#include "core/ResultsCount.h"
#include "core/TextInput.h"
#include "core/TukFile.h"
#include "more/Fi.h"
#include "mreza/Jamstvo.h"
#include "output/Printthread.h"
#include "platform/Activation.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/FontMetrics.h"
#include "platform/Locale.h"
#include "platform/Printers.h"
#include "platform/SafeFile.h"
#include "platform/SignRow.h"
#include "platform/Widgets.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <new>

using namespace kviro;
using kviro::ui::control;
using kviro::ui::label;

// Set by the constructor, so it points at the last window built.
TForm4* Form4 = nullptr;

namespace {

// The height of every list row. sizeHint returns it regardless of content, matching
// setUniformItemSizes on the list.
constexpr int kRowHeight = 15;

// The rows of the results list are drawn by the window, from the table.
class ResultsDelegate final : public QAbstractItemDelegate {
  public:
    // Parented to the form, so Qt deletes it with the form. form_ is not owned.
    explicit ResultsDelegate(TForm4* form) : QAbstractItemDelegate(form), form_(form) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Passes the list row, not the combination index. ListBox1DrawItem adds resultTopRow
        // itself, so the text items ShowResults puts in the list are never painted as such.
        form_->ListBox1DrawItem(*painter, index.row(), option.rect,
                                option.state.testFlag(QStyle::State_Selected));
    }
    // Every row is kRowHeight tall and as wide as the rectangle offered.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

  private:
    TForm4* form_;
};

// Turns a parse error into one Croatian message. Every message ends with the "table stays as it
// was" sentence. NoCombinations is answered before the offending word is quoted, and WrongCount
// has its own wording with the line and how many numbers it held. Every other kind shares the
// line-and-column form.
QString readErrorText(const QString& file, const TukReadError& e) {
    const QString kept = QStringLiteral(" Tablica ostaje kakva je bila.");
    if (e.kind == TukReadError::Kind::NoCombinations)
        return QStringLiteral("Datoteka \"%1\" nema kombinacija.").arg(file) + kept;
    const QString word = QString::fromStdString(quotedWord(e.word));
    QString what;
    switch (e.kind) {
    case TukReadError::Kind::NotANumber:
        what = QStringLiteral("\"%1\" nije broj").arg(word);
        break;
    case TukReadError::Kind::CodeOutOfRange:
        what = QStringLiteral("\"%1\" nije kod kombinacije (0 ... 44739242)").arg(word);
        break;
    case TukReadError::Kind::CodeWithSignThree:
        what = QStringLiteral("\"%1\" nije kod kombinacije znakova 1, 0 i 2").arg(word);
        break;
    case TukReadError::Kind::SerialOutOfRange:
        what = QStringLiteral("redni broj \"%1\" je prevelik").arg(word);
        break;
    case TukReadError::Kind::SerialTooSmall:
        what = QStringLiteral("redni broj \"%1\" je premalen").arg(word);
        break;
    case TukReadError::Kind::WrongCount:
        return QStringLiteral("Datoteka \"%1\" nije ispravna TUK tablica: u retku %2 %3, a "
                              "redak ima dva broja: kod kombinacije i redni broj.")
                   .arg(file, QString::number(e.line),
                        e.numbers == 1 ? QStringLiteral("je samo jedan broj")
                                       : QStringLiteral("je više od dva broja")) +
               kept;
    // Already returned above. It is listed so the switch names every kind.
    case TukReadError::Kind::NoCombinations:
        break;
    }
    return QStringLiteral("Datoteka \"%1\" nije ispravna TUK tablica: u retku %2, na mjestu %3 "
                          "%4.")
               .arg(file, QString::number(e.line), QString::number(e.column), what) +
           kept;
}

} // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent) {
    Form4 = this;
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Provjera rezultata"));

    Label6 = label(this, "Label6", QStringLiteral("Tražena kombinacija :"), 8, 13);
    // Thirteen one-character fields, 20 pixels apart: field k starts at x = 150 + 20(k−1), so
    // field 13 is at 390. Enter in field k goes to EditKeyPress(k), and edits_ is indexed k−1.
    for (int k = 1; k <= kMatches; ++k) {
        const QByteArray name = "Edit" + QByteArray::number(k);
        auto* e = control<QLineEdit>(this, name.constData(), QRect(150 + 20 * (k - 1), 10, 21, 21));
        e->setMaxLength(1);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(QStringLiteral("background: silver;"));
        connect(e, &QLineEdit::returnPressed, this, [this, k] { EditKeyPress(k); });
        edits_[static_cast<std::size_t>(k - 1)] = e;
    }
    for (int k = 1; k < kMatches; ++k)
        QWidget::setTabOrder(Edit(k), Edit(k + 1));
    ui::takePastedCombinations(edits_);

    SpeedButton3 = control<QPushButton>(this, "SpeedButton3", QRect(150, 38, 160, 24),
                                        QStringLiteral("Prebroji pogotke"));
    SpeedButton3->setFlat(true);
    QFont bold = SpeedButton3->font();
    bold.setBold(true);
    SpeedButton3->setFont(bold);
    // Stays disabled until SpeedButton1Click has loaded a table.
    SpeedButton3->setEnabled(false);

    // The list is as wide as a row of a table of seven-digit places (3^13 has seven digits).
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(11);
    const int listWidth =
        resultRowWidth(9'999'999, ui::FontTextMetrics{QFontMetrics(courier)}) + 2 * 2 + 2;
    constexpr int kListTop = 90;
    constexpr int kListHeight = 349;
    // The list's left margin of 8, the list, the 17-pixel scroll bar and a 10-pixel gap. The
    // window width then adds the 199-pixel groups and a right margin of 8.
    const int right = 8 + listWidth + 17 + 10; // the command groups

    const int width = right + 199 + 8;
    // Over the whole width, between the result and everything else.
    LabelPogoci = control<QLabel>(this, "LabelPogoci", QRect(8, 66, width - 16, 18));
    LabelPogoci->setFont(bold);

    ListBox1 = control<QListWidget>(this, "ListBox1", QRect(8, kListTop, listWidth, kListHeight));
    ListBox1->setFont(courier);
    ListBox1->setUniformItemSizes(true);
    // The list never scrolls itself. ScrollBar1 moves resultTopRow, and ShowResults refills the
    // list with that page.
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setItemDelegate(new ResultsDelegate(this));

    ScrollBar1 = control<QScrollBar>(this, "ScrollBar1",
                                     QRect(8 + listWidth, kListTop, 17, kListHeight), Qt::Vertical);
    // One page is kResultRows. The range stays 0 and the bar hidden until a load sets the real
    // range.
    ScrollBar1->setPageStep(kResultRows);
    ScrollBar1->setMaximum(0);
    ScrollBar1->hide();

    GroupBox1 = control<QGroupBox>(this, "GroupBox1", QRect(right, kListTop - 4, 199, 132),
                                   QStringLiteral(" Naredbe : "));
    Label1 = label(GroupBox1, "Label1", QStringLiteral("Tablica :"), 10, 22);
    Edit14 = control<QLineEdit>(GroupBox1, "Edit14", QRect(10, 40, 140, 22));
    Button1 =
        control<QPushButton>(GroupBox1, "Button1", QRect(154, 40, 34, 22), QStringLiteral("..."));
    SpeedButton1 = control<QPushButton>(GroupBox1, "SpeedButton1", QRect(10, 70, 178, 24),
                                        QStringLiteral("Učitaj TUK"));
    SpeedButton2 = control<QPushButton>(GroupBox1, "SpeedButton2", QRect(10, 100, 178, 24),
                                        QStringLiteral("Izlazak"));

    // Starts 134 below the list's top, just under the command group, and is kListHeight − 134 =
    // 215 tall. Its bottom is therefore 90 + 134 + 215 = 439, level with the list's bottom.
    ButtonPrint = control<QGroupBox>(this, "ButtonPrint",
                                     QRect(right, kListTop + 134, 199, kListHeight - 134),
                                     QStringLiteral(" Ispis : "));
    Label2 = label(ButtonPrint, "Label2", QStringLiteral("Naslov :"), 10, 22);
    Edit15 = control<QLineEdit>(ButtonPrint, "Edit15", QRect(10, 40, 178, 22));
    Label3 = label(ButtonPrint, "Label3", QStringLiteral("Printer :"), 10, 70);
    ComboBox1 = control<QComboBox>(ButtonPrint, "ComboBox1", QRect(10, 88, 140, 22));
    SpeedButton4 = control<QPushButton>(ButtonPrint, "SpeedButton4", QRect(154, 88, 34, 22),
                                        QStringLiteral("..."));
    SpeedButton5 = control<QPushButton>(ButtonPrint, "SpeedButton5", QRect(10, 120, 178, 24),
                                        QStringLiteral("Font..."));
    ButtonPrint2 = control<QPushButton>(ButtonPrint, "ButtonPrint2", QRect(10, 160, 178, 34),
                                        QStringLiteral("Ispiši TUK"));
    // Shown only after a table has loaded.
    ButtonPrint->hide();

    // Below everything else, in room added at the bottom for it.
    const int bottom = kListTop + kListHeight + 7;
    GroupIzgledi = new ChancesBox(this, false);
    GroupIzgledi->setGeometry(8, bottom, width - 16, GroupIzgledi->height());
    GroupIzgledi->hide();
    // bottom is 90 + 349 + 7 = 446, so the fixed height is 446 plus the chances box height plus 6,
    // whether or not the box is visible.
    setFixedSize(width, bottom + GroupIzgledi->height() + 6);

    OpenDialog1 = new QFileDialog(this, QStringLiteral("Odredite ime TUK tablice"));
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    // The program writes ".TUK"; file names are case-sensitive here.
    OpenDialog1->setNameFilter(QStringLiteral("Tablica uplaćenih kombinacija (*.tuk *.TUK)"));
    OpenDialog1->setDefaultSuffix(QStringLiteral("TUK"));

    printFont = QFont(QStringLiteral("MS Sans Serif"));
    printFont.setPointSizeF(8.25); // 11 pixels on a 96 dpi screen
    FontDialog1 = new QFontDialog(printFont, this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));

    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(Edit14, &QLineEdit::textChanged, this, [this] { Edit14Change(); });
    connect(Edit14, &QLineEdit::returnPressed, this, [this] { Edit14KeyPress(); });
    // Enter in the print header also loads the table, like Enter in the table name.
    connect(Edit15, &QLineEdit::returnPressed, this, [this] { Edit14KeyPress(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int p) { ScrollBar1Change(p); });
    // activated fires only on a user's choice, so refilling the combo in FormActivate or after the
    // print dialog does not change the printer through here.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { ComboBox1Change(i); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(ButtonPrint2, &QPushButton::clicked, this, [this] { ButtonPrint2Click(); });
    ui::onFormActivate(this, [this] { FormActivate(); });

    ui::centreOnScreen(this);
}

// Runs the wait for printing before the table and the pool go.
TForm4::~TForm4() {
    // A print started here runs on copies, but it must end before the program does.
    ui::finishPrinting();
    // Empties the table before the members are destroyed. resultPool is declared after resultList,
    // so it is destroyed first, while the table would still point at its records.
    resultList.clear();
}

// On each activation, focus returns to the first result field. The print group and the enabled
// count button stay as they were.
void TForm4::FormActivate() {
    Edit(1)->setFocus();
    {
        // The table and the rows shown stay; only the scroll bar goes until the next load.
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->hide();
        ScrollBar1->setMaximum(0);
    }
    // The printers of the system now; a printer the user chose here stays chosen while it is
    // there, and none is chosen for him.
    const QString chosen = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    ComboBox1->clear();
    ComboBox1->addItems(ui::Printers::names());
    // findText gives −1 when the remembered printer has gone, so the combo then shows no choice.
    // It is also left without one when nothing was chosen before.
    ComboBox1->setCurrentIndex(chosen.isEmpty() ? -1 : ComboBox1->findText(chosen));
    ShowChances(); // the percentages may have changed meanwhile
}

void TForm4::ShowChances() {
    // Also hidden while Form1 does not exist, since the percentages come from it.
    if (resultList.empty() || !Form1) {
        GroupIzgledi->hide();
        return;
    }
    ChancesInputs now{tableCodes(resultList), Form1->probability};
    // Recomputed only when the codes in order or the probability table differ from the last
    // computation.
    if (!chancesInputs_ || !(*chancesInputs_ == now)) {
        // The busy cursor is shown only from kLongReportRows rows up.
        const ui::BusyCursor busy(resultList.size() >= kLongReportRows);
        chances_ = guaranteeReport({}, resultList, Form1->probability);
        chancesInputs_ = std::move(now);
        // Counts real computations, exposed through chancesComputed().
        ++chancesComputed_;
    }
    GroupIzgledi->showReport(chances_, ui::decimalSeparator());
    GroupIzgledi->show();
}

void TForm4::EditKeyPress(int k) {
    if (k < kMatches)
        Edit(k + 1)->setFocus();
    else
        SpeedButton3Click(); // also while the button is disabled
}

void TForm4::SpeedButton3Click() {
    // A field whose text fails to read stops the count with one notice and changes nothing shown.
    std::array<std::string, kMatches> texts;
    for (int k = 1; k <= kMatches; ++k)
        texts[static_cast<std::size_t>(k - 1)] = Edit(k)->text().toStdString();
    const ResultSigns result = readResultFields(texts);
    if (!result.ok()) {
        const ResultEntryError& e = *result.error;
        const QString text = QString::fromStdString(e.text);
        switch (e.kind) {
        case ResultEntryError::Kind::NotAnInteger:
            ui::conversionError(this, text, true);
            break;
        case ResultEntryError::Kind::Empty:
            ui::notice(this, QStringLiteral("Krivi unos kombinacije !"));
            break;
        case ResultEntryError::Kind::NotASign:
            ui::notice(this, QStringLiteral("Krivi unos kombinacije ! U polju %1 stoji \"%2\", a "
                                            "rezultat utakmice može biti samo 1, 0 ili 2.")
                                 .arg(QString::number(e.field), text));
            break;
        }
        return;
    }
    // countHits stores each record's hits in np. The label then shows how many combinations
    // reached the top hit counts.
    countHits(resultList, codeOf(result.digits));
    LabelPogoci->setText(QString::fromStdString(topHitsText(topHitCounts(resultList))));
    // A new count starts the view at the top. The blocker keeps the scroll bar from calling
    // ShowResults a second time.
    resultTopRow = 0;
    {
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->setValue(0);
    }
    ShowResults();
}

void TForm4::Edit14Change() {
    // Any edit of the name drops a file picked with "...", so the typed name is used on the next
    // load.
    chosenFile.clear();
}

void TForm4::Edit14KeyPress() {
    SpeedButton1Click();
}

void TForm4::Button1Click() {
    if (ui::runDialog(*OpenDialog1) != QDialog::Accepted) return;
    const QStringList files = OpenDialog1->selectedFiles();
    // Edit14 is not changed, so the picked path is used until the name field is edited.
    if (!files.isEmpty()) chosenFile = files.first();
}

bool TForm4::loadTuk(const QString& fileName) {
    const QString shown = ui::shownFileName(fileName);
    const QString kept = QStringLiteral(" Tablica ostaje kakva je bila.");
    // Files too large or otherwise refused are rejected before any byte is read.
    if (const auto refusal = ui::refusalToRead(fileName, kMaxTukFileBytes)) {
        ui::errorNotice(this, *refusal + kept);
        return false;
    }
    try {
        QFile file(fileName);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
        // Covers both a failed open and an error during readAll.
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            ui::errorNotice(this, QStringLiteral("Datoteku \"%1\" nije moguće pročitati (%2).")
                                          .arg(shown, file.errorString()) +
                                      kept);
            return false;
        }
        const TukReadResult read =
            readTuk(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!read.ok()) {
            ui::errorNotice(this, readErrorText(shown, *read.error));
            return false;
        }
        // The new records go into a local pool. A parse failure or bad_alloc before these moves
        // leaves the old table and pool untouched.
        RecordPool pool;
        Table table = makeTukRecords(read.entries, pool);
        // The table is replaced before the pool, so resultList never points at records that have
        // already been released.
        resultList = std::move(table);
        resultPool = std::move(pool); // the records of the table before are released here
    } catch (const std::bad_alloc&) {
        ui::errorNotice(
            this, QStringLiteral("Za datoteku \"%1\" nema dovoljno memorije.").arg(shown) + kept);
        return false;
    }
    return true;
}

void TForm4::SpeedButton1Click() {
    QString name = chosenFile;
    // A picked file wins. Otherwise the typed name gets ".TUK" added: "kolo5" becomes "kolo5.TUK".
    // A name that does not exist does nothing, with no message.
    if (name.isEmpty() && !Edit14->text().isEmpty()) name = Edit14->text() + QStringLiteral(".TUK");
    // Anything that is there but not a regular file is refused with a message by loadTuk.
    if (name.isEmpty() || !QFileInfo::exists(name)) return;
    const ui::BusyCursor busy; // a large table and its first report take seconds
    if (!loadTuk(name)) return; // a file without a combination is refused there
    LabelPogoci->clear();       // until the next count
    // The chances are refreshed before the page is shown, for the new table.
    ShowChances();
    resultTopRow = 0;
    {
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->setValue(0);
        // The range ends at the last top row, so the final page is full when the table has enough
        // rows.
        ScrollBar1->setRange(0, static_cast<int>(resultsLastTopRow(resultList.size())));
    }
    ScrollBar1->show();
    ShowResults();
    ButtonPrint->show();
    // From here on the count button works, because there is a table to count.
    SpeedButton3->setEnabled(true);
}

void TForm4::SpeedButton2Click() {
    // Returns to Form2, which is assumed to exist.
    hide();
    Form2->show();
}

void TForm4::ScrollBar1Change(int position) {
    resultTopRow = position;
    ShowResults();
}

void TForm4::ComboBox1Change(int index) {
    // −1 means no selection and leaves the printer as it was.
    if (index >= 0) ui::Printers::setCurrent(ComboBox1->itemText(index));
}

void TForm4::SpeedButton4Click() {
    if (!PrintDialog1) {
        // Made once, on the shared printer object. Later openings reuse it with whatever that
        // printer holds.
        PrintDialog1 = new QPrintDialog(&ui::Printers::printer(), this);
        PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    }
    if (ui::runDialog(*PrintDialog1) != QDialog::Accepted) return;
    ui::Printers::adoptDialogChoice();
    // The list shows the printer the dialog picked (it may be one the list did not hold yet).
    const QStringList names = ui::Printers::names();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(ui::Printers::currentIndex(names));
}

void TForm4::SpeedButton5Click() {
    FontDialog1->setCurrentFont(printFont);
    if (ui::runDialog(*FontDialog1) == QDialog::Accepted) printFont = FontDialog1->currentFont();
}

void TForm4::ButtonPrint2Click() {
    // Only to the printer the list shows.
    const int index = ComboBox1->currentIndex();
    if (index < 0) {
        ui::notice(this, QStringLiteral("Odaberite printer u polju \"Printer :\"; tek tada "
                                        "možete ispisati tablicu."));
        ComboBox1->setFocus();
        return;
    }
    const QString shown = ComboBox1->itemText(index);
    // If the printer has gone, setCurrent does not take it, so current() differs. The list is then
    // rebuilt with no choice.
    ui::Printers::setCurrent(shown);
    if (ui::Printers::current() != shown) {
        ui::notice(this, QStringLiteral("Printer \"%1\" više nije dostupan. Odaberite drugi "
                                        "printer.")
                             .arg(shown));
        ComboBox1->clear();
        ComboBox1->addItems(ui::Printers::names());
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    }
    // The count label text goes into the print. It is empty when no count has been made since the
    // load.
    ui::startTukPrint(this, resultList, printFont, Edit15->text(), false, LabelPogoci->text());
}

void TForm4::ShowResults() {
    // Rebuilds the page: resultsRowsShown(top, n) rows from top, with a negative resultTopRow read
    // as 0.
    ListBox1->clear();
    const std::size_t n = resultList.size();
    const std::size_t top = static_cast<std::size_t>(std::max(resultTopRow, 0));
    for (std::size_t i = top; i < top + resultsRowsShown(top, n); ++i)
        ListBox1->addItem(QString::fromStdString(resultRowText(*resultList[i])));
}

void TForm4::ListBox1DrawItem(QPainter& painter, int row, const QRect& rect, bool selected) const {
    const std::size_t n = resultList.size();
    const std::size_t index = static_cast<std::size_t>(std::max(resultTopRow, 0) + row);
    // Rows past the end of the table, on the last page, are left unpainted.
    if (index >= n) return;

    struct CellStyle {
        QColor fillSelected, fill, textSelected, text;
        bool bold;
    };
    // Indexed by cell position, in the order resultRowCells returns them: place, serial, signs,
    // hits. This relies on at most four cells per row.
    static const CellStyle styles[4] = {
        {Qt::red, QColor(192, 192, 192), Qt::yellow, Qt::black, true},       // place
        {QColor(0, 0, 255), Qt::white, Qt::white, QColor(0, 0, 255), false}, // serial
        {Qt::white, QColor(0, 128, 128), Qt::black, Qt::white, false},       // signs
        {QColor(0, 0, 255), Qt::white, Qt::white, Qt::black, true},          // hits
    };

    const QFont font = ListBox1->font();
    const ui::FontTextMetrics metrics{QFontMetrics(font)};
    const auto cells =
        resultRowCells(*resultList[index], index, n, rect.left(), rect.top(), metrics);

    painter.save();
    painter.setPen(Qt::NoPen);
    // The whole row is filled first, so any space between cells shows white, or blue when
    // selected.
    painter.fillRect(rect, selected ? QColor(0, 0, 255) : QColor(Qt::white));
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const ResultCell& cell = cells[c];
        const CellStyle& style = styles[c];
        painter.fillRect(QRect(cell.left, rect.top(), cell.width, rect.height()),
                         selected ? style.fillSelected : style.fill);
        QFont cellFont = font;
        cellFont.setBold(style.bold);
        painter.setFont(cellFont);
        painter.setPen(selected ? style.textSelected : style.text);
        // The text's baseline is the cell's top plus the ascent of the bold or plain font actually
        // used for that cell.
        painter.drawText(QPoint(cell.textX, cell.textY + QFontMetrics(cellFont).ascent()),
                         QString::fromStdString(cell.text));
    }
    painter.restore();
}
