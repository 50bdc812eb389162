#pragma once
// A notice of the caller's own text in the form of a refused character's (platform/datatext.h):
// a tip that takes no key, under an area of a field, so that a value a field refuses as its input
// ends is told without taking the keys typed after it.
class QRect;
class QString;
class QWidget;

// At the field (under its first line when it is tall); an earlier notice goes.
void ShowInputNotice(QWidget* field, const QString& text);
// Under the area of the field (in the field's coordinates); an earlier notice goes.
void ShowInputNotice(QWidget* field, const QRect& area, const QString& text);
