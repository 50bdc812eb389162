#pragma once
// The window's default and cancel buttons and the key that presses the default (made in
// forms.cpp).
class QKeyEvent;
class QPushButton;
class QWidget;

// The window's default button that Enter presses: shown and enabled; nullptr when none.
QPushButton* DefaultButtonOf(QWidget* window);
// The window's cancel button that Esc presses (the first one shown and enabled); nullptr when none.
QPushButton* CancelButtonOf(QWidget* window);
// Plain Enter or the keypad's Enter.
bool IsEnterKey(const QKeyEvent* e);
