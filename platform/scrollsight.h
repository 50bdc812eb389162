#pragma once
// Brings the control that has the focus into sight in a window's scroll area: the part of it in
// use (the current cell of a grid, the current tab, the caret of an edit) is shown, a control
// larger than the view from its left or top, never scrolled to its middle.
#include <QRect>

class QScrollArea;
class QWidget;

// The part of w the user works in, in w's coordinates: the current tab of a tab bar, else the
// input-method cursor rectangle a control gives (an edit's caret, a grid's current cell), else
// the whole control.
QRect PartInUse(QWidget* w);

// The least scrolling of area that shows w: on each axis the whole control when the view holds
// it, else its part in use; a part larger than the view shows its start.
void BringIntoSight(QScrollArea* area, QWidget* w);

// From now on the focus entering area, and each key the focused control takes, bring that
// control into sight.
void KeepFocusInSight(QScrollArea* area);
