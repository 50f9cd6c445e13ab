/*
 * Puts a wait cursor on Qt's override-cursor stack for each BusyCursor that is on and takes it off
 * in its destructor, counting them; CursorPause pops the whole stack and pushes it back afterwards
 * in the order it had.
 */
#include "platform/BusyCursor.h"

#include <QGuiApplication>

namespace kviro::ui {

namespace {
int activeCount = 0; // main thread only, like the cursor itself
} // namespace

BusyCursor::BusyCursor(bool on) : on_(on) {
    if (!on_) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++activeCount;
}

BusyCursor::~BusyCursor() {
    if (!on_) return;
    --activeCount;
    QGuiApplication::restoreOverrideCursor();
}

int BusyCursor::active() {
    return activeCount;
}

CursorPause::CursorPause() {
    while (const QCursor* c = QGuiApplication::overrideCursor()) {
        // overrideCursor is the top of the stack, so the innermost cursor is saved first.
        lifted_.append(*c);
        QGuiApplication::restoreOverrideCursor();
    }
}

CursorPause::~CursorPause() {
    // Reverse order pushes the outermost back first, rebuilding the stack as it was.
    for (auto c = lifted_.crbegin(); c != lifted_.crend(); ++c)
        QGuiApplication::setOverrideCursor(*c);
}

} // namespace kviro::ui
