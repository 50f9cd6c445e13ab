// A row of 13 sign fields (one per match, match 1 first) that takes a pasted combination.
#pragma once

#include <QString>

#include <array>

class QLineEdit;

namespace kviro::ui {

using SignRow = std::array<QLineEdit*, 13>;

// Pasting into any field of the row: text holding the 13 signs of a combination
// ("1021100221012", also with blanks, or "X"/"x" for "0") fills the whole row; a single sign
// replaces the text of the field pasted into; anything else pastes nothing (and beeps), so no
// field is ever left holding what is not a sign. Covers the paste key (Ctrl+V, Shift+Insert),
// "Paste" of the field's context menu, the middle-button paste of X11 and text dropped on a
// field.
void takePastedCombinations(const SignRow& row);

// What a paste of `text` into field `field` (0 ... 12) of the row does; returns whether it
// changed anything.
bool pasteIntoSignRow(const SignRow& row, int field, const QString& text);

} // namespace kviro::ui
