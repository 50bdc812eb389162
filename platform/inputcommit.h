#pragma once
// An input method's committed text in a one-line edit, placed as a plain QLineEdit places it (the
// selection, the replacement range counted from the selection's start, the caret), but put in by
// the edit's own rule, which may refuse it.
#include <functional>

class QLineEdit;
class QString;

// Selects what the commit replaces and calls Insert(text); when the rule took nothing, the edit's
// text, selection and caret are as before.
void CommitInputText(QLineEdit* edit, const QString& text, int from, int length,
                     const std::function<void(const QString&)>& Insert);
