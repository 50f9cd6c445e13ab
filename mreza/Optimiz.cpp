/*
 * Collects the optimiser's goal and runs the chosen search on a separate thread. The goal is a
 * guarantee, an effort, and either the whole network or a row budget, given directly or as an
 * amount divided by the combination price. After the dialog closes, the caller reads the goal from
 * radius, effort and budget, and the row count from the value stored on accept. TUKOptimiser::run
 * reads network, probability, options, budget and budgetRows, so these must be set before the
 * thread starts. It fills result or budgetResult, emits throttled progress, and is stopped and
 * joined by its destructor.
 */
#include "mreza/Optimiz.h"

#include "core/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/Locale.h"
#include "platform/ProbabilityStore.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kviro;

TOptimForm::TOptimForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("OptimForm"));
    setWindowTitle(QStringLiteral("Optimiraj TUK"));
    setModal(true);
    Label1 = ui::label(this, "Label1", QStringLiteral("Jamstvo :"), 10, 14);
    Jamstvo = ui::control<QComboBox>(this, "Jamstvo", {80, 10, 130, 24});
    Jamstvo->addItems({QStringLiteral("10 pogodaka"), QStringLiteral("11 pogodaka"),
                       QStringLiteral("12 pogodaka")});
    // Index 1 is the default of 11 hits; radius() turns index 1 into radius 3 - 1 = 2.
    Jamstvo->setCurrentIndex(1);
    Jamstvo->setToolTip(QStringLiteral("Najmanji broj pogodaka ako je ishod u mreži"));
    Label2 = ui::label(this, "Label2", QStringLiteral("Trud :"), 10, 46);
    Trud = ui::control<QComboBox>(this, "Trud", {80, 42, 130, 24});
    Trud->addItems({QStringLiteral("brzo"), QStringLiteral("temeljito"), QStringLiteral("najbolje")});
    // effort() casts this index straight to OptimiseEffort, so the item order must follow that
    // enum's order.
    Trud->setCurrentIndex(1);
    Trud->setToolTip(QStringLiteral("Više truda: bolji TUK, duže traje"));

    CijelaMreza = ui::control<QRadioButton>(this, "CijelaMreza", {10, 76, 300, 22},
                                            QStringLiteral("za cijelu mrežu"));
    CijelaMreza->setToolTip(QStringLiteral("Najmanje kombinacija uz jamstvo za svaku kombinaciju mreže"));
    CijelaMreza->setChecked(true);
    ZadaniBroj = ui::control<QRadioButton>(this, "ZadaniBroj", {10, 102, 200, 22},
                                           QStringLiteral("za zadani broj kombinacija :"));
    ZadaniBroj->setToolTip(
        QStringLiteral("Najveći udio MANA mreže s jamstvom uz najviše toliko kombinacija"));
    BrojEdit = ui::control<QLineEdit>(this, "BrojEdit", {215, 102, 95, 22});
    BrojEdit->setAlignment(Qt::AlignRight);
    BrojEdit->setToolTip(QStringLiteral("Broj kombinacija koje želite uplatiti"));
    Label4 = ui::label(this, "Label4", QStringLiteral("ili iznos :"), 140, 133);
    IznosEdit = ui::control<QLineEdit>(this, "IznosEdit", {215, 130, 95, 22});
    IznosEdit->setAlignment(Qt::AlignRight);
    IznosEdit->setToolTip(QStringLiteral("Iznos za uplatu; broj kombinacija je iznos podijeljen "
                                         "cijenom kombinacije"));
    CijenaLabel = ui::control<QLabel>(this, "CijenaLabel", {30, 156, 300, 20});

    Pokreni = ui::control<QPushButton>(this, "Pokreni", {230, 184, 80, 24}, QStringLiteral("Pokreni"));
    Pokreni->setDefault(true);
    connect(Pokreni, &QPushButton::clicked, this, [this] { PokreniClick(); });
    // Typing a number or an amount chooses the budget goal.
    connect(BrojEdit, &QLineEdit::textEdited, this, [this] {
        ZadaniBroj->setChecked(true);
        // The amount is cleared so that PokreniClick does not recompute the rows from an amount
        // the user has since overridden.
        IznosEdit->clear();
    });
    connect(IznosEdit, &QLineEdit::textEdited, this, [this] { IznosEditChange(); });
    connect(ZadaniBroj, &QRadioButton::toggled, this, [this] { showGoal(); });
    setFixedSize(320, 218);
    ui::centreOnScreen(this);
}

void TOptimForm::showEvent(QShowEvent* event) {
    // The price is reloaded each time the dialog is shown, so a price set in the meantime applies.
    // A price of zero or less disables the amount input and points to where the price is set.
    price_ = ui::loadCombinationPrice();
    const bool priced = price_ > 0.0;
    IznosEdit->setEnabled(priced);
    Label4->setEnabled(priced);
    CijenaLabel->setText(
        priced ? QStringLiteral("po cijeni kombinacije %1")
                     .arg(QString::fromStdString(formatGeneral(price_, ui::decimalSeparator())))
               : QStringLiteral("(za iznos: cijena u \u201EJamstvo TUK\u201C)"));
    // Brings the effort tooltip in line with whichever goal is checked when the dialog opens.
    showGoal();
    QDialog::showEvent(event);
}

void TOptimForm::showGoal() {
    Trud->setToolTip(ZadaniBroj->isChecked()
                         ? QStringLiteral("Više truda: veći udio MANA, duže traje")
                         : QStringLiteral("Više truda: manje kombinacija, duže traje"));
}

// An amount fills the number field with the combinations it pays for.
void TOptimForm::IznosEditChange() {
    ZadaniBroj->setChecked(true);
    const BudgetRowsInput in =
        budgetRowsForAmount(IznosEdit->text().toStdString(), price_, ui::decimalSeparator());
    // A refused amount blanks the number field rather than leaving an earlier count showing.
    BrojEdit->setText(in.refusal.empty() ? QString::number(in.rows) : QString());
}

void TOptimForm::PokreniClick() {
    if (ZadaniBroj->isChecked()) {
        // An amount that pays for nothing says why; otherwise the number field decides.
        BudgetRowsInput in;
        if (!IznosEdit->text().trimmed().isEmpty())
            in = budgetRowsForAmount(IznosEdit->text().toStdString(), price_, ui::decimalSeparator());
        // An accepted amount has already been written into the number field by IznosEditChange, so
        // the number field is read in either case and an edit made after the amount wins.
        if (in.refusal.empty()) in = readBudgetRows(BrojEdit->text().toStdString());
        if (!in.refusal.empty()) {
            ui::errorNotice(this, QString::fromStdString(in.refusal));
            BrojEdit->setFocus();
            BrojEdit->selectAll();
            return;
        }
        // The row count is stored only for the budget goal; a whole-network run leaves the earlier
        // value in place.
        rows_ = in.rows;
    }
    accept();
}

int TOptimForm::radius() const {
    return 3 - Jamstvo->currentIndex(); // 10 hits: 3 differing signs, 12 hits: 1
}

OptimiseEffort TOptimForm::effort() const {
    return static_cast<OptimiseEffort>(Trud->currentIndex());
}

bool TOptimForm::budget() const {
    return ZadaniBroj->isChecked();
}

TUKOptimiser::TUKOptimiser(QObject* parent) : QThread(parent) {}

TUKOptimiser::~TUKOptimiser() {
    // A stop is requested before waiting, so a search in progress can end and the thread is not
    // destroyed while it runs.
    requestStop();
    wait();
}

void TUKOptimiser::run() {
    // A signal when the bar moves by a step of its 1,000 or a better result comes.
    SearchProgress last;
    // Starting below zero lets the first report through.
    last.done = -1.0;
    const auto report = [this, &last](const SearchProgress& s) {
        // A report is dropped only if the share done has moved by less than 0.001 and both bests
        // are unchanged. For example, going from 0.250 to 0.2505 with the same bests is dropped. A
        // report with done at 1.0 always passes, so the final state is sent.
        if (s.done < last.done + 0.001 && s.bestRows == last.bestRows && s.bestShare == last.bestShare &&
            s.done < 1.0)
            return;
        last = s;
        emit progressed(s.done, s.bestRows, s.bestShare);
    };
    // The budget goal copies radius and effort from options and adds the row limit; the
    // whole-network search uses options as given.
    if (budget) {
        BudgetOptions o;
        o.radius = options.radius;
        o.effort = options.effort;
        o.rows = budgetRows;
        budgetResult = optimiseBudget(network, probability, o, stop_, report);
    } else {
        result = optimiseTuk(network, probability, options, stop_, report);
    }
}
