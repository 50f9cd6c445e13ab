// The busy cursor over the program's windows while a command holds the main thread for a while
// (a large file read, a report on a large table). Restored however the command ends.
#pragma once

#include <QCursor>
#include <QList>

namespace kviro::ui {

class BusyCursor {
  public:
    // `on` false: nothing happens (for commands that are long only on large tables).
    explicit BusyCursor(bool on = true);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    // How many busy cursors are up now (nested commands each count).
    static int active();

  private:
    bool on_;
};

// Lifts every cursor the program has put over its windows while it lives (a question or notice
// in the middle of a long command shows the ordinary pointer), and puts them back after.
class CursorPause {
  public:
    CursorPause();
    ~CursorPause();
    CursorPause(const CursorPause&) = delete;
    CursorPause& operator=(const CursorPause&) = delete;

  private:
    QList<QCursor> lifted_; // innermost first
};

} // namespace kviro::ui
