// The keyboard as a user meets it in every window: Enter and Tab chains followed by typing,
// Enter on buttons, pasting into the percentage grid and into the rows of 13 sign fields;
// every control found by its name; the windows' captions; the question before leaving with
// TUK not written to a file.
#include "GuiTestUtil.h"

#include "app/Menu.h"
#include "core/Toto13class.h"
#include "more/Cesljaj.h"
#include "more/Fi.h"
#include "more/Limiti.h"
#include "mreza/Mreza.h"
#include "output/Kontrola.h"
#include "output/Saver.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace kviro;
using namespace kviro::test;

namespace {

// Returns the first top-level widget whose object name is `name`, or nullptr when no top-level
// widget has that name; the lookup is by name only, so these tests reach each window through the
// names the program gives it.
QWidget* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

// Looks up the window with `window()` and then a child of type W with the given name, searching
// the whole tree below it; the result is nullptr both when the window is missing and when no such
// child exists.
template <class W = QWidget> W* control(const QString& windowName, const QString& name) {
    QWidget* w = window(windowName);
    return w ? w->findChild<W*>(name) : nullptr;
}

// Shows the window and makes it the active one, as a click on it would.
bool activate(QWidget* w) {
    // The window is shown before it is made active, because a hidden widget cannot become the
    // active window.
    w->show();
    QApplication::setActiveWindow(w);
    // Activation is asynchronous under a window manager, so this waits; it returns false if the
    // window is still not active when qWaitFor's default timeout runs out, and callers verify that
    // result.
    return QTest::qWaitFor([w] { return w->isActiveWindow(); });
}

// Presses the keys named in `keys` ("Return", "Tab"), each on whatever has the focus then.
void press(const QString& keys) {
    // Splits on spaces and drops empty pieces, so "Return  Tab" and " Tab" both work; each key
    // goes to the focus widget at that moment, so a key that moves the focus sends the next key to
    // the new field.
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The focus is looked up again for every key rather than once, since the previous key is
        // expected to have moved it.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // Any name other than "Tab" is sent as Return; no other key can be named.
        QTest::keyClick(focused, k == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);
    }
}

// Every window with its caption and the names of its controls, as the program's design gives
// them.
struct WindowNames {
    // Object name of the top-level window, as `window()` looks it up.
    const char* window;
    // The expected caption as the user sees it, compared with `captionShown` rather than with the
    // bare window title.
    const char* caption;
    // Object names that must each occur exactly once among the window's descendants.
    QStringList names;
};

// Builds stem followed by each number from `from` to `to` inclusive, e.g. ("Label", 9, 13) gives
// Label9 to Label13; it is empty when from is greater than to.
QStringList numbered(const QString& stem, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << stem + QString::number(i);
    return out;
}

// For each match m from 1 to kMatches it yields ttv<m>1 and ttv<m>0, and ttv<m>2 as well when
// `withTwo` is set; for m = 13 that is ttv131, ttv130, ttv132. The workbench grid has all three
// columns, the comb grid only the first two.
QStringList gridNames(bool withTwo) {
    QStringList out;
    for (int m = 1; m <= kMatches; ++m) {
        const QString stem = QStringLiteral("ttv") + QString::number(m);
        out << stem + QLatin1Char('1') << stem + QLatin1Char('0');
        if (withTwo) out << stem + QLatin1Char('2');
    }
    return out;
}

// The popup menu and its items, listed once because both the workbench (Form1) and the network
// window (MrezaForm) must carry them under the same names.
const QStringList kMoreMenu = {
    QStringLiteral("PopupMenu1"),         QStringLiteral("PostaviNPnaodreenuvrijednost1"),
    QStringLiteral("PoveajNPza11"),       QStringLiteral("SmanjiNPza11"),
    QStringLiteral("ResetirajsveNPna01"),
};

// Built afresh on each call and shared by `everyControlByItsName` and `captionsAsDesigned`, so one
// table holds both the control names and the caption of every window.
std::vector<WindowNames> windowNames() {
    return {
        {"Form2", "KVIRO",
         QStringList{"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton5", "Panel1",
                     "Label14"} +
             numbered(QStringLiteral("Label"), 9, 13)},
        {"Form1", "Kombiniranje",
         gridNames(true) + numbered(QStringLiteral("Edit"), 1, 14) +
             numbered(QStringLiteral("BitBtn"), 1, 6) +
             numbered(QStringLiteral("SpeedButton"), 1, 7) + kMoreMenu +
             QStringList{"TTV",           "Label2",          "Label3",         "Label4",
                         "Label21",       "OziviMGumb",      "Animate1",       "Panel1",
                         "Finder",        "Button2",         "HeaderControl1", "MOREShow",
                         "ScrollBar1",    "Label22",         "SpeedButton9",   "N1",
                         "Obriioznaene1", "SortirajpoMANA1", "SortirajpoTIP1", "SortirajpoNP1"}},
        {"InfoBox", "Info", numbered(QStringLiteral("Label"), 5, 12) + QStringList{"BitBtn1"}},
        {"Form3", "Limitiranje tablice",
         numbered(QStringLiteral("Edit"), 1, 10) + numbered(QStringLiteral("SpeedButton"), 1, 11)},
        {"Form5", "Češljaj MORE",
         gridNames(false) +
             QStringList{"Panel1", "Edit1", "Edit2", "SpeedButton1", "SpeedButton9"}},
        {"MrezaForm", "MREŽA",
         numbered(QStringLiteral("Edit"), 1, 13) + numbered(QStringLiteral("BitBtn"), 4, 9) +
             numbered(QStringLiteral("SpeedButton"), 1, 8) + kMoreMenu +
             QStringList{"BitBtn1",        "Label1",     "MREZANum",       "Label3",
                         "MANUNum",        "Menu",       "HeaderControl1", "MREZAShow",
                         "ScrollBar1",     "ToPOT",      "PageControl1",   "Tab12",
                         "Tab11",          "Label2",     "Label4",         "TUKShow",
                         "ScrollBar2",     "GroupBox2",  "GroupBox3",      "HeaderControl2",
                         "HeaderControl3", "POTA12Show", "POT11Show",      "POTA12Progress",
                         "POT11Progress",  "Button1",    "Animate1"}},
        {"Form8", "Info", numbered(QStringLiteral("Label"), 1, 12) + QStringList{"BitBtn1"}},
        {"Form6", "Ispis na printer",
         QStringList{"GroupBox2", "Label1", "PrinterList", "Button1", "Bevel1", "Label3", "Edit1",
                     "Button2", "CheckBox1", "Panel1", "BitBtn2", "BitBtn1", "FontDialog1"}},
        {"Form7", "Kopiranje TUK na disk i/ili disketu",
         QStringList{"Label1", "Edit1", "BitBtn3", "BitBtn1", "BitBtn2", "SaveDialog1"}},
        {"Form4", "Provjera rezultata",
         numbered(QStringLiteral("Edit"), 1, 15) + numbered(QStringLiteral("SpeedButton"), 1, 5) +
             QStringList{"Label6", "ListBox1", "ScrollBar1", "GroupBox1", "Label1", "Button1",
                         "ButtonPrint", "Label2", "Label3", "ComboBox1", "ButtonPrint2",
                         "OpenDialog1", "FontDialog1"}},
        {"Form9", "Unesite vrijednost za NP", QStringList{"Edit1", "Button1"}},
        {"Form10", "Automatski POT11 podešavanje",
         QStringList{"CheckBox1", "Label1", "ComboBox1", "Button1"}},
        {"Form11", "Brisanje svih sa NP>X", QStringList{"Edit1", "Button1"}},
    };
}

// The caption the X11 window manager shows: Qt's X11 integration appends the application's
// display name (after " — ") when one has been set and the title does not end with it.
QString captionShown(const QWidget* w) {
    // Qt's applicationDisplayName falls back to applicationName when no display name was set, so
    // the name is briefly swapped for a probe: if the display name then equals the probe, none was
    // set and nothing is appended.
    const QString name = QCoreApplication::applicationName();
    const QString probe = QStringLiteral("kviro-probe");
    QCoreApplication::setApplicationName(probe);
    const QString display = QGuiApplication::applicationDisplayName();
    // Restores the real application name at once, so the probe does not leak into later captions
    // or settings.
    QCoreApplication::setApplicationName(name);
    QString title = w->windowTitle();
    // Appends only when a display name exists and the title does not already end with it, e.g.
    // "KVIRO" with display name "KVIRO" stays "KVIRO".
    if (display != probe && !title.endsWith(display))
        title += QStringLiteral(" \u2014 ") + display;
    return title;
}

} // namespace

// Each test starts with `start()`, which builds temporary settings, a watcher of message boxes and
// the windows; `cleanup` tears them down, and the tests check the windows' state and the texts the
// watcher collected.
class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempSettings> store_;
    // Collects the texts of every message box shown, answering each with the answer given at
    // construction or by `setAnswer`.
    std::unique_ptr<MessageBoxWatcher> boxes_;

    // Builds the settings store first and the box watcher second, so both exist before any window
    // is created and can show a box.
    void start(bool valued = false) {
        store_ = std::make_unique<TempSettings>();
        // Boxes are answered Yes unless a test changes the answer, so a question before leaving
        // lets the program go on.
        boxes_ = std::make_unique<MessageBoxWatcher>(QMessageBox::Yes);
        createWindowsAndWait();
        // When `valued` is set, one press of "oživi MORE" runs before the test, so MORE holds the
        // rows that later steps index, such as row 777777.
        if (valued) QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
    }

  private slots:
    // Runs once before all tests; the captions shown depend on the display name it sets.
    void initTestCase() {
        // As the program's start-up does.
        ui::nameApplication();
    }
    // Tears down in the reverse of `start`'s order: the windows go first, while the watcher and
    // the temporary settings they were made under still exist. The dialog runner is not reset
    // here, so tests that set one clear it themselves.
    void cleanup() {
        destroyWindows();
        boxes_.reset();
        store_.reset();
    }

    // Enter (or Tab) moves on, then the user types: what was in the next field is replaced.
    void typingAfterEnterReplaces_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys");
        // When set, the target field already holds text before the key press, so the test proves
        // typing replaces it rather than appending.
        QTest::addColumn<QString>("preset"); // put into the next field first, unless empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("result");
        // A third field that the program fills once the typed value completes a row; e.g. in "grid
        // 1 to 0" typing 35 into ttv10 leaves 55 in ttv12.
        QTest::addColumn<QString>("otherField"); // a field the typing completes, with its text
        QTest::addColumn<QString>("otherText");
        QTest::newRow("grid 1 to 0") << "Form1" << "ttv11" << "Return" << "" << "35" << "ttv10"
                                     << "35" << "ttv12" << "55";
        QTest::newRow("grid 0 to next match") << "Form1" << "ttv10" << "Return" << "" << "45"
                                              << "ttv21" << "45" << "ttv22" << "25";
        QTest::newRow("grid twice") << "Form1" << "ttv11" << "Return Return" << "" << "7"
                                    << "ttv21" << "7" << "ttv22" << "63";
        QTest::newRow("grid last match") << "Form1" << "ttv120" << "Return" << "" << "5"
                                         << "ttv131" << "5" << "ttv132" << "85";
        QTest::newRow("grid Tab") << "Form1" << "ttv51" << "Tab" << "" << "25" << "ttv50" << "25"
                                  << "ttv52" << "75";
        QTest::newRow("find row") << "Form1" << "Edit1" << "Return" << "" << "2" << "Edit2" << "2"
                                  << "" << "";
        QTest::newRow("find row to 13") << "Form1" << "Edit12" << "Return" << "1" << "2" << "Edit13"
                                        << "2" << "" << "";
        QTest::newRow("TUK entry row") << "MrezaForm" << "Edit5" << "Return" << "" << "1"
                                       << "Edit6" << "1" << "" << "";
        QTest::newRow("results control") << "Form4" << "Edit3" << "Return" << "1" << "2"
                                         << "Edit4" << "2" << "" << "";
        QTest::newRow("limit dialog") << "Form3" << "Edit1" << "Tab Tab" << "" << "15" << "Edit2"
                                      << "15" << "" << "";
        QTest::newRow("comb pattern") << "Form5" << "ttv11" << "Tab" << "1" << "2" << "ttv10"
                                      << "2" << "" << "";
        QTest::newRow("comb bound") << "Form5" << "ttv130" << "Tab" << "" << "12" << "Edit1"
                                    << "12" << "" << "";
    }
    // Each row puts the focus on `from`, presses `keys`, checks that the focus reached `to`,
    // types, and checks both the replaced text and any field it completes.
    void typingAfterEnterReplaces() {
        QFETCH(QString, window);
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, to);
        QFETCH(QString, result);
        QFETCH(QString, otherField);
        QFETCH(QString, otherText);
        start();
        QWidget* w = ::window(window);
        QVERIFY(w);
        auto* next = w->findChild<QLineEdit*>(to);
        QVERIFY(next);
        // The preset is set before the window is activated, so it is in place when the focus
        // arrives by key.
        if (!preset.isEmpty()) next->setText(preset);
        QVERIFY(activate(w));
        auto* first = w->findChild<QLineEdit*>(from);
        QVERIFY(first);
        first->setFocus();
        press(keys);
        // Focus must have reached exactly `to`: a chain that skips or stops early fails here,
        // before any typing.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(next));
        QTest::keyClicks(next, typed);
        QCOMPARE(next->text(), result);
        if (!otherField.isEmpty())
            QCOMPARE(w->findChild<QLineEdit*>(otherField)->text(), otherText);
        // Neither the keys nor the typing may raise a message box.
        QVERIFY(boxes_->texts().isEmpty());
    }

    // The whole search row by keyboard: the 13 signs, Enter after each, Enter on "Pronađi".
    void findRowByKeyboardAlone() {
        // Needs a valued MORE, since the row searched for is taken from it.
        start(true);
        const std::size_t at = 777777;
        // The 13 signs of row 777777, one character per match, typed into the 13 find fields in
        // order.
        const QString signs = QString::fromStdString(signText(*Form1->MORE[at]));
        QVERIFY(activate(Form1));
        Form1->Edit(1)->setFocus();
        for (int m = 1; m <= kMatches; ++m) {
            // Types the m-th sign (index m − 1) into whatever has the focus, so the test depends
            // on each Enter having moved the focus to the next sign field.
            QTest::keyClicks(QApplication::focusWidget(), signs.mid(m - 1, 1));
            press(QStringLiteral("Return"));
        }
        // After the 13th Enter the focus must sit on Button2, the find button, and not on some
        // other control.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button2));
        press(QStringLiteral("Return"));
        // The search scrolls so that the found row is the top one shown.
        QCOMPARE(Form1->topRow, int(at));
        QVERIFY(boxes_->texts().isEmpty());
    }

    // Enter on a focused button does what Space and the mouse do.
    void enterPressesTheFocusedButton() {
        // Valued first, so that removing the limited rows in the "limit row" case can reduce a
        // full MORE by one.
        start(true);
        QTemporaryDir dir;
        int choosers = 0;
        // Every dialog run through the program's runner is counted and rejected, so a button that
        // opened a file chooser would show up in `choosers`.
        ui::setDialogRunner([&choosers](QDialog&) {
            ++choosers;
            return int(QDialog::Rejected);
        });
        // `prepare` readies the window and returns the button to press; `done` checks the effect
        // that pressing it must have had.
        struct Case {
            const char* what;
            QWidget* window;
            std::function<QPushButton*()> prepare;
            std::function<bool()> done;
        };
        const std::vector<Case> cases = {
            {"limit row", Form3,
             [] {
                 // With 13 in this limit field, MORE must lose exactly one row, as the `done`
                 // check with kAllCombinations − 1 shows.
                 Form3->rowEdit[2]->setText(QStringLiteral("13")); // at least 13 signs "1"
                 return Form3->rowButton[2];
             },
             [] { return Form1->MORE.size() == std::size_t(kAllCombinations - 1); }},
            {"comb U redu", Form5, [] { return Form5->SpeedButton9; },
             [] { return Form5->isHidden(); }},
            {"clear grid", Form1, [] { return Form1->SpeedButton1; },
             [] { return Form1->ttv(1, 2)->text() == QLatin1String("0"); }},
            {"network Povratak", MrezaForm, [] { return MrezaForm->SpeedButton8; },
             [] { return MrezaForm->isHidden() && Form1->isVisible(); }},
            {"results Izlazak", Form4, [] { return Form4->SpeedButton2; },
             [] { return Form4->isHidden(); }},
            // A copy-dialog button that leaves Enter alone: Enter is "Kopiraj", not "Odredi...".
            {"copy dialog", Form7,
             [&dir] {
                 // A name without extension in a fresh temporary directory; the copy adds ".TUK",
                 // which `done` looks for.
                 Form7->Edit1->setText(dir.filePath(QStringLiteral("ENTER")));
                 return Form7->BitBtn3;
             },
             [&dir, &choosers] {
                 // The copy must have written the file and closed the dialog without running the
                 // chooser, so Enter on BitBtn3 copies instead of pressing BitBtn3 itself.
                 return choosers == 0 && QFile::exists(dir.filePath(QStringLiteral("ENTER.TUK"))) &&
                        Form7->isHidden();
             }},
        };
        // The cases run in order on one set of windows, so each case starts from the state the
        // previous ones left, e.g. MORE already limited.
        for (const Case& c : cases) {
            QPushButton* b = c.prepare();
            QVERIFY2(activate(c.window), c.what);
            b->setFocus();
            // Focus is checked before Enter, since Enter sent to an unfocused button would prove
            // nothing.
            QVERIFY2(b->hasFocus(), c.what);
            QTest::keyClick(b, Qt::Key_Return);
            QVERIFY2(c.done(), c.what);
        }
        // Cleared here because `cleanup` does not reset the runner.
        ui::setDialogRunner({});
        // Only the copy's word on where the file went.
        QCOMPARE(boxes_->texts().size(), 1);
        // The single box is the copy's report of where it wrote the file; any other box from the
        // other cases would break the count.
        QVERIFY(boxes_->texts().first().startsWith(QStringLiteral("TUK je kopiran u datoteku")));
    }

    void pasteKeepsTheFirstThreeCharacters_data() {
        QTest::addColumn<QString>("before");
        // A cursor of −1 selects the whole text, so the paste replaces it instead of inserting.
        QTest::addColumn<int>("cursor"); // -1: the whole text selected
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        // In every row this is 100 minus the "0" field's 20 minus the pasted result, e.g. 100 − 20
        // − 123 = −43 and 100 − 20 − 7.5 = 72.5.
        QTest::addColumn<QString>("two"); // the completed "2" field (the "0" field holds 20)
        QTest::newRow("into an empty field") << "" << 0 << "12345" << "123" << "-43";
        // Inserted at position 1 after "1", only two pasted characters fit: "1" + "45" = "145".
        QTest::newRow("after a digit") << "1" << 1 << "4567" << "145" << "-65";
        // Inserted before "9", the pasted "12" goes in front and the old digit stays: "129".
        QTest::newRow("before a digit") << "9" << 0 << "12" << "129" << "-49";
        QTest::newRow("into a full field") << "123" << 3 << "4" << "123" << "-43";
        QTest::newRow("over the selection") << "10" << -1 << "3512" << "351" << "-271";
        QTest::newRow("over a long loaded text")
            << "33.2999992370605" << -1 << "12345" << "123" << "-43";
        QTest::newRow("three fit") << "" << 0 << "7.5" << "7.5" << "72.5";
    }
    // Sets the field's text and cursor or selection, pastes through the clipboard, and checks the
    // field, the completed "2" field and that no box appeared.
    void pasteKeepsTheFirstThreeCharacters() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, two);
        start();
        QLineEdit* f = Form1->ttv(1, 1);
        f->setText(before);
        if (cursor < 0)
            f->selectAll();
        else
            f->setCursorPosition(cursor);
        QApplication::clipboard()->setText(pasted);
        // Uses the platform's Paste key sequence rather than a fixed Ctrl+V, so the field's own
        // paste handling is what gets tested.
        QTest::keySequence(f, QKeySequence::Paste);
        QCOMPARE(f->text(), after);
        QCOMPARE(Form1->ttv(1, 2)->text(), two);
        QVERIFY(boxes_->texts().isEmpty());
    }

    // Ctrl+V into any field of a row of 13 sign fields: the find row of the workbench, the
    // entry row of the network window and the result fields of results control.
    void pasteACombinationFillsTheRow_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("pasted");
        // Every field is reset to "2" before each paste, so a paste that is refused leaves
        // thirteen 2s.
        QTest::addColumn<QString>("after"); // the row before is 2222222222222
        QTest::newRow("13 signs into the first field") << 1 << "1021100221012" << "1021100221012";
        QTest::newRow("into the last field") << 13 << "1021100221012" << "1021100221012";
        // Spaces and the line end are skipped and X or x stands for 0, so "1X2 11x X22 1X12" gives
        // 1021100221012 although pasted into field 7.
        QTest::newRow("grouped, X for 0, line end")
            << 7 << "1X2 11x X22 1X12\n" << "1021100221012";
        // A single sign goes only into the field that has the focus, not across the row.
        QTest::newRow("one sign: that field") << 5 << "1" << "2222122222222";
        QTest::newRow("one x: a 0") << 13 << "x" << "2222222222220";
        // Neither 12 nor 14 signs fill anything: only exactly 13 signs, or a single one, change
        // the row.
        QTest::newRow("12 signs: nothing") << 1 << "102110022101" << "2222222222222";
        QTest::newRow("14 signs: nothing") << 1 << "10211002210121" << "2222222222222";
        QTest::newRow("a 3: nothing") << 2 << "1021100221013" << "2222222222222";
        QTest::newRow("a word: nothing") << 2 << "abc" << "2222222222222";
        QTest::newRow("a 5: nothing") << 2 << "5" << "2222222222222";
    }
    // Runs the same paste on the three rows of 13 sign fields in turn, each in its own window.
    void pasteACombinationFillsTheRow() {
        QFETCH(int, field);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        start();
        const struct {
            const char* what;
            QWidget* window;
            std::function<QLineEdit*(int)> edit;
        } rows[] = {
            {"find row", Form1, [](int k) { return Form1->Edit(k); }},
            {"entry row", MrezaForm, [](int k) { return MrezaForm->edit(k); }},
            {"result fields", Form4, [](int k) { return Form4->Edit(k); }},
        };
        // Each row's window is activated first, so the Ctrl+V reaches a field in the active
        // window.
        for (const auto& row : rows) {
            QVERIFY2(activate(row.window), row.what);
            for (int k = 1; k <= kMatches; ++k)
                row.edit(k)->setText(QStringLiteral("2"));
            QLineEdit* f = row.edit(field);
            f->setFocus();
            QApplication::clipboard()->setText(pasted);
            // Ctrl+V is sent as a key with its modifier, the way a user presses it.
            QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
            QString now;
            // Joins the 13 fields' texts to compare the whole row with one string.
            for (int k = 1; k <= kMatches; ++k)
                now += row.edit(k)->text();
            QVERIFY2(now == after, qPrintable(QStringLiteral("%1: %2").arg(row.what, now)));
        }
        QVERIFY(boxes_->texts().isEmpty());
    }

    // "Paste" of a sign field's context menu goes the same way.
    void contextMenuPasteFillsTheRow() {
        // No valued MORE is needed, since only the result fields of results control are used.
        start();
        QVERIFY(activate(Form4));
        // A grouped combination, which the paste has to turn into one sign per field.
        QApplication::clipboard()->setText(QStringLiteral("102 110 022 1012"));
        QLineEdit* f = Form4->Edit(4);
        bool triggered = false;
        // The context menu appears only after the event is sent, so a timer 50 ms later looks for
        // the active popup, triggers its Paste item and closes it.
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("&Paste")) ||
                    a->text().startsWith(QStringLiteral("&Zalijepi"))) {
                    triggered = true;
                    a->trigger();
                }
            menu->close();
        });
        // A mouse-reason context menu event at a point inside the field, with the matching global
        // position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                f->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f, &event);
        // Fails when the timer found no popup or no Paste item in it.
        QVERIFY(triggered);
        QString now;
        for (int k = 1; k <= kMatches; ++k)
            now += Form4->Edit(k)->text();
        // The paste into field 4 must have filled the whole row, not only that field.
        QCOMPARE(now, QStringLiteral("1021100221012"));
    }

    // Each control exactly once under its name, in its window.
    void everyControlByItsName() {
        // The windows are only created; no valuing is needed to check names.
        start();
        for (const WindowNames& w : windowNames()) {
            QWidget* win = window(QLatin1String(w.window));
            QVERIFY2(win, w.window);
            for (const QString& name : w.names) {
                // findChildren searches all descendants, so a count of one rules out both a
                // missing control and a name used twice anywhere in the window.
                const auto found = win->findChildren<QObject*>(name);
                QVERIFY2(found.size() == 1, qPrintable(QStringLiteral("%1: %2 found %3 times")
                                                           .arg(QLatin1String(w.window), name,
                                                                QString::number(found.size()))));
            }
        }
    }

    // Checks every window's caption as the window manager would show it, then the program's title.
    void captionsAsDesigned() {
        start();
        for (const WindowNames& w : windowNames()) {
            QWidget* win = window(QLatin1String(w.window));
            QVERIFY2(win, w.window);
            // The expected captions are UTF-8 literals, such as "Češljaj MORE", hence fromUtf8.
            QCOMPARE(captionShown(win), QString::fromUtf8(w.caption));
        }
        QCOMPARE(ui::applicationTitle(), QStringLiteral("KVIRO 13"));
    }

    // Valued but with TUK left empty: "Izlazak" of the menu window must leave at once without any
    // question.
    void leavingWithAnEmptyTukAsksNothing() {
        start(true);
        QTest::mouseClick(Form2->SpeedButton5, Qt::LeftButton);
        QVERIFY(Form2->exiting());
        QVERIFY(boxes_->texts().isEmpty());
    }

    // Two rows in an unwritten TUK must make each of the three ways out ask, and a No must keep
    // the program running with TUK intact.
    void leavingAsksWhileTukIsNotWritten() {
        start(true);
        const QString question =
            QStringLiteral("Tablica uplaćenih kombinacija nije spremljena. Izaći bez spremanja?");
        Form1->TUK.push_back(Form1->MORE[3]);
        Form1->TUK.push_back(Form1->MORE[4]);
        // Every question is answered No, so none of the three routes may leave.
        boxes_->setAnswer(QMessageBox::No);
        // "Izlazak" of the menu, "Izlazak" of the workbench, and the window manager's close.
        QTest::mouseClick(Form2->SpeedButton5, Qt::LeftButton);
        Form1->show();
        QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
        // close() returns false when the close is refused.
        QVERIFY(!Form2->close());
        // Exactly three boxes, all the same question, one for each way out.
        QCOMPARE(boxes_->texts(), QStringList(3, question));
        QVERIFY(!Form2->exiting());
        QVERIFY(Form2->isVisible() && Form1->isVisible());
        QCOMPARE(Form1->TUK.size(), std::size_t(2));

        // Written to a file: leaving asks nothing until TUK changes again.
        QTemporaryDir dir;
        // Cleared so that only boxes raised by the copy and later steps are counted.
        boxes_->clear();
        Form7->Edit1->setText(dir.filePath(QStringLiteral("T")));
        // The copy dialog writes TUK to T.TUK, and that write marks TUK as saved.
        QTest::mouseClick(Form7->BitBtn1, Qt::LeftButton);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("T.TUK"))));
        // Drops the copy's report of where the file went, so the final check sees only the
        // question.
        boxes_->clear(); // where the file went
        QVERIFY(!MrezaForm->tukUnsaved());
        Form1->TUK.erase(Form1->TUK.begin());
        QVERIFY(MrezaForm->tukUnsaved());
        // Putting the same row back at the front makes TUK equal to what was written, and the flag
        // goes back to saved, so it follows TUK's contents rather than counting changes.
        Form1->TUK.insert(Form1->TUK.begin(), Form1->MORE[3]);
        QVERIFY(!MrezaForm->tukUnsaved());
        // A third row makes TUK differ from the file again, so leaving must ask once more.
        Form1->TUK.push_back(Form1->MORE[5]);
        // This time the question is answered Yes, so the workbench's "Izlazak" goes through.
        boxes_->setAnswer(QMessageBox::Yes);
        QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
        // One question only, since just one way out was tried after the watcher was cleared.
        QCOMPARE(boxes_->texts(), QStringList{question});
        QVERIFY(Form2->exiting());
        QVERIFY(Form1->isHidden());
    }
};

// Creates the application the widget tests need and runs every private slot of KeyboardTest as a
// test.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
