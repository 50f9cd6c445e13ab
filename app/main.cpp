#include "app/Menu.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <exception>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kviro::ui::nameApplication();

    // The installed desktop entry of the same id, and the icon of every window (title bars, task
    // switcher) in the sizes the build rendered.
    QGuiApplication::setDesktopFileName(QStringLiteral(KVIRO_APP_ID));
    QIcon icon;
    const QDir icons(QStringLiteral(":/icon"));
    for (const QString& file : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(file));
    QApplication::setWindowIcon(icon);

    int rc = 0;
    try {
        kviro::ui::createWindows();
        rc = QApplication::exec();
    } catch (const std::exception& e) {
        kviro::ui::errorNotice(nullptr, QString::fromLocal8Bit(e.what()));
    }
    kviro::ui::destroyWindows();
    Q_UNUSED(rc);
    return 0;
}
