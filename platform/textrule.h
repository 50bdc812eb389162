#pragma once
// A mask edit's rule over its whole text, for what its filter of typed characters does not see
// (made in maskedit.cpp): the editing keys (Ctrl+Z, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A, Backspace,
// Delete) work as in a plain edit, then a text the rule refuses is not made and a beep sounds;
// drops, the menu and an input method meet the rule too. Typed characters meet OnKeyPress alone.
// Only for an edit without a mask.
#include <functional>
#include <string>

class TMaskEdit;

void SetTextRule(TMaskEdit* edit, std::function<bool(const std::string& Text)> rule);
