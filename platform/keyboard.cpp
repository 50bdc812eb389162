/*
 * Translates Qt key and mouse state into the window-class library's virtual-key codes, key-data
 * words, typed characters and shift-state sets, and a virtual-key code back into a Qt key. Codes
 * in contiguous runs (digits, letters, function keys, keypad digits) are computed by offset. The
 * rest go through the one table kKeys, which is read in both directions.
 */
#include "platform/keyboard.h"

#include <QGuiApplication>

#include "platform/codepage.h"

namespace {
struct KeyMap {
  int qt;
  Word vk;
};
// The table is searched front to back both ways; where two Qt keys share a code (Tab and Backtab,
// Return and Enter, Equal and Plus), QtKeyOf gives the first one listed.
constexpr KeyMap kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
};
}  // namespace

Word VirtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  const bool keypad = e->modifiers().testFlag(Qt::KeypadModifier);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    // Qt's digit and letter key codes equal their ASCII codes, which are also the virtual-key
    // codes; keypad 7 gives VK_NUMPAD0 + 7 = 0x67.
    return keypad ? static_cast<Word>(VK_NUMPAD0 + (k - Qt::Key_0)) : static_cast<Word>(k);
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Word>(k);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (k - Qt::Key_F1));
  // Keypad operators are checked before the table, which would give the main keyboard's OEM codes;
  // a keypad comma counts as the decimal key.
  if (keypad) {
    switch (k) {
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return VK_DECIMAL;
      case Qt::Key_Asterisk:
        return VK_MULTIPLY;
      case Qt::Key_Plus:
        return VK_ADD;
      case Qt::Key_Minus:
        return VK_SUBTRACT;
      case Qt::Key_Slash:
        return VK_DIVIDE;
      default:
        break;
    }
  }
  for (const KeyMap& m : kKeys) {
    if (m.qt == k) return m.vk;
  }
  return 0;
}

std::intptr_t KeyDataOf(const QKeyEvent* e) {
  // Bit 0 holds the repeat count 1 and the scan code goes in bits 16 and up: keypad 5 gives 1 |
  // 0x4C << 16 = 0x4C0001. Keys not listed get scan code 0.
  std::intptr_t scan = 0;
  if (e->modifiers().testFlag(Qt::KeypadModifier)) {
    switch (e->key()) {
      case Qt::Key_Period:
      case Qt::Key_Comma:
      // Keypad Delete shares its scan code with keypad period and comma, and keypad Insert shares
      // one with keypad 0, so either key reading gives the same data.
      case Qt::Key_Delete:
        scan = 0x53;
        break;
      case Qt::Key_Insert:
      case Qt::Key_0:
        scan = 0x52;
        break;
      case Qt::Key_1:
        scan = 0x4F;
        break;
      case Qt::Key_2:
        scan = 0x50;
        break;
      case Qt::Key_3:
        scan = 0x51;
        break;
      case Qt::Key_4:
        scan = 0x4B;
        break;
      case Qt::Key_5:
        scan = 0x4C;
        break;
      case Qt::Key_6:
        scan = 0x4D;
        break;
      case Qt::Key_7:
        scan = 0x47;
        break;
      case Qt::Key_8:
        scan = 0x48;
        break;
      case Qt::Key_9:
        scan = 0x49;
        break;
      default:
        break;
    }
  } else if (e->key() == Qt::Key_Period) {
    scan = 0x34;
  }
  return 1 | (scan << 16);
}

char CharOf(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return '\t';
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    default:
      break;
  }
  // Ctrl with a letter gives the letter's place in the alphabet (Ctrl+C gives 3). Enter, Tab,
  // Escape and Backspace are settled earlier, whatever modifier is down.
  if (e->modifiers().testFlag(Qt::ControlModifier) && e->key() >= Qt::Key_A &&
      e->key() <= Qt::Key_Z) {
    return static_cast<char>(e->key() - Qt::Key_A + 1);
  }
  const QString t = e->text();
  // Only the first character is converted; a control character or DEL gives 0, as does a
  // conversion that yields no byte.
  if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return 0;
  const std::string s = fromQ(t.left(1));
  return s.empty() ? 0 : s[0];
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  // ssDouble is never set here.
  TShiftState s;
  if (m.testFlag(Qt::ShiftModifier)) s.Include(ssShift);
  if (m.testFlag(Qt::AltModifier)) s.Include(ssAlt);
  if (m.testFlag(Qt::ControlModifier)) s.Include(ssCtrl);
  if (b.testFlag(Qt::LeftButton)) s.Include(ssLeft);
  if (b.testFlag(Qt::RightButton)) s.Include(ssRight);
  if (b.testFlag(Qt::MiddleButton)) s.Include(ssMiddle);
  return s;
}

TShiftState KeyboardShiftState() {
  // queryKeyboardModifiers asks the platform for the state now, not the modifiers of the last
  // event handled.
  return ShiftStateOf(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

short GetKeyState(int vk) {
  const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons b = QGuiApplication::mouseButtons();
  bool down = false;
  switch (vk) {
    case VK_SHIFT:
      down = m.testFlag(Qt::ShiftModifier);
      break;
    case VK_CONTROL:
      down = m.testFlag(Qt::ControlModifier);
      break;
    case VK_MENU:
      down = m.testFlag(Qt::AltModifier);
      break;
    case VK_LBUTTON:
      down = b.testFlag(Qt::LeftButton);
      break;
    case VK_RBUTTON:
      down = b.testFlag(Qt::RightButton);
      break;
    case VK_MBUTTON:
      down = b.testFlag(Qt::MiddleButton);
      break;
    default:
      break;
  }
  // -32768 is the short with only its top bit set, so a down key reads negative; keys other than
  // the six handled always read 0.
  return down ? static_cast<short>(-32768) : 0;
}

Qt::Key QtKeyOf(Word vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return static_cast<Qt::Key>(vk);
  // VK_F1 + 23 is F24. Keypad digits come back as plain digit keys, and keypad operators, which
  // are absent from the table, come back as Key_unknown.
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
    return static_cast<Qt::Key>(Qt::Key_0 + (vk - VK_NUMPAD0));
  for (const KeyMap& m : kKeys) {
    if (m.vk == vk) return static_cast<Qt::Key>(m.qt);
  }
  return Qt::Key_unknown;
}
