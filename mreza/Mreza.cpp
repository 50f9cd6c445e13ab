/*
 * Holds the window where the network (MREZA), its guarantee table (TUK) and the POTA12/POT11
 * candidate lists owned by Form1 are shown, edited and passed between one another. handOver fills
 * the tables and opens the window. Each command then changes a Form1 table and redraws through
 * ShowMREZA/ShowTUK, which rebuild the list lines from the scroll state in mrezaPage/tukPage and
 * refresh the guarantee and Info windows. Background work (a single POT11, an automatic POT11 run,
 * the TUK optimiser) is given the tables it needs and hands its results back in finishRun or
 * finishOptimise. The shared running_ state blocks every table command between setRunning(true)
 * and that finish call, and a close asked for during a run waits for closeIfAsked.
 */
#include "mreza/Mreza.h"

#include "core/BudgetOptimiser.h"
#include "core/MoreNp.h"
#include "core/MoreSort.h"
#include "core/Network.h"
#include "core/NumberText.h"
#include "core/TukEntry.h"
#include "more/Brisac.h"
#include "more/BusyAnimation.h"
#include "more/Fi.h"
#include "more/Infic.h"
#include "mreza/Autoopc.h"
#include "mreza/Info2.h"
#include "mreza/Jamstvo.h"
#include "mreza/NetworkPaint.h"
#include "mreza/Optimiz.h"
#include "mreza/Pot11autothread.h"
#include "output/Printic.h"
#include "output/Saver.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Locale.h"
#include "platform/SignRow.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <functional>
#include <string>

using namespace kviro;

// Set by the constructor and cleared by the destructor only while it still points at that
// instance.
TMrezaForm* MrezaForm = nullptr;

using ui::arial;

namespace {

// The tool tip is set only for a non-empty hint, so buttons built without one keep none.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                    const QString& hint = QString()) {
    auto* b = ui::control<QPushButton>(parent, name, geometry, text);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

// adjustSize fits the label to its first text; labels whose text grows later are widened again by
// the caller.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QPoint& at,
              const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->move(at);
    l->adjustSize();
    return l;
}

// A header over a list: fixed sections with captions, clicks reported by section.
QHeaderView* header(QWidget* parent, const char* name, const QStringList& captions,
                    const QList<int>& widths, const QRect& geometry) {
    auto* h = new QHeaderView(Qt::Horizontal, parent);
    h->setObjectName(QLatin1String(name));
    // The model has no rows and one column per caption: it exists only to give the header its
    // section captions, and it is parented to the header so both go together.
    auto* model = new QStandardItemModel(0, static_cast<int>(captions.size()), h);
    model->setHorizontalHeaderLabels(captions);
    h->setModel(model);
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    // Fixed sections keep the widths given here, so the captions stay over the cells the list's
    // paint routine draws.
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setFont(ui::headerFont());
    // If fewer widths than captions are given, the remaining sections keep the header's default
    // size.
    for (int i = 0; i < widths.size(); ++i)
        h->resizeSection(i, widths[i]);
    h->setGeometry(geometry);
    return h;
}

// Puts the header right over the lines of its list, whose cells start at the list's inner edge.
void alignHeader(QHeaderView* h, const QListWidget* list) {
    // With a 1-pixel frame and a list at x = 4 that is 300 wide, the header goes to x = 5 with
    // width 298, over the first pixel of the first cell.
    const int frame = list->frameWidth();
    h->setGeometry(list->x() + frame, h->y(), list->width() - 2 * frame, h->height());
}

// Lines drawn by the program: the list holds one item per shown line and the paint routine
// draws it from the table.
class LineDelegate : public QStyledItemDelegate {
  public:
    using Paint = std::function<void(QPainter*, const QRect&, int line, bool selected)>;
    LineDelegate(QObject* parent, int height, Paint paint)
        : QStyledItemDelegate(parent), height_(height), paint_(std::move(paint)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The row passed on is the list item's index, that is the shown line; the paint routine
        // maps it to a table row itself.
        paint_(p, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Every line gets this fixed height; together with uniform item sizes this makes the
        // list's height a whole number of lines.
        return {option.rect.width(), height_};
    }

  private:
    int height_;
    Paint paint_;
};

// Lists without their own scroll bar are paged by an outside QScrollBar and hold only the visible
// lines; lists with one hold a line for every table row.
QListWidget* lineList(QWidget* parent, const char* name, const QRect& geometry, int lineHeight,
                      LineDelegate::Paint paint, bool ownScrollBar) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setUniformItemSizes(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(ownScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    l->setItemDelegate(new LineDelegate(l, lineHeight, std::move(paint)));
    l->setFont(ui::listFont(9));
    return l;
}

// The items are only placeholders: the delegate paints every line from the table and never from
// the item's text. Clearing drops the selection, which callers that keep it must set again.
void fillLines(QListWidget* list, int lines, bool numbered, int first = 0) {
    list->clear();
    for (int i = 0; i < lines; ++i)
        list->addItem(numbered ? QString::number(first + i + 1) : QString());
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The TUK panel's title when no run is under way.
QString tukTitle() {
    return QStringLiteral("Tablica uplaćenih kombinacija");
}

} // namespace

// The build steps run before updateCommands, which touches widgets from every panel.
TMrezaForm::TMrezaForm(QWidget* parent) : QWidget(parent) {
    MrezaForm = this;
    setObjectName(QStringLiteral("MrezaForm"));
    setWindowTitle(QStringLiteral("MREŽA"));
    setFixedSize(579, 568);

    buildHead();
    buildNetwork();
    buildCoverage();
    buildTukPanel();

    // Esc stays disabled until a run starts; setRunning and startOptimise switch it on.
    stopShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopShortcut_->setContext(Qt::WindowShortcut);
    stopShortcut_->setEnabled(false);
    connect(stopShortcut_, &QShortcut::activated, this, [this] {
        // One key stops whichever run is under way: the optimiser, or else the automatic POT11.
        if (optimising())
            stopOptimise();
        else
            stopAutoRun();
    });

    // -1 means no minimum-hits requirement; Button1Click sets it to a number or back to -1.
    minHits = -1; // FormCreate
    updateCommands();

    ui::centreOnScreen(this);
}

TMrezaForm::~TMrezaForm() {
    // Waits for every worker and finishes it before the tables it writes to can go away.
    stopRuns();
    if (MrezaForm == this) MrezaForm = nullptr;
}

void TMrezaForm::buildHead() {
    const QFont normal = arial(12);
    const QFont bold = arial(12, true);
    Label1 = label(this, "Label1", QStringLiteral("Početni broj kombinacija u MREŽI :"), {8, 10},
                   normal);
    Label3 = label(this, "Label3", QStringLiteral("Suma matematičkih nada :"), {8, 32}, normal);
    MREZANum = label(this, "MREZANum", QStringLiteral("0"), {222, 10}, bold);
    MANUNum = label(this, "MANUNum", QStringLiteral("0"), {222, 32}, bold);
    // Each label was sized for "0"; widening both to 100 pixels leaves room for the larger counts
    // handOver writes.
    for (QLabel* l : {MREZANum, MANUNum}) {
        l->setStyleSheet(QStringLiteral("color: blue;"));
        l->resize(100, l->height());
    }

    Menu = new QFrame(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->setFrameShape(QFrame::Panel);
    Menu->setFrameShadow(QFrame::Raised);
    Menu->setGeometry(326, 2, 251, 58);
    Menu->setFont(arial(11));
    SpeedButton2 = button(Menu, "SpeedButton2", QStringLiteral("TUK = MREŽA"), {4, 4, 120, 24},
                          QStringLiteral("Kopira sve kombinacije iz MREŽA u TUK"));
    SpeedButton6 = button(Menu, "SpeedButton6", QStringLiteral("MREŽA = MREŽA0"), {126, 4, 121, 24},
                          QStringLiteral("Vraća MREŽA u prvobitno stanje"));
    SpeedButton3 = button(Menu, "SpeedButton3", QStringLiteral("Dvanaesterac"), {4, 30, 82, 24});
    SpeedButton4 = button(Menu, "SpeedButton4", QStringLiteral("Jedanaesterac"), {88, 30, 86, 24});
    SpeedButton8 = button(Menu, "SpeedButton8", QStringLiteral("Povratak"), {176, 30, 71, 24},
                          QStringLiteral("Povratak na prethodni ekran"));
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { SpeedButton8Click(); });
}

void TMrezaForm::buildNetwork() {
    const ui::NetworkCells cells = ui::NetworkCells::measure();
    // Two pixels more than the cells, for the list's frame, which alignHeader then leaves out of
    // the header again.
    const int width = cells.total() + 2;
    HeaderControl1 =
        header(this, "HeaderControl1",
               {QStringLiteral("##"), QStringLiteral("Kombinacija"), QStringLiteral("1 0 2"),
                QStringLiteral("MANA"), QStringLiteral("NP")},
               {cells.number, cells.combination, cells.counts, cells.mana, cells.np},
               {4, 66, width, 18});
    connect(HeaderControl1, &QHeaderView::sectionClicked, this,
            [this](int s) { HeaderControl1SectionClick(s); });

    // The separator is read once, when the window is built, and every line painted afterwards uses
    // it.
    const char sep = ui::decimalSeparator();
    MREZAShow = lineList(
        this, "MREZAShow", {4, 84, width, 6 * 15 + 2}, 15,
        [this, sep](QPainter* p, const QRect& r, int line, bool selected) {
            // The shown line becomes a table row through the page's top row; on a last page that
            // is not full, rows past the end paint blank.
            const int row = mrezaPage.rowAt(line);
            // The table is read at paint time, so a repaint always shows MREZA as it is now, even
            // before the lines are rebuilt.
            const Table& net = Form1->MREZA;
            if (row < 0 || static_cast<std::size_t>(row) >= net.size())
                ui::paintBlankLine(p, r);
            else
                ui::paintNetworkLine(p, r, *net[static_cast<std::size_t>(row)], selected, sep);
        },
        false);
    alignHeader(HeaderControl1, MREZAShow);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    // Sits just right of the list at the same height: six 15-pixel lines plus two pixels.
    ScrollBar1->setGeometry(4 + width, 84, 17, 6 * 15 + 2);
    // One page is the six lines the list shows. The range stays 0 and the bar stays hidden until
    // ShowMREZA learns the row count.
    ScrollBar1->setPageStep(6);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setRange(0, 0);
    ScrollBar1->hide();
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) { ScrollBar1Change(v); });
    // Wheel turns over the list move this bar, since the list has no scroll bar of its own.
    ui::wheelScrolls(MREZAShow, ScrollBar1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Actions with keys are added to the list as well, with a context that limits Ctrl+N and
    // Ctrl+P to when the list or its children have focus.
    auto item = [this](const char* name, const QString& text, const QKeySequence& keys) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            MREZAShow->addAction(a);
        }
        PopupMenu1->addAction(a);
        return a;
    };
    PostaviNPnaodreenuvrijednost1 =
        item("PostaviNPnaodreenuvrijednost1", QStringLiteral("Obriši kombinacije sa NP > X"), {});
    PoveajNPza11 =
        item("PoveajNPza11", QStringLiteral("Povećaj NP za 1"), QKeySequence(Qt::CTRL | Qt::Key_N));
    SmanjiNPza11 =
        item("SmanjiNPza11", QStringLiteral("Smanji NP za 1"), QKeySequence(Qt::CTRL | Qt::Key_P));
    ResetirajsveNPna01 = item("ResetirajsveNPna01", QStringLiteral("Resetiraj sve NP na 0"), {});
    connect(PostaviNPnaodreenuvrijednost1, &QAction::triggered, this,
            [this] { PostaviNPnaodreenuvrijednost1Click(); });
    connect(PoveajNPza11, &QAction::triggered, this, [this] { PoveajNPza11Click(); });
    connect(SmanjiNPza11, &QAction::triggered, this, [this] { SmanjiNPza11Click(); });
    connect(ResetirajsveNPna01, &QAction::triggered, this, [this] { ResetirajsveNPna01Click(); });
    MREZAShow->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click first selects the line under the cursor, so the NP commands act on that line.
    // A click below the last item leaves the selection as it was.
    connect(MREZAShow, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QListWidgetItem* it = MREZAShow->itemAt(at)) MREZAShow->setCurrentItem(it);
        PopupMenu1->popup(MREZAShow->viewport()->mapToGlobal(at));
    });

    // The buttons' column starts 8 pixels right of the network scroll bar.
    const int x = 4 + width + 17 + 8;
    BitBtn9 = button(this, "BitBtn9", QStringLiteral("Info"), {x, 84, 70, 24},
                     QStringLiteral("Prikaži/sakrij informacije o listama"));
    BitBtn1 = button(this, "BitBtn1", QString(), {x, 112, 70, 24},
                     QStringLiteral("Prebaci kombinaciju iz MREŽA u TUK direktno"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // Stays hidden until Dvanaesterac or Jedanaesterac gives it the text "12" or "11", which
    // ToPOTClick reads to choose its work.
    ToPOT = button(this, "ToPOT", QString(), {x, 140, 70, 24},
                   QStringLiteral("Obradi kombinaciju iz MREŽA u POT11/POT12"));
    ToPOT->setFont(arial(13, true));
    ToPOT->hide();
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ToPOT, &QPushButton::clicked, this, [this] { ToPOTClick(); });
}

void TMrezaForm::buildCoverage() {
    // The candidate pages stay hidden until Dvanaesterac or Jedanaesterac opens one of them.
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 182, 571, 178);
    PageControl1->hide();
    const char sep = ui::decimalSeparator();

    // A page of candidates: group box, header, list, progress bar and the button that takes the
    // selected candidate into the entry row.
    struct Page {
        const char* tab;
        const char* box;
        const char* title;
        const char* header;
        QStringList captions;
        QString headerHint;
        const char* list;
        int listWidth;
        const Table* table;
        ui::CandidateList kind;
        const char* progress;
        int candidates;
        const char* take;
        QString takeHint;
        QRect takeGeometry;
    };
    // The last six parameters are references to the form's member pointers, so one call sets every
    // widget member of its page.
    auto page = [this, sep](const Page& pg, QWidget*& tab, QGroupBox*& box, QHeaderView*& head,
                            QListWidget*& list, QProgressBar*& progress, QPushButton*& take) {
        tab = new QWidget;
        tab->setObjectName(QLatin1String(pg.tab));
        box = new QGroupBox(QLatin1String(pg.title), tab);
        box->setObjectName(QLatin1String(pg.box));
        box->setGeometry(0, 0, 571, 178);
        // The sections are the cells of a full list, as its lines paint them.
        QList<int> widths;
        // The widths come from the cell layout of a list with the given number of candidates, the
        // same layout the paint routine uses.
        for (int w : ui::candidateCells(static_cast<std::size_t>(pg.candidates), pg.kind))
            widths.append(w);
        head = header(box, pg.header, pg.captions, widths, {6, 18, pg.listWidth, 18});
        head->setToolTip(pg.headerHint);
        const Table* table = pg.table;
        const ui::CandidateList kind = pg.kind;
        // The paint routine keeps a pointer to Form1's table, so it sees the contents current at
        // paint time. Here line and table index are the same, because the list holds a line for
        // every row.
        list = lineList(
            box, pg.list, {6, 36, pg.listWidth, 8 * 15 + 2}, 15,
            [table, kind, sep](QPainter* p, const QRect& r, int line, bool selected) {
                if (static_cast<std::size_t>(line) >= table->size())
                    ui::paintBlankLine(p, r);
                else
                    ui::paintCandidateLine(p, r, *(*table)[static_cast<std::size_t>(line)],
                                           line + 1, table->size(), selected, kind, sep);
            },
            true);
        alignHeader(head, list);
        progress = new QProgressBar(box);
        progress->setObjectName(QLatin1String(pg.progress));
        progress->setGeometry(6, 160, pg.listWidth, 12);
        // The range is the number of candidates, so the fill routines report progress by
        // candidates done.
        progress->setRange(0, pg.candidates);
        progress->setValue(0);
        progress->setTextVisible(false);
        take = button(box, pg.take, QString(), pg.takeGeometry, pg.takeHint);
        take->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        // Pages are stacked in build order; the commands pick a page with setCurrentWidget, not by
        // index.
        PageControl1->addWidget(tab);
    };
    page({"Tab12",
          "GroupBox2",
          "POTA 12 :",
          "HeaderControl2",
          ui::candidateCaptions(ui::CandidateList::Pota12),
          QStringLiteral("Za sortiranje kliknite na MANA ili sum MANA"),
          "POTA12Show",
          504,
          &Form1->POTA12,
          ui::CandidateList::Pota12,
          "POTA12Progress",
          kPota12Candidates,
          "BitBtn6",
          QStringLiteral("Prebaci kombinaciju iz POT12 u polje za unos u TUK"),
          {514, 36, 50, 24}},
         Tab12, GroupBox2, HeaderControl2, POTA12Show, POTA12Progress, BitBtn6);
    page({"Tab11",
          "GroupBox3",
          "POTA 11 :",
          "HeaderControl3",
          ui::candidateCaptions(ui::CandidateList::Pot11),
          QStringLiteral("Sortiranje po MANA, br.pog ili sum MANA klikom na naziv"),
          "POT11Show",
          471,
          &Form1->POT11,
          ui::CandidateList::Pot11,
          "POT11Progress",
          kPot11Candidates,
          "BitBtn7",
          QStringLiteral("Prebaci kombinaciju iz POT11 u polje za unos u TUK"),
          {478, 36, 86, 24}},
         Tab11, GroupBox3, HeaderControl3, POT11Show, POT11Progress, BitBtn7);
    connect(HeaderControl2, &QHeaderView::sectionClicked, this,
            [this](int s) { HeaderControl2SectionClick(s); });
    connect(HeaderControl3, &QHeaderView::sectionClicked, this,
            [this](int s) { HeaderControl3SectionClick(s); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });

    // The automatic POT11, its options button and the busy animation live on the POT11 page,
    // beside its take button.
    BitBtn8 = button(GroupBox3, "BitBtn8", QString(), {478, 64, 86, 24},
                     QStringLiteral("Automatski POT11"));
    BitBtn8->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Button1 = button(GroupBox3, "Button1", QStringLiteral("OPCIJE"), {478, 92, 86, 24},
                     QStringLiteral("Dodatni zahtjevi - minimalan broj pogodaka..."));
    // Hidden until a run calls begin.
    Animate1 = new BusyAnimation(GroupBox3);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->move(497, 120);
    Animate1->hide();
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The optimiser sits above the take button, where the page has room to spare.
    OptimirajTUK = button(GroupBox3, "OptimirajTUK", QStringLiteral("Optimiraj TUK"),
                          {478, 9, 86, 24},
                          QStringLiteral("Najmanje kombinacija za jamstvo od 10, 11 ili 12 "
                                         "pogodaka za cijelu mrežu, ili najveći udio MANA mreže "
                                         "uz zadani broj kombinacija"));
    OptimirajTUK->setFont(arial(11));
    connect(OptimirajTUK, &QPushButton::clicked, this, [this] { OptimirajTUKClick(); });
}

void TMrezaForm::buildTukPanel() {
    TukPanel = new QFrame(this);
    TukPanel->setObjectName(QStringLiteral("TukPanel"));
    TukPanel->setGeometry(0, 364, 579, 204);

    // Runs replace this title while they work, and endAutoRun and finishOptimise set it back.
    Label2 = new QLabel(tukTitle(), TukPanel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(0, 0, 579, 20);
    // The band's left margin belongs to the label, so that every title a run puts there keeps it.
    Label2->setIndent(8);
    Label2->setFont(arial(13, true));
    Label2->setAutoFillBackground(true);
    Label2->setStyleSheet(QStringLiteral("background: black; color: white;"));

    // Shown in the title bar while an automatic run can be stopped.
    StopHint =
        new QLabel(QStringLiteral("Prekid: Esc ili ponovni klik na Automatski POT11"), TukPanel);
    StopHint->setObjectName(QStringLiteral("StopHint"));
    StopHint->setFont(arial(11, true));
    StopHint->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    StopHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StopHint->setGeometry(220, 0, 353, 20);
    StopHint->hide();

    Label4 = label(TukPanel, "Label4", QStringLiteral("Kombinacija :"), {6, 30}, arial(12));
    // Fields are 17 pixels wide, 19 apart, with 7 pixels more after the 3rd, 6th and 9th. Field 4
    // is thus at 92 + 3 × 19 + 7 = 156, giving groups of three.
    int x = 92;
    for (int m = 1; m <= kMatches; ++m) {
        auto* e = new QLineEdit(QStringLiteral("0"), TukPanel);
        e->setObjectName(QStringLiteral("Edit%1").arg(m));
        // One character per field: each field holds one sign.
        e->setMaxLength(1);
        e->setAlignment(Qt::AlignCenter);
        e->setFont(arial(12, true));
        e->setStyleSheet(QStringLiteral("background: silver;"));
        e->setGeometry(x, 26, 17, 22);
        x += 19;
        if (m == 3 || m == 6 || m == 9) x += 7;
        // Return moves on to the next field; the last field gets no handler.
        if (m < kMatches)
            connect(e, &QLineEdit::returnPressed, this, [this, m] { EditKeyPress(m); });
        // edits_ is indexed from 0 while the fields are numbered from 1.
        edits_[static_cast<std::size_t>(m - 1)] = e;
    }
    ui::takePastedCombinations(edits_);
    // The arrow sits 6 pixels past where the next field would start.
    BitBtn5 = button(TukPanel, "BitBtn5", QString(), {x + 6, 25, 40, 24},
                     QStringLiteral("Prebaci kombinaciju u TUK"));
    BitBtn5->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    const int width = 360;
    // TUK lines are 16 pixels high, eight shown; the page state maps them to rows just as for
    // MREZA.
    TUKShow = lineList(
        TukPanel, "TUKShow", {6, 56, width, 8 * 16 + 2}, 16,
        [this](QPainter* p, const QRect& r, int line, bool selected) {
            const int row = tukPage.rowAt(line);
            const Table& tuk = Form1->TUK;
            if (row < 0 || static_cast<std::size_t>(row) >= tuk.size())
                ui::paintBlankLine(p, r);
            else
                ui::paintTukLine(p, r, *tuk[static_cast<std::size_t>(row)], row + 1, tuk.size(),
                                 selected);
        },
        false);
    ScrollBar2 = new QScrollBar(Qt::Vertical, TukPanel);
    ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
    ScrollBar2->setGeometry(6 + width, 56, 17, 8 * 16 + 2);
    // One page is the eight lines the list shows.
    ScrollBar2->setPageStep(8);
    ScrollBar2->setRange(0, 0);
    ScrollBar2->hide();
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this](int v) { ScrollBar2Change(v); });
    ui::wheelScrolls(TUKShow, ScrollBar2);

    // The command column starts 24 pixels right of the TUK scroll bar.
    const int bx = 6 + width + 17 + 24;
    SpeedButton1 =
        button(TukPanel, "SpeedButton1", QStringLiteral("ispiši TUK"), {bx, 56, 150, 26});
    SpeedButton5 =
        button(TukPanel, "SpeedButton5", QStringLiteral("kopiraj TUK"), {bx, 86, 150, 26});
    SpeedButton7 = button(TukPanel, "SpeedButton7", QStringLiteral("obriši TUK"),
                          {bx, 116, 150, 26}, QStringLiteral("Obriši sve kombinacije iz TUK"));
    BitBtn4 = button(TukPanel, "BitBtn4", QStringLiteral("OK"), {bx, 156, 150, 30},
                     QStringLiteral("Briše kombinacije sa 11,12 i 13 p. iz MREŽE"));
    BitBtn4->setFont(arial(13, true));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });

    // Right of the entry row's arrow, level with the sign fields.
    JamstvoButton = button(TukPanel, "JamstvoButton", QStringLiteral("Jamstvo TUK"),
                           {bx + 10, 25, 140, 24},
                           QStringLiteral("Što TUK jamči, izgledi dobitka i cijena (Ctrl+J)"));
    // The shortcut works anywhere in the window, whichever field has focus.
    JamstvoButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(JamstvoButton, &QPushButton::clicked, this, [this] { JamstvoButtonClick(); });
    // Created last; ShowMREZA and ShowTUK check it for null before telling it the tables changed.
    jamstvo_ = new TJamstvoForm(this);
}

// ---- views --------------------------------------------------------------------------------

int TMrezaForm::selectedLine(const QListWidget* list) const {
    // Returns the shown line, not a table row, and -1 when nothing is selected.
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

int TMrezaForm::selectedNetworkRow() const {
    // Gives -1 both with no selection and when the selected line is a blank one past the end of
    // MREZA.
    const int row = mrezaPage.rowAt(selectedLine(MREZAShow));
    return row >= 0 && static_cast<std::size_t>(row) < Form1->MREZA.size() ? row : -1;
}

void TMrezaForm::ShowMREZA() {
    const Table& net = Form1->MREZA;
    // The row count is handed to the page state before the scroll bar and the lines are set from
    // it.
    mrezaPage.setCount(static_cast<int>(net.size()));
    {
        // The blocker keeps setValue from calling ScrollBar1Change, which would call ShowMREZA
        // again while it runs.
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->setRange(0, mrezaPage.scrollMaximum());
        ScrollBar1->setValue(mrezaPage.topRow());
    }
    // Only the visible lines are built, numbered from the top row.
    fillLines(MREZAShow, mrezaPage.visibleLines(), true, mrezaPage.topRow());
    ScrollBar1->setVisible(!net.empty());
    // The number of rows decides which buttons are enabled, so each redraw also refreshes them.
    updateCommands();
    if (jamstvo_) jamstvo_->tablesChanged();
}

void TMrezaForm::ShowTUK() {
    const Table& tuk = Form1->TUK;
    tukPage.setCount(static_cast<int>(tuk.size()));
    {
        const QSignalBlocker block(ScrollBar2);
        ScrollBar2->setRange(0, tukPage.scrollMaximum());
        ScrollBar2->setValue(tukPage.topRow());
    }
    // Only the visible lines are built; TUK numbering comes from the painter.
    fillLines(TUKShow, tukPage.visibleLines(), false);
    ScrollBar2->setVisible(!tuk.empty());
    updateCommands();
    if (jamstvo_) jamstvo_->tablesChanged();
    if (Form8 && Form8->isVisible()) ShowInfo(); // the Info window follows every change of TUK
}

void TMrezaForm::ShowPOTA12() {
    // Candidate lists get one line per row, scrolled by the list itself.
    fillLines(POTA12Show, static_cast<int>(Form1->POTA12.size()), false);
}

void TMrezaForm::ShowPOT11() {
    fillLines(POT11Show, static_cast<int>(Form1->POT11.size()), false);
}

void TMrezaForm::ShowInfo() {
    const char sep = ui::decimalSeparator();
    // The MANA sum is read back from the label handOver filled; text that does not parse counts as
    // 0.
    const double manu = parseDecimal(MANUNum->text().toStdString(), sep).value_or(0.0);
    // Counts and percentages come as ready-made text for the decimal separator in use.
    const NetworkInfo info = networkInfo(Form1->MREZA, Form1->MREZA0, Form1->TUK, manu, sep);
    Form8->Label5->setText(qs(info.mrezaRows));
    Form8->Label6->setText(qs(info.mrezaPercent));
    Form8->Label9->setText(qs(info.mrezaMana));
    Form8->Label10->setText(qs(info.mrezaManaPercent));
    Form8->Label7->setText(qs(info.tukRows));
    Form8->Label8->setText(qs(info.tukPercent));
    Form8->Label11->setText(qs(info.tukMana));
    Form8->Label12->setText(qs(info.tukManaPercent));
    // Calling this opens the Info window when it is closed; BitBtn9Click is what closes it.
    if (!Form8->isVisible()) Form8->show();
}

void TMrezaForm::updateCommands() {
    // Idle means no run of any kind, optimiser included.
    const bool idle = !running();
    const bool network = !Form1->MREZA.empty();
    const bool tuk = !Form1->TUK.empty();
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, ToPOT})
        b->setEnabled(idle && network);
    // Taking a MREZA row into the entry row only needs a network; it stays possible during a run.
    BitBtn1->setEnabled(network);
    for (QPushButton* b : {SpeedButton6, SpeedButton8, SpeedButton7, BitBtn5})
        b->setEnabled(idle);
    for (QPushButton* b : {SpeedButton1, SpeedButton5, BitBtn4})
        b->setEnabled(idle && tuk);
    for (QHeaderView* h : {HeaderControl1, HeaderControl2, HeaderControl3})
        h->setEnabled(idle);
    for (QAction* a :
         {PostaviNPnaodreenuvrijednost1, PoveajNPza11, SmanjiNPza11, ResetirajsveNPna01})
        a->setEnabled(idle);
    // During an automatic POT11 the button stays enabled, as its stop; during a single run or the
    // optimiser it is disabled.
    BitBtn8->setEnabled(idle || autoRunning());
    // During the optimiser this button is its stop.
    OptimirajTUK->setEnabled((idle && network) || optimising());
}

void TMrezaForm::ScrollBar1Change(int position) {
    // The lines are rebuilt only when the page state reports that the top row changed.
    if (mrezaPage.scrollTo(position)) ShowMREZA();
}

void TMrezaForm::ScrollBar2Change(int position) {
    if (tukPage.scrollTo(position)) ShowTUK();
}

// ---- hand-over and table commands ---------------------------------------------------------

void TMrezaForm::handOver() {
    // Nothing is handed over while a run is under way.
    if (running()) return;
    // The hand-over empties TUK: a TUK never written to a file is not lost without a question.
    if (tukUnsaved() && !confirmTukDiscard(Form1)) return;
    Form1->BitBtn1Click(); // MORE by MANA, as its sort button does it (and can take it back)
    index_.clear(); // records of an earlier network may have been released meanwhile
    // Fills MREZA, MREZA0 and TUK from the sorted MORE table and returns the row count and MANA
    // sum shown in the head.
    const HandOver h = handOverNetwork(Form1->MORE, Form1->MREZA, Form1->MREZA0, Form1->TUK);
    InfoBox->hide();
    MREZANum->setText(qs(networkCountText(h.rows)));
    MANUNum->setText(qs(networkManaText(h.manaSum, ui::decimalSeparator())));
    show();
    raise();
    activateWindow();
    // Both pages go back to the top before the redraw, so no scroll position from an earlier
    // network stays.
    mrezaPage.reset();
    ShowMREZA();
    tukPage.reset();
    ShowTUK();
    // Opens the Info window for the new network.
    ShowInfo();
    Form1->hide();
}

void TMrezaForm::SpeedButton2Click() {
    if (running()) return;
    // The TUK page goes back to the top before the copy, so the view starts at the first row.
    tukPage.reset();
    copyNetworkToTuk(Form1->MREZA, Form1->TUK);
    ShowInfo();
    ShowTUK();
}

void TMrezaForm::SpeedButton6Click() {
    if (running()) return;
    if (!ui::confirm(this,
                     QStringLiteral("Jeste li sigurni da želite prekopirati MREŽA0 u MREŽA ?")))
        return;
    // MREZA gets back the rows it had at hand-over; MREZA0 is the kept copy.
    restoreNetwork(Form1->MREZA, Form1->MREZA0);
    mrezaPage.reset();
    ShowInfo();
    ShowMREZA();
}

void TMrezaForm::SpeedButton3Click() {
    if (running()) return;
    ToPOT->setText(QStringLiteral("12"));
    ToPOT->show();
    PageControl1->setCurrentWidget(Tab12);
    PageControl1->show();
    // Records that the POTA12 stage was opened, so that the next switch to Jedanaesterac purges
    // the NP-marked rows.
    pota12Pending = true;
}

void TMrezaForm::SpeedButton4Click() {
    if (running()) return;
    ToPOT->setText(QStringLiteral("11"));
    ToPOT->show();
    PageControl1->setCurrentWidget(Tab11);
    PageControl1->show();
    // The purge happens once per switch from Dvanaesterac; a second click on Jedanaesterac leaves
    // MREZA as it is.
    if (pota12Pending) {
        purgeNpMarked(Form1->MREZA);
        mrezaPage.reset();
        ShowMREZA();
        pota12Pending = false;
    }
}

void TMrezaForm::SpeedButton8Click() {
    if (running()) return;
    hideToolWindows();
    hide();
    Form1->show();
}

void TMrezaForm::hideToolWindows() {
    // Remembers whether the guarantee window was open, so showEvent can bring it back with this
    // window.
    jamstvoWasOpen_ = jamstvo_->isVisible();
    jamstvo_->hide();
    Form8->hide();
}

void TMrezaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // "Jamstvo TUK" comes back with the window if it was open when the window went.
    if (!event->spontaneous() && jamstvoWasOpen_) {
        jamstvoWasOpen_ = false;
        jamstvo_->show();
    }
}

void TMrezaForm::closeEvent(QCloseEvent* event) {
    // Closing the window is "Povratak". During a run it first asks whether to stop the run; the
    // window closes once the run has ended, with the tables as a stop leaves them.
    if (running()) {
        event->ignore();
        if (closeAfterRun_) return; // asked already: the run is stopping
        if (Run::Single == running_) {
            // A single POT11 takes a moment: it is finished, not asked about. Its progress
            // calls to this thread are dropped, or the worker would wait for them.
            if (POT11Auto* t = singleThread.data()) {
                t->requestStop();
                t->wait();
                // finishRun runs here on the GUI thread; afterwards running() is false and the
                // close goes on below.
                finishRun(t);
            }
        } else {
            const QString question =
                optimising()
                    ? QStringLiteral("Izvodi se optimizacija TUK. Želite li je zaustaviti i "
                                     "zatvoriti prozor ? U TUK ide najbolji TUK nađen do prekida.")
                    : QStringLiteral("Izvodi se automatski POT11. Želite li ga zaustaviti i "
                                     "zatvoriti prozor ? TUK i MREŽA ostaju kakvi su nakon "
                                     "zadnjeg koraka.");
            if (!ui::confirm(this, question)) return;
            if (running()) { // it may have ended while the question was open
                // The flag makes finishRun or finishOptimise call closeIfAsked, which closes the
                // window again once nothing runs.
                closeAfterRun_ = true;
                if (optimising())
                    stopOptimise();
                else
                    stopAutoRun();
                return;
            }
        }
    }
    // The same steps as "Povratak": tool windows hidden, the main window shown.
    hideToolWindows();
    Form1->show();
    event->accept();
}

void TMrezaForm::closeIfAsked() {
    if (!closeAfterRun_) return;
    // Cleared before close(), so the closeEvent it triggers does not come back here.
    closeAfterRun_ = false;
    close();
}

void TMrezaForm::BitBtn9Click() {
    // Toggles the Info window; ShowInfo fills it before it shows.
    if (Form8->isVisible())
        Form8->hide();
    else
        ShowInfo();
}

bool TMrezaForm::confirmTukDiscard(QWidget* parent) {
    // The parent is given by the caller: handOver asks over Form1, which is still the window in
    // front at that moment.
    return ui::confirm(parent, QStringLiteral("Jeste li sigurni da želite obrisati podatke u TUK ? "
                                              "Ako niste prije ih iskopirajte na disk !"));
}

void TMrezaForm::SpeedButton7Click() {
    if (running()) return;
    // The question is asked even when TUK is empty.
    if (!confirmTukDiscard(this)) return;
    Form1->TUK.clear();
    tukPage.reset();
    ShowTUK();
}

void TMrezaForm::SpeedButton1Click() {
    // The button is disabled for an empty TUK; the check also covers the shortcut path.
    if (running() || Form1->TUK.empty()) return;
    Form6->show();
    Form6->raise();
}

void TMrezaForm::SpeedButton5Click() {
    if (running()) return;
    Form7->show();
    Form7->raise();
}

void TMrezaForm::HeaderControl1SectionClick(int section) {
    if (running()) return;
    // A section that cannot be sorted returns false and leaves the view as it was; after a sort
    // the page goes back to the top.
    if (!sortNetworkBySection(Form1->MREZA, section)) return;
    mrezaPage.reset();
    ShowMREZA();
}

void TMrezaForm::HeaderControl2SectionClick(int section) {
    if (running()) return;
    // Candidate lists are redrawn only when the section sorted something.
    if (sortPota12BySection(Form1->POTA12, section)) ShowPOTA12();
}

void TMrezaForm::HeaderControl3SectionClick(int section) {
    if (running()) return;
    if (sortPot11BySection(Form1->POT11, section)) ShowPOT11();
}

// ---- TUK against its last copy -------------------------------------------------------------

void TMrezaForm::tukCopied() {
    // Keeps the TUK codes as they were at the last copy, for tukUnsaved to compare against.
    copiedTuk_ = tableCodes(Form1->TUK);
}

bool TMrezaForm::tukUnsaved() const {
    // The file holds the codes in table order and nothing else.
    return !Form1->TUK.empty() && tableCodes(Form1->TUK) != copiedTuk_;
}

// ---- NP menu --------------------------------------------------------------------------------

void TMrezaForm::PostaviNPnaodreenuvrijednost1Click() {
    if (running()) return;
    Form11->exec(); // its result does not matter: the question below decides
    // Whatever the dialog's result, its field's text is what the question shows and the purge
    // uses.
    const QString text = Form11->Edit1->text();
    if (!ui::confirm(this,
                     QStringLiteral("Jeste li sigurni da želite obrisati sve kombinacije sa NP >") +
                         text))
        return;
    // A threshold that does not parse ends the command quietly, after the question has already
    // been answered.
    const auto x = purgeThreshold(text.toStdString());
    if (!x) return;
    // Removes the rows whose NP is above the threshold, then starts the view from the top.
    purgeNpAbove(Form1->MREZA, *x);
    mrezaPage.reset();
    ShowMREZA();
}

void TMrezaForm::stepNp(void (*step)(const Table&, std::span<const int>)) {
    // The shown line is kept before ShowMREZA rebuilds the items and drops the selection; it is
    // put back so repeated Ctrl+N or Ctrl+P keep acting on the same row.
    const int line = selectedLine(MREZAShow);
    const int row = selectedNetworkRow();
    if (running() || row < 0) return;
    // The step functions take a span of rows; here it holds only the selected row.
    const int rows[] = {row};
    step(Form1->MREZA, std::span<const int>(rows));
    ShowMREZA();
    MREZAShow->setCurrentRow(line);
}

void TMrezaForm::PoveajNPza11Click() {
    stepNp(raiseNp);
}

void TMrezaForm::SmanjiNPza11Click() {
    stepNp(lowerNp);
}

void TMrezaForm::ResetirajsveNPna01Click() {
    if (running()) return;
    // The page keeps its position, since no row is added or removed.
    resetAllNp(Form1->MREZA);
    ShowMREZA();
}

// ---- entry row and strike-out ---------------------------------------------------------------

void TMrezaForm::takeIntoEntryRow(const Combination& rec, std::int8_t source) {
    // Each field gets the sign of its match, for matches 1 to kMatches.
    for (int a = 1; a <= kMatches; ++a)
        edit(a)->setText(QString::number(signAt(rec, a)));
    // The source is kept until the next take, so editing the fields by hand still adds the row
    // under that source.
    entrySource = source;
}

void TMrezaForm::BitBtn1Click() {
    const int row = selectedNetworkRow();
    // Rows past the end and no selection give -1, and nothing is taken.
    if (row >= 0) takeIntoEntryRow(*Form1->MREZA[static_cast<std::size_t>(row)], FromNetwork);
}

void TMrezaForm::BitBtn6Click() {
    const int line = selectedLine(POTA12Show);
    // Lines are table indices here, since candidate lists hold every row.
    if (line >= 0 && static_cast<std::size_t>(line) < Form1->POTA12.size())
        takeIntoEntryRow(*Form1->POTA12[static_cast<std::size_t>(line)], FromPota12);
}

void TMrezaForm::BitBtn7Click() {
    const int line = selectedLine(POT11Show);
    if (line >= 0 && static_cast<std::size_t>(line) < Form1->POT11.size())
        takeIntoEntryRow(*Form1->POT11[static_cast<std::size_t>(line)], FromPot11);
}

void TMrezaForm::EditKeyPress(int match) {
    // Guards the last field, which has nothing after it.
    if (match < kMatches) edit(match + 1)->setFocus();
}

void TMrezaForm::BitBtn5Click() {
    if (running()) return;
    // The strings are kept in texts so the views in fields stay valid while readEntryRow reads
    // them.
    std::array<std::string, kMatches> texts;
    std::array<std::string_view, kMatches> fields;
    for (int a = 1; a <= kMatches; ++a) {
        texts[static_cast<std::size_t>(a - 1)] = edit(a)->text().toStdString();
        fields[static_cast<std::size_t>(a - 1)] = texts[static_cast<std::size_t>(a - 1)];
    }
    // Checks happen in order: a field that is not a number, then a sign not allowed, then a
    // combination TUK already holds, then the percentages.
    const EntryRow row = readEntryRow(fields);
    if (row.problem == EntryRow::NotANumber) {
        // row.field is the number of the first field that failed, from 1.
        ui::conversionError(this, edit(row.field)->text(), true);
        return;
    }
    if (row.problem == EntryRow::NotASign) {
        ui::errorNotice(this, QString::fromUtf8(kEntrySignMessage));
        edit(row.field)->setFocus();
        return;
    }
    if (tukHolds(Form1->TUK, codeOf(row.digits))) {
        ui::notice(this, QString::fromUtf8(kTukHoldsMessage));
        return;
    }
    // A failure to read the percentages ends the command here.
    if (!Form1->readProbabilities()) return;
    // The new row is valued by the current percentages and tagged with the source of the last
    // take.
    addToTuk(Form1->TUK, row.digits, entrySource, Form1->probability, Form1->tables.pool);
    tukPage.reset();
    ShowTUK();
    if (!Form8->isVisible()) Form8->show();
    // The view is at the top after the reset, and its first line is selected.
    TUKShow->setCurrentRow(0);
}

void TMrezaForm::BitBtn4Click() {
    if (running()) return;
    const int row = tukPage.rowAt(selectedLine(TUKShow));
    // No selection, or a blank line past the end of TUK, does nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= Form1->TUK.size()) return;
    // Applies the selected TUK row to MREZA, then shows the network from the top.
    strikeOut(Form1->MREZA, *Form1->TUK[static_cast<std::size_t>(row)]);
    mrezaPage.reset();
    ShowMREZA();
    ShowInfo();
}

void TMrezaForm::JamstvoButtonClick() {
    jamstvo_->toggle();
}

// ---- coverage -------------------------------------------------------------------------------

void TMrezaForm::sweepPool() {
    // Workers hold a pointer to the pool, so nothing is swept while a run works.
    if (running()) return;
    RecordPool& pool = Form1->tables.pool;
    // Sweeps only when the pool grew since the last sweep. With 5 blocks recorded, 5 now skips; 7
    // sweeps and records the count that is left.
    if (pool.blockCount() <= blocksAfterSweep_) return;
    Form1->tables.sweep();
    blocksAfterSweep_ = pool.blockCount();
}

void TMrezaForm::ToPOTClick() {
    if (running()) return;
    const int row = selectedNetworkRow();
    if (row < 0) return;
    // Any text but "12" means the POT11 page, which runs in a worker thread; POTA12 is filled here
    // on the GUI thread.
    if (ToPOT->text() != QLatin1String("12")) {
        startSingleRun(row);
        return;
    }
    if (!Form1->readProbabilities()) return;
    POTA12Progress->setValue(0);
    fillPota12(Form1->POTA12, Form1->MREZA, static_cast<std::size_t>(row), Form1->probability,
               Form1->tables.pool, &index_, [this](int done) {
                   POTA12Progress->setValue(done);
                   POTA12Progress->repaint();
               });
    ShowPOTA12();
    POTA12Progress->setValue(0);
    sweepPool();
}

void TMrezaForm::setRunning(bool on, bool automatic) {
    // The optimiser calls this with automatic false and then sets running_ to Optimise itself.
    running_ = on ? (automatic ? Run::Auto : Run::Single) : Run::None;
    // Nothing on the workbench (hand-over, percentages) may change while a run works, and the
    // print and copy dialogs, which read TUK, wait too.
    for (QWidget* w :
         {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form6), static_cast<QWidget*>(Form7)})
        if (w) w->setEnabled(!on);
    // Esc and the stop hint belong to the automatic run only; startOptimise switches them on for
    // the optimiser.
    stopShortcut_->setEnabled(on && automatic);
    // The text is set again because stopAutoRun and the optimiser's progress overwrite it.
    StopHint->setText(QStringLiteral("Prekid: Esc ili ponovni klik na Automatski POT11"));
    StopHint->setVisible(on && automatic);
    BitBtn8->setIcon(
        style()->standardIcon(on && automatic ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    BitBtn8->setToolTip(on && automatic ? QStringLiteral("Zaustavi automatski POT11 (Esc)")
                                        : QStringLiteral("Automatski POT11"));
    updateCommands();
}

void TMrezaForm::startSingleRun(int row) {
    if (!Form1->readProbabilities()) return;
    // Parented to the form, and deleted through deleteLater in finishRun.
    auto* t = new POT11Auto(this);
    t->setObjectName(QStringLiteral("POT11Auto"));
    t->singleRun = true;
    t->mrezaIndex = row;
    t->network = Form1->MREZA;
    t->probability = Form1->probability;
    t->pool = &Form1->tables.pool;
    // The single run shares the form's index with the POTA12 fill.
    t->index = &index_;
    // Called by the worker with the candidates done; this writes to the GUI-thread bar.
    t->RepaintProgress = [this](int done) {
        POT11Progress->setValue(done);
        POT11Progress->repaint();
    };
    singleThread = t;
    POT11Progress->setValue(0);
    setRunning(true, false);
    // The guard turns null once the worker is deleted, so a late finished signal reaches finishRun
    // with null and does nothing.
    const QPointer<POT11Auto> guard(t);
    connect(t, &QThread::finished, this, [this, guard] { finishRun(guard.data()); });
    t->start();
}

void TMrezaForm::BitBtn8Click() {
    if (autoRunning()) {
        // A second click while the automatic run works is its stop.
        stopAutoRun();
        return;
    }
    if (running()) return;
    if (!Form1->readProbabilities()) return; // the run values its rows by these percentages
    Animate1->begin();
    Label2->setText(QStringLiteral("Izvodi se automatski POT11"));
    auto* t = new POT11Auto(this);
    t->setObjectName(QStringLiteral("POT11Auto"));
    t->singleRun = false;
    // -1 passes on "no minimum"; any other value is the minimum set in OPCIJE.
    t->minHits = minHits;
    t->network = Form1->MREZA;
    t->tuk = Form1->TUK;
    t->probability = Form1->probability;
    t->pool = &Form1->tables.pool;
    // Each step the worker reports is written into Form1's tables and shown.
    t->RefreshViews = [this](const AutoPot11Step& step) { refreshViews(step); };
    autoThread = t;
    // Counts the refreshes of this run; reset at each start.
    viewRefreshes = 0;
    setRunning(true, true);
    const QPointer<POT11Auto> guard(t);
    connect(t, &QThread::finished, this, [this, guard] { finishRun(guard.data()); });
    t->start();
}

void TMrezaForm::stopAutoRun() {
    if (!autoRunning() || !autoThread) return;
    // Only asks the worker to stop; the tables come back in finishRun when the thread ends.
    autoThread->requestStop();
    StopHint->setText(QStringLiteral("Zaustavljanje..."));
    // Disabled so a second click cannot do anything before the run ends; finishRun enables it
    // again through setRunning.
    BitBtn8->setEnabled(false);
}

void TMrezaForm::refreshViews(const AutoPot11Step& step) {
    ++viewRefreshes;
    // The step's tables are written into Form1's so the views show the run's progress.
    step.writeTables(Form1->MREZA, Form1->TUK);
    ShowMREZA();
    ShowTUK();
    // Repainted at once so the copy button follows the TUK state during the run.
    SpeedButton5->repaint();
}

void TMrezaForm::finishRun(POT11Auto* t) {
    if (!t || (t != singleThread.data() && t != autoThread.data())) return; // already done
    // Called from the finished signal or after a stop; in both cases the thread has ended or is
    // about to.
    t->wait();
    const bool automatic = !t->singleRun;
    // The identity checks above make a second call for the same worker return early, so only one
    // of these branches ever runs per worker.
    if (automatic) {
        autoThread = nullptr;
        // Swapping gives Form1 the worker's final tables and leaves the old ones in the worker,
        // which goes with deleteLater.
        Form1->MREZA.swap(t->network);
        Form1->TUK.swap(t->tuk);
        // POT11 is replaced only when the run made at least one step.
        if (t->result.steps > 0) Form1->POT11.swap(t->candidates);
    } else {
        singleThread = nullptr;
        // A stopped single run that filled nothing leaves POT11 as it was.
        if (t->filled) Form1->POT11.swap(t->candidates);
        POT11Progress->setValue(0);
    }
    // Deferred deletion: the worker lives until control goes back to the event loop.
    t->deleteLater();
    // Cleared before the redraws, so updateCommands in ShowMREZA and ShowTUK sees the window idle.
    setRunning(false, false);
    ShowPOT11();
    if (automatic) {
        ShowMREZA();
        ShowTUK();
        endAutoRun();
    }
    sweepPool();
    // Closes the window only if a close was asked for during this run.
    closeIfAsked();
}

void TMrezaForm::endAutoRun() {
    Animate1->end();
    Label2->setText(tukTitle());
    ShowInfo();
}

void TMrezaForm::stopRuns() {
    // With the flag cleared, finishing the runs below does not close the window.
    closeAfterRun_ = false; // the tables are about to go: nothing is shown any more
    for (POT11Auto* t : {singleThread.data(), autoThread.data()}) {
        if (!t) continue;
        t->requestStop();
        t->wait();
        finishRun(t);
    }
    if (TUKOptimiser* t = optimThread.data()) {
        t->requestStop();
        t->wait();
        // Ended without applying: nothing from the optimiser reaches TUK or MREZA.
        finishOptimise(t, false);
    }
}

// ---- TUK optimiser ------------------------------------------------------------------------------

void TMrezaForm::OptimirajTUKClick() {
    // A second click while the optimiser works is its stop.
    if (optimising()) {
        stopOptimise();
        return;
    }
    if (running() || Form1->MREZA.empty()) return;
    // Created on first use and kept, so its fields keep the last choices.
    if (!OptimForm) OptimForm = new TOptimForm(this);
    if (ui::runDialog(*OptimForm) != QDialog::Accepted) return;
    if (!Form1->readProbabilities()) return; // the new rows are valued by these percentages
    startOptimise(OptimForm->radius(), OptimForm->effort(),
                  OptimForm->budget() ? OptimForm->budgetRows() : 0);
}

void TMrezaForm::startOptimise(int radius, OptimiseEffort effort, std::size_t budgetRows) {
    auto* t = new TUKOptimiser(this);
    t->setObjectName(QStringLiteral("TUKOptimiser"));
    t->network = Form1->MREZA;
    t->probability = Form1->probability;
    t->options.radius = radius;
    t->options.effort = effort;
    t->budget = budgetRows > 0;
    t->budgetRows = budgetRows;
    optimThread = t;
    optimBest_ = 0;
    // -1 means no share reported yet; showOptimiseProgress shows "traženje" until one comes.
    optimShare_ = -1.0;
    optimDone_ = 0.0;
    // The number of hits the radius leaves: kMatches − radius.
    optimHits_ = kMatches - radius;
    optimBudget_ = t->budget;
    // The POT11 page's bar is idle while the optimiser runs: it shows the work done.
    POT11Progress->setRange(0, 1000);
    POT11Progress->setValue(0);
    POT11Progress->setTextVisible(true);
    optimClock_.start();
    // The timer is created once and reused by later runs; it updates the shown time between
    // progress reports.
    if (!optimTicker_) {
        optimTicker_ = new QTimer(this);
        optimTicker_->setInterval(1000);
        connect(optimTicker_, &QTimer::timeout, this, [this] { showOptimiseProgress(); });
    }
    setRunning(true, false);
    // setRunning only knows single and automatic runs, so the optimiser's state, Esc and stop hint
    // are set here.
    running_ = Run::Optimise;
    stopShortcut_->setEnabled(true);
    StopHint->setVisible(true);
    OptimirajTUK->setText(QStringLiteral("Zaustavi"));
    Animate1->begin();
    Label2->setText(QStringLiteral("Izvodi se optimizacija TUK"));
    showOptimiseProgress();
    optimTicker_->start();
    updateCommands();
    const QPointer<TUKOptimiser> guard(t);
    connect(t, &TUKOptimiser::progressed, this,
            [this, guard](double done, qulonglong rows, double share) {
                // Reports from a worker that is no longer the current one are dropped.
                if (!guard || guard != optimThread) return;
                // The work done never goes back, even if a report brings a lower value.
                optimDone_ = std::max(optimDone_, done);
                optimBest_ = static_cast<std::size_t>(rows);
                optimShare_ = share;
                showOptimiseProgress();
            });
    connect(t, &QThread::finished, this, [this, guard] { finishOptimise(guard.data(), true); });
    t->start();
}

// The title bar: the best so far and the time; the bar: the work done and the time left.
void TMrezaForm::showOptimiseProgress() {
    const qint64 ms = optimClock_.elapsed();
    const QString time = QString::number(ms / 1000) + QStringLiteral(" s");
    QString best = QStringLiteral("traženje, ");
    // In budget mode the best is a share of the network's MANA; otherwise it is the smallest row
    // count found.
    if (optimBudget_ && optimShare_ >= 0.0)
        best = qs(budgetShareText(optimHits_, optimShare_, ui::decimalSeparator())) + QStringLiteral(", ");
    else if (!optimBudget_ && optimBest_)
        best = QStringLiteral("najbolje %1 komb., ").arg(optimBest_);
    QString line = best + time + QStringLiteral(" — prekid: Esc");
    // If the line does not fit in the hint label, the shorter stop text is used.
    if (StopHint->fontMetrics().horizontalAdvance(line) > StopHint->width())
        line = best + time + QStringLiteral(" — Esc");
    StopHint->setText(line);

    // Clamped so a report outside 0..1 cannot move the bar out of its range.
    const double done = std::clamp(optimDone_, 0.0, 1.0);
    POT11Progress->setValue(static_cast<int>(done * 1000.0));
    QString format = QStringLiteral("%1 %").arg(static_cast<int>(done * 100.0));
    // Time left is estimated only after 1% of the work and one second of time have passed.
    if (done >= 0.01 && done < 1.0 && ms >= 1000) {
        // Elapsed time scaled by the work left. With 30 s and 25% done: 30 × 0.75 / 0.25 = 90,
        // shown as "još 90 s"; with 60 s and 10%: 540 s, shown as (540 + 30) / 60 = 9 min.
        const auto left = static_cast<qint64>(static_cast<double>(ms) / 1000.0 * (1.0 - done) / done + 0.5);
        format += left < 120 ? QStringLiteral(" — još %1 s").arg(left)
                             : QStringLiteral(" — još %1 min").arg((left + 30) / 60);
    }
    POT11Progress->setFormat(format);
}

void TMrezaForm::stopOptimise() {
    if (!optimising() || !optimThread) return;
    // Only a request: the best TUK found so far comes back through finishOptimise.
    optimThread->requestStop();
    StopHint->setText(QStringLiteral("Zaustavljanje..."));
}

void TMrezaForm::finishOptimise(TUKOptimiser* t, bool apply) {
    if (!t || t != optimThread.data()) return; // already done
    // Waits for the thread to end before its result is read.
    t->wait();
    optimThread = nullptr;
    optimTicker_->stop();
    // The result and the radius are read before deleteLater; the object lives until the event loop
    // runs, so t->budget below still reads it.
    const OptimiseResult r = t->result;
    const int radius = t->options.radius;
    t->deleteLater();
    Animate1->end();
    OptimirajTUK->setText(QStringLiteral("Optimiraj TUK"));
    Label2->setText(tukTitle());
    POT11Progress->setTextVisible(false);
    POT11Progress->setRange(0, kPot11Candidates);
    POT11Progress->setValue(0);
    // Cleared before the results are applied, so the redraws see the window idle.
    setRunning(false, false);
    // Budget results go through applyBudget, which returns on an empty result; a stop without
    // apply writes nothing.
    if (t->budget) {
        if (apply) applyBudget(*t);
    } else if (apply && r.verified && !r.codes.empty()) {
        applyCover(r, radius); // only a cover checked against the whole network reaches TUK
    }
    closeIfAsked();
}

void TMrezaForm::applyCover(const OptimiseResult& r, int radius) {
    // Radius 1 rows count as POTA12 rows, any other radius as POT11 rows.
    const std::int8_t source = radius == 1 ? FromPota12 : FromPot11;
    const std::size_t before = Form1->TUK.size();
    const std::size_t added =
        addCoverToTuk(Form1->TUK, r.codes, source, Form1->probability, Form1->tables.pool);
    // The cover was made for the whole network, so after it is added MREZA is emptied.
    Form1->MREZA.clear();
    // Both pages go to the top, since the tables' sizes changed.
    mrezaPage.scrollTo(0);
    tukPage.scrollTo(0);
    ShowMREZA(); // these two bring the guarantee window up to date as well
    ShowTUK();
    ShowInfo();
    const auto count = [](std::size_t n) { return QString::fromStdString(combinationsCount(n)); };
    const QString automatic =
        r.automaticRows ? QString::number(r.automaticRows)
                        : QStringLiteral("(nije izračunato, optimiranje je prekinuto)");
    const QString head =
        r.stopped ? QStringLiteral("Optimiranje je prekinuto. Najbolji TUK nađen do prekida za %1 "
                                   "pogodaka ima %2.")
                  : QStringLiteral("Optimirani TUK za %1 pogodaka ima %2.");
    // The hit count in the message is 13 − radius.
    ui::notice(this, head.arg(13 - radius).arg(count(r.codes.size())) +
                         QStringLiteral("\nNovih u TUK: %1. TUK sada ima %2 (prije: %3).\n"
                                        "Automatski POT11 bi uzeo: %4.")
                             .arg(added)
                             .arg(count(Form1->TUK.size()))
                             .arg(before)
                             .arg(automatic));
}

void TMrezaForm::applyBudget(const TUKOptimiser& t) {
    const BudgetResult& r = t.budgetResult;
    // An empty result changes nothing and shows no message.
    if (r.codes.empty()) return;
    const int radius = t.options.radius;
    const std::int8_t source = radius == 1 ? FromPota12 : FromPot11;
    const std::size_t before = Form1->TUK.size();
    const std::size_t added =
        addCoverToTuk(Form1->TUK, r.codes, source, Form1->probability, Form1->tables.pool);
    // Keeps in MREZA only the rows the new TUK rows leave uncovered at this radius.
    keepUncovered(Form1->MREZA, r.codes, radius); // as "OK" on each of them would
    mrezaPage.scrollTo(0);
    tukPage.scrollTo(0);
    ShowMREZA(); // these two bring the guarantee window up to date as well
    ShowTUK();
    ShowInfo();
    const char sep = ui::decimalSeparator();
    const int hits = kMatches - radius;
    const auto count = [](std::size_t n) { return qs(combinationsCount(n)); };
    const QString share = qs(budgetShareText(hits, r.share, sep));
    QString text;
    // Three messages: stopped with the best found, a full cover within the budget, or the share
    // reached.
    if (r.stopped)
        text = QStringLiteral("Optimiranje je prekinuto. Najbolji TUK nađen do prekida ima %1: %2.")
                   .arg(count(r.codes.size()), share);
    else if (r.coversAll)
        text = QStringLiteral("Optimirani TUK ima %1 i pokriva cijelu mrežu: najmanje %2 pogodaka "
                              "za svaku kombinaciju mreže (zadano je bilo najviše %3).")
                   .arg(count(r.codes.size()))
                   .arg(hits)
                   .arg(t.budgetRows);
    else
        text = QStringLiteral("Optimirani TUK ima %1: %2.").arg(count(r.codes.size()), share);
    // When the network is not fully covered, the share of a plain greedy choice is added for
    // comparison.
    if (!r.coversAll)
        text += QStringLiteral("\nBez traženja (pohlepni izbor): %1.")
                    .arg(qs(budgetShareText(hits, r.greedyShare, sep)));
    ui::notice(this, text + QStringLiteral("\nNovih u TUK: %1. TUK sada ima %2 (prije: %3).")
                                .arg(added)
                                .arg(count(Form1->TUK.size()))
                                .arg(before));
}

void TMrezaForm::Button1Click() {
    // The checkbox shows whether a minimum is set; the combo shows it only when it is not
    // negative.
    Form10->CheckBox1->setChecked(minHits != -1);
    if (minHits >= 0) Form10->ComboBox1->setEditText(QString::number(minHits));
    // The dialog's result is not used: the checkbox decides after it closes.
    Form10->exec();
    if (!Form10->CheckBox1->isChecked()) {
        minHits = -1;
        return;
    }
    const QString text = Form10->ComboBox1->currentText();
    // Text that does not parse shows an error and keeps the previous minimum.
    if (const auto x = parseInteger(text.toStdString()))
        minHits = *x;
    else
        ui::conversionError(this, text, true);
}
