// "Jamstvo TUK": opened from the TUK panel, it follows the entry row, the strike-out and an
// automatic run; the price persists on its own; the results control shows a table's chances.
#include "GuiTestUtil.h"
#include "NetworkTestUtil.h"

#include "app/Menu.h"
#include "core/Guarantee.h"
#include "core/MoreSort.h"
#include "core/TukFile.h"
#include "more/Fi.h"
#include "mreza/Jamstvo.h"
#include "mreza/Mreza.h"
#include "output/Kontrola.h"
#include "platform/Locale.h"
#include "platform/ProbabilityStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace kviro;
using namespace kviro::test;

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The window shows the report of the tables as they stand.
void expectShowsTables() {
    const GuaranteeReport r = guaranteeReport(Form1->MREZA0, Form1->TUK, Form1->probability);
    const char sep = ui::decimalSeparator();
    QCOMPARE(JamstvoForm->Naslov->text(), qs(guaranteeHeadline(r)));
    QVERIFY(JamstvoForm->Stanje->text().contains(
        QStringLiteral("MREŽA: %1 od %2").arg(Form1->MREZA.size()).arg(Form1->MREZA0.size())));
    for (int c = 0; c < kHitClasses; ++c)
        QCOMPARE(JamstvoForm->JamstvoTable->item(c, 0)->text(),
                 QString::number(r.rows[static_cast<std::size_t>(c)]));
    QCOMPARE(JamstvoForm->GroupIzgledi->IzgledMreza->text(), qs(chanceText(r.inNetwork, sep)));
    for (std::size_t k = 0; k < 4; ++k)
        QCOMPARE(JamstvoForm->GroupIzgledi->Izgled[k]->text(), qs(chanceText(r.atLeast[k], sep)));
}

} // namespace

class GuaranteeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<NetworkWindows> windows_;

  private slots:
    void init() { windows_ = std::make_unique<NetworkWindows>(); }
    void cleanup() { windows_.reset(); }

    void followsEntryAndStrikeOut() {
        Table net = Form1->MORE0;
        sortByMana(net);
        net.resize(2000);
        handOver(net);
        QVERIFY(!JamstvoForm->isVisible());
        QVERIFY(!MrezaForm->JamstvoButton->toolTip().isEmpty());
        QApplication::setActiveWindow(MrezaForm);
        QTest::keyClick(MrezaForm, Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(JamstvoForm->isVisible()); // a button's shortcut clicks it a moment later
        QCOMPARE(JamstvoForm->Naslov->text(), QStringLiteral("TUK je prazan."));
        QVERIFY(JamstvoForm->GroupJamstvo->isHidden());
        QVERIFY(JamstvoForm->GroupIzgledi->isHidden());
        QVERIFY(JamstvoForm->GroupCijena->isHidden());

        // A network row into TUK: 13 hits for it at least.
        typeEntry(signText(*Form1->MREZA[0]));
        QTest::mouseClick(MrezaForm->BitBtn5, Qt::LeftButton);
        QTRY_VERIFY(JamstvoForm->GroupJamstvo->isVisible());
        expectShowsTables();
        QVERIFY(JamstvoForm->JamstvoTable->item(0, 0)->text().toInt() >= 1);
        QVERIFY(JamstvoForm->Stanje->text().startsWith(QStringLiteral("TUK: 1 kombinacija ")));
        QVERIFY(JamstvoForm->Naslov->text().contains(QStringLiteral("osim")));

        // "OK" strikes its rows out of MREZA; the window follows.
        const int before = JamstvoForm->refreshes();
        MrezaForm->TUKShow->setCurrentRow(0);
        QTest::mouseClick(MrezaForm->BitBtn4, Qt::LeftButton);
        QVERIFY(Form1->MREZA.size() < net.size());
        QTRY_VERIFY(JamstvoForm->refreshes() > before);
        expectShowsTables();

        // The same shortcut hides it again.
        QApplication::setActiveWindow(MrezaForm);
        QTest::keyClick(MrezaForm, Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(!JamstvoForm->isVisible());
    }

    void followsAnAutomaticRun() {
        handOver(Form1->MORE0);
        MrezaForm->JamstvoButton->click();
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        QTest::mouseClick(MrezaForm->BitBtn8, Qt::LeftButton);
        QVERIFY(MrezaForm->autoRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!Form1->TUK.empty(), 120000);
        const int before = JamstvoForm->refreshes();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(1000);
        const bool stillRunning = MrezaForm->running();
        const double perSecond =
            (JamstvoForm->refreshes() - before) * 1000.0 / static_cast<double>(clock.elapsed());
        QVERIFY2(perSecond <= 5, qPrintable(QString::number(perSecond)));
        if (stillRunning) { // a loaded machine may have slowed the run below one refresh
            QVERIFY(JamstvoForm->refreshes() > before);
        }
        QTest::mouseClick(MrezaForm->BitBtn8, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 60000);
        QTRY_VERIFY(!JamstvoForm->Naslov->text().isEmpty());
        QTest::qWait(50);
        expectShowsTables();

        // Run to its end: every row of the network has 11 hits at least.
        QTest::mouseClick(MrezaForm->BitBtn8, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 120000);
        QTest::qWait(50);
        expectShowsTables();
        QCOMPARE(JamstvoForm->Naslov->text(),
                 QStringLiteral("Ako je ishod u mreži, imate najmanje 11 pogodaka."));
    }

    void pricePersistsAndResultsShowChances() {
        handOver(Form1->MORE0);
        Form1->TUK = {Form1->MORE0[0], Form1->MORE0[5]};
        MrezaForm->ShowTUK();
        MrezaForm->JamstvoButton->click();
        QVERIFY(JamstvoForm->Stanje->text().startsWith(QStringLiteral("TUK: 2 kombinacije ")));
        const QChar sep = QLatin1Char(ui::decimalSeparator());
        QLineEdit* price = JamstvoForm->CijenaEdit;
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("0") + sep + QStringLiteral("5"));
        QCOMPARE(JamstvoForm->Ukupno->text(), QStringLiteral("Ukupno: 2 × 0") + sep +
                                                  QStringLiteral("5 = 1") + sep +
                                                  QStringLiteral("00"));
        QCOMPARE(ui::loadCombinationPrice(), 0.5);
        // Not a number, not finite or above a million: the same refusal, and the store keeps
        // only a valid price (the last one typed on the way).
        for (const char* bad : {"x", "1e308", "1e999", "1000001", "-2"}) {
            price->selectAll();
            QTest::keyClicks(price, QString::fromLatin1(bad));
            QCOMPARE(JamstvoForm->Ukupno->text(), QStringLiteral("Cijena nije ispravan broj."));
            QVERIFY(validPrice(ui::loadCombinationPrice()));
        }
        // The largest price: plain digits, thousands grouped.
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("1000000"));
        const QChar group = sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        QCOMPARE(JamstvoForm->Ukupno->text(), QStringLiteral("Ukupno: 2 × 1G000G000 = 2G000G000D00")
                                                  .replace(QLatin1Char('G'), group)
                                                  .replace(QLatin1Char('D'), sep));
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("0") + sep + QStringLiteral("5"));

        // The percentages stay as they were; a new start reads the price back.
        ProbabilityTable p{};
        QVERIFY(ui::ProbabilityStore::load(p));
        QVERIFY(p == defaultProbabilities());
        kviro::test::destroyWindows();
        createWindowsAndWait();
        QCOMPARE(JamstvoForm->CijenaEdit->text(), QStringLiteral("0") + sep + QStringLiteral("5"));

        // The results control: the chances of a loaded table under the current percentages.
        QTemporaryDir dir;
        RecordPool pool;
        Table tuk;
        for (const char* s : {"1021100221012", "1021100221010", "2222222222222"}) {
            Combination* r = pool.make();
            r->code = codeOfText(s);
            tuk.push_back(r);
        }
        QFile f(dir.filePath(QStringLiteral("K.TUK")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(tukFileBytes(tuk)));
        f.close();
        Form4->show();
        Form4->FormActivate();
        QVERIFY(Form4->GroupIzgledi->isHidden());
        Form4->Edit14->setText(dir.filePath(QStringLiteral("K")));
        QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
        QVERIFY(Form4->GroupIzgledi->isVisible());
        QVERIFY(Form4->GroupIzgledi->IzgledMreza == nullptr);
        const GuaranteeReport r = guaranteeReport({}, tuk, Form1->probability);
        for (std::size_t k = 0; k < 4; ++k)
            QCOMPARE(Form4->GroupIzgledi->Izgled[k]->text(),
                     qs(chanceText(r.atLeast[k], ui::decimalSeparator())));
        QVERIFY(r.atLeast[0] > 0.0);

        // Coming back to the window shows the chances kept; new percentages compute them anew.
        const int computed = Form4->chancesComputed();
        Form4->FormActivate();
        Form4->FormActivate();
        QCOMPARE(Form4->chancesComputed(), computed);
        const ProbabilityTable before = Form1->probability;
        Form1->probability[0] = {80.0f, 15.0f, 5.0f};
        Form4->FormActivate();
        QCOMPARE(Form4->chancesComputed(), computed + 1);
        const GuaranteeReport changed = guaranteeReport({}, tuk, Form1->probability);
        QVERIFY(changed.atLeast[0] != r.atLeast[0]);
        for (std::size_t k = 0; k < 4; ++k)
            QCOMPARE(Form4->GroupIzgledi->Izgled[k]->text(),
                     qs(chanceText(changed.atLeast[k], ui::decimalSeparator())));
        Form1->probability = before;
        Form4->FormActivate();
        QCOMPARE(Form4->chancesComputed(), computed + 2);
    }
};

QTEST_MAIN(GuaranteeTest)
#include "tst_guarantee.moc"
