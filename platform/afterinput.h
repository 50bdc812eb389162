#pragma once
// What a field's check has to tell when the user leaves the field, told once the input that left
// it is done: the focus is where the user put it and a click that left the field has been carried
// out (a box shown from inside the focus change would pull the focus back and swallow the click).
#include <QWidget>
#include <functional>

// Runs Tell after the current event, and after the mouse buttons are up; never when the owner is
// gone or its window no longer shown (closed by the same input).
void AfterInput(QWidget* owner, std::function<void()> Tell);
