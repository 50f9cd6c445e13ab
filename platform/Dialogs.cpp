/*
 * Message boxes and choosers of the program, each captioned with applicationTitle and shown inside
 * a CursorPause, so no wait cursor stays over them. runDialog goes through a replaceable runner
 * kept in a function-local static; an empty runner falls back to the dialog's own exec().
 */
#include "platform/Dialogs.h"

#include "platform/BusyCursor.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace kviro::ui {

namespace {
DialogRunner& runner() {
    static DialogRunner r;
    return r;
}
} // namespace

QString applicationTitle() { return QStringLiteral("KVIRO 13"); }

void nameApplication() { QApplication::setApplicationName(QStringLiteral("KVIRO")); }

bool installCroatianTranslations() {
    // Function-local static: a translator once installed is kept, parented to qApp, and a second
    // call returns at once.
    static QTranslator* installed = nullptr;
    if (installed) return true;
    // With no application object nothing is installed or kept, so a later call can still try.
    if (!qApp) return false;
    auto* translator = new QTranslator(qApp);
    // Qt's own folder first, then where Debian keeps it when Qt was moved.
    for (const QString& dir : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QStringLiteral("/usr/share/qt6/translations")}) {
        if (translator->load(QStringLiteral("qtbase_hr"), dir) &&
            QCoreApplication::installTranslator(translator)) {
            installed = translator;
            return true;
        }
    }
    // No folder had the file: the translator is dropped and Qt's English texts stay.
    delete translator;
    return false;
}

// A box opened in the middle of a long command shows the ordinary pointer: CursorPause.

void notice(QWidget* parent, const QString& text) {
    const CursorPause pause;
    QMessageBox::information(parent, applicationTitle(), text, QMessageBox::Ok);
}

void errorNotice(QWidget* parent, const QString& text) {
    const CursorPause pause;
    QMessageBox::critical(parent, applicationTitle(), text, QMessageBox::Ok);
}

bool confirm(QWidget* parent, const QString& text) {
    const CursorPause pause;
    // No is the default button; any answer but Yes gives false.
    return QMessageBox::question(parent, applicationTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void conversionError(QWidget* parent, const QString& text, bool integer) {
    errorNotice(parent, integer ? QStringLiteral("'%1' nije ispravan cijeli broj.").arg(text)
                                : QStringLiteral("'%1' nije ispravan broj.").arg(text));
}

int runDialog(QDialog& dialog) {
    const CursorPause pause;
    // An empty std::function tests false and the dialog's own exec() runs.
    return runner() ? runner()(dialog) : dialog.exec();
}

void setDialogRunner(DialogRunner r) { runner() = std::move(r); }

} // namespace kviro::ui
