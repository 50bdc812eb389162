#pragma once
// Keys the desktop gives the same meaning in every window, whatever control has the focus:
// Ctrl+Tab and Ctrl+Shift+Tab leave a grid or a memo (which keep Tab for themselves) for the next
// and previous control and elsewhere move as Tab does (inside a page control they turn its pages,
// the focus to the first control of the page turned to), and an Alt
// chord that no accelerator took types nothing.
class QWidget;

// Installed once for the whole application; the forms call it.
void UseWindowKeys();
// The next (or previous) control Tab would reach after leaving `from` and all it holds; nullptr
// when the window has no other.
QWidget* NextControlPast(QWidget* from, bool next);
