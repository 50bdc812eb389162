#pragma once
// A control that holds the user's choice of how a window works (how its save lays a file out),
// which no file gives: the form's start values leave it as the user set it for the session.
#include <QWidget>

void KeepSessionChoice(QWidget& control);
