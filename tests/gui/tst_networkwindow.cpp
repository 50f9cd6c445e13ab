// The network window as a window: the TUK title band keeps its margin whatever a run wrote
// there, "Jamstvo TUK" leaves and comes back with the window, and the window's close button
// during a run asks before it stops the run.
#include "GuiTestUtil.h"
#include "NetworkTestUtil.h"

#include "core/TukOptimiser.h"
#include "more/Fi.h"
#include "mreza/Info2.h"
#include "mreza/Jamstvo.h"
#include "mreza/Mreza.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <unordered_set>

using namespace kviro;
using namespace kviro::test;

namespace {

// The first column of the title band that holds a light pixel of its text, in the band.
int firstTextColumn() {
    QLabel* band = MrezaForm->Label2;
    const QImage all = MrezaForm->grab().toImage();
    const QImage img = all.copy(QRect(band->mapTo(MrezaForm, QPoint(0, 0)), band->size()));
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) > 128) return x;
    return -1;
}

// Network rows no longer in MREZA, each within `radius` signs of a TUK row.
bool struckRowsCovered(int radius) {
    const std::unordered_set<const Combination*> left(Form1->MREZA.begin(), Form1->MREZA.end());
    Table struck;
    for (Combination* r : Form1->MREZA0)
        if (!left.count(r)) struck.push_back(r);
    return coversNetwork(struck, tableCodes(Form1->TUK), radius);
}

} // namespace

class NetworkWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<NetworkWindows> windows_;

  private slots:
    void init() { windows_ = std::make_unique<NetworkWindows>(); }
    void cleanup() { windows_.reset(); }

    void titleBandKeepsItsMargin_data() {
        QTest::addColumn<QString>("run");
        QTest::newRow("automatic run") << "automatic";
        QTest::newRow("stopped automatic run") << "stopped";
        QTest::newRow("optimisation") << "optimise";
    }
    void titleBandKeepsItsMargin() {
        QFETCH(QString, run);
        handOver(run == QLatin1String("stopped") ? Form1->MORE0 : bestRows(600));
        const QRect geometry = MrezaForm->Label2->geometry();
        const int margin = firstTextColumn();
        QVERIFY2(margin >= 6, qPrintable(QString::number(margin)));

        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        const DialogAnswer answer(1, 0);
        if (run == QLatin1String("optimise"))
            QTest::mouseClick(MrezaForm->OptimirajTUK, Qt::LeftButton);
        else
            QTest::mouseClick(MrezaForm->BitBtn8, Qt::LeftButton);
        QVERIFY(MrezaForm->running());
        QVERIFY(std::abs(firstTextColumn() - margin) <= 2); // the running title too ("I", not "T")
        if (run == QLatin1String("stopped")) {
            QTRY_VERIFY_WITH_TIMEOUT(!Form1->TUK.empty(), 60000);
            QTest::mouseClick(MrezaForm->BitBtn8, Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 120000);
        QVERIFY(!Form1->TUK.empty());

        QCOMPARE(MrezaForm->Label2->text(), QStringLiteral("Tablica uplaćenih kombinacija"));
        QCOMPARE(MrezaForm->Label2->geometry(), geometry);
        QCOMPARE(firstTextColumn(), margin);
    }

    void guaranteeWindowGoesAndComesBackWithTheWindow_data() {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("open");
        QTest::newRow("Povratak, open") << false << true;
        QTest::newRow("Povratak, closed") << false << false;
        QTest::newRow("close button, open") << true << true;
        QTest::newRow("close button, closed") << true << false;
    }
    void guaranteeWindowGoesAndComesBackWithTheWindow() {
        QFETCH(bool, close);
        QFETCH(bool, open);
        handOver(bestRows(50));
        if (open) QTest::mouseClick(MrezaForm->JamstvoButton, Qt::LeftButton);
        QCOMPARE(JamstvoForm->isVisible(), open);

        if (close)
            QVERIFY(MrezaForm->close());
        else
            QTest::mouseClick(MrezaForm->SpeedButton8, Qt::LeftButton);
        QVERIFY(MrezaForm->isHidden());
        QVERIFY(JamstvoForm->isHidden());
        QVERIFY(Form8->isHidden());
        QVERIFY(Form1->isVisible());

        Form1->SpeedButton6->click(); // "MORE = MREŽA" shows the network window again
        QVERIFY(MrezaForm->isVisible());
        QCOMPARE(JamstvoForm->isVisible(), open);
        if (open) QCOMPARE(JamstvoForm->Naslov->text(), QStringLiteral("TUK je prazan."));

        // Only the window's own return brings it back: a hand-over after closing it stays closed.
        if (open) {
            QTest::mouseClick(MrezaForm->JamstvoButton, Qt::LeftButton);
            QTest::mouseClick(MrezaForm->SpeedButton8, Qt::LeftButton);
            Form1->SpeedButton6->click();
            QVERIFY(JamstvoForm->isHidden());
        }
    }

    // A single POT11 is finished without a question; its candidates are there.
    void closeDuringASingleRun() {
        handOver(Form1->MORE0);
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        MrezaForm->MREZAShow->setCurrentRow(0);
        windows_->boxes.clear();
        QTest::mouseClick(MrezaForm->ToPOT, Qt::LeftButton);
        QVERIFY(MrezaForm->running());
        QVERIFY(MrezaForm->close());
        QVERIFY(!MrezaForm->running());
        QVERIFY(MrezaForm->isHidden());
        QVERIFY(windows_->boxes.texts().isEmpty());
        QCOMPARE(Form1->POT11.size(), std::size_t(339));
    }

    void closeDuringARunAsks_data() {
        QTest::addColumn<bool>("optimise");
        QTest::addColumn<bool>("yes");
        QTest::newRow("automatic run, Yes") << false << true;
        QTest::newRow("automatic run, No") << false << false;
        QTest::newRow("optimisation, Yes") << true << true;
        QTest::newRow("optimisation, No") << true << false;
    }
    void closeDuringARunAsks() {
        QFETCH(bool, optimise);
        QFETCH(bool, yes);
        handOver(Form1->MORE0); // long enough a run to close the window during it
        QTest::mouseClick(MrezaForm->SpeedButton4, Qt::LeftButton);
        MrezaForm->JamstvoButton->click();
        const DialogAnswer answer(1, 2);
        QTest::mouseClick(optimise ? MrezaForm->OptimirajTUK : MrezaForm->BitBtn8, Qt::LeftButton);
        QVERIFY(MrezaForm->running());
        // Once the run has something to keep.
        if (optimise)
            QTRY_VERIFY_WITH_TIMEOUT(
                MrezaForm->StopHint->text().contains(QStringLiteral("najbolje")), 60000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!Form1->TUK.empty(), 60000);

        MessageBoxWatcher& boxes = windows_->boxes;
        boxes.clear();
        boxes.setAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(!MrezaForm->close()); // the window stays until the run has stopped
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().at(0).startsWith(
                     optimise ? QStringLiteral("Izvodi se optimizacija TUK.")
                              : QStringLiteral("Izvodi se automatski POT11.")),
                 qPrintable(boxes.texts().at(0)));

        if (!yes) {
            QVERIFY(MrezaForm->running());
            QTest::qWait(200);
            QVERIFY(MrezaForm->running());
            QVERIFY(MrezaForm->isVisible());
            // Stopped with its own button, the run leaves the window open.
            QTest::mouseClick(optimise ? MrezaForm->OptimirajTUK : MrezaForm->BitBtn8,
                              Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 60000);
            QVERIFY(MrezaForm->isVisible());
            return;
        }
        // Closed again while the run stops: no second question.
        QVERIFY(!MrezaForm->close());
        QCOMPARE(boxes.texts().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!MrezaForm->running(), 60000);
        QTRY_VERIFY(MrezaForm->isHidden());
        QVERIFY(JamstvoForm->isHidden());
        QVERIFY(Form1->isVisible() && Form1->isEnabled());
        // The tables are as a stop leaves them: what left the network is covered by TUK.
        QVERIFY(!Form1->TUK.empty());
        QVERIFY(Form1->MREZA.size() < Form1->MREZA0.size());
        QVERIFY(struckRowsCovered(2));
        if (optimise) {
            QVERIFY(Form1->MREZA.empty());
            QCOMPARE(boxes.texts().size(), 2); // the optimiser's notice of what it found
            QVERIFY(boxes.texts().at(1).startsWith(QStringLiteral("Optimiranje je prekinuto.")));
        }
    }
};

QTEST_MAIN(NetworkWindowTest)
#include "tst_networkwindow.moc"
