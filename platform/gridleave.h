#pragma once
// A button's click leaving a grid's open cell editor (made in grids_editor.cpp). Before the
// editor's text goes to the cell, the editor is sent LeaveCellEvent: an editor that validates
// what it holds on leaving the cell accepts it, leaves the cell so, and notes a refusal, which
// stops the click.
#include <QEvent>

class QWidget;

QEvent::Type LeaveCellEvent();
void NoteCellRefused();
// Whether a refusal was noted since the last call.
bool TakeCellRefused();
// The same for an editor left because the focus went to w (the button a press goes to).
void NoteCellRefusedFor(QWidget* w);
bool TakeCellRefusedFor(QWidget* w);
