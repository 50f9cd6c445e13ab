// The busy cursor of long commands: up while the command works, the ordinary pointer over a
// question or notice in the middle of it, and gone afterwards however the command ended.
#include "GuiTestUtil.h"

#include "output/Kontrola.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace kviro;
using namespace kviro::test;

namespace {

Qt::CursorShape overrideShape() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::BlankCursor; // "none" for these tests
}

// What the pointer was while a message box stood open, the box answered with OK.
struct BoxSeen {
    int boxes = 0;
    Qt::CursorShape shape = Qt::BlankCursor;
    int busyUnder = -1; // busy cursors of the commands under the box
};

class BoxObserver {
  public:
    BoxObserver() {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            ++seen.boxes;
            seen.shape = overrideShape();
            seen.busyUnder = ui::BusyCursor::active();
            box->accept();
        });
        timer_.start(20);
    }
    BoxSeen seen;

  private:
    QTimer timer_;
};

} // namespace

class BusyCursorTest : public QObject {
    Q_OBJECT
  private slots:
    void nestsPausesAndRestores() {
        QCOMPARE(overrideShape(), Qt::BlankCursor);
        {
            const ui::BusyCursor outer;
            const ui::BusyCursor off(false); // a short command shows nothing
            QCOMPARE(ui::BusyCursor::active(), 1);
            {
                const ui::BusyCursor inner;
                QCOMPARE(ui::BusyCursor::active(), 2);
                const ui::CursorPause pause;
                QCOMPARE(overrideShape(), Qt::BlankCursor);
            }
            QCOMPARE(overrideShape(), Qt::WaitCursor);
            try {
                const ui::BusyCursor failing;
                throw std::runtime_error("a command that fails half-way");
            } catch (const std::runtime_error&) {
            }
            QCOMPARE(ui::BusyCursor::active(), 1);
            QCOMPARE(overrideShape(), Qt::WaitCursor);
        }
        QCOMPARE(ui::BusyCursor::active(), 0);
        QCOMPARE(overrideShape(), Qt::BlankCursor);

        // A notice in the middle of a long command shows the ordinary pointer.
        BoxObserver observer;
        {
            const ui::BusyCursor busy;
            ui::notice(nullptr, QStringLiteral("Obavijest"));
            QCOMPARE(overrideShape(), Qt::WaitCursor);
        }
        QCOMPARE(observer.seen.boxes, 1);
        QCOMPARE(observer.seen.shape, Qt::BlankCursor);
        QCOMPARE(observer.seen.busyUnder, 1);
    }

    // Loading a table in results control works under the busy cursor; a refusal is told with
    // the ordinary pointer, and nothing stays busy afterwards.
    void resultsControlLoad_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("rows");
        QTest::newRow("table") << QByteArray("5592405 1\n5592406 2\n") << 2;
        QTest::newRow("refused") << QByteArray("x y\n") << 0;
    }
    void resultsControlLoad() {
        QFETCH(QByteArray, file);
        QFETCH(int, rows);
        TempSettings store;
        createWindowsAndWait();
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("T.TUK")), file);
        Form4->show();
        Form4->Edit14->setText(dir.filePath(QStringLiteral("T")));
        BoxObserver observer;
        QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
        QCOMPARE(Form4->resultList.size(), std::size_t(rows));
        QCOMPARE(observer.seen.boxes, rows ? 0 : 1);
        if (!rows) {
            QCOMPARE(observer.seen.busyUnder, 1); // the refusal came from within the load
            QCOMPARE(observer.seen.shape, Qt::BlankCursor);
        }
        QCOMPARE(ui::BusyCursor::active(), 0);
        QCOMPARE(overrideShape(), Qt::BlankCursor);
        destroyWindows();
    }
};

QTEST_MAIN(BusyCursorTest)
#include "tst_busycursor.moc"
