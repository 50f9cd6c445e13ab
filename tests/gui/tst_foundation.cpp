// Start-up, the main menu, the percentage grid, the generation command and exit.
#include "GuiTestUtil.h"

#include "app/Menu.h"
#include "core/Probability.h"
#include "more/BusyAnimation.h"
#include "more/FULLFiller.h"
#include "more/Fi.h"
#include "output/Kontrola.h"
#include "platform/Locale.h"
#include "platform/ProbabilityStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace kviro;
using namespace kviro::test;

// Each test function builds a TempSettings and, mostly, a MessageBoxWatcher before it creates the
// windows, so the store and the box texts it checks are its own; Form1, Form2 and Form4 are
// reached as globals.
class FoundationTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function and every data row, so each row starts from
    // windows that do not exist yet.
    void cleanup() { destroyWindows(); }

    // No settings file is a new user: the design values, and nothing said. A store that holds
    // the table but with a damaged value is reported once, naming the value.
    void startWithoutOrWithDamagedStore_data() {
        // The raw bytes of the settings file to start with, and the text the single expected box
        // must contain; an empty "named" means no box at all.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("named");
        QTest::newRow("no file") << QByteArray() << QString();
        // Only the price key is present and there is no percentage table, so this is treated like
        // a new user and nothing is said.
        QTest::newRow("only the price") << QByteArray("[Software]\nDrevalmark\\KVIRO\\Cijena%20kombinacije=2\n")
                                        << QString();
        // Key "0 0" holds the one byte "1", but stored percentages are 8-byte doubles (see
        // percentagesPersistAcrossStarts), so the value is damaged and the box must name that key
        // in quotes.
        QTest::newRow("damaged value")
            << QByteArray("[Software]\nDrevalmark\\KVIRO\\0%200=1\n") << QStringLiteral("\"0 0\"");
    }
    void startWithoutOrWithDamagedStore() {
        QFETCH(QByteArray, file);
        QFETCH(QString, named);
        TempSettings store(false);
        // The "no file" row writes nothing. For the other rows the store's directory may not exist
        // yet, so it is made before the file is written.
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(TempSettings::file()).path()));
            writeFile(TempSettings::file(), file);
        }
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        if (named.isEmpty()) {
            // No box is expected, so wait a moment so that a late box would still be caught before
            // checking there is none.
            QTest::qWait(200);
            QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        } else {
            // Wait for the first box, then wait a little more and check there is still only one,
            // so the damage is reported once and not twice.
            QTRY_COMPARE(boxes.texts().size(), 1);
            QTest::qWait(100);
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY(boxes.texts().first().contains(QStringLiteral("Greška pri čitanju postavki")));
            QVERIFY(boxes.texts().first().contains(named));
        }
        // Whatever the store held, the grid shows the design values: match 1 reads "1" 10, "0" 20
        // and "2" 70 (10 + 20 + 70 = 100), and match 10's "0" reads 5.
        QCOMPARE(Form1->ttv(1, 1)->text(), QStringLiteral("10"));
        QCOMPARE(Form1->ttv(1, 0)->text(), QStringLiteral("20"));
        QCOMPARE(Form1->ttv(1, 2)->text(), QStringLiteral("70"));
        QCOMPARE(Form1->ttv(10, 0)->text(), QStringLiteral("5"));
        // The first generation command fills the store.
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        // Even after a damaged start, reading the store back gives exactly the design table, so
        // the command replaced the damaged value.
        ProbabilityTable back{};
        QVERIFY(ui::ProbabilityStore::load(back));
        QCOMPARE(back, defaultProbabilities());
    }

    // The standard buttons speak Croatian whatever the user's locale.
    void standardButtonsInCroatian_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
        QTest::newRow("hr_HR") << "hr_HR";
    }
    void standardButtonsInCroatian() {
        QFETCH(QString, locale);
        // The caller's default locale is kept so that it can be restored once the box exists, and
        // the later tests do not run under the row's locale.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        TempSettings store;
        createWindowsAndWait();
        QMessageBox box(QMessageBox::Question, QStringLiteral("KVIRO 13"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        QLocale::setDefault(before);
        const auto shown = [&box](QMessageBox::StandardButton b) {
            // The ampersands are removed so the comparison ignores mnemonic markers in the button
            // text.
            return box.button(b)->text().remove(QLatin1Char('&'));
        };
        QCOMPARE(shown(QMessageBox::Yes), QStringLiteral("Da"));
        QCOMPARE(shown(QMessageBox::No), QStringLiteral("Ne"));
        QCOMPARE(shown(QMessageBox::Ok), QStringLiteral("U redu"));
        QCOMPARE(shown(QMessageBox::Cancel), QStringLiteral("Odustani"));
    }

    void menuStatesBeforeAndAfterGeneration() {
        TempSettings store;
        MessageBoxWatcher boxes;
        // The windows are created without waiting, so the checks that follow run while generation
        // is still going on.
        ui::createWindows();
        // The completion handler runs on this thread, so nothing has changed yet.
        QCOMPARE(Form2->Label14->text(), QStringLiteral("Traje generiranje svih kombinacija..."));
        // Menu entry SpeedButton1 stays disabled until generation completes; further down, the
        // test waits for it to become enabled.
        QVERIFY(!Form2->SpeedButton1->isEnabled());
        QVERIFY(Form2->SpeedButton2->isEnabled());
        // "A" does nothing during generation, with or without Shift: the workbench stays hidden.
        QTest::keyClick(Form2, Qt::Key_A, Qt::NoModifier);
        QTest::keyClick(Form2, Qt::Key_A, Qt::ShiftModifier);
        QVERIFY(!Form1->isVisible());
        // "B" still opens Form4 during generation.
        QTest::keyClick(Form2, Qt::Key_B);
        QVERIFY(Form4->isVisible());
        Form4->hide();

        // This waits up to a minute for generation to finish, which is shown by SpeedButton1
        // becoming enabled.
        QTRY_VERIFY_WITH_TIMEOUT(Form2->SpeedButton1->isEnabled(), 60000);
        QCOMPARE(Form2->Label14->text(), QStringLiteral("Sve kombinacije su definirane."));
        QVERIFY(Form2->Label14->styleSheet().contains(QStringLiteral("white")));
        QVERIFY(Form2->SpeedButton3->isHidden());
        // After completion, MORE holds every combination.
        QCOMPARE(Form1->MORE.size(), std::size_t(kAllCombinations));
        // Once generation is done, both the "A" key and SpeedButton1 open the workbench.
        QTest::keyClick(Form2, Qt::Key_A);
        QVERIFY(Form1->isVisible());
        Form1->hide();
        QTest::mouseClick(Form2->SpeedButton1, Qt::LeftButton);
        QVERIFY(Form1->isVisible());
        QVERIFY(boxes.texts().isEmpty());
    }

    void gridCompletion_data() {
        // Columns: the match, the texts for its "1" and "0" fields, and the text expected in its
        // computed "2" field.
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("two");
        QTest::newRow("10+20") << 1 << "10" << "20" << "70";
        QTest::newRow("5 with 60") << 5 << "5" << "60" << "35";
        // 50 + 60 = 110 gives "2" = -10: the remainder is shown even below zero.
        QTest::newRow("50 with 60") << 5 << "50" << "60" << "-10";
        // Empty fields count as 0, so "2" is 100.
        QTest::newRow("both empty") << 7 << "" << "" << "100";
        // Longer than anyone can type: put there as a loaded table would.
        QTest::newRow("33.3 twice") << 13 << "33.3" << "33.3" << "33.4000015258789";
    }
    void gridCompletion() {
        QFETCH(int, match);
        QFETCH(QString, one);
        QFETCH(QString, zero);
        QFETCH(QString, two);
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        QLineEdit* f1 = Form1->ttv(match, 1);
        QLineEdit* f0 = Form1->ttv(match, 0);
        f1->clear();
        f0->clear();
        // A text over three characters cannot be typed (see typingIsLimitedToThreeCharacters), so
        // it is set directly. In both branches "0" is filled before "1".
        if (one.size() > 3) {
            f0->setText(zero);
            f1->setText(one);
        } else {
            QTest::keyClicks(f0, zero);
            QTest::keyClicks(f1, one);
        }
        QCOMPARE(Form1->ttv(match, 2)->text(), two);
        QVERIFY(boxes.texts().isEmpty());
    }

    void typingIsLimitedToThreeCharacters() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        QLineEdit* f = Form1->ttv(2, 1);
        f->clear();
        // Typing stops at three characters: of "12345" only "123" stays.
        QTest::keyClicks(f, QStringLiteral("12345"));
        QCOMPARE(f->text(), QStringLiteral("123"));
        // A longer text put there by the program can still be shortened and retyped.
        f->setText(QStringLiteral("33.2999992370605"));
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(f->text(), QStringLiteral("33.299999237060"));
        // With everything selected, typing replaces the text and the three-character limit applies
        // again: "4567" gives "456".
        f->selectAll();
        QTest::keyClicks(f, QStringLiteral("4567"));
        QCOMPARE(f->text(), QStringLiteral("456"));
        // The "2" field is computed and cannot be edited.
        QVERIFY(Form1->ttv(2, 2)->isReadOnly());
    }

    // Keys that cannot make a percentage are refused in the field itself, one keystroke at a
    // time, and never open a box; a full stop or a comma becomes the user's separator.
    void typingTakesOnlyWhatMakesANumber_data() {
        // Columns: the keys typed into match 3's "1", the text the field must end with, and the
        // "2" expected with "0" at its 40.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text"); // "D" stands for the decimal separator
        QTest::addColumn<QString>("two");
        // The letter is refused and the field stays empty, so it counts as 0: 100 − 40 = 60.
        QTest::newRow("a letter") << "x"
                                  << ""
                                  << "60";
        // Only "45" stays: 100 − 45 − 40 = 15.
        QTest::newRow("letters between digits") << "4x5"
                                                << "45"
                                                << "15";
        QTest::newRow("a minus") << "1-2"
                                 << "12"
                                 << "48";
        // "e" is refused and only "5" stays: 100 − 5 − 40 = 55.
        QTest::newRow("an exponent") << "e5"
                                     << "5"
                                     << "55";
        QTest::newRow("full stop") << "2.5"
                                   << "2D5"
                                   << "57D5";
        QTest::newRow("comma") << "2,5"
                               << "2D5"
                               << "57D5";
        // The second separator is refused: 1.5 gives 100 − 1.5 − 40 = 58.5.
        QTest::newRow("a second separator") << "1.5."
                                            << "1D5"
                                            << "58D5";
        // A lone separator stays in the field but counts as 0, so "2" is 60.
        QTest::newRow("a lone separator") << "."
                                          << "D"
                                          << "60";
    }
    void typingTakesOnlyWhatMakesANumber() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, two);
        // Expectations are written with "D" and turned into the separator in use, so the rows hold
        // under any locale.
        const QChar sep = QLatin1Char(ui::decimalSeparator());
        text.replace(QLatin1Char('D'), sep);
        two.replace(QLatin1Char('D'), sep);
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        QLineEdit* f = Form1->ttv(3, 1); // "0" holds 40
        f->clear();
        QTest::keyClicks(f, keys);
        QCOMPARE(f->text(), text);
        QCOMPARE(Form1->ttv(3, 2)->text(), two);
        // A short wait lets any box that was queued appear before the check that there is none.
        QTest::qWait(50);
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    }

    // A field left without a number: the generation command names the match and the sign,
    // and values nothing.
    void generationNamesAFieldWithoutANumber() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        QLineEdit* f = Form1->ttv(3, 1);
        f->clear();
        // The lone separator is kept by the field (see the rows above) but is not a number.
        QTest::keyClicks(f, QStringLiteral("."));
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().startsWith(QStringLiteral("Utakmica 3, \"1\": '") +
                                                  QLatin1Char(ui::decimalSeparator()) +
                                                  QStringLiteral("' nije ispravan broj.")),
                 qPrintable(boxes.texts().first()));
        // Nothing was valued: the last row's MANA stays 0, there is no MORE0 snapshot, and
        // SpeedButton5 stays disabled (the valued command enables it, as shown in
        // generationCommandValuesAndSnapshots).
        QCOMPARE(Form1->MORE.back()->mana, 0.0f);
        QVERIFY(Form1->MORE0.empty());
        QVERIFY(!Form1->SpeedButton5->isEnabled());
    }

    // "1" and "0" over 100 together: the match is marked while it is so, and the generation
    // command names it and values nothing; mended, everything goes on as before.
    void overHundredIsMarkedAndRefused() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        QLineEdit* f = Form1->ttv(3, 1); // "0" holds 40
        QVERIFY(!Form1->matchMarked(3));
        f->selectAll();
        // 80 replaces the selected 10; with "0" at 40 that is 120, so "2" shows -20.
        QTest::keyClicks(f, QStringLiteral("80"));
        QCOMPARE(Form1->ttv(3, 2)->text(), QStringLiteral("-20"));
        QVERIFY(Form1->matchMarked(3));
        QVERIFY(Form1->ttv(3, 2)->toolTip().contains(QStringLiteral("više od 100 %")));
        // Only the offending match is marked; its neighbours are not.
        QVERIFY(!Form1->matchMarked(2) && !Form1->matchMarked(4));
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().startsWith(
                     QStringLiteral("Utakmica 3: \"1\" (80 %) i \"0\" (40 %) zajedno imaju više "
                                    "od 100 %.")),
                 qPrintable(boxes.texts().first()));
        QCOMPARE(Form1->MORE.back()->mana, 0.0f);
        QVERIFY(Form1->MORE0.empty());
        // The refused command changed neither the table in memory nor the stored one.
        QVERIFY(Form1->probability == defaultProbabilities()); // the table kept its values
        ProbabilityTable back{};
        QVERIFY(ui::ProbabilityStore::load(back));
        QVERIFY(back == defaultProbabilities()); // nor was it stored
        // Exactly 100 is a valid match again: the mark goes, the command values MORE.
        boxes.clear();
        // Two Backspaces remove "80". Then 60 + 40 = 100, "2" is 0 and the mark goes.
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, QStringLiteral("60"));
        QCOMPARE(Form1->ttv(3, 2)->text(), QStringLiteral("0"));
        QVERIFY(!Form1->matchMarked(3));
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        QVERIFY(boxes.texts().isEmpty());
        // This time the command values every combination into MORE0.
        QCOMPARE(Form1->MORE0.size(), std::size_t(kAllCombinations));
    }

    // A stored table with such a match is loaded as it stands, marked, and named in a notice.
    void storedOverHundredIsNamedAtStart() {
        TempSettings store;
        ProbabilityTable p = defaultProbabilities();
        // Row index 4 is match 5. "1" at 70 plus the design "0" at 60 is 130, and "2" is stored as
        // -30.
        p[4][1] = 70.0f; // match 5: 70 and 60
        p[4][2] = -30.0f;
        // The table is saved before the windows exist, so start-up reads it.
        QVERIFY(ui::ProbabilityStore::save(p));
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        // The notice can arrive after creation returns, so the test waits for it.
        QTRY_COMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().contains(
                     QStringLiteral("Utakmica 5: \"1\" (70 %) i \"0\" (60 %) zajedno imaju više "
                                    "od 100 %.")),
                 qPrintable(boxes.texts().first()));
        QCOMPARE(Form1->ttv(5, 1)->text(), QStringLiteral("70"));
        QCOMPARE(Form1->ttv(5, 2)->text(), QStringLiteral("-30"));
        QVERIFY(Form1->matchMarked(5));
        // Every other match stays unmarked.
        for (int m = 1; m <= kMatches; ++m)
            if (m != 5) QVERIFY(!Form1->matchMarked(m));
    }

    void enterMovesThroughTheEntryOrder() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        // The window must be shown and active for keyboard focus to move.
        Form1->show();
        QApplication::setActiveWindow(Form1);
        QStringList order;
        // The entry order is "1" then "0" for each match, named ttv + match + sign: ttv11, ttv10,
        // ttv21 … ttv131, ttv130, which makes 26 entries.
        for (int m = 1; m <= kMatches; ++m) order << QStringLiteral("ttv%1").arg(m) + QLatin1Char('1')
                                                << QStringLiteral("ttv%1").arg(m) + QLatin1Char('0');
        Form1->ttv(1, 1)->setFocus();
        // Before each Return, the focused field must be the next in order. The last Return is
        // pressed on ttv130.
        for (int i = 0; i < order.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), order[i]);
            QTest::keyClick(focused, Qt::Key_Return);
        }
        // Return on the last field keeps focus on it instead of wrapping to ttv11.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ttv130"));
    }

    void clearAllSetsEveryFieldToZero() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        // Workbench SpeedButton1 sets all 39 fields (13 matches × 3) to "0", including the
        // computed "2".
        QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
        for (int m = 1; m <= kMatches; ++m)
            for (int s = 0; s < 3; ++s) QCOMPARE(Form1->ttv(m, s)->text(), QStringLiteral("0"));
        // Followed at once by the generation command: 39 zeros stored, every MANA 0.
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        ProbabilityTable back{};
        QVERIFY(ui::ProbabilityStore::load(back));
        for (const auto& row : back)
            for (float v : row) QCOMPARE(v, 0.0f);
        // With every percentage 0, any row's MANA is 0; row 12345 is checked.
        QCOMPARE(Form1->MORE[12345]->mana, 0.0f);
        QVERIFY(boxes.texts().isEmpty());
    }

    void generationCommandValuesAndSnapshots() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        // Row 7's np is set to 3 so that the test can see the command reset it to 0.
        Form1->MORE[7]->np = 3;
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        QCOMPARE(Form1->MORE.back()->mana, 2.0249178f);
        QCOMPARE(Form1->MORE[7]->np, std::int8_t(0));
        // After valuing, the snapshot MORE0 equals MORE.
        QVERIFY(Form1->MORE0 == Form1->MORE);
        for (QPushButton* b : {Form1->SpeedButton5, Form1->SpeedButton6, Form1->SpeedButton7,
                               Form1->SpeedButton9, Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn3,
                               Form1->BitBtn4})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // The busy animation is hidden again once the command ends.
        QVERIFY(Form1->Animate1->isHidden());
        // A narrowed MORE: only its rows are revalued and it becomes the snapshot.
        Form1->MORE.resize(10);
        Form1->ttv(1, 1)->setText(QStringLiteral("20"));
        // This is taken before the second command, so it holds the first run's value.
        const float before = Form1->MORE0.back()->mana;
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        // The snapshot now has only the 10 rows of the narrowed MORE.
        QCOMPARE(Form1->MORE0.size(), std::size_t(10));
        // The last row is revalued with the new table, matching manaOf.
        QCOMPARE(Form1->MORE.back()->mana, manaOf(Form1->MORE.back()->code, Form1->probability));
        QCOMPARE(Form1->tables.pool.blockCount() > 1, true);
        QCOMPARE(before, 2.0249178f);
        QVERIFY(boxes.texts().isEmpty());
    }

    void percentagesPersistAcrossStarts() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        // These are set directly because "33.3" is four characters, one more than typing allows.
        Form1->ttv(4, 1)->setText(QStringLiteral("33.3"));
        Form1->ttv(4, 0)->setText(QStringLiteral("33.3"));
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        destroyWindows();
        createWindowsAndWait();
        // After a restart, each 33.3 reads back as the float 33.2999992370605, and "2" as
        // 33.4000015258789.
        QCOMPARE(Form1->ttv(4, 1)->text(), QStringLiteral("33.2999992370605"));
        QCOMPARE(Form1->ttv(4, 0)->text(), QStringLiteral("33.2999992370605"));
        QCOMPARE(Form1->ttv(4, 2)->text(), QStringLiteral("33.4000015258789"));
        // Untouched matches keep their design values.
        QCOMPARE(Form1->ttv(1, 1)->text(), QStringLiteral("10"));
        QCOMPARE(Form1->ttv(13, 2)->text(), QStringLiteral("50"));
        // Exactly 8-byte doubles under the program's key path.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Drevalmark"),
                    QStringLiteral("KVIRO"));
        // ttv(4, 1) is stored under "3 1": the key holds the zero-based match and then the sign.
        const QByteArray raw = s.value(QStringLiteral("Software/Drevalmark/KVIRO/3 1")).toByteArray();
        // 8 bytes is the size of a double.
        QCOMPARE(raw.size(), 8);
        QVERIFY(boxes.texts().isEmpty());
    }

    void exitDuringGeneration() {
        TempSettings store;
        MessageBoxWatcher boxes;
        // There is no wait, so the exit below happens while generation is still running.
        ui::createWindows();
        // Menu SpeedButton5 exits: the menu hides and the generator is either gone or finished.
        QTest::mouseClick(Form2->SpeedButton5, Qt::LeftButton);
        QVERIFY(Form2->isHidden());
        QVERIFY(Form1->generator.isNull() || Form1->generator->isFinished());
        // Exiting empties MORE and leaves the pool with no blocks.
        QVERIFY(Form1->MORE.empty());
        QCOMPARE(Form1->tables.pool.blockCount(), std::size_t(0));
        QTest::qWait(50); // the completion notice must not revive the menu
        // The menu text stays at "generating"; the completion did not update it after exit.
        QCOMPARE(Form2->Label14->text(), QStringLiteral("Traje generiranje svih kombinacija..."));
    }

    void exitFromWorkbenchAfterGeneration() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        // The test values MORE0 and puts a row into TUK and MREZA, so the exit must clear all
        // three.
        QTest::mouseClick(Form1->OziviMGumb, Qt::LeftButton);
        Form1->TUK.push_back(Form1->MORE[3]);
        Form1->MREZA.push_back(Form1->MORE[3]);
        Form1->show();
        // Workbench SpeedButton2 exits: both windows hide and every table and the pool are
        // emptied.
        QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
        QVERIFY(Form1->isHidden());
        QVERIFY(Form2->isHidden());
        QVERIFY(Form1->MORE0.empty() && Form1->TUK.empty() && Form1->MREZA.empty());
        QCOMPARE(Form1->tables.pool.blockCount(), std::size_t(0));
    }

    void closeRequestOnTheMenuExits() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        QVERIFY(!Form2->close()); // the window stays; the program ends through the exit command
        // The refused close request took the exit path instead: the menu reports exiting() and
        // MORE is emptied.
        QVERIFY(Form2->exiting());
        QVERIFY(Form1->MORE.empty());
    }

    void mainMenuButtonReturnsFromWorkbench() {
        TempSettings store;
        MessageBoxWatcher boxes;
        createWindowsAndWait();
        Form2->hide();
        Form1->show();
        // Workbench SpeedButton3 goes back to the menu and keeps all combinations in MORE.
        QTest::mouseClick(Form1->SpeedButton3, Qt::LeftButton);
        QVERIFY(Form1->isHidden());
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form1->MORE.size(), std::size_t(kAllCombinations));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(FoundationTest)
#include "tst_foundation.moc"
