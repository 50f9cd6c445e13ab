/*
 * The combining workbench. A 13 × 3 grid takes the "1" and "0" percentages of each match and
 * derives the "2" field, and a paged, owner-drawn list shows the MORE table. Commands sort, limit,
 * comb, delete, change NP, undo and load or save .MOR files. At construction a FULLFiller thread
 * fills MORE while the stored percentages are loaded into the grid. "Oživi MORE" validates the
 * whole grid, stores it, values MORE, clears the undo history and takes the snapshot that reset
 * copies back. Every command that changes rows hands the previous table or NP values to history_
 * before the view is rebuilt from topRow.
 */
#include "more/Fi.h"

#include "app/Menu.h"
#include "core/MorFile.h"
#include "core/MoreNp.h"
#include "core/MoreRows.h"
#include "core/MoreSort.h"
#include "core/MoreStats.h"
#include "core/NumberText.h"
#include "core/TextInput.h"
#include "more/BusyAnimation.h"
#include "more/Cesljaj.h"
#include "more/FULLFiller.h"
#include "more/Infic.h"
#include "more/Limiti.h"
#include "more/MoreRowPainter.h"
#include "more/Unosnik.h"
#include "mreza/Mreza.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Locale.h"
#include "platform/ProbabilityStore.h"
#include "platform/SafeFile.h"
#include "platform/SignRow.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include <new>
#include <algorithm>

using namespace kviro;

// Set in the constructor; Cesljaj's apply button and other forms reach the workbench through it.
TForm1* Form1 = nullptr;

namespace {

using ui::arial;

// A percentage field as the user types into it: at most three characters, and only what can
// make a percentage: digits and one decimal separator (a full stop or a comma typed becomes the
// user's separator). A key that cannot make a number is refused in the field itself. What goes
// beyond three characters is dropped, as a field's length limit does (pasting "12345" leaves
// "123"). Texts the program puts there may be longer (a stored 33.3 shows as 33.2999992370605);
// they are taken whole, and such a text can be shortened and retyped but not lengthened.
class PercentInput : public QValidator {
  public:
    // The validator is a child of its field. Each text the field takes is copied to last_, so
    // during validate last_ still holds the text from before the current edit.
    PercentInput(QLineEdit* edit, int length) : QValidator(edit), edit_(edit), length_(length) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t; });
    }
    State validate(QString& input, int& pos) const override {
        // A text set by the program clears the field's undo history; an edit of the user's
        // has just been recorded in it.
        if (!edit_->isUndoAvailable()) return Acceptable;
        const QChar sep = QLatin1Char(ui::decimalSeparator());
        int separators = 0;
        // Characters are rewritten in place, so a typed full stop or comma reaches the field
        // already as the user's separator.
        for (QChar& c : input) {
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = sep;
            if (c == sep)
                ++separators;
            else if (!c.isDigit() || c.unicode() > 127)
                return Invalid;
        }
        if (separators > 1) return Invalid;
        if (input.size() <= length_) return Acceptable;
        // What the user put in ends at the cursor; before it stands the unchanged start of the
        // old text, after it the old text's end.
        const qsizetype tail = input.size() - pos;
        const qsizetype oldStart = last_.size() - tail;
        qsizetype head = 0;
        while (head < pos && head < oldStart && input[head] == last_[head]) ++head;
        const qsizetype inserted = pos - head;
        const qsizetype room = std::max<qsizetype>(0, length_ - (head + tail));
        const qsizetype drop = inserted - std::min(inserted, room);
        input.remove(pos - drop, drop);
        pos -= static_cast<int>(drop);
        // An edit that drops everything the user added leaves the old text. Invalid makes the
        // field refuse the key instead of accepting a no-op.
        return input == last_ ? Invalid : Acceptable;
    }

private:
    QLineEdit* edit_;
    int length_;
    QString last_; // the text the field last held
};

using ui::button;
using ui::panel;

// Pixel height of one MORE row. The delegate's size hint and the list's height both use it, so
// pageRows rows fill the list exactly.
constexpr int kRowHeight = 16;

// A .MOR file chosen in the standard file dialog, for saving or for loading; empty when the
// user cancels. A chosen name ending in ".MOR" also goes into the name field, without it.
QString chooseMorFile(TForm1* form, bool save) {
    // The dialog is modal, through ui::runDialog. Only Accepted with at least one selected file
    // gives a path.
    QFileDialog dialog(form, save ? QStringLiteral("Spremi tablicu MORE")
                                  : QStringLiteral("Učitaj tablicu MORE"));
    dialog.setObjectName(save ? QStringLiteral("SaveMorDialog") : QStringLiteral("OpenMorDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Tablica MORE (*.MOR *.mor)"));
    // A save without an extension gets ".MOR" added by the dialog.
    if (save) dialog.setDefaultSuffix(QStringLiteral("MOR"));
    if (ui::runDialog(dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    // Only an upper-case ".MOR" is stripped into the name field. A name ending in ".mor" is still
    // returned, but Edit14 keeps its old text.
    if (files.first().endsWith(QStringLiteral(".MOR")))
        form->Edit14->setText(QDir::toNativeSeparators(files.first().chopped(4)));
    return files.first();
}

// What is wrong with a refused line of a .MOR file, for the message.
QString morFaultText(const MorLineFault& f) {
    using K = MorLineFault::Kind;
    const QString word = QString::fromStdString(quotedWord(f.word));
    const QString field = QString::number(f.field);
    switch (f.kind) {
    case K::TooLong:
        return QStringLiteral("redak je dulji od %1 znakova").arg(kMorMaxLineLength);
    case K::FieldCount:
        // A line with more than six fields gets a general clause rather than its count.
        return f.fields > 6 ? QStringLiteral("u retku je više od šest polja")
                            : QStringLiteral("broj polja u retku je %1").arg(f.fields);
    case K::NotANumber:
        return QStringLiteral("%1. polje \"%2\" nije broj").arg(field, word);
    case K::TooLarge:
        // Field 2 is named as MANA and shown without an upper bound; other fields quote their
        // limit hi.
        if (f.field == 2) return QStringLiteral("MANA \"%1\" je prevelika").arg(word);
        return QStringLiteral("%1. polje \"%2\" je preveliko (najviše %3)")
            .arg(field, word, QString::number(f.hi));
    case K::TooSmall:
        return QStringLiteral("%1. polje \"%2\" je premaleno (najmanje %3)")
            .arg(field, word, QString::number(f.lo));
    }
    // Only reached for a kind value the switch does not list.
    return {};
}

// Paints the MORE list's rows through the workbench, from the row index alone.
class MoreRowDelegate : public QStyledItemDelegate {
public:
    // Holds the form to paint through; it does not own it.
    MoreRowDelegate(TForm1* form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The list item's own text (its 1-based number) is never drawn. The form paints the MORE
        // row that the visible line maps to, with its selection state.
        form_->MOREShowDrawItem(painter, index.row(), option.rect,
                                option.state.testFlag(QStyle::State_Selected));
    }
    // Each line is exactly kRowHeight high, whatever the font, so line index and page position
    // stay aligned.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

private:
    TForm1* form_;
};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kombiniranje"));
    setFixedSize(633, 554);

    // The grid must exist before loadProbabilities writes into it, and buildMorePart creates the
    // list the tooltip and caption below are set on.
    buildTopPanel();
    buildGrid();
    buildMorePart();

    // Creation steps: hint and caption, the empty tables, the view, the generator, the store.
    MOREShow->setToolTip(QStringLiteral("Desna tipka miša za izbornik !"));
    OziviMGumb->setText(QStringLiteral("oživi\nMORE"));
    // The view starts at the first row with 25 rows a page.
    topRow = 0;
    pageRows = 25;
    // A provisional range; the first ShowMORE sets the maximum that the page computes from MORE's
    // size.
    ScrollBar1->setMaximum(kAllCombinations - 25 - 1);
    ScrollBar1->setValue(0);
    // A click in the track moves 100 rows; over 1.6 million rows the thumb has its least size
    // either way.
    ScrollBar1->setPageStep(100);

    // The filler fills MORE and the record pool on its own thread. When it finishes, ThrTerminate
    // reports to the main menu and deleteLater frees the thread object. generator keeps the
    // pointer for releaseTables to stop and wait on.
    auto* filler = new FULLFiller(tables.MORE, tables.pool, this);
    generator = filler;
    connect(filler, &QThread::finished, this, &TForm1::ThrTerminate);
    connect(filler, &QThread::finished, filler, &QObject::deleteLater);
    filler->start();

    // Stored percentages replace the design values just written to the grid; a read failure is
    // reported once the event loop runs.
    loadProbabilities();

    ui::centreOnScreen(this);
}

// releaseTables stops the filler thread before the tables it writes to are freed.
TForm1::~TForm1() { releaseTables(); }

void TForm1::buildTopPanel() {
    Panel2 = panel(this, "Panel2", QRect(0, 0, 143, 150));
    Label21 = ui::label(Panel2, "Label21", QStringLiteral("Upiši tipske vjerojatnosti !"),
                        QRect(6, 6, 131, 30), arial(12, true));
    Label21->setStyleSheet(QStringLiteral("color: red;"));
    Label21->setWordWrap(true);

    OziviMGumb = button(Panel2, "OziviMGumb", QString(), QRect(8, 52, 80, 60));
    OziviMGumb->setFont(arial(16, true));
    connect(OziviMGumb, &QPushButton::clicked, this, [this] { Button10Click(); });

    // Hidden until a long command calls begin; each such command calls end when it finishes or
    // fails.
    Animate1 = new BusyAnimation(Panel2);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->move(92, 56);
    Animate1->hide();
}

void TForm1::buildGrid() {
    TTV = panel(this, "TTV", QRect(0, 150, 143, 404));
    const char* heads[] = {"Label2", "Label3", "Label4"};
    const char* signs[] = {"\"1\"", "\"0\"", "\"2\""};
    const int xs[] = {28, 62, 96};
    QLabel** headLabels[] = {&Label2, &Label3, &Label4};
    // Three column heads in screen order: "1", "0" and "2".
    for (int c = 0; c < 3; ++c) {
        auto* l = ui::label(TTV, heads[c], QLatin1String(signs[c]), QRect(xs[c], 10, 33, 20),
                            arial(13, true));
        l->setAlignment(Qt::AlignCenter);
        *headLabels[c] = l;
    }
    // Column order on screen: "1", "0", "2"; cells indexed by sign digit.
    const int signOfColumn[] = {1, 0, 2};
    for (int m = 1; m <= kMatches; ++m) {
        const int y = 34 + 24 * (m - 1);
        auto* rowLabel = new QLabel(QString::number(m), TTV);
        rowLabel->setFont(arial(12, true));
        rowLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rowLabel->setGeometry(2, y, 22, 23);
        for (int c = 0; c < 3; ++c) {
            const int s = signOfColumn[c];
            auto* e = ui::silverField(
                TTV, QStringLiteral("ttv") + QString::number(m) + QString::number(s),
                QRect(xs[c], y, 33, 23), arial(12, true));
            // At most three characters, under PercentInput's rules.
            e->setValidator(new PercentInput(e, 3));
            // The "2" field is computed by ttvChange and cannot be typed into. With no textChanged
            // handler, writing it does not start a new recomputation.
            if (s == 2) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
            } else {
                // Any change to the "1" or "0" field of match m recomputes that match's "2" field
                // and its fault mark.
                connect(e, &QLineEdit::textChanged, this, [this, m] { ttvChange(m); });
                connect(e, &QLineEdit::returnPressed, this, [this, m, s] { ttvKeyPress(m, s); });
            }
            // Cells are indexed by sign digit, not by screen column, so ttv(m, s) always means
            // sign s.
            ttv_[m - 1][s] = e;
        }
    }
    // The form's design values.
    const ProbabilityTable defaults = defaultProbabilities();
    // The "2" field is written last. Writing "1" and "0" first triggers ttvChange, and the design
    // value then overwrites the computed "2".
    for (int m = 1; m <= kMatches; ++m)
        for (int s : {1, 0, 2})
            ttv(m, s)->setText(QString::fromStdString(formatGeneral(defaults[m - 1][s])));
    // Tab runs through the editable fields in entry order.
    for (int m = 1; m <= kMatches; ++m) {
        // Tab goes "1" then "0" within a match, then to the next match's "1". The read-only "2"
        // fields are left out.
        QWidget::setTabOrder(ttv(m, 1), ttv(m, 0));
        if (m < kMatches) QWidget::setTabOrder(ttv(m, 0), ttv(m + 1, 1));
    }

    // "Obriši sve" puts 0 into every grid field.
    SpeedButton1 = button(TTV, "SpeedButton1", QStringLiteral("Obriši sve"), QRect(28, 360, 101, 25));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TForm1::buildMorePart() {
    Panel1 = panel(this, "Panel1", QRect(143, 0, 490, 554));
    buildFinder();

    HeaderControl1 = new QHeaderView(Qt::Horizontal, Panel1);
    HeaderControl1->setObjectName(QStringLiteral("HeaderControl1"));
    // The header is a separate widget over the list, with a 5-column model that holds only the
    // titles.
    auto* titles = new QStandardItemModel(0, 5, HeaderControl1);
    titles->setHorizontalHeaderLabels({QStringLiteral("##"), QStringLiteral("Kombinacija"),
                                       QStringLiteral("\"1\" \"0\" \"2\""), QStringLiteral("MANA"),
                                       QStringLiteral("NP")});
    HeaderControl1->setModel(titles);
    HeaderControl1->setFont(arial(9, false));
    HeaderControl1->setDefaultAlignment(Qt::AlignCenter);
    HeaderControl1->setSectionResizeMode(QHeaderView::Fixed);
    // The titles are fixed and not clickable; sorting is done through the buttons on the right.
    HeaderControl1->setSectionsClickable(false);
    HeaderControl1->setMinimumSectionSize(10);
    // The sections are the columns as the rows paint them (the two pixels between the MANA and
    // NP columns are shared by their sections), so each title stands over its column.
    const ui::MoreRowColumns col = ui::moreRowColumns();
    const int sectionWidths[] = {col.signs - col.number, col.counts - col.signs,
                                 col.mana - col.counts, col.np - 1 - col.mana,
                                 col.end + 2 - col.np};
    for (int i = 0; i < 5; ++i)
        HeaderControl1->resizeSection(i, sectionWidths[i]);

    // The list holds only pageRows placeholder items; ShowMORE rebuilds them at each page change.
    MOREShow = new QListWidget(Panel1);
    MOREShow->setObjectName(QStringLiteral("MOREShow"));
    QFont listFont(QStringLiteral("Courier New"));
    listFont.setPixelSize(13);
    MOREShow->setFont(listFont);
    MOREShow->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list never scrolls by itself. ScrollBar1 pages through MORE by changing topRow.
    MOREShow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MOREShow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MOREShow->setUniformItemSizes(true);
    MOREShow->setItemDelegate(new MoreRowDelegate(this, MOREShow));
    MOREShow->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse tracking sends moves without a pressed button to eventFilter, which enables the delete
    // button while rows are selected.
    MOREShow->viewport()->setMouseTracking(true);
    MOREShow->viewport()->installEventFilter(this);
    // Height is exactly pageRows rows plus the frame on both sides, so no partial row shows.
    MOREShow->setGeometry(4, 57, 386, pageRows * kRowHeight + 2 * MOREShow->frameWidth());
    // Over the list's inner edge, where the rows start.
    HeaderControl1->setGeometry(4 + MOREShow->frameWidth(), 40, 386 - 2 * MOREShow->frameWidth(),
                                17);
    // The menu opens at the click point, mapped from viewport to screen coordinates.
    connect(MOREShow, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1->popup(MOREShow->viewport()->mapToGlobal(pos));
    });

    ScrollBar1 = new QScrollBar(Qt::Vertical, Panel1);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    // Same height and top as the list, placed against its right edge.
    ScrollBar1->setGeometry(390, 57, 17, MOREShow->height());
    // An arrow click moves by 25 rows, one full page.
    ScrollBar1->setSingleStep(25);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) { ScrollBar1Change(v); });
    ui::wheelScrolls(MOREShow, ScrollBar1);

    const QIcon sortIcon = style()->standardIcon(QStyle::SP_ArrowDown);
    BitBtn1 = button(Panel1, "BitBtn1", QStringLiteral("MANA"), QRect(412, 57, 72, 25));
    BitBtn2 = button(Panel1, "BitBtn2", QStringLiteral("TIP"), QRect(412, 85, 72, 25));
    BitBtn4 = button(Panel1, "BitBtn4", QStringLiteral("NP"), QRect(412, 113, 72, 25));
    // All three sort buttons get the same down-arrow icon and their own tooltip.
    for (auto [b, tip] :
         {std::pair{BitBtn1, "Sortiraj po MANA"}, std::pair{BitBtn2, "Sortiraj po TIP"},
          std::pair{BitBtn4, "Sortiraj po NP"}}) {
        b->setIcon(sortIcon);
        b->setToolTip(QString::fromUtf8(tip));
    }
    BitBtn3 = button(Panel1, "BitBtn3", QStringLiteral("Info"), QRect(412, 150, 72, 27));
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    BitBtn3->setFont(arial(11, true));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    Label22 = ui::label(Panel1, "Label22", QStringLiteral("Tablica :"), QRect(412, 380, 72, 16),
                        arial(11, true));
    Edit14 = ui::control<QLineEdit>(Panel1, "Edit14", QRect(412, 398, 72, 20));
    Edit14->setFont(arial(9, false));
    Edit14->setToolTip(QStringLiteral("Ime datoteke tablice (.MOR)"));
    BitBtn6 = button(Panel1, "BitBtn6", QString(), QRect(412, 422, 35, 30));
    BitBtn6->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BitBtn6->setToolTip(QStringLiteral("Učitaj tablicu"));
    BitBtn5 = button(Panel1, "BitBtn5", QString(), QRect(449, 422, 35, 30));
    BitBtn5->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtn5->setToolTip(QStringLiteral("Spremi tablicu"));
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    SpeedButton4 = button(Panel1, "SpeedButton4", QStringLiteral("Obriši označene redove"),
                          QRect(4, 470, 190, 22));
    SpeedButton5 = button(Panel1, "SpeedButton5", QStringLiteral("Limitiraj tablicu MORE"),
                          QRect(200, 470, 190, 22));
    SpeedButton9 = button(Panel1, "SpeedButton9", QStringLiteral("Češljaj tablicu MORE"),
                          QRect(200, 494, 190, 22));
    SpeedButton7 = button(Panel1, "SpeedButton7", QStringLiteral("Ponovno (reset tablice)"),
                          QRect(4, 494, 190, 22));
    SpeedButton6 = button(Panel1, "SpeedButton6", QStringLiteral("MORE = MREŽA"),
                          QRect(394, 470, 90, 46));
    SpeedButton6->setFont(arial(11, true));
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    SpeedButton3 =
        button(Panel1, "SpeedButton3", QStringLiteral("Glavni izbornik"), QRect(4, 524, 120, 24));
    SpeedButton3->setStyleSheet(QStringLiteral("color: lime; background: black;"));
    SpeedButton2 =
        button(Panel1, "SpeedButton2", QStringLiteral("Izlazak"), QRect(404, 524, 80, 24));
    SpeedButton2->setStyleSheet(QStringLiteral("color: white; background: black;"));
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    // Hands MORE over to the network form.
    connect(SpeedButton6, &QPushButton::clicked, this, [] { MrezaForm->handOver(); });
    // Until MORE has been valued or loaded.
    for (QPushButton* b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton9,
                           BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setEnabled(false);

    buildPopupMenu();
}

void TForm1::buildFinder() {
    Finder = panel(Panel1, "Finder", QRect(2, 2, 486, 38));
    Label1 = ui::label(Finder, "Label1", QStringLiteral("Tražilica :"), QRect(6, 10, 64, 18),
                       arial(11, true));
    // Fields are 19 pixels apart, with 4 more after matches 3, 6 and 9. The last field ends at 72
    // + 13·19 + 12 = 331, and the search button starts 8 pixels further right.
    int x = 72;
    for (int m = 1; m <= kMatches; ++m) {
        auto* e = ui::silverField(Finder, QStringLiteral("Edit") + QString::number(m),
                                  QRect(x, 8, 17, 22), arial(12, true), QStringLiteral("0"));
        // One sign per match. A field starts at "0" and the search checks its value.
        e->setMaxLength(1);
        e->setAlignment(Qt::AlignCenter);
        x += 19 + (m % 3 == 0 && m < 12 ? 4 : 0);
        finder_[m - 1] = e;
    }
    Button2 = button(Finder, "Button2", QStringLiteral("Pronađi"), QRect(x + 8, 7, 80, 24));
    Button2->setFont(arial(12, true));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::takePastedCombinations(finder_);
    // Enter moves to the next match's field; from the 13th it moves to the search button.
    for (int m = 1; m <= kMatches; ++m) {
        QWidget* next = m < kMatches ? static_cast<QWidget*>(Edit(m + 1)) : Button2;
        connect(Edit(m), &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
}

void TForm1::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates one menu action and connects it to a member handler.
    auto item = [this](QAction*& action, const char* name, const QString& caption,
                       const QKeySequence& keys, void (TForm1::*handler)()) {
        action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        // Added to the window too, so its shortcut works while the menu is closed; WindowShortcut
        // keeps it to this window.
        addAction(action); // the shortcuts work anywhere in the window
        PopupMenu1->addAction(action);
    };
    item(PostaviNPnaodreenuvrijednost1, "PostaviNPnaodreenuvrijednost1",
         QStringLiteral("Postavi NP na određenu vrijednost"),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N), &TForm1::PostaviNPnaodreenuvrijednost1Click);
    item(PoveajNPza11, "PoveajNPza11", QStringLiteral("Povećaj NP za 1"),
         QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::PoveajNPza11Click);
    item(SmanjiNPza11, "SmanjiNPza11", QStringLiteral("Smanji NP za 1"),
         QKeySequence(Qt::CTRL | Qt::Key_P), &TForm1::SmanjiNPza11Click);
    item(ResetirajsveNPna01, "ResetirajsveNPna01", QStringLiteral("Resetiraj sve NP na 0"),
         QKeySequence(), &TForm1::ResetirajsveNPna01Click);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    item(Obriioznaene1, "Obriioznaene1", QStringLiteral("Obriši označene retke"),
         QKeySequence(Qt::CTRL | Qt::Key_Delete), &TForm1::Obriioznaene1Click);
    item(SortirajpoMANA1, "SortirajpoMANA1", QStringLiteral("Sortiraj po MANA"),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), &TForm1::SortirajpoMANA1Click);
    item(SortirajpoTIP1, "SortirajpoTIP1", QStringLiteral("Sortiraj po TIP"),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), &TForm1::SortirajpoTIP1Click);
    item(SortirajpoNP1, "SortirajpoNP1", QStringLiteral("Sortiraj po NP"),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), &TForm1::SortirajpoNP1Click);
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    // Ctrl+Z in a text field stays that field's own undo.
    item(Ponisti1, "Ponisti1", QStringLiteral("Poništi"), QKeySequence(Qt::CTRL | Qt::Key_Z),
         &TForm1::Ponisti1Click);
    // Disabled until history_ holds a step; undoChanged enables it.
    Ponisti1->setEnabled(false);
}

// ---- percentage table ---------------------------------------------------

void TForm1::ttvChange(int match) {
    const char sep = ui::decimalSeparator();
    float values[2] = {0.0f, 0.0f};
    const int signs[2] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        const QString text = ttv(match, signs[i])->text();
        if (text.isEmpty()) continue;
        const auto v = parseDecimal(text.toStdString(), sep);
        // Only a text on its way to a number gets here (a lone separator, or a text put there by
        // the program): the "2" field keeps its text until the number is whole; the generation
        // command names the field if it is left so.
        if (!v) return;
        values[i] = static_cast<float>(*v);
    }
    // The remainder comes from the two parsed values. It is written with the user's separator, so
    // the read-only field shows it like the others.
    const long double rest = remainderPercentage(values[0], values[1]);
    ttv(match, 2)->setText(QString::fromStdString(formatGeneral(static_cast<double>(rest), sep)));
    // An empty fault text clears the match's red mark and tooltip; a non-empty one marks all three
    // fields.
    markMatch(match, QString::fromStdString(matchFaultText(match, values[0], values[1], sep)));
}

// Paints a match's three fields red with the fault as tooltip, or silver with no tooltip when the
// fault is empty.
void TForm1::markMatch(int match, const QString& fault) {
    const QString look = fault.isEmpty()
                             ? QStringLiteral("background: silver;")
                             : QStringLiteral("background: rgb(255, 150, 150); color: black; "
                                              "border: 2px solid red;");
    for (int s : {1, 0, 2}) {
        QLineEdit* e = ttv(match, s);
        // Fields that already show the look are left alone, so repeated recomputation does not
        // keep resetting style sheets.
        if (e->styleSheet() == look) continue;
        e->setStyleSheet(look);
        e->setToolTip(fault);
    }
}

// Reads the mark from the "1" field's tooltip, which markMatch fills with the fault text and
// empties when there is none.
bool TForm1::matchMarked(int match) const {
    return !ttv(match, 1)->toolTip().isEmpty();
}

// Enter in a "1" field goes to that match's "0" field. Enter in a "0" field goes to the next
// match's "1", and stays put after match 13.
void TForm1::ttvKeyPress(int match, int sign) {
    if (sign == 1) {
        ttv(match, 0)->setFocus();
    } else if (match < kMatches) {
        ttv(match + 1, 1)->setFocus();
    }
}

// Sign order {1, 0, 2}: each "1" and "0" write recomputes "2", and the final write sets "2" to "0"
// too.
void TForm1::SpeedButton1Click() {
    for (int m = 1; m <= kMatches; ++m)
        for (int s : {1, 0, 2}) ttv(m, s)->setText(QStringLiteral("0"));
}

void TForm1::loadProbabilities() {
    QString failed;
    // On failure, failed names the value that could not be read. An empty name with false means no
    // table was stored.
    if (!ui::ProbabilityStore::load(probability, &failed)) {
        if (failed.isEmpty()) return; // nothing stored yet: the design values stand
        // Shown once the program is up, over the main menu.
        QTimer::singleShot(0, this, [this, failed] {
            ui::errorNotice(Form2 ? static_cast<QWidget*>(Form2) : this,
                            QStringLiteral("Greška pri čitanju postavki: vrijednost \"%1\" "
                                           "nedostaje ili nije ispravna. Vrijede zadane "
                                           "vjerojatnosti.")
                                .arg(failed));
        });
        return;
    }
    const char sep = ui::decimalSeparator();
    // All "1" fields are written, then all "0" fields, then all "2" fields. Each "1" or "0" write
    // triggers ttvChange, and the final pass puts the stored "2" values back.
    for (int s : {1, 0, 2})
        for (int m = 1; m <= kMatches; ++m)
            ttv(m, s)->setText(QString::fromStdString(formatGeneral(probability[m - 1][s], sep)));
    // A stored match that no "2" can complete is marked in the grid and named once the program
    // is up; it must be mended before MORE can be valued.
    QStringList faults;
    // ttvChange has already marked these matches in the grid; this only collects their texts for
    // one message.
    for (int m : faultyMatches(probability))
        faults << QString::fromStdString(
            matchFaultText(m, probability[m - 1][1], probability[m - 1][0], sep));
    if (faults.isEmpty()) return;
    QTimer::singleShot(0, this, [this, faults] {
        ui::errorNotice(Form2 ? static_cast<QWidget*>(Form2) : this,
                        QStringLiteral("Spremljena tablica vjerojatnosti nije ispravna:\n%1\n"
                                       "Ispravite označene utakmice prije nego što oživite MORE.")
                            .arg(faults.join(QLatin1Char('\n'))));
    });
}

// Parses all 39 fields, sign by sign and match by match. The first unreadable field or the first
// faulty match is reported, and probability is left as it was.
bool TForm1::readProbabilities() {
    const char sep = ui::decimalSeparator();
    // The table changes only when the whole grid holds a valid forecast.
    ProbabilityTable read = probability;
    // Indexed by sign digit: s = 1 names "1", s = 0 names "0" and s = 2 names "2".
    const char* signNames[] = {"0", "1", "2"};
    for (int s : {1, 0, 2}) {
        for (int m = 1; m <= kMatches; ++m) {
            QLineEdit* field = ttv(m, s);
            const auto v = parseDecimal(field->text().toStdString(), sep);
            if (!v) {
                ui::errorNotice(
                    this, QStringLiteral("Utakmica %1, \"%2\": '%3' nije ispravan "
                                         "broj.\nUpišite postotak u to polje.")
                              .arg(QString::number(m), QLatin1String(signNames[s]), field->text()));
                // Focus goes only to an editable field; the "2" field cannot be typed into.
                if (s != 2) field->setFocus();
                return false;
            }
            read[m - 1][s] = static_cast<float>(*v);
        }
    }
    // Checked on the copy, so a faulty grid never reaches probability.
    const std::vector<int> faulty = faultyMatches(read);
    if (!faulty.empty()) {
        const int m = faulty.front();
        ui::errorNotice(
            this, QString::fromStdString(matchFaultText(m, read[m - 1][1], read[m - 1][0], sep)) +
                      QStringLiteral("\nIspravite postotke te utakmice; ništa nije "
                                     "vrednovano."));
        ttv(m, 1)->setFocus();
        return false;
    }
    probability = read;
    return true;
}

// Writes probability to the store. A failure is announced only once per form and still returns
// false.
bool TForm1::saveProbabilities() {
    QString reason;
    if (ui::ProbabilityStore::save(probability, &reason)) return true;
    if (!storeFailureShown_) {
        storeFailureShown_ = true;
        ui::notice(this, QStringLiteral("Vjerojatnosti nisu spremljene za idući početak rada: %1. "
                                        "Tablica MORE se svejedno vrednuje.")
                             .arg(reason));
    }
    return false;
}

// Values one record with the grid as it is now. A grid that does not read leaves rec untouched and
// returns false.
bool TForm1::valueCombination(Combination& rec) {
    if (!readProbabilities()) return false;
    kviro::valueCombination(rec, probability);
    return true;
}

// ---- generation and valuation -------------------------------------------

void TForm1::ThrTerminate() {
    if (Form2 && !Form2->exiting()) Form2->showGenerationDone();
}

// False, with MORE unchanged, when the grid does not read. Otherwise every MORE row is valued
// under the new probability.
bool TForm1::OziviMORE() {
    if (!readProbabilities()) return false;
    saveProbabilities(); // a store that cannot be written does not stop the valuation
    valueTable(MORE, probability);
    topRow = 0;
    // A change of value goes through ScrollBar1Change, which rebuilds the page.
    ScrollBar1->setValue(0);
    return true;
}

void TForm1::Button10Click() {
    Animate1->begin();
    if (!OziviMORE()) {
        Animate1->end();
        return;
    }
    // Undo steps from before the valuation would bring back rows valued with old percentages.
    forgetHistory(); // every NP is 0 and every MANA new
    RefreshInfo();
    InfoBox->show();
    enableTableCommands();
    Animate1->end();
    topRow = 0;
    ShowMORE();
    // The snapshot is taken after valuation, so a later reset restores valued rows.
    takeSnapshot();
}

// The delete button is not here. It follows the selection, through MOREShowMouseMove.
void TForm1::enableTableCommands() {
    for (QPushButton* b : {SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton9, BitBtn1, BitBtn2,
                           BitBtn3, BitBtn4})
        b->setEnabled(true);
}

// ---- MORE view ------------------------------------------------------------

PagedView TForm1::page() const {
    // A fresh view each call, from pageRows, MORE's current size and topRow.
    PagedView v(pageRows);
    v.setCount(static_cast<int>(MORE.size()));
    v.setTopRow(topRow);
    return v;
}

void TForm1::ShowMORE() {
    MOREShow->clear(); // also drops the selection
    const PagedView v = page();
    // topRow takes back the top row the view settled on, so a search or undo past the last full
    // page ends on a valid page.
    topRow = v.topRow();
    {
        // Setting the range must not start a second rebuild from the scroll bar.
        const QSignalBlocker block(ScrollBar1);
        // Maximum and value are set under the blocker, so ScrollBar1Change does not fire during
        // the rebuild.
        ScrollBar1->setMaximum(v.scrollMaximum());
        ScrollBar1->setValue(topRow);
    }
    // Always pageRows items, even when MORE is shorter. The delegate leaves lines with no row
    // blank.
    for (int i = 0; i < pageRows; ++i)
        MOREShow->addItem(QString::number(topRow + i + 1));
}

// Always rebuilds, even when the position equals topRow.
void TForm1::ScrollBar1Change(int position) {
    if (position != topRow) topRow = position;
    ShowMORE();
}

void TForm1::MOREShowDrawItem(QPainter* painter, int line, const QRect& rect, bool selected) {
    // A negative row means no MORE row falls on this line of the page.
    const int row = page().rowAt(line);
    if (row < 0) return;
    ui::paintMoreRow(painter, rect, *MORE[static_cast<std::size_t>(row)], row, selected,
                     ui::decimalSeparator());
}

void TForm1::MOREShowMouseMove() {
    SpeedButton4->setEnabled(!MOREShow->selectedItems().isEmpty());
}

// Selected list lines become MORE indices through the page, so they are only meaningful until
// topRow or MORE changes.
std::vector<int> TForm1::selectedRows() const {
    std::vector<int> lines;
    for (const QModelIndex& i : MOREShow->selectionModel()->selectedIndexes())
        lines.push_back(i.row());
    return page().selectedRows(lines);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MOREShow->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            MOREShowMouseMove();
        } else if (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonRelease ||
                   event->type() == QEvent::MouseButtonDblClick) {
            // The right button opens the pop-up menu and leaves the selection as it is.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Looks for a combination in MORE from the 13 finder fields. Any field that is not an integer
// stops the search with a conversion message.
void TForm1::Button2Click() {
    Digits digits{};
    for (int m = 1; m <= kMatches; ++m) {
        const QString text = Edit(m)->text();
        const auto d = parseInteger(text.toStdString());
        if (!d) {
            ui::conversionError(this, text, true);
            return;
        }
        digits[m - 1] = *d;
    }
    // findKey fails when a digit is not a sign. The loop then names the first such field; if none
    // is outside 0..2, no message is shown.
    const auto key = findKey(digits);
    if (!key) {
        for (int m = 1; m <= kMatches; ++m) {
            if (digits[m - 1] < 0 || digits[m - 1] > 2) {
                ui::errorNotice(this,
                                QStringLiteral("Utakmica %1: znak \"%2\" ne postoji. U tražilicu "
                                               "se upisuju samo znakovi 1, 0 i 2.")
                                    .arg(QString::number(m), Edit(m)->text()));
                break;
            }
        }
        return;
    }
    Animate1->begin();
    const auto at = findCode(MORE, *key);
    if (at) {
        // The found row becomes the top of the page; ShowMORE may move the top back so that a
        // whole page shows.
        topRow = static_cast<int>(*at);
        ShowMORE();
    }
    Animate1->end();
    // Shown after the busy sign stops, so the message is not left under a running animation.
    if (!at) ui::notice(this, QStringLiteral("Tražena kombinacija nije u tablici MORE."));
}

void TForm1::RefreshInfo() {
    // infoTexts computes all eight texts from MORE at once; each goes to its label in the info
    // box.
    const InfoTexts t = infoTexts(MORE, ui::decimalSeparator());
    const std::pair<QLabel*, const std::string*> cells[] = {
        {InfoBox->Label5, &t.Label5},   {InfoBox->Label6, &t.Label6},
        {InfoBox->Label7, &t.Label7},   {InfoBox->Label8, &t.Label8},
        {InfoBox->Label9, &t.Label9},   {InfoBox->Label10, &t.Label10},
        {InfoBox->Label11, &t.Label11}, {InfoBox->Label12, &t.Label12}};
    for (const auto& [label, text] : cells)
        label->setText(QString::fromStdString(*text));
}

void TForm1::BitBtn3Click() {
    // Toggles the info box and refreshes it either way, so a box shown again is up to date.
    InfoBox->setVisible(!InfoBox->isVisible());
    RefreshInfo();
}

void TForm1::placeInfoBeside(QWidget* dialog) {
    const QRect d = dialog->frameGeometry();
    const QRect i = InfoBox->frameGeometry();
    // Only the left edge is computed; the box keeps its height and vertical position.
    const int left = ui::leftBesideDialog(d.left(), d.width(), i.left(), i.width());
    if (left != i.left()) InfoBox->move(left, InfoBox->y());
}

void TForm1::SpeedButton3Click() {
    hide();
    InfoBox->hide();
    Form2->show();
}

void TForm1::SpeedButton2Click() {
    // Form2 decides whether the program may quit; if it may, Form2's exit handler finishes, with
    // this form passed as the sender.
    if (!Form2->mayLeave()) return;
    hide();
    Form2->SpeedButton5Click(this);
}

// ---- sorting and NP ---------------------------------------------------------

namespace {
// Runs a command that reorders MORE behind the busy sign, then shows the first page.
template <class Sort> void sortMore(TForm1* form, Sort sort) {
    form->Animate1->begin();
    // A copy of the row order; undo restores it.
    const Table before = form->MORE;
    sort(form->MORE);
    // Recorded with the top row from before the sort, so undo returns the view to where it was.
    form->rememberRows(before, form->topRow);
    form->topRow = 0;
    form->ShowMORE();
    form->Animate1->end();
}
} // namespace

void TForm1::BitBtn1Click() {
    sortMore(this, sortByMana);
}
void TForm1::BitBtn2Click() {
    sortMore(this, sortByTip);
}
void TForm1::BitBtn4Click() {
    sortMore(this, sortByNp);
}

// Only the selected rows change, and nothing happens with no selection. The old NP values are
// captured first so that undo restores exactly those rows.
void TForm1::PoveajNPza11Click() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    NpValues before = npValues(MORE, rows);
    raiseNp(MORE, rows);
    rememberNp(std::move(before), topRow);
    ShowMORE();
}

void TForm1::SmanjiNPza11Click() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    NpValues before = npValues(MORE, rows);
    lowerNp(MORE, rows);
    rememberNp(std::move(before), topRow);
    ShowMORE();
}

// Acts on every row, selected or not, and records every old NP value.
void TForm1::ResetirajsveNPna01Click() {
    Animate1->begin();
    NpValues before = allNpValues(MORE);
    resetAllNp(MORE);
    rememberNp(std::move(before), topRow);
    Animate1->end();
    ShowMORE();
}

void TForm1::PostaviNPnaodreenuvrijednost1Click() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    // Form9 asks for the value. Cancelling it, or a value it cannot give, leaves NP unchanged and
    // records nothing.
    if (Form9->exec() != QDialog::Accepted) return;
    const auto value = Form9->value();
    if (!value) return;
    NpValues before = npValues(MORE, rows);
    setNp(MORE, rows, *value);
    rememberNp(std::move(before), topRow);
    ShowMORE();
}

// The menu items and their shortcuts run a command only while its button is enabled, so a shortcut
// cannot act before MORE is valued.
void TForm1::Obriioznaene1Click() {
    if (SpeedButton4->isEnabled()) SpeedButton4Click();
}
void TForm1::SortirajpoMANA1Click() {
    if (BitBtn1->isEnabled()) BitBtn1Click();
}
void TForm1::SortirajpoTIP1Click() {
    if (BitBtn2->isEnabled()) BitBtn2Click();
}
void TForm1::SortirajpoNP1Click() {
    if (BitBtn4->isEnabled()) BitBtn4Click();
}

// ---- undo ----------------------------------------------------------------------

void TForm1::rememberRows(const Table& before, int viewTop) {
    // Stores the previous table, the current one and the view top as one undo step, then updates
    // the undo item's state.
    history_.recordRows(before, MORE, viewTop);
    undoChanged();
}

void TForm1::rememberNp(NpValues before, int viewTop) {
    history_.recordNp(MORE, std::move(before), viewTop);
    undoChanged();
}

void TForm1::forgetHistory() {
    history_.clear();
    undoChanged();
}

void TForm1::undoChanged() {
    // The menu may not exist yet when history changes during construction.
    if (Ponisti1) Ponisti1->setEnabled(history_.canUndo());
}

void TForm1::Ponisti1Click() {
    if (!history_.canUndo()) return;
    Animate1->begin();
    // Returns the view top to restore. No value means history_ could not undo because MORE was
    // changed elsewhere.
    const auto viewTop = history_.undo(MORE);
    Animate1->end();
    undoChanged();
    // The history is not usable any more; undoChanged above has already updated the menu item.
    if (!viewTop) {
        ui::notice(this, QStringLiteral("Tablica MORE promijenjena je izvan radnog stola; "
                                        "prethodne naredbe više se ne mogu poništiti."));
        return;
    }
    topRow = *viewTop;
    ShowMORE();
    RefreshInfo();
}

// ---- limits and comb ----------------------------------------------------------

void TForm1::SpeedButton5Click() {
    // Opens the limits window and moves the info box beside it so both stay visible.
    Form3->show();
    Form3->raise();
    placeInfoBeside(Form3);
}

void TForm1::SpeedButton9Click() {
    Form5->show();
    Form5->raise();
    placeInfoBeside(Form5);
}

// After rows are removed the old top row may be past the end, so the view starts again at the top
// and the info is recounted.
void TForm1::tableNarrowed() {
    topRow = 0;
    RefreshInfo();
    ShowMORE();
}

void TForm1::limit(LimitRow row, const QString& threshold) {
    // The threshold is parsed for its row. Only the two MANA rows take a decimal number, which is
    // why integer is false for them.
    const auto parsed = parseLimit(row, threshold.toStdString(), ui::decimalSeparator());
    if (!parsed) {
        const bool integer = row != LimitRow::LimitMANA1 && row != LimitRow::LimitMANA2;
        ui::conversionError(this, threshold, integer);
        return;
    }
    Animate1->begin();
    // The old table is kept before limiting so the step can be undone.
    const Table before = MORE;
    limitTable(MORE, *parsed);
    rememberRows(before, topRow);
    tableNarrowed();
    Animate1->end();
}

void TForm1::LimitMANA1(const QString& t) {
    limit(LimitRow::LimitMANA1, t);
}
void TForm1::LimitMANA2(const QString& t) {
    limit(LimitRow::LimitMANA2, t);
}
void TForm1::Limit11(const QString& t) {
    limit(LimitRow::Limit11, t);
}
void TForm1::Limit12(const QString& t) {
    limit(LimitRow::Limit12, t);
}
void TForm1::Limit01(const QString& t) {
    limit(LimitRow::Limit01, t);
}
void TForm1::Limit02(const QString& t) {
    limit(LimitRow::Limit02, t);
}
void TForm1::Limit21(const QString& t) {
    limit(LimitRow::Limit21, t);
}
void TForm1::Limit22(const QString& t) {
    limit(LimitRow::Limit22, t);
}
void TForm1::LimitNP1(const QString& t) {
    limit(LimitRow::LimitNP1, t);
}
void TForm1::LimitNP2(const QString& t) {
    limit(LimitRow::LimitNP2, t);
}

// Called by Form5's apply button with a checked pattern. It keeps the previous table for undo,
// then shows the first page.
void TForm1::combMORE(const CombPattern& pattern) {
    Animate1->begin();
    const Table before = MORE;
    combTable(MORE, pattern);
    rememberRows(before, topRow);
    tableNarrowed();
    Animate1->end();
}

// ---- .MOR file, reset and deletion ------------------------------------------

QString TForm1::morPath() const {
    // Builds the path from the name field. An empty result sends the save and load commands to the
    // file dialog.
    return QString::fromStdString(morFileName(Edit14->text().toStdString()));
}

void TForm1::BitBtn5Click() {
    QString path = morPath();
    // With no name typed, the dialog supplies the path.
    if (path.isEmpty()) path = chooseMorFile(this, true);
    if (path.isEmpty()) return;
    Animate1->begin();
    // A failed save leaves an earlier file of that name as it was.
    ui::SafeWrite file(path);
    // The table is streamed piece by piece into the safe writer; commit reports whether the file
    // was written.
    writeMor(MORE, [&file](std::string_view piece) { file.write(piece); });
    const bool ok = file.commit();
    Animate1->end();
    if (!ok)
        ui::errorNotice(this, QStringLiteral("Tablica MORE nije spremljena u datoteku \"%1\".\n%2")
                                  .arg(ui::shownFileName(path), file.errorString()));
}

void TForm1::BitBtn6Click() {
    // Asks first, before any file is chosen or read, because a successful load replaces MORE.
    if (!ui::confirm(this, QStringLiteral("Jeste li sigurni da želite učitati tablicu ? Postojeća "
                                          "MORE tablica će biti obrisana !!")))
        return;
    QString path = morPath();
    if (path.isEmpty()) path = chooseMorFile(this, false);
    if (path.isEmpty()) return;
    const QString shown = ui::shownFileName(path);
    const QString kept = QStringLiteral("Tablica MORE je ostala nepromijenjena.");
    // Each check that fails leaves the tables untouched and explains why.
    if (!QFileInfo::exists(path)) {
        ui::notice(this, QStringLiteral("Datoteka \"%1\" ne postoji.").arg(shown));
        return;
    }
    // Files too large, or otherwise refused by refusalToRead, are turned away before they are
    // opened.
    if (const auto refusal = ui::refusalToRead(path, kMaxMorFileBytes)) {
        ui::errorNotice(this, QStringLiteral("Tablica nije učitana: %1\n%2").arg(*refusal, kept));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::errorNotice(this, QStringLiteral("Datoteku \"%1\" nije moguće otvoriti.\n%2")
                                  .arg(shown, file.errorString()));
        return;
    }
    Animate1->begin();
    // The whole file is read before MORE is touched; a bad line leaves every table as it was.
    MorReadResult read;
    try {
        read = loadMor(
            tables,
            [&file](char* buf, std::size_t cap) -> long long {
                return file.read(buf, static_cast<qint64>(cap));
            },
            static_cast<std::size_t>(file.size()));
    } catch (const std::bad_alloc&) {
        // The records made so far are released, and MORE stays as it was.
        tables.sweep(); // the records made so far belong to no table
        Animate1->end();
        ui::errorNotice(this, QStringLiteral("Tablica nije učitana: za datoteku \"%1\" nema "
                                             "dovoljno memorije.\n%2")
                                  .arg(shown, kept));
        return;
    }
    Animate1->end();
    // badLine names the first refused line, and fault says why.
    if (read.badLine != 0) {
        ui::errorNotice(
            this, QStringLiteral("Tablica nije učitana: redak %1 datoteke \"%2\" nije "
                                 "ispravan redak tablice (šest brojeva): %3.\n%4")
                      .arg(QString::number(read.badLine), shown, morFaultText(read.fault), kept));
        return;
    }
    // A file that stops being readable part way is refused as a whole.
    if (read.readFailed) {
        ui::errorNotice(this, QStringLiteral("Tablica nije učitana: datoteku \"%1\" nije moguće "
                                             "pročitati do kraja.\n%2\n%3")
                                  .arg(shown, file.errorString(), kept));
        return;
    }
    // MORE and MORE0 hold the new rows; the records of the replaced MORE are released.
    forgetHistory();
    topRow = 0;
    // The scroll bar is shown again after a load.
    ScrollBar1->show();
    ShowMORE();
    RefreshInfo();
    InfoBox->show();
    enableTableCommands();
}

// Copies the snapshot MORE0 back into MORE after confirmation. A false from resetFromSnapshot
// leaves the view and history as they are.
void TForm1::SpeedButton7Click() {
    if (!ui::confirm(this, QStringLiteral("Jeste li sigurni da želite prekopirati MORE0 u MORE ?")))
        return;
    if (!resetFromSnapshot(tables)) return;
    forgetHistory();
    topRow = 0;
    ShowMORE();
    RefreshInfo();
}

// Deletes the selected rows and records the old table. With no selection nothing changes, but the
// view still returns to the top.
void TForm1::SpeedButton4Click() {
    Animate1->begin();
    const std::vector<int> rows = selectedRows();
    if (!rows.empty()) {
        const Table before = MORE;
        deleteRows(MORE, rows);
        rememberRows(before, topRow);
    }
    topRow = 0;
    ShowMORE();
    RefreshInfo();
    Animate1->end();
}

void TForm1::takeSnapshot() {
    // Copies the current MORE into MORE0 in the shared tables.
    kviro::takeSnapshot(tables);
}

void TForm1::releaseTables() {
    // The order matters: the history goes first, the filler thread is stopped and waited for so it
    // no longer writes into the tables, and only then are all records released.
    forgetHistory();
    if (generator) {
        generator->requestStop();
        generator->wait();
    }
    tables.releaseAll();
}
