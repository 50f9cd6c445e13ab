/*
 * Makes a row of sign fields take pasted text through pasteIntoSignRow, which reads the signs with
 * pastedSigns and fills either the whole row or the one field. PasteIntoRow is an event filter
 * installed on every field; it turns the paste key, the middle-button release, text drops and the
 * context menu's Paste into that call. It keeps its own copy of the field pointers and finds the
 * watched field's index by search; events it does not take reach the field as usual.
 */
#include "platform/SignRow.h"

#include "core/TextInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

namespace kviro::ui {

namespace {

// The paste entry of a field's standard context menu, by its name or else by its caption.
QAction* pasteAction(QMenu& menu) {
    // The caption is matched as well, for a menu whose paste entry has no object name; the part
    // after a tab, the shortcut, is dropped before comparing.
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu.actions())
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    return nullptr;
}

class PasteIntoRow final : public QObject {
  public:
    PasteIntoRow(const SignRow& row, QObject* parent) : QObject(parent), row_(row) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const int field = indexOf(watched);
        // Not a field of this row: the event passes on.
        if (field < 0) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Keys other than paste go to the field.
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
            paste(field, QClipboard::Clipboard);
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only where the platform has a selection clipboard; elsewhere the field handles the
            // release itself.
            if (mouse->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            paste(field, QClipboard::Selection);
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasText()) return false;
            if (!pasteIntoSignRow(row_, field, drop->mimeData()->text())) QApplication::beep();
            drop->setDropAction(Qt::CopyAction); // a drag from another field leaves it whole
            // Accepted and consumed even when the paste is refused, so the field never inserts the
            // dropped text by itself.
            drop->accept();
            return true;
        }
        case QEvent::ContextMenu:
            contextMenu(field, static_cast<QContextMenuEvent*>(event));
            // Consumed, so the field's default menu never opens.
            return true;
        default:
            return false;
        }
    }

  private:
    int indexOf(QObject* watched) const {
        for (std::size_t i = 0; i < row_.size(); ++i)
            if (row_[i] == watched) return static_cast<int>(i);
        return -1;
    }

    void paste(int field, QClipboard::Mode mode) {
        const QString text = QGuiApplication::clipboard()->text(mode);
        if (!pasteIntoSignRow(row_, field, text)) QApplication::beep();
    }

    // The field's own menu, whose "Paste" goes through the row.
    void contextMenu(int field, QContextMenuEvent* event) {
        QLineEdit* edit = row_[static_cast<std::size_t>(field)];
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        if (QAction* action = pasteAction(*menu)) {
            // The field's own paste slot is cut, so Paste in this menu only goes through the row.
            QObject::disconnect(action, &QAction::triggered, edit, nullptr);
            // Guards the slot should the filter be deleted while the menu is open.
            QPointer<PasteIntoRow> self(this);
            connect(action, &QAction::triggered, this, [self, field] {
                if (self) self->paste(field, QClipboard::Clipboard);
            });
        }
        // Blocks until the menu closes; the unique_ptr then deletes it.
        menu->exec(event->globalPos());
    }

    SignRow row_;
};

} // namespace

bool pasteIntoSignRow(const SignRow& row, int field, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const auto signs = pastedSigns(std::string_view(utf8.constData(), utf8.size()));
    // Text that pastedSigns cannot read changes nothing.
    if (!signs) return false;
    // A full combination fills every field whatever field was pasted into: "1021100221012" puts 1
    // in field 0, 0 in field 1, and so on.
    if (signs->size() == row.size()) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i]->setText(QString::number((*signs)[i]));
        return true;
    }
    // A single sign replaces only the target field; any other count, such as the two signs in
    // "12", is refused.
    if (signs->size() == 1) {
        row[static_cast<std::size_t>(field)]->setText(QString::number(signs->front()));
        return true;
    }
    return false;
}

void takePastedCombinations(const SignRow& row) {
    // The filter is owned by the fields' parent widget, or by the first field when it has none, so
    // it is deleted with them.
    QObject* owner = row.front()->parentWidget();
    auto* filter = new PasteIntoRow(row, owner ? owner : row.front());
    for (QLineEdit* edit : row)
        edit->installEventFilter(filter);
}

} // namespace kviro::ui
