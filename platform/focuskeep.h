#pragma once
// A control a run disables while it has its window's focus gets the focus back when it is enabled
// again. Qt moves the focus of a disabled control on to the next one (a grid opens its editor
// there, the text selected); the desktop keeps it with the control the user pressed. The user
// pressing a key or a mouse button in that window meanwhile leaves the focus where it is.
// The program putting the focus somewhere itself (SetFocus) also leaves it there.
class QWidget;

// Installed once for the whole application; the forms call it.
void UseFocusKeeping();
// The program chose where the focus goes in the control's window: no control gets it back.
void FocusChosen(const QWidget* control);
