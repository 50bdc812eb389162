// The grid: window messages, timer, keyboard and mouse.
#include <QApplication>
#include <QKeySequence>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/grids.h"
#include "platform/grids_impl.h"

using namespace grids_impl;

// Messages
// ====================================================================================

LRESULT TCustomGrid::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Runs the message synchronously through WndProc and returns whatever Result the handler left,
  // which stays 0 when none sets it.
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

// With an Application object present, the handler runs inside Application->Invoke; otherwise it is
// called directly.
void TCustomGrid::safeWndProc(TMessage& m) {
  if (Application)
    Application->Invoke(this, [&] { WndProc(m); });
  else
    WndProc(m);
}

void TCustomGrid::WndProc(TMessage& Message) {
  Dispatch(Message);
}

void TCustomGrid::Dispatch(TMessage& m) {
  // Copies CharCode back into WParam, so a handler's change to the key, such as KeyPress zeroing
  // Enter, is visible to whoever sent the message.
  auto key = [&](auto handler) {
    TWMKey k = ToKeyMessage(m);
    (this->*handler)(k);
    m.WParam = k.CharCode;
    m.Result = k.Result;
  };
  // Mouse handlers only hand back Result; the message's coordinates are left as they were.
  auto mouse = [&](auto handler) {
    TWMMouse k = ToMouseMessage(m);
    (this->*handler)(k);
    m.Result = k.Result;
  };
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      key(&TCustomGrid::WMKeyDown);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      key(&TCustomGrid::WMKeyUp);
      break;
    case WM_CHAR:
      key(&TCustomGrid::WMChar);
      break;
    case WM_LBUTTONDOWN:
      mouse(&TCustomGrid::WMLButtonDown);
      break;
    case WM_LBUTTONUP:
      mouse(&TCustomGrid::WMLButtonUp);
      break;
    case WM_LBUTTONDBLCLK:
      mouse(&TCustomGrid::WMLButtonDblClk);
      break;
    case WM_RBUTTONDOWN:
      mouse(&TCustomGrid::WMRButtonDown);
      break;
    case WM_RBUTTONUP:
      mouse(&TCustomGrid::WMRButtonUp);
      break;
    case WM_MBUTTONDOWN:
      mouse(&TCustomGrid::WMMButtonDown);
      break;
    case WM_MBUTTONUP:
      mouse(&TCustomGrid::WMMButtonUp);
      break;
    case WM_MOUSEMOVE:
      mouse(&TCustomGrid::WMMouseMove);
      break;
    case WM_MOUSEWHEEL:
      WMMouseWheel(m);
      break;
    case WM_SETFOCUS:
      WMSetFocus(m);
      break;
    case WM_KILLFOCUS:
      WMKillFocus(m);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // The low word of WParam is the scroll code and the high word the thumb position.
      TWMScroll s{m.Msg, static_cast<int>(m.WParam & 0xFFFF), static_cast<int>(m.WParam >> 16),
                  m.Result};
      if (m.Msg == WM_HSCROLL)
        WMHScroll(s);
      else
        WMVScroll(s);
      m.Result = s.Result;
      break;
    }
    case WM_SIZE:
      WMSize(m);
      break;
    case WM_TIMER:
      WMTimer(m);
      break;
    case WM_CANCELMODE:
      WMCancelMode(m);
      break;
    // Any message not listed here goes to DefaultHandler, which does nothing. That includes the
    // right and middle double-click messages built in viewportEvent.
    default:
      DefaultHandler(m);
      break;
  }
}

void TCustomGrid::DefaultHandler(TMessage&) {}

// messageShift_ is set by the Qt event handlers just before the message is sent. Key and mouse
// handlers read the modifier state from it, not from the message.
void TCustomGrid::WMKeyDown(TWMKey& Msg) {
  KeyDown(Msg.CharCode, messageShift_);
}
void TCustomGrid::WMKeyUp(TWMKey& Msg) {
  KeyUp(Msg.CharCode, messageShift_);
}

// With goEditing on, backspace (8) and codes from 32 up go to the editor. Other codes, such as
// Enter (13) or Esc (27), go to KeyPress, whose possibly changed key is written back into the
// message.
void TCustomGrid::WMChar(TWMKey& Msg) {
  const auto ch = static_cast<unsigned char>(Msg.CharCode);
  if (options_.Contains(goEditing) && (ch == 8 || ch >= 32)) {
    ShowEditorChar(static_cast<char>(ch));
  } else {
    char c = static_cast<char>(ch);
    KeyPress(c);
    Msg.CharCode = static_cast<unsigned char>(c);
  }
}

void TCustomGrid::WMLButtonDown(TWMMouse& Msg) {
  // Down messages add the pressed button to the shift state; up messages pass only the recorded
  // state.
  MouseDown(mbLeft, messageShift_ + ssLeft, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMLButtonUp(TWMMouse& Msg) {
  MouseUp(mbLeft, messageShift_, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMLButtonDblClk(TWMMouse& Msg) {
  // A double click arrives as a MouseDown carrying ssDouble, which MouseDown turns into DblClick.
  MouseDown(mbLeft, messageShift_ + ssLeft + ssDouble, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMRButtonDown(TWMMouse& Msg) {
  MouseDown(mbRight, messageShift_ + ssRight, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMRButtonUp(TWMMouse& Msg) {
  MouseUp(mbRight, messageShift_, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMMButtonDown(TWMMouse& Msg) {
  MouseDown(mbMiddle, messageShift_ + ssMiddle, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMMButtonUp(TWMMouse& Msg) {
  MouseUp(mbMiddle, messageShift_, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMMouseMove(TWMMouse& Msg) {
  MouseMove(messageShift_, Msg.XPos, Msg.YPos);
}

void TCustomGrid::WMMouseWheel(TMessage& Msg) {
  // The delta is the signed high word of WParam, and the position the signed low and high words of
  // LParam. 0xFFFF therefore reads as -1.
  const auto delta = static_cast<std::int16_t>((Msg.WParam >> 16) & 0xFFFF);
  TPoint pos{static_cast<std::int16_t>(Msg.LParam & 0xFFFF),
             static_cast<std::int16_t>((Msg.LParam >> 16) & 0xFFFF)};
  // Result 1 tells the sender that some wheel step was handled.
  Msg.Result = DoMouseWheel(messageShift_, delta, pos) ? 1 : 0;
}

// The selected cells are repainted when focus arrives, and again in WMKillFocus when it leaves.
void TCustomGrid::WMSetFocus(TMessage&) {
  InvalidateGridRect(Selection());
  UpdateEdit();
}

void TCustomGrid::WMKillFocus(TMessage&) {
  InvalidateGridRect(Selection());
}

void TCustomGrid::WMHScroll(TWMScroll& Msg) {
  ModifyScrollBar(SB_HORZ, Msg.ScrollCode, Msg.Pos, true);
}
void TCustomGrid::WMVScroll(TWMScroll& Msg) {
  ModifyScrollBar(SB_VERT, Msg.ScrollCode, Msg.Pos, true);
}

// geometryChanged runs before UpdateScrollRange, the same order event() uses on Show.
void TCustomGrid::WMSize(TMessage&) {
  geometryChanged();
  UpdateScrollRange();
}

// MouseMove draws the sizing line twice around a position change, and the move marker again before
// redrawing it. A further draw at the same spot takes the line or marker away, so the ones on
// screen are removed before the state resets.
void TCustomGrid::WMCancelMode(TMessage&) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (FGridState == gsColSizing || FGridState == gsRowSizing) DrawSizingLine(info);
  if ((FGridState == gsColMoving || FGridState == gsRowMoving) && moveDrawn_) DrawMove();
  scrollTimer_.stop();
  FGridState = gsNormal;
}

void TCustomGrid::WMTimer(TMessage& Msg) {
  // Only timer id 1, the one timerTick sends, is handled, and only during a drag. The moving
  // states pass this check, but only gsSelecting scrolls.
  if (Msg.WParam != 1) return;
  if (FGridState != gsSelecting && FGridState != gsRowMoving && FGridState != gsColMoving) return;
  QPoint p = viewport()->mapFromGlobal(QCursor::pos());
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridScrollDirection dir;
  if (FGridState == gsSelecting) {
    // A cursor left of the fixed columns scrolls left, and one past the last fully visible column
    // scrolls right. The vertical test is independent, so diagonal scrolling is possible.
    if (p.x() < info.Horz.FixedBoundary)
      dir.Include(sdLeft);
    else if (p.x() > info.Horz.FullVisBoundary)
      dir.Include(sdRight);
    if (p.y() < info.Vert.FixedBoundary)
      dir.Include(sdUp);
    else if (p.y() > info.Vert.FullVisBoundary)
      dir.Include(sdDown);
    if (!dir.Empty()) TimedScroll(dir);
  }
}

void TCustomGrid::timerTick() {
  // The scroll timer's tick goes through safeWndProc as WM_TIMER id 1, like any other message.
  TMessage m{WM_TIMER, 1, 0, 0};
  safeWndProc(m);
}

// Moves the anchor and the top-left one cell for each requested direction, but only while the
// anchor can still go that way. With the anchor already at colCount_ - 1, sdRight changes neither.
void TCustomGrid::TimedScroll(TGridScrollDirection Direction) {
  TGridCoord na = FAnchor;
  TGridCoord tl = topLeft_;
  if (Direction.Contains(sdLeft) && FAnchor.X > fixedCols_) {
    --na.X;
    --tl.X;
  }
  if (Direction.Contains(sdRight) && FAnchor.X < colCount_ - 1) {
    ++na.X;
    ++tl.X;
  }
  if (Direction.Contains(sdUp) && FAnchor.Y > fixedRows_) {
    --na.Y;
    --tl.Y;
  }
  if (Direction.Contains(sdDown) && FAnchor.Y < rowCount_ - 1) {
    ++na.Y;
    ++tl.Y;
  }
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  // std::max keeps clamp's lower bound no greater than its upper one when the maximum top-left
  // falls below the fixed count.
  tl.X = std::clamp(tl.X, fixedCols_, std::max(fixedCols_, maxTL.X));
  tl.Y = std::clamp(tl.Y, fixedRows_, std::max(fixedRows_, maxTL.Y));
  // MoveTopLeft and MoveAnchor are only called for a real change, the view first.
  if (tl.X != LeftCol() || tl.Y != TopRow()) MoveTopLeft(tl.X, tl.Y);
  if (na.X != FAnchor.X || na.Y != FAnchor.Y) MoveAnchor(na);
}

// ====================================================================================
// Keyboard
// ====================================================================================

namespace {
// A column 0 wide is hidden: a key that lands on one goes on past it the way it went, or, with
// none shown past it, stops at the last shown one on its way.
int ShownColTowards(const TCustomGrid& g, int ACol) {
  // Example: Col() 2, ACol 5, width 40 at column 3 and 0 from column 4 on. The forward search from
  // 5 finds nothing, and the way back gives 3. With column 3 hidden too, the result is 2.
  const int from = g.Col();
  // Staying put or landing on a shown column needs no search.
  if (ACol == from || g.ColWidths(ACol) > 0) return ACol;
  const int step = ACol > from ? 1 : -1;
  // The search forward stays within the non-fixed columns; the way back stops short of the
  // starting column.
  for (int c = ACol; c >= g.FixedCols() && c < g.ColCount(); c += step)
    if (g.ColWidths(c) > 0) return c;
  for (int c = ACol; c != from; c -= step)
    if (g.ColWidths(c) > 0) return c;
  return from;
}
}  // namespace

// OnKeyDown may change or zero Key, and KeyDown goes on with whatever it leaves.
void TCustomGrid::fireKeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
  fireKeyDown(Key, Shift);
  // A rejected key becomes 0, so no case below matches and only the clamping and hidden-column
  // step run.
  if (!CanGridAcceptKey(Key, Shift)) Key = 0;
  TGridCoord nc = FCurrent;
  TGridCoord ntl = topLeft_;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // A page is the fully visible cells past the left column or top row, at least 1. For example,
  // TopRow 5 and LastFullVisibleCell 14 give 9.
  const int pageWidth = std::max(1, info.Horz.LastFullVisibleCell - LeftCol());
  const int pageHeight = std::max(1, info.Vert.LastFullVisibleCell - TopRow());
  const bool rowSelect = options_.Contains(goRowSelect);
  // Ctrl+Up and Ctrl+Down scroll the view a row without moving the cell. Ctrl+Left and Ctrl+Right
  // page the column and the view together, except in row select.
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case VK_UP:
        --ntl.Y;
        break;
      case VK_DOWN:
        ++ntl.Y;
        break;
      case VK_LEFT:
        if (!rowSelect) {
          nc.X -= pageWidth;
          ntl.X -= pageWidth;
        }
        break;
      case VK_RIGHT:
        if (!rowSelect) {
          nc.X += pageWidth;
          ntl.X += pageWidth;
        }
        break;
      // Ctrl+PgUp and Ctrl+PgDn go to the top row or the last fully visible row of the current
      // view.
      case VK_PRIOR:
        nc.Y = TopRow();
        break;
      case VK_NEXT:
        nc.Y = info.Vert.LastFullVisibleCell;
        break;
      case VK_HOME:
        nc.X = fixedCols_;
        nc.Y = fixedRows_;
        break;
      case VK_END:
        nc.X = colCount_ - 1;
        nc.Y = rowCount_ - 1;
        break;
      default:
        break;
    }
  } else {
    switch (Key) {
      case VK_UP:
        --nc.Y;
        break;
      case VK_DOWN:
        ++nc.Y;
        break;
      case VK_LEFT:
        // In row-select mode, Left and Right scroll the view instead of changing the column.
        if (rowSelect)
          --ntl.X;
        else
          --nc.X;
        break;
      case VK_RIGHT:
        if (rowSelect)
          ++ntl.X;
        else
          ++nc.X;
        break;
      case VK_NEXT:
        // PgDn and PgUp shift both the cell and the top row by a page, so the cell keeps its place
        // in the view.
        nc.Y += pageHeight;
        ntl.Y += pageHeight;
        break;
      case VK_PRIOR:
        nc.Y -= pageHeight;
        ntl.Y -= pageHeight;
        break;
      case VK_HOME:
        // Home and End go to the first or last row in row select, and to the first or last column
        // otherwise.
        if (rowSelect)
          nc.Y = fixedRows_;
        else
          nc.X = fixedCols_;
        break;
      case VK_END:
        if (rowSelect)
          nc.Y = rowCount_ - 1;
        else
          nc.X = colCount_ - 1;
        break;
      case VK_TAB:
        if (!Shift.Contains(ssAlt)) {
          const bool back = Shift.Contains(ssShift);
          // Shift is cleared so that the final FocusCell treats a Shift+Tab move like a plain one.
          Shift = {};
          // One pass over the columns at most: a grid without tab stops keeps its cell.
          for (int guard = 0; guard <= colCount_; ++guard) {
            if (back) {
              --nc.X;
              if (nc.X < fixedCols_) {
                nc.X = colCount_ - 1;
                --nc.Y;
                if (nc.Y < fixedRows_) nc.Y = rowCount_ - 1;
              }
            } else {
              ++nc.X;
              if (nc.X >= colCount_) {
                nc.X = fixedCols_;
                ++nc.Y;
                if (nc.Y >= rowCount_) nc.Y = fixedRows_;
              }
            }
            if ((TabStops(nc.X) && ColWidths(nc.X) > 0) || nc.X == FCurrent.X) break;
          }
        }
        break;
      case VK_F2:
        // F2 switches editor mode on.
        setEditorMode(true);
        break;
      case VK_ESCAPE:
        // Esc takes back what was typed into the editor.
        if (editorMode_ && inplaceEdit_ && inplaceEdit_->isVisible()) {
          inplaceEdit_->SetText(editOriginal_);
          inplaceEdit_->SelectAll();
          // Unless goAlwaysShowEditor keeps it up, the editor is also hidden after the text is
          // restored.
          if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
        }
        break;
      default:
        break;
    }
  }
  // The view is clamped to the fixed count and the maximum top-left, then moved before the cell
  // is.
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  ntl.X = std::clamp(ntl.X, fixedCols_, std::max(fixedCols_, maxTL.X));
  ntl.Y = std::clamp(ntl.Y, fixedRows_, std::max(fixedRows_, maxTL.Y));
  if (ntl.X != LeftCol() || ntl.Y != TopRow()) MoveTopLeft(ntl.X, ntl.Y);
  // The cell is kept inside the non-fixed cells, then pushed off a hidden column in the direction
  // of travel.
  nc.X = std::clamp(nc.X, fixedCols_, colCount_ - 1);
  nc.Y = std::clamp(nc.Y, fixedRows_, rowCount_ - 1);
  nc.X = ShownColTowards(*this, nc.X);
  // FocusCell is only called on a real change. Its last argument is false while Shift is held, and
  // Tab has already cleared Shift.
  if (nc.X != Col() || nc.Y != Row()) FocusCell(nc.X, nc.Y, !Shift.Contains(ssShift));
}

void TCustomGrid::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// OnKeyPress sees the key first. Unless goAlwaysShowEditor is set, Enter then toggles the editor
// and is consumed as 0, which WMChar writes back.
void TCustomGrid::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
  if (!options_.Contains(goAlwaysShowEditor) && Key == '\r') {
    if (editorMode_)
      HideEditor();
    else
      ShowEditor();
    Key = 0;
  }
}

// ====================================================================================
// Mouse
// ====================================================================================

void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                  int& SizingOfs, TGridDrawInfo& FixedInfo) {
  // gsNormal with Index -1 means no sizing line was hit, and then SizingPos and SizingOfs are left
  // untouched.
  State = gsNormal;
  Index = -1;
  if (!options_.Contains(goColSizing) && !options_.Contains(goRowSizing)) return;
  // Walks the grid lines after the fixed area, adding each cell's extent. The hit zone is `range`
  // pixels starting `back` before the line. Lines thinner than 7 get a zone of 7: with width 1,
  // back is 3 and the zone is line-3 to line+4.
  auto axisState = [&](const TGridAxisDrawInfo& a, int pos, TGridState newState) {
    int line = a.FixedBoundary;
    int range = a.EffectiveLineWidth;
    int back = 0;
    if (range < 7) {
      range = 7;
      back = (range - a.EffectiveLineWidth) >> 1;
    }
    for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
      line += a.Extent(i);
      // Cells ending past the drawn boundary are not tested.
      if (line > a.GridBoundary) break;
      if (pos >= line - back && pos <= line - back + range) {
        State = newState;
        SizingPos = line;
        // SizingOfs is the gap between line and cursor, so MouseMove can keep the line under the
        // same grab point as FSizingPos = X + FSizingOfs.
        SizingOfs = line - pos;
        Index = i;
        return;
      }
      line += a.EffectiveLineWidth;
    }
    // When the grid ends inside the view, its far edge also counts, with the index one past the
    // last fully visible cell.
    if (a.GridBoundary == a.GridExtent && pos >= a.GridExtent - back && pos <= a.GridExtent) {
      State = newState;
      SizingPos = a.GridExtent;
      SizingOfs = a.GridExtent - pos;
      Index = a.LastFullVisibleCell + 1;
    }
  };
  // Column sizing is only found in the fixed-row band right of the fixed columns. Row sizing is
  // only found in the fixed-column band below the fixed rows, and only when the column test was
  // not chosen.
  if (X > FixedInfo.Horz.FixedBoundary && options_.Contains(goColSizing)) {
    if (Y >= FixedInfo.Vert.FixedBoundary) return;
    axisState(FixedInfo.Horz, X, gsColSizing);
  } else if (Y > FixedInfo.Vert.FixedBoundary && options_.Contains(goRowSizing)) {
    if (X >= FixedInfo.Horz.FixedBoundary) return;
    axisState(FixedInfo.Vert, Y, gsRowSizing);
  }
}

// These hooks accept every drag and keep the indices. MouseDown calls Begin, MouseMove calls Check
// for each new position, and MouseUp calls End; a false result is honoured at each step.
bool TCustomGrid::BeginColumnDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::CheckColumnDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::EndColumnDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::BeginRowDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::CheckRowDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::EndRowDrag(int&, int&, TPoint) {
  return true;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Focus is taken before the click is handled, unless the grid has no focus policy or is
  // disabled.
  if (focusPolicy() != Qt::NoFocus && isEnabled()) {
    if (!IsActiveControl()) setFocus(Qt::MouseFocusReason);
  }
  if (Button == mbLeft && Shift.Contains(ssDouble)) {
    DblClick();
  } else if (Button == mbLeft) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    // The sizing result is written straight into the grid's state. A non-normal result starts a
    // resize and draws its first line.
    CalcSizingState(X, Y, FGridState, FSizingIndex, FSizingPos, FSizingOfs, info);
    if (FGridState != gsNormal) {
      DrawSizingLine(info);
    } else {
      TGridCoord hit = MouseCoord(X, Y);
      // On a data cell with goEditing, clicking the current cell opens the editor and another cell
      // moves there. Without goEditing, it starts a selection drag with the scroll timer, and
      // Shift moves only the anchor.
      if (hit.X >= fixedCols_ && hit.Y >= fixedRows_) {
        if (options_.Contains(goEditing)) {
          if (hit.X == FCurrent.X && hit.Y == FCurrent.Y) {
            ShowEditor();
          } else {
            MoveCurrent(hit.X, hit.Y, true, true);
            UpdateEdit();
          }
          Click();
        } else {
          FGridState = gsSelecting;
          scrollTimer_.start();
          if (Shift.Contains(ssShift))
            MoveAnchor(hit);
          else
            MoveCurrent(hit.X, hit.Y, true, true);
        }
      } else if (options_.Contains(goRowMoving) && hit.X >= 0 && hit.X < fixedCols_ &&
                 hit.Y >= fixedRows_) {
        FMoveIndex = hit.Y;
        FMovePos = FMoveIndex;
        if (BeginRowDrag(FMoveIndex, FMovePos, {X, Y})) {
          FGridState = gsRowMoving;
          moveDrawn_ = false;
        }
      } else if (options_.Contains(goColMoving) && hit.Y >= 0 && hit.Y < fixedRows_ &&
                 hit.X >= fixedCols_) {
        FMoveIndex = hit.X;
        FMovePos = FMoveIndex;
        if (BeginColumnDrag(FMoveIndex, FMovePos, {X, Y})) {
          FGridState = gsColMoving;
          moveDrawn_ = false;
        }
      }
    }
  }
  // OnMouseDown fires for every button, after the grid has acted.
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  switch (FGridState) {
    case gsSelecting: {
      TGridCoord hit = MouseCoord(X, Y);
      // The anchor follows the cursor over data cells up to one past the last fully visible cell,
      // and only when it changes.
      if (hit.X >= fixedCols_ && hit.Y >= fixedRows_ &&
          hit.X <= info.Horz.LastFullVisibleCell + 1 &&
          hit.Y <= info.Vert.LastFullVisibleCell + 1 &&
          (hit.X != FAnchor.X || hit.Y != FAnchor.Y)) {
        MoveAnchor(hit);
      }
      break;
    }
    case gsColSizing:
    case gsRowSizing:
      DrawSizingLine(info);
      // The old line is drawn again to remove it, then the position updates with the grab offset
      // and the line is drawn in its new place.
      FSizingPos = (FGridState == gsRowSizing ? Y : X) + FSizingOfs;
      DrawSizingLine(info);
      break;
    case gsColMoving:
    case gsRowMoving: {
      TGridCoord hit = MouseCoord(X, Y);
      int pos = FGridState == gsRowMoving ? hit.Y : hit.X;
      const int lo = FGridState == gsRowMoving ? fixedRows_ : fixedCols_;
      // Only a new position at or past the fixed count is offered to the Check hook. origin is a
      // copy, so the hook cannot change FMoveIndex, while its change to pos becomes FMovePos.
      if (pos >= lo && pos != FMovePos) {
        int origin = FMoveIndex;
        bool ok = FGridState == gsRowMoving ? CheckRowDrag(origin, pos, {X, Y})
                                            : CheckColumnDrag(origin, pos, {X, Y});
        if (ok) {
          // moveDrawn_ records whether a marker is on screen, so the old one is removed before the
          // new one is drawn.
          if (moveDrawn_) DrawMove();
          FMovePos = pos;
          DrawMove();
          moveDrawn_ = true;
        }
      }
      break;
    }
    default: {
      // Outside any drag, only the cursor shape changes, to show where a resize could start.
      TGridState state;
      int index, pos, ofs;
      CalcSizingState(X, Y, state, index, pos, ofs, info);
      if (state == gsColSizing)
        viewport()->setCursor(Qt::SplitHCursor);
      else if (state == gsRowSizing)
        viewport()->setCursor(Qt::SplitVCursor);
      else
        viewport()->unsetCursor();
      break;
    }
  }
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  switch (FGridState) {
    case gsSelecting:
      // A last move puts the anchor at the release point before the timer stops.
      MouseMove(Shift, X, Y);
      scrollTimer_.stop();
      UpdateEdit();
      Click();
      break;
    case gsColSizing:
    case gsRowSizing: {
      DrawSizingLine(info);
      const bool cols = FGridState == gsColSizing;
      const TGridAxisDrawInfo& a = cols ? info.Horz : info.Vert;
      // Sums cells and lines from FirstGridCell to find the sized cell's start, and the new size
      // is the line position minus that start. Example: FixedBoundary 50, FirstGridCell 2,
      // FSizingIndex 3, extent(2) 64 and line width 1 give a start of 115. FSizingPos 180 then
      // gives 65.
      int start = a.FixedBoundary;
      for (int i = a.FirstGridCell; i < FSizingIndex; ++i)
        start += a.Extent(i) + a.EffectiveLineWidth;
      const int newSize = FSizingPos - start;
      // Sizes of 1 or less are dropped, as is an index past the last cell, which the far-edge case
      // in CalcSizingState can yield.
      if (newSize > 1 && FSizingIndex < (cols ? colCount_ : rowCount_)) {
        if (cols)
          setColWidths(FSizingIndex, newSize);
        else
          setRowHeights(FSizingIndex, newSize);
      }
      break;
    }
    case gsColMoving:
    case gsRowMoving: {
      if (moveDrawn_) DrawMove();
      moveDrawn_ = false;
      const bool rows = FGridState == gsRowMoving;
      // The state is back to normal before the End hook and the move run.
      FGridState = gsNormal;
      bool ok = rows ? EndRowDrag(FMoveIndex, FMovePos, {X, Y})
                     : EndColumnDrag(FMoveIndex, FMovePos, {X, Y});
      if (ok && FMoveIndex != FMovePos) {
        if (rows)
          MoveRow(FMoveIndex, FMovePos);
        else
          MoveColumn(FMoveIndex, FMovePos);
      }
      break;
    }
    default:
      UpdateEdit();
      break;
  }
  // Every path ends in gsNormal before OnMouseUp fires.
  FGridState = gsNormal;
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomGrid::Click() {
  Fire(OnClick, this);
}

void TCustomGrid::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // Deltas add up until a full notch of 120, and each notch calls the up or down step once while
  // the remainder is kept. Two deltas of 60 make one up step, and -240 makes two down steps. The
  // result is true if any step reports handled.
  wheelAccumulator_ += WheelDelta;
  bool handled = false;
  while (wheelAccumulator_ >= 120 || wheelAccumulator_ <= -120) {
    if (wheelAccumulator_ < 0) {
      wheelAccumulator_ += 120;
      handled = DoMouseWheelDown(Shift, MousePos) || handled;
    } else {
      wheelAccumulator_ -= 120;
      handled = DoMouseWheelUp(Shift, MousePos) || handled;
    }
  }
  return handled;
}

bool TCustomGrid::DoMouseWheelDown(TShiftState, TPoint) {
  // Moves the current row down one, stopping at the last row, and reports handled even there.
  if (Row() < rowCount_ - 1) setRow(Row() + 1);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState, TPoint) {
  // Moves the current row up one, stopping at the first non-fixed row.
  if (Row() > fixedRows_) setRow(Row() - 1);
  return true;
}

void TCustomGrid::DoEnter() {
  Fire(OnEnter, this);
}

void TCustomGrid::DoExit() {
  if (OnExit) OnExit(this);
  // Leaving the grid hides the editor unless goAlwaysShowEditor is set.
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
}

// ====================================================================================
// Qt events
// ====================================================================================

void TCustomGrid::mouseMessage(UINT msg, QMouseEvent* e) {
  // The shift state is stored for the handlers. WParam carries the MK_ flags, and LParam the
  // position in viewport coordinates.
  messageShift_ = ShiftStateOf(e->modifiers(), e->buttons());
  const QPoint p = e->position().toPoint();
  TMessage m{msg, static_cast<WPARAM>(mkFlags(e->modifiers(), e->buttons())),
             MakeMousePos(p.x(), p.y()), 0};
  safeWndProc(m);
}

bool TCustomGrid::viewportEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::Paint:
      paintViewport(static_cast<QPaintEvent*>(e)->region());
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      const bool dbl = e->type() == QEvent::MouseButtonDblClick;
      UINT msg = 0;
      switch (me->button()) {
        case Qt::LeftButton:
          msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
          break;
        case Qt::RightButton:
          msg = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
          break;
        case Qt::MiddleButton:
          msg = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
          break;
        // Presses of any other button are swallowed.
        default:
          return true;
      }
      mouseMessage(msg, me);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(e);
      // Any release that is not left or right is sent as a middle release.
      UINT msg = me->button() == Qt::LeftButton    ? WM_LBUTTONUP
                 : me->button() == Qt::RightButton ? WM_RBUTTONUP
                                                   : WM_MBUTTONUP;
      mouseMessage(msg, me);
      return true;
    }
    case QEvent::MouseMove:
      mouseMessage(WM_MOUSEMOVE, static_cast<QMouseEvent*>(e));
      return true;
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      messageShift_ = ShiftStateOf(we->modifiers(), we->buttons());
      // Only the vertical angle is used. It is packed as 16 bits into the high word, with the
      // flags in the low word, matching WMMouseWheel's decoding. The position here is global, not
      // viewport-relative.
      const int delta = we->angleDelta().y();
      const QPoint gp = we->globalPosition().toPoint();
      TMessage m{WM_MOUSEWHEEL,
                 static_cast<WPARAM>(
                     (static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16) |
                     static_cast<std::uint32_t>(mkFlags(we->modifiers(), we->buttons()))),
                 MakeMousePos(gp.x(), gp.y()), 0};
      safeWndProc(m);
      e->accept();
      return true;
    }
    default:
      return QAbstractScrollArea::viewportEvent(e);
  }
}

void TCustomGrid::keyPressEvent(QKeyEvent* e) {
  messageShift_ = ShiftStateOf(e->modifiers());
  const Word vk = VirtualKeyOf(e);
  // Keys with a virtual code send WM_KEYDOWN, and a key that also yields a character sends WM_CHAR
  // as well.
  if (vk != 0) {
    TMessage m{WM_KEYDOWN, vk, KeyDataOf(e), 0};
    safeWndProc(m);
  }
  const char ch = CharOf(e);
  if (ch != 0) {
    // The editor may have opened on the key; the character then belongs to it.
    if (inplaceEdit_ && inplaceEdit_->isVisible() && inplaceEdit_->hasFocus()) {
      auto f = [&] { inplaceEdit_->TypeChar(ch); };
      if (Application)
        Application->Invoke(this, f);
      else
        f();
    } else {
      TMessage m{WM_CHAR, static_cast<unsigned char>(ch), KeyDataOf(e), 0};
      safeWndProc(m);
    }
  }
  // Accepting the event keeps Qt from passing it on to the parent.
  e->accept();
}

void TCustomGrid::keyReleaseEvent(QKeyEvent* e) {
  messageShift_ = ShiftStateOf(e->modifiers());
  const Word vk = VirtualKeyOf(e);
  if (vk != 0) {
    TMessage m{WM_KEYUP, vk, KeyDataOf(e), 0};
    safeWndProc(m);
  }
  e->accept();
}

void TCustomGrid::focusInEvent(QFocusEvent* e) {
  // Reactivating the window while focus is already within does nothing.
  if (e->reason() == Qt::ActiveWindowFocusReason && hasFocusWithin_) return;
  // DoEnter fires once when focus first enters the grid or any child. WM_SETFOCUS is only sent
  // when the grid itself holds focus.
  if (!hasFocusWithin_) {
    hasFocusWithin_ = true;
    auto enter = [this] { DoEnter(); };
    if (Application)
      Application->Invoke(this, enter);
    else
      enter();
  }
  if (QApplication::focusWidget() == this) {
    TMessage m{WM_SETFOCUS, 0, 0, 0};
    safeWndProc(m);
  }
}

void TCustomGrid::focusOutEvent(QFocusEvent* e) {
  // Focus lost to another window or a popup is ignored, so OnExit does not fire and the editor
  // stays.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  QWidget* now = QApplication::focusWidget();
  const bool inside = now && (now == this || isAncestorOf(now));
  // WM_KILLFOCUS is sent whenever the grid itself lost focus, even to its own editor. DoExit only
  // fires when focus went outside.
  if (QApplication::focusWidget() != this) {
    TMessage m{WM_KILLFOCUS, 0, 0, 0};
    safeWndProc(m);
  }
  if (!inside && hasFocusWithin_) {
    hasFocusWithin_ = false;
    auto exit = [this] { DoExit(); };
    if (Application)
      Application->Invoke(this, exit);
    else
      exit();
  }
}

bool TCustomGrid::focusNextPrevChild(bool next) {
  // An in-place editor hidden or disabled with the focus asks its parents where the focus goes:
  // it comes back to the grid, never to the next control, which may be a button that replaces
  // the user's data.
  const QWidget* f = QApplication::focusWidget();
  if (f && f != this && isAncestorOf(f) && (!f->isVisible() || !f->isEnabled()) && isVisible() &&
      isEnabled()) {
    setFocus(Qt::OtherFocusReason);
    return true;
  }
  // With goTabs, returning false stops Tab from moving focus, so Qt hands it to keyPressEvent and
  // it reaches KeyDown as VK_TAB.
  if (options_.Contains(goTabs)) return false;
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void TCustomGrid::resizeEvent(QResizeEvent* e) {
  // The base class resizes first, then WM_SIZE recomputes geometry and scroll range.
  QAbstractScrollArea::resizeEvent(e);
  TMessage m{WM_SIZE, 0, 0, 0};
  safeWndProc(m);
}

bool TCustomGrid::event(QEvent* e) {
  if (e->type() == QEvent::Show) {
    // On Show, everything is marked for repaint and the geometry and scroll range are recomputed.
    allInvalid_ = true;
    geometryChanged();
    UpdateScrollRange();
  }
  return QAbstractScrollArea::event(e);
}

QVariant TCustomGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Only the cursor rectangle is answered here. It is the current cell's rectangle, shifted from
  // viewport to widget coordinates by the viewport's position, and an empty cell falls back to the
  // base class.
  if (query != Qt::ImCursorRectangle) return QAbstractScrollArea::inputMethodQuery(query);
  const TRect r = const_cast<TCustomGrid*>(this)->CellRect(FCurrent.X, FCurrent.Y);
  if (r.Width() <= 0 || r.Height() <= 0) return QAbstractScrollArea::inputMethodQuery(query);
  return QRect(r.Left, r.Top, r.Width(), r.Height()).translated(viewport()->pos());
}
