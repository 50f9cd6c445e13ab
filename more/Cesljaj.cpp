/*
 * A dialog that narrows the MORE table by a per-match sign pattern and a range of hits. The
 * constructor builds two sign fields for each of the 13 matches and the two bound fields, and
 * places each bound field inside its label with boundRow. It also chains the fields so Enter moves
 * on as Tab does. The apply button turns the fields into a CombPattern and hands it to Form1's
 * combMORE. The OK strip hides this window and shows Form1 again.
 */
#include "more/Cesljaj.h"

#include "core/MoreFilters.h"
#include "core/NumberText.h"
#include "more/Fi.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Widgets.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

// Set by the constructor. Form1's comb command shows the window through it, so it must be built
// before that command is used.
TForm5* Form5 = nullptr;

using namespace kviro;

namespace {

using kviro::ui::arial;

// A label with a gap of blanks, and the field placed in the gap.
QLabel* boundRow(QWidget* parent, const char* name, const QString& before, int blanks,
                 QLineEdit* edit, int x, int y) {
    // The label and the gap measurement must use the same bold font, or the field will not line up
    // with the blanks.
    const QFont font = arial(13, true);
    QLabel* l = ui::label(parent, name,
                          before + QString(blanks, QLatin1Char(' ')) + QStringLiteral("pogodaka"),
                          QRect(x, y, 200, 22), font);
    const QFontMetrics fm(font);
    // The field starts one blank into the gap. For "više od" with 14 blanks, it begins just after
    // "više od " and leaves one blank before it.
    const int gapLeft = fm.horizontalAdvance(before + QLatin1Char(' '));
    // Two blanks fewer than the gap: one stays free on each side of the field, so 14 blanks give a
    // field 12 blanks wide.
    const int gapWidth = fm.horizontalAdvance(QString(blanks - 2, QLatin1Char(' ')));
    edit->setGeometry(x + gapLeft, y, gapWidth, 22);
    // The field was created before its label, so the label would paint over it; raise puts the
    // field back on top.
    edit->raise();
    return l;
}

} // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent) {
    Form5 = this;
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Češljaj MORE"));
    setWindowFlags(Qt::Dialog);
    setFixedSize(352, 355); // 360 x 382 with the window's frame

    Panel1 = ui::panel(this, "Panel1", QRect(0, 0, 119, 323));
    const QFont fieldFont = arial(13, false);
    // One row of fields per match, 24 pixels apart; the left field holds the sign pattern's left
    // side, the right field its right side.
    for (int m = 1; m <= 13; ++m) {
        const int y = 4 + 24 * (m - 1);
        auto* number = new QLabel(QString::number(m), Panel1);
        number->setFont(arial(13, true));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setGeometry(2, y, 22, 22);
        // "ttv", the match number, then the side: ttv11 and ttv10 ... ttv131 and ttv130.
        const QString stem = QStringLiteral("ttv") + QString::number(m);
        QLineEdit* left =
            ui::silverField(Panel1, stem + QLatin1Char('1'), QRect(30, y, 40, 22), fieldFont);
        QLineEdit* right =
            ui::silverField(Panel1, stem + QLatin1Char('0'), QRect(73, y, 40, 22), fieldFont);
        ui::takeOneSign(left);
        ui::takeOneSign(right);
        // Stored by match index m - 1 as {left, right}; ttv(m, 1) gives the left field and ttv(m,
        // 0) the right one.
        ttv_[m - 1] = {left, right};
    }

    Label14 = ui::label(this, "Label14", QStringLiteral("IZBACI KOMBINACIJE SA :"),
                        QRect(128, 40, 220, 22), arial(16, true));
    Label14->setStyleSheet(QStringLiteral("color: blue;"));

    // Placed in the gaps of their labels below.
    Edit1 = ui::silverField(this, QStringLiteral("Edit1"), QRect(), arial(13, true),
                            QStringLiteral("0"));
    Edit2 = ui::silverField(this, QStringLiteral("Edit2"), QRect(), arial(13, true),
                            QStringLiteral("0"));
    // Edit1 sits in the "više od" gap and becomes pattern.most; Edit2 sits in the "manje od" gap
    // and becomes pattern.fewest.
    Label15 = boundRow(this, "Label15", QStringLiteral("više od"), 14, Edit1, 128, 100);
    Label16 = boundRow(this, "Label16", QStringLiteral("manje od"), 12, Edit2, 128, 136);

    SpeedButton1 = ui::applyButton(this, "SpeedButton1", 24, QRect(306, 110, 33, 40));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    // Enter moves on as Tab does: through the pattern match by match, left field first, then
    // the two bounds and the apply button.
    std::vector<QWidget*> order;
    for (int m = 1; m <= kMatches; ++m)
        order.insert(order.end(), {ttv(m, 1), ttv(m, 0)});
    order.insert(order.end(), {Edit1, Edit2, SpeedButton1});
    // The last widget in the order has no successor. Only line edits send returnPressed, so the
    // apply button ends the chain.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i + 1];
        QWidget::setTabOrder(order[i], next);
        if (auto* edit = qobject_cast<QLineEdit*>(order[i]))
            connect(edit, &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }

    SpeedButton9 = ui::okStrip(this, "Panel2", "SpeedButton9", 323, &Panel2);
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { SpeedButton9Click(); });

    ui::centreOnScreen(this);
}

// Fields are read match by match, left side before right. The first field that combSignField
// refuses gets the conversion message, and nothing is sent to Form1.
void TForm5::SpeedButton1Click() {
    CombPattern pattern;
    for (int m = 1; m <= kMatches; ++m) {
        for (int side : {1, 0}) {
            const QString text = ttv(m, side)->text();
            const auto v = combSignField(text.toStdString());
            if (!v) {
                ui::conversionError(this, text, true);
                return;
            }
            (side == 1 ? pattern.left : pattern.right)[m - 1] = *v;
        }
    }
    // Both bounds are parsed before validHitBounds sees them, so a non-number and an out-of-range
    // number get different messages.
    const auto most = parseInteger8(Edit1->text().toStdString());
    if (!most) {
        ui::conversionError(this, Edit1->text(), true);
        return;
    }
    const auto fewest = parseInteger8(Edit2->text().toStdString());
    if (!fewest) {
        ui::conversionError(this, Edit2->text(), true);
        return;
    }
    pattern.most = *most;
    pattern.fewest = *fewest;
    // Bounds outside 0..13 (by the message) stop here, and MORE stays as it was.
    if (!validHitBounds(pattern)) {
        ui::notice(this, QStringLiteral("Krivo definirani brojevi pogodaka - moraju biti 0..13"));
        return;
    }
    // Form1 filters MORE, records the old table for undo and shows the first page.
    Form1->combMORE(pattern);
}

// Only hides this window; the pattern stays in the fields for the next comb.
void TForm5::SpeedButton9Click() {
    hide();
    Form1->show();
}
