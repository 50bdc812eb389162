#pragma once
// Typing over in a line edit: a printable key replaces the character after the caret instead of
// being inserted, so a full line can still be corrected.
#include <functional>

class TEdit;

// Enter: called for the Enter key of the edit (may be empty).
void WlaczNadpisywanie(TEdit* Edycja, std::function<void()> Enter = {});
