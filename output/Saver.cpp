/*
 * Dialog that copies the TUK held by Form1 to a file the user names. The edit holds the name
 * without its .TUK ending; the folder chooser fills it and Kopiraj appends the ending, asks before
 * replacing an existing file, writes the bytes and on success tells MrezaForm before showing it
 * again. Otkaži, Esc and the close button all hide the dialog and show MrezaForm. Form7 points at
 * the dialog built last.
 */
#include "output/Saver.h"

#include "core/TukFile.h"
#include "more/Fi.h"
#include "mreza/Mreza.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"
#include "platform/Widgets.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Set by the constructor; null until one is built.
TForm7* Form7 = nullptr;

namespace {
// Enter is for "Kopiraj" alone.
const auto button = kviro::ui::dialogButton;
} // namespace

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
    Form7 = this;
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Kopiranje TUK na disk i/ili disketu"));
    setFixedSize(307, 135);
    setModal(false);

    Label1 =
        kviro::ui::control<QLabel>(this, "Label1", QRect(10, 10, 287, 18),
                                   QStringLiteral("Odredite ime pod kojim želite kopirati TUK"));
    Label1->setFont(kviro::ui::arial(12, true));

    Edit1 = kviro::ui::control<QLineEdit>(this, "Edit1", QRect(10, 36, 200, 24));
    Edit1->setFont(kviro::ui::arial(13, true));
    Edit1->setStyleSheet(QStringLiteral("background: rgb(255, 255, 149);"));

    BitBtn3 = button(this, "BitBtn3", QStringLiteral("Odredi..."), QRect(218, 35, 79, 26));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("Kopiraj"), QRect(60, 94, 90, 28));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("Otkaži"), QRect(158, 94, 90, 28));
    BitBtn1->setDefault(true); // Enter

    SaveDialog1 = new QFileDialog(this, QStringLiteral("Odredite direktorij za snimanje"));
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets a name that does not exist yet be typed.
    SaveDialog1->setFileMode(QFileDialog::AnyFile); // in a folder that exists

    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    kviro::ui::centreOnScreen(this);
}

QString TForm7::withoutTukExtension(const QString& path) {
    // Case-insensitive, so "x.tuk" and "x.TUK" both become "x"; any other name is kept whole.
    if (path.endsWith(QStringLiteral(".TUK"), Qt::CaseInsensitive)) return path.chopped(4);
    return path;
}

void TForm7::BitBtn3Click() {
    if (kviro::ui::runDialog(*SaveDialog1) != QDialog::Accepted) return;
    const QStringList files = SaveDialog1->selectedFiles();
    if (files.isEmpty()) return;
    // The ending is removed because BitBtn1Click appends ".TUK", which would otherwise give
    // "x.TUK.TUK".
    Edit1->setText(withoutTukExtension(QDir::toNativeSeparators(files.first())));
}

void TForm7::BitBtn1Click() {
    if (Edit1->text().isEmpty()) return;
    const QString name = Edit1->text() + QStringLiteral(".TUK");
    const QString shown = kviro::ui::shownFileName(name);
    const QFileInfo existing(name);
    // Only an existing file is asked about, not a folder of that name.
    if (existing.exists() && !existing.isDir() &&
        !kviro::ui::confirm(this, QStringLiteral("Datoteka \"%1\" već postoji. Želite li je "
                                                 "zamijeniti?")
                                      .arg(shown)))
        return; // the dialog stays open for another name
    const std::string bytes = kviro::tukFileBytes(Form1->TUK);
    // A failed copy leaves an earlier file of that name as it was.
    QString reason;
    if (!kviro::ui::writeFileSafely(name, bytes, &reason)) {
        kviro::ui::errorNotice(
            this, QStringLiteral("TUK nije kopiran: datoteku \"%1\" nije moguće zapisati (%2).")
                      .arg(shown, reason));
        return;
    }
    // tukCopied runs before MrezaForm is shown and before the notice is shown over it.
    MrezaForm->tukCopied();
    hide();
    MrezaForm->show();
    kviro::ui::notice(MrezaForm, QStringLiteral("TUK je kopiran u datoteku \"%1\".").arg(shown));
}

void TForm7::BitBtn2Click() {
    hide();
    MrezaForm->show();
}

// Esc and the close button go through Otkaži, so MrezaForm is shown again.
void TForm7::reject() {
    BitBtn2Click();
}
