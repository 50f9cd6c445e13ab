// "Optimiraj TUK" in the network window: a run at each guarantee fills TUK with a checked cover
// and empties the network, a stop keeps the best cover so far, an empty network does nothing.
// The budget goal: the dialog refuses a bad number of combinations, a run puts N combinations in
// TUK with the share it reaches in its notice, and a stopped run says so.
#include "GuiTestUtil.h"
#include "NetworkTestUtil.h"

#include "core/BudgetOptimiser.h"
#include "core/MoreSort.h"
#include "core/NumberText.h"
#include "core/TukOptimiser.h"
#include "more/Fi.h"
#include "mreza/Info2.h"
#include "mreza/Jamstvo.h"
#include "mreza/Mreza.h"
#include "mreza/Optimiz.h"
#include "platform/Dialogs.h"
#include "platform/Locale.h"
#include "platform/ProbabilityStore.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <set>

using namespace kviro;
using namespace kviro::test;

namespace {

std::vector<std::uint32_t> codesOf(const Table& t) {
    std::vector<std::uint32_t> out;
    for (const Combination* r : t)
        out.push_back(r->code);
    return out;
}

// Answers the dialog as a user does: shows it, chooses the budget goal, types the number of
// combinations (or an amount), a guarantee and an effort, and presses "Pokreni"; the dialog's
// own checks decide whether it closes with OK.
struct BudgetAnswer {
    int shown = 0;
    QString numberSeen; // the number field when "Pokreni" was pressed
    BudgetAnswer(const QString& number, const QString& amount, int effort) {
        ui::setDialogRunner([this, number, amount, effort](QDialog& d) {
            auto* form = qobject_cast<TOptimForm*>(&d);
            if (!form) return int(QDialog::Rejected);
            ++shown;
            d.setResult(QDialog::Rejected);
            d.show();
            form->Trud->setCurrentIndex(effort);
            QTest::mouseClick(form->ZadaniBroj, Qt::LeftButton);
            form->BrojEdit->clear();
            form->IznosEdit->clear();
            QTest::keyClicks(form->BrojEdit, number);
            if (!amount.isEmpty()) QTest::keyClicks(form->IznosEdit, amount);
            numberSeen = form->BrojEdit->text();
            QTest::mouseClick(form->Pokreni, Qt::LeftButton);
            const int result = d.result();
            d.hide();
            return result;
        });
    }
    ~BudgetAnswer() { ui::setDialogRunner({}); }
};

} // namespace

class OptimiserTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { windows_ = std::make_unique<NetworkWindows>(); }
    void cleanup() { windows_.reset(); }

    void run_data() {
        QTest::addColumn<int>("guarantee"); // index of the dialog's combo box
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("source");
        QTest::newRow("10 hits") << 0 << 3 << 1;
        QTest::newRow("11 hits") << 1 << 2 << 1;
        QTest::newRow("12 hits") << 2 << 1 << 2;
    }
    void run() {
        QFETCH(int, guarantee);
        QFETCH(int, radius);
        QFETCH(int, source);
        handOver(bestRows(2500));
        // A TUK row already there stays, below the new ones, and is not added twice.
        typeEntry(signText(*Form1->MREZA[0]));
        QTest::mouseClick(MrezaForm->BitBtn5, Qt::LeftButton);
        Combination* held = Form1->TUK.at(0);
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        MrezaForm->JamstvoButton->click(); // the guarantee window follows the run's result
        QVERIFY(JamstvoForm->isVisible());
        QVERIFY(MrezaForm->OptimirajTUK->isVisible());
        QVERIFY(MrezaForm->OptimirajTUK->isEnabled());

        QList<int> bar; // the work done, in thousandths
        QObject::connect(MrezaForm->POT11Progress, &QProgressBar::valueChanged, MrezaForm,
                         [&bar](int v) { bar.append(v); });
        DialogAnswer answer(guarantee, 0);
        windows_->boxes.clear();
        QTest::mouseClick(MrezaForm->OptimirajTUK, Qt::LeftButton);
        QCOMPARE(answer.shown, 1);
        QVERIFY(MrezaForm->optimising());
        QCOMPARE(MrezaForm->Label2->text(), QStringLiteral("Izvodi se optimizacija TUK"));
        QVERIFY(MrezaForm->StopHint->isVisible());
        QVERIFY(!MrezaForm->SpeedButton6->isEnabled());
        QVERIFY(!MrezaForm->BitBtn8->isEnabled());
        QVERIFY(!MrezaForm->BitBtn4->isEnabled());
        QVERIFY(!Form1->isEnabled());
        QVERIFY(MrezaForm->OptimirajTUK->isEnabled()); // it stops the run
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 120000);

        QVERIFY(Form1->MREZA.empty());
        QVERIFY(Form1->TUK.size() > 1);
        QCOMPARE(Form1->TUK.back(), held);
        const std::vector<std::uint32_t> codes = codesOf(Form1->TUK);
        QCOMPARE(std::set<std::uint32_t>(codes.begin(), codes.end()).size(), codes.size());
        QVERIFY(coversNetwork(Form1->MREZA0, codes, radius));
        for (std::size_t i = 0; i + 1 < Form1->TUK.size(); ++i)
            QCOMPARE(Form1->TUK[i]->tukSource, std::int8_t(source));
        QCOMPARE(Form8->Label7->text(), QString::number(Form1->TUK.size()));
        QCOMPARE(Form8->Label5->text(), QStringLiteral("0"));
        // The headline states the guarantee the run was asked for.
        QTRY_COMPARE(JamstvoForm->Naslov->text(),
                     QStringLiteral("Ako je ishod u mreži, imate najmanje %1 pogodaka.")
                         .arg(13 - radius));
        QCOMPARE(MrezaForm->Label2->text(), QStringLiteral("Tablica uplaćenih kombinacija"));
        QVERIFY(MrezaForm->StopHint->isHidden());
        QVERIFY(Form1->isEnabled());
        QCOMPARE(MrezaForm->OptimirajTUK->text(), QStringLiteral("Optimiraj TUK"));
        QVERIFY(!MrezaForm->OptimirajTUK->isEnabled()); // nothing left to cover
        QCOMPARE(windows_->boxes.texts().size(), 1);
        const QString notice = windows_->boxes.texts().at(0);
        QVERIFY2(notice.contains(QStringLiteral("za %1 pogodaka").arg(13 - radius)), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("Automatski POT11 bi uzeo: ")), qPrintable(notice));
        // TUK's totals after the run and before it (the row typed in first).
        QVERIFY2(notice.contains(QStringLiteral("Novih u TUK: %1. TUK sada ima %2 (prije: 1).")
                                     .arg(Form1->TUK.size() - 1)
                                     .arg(QString::fromStdString(combinationsCount(Form1->TUK.size())))),
                 qPrintable(notice));
        QCOMPARE(bar.takeLast(), 0); // the bar is the POT11 page's again
        QVERIFY(std::is_sorted(bar.begin(), bar.end()));
        QCOMPARE(bar.last(), 1000);
    }

    void stopKeepsTheBestCover() {
        handOver(Form1->MORE0); // the whole space: the structured cover comes first
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        DialogAnswer answer(1, 2);
        windows_->boxes.clear();
        QTest::mouseClick(MrezaForm->OptimirajTUK, Qt::LeftButton);
        QVERIFY(MrezaForm->optimising());
        QTRY_VERIFY_WITH_TIMEOUT(MrezaForm->StopHint->text().contains(QStringLiteral("najbolje")),
                                 60000);
        QApplication::setActiveWindow(MrezaForm);
        QTest::keyClick(MrezaForm, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 120000);
        QVERIFY(Form1->MREZA.empty());
        QVERIFY(Form1->TUK.size() <= 6561);
        QVERIFY(coversNetwork(Form1->MREZA0, codesOf(Form1->TUK), 2));
        QCOMPARE(windows_->boxes.texts().size(), 1);
        const QString notice = windows_->boxes.texts().at(0);
        QVERIFY2(notice.startsWith(QStringLiteral("Optimiranje je prekinuto. Najbolji TUK nađen do "
                                                  "prekida za 11 pogodaka ima %1.")
                                       .arg(QString::fromStdString(combinationsCount(Form1->TUK.size())))),
                 qPrintable(notice));
    }

    void emptyNetworkDoesNothing() {
        handOver({});
        QVERIFY(!MrezaForm->OptimirajTUK->isEnabled());
        DialogAnswer answer(1, 0);
        windows_->boxes.clear();
        MrezaForm->OptimirajTUKClick();
        QCOMPARE(answer.shown, 0);
        QVERIFY(!MrezaForm->running());
        QVERIFY(Form1->TUK.empty());
        QVERIFY(windows_->boxes.texts().isEmpty());
    }

    void budgetRefusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QStringLiteral("Upišite broj kombinacija");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("najmanje 1");
        QTest::newRow("negative") << QStringLiteral("-20") << QStringLiteral("najmanje 1");
        QTest::newRow("decimal") << QStringLiteral("12,5") << QStringLiteral("nije cijeli broj");
        QTest::newRow("letters") << QStringLiteral("sto") << QStringLiteral("nije cijeli broj");
        QTest::newRow("above all") << QStringLiteral("1594324")
                                   << QStringLiteral("ne može biti veći od 1594323");
        QTest::newRow("far above") << QStringLiteral("99999999999999")
                                   << QStringLiteral("ne može biti veći od 1594323");
    }
    void budgetRefusals() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        handOver(bestRows(500));
        typeEntry(signText(*Form1->MREZA[3]));
        QTest::mouseClick(MrezaForm->BitBtn5, Qt::LeftButton);
        const std::vector<std::uint32_t> tuk = codesOf(Form1->TUK);
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        BudgetAnswer answer(typed, QString(), 0);
        windows_->boxes.clear();
        QTest::mouseClick(MrezaForm->OptimirajTUK, Qt::LeftButton);
        QCOMPARE(answer.shown, 1);
        QVERIFY(!MrezaForm->running());
        QCOMPARE(codesOf(Form1->TUK), tuk);
        QCOMPARE(Form1->MREZA.size(), std::size_t{500});
        QCOMPARE(windows_->boxes.texts().size(), 1);
        QVERIFY2(windows_->boxes.texts().at(0).contains(message),
                 qPrintable(windows_->boxes.texts().at(0)));
    }

    // An amount at the price of "Jamstvo TUK" gives N; the run fills TUK with N combinations,
    // strikes what they reach from the network, and says the share they reach, as "Jamstvo TUK"
    // counts it. The bar shows the work done, going only forward, up to the end.
    void budgetRun() {
        QVERIFY(ui::saveCombinationPrice(0.5));
        handOver(bestRows(3000));
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        MrezaForm->JamstvoButton->click();
        QList<int> bar;
        QObject::connect(MrezaForm->POT11Progress, &QProgressBar::valueChanged, MrezaForm,
                         [&bar](int v) { bar.append(v); });
        BudgetAnswer answer(QString(), QStringLiteral("20"), 0);
        windows_->boxes.clear();
        QTest::mouseClick(MrezaForm->OptimirajTUK, Qt::LeftButton);
        QCOMPARE(answer.numberSeen, QStringLiteral("40"));
        QVERIFY(MrezaForm->optimising());
        QCOMPARE(MrezaForm->POT11Progress->maximum(), 1000);
        QVERIFY(MrezaForm->POT11Progress->isTextVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 120000);

        QCOMPARE(Form1->TUK.size(), std::size_t{40});
        const std::vector<std::uint32_t> codes = codesOf(Form1->TUK);
        QVERIFY(!coversNetwork(Form1->MREZA0, codes, 2));
        const Table left = Form1->MREZA;
        QVERIFY(!left.empty());
        Table reached = Form1->MREZA0; // only the rows TUK does not reach stay
        keepUncovered(reached, codes, 2);
        QCOMPARE(reached, left);
        const double share = coveredManaShare(Form1->MREZA0, codes, 2);
        QCOMPARE(windows_->boxes.texts().size(), 1);
        const QString notice = windows_->boxes.texts().at(0);
        QVERIFY2(notice.contains(QString::fromStdString(
                     budgetShareText(11, share, ui::decimalSeparator()))),
                 qPrintable(notice));
        QVERIFY2(notice.startsWith(QStringLiteral("Optimirani TUK ima 40 kombinacija: 11 i više "
                                                  "pogodaka za ")),
                 qPrintable(notice));
        // The guarantee window: its "Udio MANA" of 13, 12 and 11 hits add up to the share.
        // The headline states what the budget TUK really gives: the fewest hits of the rows that
        // win, and the rows that win nothing apart; it never promises the run's 11 to every row.
        int fewest = 13;
        std::size_t below = 0;
        for (const Combination* row : Form1->MREZA0) {
            int best = 0;
            for (const std::uint32_t c : codes)
                best = std::max(best, kMatches - differingMatches(row->code, c));
            if (best < 10) ++below;
            else fewest = std::min(fewest, best);
        }
        QVERIFY(fewest < 11 || below > 0);
        QTRY_VERIFY2(JamstvoForm->Naslov->text().contains(
                         QStringLiteral("najmanje %1 pogodaka").arg(fewest)),
                     qPrintable(JamstvoForm->Naslov->text()));
        QCOMPARE(JamstvoForm->Naslov->text().contains(QStringLiteral("osim")), below > 0);
        double shown = 0.0;
        for (int row = 0; row < 3; ++row)
            shown += JamstvoForm->JamstvoTable->item(row, 2)
                         ->text()
                         .remove(QStringLiteral(" %"))
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .toDouble();
        QVERIFY2(std::abs(shown - 100.0 * share) < 0.02, qPrintable(QString::number(shown)));

        QVERIFY(bar.size() > 2);
        QCOMPARE(bar.takeLast(), 0); // the bar is the POT11 page's again
        QVERIFY(std::is_sorted(bar.begin(), bar.end()));
        QCOMPARE(bar.last(), 1000);
        QCOMPARE(MrezaForm->POT11Progress->maximum(), kPot11Candidates);
        QVERIFY(!MrezaForm->POT11Progress->isTextVisible());
    }

    void budgetStop() {
        handOver(bestRows(20000));
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        BudgetAnswer answer(QStringLiteral("150"), QString(), 2);
        windows_->boxes.clear();
        QTest::mouseClick(MrezaForm->OptimirajTUK, Qt::LeftButton);
        QVERIFY(MrezaForm->optimising());
        // Stopped once the search is under way: the title bar shows the share so far.
        // The bar gives the time left once the run has worked a second.
        QTRY_VERIFY_WITH_TIMEOUT(MrezaForm->POT11Progress->value() > 160 &&
                                     MrezaForm->POT11Progress->text().contains(QStringLiteral(" — još ")),
                                 60000);
        QVERIFY2(MrezaForm->StopHint->text().contains(QStringLiteral("11 i više pogodaka za ")),
                 qPrintable(MrezaForm->StopHint->text()));
        QApplication::setActiveWindow(MrezaForm);
        QTest::keyClick(MrezaForm, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 60000);
        QCOMPARE(Form1->TUK.size(), std::size_t{150});
        QCOMPARE(windows_->boxes.texts().size(), 1);
        const QString notice = windows_->boxes.texts().at(0);
        QVERIFY2(notice.startsWith(QStringLiteral("Optimiranje je prekinuto. Najbolji TUK nađen do "
                                                  "prekida ima 150 kombinacija: 11 i više")),
                 qPrintable(notice));
    }

  private:
    std::unique_ptr<NetworkWindows> windows_;
};

QTEST_MAIN(OptimiserTest)
#include "tst_optimiser.moc"
