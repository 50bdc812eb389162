#pragma once
// Virtual-key codes of the window-class library and their mapping from Qt key events.
#include <cstdint>

class QKeyEvent;

constexpr uint16_t VK_BACK = 8;
constexpr uint16_t VK_TAB = 9;
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_SHIFT = 16;
constexpr uint16_t VK_CONTROL = 17;
constexpr uint16_t VK_MENU = 18;
constexpr uint16_t VK_ESCAPE = 27;
constexpr uint16_t VK_SPACE = 32;
constexpr uint16_t VK_PRIOR = 33;
constexpr uint16_t VK_NEXT = 34;
constexpr uint16_t VK_END = 35;
constexpr uint16_t VK_HOME = 36;
constexpr uint16_t VK_LEFT = 37;
constexpr uint16_t VK_UP = 38;
constexpr uint16_t VK_RIGHT = 39;
constexpr uint16_t VK_DOWN = 40;
constexpr uint16_t VK_INSERT = 45;
constexpr uint16_t VK_DELETE = 46;
constexpr uint16_t VK_F1 = 112;

// The virtual-key code of a key event; 0 for keys without one.
uint16_t VirtualKeyOf(const QKeyEvent* e);
// The character a key press types (Backspace gives 8, Enter 13, Escape 27), as a Windows-1250
// byte; 0 when it types none.
char KeyCharOf(const QKeyEvent* e);
