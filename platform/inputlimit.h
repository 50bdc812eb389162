#pragma once
// A field's limit of characters, held by every way text comes in (typed, pasted by key or menu,
// dropped, the middle button, an input method): the one check of incoming text
// (platform/datatext.h) asks here. Typing stops at the limit, as in a limited edit; a text that
// would pass it is refused whole with a beep and the notice at the field, so nothing is cut later
// without a word.
#include <QString>

class QLineEdit;
class QObject;
class QWidget;

// How the text comes: typed, put in place of the selection (a paste key, the menu, an input
// method), or put in at a point beside the selection (a drop, the middle button).
enum class TIncoming { Typed, Replacing, AtPoint };

// Marks a one-line edit or a multi-line text field as holding at most limit characters; in a
// multi-line one a line break counts two, as its text is written (CR LF).
void LimitInput(QWidget* field, int limit);
// Marks a multi-line text field whose text is sent as one line: a TAB or line break coming in
// becomes one blank (the one-line rule of inputcommit.h), and is counted so.
void SendAsOneLine(QWidget* field, bool on);
bool IsSentAsOneLine(const QWidget* field);
// The same for a field whose own typing stops at the limit (its key handlers see every key typed):
// only what comes by the other ways is checked here.
void LimitInputBeyondTyping(QWidget* field, int limit);
// Whether the text coming into the widget would take its limited field past the limit; then it
// must not go in. Told with a beep and the notice unless typed. A drag's source within the field
// moves its own text there, which adds nothing.
// An input method's commit that replaces a stretch of the text names its length (-1: the
// selection).
bool RefuseOverLimit(QWidget* widget, const QString& incoming, TIncoming how, int replaced = -1,
                     const QObject* dragSource = nullptr);
// A field whose paste runs a rule of its own (not marked here) asks at its paste, told the same
// way.
bool RefusePasteOverLimit(QWidget* field, int limit, const QString& incoming);
// The same question, untold: a drag passing over the field.
bool PassesLimit(const QWidget* widget, const QString& incoming, const QObject* dragSource);

// Whether the edit's mask leaves every position free text (a grid's name cell): its paste goes in
// at the caret and moves what follows on, and the mask's positions are its limit.
bool FreeTextMask(const QLineEdit* edit);
// The positions such an edit's text fills: up to its last one neither unfilled nor a blank (the
// blanks after a name are its padding, room for a paste).
int FilledLength(const QLineEdit* edit);
