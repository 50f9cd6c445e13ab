// The .TUK copy dialog and the results-control window.
#include "GuiTestUtil.h"

#include "app/Menu.h"
#include "core/RecordPool.h"
#include "core/ResultsCount.h"
#include "core/TukFile.h"
#include "more/Fi.h"
#include "mreza/Mreza.h"
#include "output/Kontrola.h"
#include "output/Saver.h"
#include "platform/Dialogs.h"
#include "platform/FontMetrics.h"
#include "tests/core/CodeText.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kviro;
using namespace kviro::test;

namespace {

// Answers the next choosers with `path` (or cancels them when it is empty).
void answerFileDialogsWith(const QString& path) {
    // The runner answers every dialog until cleanup() clears it, not just the next one. A dialog
    // that is not a QFileDialog is rejected. So is every chooser while `path` is empty, which is
    // how the tests cancel a chooser.
    ui::setDialogRunner([path](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        if (!files || path.isEmpty()) return int(QDialog::Rejected);
        // The selected file is what the code under test reads back after the Accepted result, just
        // as if the user had picked it.
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
}

// The 13 result fields, "_" for an empty one.
void typeResult(const QString& signs) {
    // `signs` needs at least kMatches characters; field k takes character k-1, so "111111111111_"
    // fills fields 1 to 12 with "1" and leaves field 13 empty.
    for (int k = 1; k <= kMatches; ++k) {
        const QChar ch = signs.at(k - 1);
        Form4->Edit(k)->setText(ch == QLatin1Char('_') ? QString() : QString(ch));
    }
}

// Serials of the loaded table in its order, and their hit counts.
QList<int> serials() {
    // Serials follow the current order of resultList, so after a count they show the sorted order,
    // not the file's.
    QList<int> out;
    for (const Combination* rec : Form4->resultList)
        out << rec->serial;
    return out;
}
// The hit counts come from each record's np field, in the same order as serials().
QList<int> hits() {
    QList<int> out;
    for (const Combination* rec : Form4->resultList)
        out << rec->np;
    return out;
}

} // namespace

// Every slot runs with dir_ as the current folder (init) and ends with the dialog runner cleared
// and all windows destroyed (cleanup). Records from pool_ and files in dir_ live for the whole
// run.
class TukFilesTest : public QObject {
    Q_OBJECT
  private:
    // The records built by table(), tukFile() and sevenDigitPlacesLeaveTheHitsWhole come from this
    // pool. They outlive a single slot because the pool is a member of the test object.
    RecordPool pool_;
    // One folder serves every slot and every data row. Files written earlier stay, which is why
    // copyWritesTheNamedFile removes the expected file before copying.
    QTemporaryDir dir_;

    // Gives the absolute path of `name` inside the temporary folder.
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // Only `code` is set on each record, from a 13-sign text such as "1021100221012". Whatever
    // else the pool gives a record is left as it is.
    Table table(std::initializer_list<const char*> signs) {
        Table t;
        for (const char* s : signs) {
            Combination* rec = pool_.make();
            rec->code = codeOfText(s);
            t.push_back(rec);
        }
        return t;
    }
    // A .TUK file of n combinations (serials 1 ... n) named <name>.TUK; returns the path
    // without the extension.
    QString tukFile(const QString& name, std::size_t n) {
        Table t;
        for (std::size_t i = 0; i < n; ++i) {
            Combination* rec = pool_.make();
            // The lambda builds a different digit pattern for each index, so the rows of a
            // generated file differ.
            rec->code = codeOf([&] {
                Digits d{};
                // x is written out in base 3, least significant digit first, into d. For i = 0, x
                // = 13 gives 1, 1, 1 and then zeros, since 13 = 1 + 1·3 + 1·9.
                std::uint32_t x = static_cast<std::uint32_t>(i * 7919 + 13);
                for (int& digit : d) {
                    digit = static_cast<int>(x % 3);
                    x /= 3;
                }
                return d;
            }());
            t.push_back(rec);
        }
        // The file gets an upper-case .TUK extension. The returned path has none because load()
        // types the table name without it.
        writeFile(path(name + QStringLiteral(".TUK")), QByteArray::fromStdString(tukFileBytes(t)));
        return path(name);
    }
    // The name goes into Edit14 and SpeedButton1 is clicked, just as a user loads a table.
    void load(const QString& withoutExtension) {
        Form4->Edit14->setText(withoutExtension);
        QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    }

  private slots:
    // Every slot needs the temporary folder, so a folder that could not be created stops the run
    // here.
    void initTestCase() { QVERIFY(dir_.isValid()); }
    // Relative names such as "STARA" or "PRAZNO" typed into the dialogs resolve inside the
    // temporary folder because of this.
    void init() { QVERIFY(QDir::setCurrent(dir_.path())); }
    void cleanup() {
        // Clearing the runner first keeps a lambda captured by one slot from answering dialogs in
        // the next.
        ui::setDialogRunner({});
        destroyWindows();
    }

    // ---- "Kopiranje TUK na disk i/ili disketu"

    void copyWritesTheNamedFile_data() {
        QTest::addColumn<QString>("chosen"); // by "Odredi...", relative to the folder
        QTest::addColumn<QString>("typed");  // typed by hand instead
        QTest::addColumn<QString>("field");  // Edit1 afterwards, relative to the folder
        QTest::addColumn<QString>("written");
        // The chosen name loses its extension in Edit1 whether it is ".tuk" or ".TUK", and the
        // file written always ends in ".TUK".
        QTest::newRow("chosen KOLO12.tuk") << "KOLO12.tuk"
                                           << ""
                                           << "KOLO12"
                                           << "KOLO12.TUK";
        QTest::newRow("chosen KOLO12.TUK") << "KOLO12.TUK"
                                           << ""
                                           << "KOLO12"
                                           << "KOLO12.TUK";
        QTest::newRow("chosen without extension") << "KOLO13"
                                                  << ""
                                                  << "KOLO13"
                                                  << "KOLO13.TUK";
        // Only the last extension of the chosen name goes: the folder "a.tuk.d" keeps its ".tuk".
        QTest::newRow("only a final extension goes") << "a.tuk.d/KOLO12.tuk"
                                                     << ""
                                                     << "a.tuk.d/KOLO12"
                                                     << "a.tuk.d/KOLO12.TUK";
        // A typed name is kept exactly as typed and ".TUK" is still appended, so "KOLO12.TUK"
        // writes "KOLO12.TUK.TUK".
        QTest::newRow("typed KOLO12.TUK") << ""
                                          << "KOLO12.TUK"
                                          << "KOLO12.TUK"
                                          << "KOLO12.TUK.TUK";
        QTest::newRow("typed without folder") << ""
                                              << "KOLO7"
                                              << "KOLO7"
                                              << "KOLO7.TUK";
    }
    void copyWritesTheNamedFile() {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, written);
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        // The folder is needed only by the "a.tuk.d" row; making it in the other rows changes
        // nothing.
        QDir(dir_.path()).mkpath(QStringLiteral("a.tuk.d"));
        // Rows share the folder and some share a file name. Removing the file first keeps the
        // replace question out of every row.
        QFile::remove(path(written));
        // Two combinations, so the written file must hold two lines in table order.
        Form1->TUK = table({"1021100221012", "1111111111111"});
        Form7->show();
        if (!chosen.isEmpty()) {
            answerFileDialogsWith(path(chosen));
            QTest::mouseClick(Form7->BitBtn3, Qt::LeftButton);
            // The chooser's answer reaches Edit1 as a native-separator path without the extension.
            QCOMPARE(Form7->Edit1->text(), QDir::toNativeSeparators(path(field)));
        } else {
            Form7->Edit1->setText(typed);
            QCOMPARE(Form7->Edit1->text(), field);
        }
        QTest::mouseClick(Form7->BitBtn1, Qt::LeftButton);
        // Each line holds a code and a 1-based place separated by a space, and ends in CR LF; the
        // second record gets place 2.
        QCOMPARE(readAll(path(written)), QByteArray("19204678 1\r\n22369621 2\r\n"));
        QVERIFY(Form7->isHidden());
        // Copying hides the copy dialog and leaves the MrezaForm window showing.
        QVERIFY(MrezaForm->isVisible());
        // No question for a new file; then the full path of the file written.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("TUK je kopiran u datoteku \"%1\".")
                                                .arg(QDir::toNativeSeparators(path(written)))});
    }

    // A file of that name is replaced only after a Yes; after a No nothing is written and the
    // dialog stays for another name.
    void copyAsksBeforeReplacing() {
        TempSettings store;
        // The watcher answers No first, so the existing file must survive the first attempt.
        MessageBoxWatcher boxes(QMessageBox::No);
        ui::createWindows();
        const QString file = path(QStringLiteral("STARA.TUK"));
        // These old bytes are compared after the No, to prove nothing was written.
        writeFile(file, "1 1\r\n");
        const QString question = QStringLiteral("Datoteka \"%1\" već postoji. Želite li je "
                                                "zamijeniti?")
                                     .arg(QDir::toNativeSeparators(file));
        Form1->TUK = table({"1111111111111"});
        Form7->show();
        Form7->Edit1->setText(QStringLiteral("STARA")); // relative: the current folder
        // Return in the name field starts the copy just as BitBtn1 does.
        QTest::keyClick(Form7->Edit1, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{question});
        QCOMPARE(readAll(file), QByteArray("1 1\r\n"));
        QVERIFY(Form7->isVisible());

        // The second attempt asks again and is answered Yes.
        boxes.setAnswer(QMessageBox::Yes);
        QTest::keyClick(Form7->Edit1, Qt::Key_Return);
        QCOMPARE(readAll(file), QByteArray("22369621 1\r\n"));
        QVERIFY(Form7->isHidden());
        // Three boxes in all: the question from the No attempt, the question from the Yes attempt,
        // then the confirmation.
        QCOMPARE(boxes.texts().size(), 3);
        QCOMPARE(boxes.texts()[1], question);
        QCOMPARE(boxes.texts()[2], QStringLiteral("TUK je kopiran u datoteku \"%1\".")
                                       .arg(QDir::toNativeSeparators(file)));
    }

    void copyDialogKeysAndEmptyCases() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form7->show();
        // A cancelled chooser and an empty name change nothing.
        Form7->Edit1->setText(QStringLiteral("PRAZNO"));
        // A cancelled chooser keeps the text already in Edit1.
        answerFileDialogsWith(QString());
        QTest::mouseClick(Form7->BitBtn3, Qt::LeftButton);
        QCOMPARE(Form7->Edit1->text(), QStringLiteral("PRAZNO"));
        Form7->Edit1->clear();
        // With an empty name the copy button does nothing and no box appears. The final count of
        // one box confirms that.
        QTest::mouseClick(Form7->BitBtn1, Qt::LeftButton);
        QVERIFY(Form7->isVisible());
        // Enter copies: an empty TUK gives an empty file.
        Form7->Edit1->setText(QStringLiteral("PRAZNO"));
        // Form1->TUK is still the empty table of freshly created windows, so the file written is
        // empty.
        QTest::keyClick(Form7->Edit1, Qt::Key_Return);
        QVERIFY(Form7->isHidden());
        QCOMPARE(readAll(path(QStringLiteral("PRAZNO.TUK"))), QByteArray());
        // Esc leaves without writing; the name is kept for the next time.
        Form1->TUK = table({"2222222222222"});
        Form7->show();
        // The dialog shows the name from its last use when it is shown again.
        QCOMPARE(Form7->Edit1->text(), QStringLiteral("PRAZNO"));
        QTest::keyClick(Form7, Qt::Key_Escape);
        QVERIFY(Form7->isHidden());
        QVERIFY(MrezaForm->isVisible());
        QCOMPARE(readAll(path(QStringLiteral("PRAZNO.TUK"))), QByteArray());
        // The one box is the confirmation of the PRAZNO copy; Esc adds none.
        QCOMPARE(boxes.texts().size(), 1); // where it went
    }

    void copyThatCannotBeWrittenKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        // The missing-folder row contains '/', so no old file is written for it and the expected
        // file stays absent.
        QTest::newRow("missing folder") << "no-such-folder/KOLO";
        // Long enough that nothing can be written beside the old file.
        QTest::newRow("no room beside the old file") << QString(250, QLatin1Char('K'));
    }
    void copyThatCannotBeWrittenKeepsTheOldFile() {
        QFETCH(QString, name);
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        const QString file = path(name + QStringLiteral(".TUK"));
        // An old file is written only for the row without '/', which is the long-name row.
        if (!name.contains(QLatin1Char('/'))) writeFile(file, "1 1\r\n");
        Form1->TUK = table({"1111111111111"});
        Form7->show();
        Form7->Edit1->setText(path(name));
        QTest::mouseClick(Form7->BitBtn1, Qt::LeftButton);
        // After the question whether to replace the old file, if there is one.
        QTRY_COMPARE(boxes.texts().size(), name.contains(QLatin1Char('/')) ? 1 : 2);
        QVERIFY2(boxes.texts().last().startsWith(QStringLiteral("TUK nije kopiran")),
                 qPrintable(boxes.texts().last()));
        QVERIFY(Form7->isVisible());
        // For the missing folder the test expects readAll to report "<missing>". For the long name
        // the old content must be intact.
        QCOMPARE(readAll(file),
                 name.contains(QLatin1Char('/')) ? QByteArray("<missing>") : QByteArray("1 1\r\n"));
        // Only the old file may carry the K run, so nothing half-written is left beside it. The
        // missing-folder row has none.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files).filter(QStringLiteral("KKKK")).size(),
                 name.contains(QLatin1Char('/')) ? 0 : 1);
    }

    // ---- "Provjera rezultata"

    void loadAndScrollThirtyRows() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form4->show();
        // Before any load the scroll bar and print button are hidden and counting is disabled.
        QVERIFY(Form4->ScrollBar1->isHidden());
        QVERIFY(Form4->ButtonPrint->isHidden());
        QVERIFY(!Form4->SpeedButton3->isEnabled());
        load(tukFile(QStringLiteral("TRIDESET"), 30));
        // Thirty rows in file order with places 1 to 30 and no hits yet.
        QCOMPARE(Form4->resultList.size(), std::size_t(30));
        QCOMPARE(serials().first(), 1);
        QCOMPARE(serials().last(), 30);
        QCOMPARE(hits(), QList<int>(30, 0));
        QVERIFY(Form4->ScrollBar1->isVisible());
        QVERIFY(Form4->ButtonPrint->isVisible());
        QVERIFY(Form4->SpeedButton3->isEnabled());
        // Places 1 ... 23, then 8 ... 30 at the end of the scroll bar.
        QCOMPARE(Form4->ListBox1->count(), 23);
        QCOMPARE(Form4->resultTopRow, 0);
        // A line starts with the row's number followed by two spaces.
        QVERIFY(Form4->ListBox1->item(0)->text().startsWith(QStringLiteral("1  ")));
        QCOMPARE(Form4->ScrollBar1->maximum(), 7);
        Form4->ScrollBar1->setValue(Form4->ScrollBar1->maximum());
        // Setting the bar to its maximum moves resultTopRow to 7.
        QCOMPARE(Form4->resultTopRow, 7);
        QCOMPARE(Form4->ListBox1->count(), 23);
        QVERIFY(Form4->ListBox1->item(0)->text().startsWith(QStringLiteral("8  ")));
        QVERIFY(Form4->ListBox1->item(22)->text().startsWith(QStringLiteral("30  ")));
        // The last cell of a line is the hit count, 0 before any count.
        QVERIFY(Form4->ListBox1->item(22)->text().endsWith(QStringLiteral("  0")));
        // A short table: one page, no scrolling.
        load(tukFile(QStringLiteral("PET"), 5));
        QCOMPARE(Form4->ListBox1->count(), 5);
        QCOMPARE(Form4->ScrollBar1->maximum(), 0);
        QVERIFY(boxes.texts().isEmpty());
    }

    void countingSortsFromTheCurrentOrder() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form1->TUK.clear();
        // Each of the five rows can be traced against the result: all "0" scores 0, all "1" 13,
        // all "2" 0, twelve "1" then "0" scores 12, and five "1" then eight "0" scores 5.
        writeFile(path(QStringLiteral("PET.TUK")),
                  QByteArray::fromStdString(
                      tukFileBytes(table({"0000000000000", "1111111111111", "2222222222222",
                                          "1111111111110", "1111100000000"}))));
        Form4->show();
        load(path(QStringLiteral("PET")));
        Form4->ScrollBar1->setValue(0);
        typeResult(QStringLiteral("1111111111111"));
        QTest::mouseClick(Form4->SpeedButton3, Qt::LeftButton);
        // Sorted by hits, highest first: 13, 12 and 5 give serials 2, 4, 5. The two zeros keep
        // their earlier order, 1 before 3.
        QCOMPARE(serials(), (QList<int>{2, 4, 5, 1, 3}));
        QCOMPARE(hits(), (QList<int>{13, 12, 5, 0, 0}));
        // The first line holds the record's number, its signs and its 13 hits, separated by two
        // spaces.
        QCOMPARE(Form4->ListBox1->item(0)->text(), QStringLiteral("2  1111111111111  13"));
        // Enter in the field of match 13 counts again, from the order the list has now.
        typeResult(QStringLiteral("2222222222222"));
        QTest::keyClick(Form4->Edit(13), Qt::Key_Return);
        // Against all "2" only serial 3 hits, 13 times. The zeros keep the order 2, 4, 5, 1 from
        // the last count; file order would give 1, 2, 4, 5.
        QCOMPARE(serials(), (QList<int>{3, 2, 4, 5, 1}));
        QCOMPARE(hits(), (QList<int>{13, 0, 0, 0, 0}));
        // A count moves the view back to the first row.
        QCOMPARE(Form4->resultTopRow, 0);
        // Enter in the table name reloads: the file's order and no hits.
        QTest::keyClick(Form4->Edit14, Qt::Key_Return);
        // The reload reads the file again, so serials return to file order and hits to 0.
        QCOMPARE(serials(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(hits(), QList<int>(5, 0));
        QVERIFY(boxes.texts().isEmpty());
    }

    void wrongResultsChangeNothing_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        // One empty field gives the short message without naming a field.
        QTest::newRow("empty field") << "111111111111_"
                                     << "Krivi unos kombinacije !";
        QTest::newRow("all empty") << "_____________"
                                   << "Krivi unos kombinacije !";
        // A digit outside 1, 0, 2 gets the long message naming the field and the digit.
        QTest::newRow("3 in match 13")
            << "1111111111113"
            << "Krivi unos kombinacije ! U polju 13 stoji \"3\", a rezultat utakmice može biti "
               "samo 1, 0 ili 2.";
        QTest::newRow("9 in match 1") << "9111111111111"
                                      << "Krivi unos kombinacije ! U polju 1 "
                                         "stoji \"9\", a rezultat utakmice "
                                         "može biti samo 1, 0 ili 2.";
        // Field 1 empty with a 3 in field 13 expects the short message, not the one about "3".
        QTest::newRow("empty before a 3") << "_111111111113"
                                          << "Krivi unos kombinacije !";
        // Field 1 empty with 'x' in field 4 expects the integer-conversion message for 'x'.
        QTest::newRow("letter before an empty field") << "_11x111111111"
                                                      << "'x' nije ispravan cijeli broj.";
    }
    void wrongResultsChangeNothing() {
        QFETCH(QString, result);
        QFETCH(QString, message);
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form4->show();
        load(tukFile(QStringLiteral("TRIDESET"), 30));
        Form4->ScrollBar1->setValue(0);
        // The first count with all "0" gives a sorted order that differs from the file's. That
        // order must survive the wrong entry.
        typeResult(QStringLiteral("0000000000000"));
        QTest::mouseClick(Form4->SpeedButton3, Qt::LeftButton);
        const QList<int> order = serials();
        const QList<int> counted = hits();
        // The view is scrolled to 4 so the test can show that a rejected entry does not move it
        // back to 0.
        Form4->ScrollBar1->setValue(4);
        typeResult(result);
        QTest::keyClick(Form4->Edit(13), Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(serials(), order);
        QCOMPARE(hits(), counted);
        // A rejected count leaves the order, the hits and the first row shown unchanged.
        QCOMPARE(Form4->resultTopRow, 4);
        // The notice is the window's own: coming back from it keeps the scroll bar.
        QVERIFY(Form4->ScrollBar1->isVisible());
    }

    void enterInTheLastFieldCountsBeforeAnyLoad() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form4->show();
        // Focus moves on Return are checked through QApplication::focusWidget, which needs the
        // window to be active.
        QApplication::setActiveWindow(Form4);
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        // Enter in fields 1 ... 12 moves on.
        Form4->Edit(3)->setFocus();
        // Return in fields 1 to 12 moves focus to the next field instead of counting.
        QTest::keyClick(Form4->Edit(3), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Form4->Edit(4));
        // In field 13 it counts, also while "Prebroji pogotke" is disabled.
        QVERIFY(!Form4->SpeedButton3->isEnabled());
        // With no table loaded and all fields empty, the count still runs and rejects the empty
        // fields.
        QTest::keyClick(Form4->Edit(13), Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Krivi unos kombinacije !")});
    }

    void chosenFileUntilTheNameIsEdited() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form4->show();
        const QString typed = tukFile(QStringLiteral("UPISANA"), 4);
        const QString chosen = tukFile(QStringLiteral("ODABRANA"), 6);
        Form4->Edit14->setText(typed);
        // Button1's chooser is answered with ODABRANA.TUK while Edit14 shows UPISANA.
        answerFileDialogsWith(chosen + QStringLiteral(".TUK"));
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        // The chosen file does not replace the text in Edit14.
        QCOMPARE(Form4->Edit14->text(), typed);
        QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
        // SpeedButton1 loads the chosen file's six rows, not the four of the name on view.
        QCOMPARE(Form4->resultList.size(), std::size_t(6));
        QTest::keyClicks(Form4->Edit14, QStringLiteral("X"));
        // Typing X and erasing it returns the text to the same name, yet the edit alone drops the
        // chosen file. Return then loads UPISANA's four rows.
        QTest::keyClick(Form4->Edit14, Qt::Key_Backspace);
        QTest::keyClick(Form4->Edit14, Qt::Key_Return);
        QCOMPARE(Form4->resultList.size(), std::size_t(4));
        // No file of that name, or no name at all: nothing happens.
        load(path(QStringLiteral("NEMA")));
        // A name with no file, or no name at all, loads nothing, shows nothing and keeps the four
        // rows.
        load(QString());
        QCOMPARE(Form4->resultList.size(), std::size_t(4));
        QVERIFY(boxes.texts().isEmpty());
    }

    void badFilesKeepTheTable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("word") << QByteArray("19204678 1\r\nabc 2\r\n")
                              << "u retku 2, na mjestu 1 \"abc\" nije broj";
        // The code must lie in the range given in the message.
        QTest::newRow("code past the last combination")
            << QByteArray("1 1\n44739243 3\n")
            << "u retku 2, na mjestu 1 \"44739243\" nije kod kombinacije (0 ... 44739242)";
        // In "1 99999999999" the second number starts at column 3, after "1" and the space.
        QTest::newRow("place too large") << QByteArray("1 99999999999\n")
                                         << "u retku 1, na mjestu 3 redni broj \"99999999999\" je "
                                            "prevelik";
        // A code inside the range can still be refused for standing for a combination with a sign
        // other than 1, 0 and 2.
        QTest::newRow("code with a sign 3")
            << QByteArray("19204678 1\r\n447 2\r\n")
            << "u retku 2, na mjestu 1 \"447\" nije kod kombinacije znakova 1, 0 i 2";
        // The place on a line of its own is refused; each line must carry both numbers.
        QTest::newRow("place on the next line") << QByteArray("19204678\r\n1\r\n")
                                                << "u retku 1 je samo jedan broj, a redak ima dva "
                                                   "broja: kod kombinacije i redni broj.";
        QTest::newRow("a number left over")
            << QByteArray("19204678 1\r\n22369621 2 3\r\n")
            << "u retku 2 je više od dva broja, a redak ima dva broja";
        // An empty file and one with only blank or whitespace lines both count as having no
        // combinations.
        QTest::newRow("empty file") << QByteArray() << "nema kombinacija. Tablica ostaje";
        QTest::newRow("only blank lines") << QByteArray("\r\n \t\r\n") << "nema kombinacija.";
    }
    void badFilesKeepTheTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form4->show();
        // A good 25-row table scrolled to row 2 is what a refused file must leave untouched.
        load(tukFile(QStringLiteral("DOBRA"), 25));
        Form4->ScrollBar1->setValue(2);
        writeFile(path(QStringLiteral("LOSA.TUK")), bytes);
        load(path(QStringLiteral("LOSA")));
        QCOMPARE(boxes.texts().size(), 1);
        // The single box names the problem, the file's native path and ends with the sentence
        // saying the table stays.
        QVERIFY2(boxes.texts().first().contains(message), qPrintable(boxes.texts().first()));
        QVERIFY(boxes.texts().first().contains(
            QDir::toNativeSeparators(path(QStringLiteral("LOSA.TUK")))));
        QVERIFY(boxes.texts().first().endsWith(QStringLiteral("Tablica ostaje kakva je bila.")));
        QCOMPARE(Form4->resultList.size(), std::size_t(25));
        QCOMPARE(Form4->resultTopRow, 2);
        // The page still starts at place 3 (top row 2 + 1).
        QVERIFY(Form4->ListBox1->item(0)->text().startsWith(QStringLiteral("3  ")));
    }

    void rowCellWidths_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("digits");
        // N = 5 takes one digit and N = 1200 four; cell 1 must widen with the digit count.
        QTest::newRow("N = 5") << 5 << 1;
        QTest::newRow("N = 1200") << 1200 << 4;
    }
    void rowCellWidths() {
        QFETCH(int, n);
        QFETCH(int, digits);
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form4->show();
        load(tukFile(QStringLiteral("N"), static_cast<std::size_t>(n)));
        // Letters M of the list's font; a cell is a whole number of pixels.
        const qreal m = QFontMetricsF(Form4->ListBox1->font()).horizontalAdvance(QLatin1Char('M'));
        // Cells are whole pixels, so a width within one pixel of its M multiple passes.
        const auto near = [](int pixels, qreal width) { return qAbs(pixels - width) <= 1.0; };
        for (bool selected : {false, true}) {
            // The image starts green. Only four runs are allowed, none of them green, so the row
            // must cover all 300 pixels.
            QImage image(300, 15, QImage::Format_RGB32);
            image.fill(Qt::green);
            QPainter painter(&image);
            Form4->ListBox1DrawItem(painter, 0, QRect(0, 0, 300, 15), selected);
            painter.end();
            // Runs of one colour along the bottom line, which holds no text.
            QList<QPair<QColor, int>> runs;
            for (int x = 0; x < image.width(); ++x) {
                // y = 14 is the bottom line, where only cell backgrounds show and no glyphs break
                // the runs.
                const QColor c = image.pixelColor(x, 14);
                if (runs.isEmpty() || runs.last().first != c) runs.append({c, 0});
                ++runs.last().second;
            }
            // Unselected runs are silver, white, teal, white; selected runs are red, blue, white,
            // blue.
            const QColor row = selected ? QColor(0, 0, 255) : QColor(Qt::white);
            const QList<QColor> colours = {selected ? QColor(Qt::red) : QColor(192, 192, 192), row,
                                           selected ? QColor(Qt::white) : QColor(0, 128, 128), row};
            QCOMPARE(runs.size(), 4);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(runs[i].first, colours[i]);
            // Cell 1: "MM" and the digits of N. Then gap, cell 2 (the row's colour, as wide
            // as cell 1) and gap; cell 3: 17 letters M; then gap, cell 4 and the row.
            QVERIFY2(near(runs[0].second, (2 + digits) * m),
                     qPrintable(QString::number(runs[0].second)));
            // Run 2 is the 2-pixel gap, a cell as wide as cell 1 and another 2-pixel gap. For N =
            // 5 that is 3 · M + 4 pixels.
            QVERIFY(near(runs[1].second, 2 + (2 + digits) * m + 2));
            // Run 3 is the signs cell, 17 letters M wide.
            QVERIFY(near(runs[2].second, 17 * m));
        }
    }

    // A table of a million rows and more: seven-digit places, and the list still shows every
    // cell whole, the hits too; the signs stand in groups of 3, 3, 3 and 4.
    void sevenDigitPlacesLeaveTheHitsWhole() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        Form4->show();
        load(tukFile(QStringLiteral("TRI"), 3));
        typeResult(QStringLiteral("1111111111111"));
        // A count first puts the window in the state where hits are shown.
        QTest::mouseClick(Form4->SpeedButton3, Qt::LeftButton);
        // The rows are drawn from the table: the same record a million and a half times over.
        Combination* rec = pool_.make();
        rec->code = codeOfText("1021100221012");
        rec->serial = 1594323;
        rec->np = 13;
        // The list holds kAllCombinations (3^13 = 1594323) copies of one pointer, which is enough
        // rows to need seven-digit places without that many records.
        Form4->resultList.assign(std::size_t(kAllCombinations), rec);
        Form4->resultTopRow = kAllCombinations - 1;
        const int width = Form4->ListBox1->viewport()->width();
        const QFont font = Form4->ListBox1->font();
        const auto cells =
            resultRowCells(*rec, std::size_t(kAllCombinations - 1), std::size_t(kAllCombinations),
                           0, 0, ui::FontTextMetrics{QFontMetrics(font)});
        // The hits cell must end inside the list's viewport; the message shows left, width and
        // viewport width.
        QVERIFY2(cells[kHitsCell].left + cells[kHitsCell].width <= width,
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(cells[kHitsCell].left)
                                .arg(cells[kHitsCell].width)
                                .arg(width)));
        // The place is the row index + 1 followed by a dot: 1594322 + 1 = 1594323.
        QCOMPARE(cells[kPlaceCell].text, std::string("1594323."));
        // The 13 signs appear in groups of 3, 3, 3 and 4 separated by spaces.
        QCOMPARE(cells[kSignsCell].text, std::string("102 110 022 1012"));

        // Painted: the hits cell's "13" in black on white, and the row's white after it.
        QImage image(width, 15, QImage::Format_RGB32);
        image.fill(Qt::green);
        QPainter painter(&image);
        Form4->ListBox1DrawItem(painter, 0, QRect(0, 0, width, 15), false);
        painter.end();
        const ResultCell& hits = cells[kHitsCell];
        int dark = 0;
        // More than ten dark pixels inside the hits cell show that the "13" was drawn and not
        // clipped.
        for (int x = hits.left; x < hits.left + hits.width; ++x)
            for (int y = 0; y < 15; ++y)
                if (image.pixelColor(x, y).lightness() < 100) ++dark;
        QVERIFY(dark > 10);
        // The row's white continues after the last cell to the viewport's edge.
        QCOMPARE(image.pixelColor(width - 1, 14), QColor(Qt::white));
        // The last sign cell ends before the hits cell: its last pixel column is teal.
        QCOMPARE(image.pixelColor(hits.left - 3, 14), QColor(0, 128, 128));
        // The 1594323 pointers to one record are dropped before cleanup() destroys the windows.
        Form4->resultList.clear();
    }

    // After a count the line above the list says how many have 13, 12, 11 and 10 hits; a new
    // load clears it until the next count.
    void hitsLineAboveTheList() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        // Against all "1" these rows score 13, 12, 11, 0, 11 and 10 hits: one 13, one 12, two 11
        // and one 10.
        writeFile(path(QStringLiteral("SEST.TUK")),
                  QByteArray::fromStdString(
                      tukFileBytes(table({"1111111111111", "1111111111110", "1111111111102",
                                          "0000000000000", "1111111111120", "1111111111000"}))));
        Form4->show();
        load(path(QStringLiteral("SEST")));
        QCOMPARE(Form4->LabelPogoci->text(), QString());
        typeResult(QStringLiteral("1111111111111"));
        QTest::keyClick(Form4->Edit(13), Qt::Key_Return);
        QCOMPARE(Form4->LabelPogoci->text(),
                 QStringLiteral("13 pogodaka: 1, 12 pogodaka: 1, 11 pogodaka: 2, 10 pogodaka: 1"));
        QVERIFY(Form4->LabelPogoci->isVisible());
        // The hits line sits fully above the list.
        QVERIFY(Form4->LabelPogoci->geometry().bottom() < Form4->ListBox1->geometry().top());
        typeResult(QStringLiteral("0000000000000"));
        // Against all "0" only the all-"0" row reaches 10 or more: 13 hits. Every other row has at
        // most three "0" signs.
        QTest::keyClick(Form4->Edit(13), Qt::Key_Return);
        QCOMPARE(Form4->LabelPogoci->text(),
                 QStringLiteral("13 pogodaka: 1, 12 pogodaka: 0, 11 pogodaka: 0, 10 pogodaka: 0"));
        // A reload empties the line until the next count.
        QTest::keyClick(Form4->Edit14, Qt::Key_Return); // reload
        QCOMPARE(Form4->LabelPogoci->text(), QString());
        QVERIFY(boxes.texts().isEmpty());
    }

    void comingBackHidesOnlyTheScrollBar() {
        TempSettings store;
        MessageBoxWatcher boxes;
        ui::createWindows();
        // This menu command opens the results-control window.
        Form2->SpeedButton2Click();
        load(tukFile(QStringLiteral("TRIDESET"), 30));
        Form4->ScrollBar1->setValue(5);
        // SpeedButton2 hides the window and goes back to Form2.
        QTest::mouseClick(Form4->SpeedButton2, Qt::LeftButton);
        QVERIFY(Form4->isHidden());
        QVERIFY(Form2->isVisible());
        Form2->SpeedButton2Click();
        QVERIFY(Form4->isVisible());
        // After coming back only the scroll bar is hidden and reset to 0. The top row 5 and the
        // page from place 6 stay.
        QVERIFY(Form4->ScrollBar1->isHidden());
        QCOMPARE(Form4->ScrollBar1->maximum(), 0);
        QCOMPARE(Form4->resultTopRow, 5);
        QVERIFY(Form4->ListBox1->item(0)->text().startsWith(QStringLiteral("6  ")));
        QVERIFY(Form4->ButtonPrint->isVisible());
        // The output combo starts with no choice made; its last item is the PDF file.
        QCOMPARE(Form4->ComboBox1->currentIndex(), -1);
        QCOMPARE(Form4->ComboBox1->itemText(Form4->ComboBox1->count() - 1),
                 QStringLiteral("PDF datoteka"));
        // A new load shows it again.
        QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
        QVERIFY(Form4->ScrollBar1->isVisible());
        QCOMPARE(Form4->ScrollBar1->maximum(), 7);
        QVERIFY(boxes.texts().isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order, with init,
// cleanup and the data functions around each.
QTEST_MAIN(TukFilesTest)
#include "tst_tukfiles.moc"
