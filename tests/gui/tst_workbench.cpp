// The MORE workbench: the paged view, statistics, find, sorting and NP, limits, comb, .MOR files,
// reset and deletion, driven through the windows' controls.
#include "GuiTestUtil.h"

#include "app/Menu.h"
#include "core/MoreSort.h"
#include "core/NumberText.h"
#include "more/BusyAnimation.h"
#include "more/Cesljaj.h"
#include "more/Fi.h"
#include "more/Infic.h"
#include "more/Limiti.h"
#include "more/MoreRowPainter.h"
#include "more/Unosnik.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

using namespace kviro;
using namespace kviro::test;

namespace {

// Answers the NP entry dialog, whenever it is shown, with `text` and its button.
class NpEntryAnswer {
public:
    // A timer is used instead of the dialog runner: it fires inside whatever event loop shows
    // Form9. It acts only while Form9 is visible, counting each answer and pressing Button1 after
    // typing `text`. It stops when the object leaves scope.
    explicit NpEntryAnswer(const QString& text) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, text] {
            if (!Form9->isVisible()) return;
            ++shown_;
            Form9->Edit1->setText(text);
            QTest::mouseClick(Form9->Button1, Qt::LeftButton);
        });
        timer_.start();
    }
    int shown() const { return shown_; }

private:
    QTimer timer_;
    int shown_ = 0;
};

// The label is picked by a pointer to member, so the statistics labels of InfoBox can be listed in
// an array.
QString infoText(QLabel* TInfoBox::*label) {
    return (InfoBox->*label)->text();
}

void mouseOverList(QEvent::Type type, Qt::MouseButton button, int line) {
    // List lines are 16 pixels high, so y = line · 16 + 8 is the middle of the line; x = 40 lies
    // inside the list.
    const QPointF at(40, line * 16 + 8);
    // A move carries no pressed buttons, while a press or release carries the button given.
    QMouseEvent e(type, at, Form1->MOREShow->viewport()->mapToGlobal(at), button,
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button),
                  Qt::NoModifier);
    QApplication::sendEvent(Form1->MOREShow->viewport(), &e);
}

// Selects list lines of the page and moves the mouse over the list, as a user would.
void selectLines(std::initializer_list<int> lines) {
    for (int line : lines)
        Form1->MOREShow->item(line)->setSelected(true);
    mouseOverList(QEvent::MouseMove, Qt::NoButton, 0);
}

// Each field takes one character. A shorter text leaves later fields empty: a 12-character text
// leaves field 13 empty.
void typeFind(const QString& signs) {
    for (int m = 1; m <= kMatches; ++m)
        Form1->Edit(m)->setText(signs.mid(m - 1, 1));
}

QString codeDigits(const Combination* rec) {
    return QString::fromStdString(signText(*rec));
}

// Paints list line `line` of the page into an image of one row.
QImage paintLine(int line, bool selected) {
    QImage img(386, 16, QImage::Format_RGB32);
    img.fill(Qt::green);
    QPainter p(&img);
    Form1->MOREShowDrawItem(&p, line, img.rect(), selected);
    return img;
}

// The name is typed without ".MOR" and BitBtn5 saves. True only shows that name.MOR exists
// afterwards, which an earlier save also satisfies.
bool saveFile(const QString& name) {
    Form1->Edit14->setText(name);
    QTest::mouseClick(Form1->BitBtn5, Qt::LeftButton);
    return QFile::exists(name + QStringLiteral(".MOR"));
}

// The bytes go in unchanged; line endings are whatever the caller passes.
void writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each slot calls start() for a fresh folder, settings, message watcher and windows, and cleanup()
// releases them, so no state crosses slots.
class WorkbenchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempSettings> store_;
    // The watcher is rebuilt per slot by start(), so its answer and its collected texts begin
    // fresh each time.
    std::unique_ptr<MessageBoxWatcher> boxes_;
    std::unique_ptr<QTemporaryDir> dir_;

    // Windows up, generation done, and (unless `valued` is false) the generation command given.
    void start(bool valued = true) {
        dir_ = std::make_unique<QTemporaryDir>();
        store_ = std::make_unique<TempSettings>();
        // Questions such as those of the reset and the load are answered Yes unless a slot changes
        // the answer.
        boxes_ = std::make_unique<MessageBoxWatcher>(QMessageBox::Yes);
        // This call creates the windows and waits for the generation to finish.
        createWindowsAndWait();
        Form1->show();
        // OziviMGumb is the generation command. Slots that pass false check what happens before
        // it.
        if (valued) QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
    }
    QString path(const QString& name) const { return dir_->filePath(name); }

  private slots:
    void cleanup() {
        ui::setDialogRunner({});
        destroyWindows();
        boxes_.reset();
        store_.reset();
        dir_.reset();
    }

    void viewAfterGeneration() {
        start();
        // The list always has 25 lines. The bar's maximum is the first row of the last full page.
        QCOMPARE(Form1->MOREShow->count(), 25);
        QCOMPARE(Form1->MOREShow->item(0)->text(), QStringLiteral("1"));
        QCOMPARE(Form1->ScrollBar1->maximum(), kAllCombinations - 25);
        QCOMPARE(Form1->ScrollBar1->value(), 0);
        QVERIFY(InfoBox->isVisible());
        QCOMPARE(InfoBox->pos(), QPoint(105, 493));
        // Deleting is disabled until a selection and a mouse move enable it.
        QVERIFY(!Form1->SpeedButton4->isEnabled());
        QVERIFY(Form1->Animate1->isHidden());
        QCOMPARE(Form1->HeaderControl1->count(), 5);
        // "Kombinacija" is as wide as the painted signs column (tst_looks checks every edge).
        const ui::MoreRowColumns columns = ui::moreRowColumns();
        // The header's signs section is as wide as the painted columns between the signs and
        // counts edges.
        QCOMPARE(Form1->HeaderControl1->sectionSize(1), columns.counts - columns.signs);
        QVERIFY(boxes_->texts().isEmpty());
    }

    // The statistics of a full, a narrowed and an empty table.
    void infoTexts_data() {
        QTest::addColumn<int>("keep");
        QTest::addColumn<QStringList>("labels"); // Label5 ... Label12
        // The full row gives 1594323 live rows, 100 %, and nothing deleted.
        QTest::newRow("full") << kAllCombinations
                              << QStringList{"1594323",     "100.0%", "0", "0",
                                             "1594323.000", "100.0%", "0", "0%"};
        // Without the last row (all "2", MANA 2.0249178); the deleted MANA is checked below.
        QTest::newRow("one deleted")
            << kAllCombinations - 1
            << QStringList{"1594322", "100.0%", "1", "0.0%", "1594321.000", "100.0%", "", "0.0%"};
        // With every row gone, all 1594323 rows count as deleted.
        QTest::newRow("empty") << 0 << QStringList{"0",     "0.0%", "1594323",     "100.0%",
                                                   "0.000", "0.0%", "1594323.000", "100.0%"};
    }
    void infoTexts() {
        QFETCH(int, keep);
        QFETCH(QStringList, labels);
        start();
        // Shrinking MORE drops rows from its end; MORE0 keeps the full table.
        Form1->MORE.resize(static_cast<std::size_t>(keep));
        QTest::mouseClick(InfoBox->BitBtn1, Qt::LeftButton); // "Refresh"
        QLabel* TInfoBox::*cells[] = {&TInfoBox::Label5,  &TInfoBox::Label6, &TInfoBox::Label7,
                                      &TInfoBox::Label8,  &TInfoBox::Label9, &TInfoBox::Label10,
                                      &TInfoBox::Label11, &TInfoBox::Label12};
        for (int i = 0; i < 8; ++i)
            if (!labels[i].isEmpty()) QCOMPARE(infoText(cells[i]), labels[i]);
        if (keep == kAllCombinations - 1) {
            // The sum of the live MANA is exact enough that the deleted MANA is the deleted
            // row's own (give or take the rounding of the stored values), not hundreds off.
            const double deleted = InfoBox->Label11->text().toDouble();
            // The deleted MANA must be within 0.05 of the removed row's own value.
            QVERIFY2(std::fabs(deleted - 2.0249178) < 0.05, qPrintable(InfoBox->Label11->text()));
        }
    }

    void infoButtonToggles() {
        start();
        QVERIFY(InfoBox->isVisible());
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        QVERIFY(InfoBox->isHidden());
        // The table changes while InfoBox is hidden; showing it again must show the new count, 10.
        Form1->MORE.resize(10);
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        QVERIFY(InfoBox->isVisible());
        QCOMPARE(InfoBox->Label5->text(), QStringLiteral("10"));
        QTest::mouseClick(Form1->SpeedButton3, Qt::LeftButton); // "Glavni izbornik"
        QVERIFY(InfoBox->isHidden() && Form1->isHidden() && Form2->isVisible());
    }

    void shortTableShowsBlankRows_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("ten") << 10;
        QTest::newRow("empty") << 0;
    }
    void shortTableShowsBlankRows() {
        QFETCH(int, rows);
        start();
        Form1->MORE.resize(static_cast<std::size_t>(rows));
        Form1->topRow = 0;
        // The list is rebuilt directly from MORE at row 0.
        Form1->ShowMORE();
        QCOMPARE(Form1->MOREShow->count(), 25);
        QCOMPARE(Form1->ScrollBar1->maximum(), 0);
        // With no second page the bar's maximum is 0, so a step cannot move the top row.
        Form1->ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(Form1->topRow, 0);
        for (int line : {0, 9, 10, 24}) {
            const QImage img = paintLine(line, false);
            const bool painted = img.pixelColor(1, 8) == ui::kMoreSilver;
            QCOMPARE(painted, line < rows);
            if (!painted) QCOMPARE(img.pixelColor(1, 8), QColor(Qt::green));
        }
    }

    void scrolling() {
        start();
        QScrollBar* bar = Form1->ScrollBar1;
        // One single step moves a whole page of 25 rows.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(Form1->topRow, 25);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(Form1->topRow, 125);
        QCOMPARE(Form1->MOREShow->item(0)->text(), QStringLiteral("126"));
        bar->setValue(bar->maximum());
        // The last page starts at 1594323 − 25 = 1594298.
        QCOMPARE(Form1->topRow, kAllCombinations - 25);
        // The last line of the last page is the last row of MORE.
        QVERIFY(Form1->page().rowAt(24) == kAllCombinations - 1);
        QCOMPARE(paintLine(24, false).pixelColor(1, 8), ui::kMoreSilver);
    }

    void scrollingClearsTheSelection() {
        start();
        selectLines({1, 4});
        QVERIFY(Form1->SpeedButton4->isEnabled());
        // The right button (the pop-up menu) leaves the selection alone.
        mouseOverList(QEvent::MouseButtonPress, Qt::RightButton, 8);
        mouseOverList(QEvent::MouseButtonRelease, Qt::RightButton, 8);
        QCOMPARE(Form1->selectedRows(), (std::vector<int>{1, 4}));
        Form1->ScrollBar1->setValue(50);
        QCOMPARE(Form1->topRow, 50);
        // Scrolling clears the selection both in the list and in selectedRows().
        QVERIFY(Form1->MOREShow->selectedItems().isEmpty());
        QVERIFY(Form1->selectedRows().empty());
        // The delete button follows at the next mouse move over the list.
        QVERIFY(Form1->SpeedButton4->isEnabled());
        mouseOverList(QEvent::MouseMove, Qt::NoButton, 3);
        QVERIFY(!Form1->SpeedButton4->isEnabled());
    }

    void rowPainting() {
        start();
        // A negative NP shows that the NP column draws a minus sign.
        Form1->MORE[0]->np = -7;
        for (bool selected : {false, true}) {
            const QImage img = paintLine(0, selected);
            const ui::MoreRowColumns c = ui::moreRowColumns();
            // Number column silver; signs on teal (white when selected); the rest white or blue.
            QCOMPARE(img.pixelColor(c.number + 1, 1), ui::kMoreSilver);
            QCOMPARE(img.pixelColor(c.signs + 1, 1), selected ? QColor(Qt::white) : ui::kMoreTeal);
            // The counts, MANA and NP area is white, or blue on a selected line.
            QCOMPARE(img.pixelColor(c.counts + 2, 1), selected ? ui::kMoreBlue : QColor(Qt::white));
            QCOMPARE(img.pixelColor(c.end + 3, 1), selected ? ui::kMoreBlue : QColor(Qt::white));
            // Black lines at the column edges.
            for (int x : {c.counts, c.mana, c.np, c.end})
                QCOMPARE(img.pixelColor(x, 8), QColor(Qt::black));
            // Some text in the NP column (the minus and the 7).
            int ink = 0;
            const QColor back = selected ? ui::kMoreBlue : QColor(Qt::white);
            // Pixels in the NP column that differ from the line's background count as ink.
            for (int x = c.np + 1; x < c.end; ++x)
                for (int y = 0; y < 16; ++y)
                    ink += img.pixelColor(x, y) != back;
            QVERIFY(ink > 5);
        }
    }

    void find_data() {
        QTest::addColumn<QString>("signs");
        QTest::addColumn<QString>("message"); // part of the message shown, or empty for none
        // The empty signs are filled in by the test with row 777777's own signs.
        QTest::newRow("found") << ""
                               << "";
        // Match 5 holds "3", which is not a sign.
        QTest::newRow("digit 3") << "2210300211002"
                                 << "Utakmica 5: znak \"3\" ne postoji";
        QTest::newRow("letter") << "22100x0211002"
                                << "'x' nije ispravan cijeli broj";
        // Twelve characters leave field 13 empty, which reads as an empty integer.
        QTest::newRow("empty field") << "221002021100"
                                     << "'' nije ispravan cijeli broj";
    }
    void find() {
        QFETCH(QString, signs);
        QFETCH(QString, message);
        start();
        // Sorting by TIP first means the found row's index is its position in the sorted table.
        QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton); // sorted by TIP
        // A failed find must leave this top row, 300, in place.
        Form1->ScrollBar1->setValue(300);
        const std::size_t at = 777777;
        if (signs.isEmpty()) signs = codeDigits(Form1->MORE[at]);
        typeFind(signs);
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        if (message.isEmpty()) {
            QCOMPARE(Form1->topRow, int(at));
            QCOMPARE(Form1->MOREShow->item(0)->text(), QString::number(at + 1));
            QVERIFY(boxes_->texts().isEmpty());
        } else {
            QCOMPARE(Form1->topRow, 300);
            QCOMPARE(boxes_->texts().size(), 1);
            QVERIFY2(boxes_->texts().first().contains(message),
                     qPrintable(boxes_->texts().first()));
        }
        // The busy animation is hidden again after both success and failure.
        QVERIFY(Form1->Animate1->isHidden());
    }

    void findOfARemovedRowSaysSoAndChangesNothing() {
        start();
        const QString signs = codeDigits(Form1->MORE[5000]);
        // Erasing index 5000 from MORE removes the row from the table searched.
        Form1->MORE.erase(Form1->MORE.begin() + 5000);
        Form1->ScrollBar1->setValue(75);
        typeFind(signs);
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QCOMPARE(Form1->topRow, 75);
        QCOMPARE(boxes_->texts(),
                 QStringList{QStringLiteral("Tražena kombinacija nije u tablici MORE.")});
    }

    void wheelOverTheListScrolls() {
        start();
        Form1->ScrollBar1->setValue(100);
        QWidget* viewport = Form1->MOREShow->viewport();
        const QPointF at(40, 40);
        auto wheel = [&](int delta) {
            QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &e);
        };
        // A wheel event's delta is in units of 120 per notch, and each notch moves three rows: 100
        // + 3 = 103.
        wheel(-120); // one notch towards the user: three rows on
        QCOMPARE(Form1->topRow, 103);
        QCOMPARE(Form1->MOREShow->item(0)->text(), QStringLiteral("104"));
        // Two notches up move six rows back: 103 − 6 = 97.
        wheel(2 * 120);
        QCOMPARE(Form1->topRow, 97);
        // Deltas build up until a whole notch of 120 is reached; then the top row moves three
        // rows: 97 − 3 = 94.
        wheel(60); // half a notch waits for the other half
        QCOMPARE(Form1->topRow, 97);
        wheel(60);
        QCOMPARE(Form1->topRow, 94);
    }

    void enterMovesThroughTheSearchRow() {
        start();
        QApplication::setActiveWindow(Form1);
        Form1->Edit(1)->setFocus();
        // Return in each of the 13 search fields moves focus to the next one, and after field 13
        // to Button2.
        for (int m = 1; m <= kMatches; ++m) {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Edit(m)));
            QTest::keyClick(Form1->Edit(m), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button2));
        // A search field keeps one character, so typing "12" leaves a single sign.
        QTest::keyClicks(Form1->Edit(1), QStringLiteral("12"));
        QCOMPARE(Form1->Edit(1)->text().size(), 1);
    }

    void sorts_data() {
        QTest::addColumn<int>("order"); // 0 MANA, 1 TIP, 2 NP
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("MANA button") << 0 << false;
        QTest::newRow("TIP button") << 1 << false;
        QTest::newRow("NP button") << 2 << false;
        QTest::newRow("MANA Ctrl+Alt+M") << 0 << true;
        QTest::newRow("TIP Ctrl+Alt+T") << 1 << true;
        QTest::newRow("NP Ctrl+Alt+P") << 2 << true;
    }
    void sorts() {
        QFETCH(int, order);
        QFETCH(bool, shortcut);
        start();
        // NP 5 is the largest value in the table and −3 the smallest, so the NP order has a known
        // first row.
        Form1->MORE[100]->np = 5;
        Form1->MORE[200]->np = -3;
        Form1->ScrollBar1->setValue(400);
        QPushButton* buttons[] = {Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn4};
        const Qt::Key keys[] = {Qt::Key_M, Qt::Key_T, Qt::Key_P};
        if (shortcut) {
            QApplication::setActiveWindow(Form1);
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            // The shortcut must work through the window with Ctrl and Alt held.
            QTest::keyClick(Form1, keys[order], Qt::ControlModifier | Qt::AltModifier);
        } else {
            QTest::mouseClick(buttons[order], Qt::LeftButton);
        }
        // These are the same comparators the sorts are checked against, indexed by the `order`
        // column.
        bool (*const orders[])(const Combination*, const Combination*) = {manaOrder, tipOrder,
                                                                          npOrder};
        QVERIFY(std::is_sorted(Form1->MORE.begin(), Form1->MORE.end(), orders[order]));
        // Sorting moves the view and the bar back to row 0.
        QCOMPARE(Form1->topRow, 0);
        QCOMPARE(Form1->ScrollBar1->value(), 0);
        QVERIFY(Form1->Animate1->isHidden());
        if (order == 2) QCOMPARE(Form1->MORE.front()->np, std::int8_t(5));
        // Under TIP the first row has 13 "1" signs.
        if (order == 1) QCOMPARE(Form1->MORE.front()->count1, std::int8_t(13));
    }

    void sortShortcutsWaitForTheButtons() {
        // Without the generation command the sort buttons are disabled.
        start(false);
        QApplication::setActiveWindow(Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        const Combination* first = Form1->MORE.front();
        // The shortcut and the menu action both reach sorting code, yet MORE keeps its first row
        // while BitBtn1 is disabled.
        QTest::keyClick(Form1, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        Form1->SortirajpoMANA1->trigger();
        QCOMPARE(Form1->MORE.front(), first);
        QVERIFY(!Form1->BitBtn1->isEnabled());
    }

    void npCommands() {
        start();
        Form1->ScrollBar1->setValue(50);
        Combination* a = Form1->MORE[52];
        Combination* b = Form1->MORE[55];
        Combination* other = Form1->MORE[53];
        // Nothing selected: nothing happens and the dialog is not shown.
        NpEntryAnswer answer(QStringLiteral("300"));
        Form1->PostaviNPnaodreenuvrijednost1->trigger();
        Form1->PoveajNPza11->trigger();
        QCOMPARE(answer.shown(), 0);
        QCOMPARE(a->np, std::int8_t(0));

        selectLines({2, 5});
        Form1->PoveajNPza11->trigger();
        QCOMPARE(a->np, std::int8_t(1));
        QCOMPARE(b->np, std::int8_t(1));
        QCOMPARE(other->np, std::int8_t(0));
        // The NP commands rebuild the page at the same first row and clear the selection.
        QCOMPARE(Form1->topRow, 50); // rebuilt at the same first row, selection gone
        QVERIFY(Form1->MOREShow->selectedItems().isEmpty());

        selectLines({2});
        Form1->SmanjiNPza11->trigger();
        QCOMPARE(a->np, std::int8_t(0));
        selectLines({2});
        Form1->SmanjiNPza11->trigger();
        // Decreasing stops at 0.
        QCOMPARE(a->np, std::int8_t(0)); // not below 0

        selectLines({2, 5});
        // The stored NP is an std::int8_t. The expected 44 matches 300 − 256.
        Form1->PostaviNPnaodreenuvrijednost1->trigger(); // answered with 300
        QCOMPARE(answer.shown(), 1);
        QCOMPARE(a->np, std::int8_t(44));
        QCOMPARE(b->np, std::int8_t(44));
        // The dialog keeps the last text typed for its next use.
        QCOMPARE(Form9->Edit1->text(), QStringLiteral("300")); // kept for the next use

        // Resetting reaches rows outside the page.
        Form1->MORE[3]->np = 9;
        Form1->ResetirajsveNPna01->trigger();
        QCOMPARE(a->np, std::int8_t(0));
        QCOMPARE(Form1->MORE[3]->np, std::int8_t(0));
        QCOMPARE(Form1->topRow, 50);
        QVERIFY(boxes_->texts().isEmpty());
    }

    void npEntry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("np"); // -1000: cancelled, NP unchanged
        QTest::newRow("300") << "300" << 44;
        // 200 is expected as −56, that is 200 − 256.
        QTest::newRow("200") << "200" << -56;
        QTest::newRow("-5") << "-5" << -5;
        // Text that is not a whole number, or no text at all, cancels the command.
        QTest::newRow("12x") << "12x" << -1000;
        QTest::newRow("empty") << "" << -1000;
    }
    void npEntry() {
        QFETCH(QString, text);
        QFETCH(int, np);
        start();
        // NP 3 makes an unchanged value visible.
        Form1->MORE[1]->np = 3;
        selectLines({1});
        NpEntryAnswer answer(text);
        Form1->PostaviNPnaodreenuvrijednost1->trigger();
        QCOMPARE(answer.shown(), 1);
        QCOMPARE(int(Form1->MORE[1]->np), np == -1000 ? 3 : np);
        // The selection is cleared only when a value is applied; a cancelled entry keeps it.
        QCOMPARE(Form1->MOREShow->selectedItems().isEmpty(), np != -1000);
    }

    void deleteSelectedRows() {
        start();
        Form1->ScrollBar1->setValue(50);
        const Combination* r53 = Form1->MORE[53];
        const Combination* r57 = Form1->MORE[57];
        const Combination* r54 = Form1->MORE[54];
        selectLines({3, 7});
        QTest::mouseClick(Form1->SpeedButton4, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(kAllCombinations - 2));
        QVERIFY(std::find(Form1->MORE.begin(), Form1->MORE.end(), r53) == Form1->MORE.end());
        QVERIFY(std::find(Form1->MORE.begin(), Form1->MORE.end(), r57) == Form1->MORE.end());
        // Row 54 moves up into index 53 once row 53 is gone.
        QCOMPARE(Form1->MORE[53], r54);
        QCOMPARE(Form1->topRow, 0);
        // The statistics count the two deleted rows, and MORE0 still holds every row.
        QCOMPARE(InfoBox->Label7->text(), QStringLiteral("2"));
        QCOMPARE(Form1->MORE0.size(), std::size_t(kAllCombinations));
        // The pop-up item deletes only while the button is enabled.
        Form1->MOREShowMouseMove();
        QVERIFY(!Form1->SpeedButton4->isEnabled());
        Form1->MOREShow->item(0)->setSelected(true);
        // A selection made without a mouse move leaves the button disabled, so the pop-up item
        // deletes nothing.
        Form1->Obriioznaene1->trigger();
        QCOMPARE(Form1->MORE.size(), std::size_t(kAllCombinations - 2));
        Form1->MOREShowMouseMove();
        // After the mouse move enables the button, the same item deletes the one selected row.
        Form1->Obriioznaene1->trigger();
        QCOMPARE(Form1->MORE.size(), std::size_t(kAllCombinations - 3));
    }

    void limits_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left"); // rows left; -1: MANA > 1 check
        QTest::addColumn<QString>("message");
        QTest::newRow("veći od 0") << 2 << "0" << 0 << "";
        QTest::newRow("MANA veći od 0") << 0 << "0" << 0 << "";
        // A limit of 5 on "1" signs keeps 880128 rows one way and 384723 the other.
        QTest::newRow("1 veći od 5") << 2 << "5" << 880128 << "";
        QTest::newRow("1 manji od 5") << 3 << "5" << 384723 << "";
        // Limit 200 on "2" keeps every row one way and none the other.
        QTest::newRow("2 veći od 200") << 6 << "200" << kAllCombinations << "";
        QTest::newRow("2 manji od 200") << 7 << "200" << 0 << "";
        // Every NP is 0 after generation, so "below 0" keeps nothing and "below −1" keeps
        // everything.
        QTest::newRow("NP manji od 0") << 9 << "0" << 0 << "";
        QTest::newRow("NP manji od -1") << 9 << "-1" << kAllCombinations << "";
        // This row's count is the number of MORE0 rows with MANA above 1.
        QTest::newRow("MANA manji od 1") << 1 << "1" << -1 << "";
        // An empty field applies nothing and shows nothing.
        QTest::newRow("empty field") << 4 << "" << kAllCombinations << "";
        QTest::newRow("not a number")
            << 4 << "abc" << kAllCombinations << "'abc' nije ispravan cijeli broj";
        // "1,5" is refused as a MANA value with the floating-point message.
        QTest::newRow("MANA not a number")
            << 0 << "1,5" << kAllCombinations << "'1,5' nije ispravan broj";
    }
    void limits() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, left);
        QFETCH(QString, message);
        start();
        // A limit that is not applied must leave the top row at 100.
        Form1->ScrollBar1->setValue(100);
        QTest::mouseClick(Form1->SpeedButton5, Qt::LeftButton);
        QVERIFY(Form3->isVisible());
        Form3->rowEdit[row]->setText(text);
        QTest::mouseClick(Form3->rowButton[row], Qt::LeftButton);
        if (left >= 0) {
            QCOMPARE(Form1->MORE.size(), std::size_t(left));
        } else {
            const auto expected =
                std::count_if(Form1->MORE0.begin(), Form1->MORE0.end(),
                              [](const Combination* c) { return c->mana > 1.0f; });
            // MORE0 never changes here, so it gives the count for the MANA row.
            QCOMPARE(std::ptrdiff_t(Form1->MORE.size()), expected);
        }
        if (message.isEmpty()) {
            QVERIFY(boxes_->texts().isEmpty());
        } else {
            QCOMPARE(boxes_->texts().size(), 1);
            QVERIFY2(boxes_->texts().first().contains(message),
                     qPrintable(boxes_->texts().first()));
        }
        // A limit counts as applied when its field had text and no message came. Then the view
        // returns to row 0 and the statistics show MORE's new size.
        const bool applied = !text.isEmpty() && message.isEmpty();
        QCOMPARE(Form1->topRow, applied ? 0 : 100);
        QCOMPARE(InfoBox->Label5->text(),
                 applied ? QString::number(Form1->MORE.size()) : QString::number(kAllCombinations));
        // Limits change MORE only; MORE0 stays the full table.
        QCOMPARE(Form1->MORE0.size(), std::size_t(kAllCombinations));
    }

    void limitDialogPlacesTheInfoWindow() {
        start();
        // The info window reaches under the dialog's left edge: it moves to end 1 pixel left of it.
        QTest::mouseClick(Form1->SpeedButton5, Qt::LeftButton);
        const QRect d = Form3->frameGeometry();
        InfoBox->move(d.left() - 100, 300);
        Form3->hide();
        QTest::mouseClick(Form1->SpeedButton5, Qt::LeftButton);
        // The info window's right edge is d.left() − 2, one pixel clear of the dialog. With x =
        // d.left() − width − 1, the right edge is x + width − 1.
        QCOMPARE(InfoBox->frameGeometry().right(), d.left() - 2);
        QCOMPARE(InfoBox->x(), d.left() - InfoBox->frameGeometry().width() - 1);
        QCOMPARE(InfoBox->y(), 300);
        // Lying under the dialog: moved right of it. Clear of it: left alone.
        InfoBox->move(d.left() + 10, 300);
        // The comb dialog moves the info window only when it lies under the dialog.
        Form1->SpeedButton9Click();
        const QRect c = Form5->frameGeometry();
        QCOMPARE(InfoBox->x(),
                 c.left() <= d.left() + 10 ? c.left() + c.width() + 1 : d.left() + 10);
        // The info window sits 10 pixels left of the limit dialog, so showing the dialog leaves it
        // where it is.
        const int clear = d.left() - InfoBox->frameGeometry().width() - 10;
        InfoBox->move(clear, 300);
        Form1->SpeedButton5Click();
        QCOMPARE(InfoBox->x(), clear);
        // "U redu" hides the dialog and shows the workbench.
        Form1->hide();
        // The dialog's "U redu" button brings the workbench back even after it was hidden.
        QTest::mouseClick(Form3->SpeedButton9, Qt::LeftButton);
        QVERIFY(Form3->isHidden() && Form1->isVisible());
    }

    void comb_data() {
        // Each item is "match:left:right" and names the texts typed into ttv(m, 1) and ttv(m, 0).
        QTest::addColumn<QStringList>("pattern"); // "m:left:right"
        QTest::addColumn<QString>("most");
        QTest::addColumn<QString>("fewest");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("message");
        QStringList full;
        for (int m = 1; m <= kMatches; ++m)
            full << QStringLiteral("%1:1:0").arg(m);
        QStringList pattern2210;
        const QString signs = QStringLiteral("2210020211002");
        for (int m = 1; m <= kMatches; ++m)
            pattern2210 << QStringLiteral("%1:%2:").arg(m).arg(signs[m - 1]);
        QStringList twoThenTwos{QStringLiteral("1:1:0")};
        for (int m = 2; m <= kMatches; ++m)
            twoThenTwos << QStringLiteral("%1:2:").arg(m);
        QTest::newRow("empty pattern") << QStringList() << "0"
                                       << "0" << kAllCombinations << "";
        // With "1" and "0" allowed in every match and at most 0 hits, only the all-"2" row has no
        // hit.
        QTest::newRow("full pattern") << full << "0"
                                      << "0" << 1 << "";
        // Requiring exactly 13 hits of one full pattern keeps that combination alone.
        QTest::newRow("13 and 13") << pattern2210 << "13"
                                   << "13" << 1 << "";
        // At most 3 and at least 4 can never both hold, so no row stays.
        QTest::newRow("Y above X") << pattern2210 << "3"
                                   << "4" << 0 << "";
        // The test expects 256 to pass without the 0..13 message, as the row name says, acting as
        // 0. With an empty pattern every row has 0 hits.
        QTest::newRow("256 is 0") << QStringList() << "256"
                                  << "0" << kAllCombinations << "";
        // Match 1 allows "1" or "0" and matches 2 to 13 allow "2". At most 12 hits removes the two
        // rows that hit all 13.
        QTest::newRow("two for match 1") << twoThenTwos << "12"
                                         << "0" << kAllCombinations - 2 << "";
        QTest::newRow("bound 14") << QStringList() << "14"
                                  << "0" << kAllCombinations
                                  << "Krivo definirani brojevi pogodaka - moraju biti 0..13";
        // Either bound outside 0..13 gives the message and changes nothing.
        QTest::newRow("bound -1") << QStringList() << "0"
                                  << "-1" << kAllCombinations
                                  << "Krivo definirani brojevi pogodaka - moraju biti 0..13";
        // Only a sign can be typed: the letter and the 3 never reach the field.
        QTest::newRow("letter in pattern") << QStringList{"4:a3:x"} << "0"
                                           << "0" << kAllCombinations << "";
        QTest::newRow("empty bound") << QStringList() << ""
                                     << "0" << kAllCombinations << "'' nije ispravan cijeli broj";
    }
    void comb() {
        QFETCH(QStringList, pattern);
        QFETCH(QString, most);
        QFETCH(QString, fewest);
        QFETCH(int, left);
        QFETCH(QString, message);
        start();
        Form1->ScrollBar1->setValue(100);
        QTest::mouseClick(Form1->SpeedButton9, Qt::LeftButton);
        QVERIFY(Form5->isVisible());
        for (const QString& field : pattern) {
            const QStringList parts = field.split(QLatin1Char(':'));
            // keyClicks goes through the field's input checks, so refused characters never reach
            // it.
            QTest::keyClicks(Form5->ttv(parts[0].toInt(), 1), parts[1]);
            QTest::keyClicks(Form5->ttv(parts[0].toInt(), 0), parts[2]);
        }
        Form5->Edit1->setText(most);
        Form5->Edit2->setText(fewest);
        QTest::mouseClick(Form5->SpeedButton1, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(left));
        if (message.isEmpty()) {
            QVERIFY(boxes_->texts().isEmpty());
            QCOMPARE(Form1->topRow, 0);
            QCOMPARE(InfoBox->Label5->text(), QString::number(left));
        } else {
            QCOMPARE(boxes_->texts().size(), 1);
            QVERIFY2(boxes_->texts().first().contains(message),
                     qPrintable(boxes_->texts().first()));
            QCOMPARE(Form1->topRow, 100);
        }
        // The pattern of 13 hits must keep the pattern's own combination.
        if (left == 1 && pattern.size() == kMatches && most == QLatin1String("13"))
            QCOMPARE(codeDigits(Form1->MORE.front()), QStringLiteral("2210020211002"));
        // At most 0 hits leaving one row must leave the all-"2" row.
        if (left == 1 && most == QLatin1String("0"))
            QCOMPARE(codeDigits(Form1->MORE.front()), QStringLiteral("2222222222222"));
    }

    // The pattern's fields take one sign 1, 0 or 2 as typed; Enter goes on to the next field,
    // then to the bounds and the apply button, which Enter presses.
    void combFieldsTakeOneSignAndEnterMovesOn() {
        start();
        QTest::mouseClick(Form1->SpeedButton9, Qt::LeftButton);
        QApplication::setActiveWindow(Form5);
        Form5->ttv(1, 1)->setFocus();
        // Per field, in entry order: the keys typed and the text they leave.
        const QStringList typed{"12", "3x0", "2", "", "x", "00", "1", "2"};
        // A field keeps the first sign typed and drops "3", letters and any sign after the first:
        // "3x0" leaves "0" and "00" leaves "0".
        const QStringList left{"1", "0", "2", "", "", "0", "1", "2"};
        QStringList expectedOrder;
        for (int m = 1; m <= kMatches; ++m)
            expectedOrder << QStringLiteral("ttv%1").arg(m) + QLatin1Char('1')
                          << QStringLiteral("ttv%1").arg(m) + QLatin1Char('0');
        expectedOrder << "Edit1"
                      << "Edit2";
        for (int i = 0; i < expectedOrder.size(); ++i) {
            auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), expectedOrder[i]);
            if (i < typed.size()) {
                QTest::keyClicks(focused, typed[i]);
                QCOMPARE(focused->text(), left[i]);
            } else if (focused == Form5->Edit1) {
                // Only Edit1 gets text, "13", so the bounds are 13 and what Edit2 already holds.
                QTest::keyClicks(focused, QStringLiteral("13"));
            }
            QTest::keyClick(focused, Qt::Key_Return);
        }
        // Return in Edit2 moves focus to the apply button.
        QCOMPARE(QApplication::focusWidget(), Form5->SpeedButton1);
        // The pattern is "1"/"0", "2", "0", "1"/"2" for matches 1 to 4; with bounds 13 and 0
        // everything stays.
        QTest::keyClick(Form5->SpeedButton1, Qt::Key_Return);
        QVERIFY(boxes_->texts().isEmpty());
        QCOMPARE(Form1->MORE.size(), std::size_t(kAllCombinations));
        // At least four hits: all four matches hit, 2 * 1 * 1 * 2 * 3^9 rows.
        Form5->Edit2->setText(QStringLiteral("4"));
        QTest::mouseClick(Form5->SpeedButton1, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(4 * 19683));
        // Each row left hits all four matches: match 1 is not "2", match 2 is "2", match 3 is "0",
        // and match 4 is not "0".
        for (const Combination* c : Form1->MORE)
            QVERIFY(signAt(c->code, 1) != 2 && signAt(c->code, 2) == 2 && signAt(c->code, 3) == 0 &&
                    signAt(c->code, 4) != 0);
    }

    // "Poništi" (Ctrl+Z on the workbench, or the pop-up item) takes back limits, comb,
    // deletions, sorts and NP commands one by one, newest first: the rows, their order, NP,
    // the first row shown and the statistics come back as they were.
    void undoTakesBackTheLastCommands() {
        start();
        QApplication::setActiveWindow(Form1);
        QVERIFY(!Form1->Ponisti1->isEnabled());
        // NP lives in the records, so a snapshot copies each MORE0 record's NP by value. The row
        // order is kept as pointers, together with the top row and two statistics texts.
        struct State {
            Table rows;
            std::vector<std::int8_t> np;
            int topRow;
            QString live, mana;
        };
        const auto now = [] {
            State s{
                Form1->MORE, {}, Form1->topRow, InfoBox->Label5->text(), InfoBox->Label9->text()};
            for (const Combination* r : Form1->MORE0)
                s.np.push_back(r->np);
            return s;
        };
        std::vector<State> states;
        // 1: NP + 1 on two rows of a page further down.
        Form1->ScrollBar1->setValue(1000);
        states.push_back(now());
        selectLines({2, 4});
        // Ctrl+N on the list is the NP + 1 command.
        QTest::keyClick(Form1->MOREShow, Qt::Key_N, Qt::ControlModifier);
        // 2: a limit: no more than nine "1" signs.
        states.push_back(now());
        QTest::mouseClick(Form1->SpeedButton5, Qt::LeftButton);
        Form3->rowEdit[2]->setText(QStringLiteral("10"));
        QTest::mouseClick(Form3->rowButton[2], Qt::LeftButton);
        // Applying a limit from its dialog moves activation away, so Form1 is made active again
        // before its keys are used.
        QApplication::setActiveWindow(Form1);
        // 3: sort by TIP.
        states.push_back(now());
        QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
        // 4: delete rows 1 and 3 of the page.
        Form1->ScrollBar1->setValue(50);
        states.push_back(now());
        selectLines({1, 3});
        Form1->Obriioznaene1->trigger();
        // 5: every NP back to 0.
        states.push_back(now());
        Form1->ResetirajsveNPna01->trigger();
        // 6: comb: at most twelve hits of "2210020211002".
        states.push_back(now());
        QTest::mouseClick(Form1->SpeedButton9, Qt::LeftButton);
        const QString signs = QStringLiteral("2210020211002");
        for (int m = 1; m <= kMatches; ++m)
            QTest::keyClicks(Form5->ttv(m, 1), signs.mid(m - 1, 1));
        Form5->Edit1->setText(QStringLiteral("12"));
        QTest::mouseClick(Form5->SpeedButton1, Qt::LeftButton);
        QApplication::setActiveWindow(Form1);
        QVERIFY(boxes_->texts().isEmpty());
        QVERIFY(Form1->Ponisti1->isEnabled());
        // Six commands were given but five steps are kept; the oldest, the NP + 1, is the one
        // dropped.
        QCOMPARE(Form1->history().steps(), std::size_t(5));

        // Five steps back, by the key and by the pop-up item; the sixth step is not kept.
        for (int k = 0; k < 5; ++k) {
            // Even steps use Ctrl+Z on the list and odd steps the pop-up item; both must restore
            // the same state.
            if (k % 2 == 0)
                QTest::keyClick(Form1->MOREShow, Qt::Key_Z, Qt::ControlModifier);
            else
                Form1->Ponisti1->trigger();
            const State& want = states.back();
            const State got = now();
            QVERIFY2(got.rows == want.rows, qPrintable(QString::number(k)));
            QVERIFY2(got.np == want.np, qPrintable(QString::number(k)));
            QCOMPARE(got.topRow, want.topRow);
            QCOMPARE(got.live, want.live);
            QCOMPARE(got.mana, want.mana);
            states.pop_back();
        }
        // After the five steps nothing is left: the item is disabled and one more Ctrl+Z leaves
        // MORE as it is.
        QVERIFY(!Form1->Ponisti1->isEnabled());
        const Table before = Form1->MORE;
        QTest::keyClick(Form1->MOREShow, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Form1->MORE == before);
        QVERIFY(boxes_->texts().isEmpty());
    }

    // Ctrl+Z in a text field is the field's own; a new valuation, a load or the reset leave
    // nothing to take back.
    void undoStopsWhereMoreIsReplaced() {
        start();
        QApplication::setActiveWindow(Form1);
        QLineEdit* f = Form1->ttv(1, 1);
        f->setFocus();
        f->selectAll();
        // The field held "10" and now holds "15", so the field's own Ctrl+Z has typing to take
        // back.
        QTest::keyClicks(f, QStringLiteral("15"));
        Form1->BitBtn1->click();
        const Table sorted = Form1->MORE;
        QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
        // The field's Ctrl+Z takes back its own typing only; the sort stays and remains undoable.
        QCOMPARE(f->text(), QStringLiteral("10")); // the field took back its own typing
        QVERIFY(Form1->MORE == sorted);
        QVERIFY(Form1->Ponisti1->isEnabled());
        // Each time a limit that removes rows (at most 4, 3, 2 "1" signs), then the command.
        int ones = 5;
        const auto limitThenReplace = [&ones](const std::function<void()>& replace) {
            // The limit keeps rows with fewer "1" signs than the value given, and ones-- lowers
            // the value each time so every limit removes rows. Regeneration, the reset and a load
            // then each leave nothing to undo.
            Form1->Limit11(QString::number(ones--));
            QVERIFY(Form1->Ponisti1->isEnabled());
            replace();
            QVERIFY(!Form1->Ponisti1->isEnabled());
        };
        limitThenReplace([] { QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton); });
        limitThenReplace([] { QTest::mouseClick(Form1->SpeedButton7, Qt::LeftButton); });
        // The load needs a file, saved here from the limited table.
        QVERIFY(saveFile(path(QStringLiteral("U"))));
        const Table saved = Form1->MORE;
        limitThenReplace([] { QTest::mouseClick(Form1->BitBtn6, Qt::LeftButton); });
        QCOMPARE(Form1->MORE.size(), saved.size());
        // Regeneration asks nothing; the reset and the load each ask once.
        QCOMPARE(boxes_->texts().size(), 2); // the questions of the reset and the load
    }

    void morRoundTrip() {
        start();
        // A narrowed, sorted table with NP marks and a MANA too small for six decimals.
        Form3->rowEdit[2]->setText(QStringLiteral("1")); // no "1" signs: 8192 rows
        Form3->applyRow(2);
        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(8192));
        Form1->MORE[0]->np = 7;
        Form1->MORE[1]->np = -3;
        // Written with six decimals, 4e-7 becomes 0.000000, so it loads back as 0.
        Form1->MORE.back()->mana = 4e-7f;
        std::vector<Combination> saved;
        for (const Combination* c : Form1->MORE)
            saved.push_back(*c);

        QVERIFY(saveFile(path(QStringLiteral("tablica"))));
        QFile f(path(QStringLiteral("tablica.MOR")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QCOMPARE(text.count('\n'), 8192);
        char first[80];
        // Each line holds the code, MANA with %f, the three sign counts and NP, and ends in CR LF.
        std::snprintf(first, sizeof first, "%u %f %d %d %d %d\r\n", saved[0].code,
                      double(saved[0].mana), saved[0].count0, saved[0].count1, saved[0].count2, 7);
        QVERIFY(text.startsWith(first));

        // Back to the full table, then load: MORE is the saved table again.
        QTest::mouseClick(Form1->SpeedButton7, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(kAllCombinations));
        Form1->ScrollBar1->setValue(500);
        // The info window is hidden before the load so the test can see the load show it again.
        InfoBox->hide();
        QTest::mouseClick(Form1->BitBtn6, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            const Combination* c = Form1->MORE[i];
            QCOMPARE(c->code, saved[i].code);
            QCOMPARE(c->count1, saved[i].count1);
            QCOMPARE(c->np, saved[i].np);
            // Six decimals allow an error of 5e-7, scaled by the size of the value.
            QVERIFY(std::fabs(c->mana - saved[i].mana) <= 5e-7f * (1 + std::fabs(saved[i].mana)));
        }
        QCOMPARE(Form1->MORE.back()->mana, 0.0f);
        // After a load MORE0 holds the same pointers as MORE, so a later reset returns to the
        // loaded table.
        QVERIFY(Form1->MORE0 == Form1->MORE);
        QCOMPARE(Form1->topRow, 0);
        QVERIFY(InfoBox->isVisible());
        QCOMPARE(InfoBox->Label5->text(), QStringLiteral("8192"));
        QVERIFY(boxes_->texts().size() == 2); // the two questions, nothing else
    }

    void repeatedLoadsReleaseTheReplacedRecords() {
        start();
        Form1->MORE.resize(20000);
        QVERIFY(saveFile(path(QStringLiteral("mala"))));
        QTest::mouseClick(Form1->BitBtn6, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(20000));
        // The generated records are gone: nothing refers to them any more.
        // Blocks hold about 100,000 records: eight loads run through two of them.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(Form1->tables.pool.blockCount() <= 2);
            QTest::mouseClick(Form1->BitBtn6, Qt::LeftButton);
        }
        QVERIFY(Form1->tables.pool.blockCount() <= 2);
        QCOMPARE(Form1->MORE.size(), std::size_t(20000));
    }

    void loadBeforeGenerationEnablesTheCommands() {
        start(false);
        // One line in the six-number .MOR layout: MANA 2.5 and 13 "1" signs.
        writeText(path(QStringLiteral("jedan.MOR")), "22369621 2.500000 0 13 0 0\r\n");
        Form1->Edit14->setText(path(QStringLiteral("jedan")));
        QTest::mouseClick(Form1->BitBtn6, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(1));
        QCOMPARE(Form1->MORE[0]->mana, 2.5f);
        QCOMPARE(Form1->MORE[0]->count1, std::int8_t(13));
        // Loading a table replaces generation: the limit, comb, reset, sort and info buttons
        // become enabled.
        for (QPushButton* b :
             {Form1->SpeedButton5, Form1->SpeedButton6, Form1->SpeedButton7, Form1->SpeedButton9,
              Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn3, Form1->BitBtn4})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    }

    // Files that must leave MORE, MORE0 and the view exactly as they were.
    void loadRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written unless the name says otherwise
        QTest::addColumn<QString>("message");    // empty: nothing is said
        const QByteArray good = "0 1.000000 13 0 0 0\r\n1 1.000000 12 0 1 0\r\n";
        QTest::newRow("five numbers") << "kriva" << good + "2 1.0 12 0 1\r\n"
                                      << "redak 3 datoteke";
        QTest::newRow("code too large")
            << "kriva" << QByteArray("44739243 1.0 0 0 13 0\n") << "redak 1 datoteke";
        QTest::newRow("np out of range") << "kriva" << good + good + "4 1.0 12 1 0 128\n"
                                         << "redak 5 datoteke";
        QTest::newRow("word") << "kriva" << good + "riječ\n"
                              << "redak 3 datoteke";
        QTest::newRow("no such file") << "nema" << QByteArray() << "ne postoji";
        // An empty name opens the chooser, which the test cancels.
        QTest::newRow("empty name, file dialog cancelled") << "" << QByteArray() << "";
        // A folder named "mapa.MOR" exists, but it cannot be opened as a file.
        QTest::newRow("a folder") << "mapa" << QByteArray() << "nije moguće";
        QTest::newRow("answered No") << "dobra" << good << "";
    }
    void loadRefused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        start();
        if (name == QLatin1String("mapa"))
            QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("mapa.MOR")));
        else if (!content.isEmpty())
            writeText(path(name + QStringLiteral(".MOR")), content);
        // A 1000-row MORE differs from MORE0, so any load, or any reset of MORE, would show.
        Form1->MORE.resize(1000);
        const Table more = Form1->MORE;
        const Table more0 = Form1->MORE0;
        Form1->ScrollBar1->setValue(100);
        Form1->Edit14->setText(name.isEmpty() ? QString() : path(name));
        if (QTest::currentDataTag() == QLatin1String("answered No"))
            boxes_->setAnswer(QMessageBox::No);
        int dialogs = 0;
        // Every dialog is counted and rejected; only the empty name must open one.
        ui::setDialogRunner([&dialogs](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
        QTest::mouseClick(Form1->BitBtn6, Qt::LeftButton);
        QCOMPARE(dialogs, name.isEmpty() ? 1 : 0);
        QVERIFY(Form1->MORE == more);
        QVERIFY(Form1->MORE0 == more0);
        QCOMPARE(Form1->topRow, 100);
        // The load question comes first in every row, so a refusal adds a second box.
        QCOMPARE(boxes_->texts().size(), message.isEmpty() ? 1 : 2); // the question first
        if (!message.isEmpty()) {
            QVERIFY2(boxes_->texts().last().contains(message), qPrintable(boxes_->texts().last()));
            QVERIFY(boxes_->texts().last().contains(QStringLiteral("nije učitana")) ||
                    boxes_->texts().last().contains(QStringLiteral("otvoriti")) ||
                    boxes_->texts().last().contains(QStringLiteral("ne postoji")));
            // The refusal names the file with its ".MOR" extension.
            QVERIFY(boxes_->texts().last().contains(name + QStringLiteral(".MOR")));
        }
        QVERIFY(Form1->Animate1->isHidden());
    }

    void emptyFileGivesAnEmptyTable() {
        start();
        Form1->MORE.clear();
        QVERIFY(saveFile(path(QStringLiteral("prazna"))));
        // An empty MORE saves to an empty file.
        QCOMPARE(QFileInfo(path(QStringLiteral("prazna.MOR"))).size(), 0);
        Form1->MORE = Form1->MORE0;
        Form1->ScrollBar1->setValue(100);
        QTest::mouseClick(Form1->BitBtn6, Qt::LeftButton);
        QVERIFY(Form1->MORE.empty());
        QVERIFY(Form1->MORE0.empty());
        QCOMPARE(Form1->topRow, 0);
        QCOMPARE(InfoBox->Label5->text(), QStringLiteral("0"));
        // With no rows loaded, all 1594323 rows count as deleted, each with MANA 1.000.
        QCOMPARE(InfoBox->Label11->text(), QStringLiteral("1594323.000"));
        // The pool keeps at most the block it last filled once every record is released.
        QVERIFY(Form1->tables.pool.blockCount() <= 1); // at most the block last filled
    }

    void failedSaveKeepsTheEarlierFile() {
        start();
        Form1->MORE.resize(3);
        QVERIFY(saveFile(path(QStringLiteral("stara"))));
        const QByteArray before = [&] {
            QFile f(path(QStringLiteral("stara.MOR")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QCOMPARE(before.count('\n'), 3);

        // The full table does not fit under a 64 KiB file size limit.
        Form1->MORE = Form1->MORE0;
        {
            // The size limit holds only inside this block. The 1594323-row save must fail under it
            // while the three-line file stays.
            const FileSizeLimit limit(64 * 1024);
            saveFile(path(QStringLiteral("stara")));
        }

        QFile f(path(QStringLiteral("stara.MOR")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // A failed save leaves only the earlier file in the folder.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 1); // no temporary left behind
        QCOMPARE(boxes_->texts().size(), 1);
        QVERIFY(boxes_->texts().first().contains(QStringLiteral("nije spremljena")));

        // A folder that does not exist.
        boxes_->clear();
        QVERIFY(!saveFile(path(QStringLiteral("nema/tablica"))));
        QCOMPARE(boxes_->texts().size(), 1);
        QVERIFY(boxes_->texts().first().contains(QStringLiteral("nije spremljena")));
        // An empty name asks for a file; cancelling the dialog does nothing.
        boxes_->clear();
        int dialogs = 0;
        ui::setDialogRunner([&dialogs](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
        // An empty name opens the chooser once, and cancelling it shows no box and writes nothing.
        QVERIFY(!saveFile(QString()));
        QCOMPARE(dialogs, 1);
        QVERIFY(boxes_->texts().isEmpty());
    }

    void resetFromSnapshot() {
        start();
        Form3->rowEdit[2]->setText(QStringLiteral("5"));
        // A limit of 5 on "1" signs leaves 880128 rows, as in the limits test.
        Form3->applyRow(2);
        QCOMPARE(Form1->MORE.size(), std::size_t(880128));
        Form1->MORE0[7]->np = 4; // NP changes live in the records and stay
        // Answering No to the reset question keeps the narrowed MORE.
        boxes_->setAnswer(QMessageBox::No);
        QTest::mouseClick(Form1->SpeedButton7, Qt::LeftButton);
        QCOMPARE(Form1->MORE.size(), std::size_t(880128));
        boxes_->setAnswer(QMessageBox::Yes);
        Form1->ScrollBar1->setValue(100);
        QTest::mouseClick(Form1->SpeedButton7, Qt::LeftButton);
        // The reset copies MORE0's pointers back. Row 7's NP is 4 because it is the same record.
        QVERIFY(Form1->MORE == Form1->MORE0);
        QCOMPARE(Form1->MORE[7]->np, std::int8_t(4));
        QCOMPARE(Form1->topRow, 0);
        QCOMPARE(InfoBox->Label5->text(), QStringLiteral("1594323"));
        // Both reset attempts ask the same question, one answered No and one Yes.
        QCOMPARE(boxes_->texts(), QStringList(2, QStringLiteral("Jeste li sigurni da želite "
                                                                "prekopirati MORE0 u MORE ?")));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order, with cleanup
// after each.
QTEST_MAIN(WorkbenchTest)
#include "tst_workbench.moc"
