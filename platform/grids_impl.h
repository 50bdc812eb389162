// Helpers shared by the grid's source files (storage, geometry, painting, input, editor).
#pragma once

#include <algorithm>
#include <vector>

#include "platform/grids.h"

namespace grids_impl {

inline const char* const kIndexOutOfRange = "Grid index out of range";
inline const char* const kFixedColTooBig = "Fixed column count must be less than column count";
inline const char* const kFixedRowTooBig = "Fixed row count must be less than row count";

// Every grid error raised through this helper surfaces as an EInvalidGridOperation carrying msg.
[[noreturn]] inline void invalidOp(const char* msg) {
  throw EInvalidGridOperation(msg);
}

// Turns Qt button and modifier state into the MK_ bits of a mouse message's WParam. Alt and any
// other buttons have no bit and are dropped.
inline int mkFlags(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  int k = 0;
  if (b.testFlag(Qt::LeftButton)) k |= MK_LBUTTON;
  if (b.testFlag(Qt::RightButton)) k |= MK_RBUTTON;
  if (b.testFlag(Qt::MiddleButton)) k |= MK_MBUTTON;
  if (m.testFlag(Qt::ShiftModifier)) k |= MK_SHIFT;
  if (m.testFlag(Qt::ControlModifier)) k |= MK_CONTROL;
  return k;
}

// Orders the corners, e.g. a=(5,2) and b=(3,7) give Left 3, Top 2, Right 5, Bottom 7.
inline TGridRect normalized(const TGridCoord& a, const TGridCoord& b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// All four edges are inclusive.
inline bool inGridRect(int c, int r, const TGridRect& g) {
  return c >= g.Left && c <= g.Right && r >= g.Top && r <= g.Bottom;
}

// Rotates one element of v from index `from` to index `to`, the others closing up.
template <class T>
void moveItem(std::vector<T>& v, int from, int to) {
  // Equal or out-of-range indices leave v untouched.
  if (from == to || from < 0 || to < 0 || from >= static_cast<int>(v.size()) ||
      to >= static_cast<int>(v.size()))
    return;
  auto b = v.begin();
  // Example: moving 1 to 3 in [a,b,c,d] rotates the range [1,4) and gives [a,c,d,b].
  if (from < to)
    std::rotate(b + from, b + from + 1, b + to + 1);
  else
    std::rotate(b + to, b + from, b + from + 1);
}

// Keeps an index on the same element after moveItem(from, to). The moved element follows to `to`,
// and ones in between shift one step toward the gap. From 1 to 3: pos 1 becomes 3 and pos 2
// becomes 1. From 3 to 1: pos 2 becomes 3. Positions outside the span are kept.
inline void moveAdjust(int& pos, int from, int to) {
  if (pos == from) {
    pos = to;
    return;
  }
  int mn = std::min(from, to);
  int mx = std::max(from, to);
  if (pos >= mn && pos <= mx) pos += from > to ? 1 : -1;
}

}  // namespace grids_impl
