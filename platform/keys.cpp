/*
 * Maps Qt key events to virtual-key codes and typed bytes, a narrower mapping than
 * platform/keyboard.h's: it has no keypad codes, no OEM punctuation and only the keys in its
 * switch.
 */
#include "platform/keys.h"

#include <QKeyEvent>

#include "platform/codepage.h"

uint16_t VirtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  // Qt digit key 5 gives '0' + 5, the same code; keys past the switch give 0.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<uint16_t>('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<uint16_t>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      return 0;
  }
}

char KeyCharOf(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Backspace:
      return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  const QString t = e->text();
  // Only a single character at 32 or above counts, and it must convert to exactly one byte; Tab,
  // whose text is a control character, therefore types nothing here.
  if (t.size() != 1 || t.at(0).unicode() < 32) return 0;
  const std::string b = fromQ(t);
  return b.size() == 1 ? b[0] : 0;
}
