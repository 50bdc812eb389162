#pragma once
// The window's default button and the key that presses it (made in forms.cpp).
class QKeyEvent;
class QPushButton;
class QWidget;

// The window's default button that Enter presses: shown and enabled; nullptr when none.
QPushButton* DefaultButtonOf(QWidget* window);
// Plain Enter or the keypad's Enter.
bool IsEnterKey(const QKeyEvent* e);
