// The text of one cell as it is drawn: alignment, selection colours, backgrounds under the text,
// the selection rectangle, room for the attachment, and the text itself.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/celltext.h"
#include "extgrid/model/richtext.h"
#include "gridbase/EsgHTMLE.h"
#include "gridbase/ExtUtil.h"
#include "gridbase/drawutil.h"
#include "platform/codepage.h"

namespace {
// Indexed by whether the cell wraps: 0 draws a single line, 1 breaks at words and handles lines
// the way an edit control does.
constexpr unsigned WordWraps[2] = {DT_SINGLELINE, DT_WORDBREAK | DT_EDITCONTROL};
// Indexed by the alignment value in left, right, centre order, the same order kAlignmentNames
// uses; VAlignments is indexed the same way by the vertical alignment.
constexpr unsigned Alignments[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};
constexpr unsigned VAlignments[3] = {DT_TOP, DT_VCENTER, DT_BOTTOM};

// Only the three numeric kinds IsType reports count as a number.
bool isNumber(const std::string& s) {
  const TAutoType t = IsType(s);
  return t == atNumeric || t == atFloat || t == atScientific;
}

// Strips spaces only, not tabs, from both ends, so "  12 " gives "12"; empty or all-space text
// gives an empty string.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Text is a formula if it starts with '=', or if it starts with the two characters `|\` and its
// fourth character is '='.
bool isFormula(const std::string& s) {
  return (!s.empty() && s[0] == '=') || (s.rfind("|\\", 0) == 0 && s.size() > 3 && s[3] == '=');
}
}  // namespace

// The mark shows only in the configured sort row, only when the grid has more than two rows and at
// least one fixed row, and only in the primary sort column or a column listed in FSortIndexes.
bool TExtStringGrid::SortMarkShown(int ACol, int ARow) {
  if (!SortSettings.Show || ARow != SortSettings.Row || RowCount() <= 2 || FixedRows() < 1)
    return false;
  // The position among the sort indexes, negative when the column is not listed; at the return, -1
  // and 0 both pass.
  const int pos = FSortIndexes.FindIndex(ACol);
  if (ACol != SortSettings.Column && pos < 0) return false;
  if (ACol < FixedCols() && !SortSettings.FixedCols) return false;
  // Columns sorted after the first show their mark only with their index numbers.
  return pos < 1 || SortSettings.IndexShow;
}

// The vertical alignment starts from the grid-wide FVAlignment. GetCellAlign is called last with
// the values found so far.
TExtStringGrid::TCellAlignment TExtStringGrid::GetCellAlignment(int ACol, int ARow) {
  TCellAlignment res;
  res.VAlign = FVAlignment;
  const std::string& stored = GridCells(ACol, ARow);
  // The formula is evaluated on a copy, so the stored text stays as it is; a cell whose value
  // trims to a number is right-justified.
  if (AutoNumAlign) {
    std::string s = stored;
    if (isFormula(s)) CalcCell(ACol, ARow, s);
    if (isNumber(trimmed(s))) res.HAlign = taRightJustify;
  }
  // Cell properties override the automatic choice, except when numeric auto-alignment is on and
  // the stored text starts with '=', so a computed number keeps its right alignment.
  if (HasCellProperties(ACol, ARow) && !(AutoNumAlign && !stored.empty() && stored[0] == '=')) {
    TCellProperties* cp = GetCellProperties(ACol, ARow);
    res.HAlign = cp->Alignment();
    res.VAlign = cp->VAlignment();
  }
  GetCellAlign(ACol, ARow, res.HAlign, res.VAlign);
  return res;
}

// Reads the cell's state from FDraw and works in this order: colours, text, backgrounds, filter
// mark, selection rectangle, then the text by kind (HTML, Unicode, or plain, with RTF turned into
// plain). It leaves MaxTextWidth and MaxTextHeight in FDraw.
void TExtStringGrid::DrawCellText(TCanvas* Canvas, TRect ARect) {
  TCellDrawState& d = FDraw;
  const int ACol = d.ACol;
  const int ARow = d.ARow;
  const bool fixed = IsFixed(d.OCol, ARow) || d.OCol < FixedCols() || ARow < FixedRows();
  TColor urlColor = URLColor;
  bool selectionColours = false;
  // A row picked by disjunct row selection is drawn like a selected cell, but never in fixed cells
  // or fixed right columns.
  const bool marked = MouseActions.DisjunctRowSelect && RowSelect(d.RRow) &&
                      Options().Contains(goRowSelect) && !fixed &&
                      d.OCol < ColCount() - FFixedRightCols;
  if (d.AState.Contains(gdSelected) || marked) {
    const bool focusedPlain =
        d.AState.Contains(gdFocused) && !Options().Contains(goDrawFocusSelected);
    // Selection colours are skipped for fixed cells, and for the focused cell unless
    // goDrawFocusSelected is set. With ShowSelection off, the saved colours come back when the
    // grid has no focus or the cell has a checkbox.
    if (!focusedPlain && !fixed) {
      if (ShowSelection()) {
        if (SelectionColor != clNone) Canvas->Brush()->setColor(SelectionColor);
        if (SelectionTextColor != clNone) Canvas->Font()->setColor(SelectionTextColor);
        urlColor = SelectionTextColor;
        selectionColours = true;
      } else if (!hasFocus() || HasCheckBox(ACol, ARow)) {
        Canvas->Brush()->setColor(d.FOldBrushColor);
        Canvas->Font()->setColor(d.FOldFontColor);
      }
    }
  }
  // The text goes into a buffer that keeps its room from cell to cell.
  std::string& text = FCellText;
  // After float formatting the text may still be a formula; it is then computed again and its kind
  // is taken from the new text.
  CalcCell(ACol, ARow, text);
  ApplyFloatFormat(ACol, ARow, text);
  TTextType kind = TextType(text, EnableHTML);
  if (kind == ttFormula) {
    CalcCell(ACol, ARow, text);
    kind = TextType(text, EnableHTML);
  }
  // errPos counts from 1, and 0 means no marker; it is turned into a 0-based offset when the error
  // lines are drawn.
  int errPos = 0, errLen = 0;
  GetMarker(ACol, ARow, errPos, errLen);
  bool password = false;
  GetCellPassword(ACol, ARow, password);
  // Masking happens after formatting, so the mask covers the displayed value.
  if (password) StringToPassword(text, PasswordChar);

  // Backgrounds under the text.
  const bool covered = BackGround.Cells == bcAll || (BackGround.Cells == bcNormal && !fixed) ||
                       (BackGround.Cells == bcFixed && fixed);
  // A shown selection colour hides the wallpaper and the gradient for selected cells that are not
  // focused, and for the focused cell when goDrawFocusSelected is set.
  const bool selHidesBack =
      ShowSelection() &&
      ((d.AState.Contains(gdSelected) && !d.AState.Contains(gdFocused)) ||
       (d.AState.Contains(gdFocused) && Options().Contains(goDrawFocusSelected)));
  // A cell with its own colour keeps it: the wallpaper is skipped, and so is the gradient unless
  // the cell holds a checkbox, radio or button.
  const bool ownColour = GetColors(ACol, ARow) != clNone;
  if (!BackGround.Bitmap.Empty() && !ownColour && covered && !selHidesBack) {
    TRect wr = ARect;
    // The wallpaper area reaches one pixel beyond the cell on every side.
    InflateRect(wr, 1, 1);
    if (BackGround.Display == bdTile)
      DrawWallPaperTile(Canvas, wr, d.OCol, ARow);
    else
      DrawWallPaperFixed(Canvas, wr);
  }
  if ((BackGround.Display == bdGradientHorz || BackGround.Display == bdGradientVert) && covered &&
      !selHidesBack) {
    const bool control = d.cg && (d.cg->CellType == ctCheckBox || d.cg->CellType == ctRadio ||
                                  d.cg->CellType == ctButton);
    if (!ownColour || control) DrawGradientBackground(Canvas, ARect);
  }

  // The filter mark of a filtered column's header.
  const bool filtered = ARow == 0 && GetFilter(ACol);
  if (filtered) {
    // The funnel fills a 16×16 square in the header cell's top right corner; the text gives up 16
    // pixels there, or 18 for HTML.
    const TBitmap& funnel = GridBitmap("ESGFILT");
    DrawBitmapTransp(Canvas, &funnel, FixedColor(),
                     Rect(ARect.Right - 16, ARect.Top, ARect.Right, ARect.Top + 16));
  }

  // Selection rectangle.
  if (SelectionRectangle && IsInGridRect(Selection(), d.OCol, ARow)) {
    TCanvasStateSaver keep(Canvas);
    const TGridRect s = Selection();
    const int lw = GridLineWidth();
    Canvas->Pen()->setColor(SelectionRectangleColor);
    Canvas->Pen()->setWidth(2);
    // In the last column, the top and bottom edges stop one pixel short of the cell's right end.
    const int right = d.OCol == ColCount() - 1 ? ARect.Right - 1 : ARect.Right;
    // Each edge is drawn only on the side where the cell borders the selection. With a grid line
    // width of 1, the left edge sits at ARect.Left and the top edge at ARect.Top.
    if (d.OCol == s.Left) {
      Canvas->MoveTo(ARect.Left - lw + 1, ARect.Bottom);
      Canvas->LineTo(ARect.Left - lw + 1, ARect.Top - lw);
    }
    if (d.OCol == s.Right) {
      Canvas->MoveTo(ARect.Right - 1, ARect.Bottom);
      Canvas->LineTo(ARect.Right - 1, ARect.Top - lw);
    }
    if (ARow == s.Top) {
      Canvas->MoveTo(ARect.Left - lw, ARect.Top - lw + 1);
      Canvas->LineTo(right, ARect.Top - lw + 1);
    }
    if (ARow == s.Bottom) {
      Canvas->MoveTo(ARect.Left - lw, ARect.Bottom);
      Canvas->LineTo(right, ARect.Bottom);
    }
    // The resizer is a 4×4 square in the bottom right corner of the selection's last cell.
    if (SelectionResizer && d.OCol == s.Right && ARow == s.Bottom) {
      Canvas->Brush()->setColor(SelectionRectangleColor);
      Canvas->FillRect(Rect(ARect.Right - 4, ARect.Bottom - 4, ARect.Right, ARect.Bottom));
    }
  }
  // With displtext off, only the backgrounds and marks are drawn.
  if (!d.displtext) return;

  // XYOffset narrows the text area on both sides horizontally but only at the top vertically.
  TRect r = ARect;
  r.Left += XYOffset.X;
  r.Right -= XYOffset.X;
  r.Top += XYOffset.Y;
  d.tal = d.HAlignment;
  // The height of "hg" covers both ascender and descender, and it is what gets reported as
  // MaxTextHeight.
  const int fontHeight = Canvas->TextHeight("hg");
  // An attachment placed before, after, above or under the text takes its width or height out of
  // the text area.
  if (d.cg) {
    if (d.hal == haBeforeText) r.Left += d.GraphicWidth;
    if (d.hal == haAfterText) r.Right -= d.GraphicWidth;
    if (d.val == vaAboveText) r.Top += d.GraphicHeight;
    if (d.val == vaUnderText) r.Bottom -= d.GraphicHeight;
  }
  if (ACol == 0 && HasNodes() && !IsNode(ARow)) r.Left += NodeIndent(ARow);
  const bool sortMark = SortMarkShown(ACol, ARow);
  // The attachment's width keeps the sort mark clear of a picture left of the text.
  const int markIndent =
      (d.cg && (d.hal == haLeft || (d.hal == haBeforeText && d.HAlignment == taLeftJustify)))
          ? d.GraphicWidth
          : 0;
  // A centred mark goes in the middle, a bottom one 8 pixels above the bottom, and otherwise 8
  // below the top; with Top 10 and Bottom 30, a centred mark lands at 20.
  auto markY = [&](const TRect& m) {
    if (d.VAlign == vtaCenter) return m.Top + (m.Bottom - m.Top) / 2;
    if (d.VAlign == vtaBottom) return m.Bottom - 8;
    return m.Top + 8;
  };

  // HTML gives up room for the filter mark and for the sort mark, which is then drawn in the 10
  // pixels freed at the right.
  if (kind == ttHTML) {
    if (filtered) r.Right -= 18;
    r.Left -= 1;
    if (sortMark) r.Right -= 10;
    const TBrushStyle oldStyle = Canvas->Brush()->Style();
    // A BUTTON control held down by the mouse shows pressed while the mouse stays on it.
    const bool held = FCtrlDown && FCtrlXY.X == RemapCol(ACol) && FCtrlXY.Y == ARow;
    // Hot spots and height are not checked here. Wrapping follows !EnhTextSize, and the press
    // position is -1,-1 unless the button is held.
    const THTMLOutcome o =
        HTMLDraw(Canvas, text, r, false, false, selectionColours, !EnhTextSize, urlColor,
                 held ? FCtrlDownPos.X : -1, held ? FCtrlDownPos.Y : -1, {}, held);
    Canvas->Brush()->setStyle(oldStyle);
    if (sortMark) DrawSortIndicator(Canvas, ACol, r.Right + 2, markY(r));
    d.MaxTextWidth = o.XSize + 2;
    d.MaxTextHeight = fontHeight;
    return;
  }
  if (kind == ttRTF) text = RichToPlain(text);
  // Wide text always ends in an ellipsis, and it wraps when the cell or the grid allows several
  // lines.
  if (kind == ttUnicode) {
    const std::u16string w = DecodeWideStr(text);
    unsigned flags = VAlignments[d.VAlign] | Alignments[d.HAlignment] | DT_NOPREFIX |
                     DT_END_ELLIPSIS |
                     ((d.CellWW || Multilinecells) ? unsigned{DT_WORDBREAK} : DT_SINGLELINE);
    if (sortMark) {
      r.Right -= 10;
      DrawSortIndicator(Canvas, ACol, r.Right + 3, markY(r));
    }
    Canvas->Brush()->setStyle(bsClear);
    Canvas->DrawTextW(w, r, flags);
    Canvas->Brush()->setStyle(bsSolid);
    d.MaxTextHeight = fontHeight;
    return;
  }
  if (sortMark && d.HAlignment == taCenter) r.Left += 10;
  // In row 0, any sort column reserves 14 pixels: on the right when the text is left-justified, on
  // the left otherwise.
  const bool sortColumn =
      SortSettings.Show && (ACol == SortSettings.Column || FSortIndexes.FindIndex(ACol) >= 0);
  if (ARow == 0 && sortColumn) {
    if (d.HAlignment == taLeftJustify)
      r.Right -= 14;
    else
      r.Left += 14;
  }
  if (filtered) r.Right -= 16;
  // URL detection looks at the stored text, not the formatted one, and the underline added here is
  // taken off at the end.
  const bool urlText = URLShow && IsURL(GridCells(ACol, ARow));
  if (urlText) {
    if (!URLFull) StripURLProtocol(text);
    TFontStyles st = Canvas->Font()->Style();
    st.Include(fsUnderline);
    Canvas->Font()->setStyle(st);
    Canvas->Font()->setColor(urlColor);
  }
  unsigned flags = DT_EDITCONTROL;
  // One-line text that does not wrap is cut at its first CR or LF, so "a\r\nb" draws as "a".
  const bool oneLine = !Multilinecells || text.find('\r') == std::string::npos;
  if (oneLine && !d.CellWW) {
    const auto cr = text.find_first_of("\r\n");
    if (cr != std::string::npos) text.erase(cr);
    flags = DT_SINGLELINE;
    if (EnhTextSize) flags |= DT_END_ELLIPSIS;
  } else if (d.CellWW && !Multilinecells && EnhTextSize) {
    flags |= DT_END_ELLIPSIS;
  }
  // FVAlign keeps the flag after this call returns.
  FVAlign = VAlignments[d.VAlign];
  // With multiline cells and no word wrap, the text breaks only at its own line ends.
  const unsigned wrapFlag = (Multilinecells && !d.CellWW) ? 0u : WordWraps[d.CellWW ? 1 : 0];
  flags |= DT_NOPREFIX | DT_EXPANDTABS | wrapFlag | Alignments[d.HAlignment] | FVAlign;
  if (flags & DT_WORDBREAK) flags &= ~static_cast<unsigned>(DT_SINGLELINE);
  const TBrushStyle oldStyle = Canvas->Brush()->Style();
  Canvas->Brush()->setStyle(bsClear);
  // The text is measured on a copy of the rectangle, and only when there is an attachment to lay
  // out beside it.
  if (d.cg && !text.empty()) {
    TRect m = r;
    Canvas->DrawText(text, m, flags | DT_CALCRECT);
    d.MaxTextWidth = m.Right - m.Left + 2;
  }
  Canvas->DrawText(text, r, flags);
  if (sortMark) {
    // The text width is clamped to between 0 and the area width minus 16. With Left 0, Right 100
    // and text 50 pixels wide, the mark lands at 60 plus markIndent when left-justified, at 40
    // when right-justified, and at 8 when centred.
    const int w = std::max(0, std::min(r.Right - r.Left - 16, Canvas->TextWidth(text)));
    int x = r.Left + 8;
    if (d.HAlignment == taLeftJustify) x = r.Left + w + markIndent + 10;
    if (d.HAlignment == taRightJustify) x = r.Right - w - 10;
    DrawSortIndicator(Canvas, ACol, x, markY(r));
  }
  // Error lines are drawn only for cells without an attachment, or with an empty one.
  if ((!d.cg || d.cg->CellType == ctEmpty) && errPos > 0)
    DrawErrorLines(this, Canvas, text, r, fontHeight, errPos - 1, errLen);
  Canvas->Brush()->setStyle(oldStyle);
  d.MaxTextHeight = fontHeight;
  if (urlText) {
    TFontStyles st = Canvas->Font()->Style();
    st.Exclude(fsUnderline);
    Canvas->Font()->setStyle(st);
  }
}

// Gathers HTMLDrawEx's output parameters into one THTMLOutcome; Hit is its return value, and CID
// goes in and comes back updated.
TExtStringGrid::THTMLOutcome TExtStringGrid::HTMLDraw(TCanvas* Canvas, const std::string& s,
                                                      TRect fr, bool CheckHotSpot, bool CheckHeight,
                                                      bool Selected, bool WordWrap, TColor URLCol,
                                                      int XPos, int YPos, const std::string& CID,
                                                      bool Down) {
  THTMLOutcome o;
  o.CID = CID;
  o.Hit = HTMLDrawEx(Canvas, s, fr, FGridImages, XPos, YPos, -1, -1, 1, CheckHotSpot, CheckHeight,
                     false, Selected, true, false, WordWrap, Down, 1.0, URLCol, clNone, clNone,
                     clGray, o.Anchor, o.Strip, o.FocusAnchor, o.Hint, o.XSize, o.YSize, o.Links,
                     o.MouseLink, o.HoverRect, o.ControlRect, o.CID, o.CV, o.CT, &FImageCache,
                     FPictureContainer, this);
  return o;
}

// The angle is brought into 0..359 first, so -90 becomes 270 (quadrant 3) and 0 falls in quadrant
// 1. Only Left and Top are set: they mark where the rotated text's origin goes.
void TExtStringGrid::PositionText(TRect& ARect, TAlignment hal, TVAlignment val, int AAngle, int x1,
                                  int x2, int y1, int y2) {
  const int a = ((AAngle % 360) + 360) % 360;
  const int q = a <= 90 ? 1 : a <= 180 ? 2 : a <= 270 ? 3 : 4;
  const int W = ARect.Right - ARect.Left;
  const int H = ARect.Bottom - ARect.Top;
  const int l = ARect.Left;
  const int r = ARect.Right;
  const int t = ARect.Top;
  const int b = ARect.Bottom;
  int left = l;
  int top = t;
  switch (q) {
    case 1:
      // At angle 0, x1 is the text width and x2 is 0, so centred text starts at l + (W − width) /
      // 2.
      left = hal == taLeftJustify ? l : hal == taRightJustify ? r - x1 - x2 : l + (W - x1 - x2) / 2;
      // At angle 0, y1 is 0 and y2 is the text height, so vtaCenter gives t + (H − height) / 2.
      top = val == vtaTop ? t + y1 : val == vtaCenter ? t + y1 - (y1 + y2 - H) / 2 : b - y2;
      break;
    case 2:
      left = hal == taLeftJustify ? l + x1 : hal == taRightJustify ? r - x2 : r - (x2 + W - x1) / 2;
      top = val == vtaTop ? t + y1 + y2 : val == vtaCenter ? t + y1 + y2 - (y1 + y2 - H) / 2 : b;
      break;
    case 3:
      left = hal == taLeftJustify ? l + x1 + x2 : hal == taRightJustify ? r : r - (W - x1 - x2) / 2;
      top = val == vtaTop ? t + y2 : val == vtaCenter ? t + y2 - (y1 + y2 - H) / 2 : b - y1;
      break;
    default:
      left = hal == taLeftJustify ? l + x2 : hal == taRightJustify ? r - x1 : l + (x2 + W - x1) / 2;
      top = val == vtaTop ? t : val == vtaCenter ? t - (y1 + y2 - H) / 2 : b - y1 - y2;
      break;
  }
  ARect.Left = left;
  ARect.Top = top;
}

// The rectangle shrinks by 2 on every side. At 90°, x1 is 0, x2 is the height, y1 is the width and
// y2 is 0, because the cosine truncates to 0.
void TExtStringGrid::CalcTextPos(TCanvas* Canvas, TRect& ARect, int AAngle, const std::string& ATxt,
                                 TAlignment hal, TVAlignment val) {
  const TSize ext = Canvas->TextExtent(ATxt);
  InflateRect(ARect, -2, -2);
  const double rad = AAngle * 3.14159265358979323846 / 180.0;
  const int x1 = std::abs(static_cast<int>(std::cos(rad) * ext.cx));
  const int x2 = std::abs(static_cast<int>(std::sin(rad) * ext.cy));
  const int y1 = std::abs(static_cast<int>(std::sin(rad) * ext.cx));
  const int y2 = std::abs(static_cast<int>(std::cos(rad) * ext.cy));
  PositionText(ARect, hal, val, AAngle, x1, x2, y1, y2);
}

// Draws the formatted text rotated, clipped to the cell inset by 2 pixels. The painter is saved
// and restored around the drawing, and without a painter nothing is drawn.
void TExtStringGrid::DrawRotatedText(TCanvas* Canvas, TRect r, int AAngle) {
  const std::string text = GetFormattedCell(FDraw.ACol, FDraw.ARow);
  TRect pos = r;
  CalcTextPos(Canvas, pos, AAngle, text, FDraw.HAlignment, FDraw.VAlign);
  InflateRect(r, -2, -2);
  QPainter* p = Canvas->Painter();
  if (!p) return;
  p->save();
  p->setClipRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), Qt::IntersectClip);
  p->setFont(Canvas->Font()->qfont());
  p->setPen(toQColor(Canvas->Font()->Color()));
  p->translate(pos.Left, pos.Top);
  // Qt rotates clockwise for positive degrees, so the angle is negated to turn the text
  // counter-clockwise.
  p->rotate(-AAngle);
  // Drawing at the ascent puts the top of the text, not its baseline, on the anchor.
  p->drawText(0, Canvas->TextAscent(), toQ(text));
  p->restore();
}
