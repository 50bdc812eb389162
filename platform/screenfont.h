#pragma once
// The screen font: the windows are laid out in pixels for an 8-point sans of Arial metrics at 96
// pixels per inch, so the program chooses such a face explicitly instead of the desktop's default.
#include <QString>

// The family that stands for the Windows sans faces of the layouts (Arial, MS Sans Serif, Tahoma).
extern const char* const ScreenFontFamily;
// Pixel height of the 8-point default font at 96 pixels per inch.
constexpr int ScreenFontPixels = 11;

// Makes the screen font the application's default font; call once after the application object
// exists.
void UseScreenFont();
// The face to ask for in place of a font name of the layouts.
QString ScreenFontFace(const QString& name);
