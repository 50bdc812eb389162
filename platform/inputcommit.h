#pragma once
// An input method's committed text in a one-line edit, placed as a plain QLineEdit places it (the
// selection, the replacement range counted from the selection's start, the caret), but put in by
// the edit's own rule, which may refuse it.
#include <functional>
#include <string>

class QLineEdit;
class QString;

// What a one-line field takes of a pasted, dropped or committed text: a single-line field never
// holds a TAB or a line end, so a line end that ends the text is dropped and every other line
// break (CR LF, CR or LF) or TAB becomes one blank.
// The text composed to whole letters first (a letter typed as a letter and a combining accent
// is the one letter).
QString OneLineText(const QString& text);
// Text composed to whole letters (NFC), as every check and field takes what comes in.
QString ComposedText(const QString& text);
std::string OneLineText(const std::string& text);

// Selects what the commit replaces and calls Insert(text); when the rule took nothing, the edit's
// text, selection and caret are as before.
void CommitInputText(QLineEdit* edit, const QString& text, int from, int length,
                     const std::function<void(const QString&)>& Insert);

// The keys that edit rather than type (undo, redo, copy, cut, paste, select all, Backspace,
// Delete): a filter of typed characters lets them through.
class QKeyEvent;
bool IsEditingKey(const QKeyEvent* e);

// Ends the edit's current undo step, as a plain edit does before and after a paste, so that what
// comes next is taken back by Ctrl+Z on its own (a caret move closes a step).
void CloseUndoStep(QLineEdit* edit);

// A paste as a plain edit makes it (one undo step of its own, in place of the selection, the
// edit's validator judging it) of the text as a one-line field takes it.
void PasteLine(QLineEdit* edit, const QString& text);
