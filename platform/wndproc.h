/*
 * Unpacks the general message record into typed key, mouse and scroll views and packs a mouse
 * position back into LPARAM form. Each view is built by value, so a Result a handler sets on it
 * does not reach the TMessage. CM_BASE lies far above WM_USER, so no CM_ number equals a WM_
 * number listed here.
 */
#pragma once
// Window messages as a control's window procedure sees them: the message record, the key, mouse
// and scroll views of it, and the message numbers the controls use.
#include <cstdint>

#include "platform/keyboard.h"
#include "platform/messages.h"

using LRESULT = std::intptr_t;

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// Key messages: CharCode is the virtual key (WM_KEYDOWN) or the character (WM_CHAR).
struct TWMKey {
  UINT Msg = 0;
  Word CharCode = 0;
  LPARAM KeyData = 0;
  LRESULT Result = 0;
};

// Mouse messages: Keys holds the MK_ flags, positions are client pixels.
struct TWMMouse {
  UINT Msg = 0;
  int Keys = 0;
  int XPos = 0;
  int YPos = 0;
  LRESULT Result = 0;
};

// Scroll messages: the SB_ code and the thumb position.
struct TWMScroll {
  UINT Msg = 0;
  int ScrollCode = 0;
  int Pos = 0;
  LRESULT Result = 0;
};

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_USER = 0x0400;
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;

constexpr int MK_LBUTTON = 0x0001;
constexpr int MK_RBUTTON = 0x0002;
constexpr int MK_SHIFT = 0x0004;
constexpr int MK_CONTROL = 0x0008;
constexpr int MK_MBUTTON = 0x0010;

// These name a bar, not what happened to it; the codes below reuse the same small numbers, and
// each vertical code has a horizontal twin of equal value (SB_LINEUP and SB_LINELEFT are both 0).
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

inline TWMKey ToKeyMessage(const TMessage& m) {
  // CharCode keeps only the low 16 bits of WParam.
  return {m.Msg, static_cast<Word>(m.WParam), m.LParam, m.Result};
}
inline TWMMouse ToMouseMessage(const TMessage& m) {
  // Each coordinate is a signed 16-bit half of LParam, so a point left of or above the client area
  // stays negative: LParam 0x0005FFFF gives XPos -1 and YPos 5.
  return {m.Msg, static_cast<int>(m.WParam), static_cast<std::int16_t>(m.LParam & 0xFFFF),
          static_cast<std::int16_t>((m.LParam >> 16) & 0xFFFF), m.Result};
}
inline LPARAM MakeMousePos(int x, int y) {
  // The inverse of ToMouseMessage: x goes in the low half and y in the high half, each cut to 16
  // bits, so (-1, 5) packs to 0x0005FFFF and comes back unchanged; values outside the int16 range
  // do not.
  return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x))) |
                             (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
