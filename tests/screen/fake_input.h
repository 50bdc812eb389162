#pragma once
// Input made by the X server itself (its XTEST extension): presses, moves and keys reach the
// windows as a user's do, through the server's grabs and focus.
#include <QPoint>

namespace fake_input {
// False when the display has no XTEST (or the program runs on no X display).
bool Available();
void MoveTo(QPoint global);
// Buttons 1 left, 2 middle, 3 right.
void Button(int button, bool press);
void Click(int button);
// The server's key code (9 is Escape on the virtual display's keyboard).
void Key(int keycode, bool press);
}  // namespace fake_input
