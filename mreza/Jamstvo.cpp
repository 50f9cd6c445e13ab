/*
 * Shows how well the combinations in TUK are covered by the network MREZA0, judged by Form1's
 * percentages: rows per hit class, their shares, the chances and the total price. A single-shot
 * timer decides when refresh runs, and it fires at most every 250 ms during an automatic network
 * run. The report is recomputed only when its inputs change. ChancesBox is a reusable group box of
 * chance labels, with an optional "in network" row.
 */
#include "mreza/Jamstvo.h"

#include "core/NumberText.h"
#include "more/Fi.h"
#include "mreza/Mreza.h"
#include "platform/BusyCursor.h"
#include "platform/Locale.h"
#include "platform/ProbabilityStore.h"
#include "platform/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

using namespace kviro;
using ui::arial;

// The constructor sets this pointer and the destructor clears it, but only while it still points
// at that instance.
TJamstvoForm* JamstvoForm = nullptr;

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Refreshes while an automatic run goes on: at most this often.
constexpr int kRunRefreshMs = 250;

// A hash of the records a table holds, in order (the records never move, so the same pointers
// are the same rows).
std::uint64_t recordsHash(const Table& table) {
    // Each pointer is mixed into the running value, so the result depends on the order of the rows
    // as well as on which records they are. An empty table gives the starting value.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (const Combination* r : table)
        h = (h ^ reinterpret_cast<std::uintptr_t>(r)) * 0x100000001B3ULL;
    return h;
}

// A bold, right-aligned label that holds a figure. Callers set its text later.
QLabel* value(QWidget* parent, const char* name, const QRect& geometry) {
    auto* l = ui::control<QLabel>(parent, name, geometry);
    l->setFont(arial(12, true));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// ---- chances ---------------------------------------------------------------------------------

ChancesBox::ChancesBox(QWidget* parent, bool withNetwork)
    : QGroupBox(QStringLiteral(" Izgledi prema postocima : "), parent) {
    setObjectName(QStringLiteral("GroupIzgledi"));
    int y = 20;
    // IzgledMreza exists only when this row is built, and showReport and clear test it before use.
    // This lets the box work with or without the row.
    if (withNetwork) {
        ui::label(this, "LabelMreza", QStringLiteral("Ishod je u mreži :"), 10, y + 3);
        IzgledMreza = value(this, "IzgledMreza", {150, y, 110, 22});
        y += 24;
    }
    const char* captions[] = {"13 pogodaka :", "12 i više :", "11 i više :", "10 i više :"};
    const char* names[] = {"Izgled13", "Izgled12", "Izgled11", "Izgled10"};
    const char* labels[] = {"Label13", "Label12", "Label11", "Label10"};
    // Rows are spaced 24 px apart. With the network row, y starts at 44 and ends at 140, so the
    // box is 146 high; without it, y ends at 116 and the box is 122 high.
    for (std::size_t k = 0; k < 4; ++k, y += 24) {
        ui::label(this, labels[k], QString::fromUtf8(captions[k]), 10, y + 3);
        Izgled[k] = value(this, names[k], {150, y, 110, 22});
    }
    resize(272, y + 6);
}

void ChancesBox::showReport(const GuaranteeReport& r, char sep) {
    // Izgled[0..3] take atLeast[0..3] in the order 13, 12, 11 and 10 or more hits.
    if (IzgledMreza) IzgledMreza->setText(qs(chanceText(r.inNetwork, sep)));
    for (std::size_t k = 0; k < 4; ++k)
        Izgled[k]->setText(qs(chanceText(r.atLeast[k], sep)));
}

void ChancesBox::clear() {
    if (IzgledMreza) IzgledMreza->clear();
    for (QLabel* l : Izgled)
        l->clear();
}

// ---- the window ------------------------------------------------------------------------------

TJamstvoForm::TJamstvoForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    JamstvoForm = this;
    setObjectName(QStringLiteral("JamstvoForm"));
    setWindowTitle(QStringLiteral("Jamstvo TUK"));
    setFixedSize(420, 470);

    Naslov = ui::control<QLabel>(this, "Naslov", {10, 8, 400, 40});
    Naslov->setFont(arial(13, true));
    Naslov->setWordWrap(true);
    Stanje = ui::control<QLabel>(this, "Stanje", {10, 48, 400, 20});
    Stanje->setFont(arial(12));

    GroupJamstvo = ui::control<QGroupBox>(this, "GroupJamstvo", {6, 72, 408, 176},
                                          QStringLiteral(" Jamstvo prema predanoj mreži : "));
    // Items are created once here, so refresh only sets their texts.
    JamstvoTable =
        ui::control<QTableWidget>(GroupJamstvo, "JamstvoTable", {8, 20, 392, 148}, kHitClasses, 3);
    JamstvoTable->setHorizontalHeaderLabels(
        {QStringLiteral("Kombinacija"), QStringLiteral("Udio mreže"), QStringLiteral("Udio MANA")});
    JamstvoTable->setVerticalHeaderLabels({QStringLiteral("13 pogodaka"), QStringLiteral("12"),
                                           QStringLiteral("11"), QStringLiteral("10"),
                                           QStringLiteral("9 i manje")});
    JamstvoTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JamstvoTable->setSelectionMode(QAbstractItemView::NoSelection);
    JamstvoTable->setFocusPolicy(Qt::NoFocus);
    JamstvoTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    JamstvoTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < kHitClasses; ++row)
        for (int col = 0; col < 3; ++col) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            JamstvoTable->setItem(row, col, item);
        }

    // Keeps the height that ChancesBox computed for itself and widens the box to the window's
    // width.
    GroupIzgledi = new ChancesBox(this, true);
    GroupIzgledi->move(6, 254);
    GroupIzgledi->resize(408, GroupIzgledi->height());

    GroupCijena = ui::control<QGroupBox>(this, "GroupCijena", {6, 392, 408, 72},
                                         QStringLiteral(" Cijena : "));
    ui::label(GroupCijena, "LabelCijena", QStringLiteral("Cijena kombinacije :"), 10, 23);
    CijenaEdit = ui::control<QLineEdit>(GroupCijena, "CijenaEdit", {150, 20, 110, 22});
    CijenaEdit->setAlignment(Qt::AlignRight);
    CijenaEdit->setText(qs(priceText(ui::loadCombinationPrice(), ui::decimalSeparator())));
    Ukupno = ui::control<QLabel>(GroupCijena, "Ukupno", {10, 46, 390, 20});
    Ukupno->setFont(arial(12, true));
    // textEdited fires only on user edits, so the setText above does not save the price again.
    connect(CijenaEdit, &QLineEdit::textEdited, this, [this] { CijenaEditChange(); });

    // Because the timer is single-shot, several calls to tablesChanged before it fires produce one
    // refresh.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
}

TJamstvoForm::~TJamstvoForm() {
    if (JamstvoForm == this) JamstvoForm = nullptr;
}

void TJamstvoForm::toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    // Opens the window 6 px to the right of the network window when that window exists.
    if (QWidget* net = MrezaForm) move(net->frameGeometry().topRight() + QPoint(6, 0));
    show();
    raise();
}

void TJamstvoForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Refreshes on every show, because tablesChanged does nothing while the window is hidden.
    refresh();
}

void TJamstvoForm::tablesChanged() {
    if (!isVisible()) return;
    const bool run = MrezaForm && MrezaForm->autoRunning();
    // A refresh already due stays due; once the run is over the last state shows at once.
    if (timer_->isActive() && (run || timer_->interval() == 0)) return;
    timer_->start(run ? kRunRefreshMs : 0);
}

void TJamstvoForm::refresh() {
    // A direct call, such as from showEvent, cancels any refresh still pending.
    timer_->stop();
    ++refreshes_;
    const char sep = ui::decimalSeparator();
    const Table& tuk = Form1->TUK;
    const Table& mreza0 = Form1->MREZA0;
    Stanje->setText(QStringLiteral("TUK: %1      MREŽA: %2 od %3")
                        .arg(qs(combinationsCount(tuk.size())))
                        .arg(Form1->MREZA.size())
                        .arg(mreza0.size()));
    // An empty TUK hides all three groups. The guarantee table also needs a non-empty MREZA0.
    const bool figures = !tuk.empty();
    GroupJamstvo->setVisible(figures && !mreza0.empty());
    GroupIzgledi->setVisible(figures);
    GroupCijena->setVisible(figures);
    if (!figures) {
        Naslov->setText(QStringLiteral("TUK je prazan."));
        return;
    }
    // The cache key is TUK's codes, MREZA0's size and record hash, and the percentages. Any
    // difference forces a new report.
    Inputs now{tableCodes(tuk), mreza0.size(), recordsHash(mreza0), Form1->probability};
    if (!inputs_ || !(*inputs_ == now)) {
        // Shows the busy cursor only for a TUK of kLongReportRows or more.
        const ui::BusyCursor busy(tuk.size() >= kLongReportRows);
        report_ = guaranteeReport(mreza0, tuk, Form1->probability);
        inputs_ = std::move(now);
    }
    const GuaranteeReport& r = report_;
    Naslov->setText(qs(guaranteeHeadline(r)));
    const double rows = static_cast<double>(r.networkRows);
    // Each class shows its row count, its share of the network's rows (3 of 12 gives 0.25), and
    // its share of the network's MANA. A zero total gives a share of 0 instead of a division.
    for (int c = 0; c < kHitClasses; ++c) {
        const auto k = static_cast<std::size_t>(c);
        JamstvoTable->item(c, 0)->setText(QString::number(r.rows[k]));
        JamstvoTable->item(c, 1)->setText(
            qs(shareText(rows > 0 ? static_cast<double>(r.rows[k]) / rows : 0.0, sep)));
        JamstvoTable->item(c, 2)->setText(
            qs(shareText(r.networkMana > 0 ? r.mana[k] / r.networkMana : 0.0, sep)));
    }
    GroupIzgledi->showReport(r, sep);
    showCost();
}

void TJamstvoForm::showCost() {
    const char sep = ui::decimalSeparator();
    // A price that does not parse replaces the total with an error text.
    const auto price = parsePrice(CijenaEdit->text().toStdString(), sep);
    const std::size_t n = Form1->TUK.size();
    if (!price) {
        Ukupno->setText(QStringLiteral("Cijena nije ispravan broj."));
        return;
    }
    // The total is TUK's row count times the price. For example, 1000 rows at 0.5 give 500.
    Ukupno->setText(QStringLiteral("Ukupno: %1 × %2 = %3")
                        .arg(qs(groupThousands(std::to_string(n), sep)))
                        .arg(qs(priceText(*price, sep)))
                        .arg(qs(amountText(static_cast<double>(n) * *price, sep))));
}

void TJamstvoForm::CijenaEditChange() {
    const auto price = parsePrice(CijenaEdit->text().toStdString(), ui::decimalSeparator());
    // Only a valid price is stored. While the field holds an invalid text, the last stored price
    // stays in the store.
    if (price) ui::saveCombinationPrice(*price);
    showCost();
}
