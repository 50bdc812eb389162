// Sizing columns and rows to their contents, the integral height, the scroll bars, views and hit
// tests, and the grid-level look settings.
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/richtext.h"
#include "gridbase/ExtUtil.h"

namespace {
// Splits text at CR, LF or a CRLF pair, each counted as one break. A trailing break gives a final
// empty line, and an empty string gives one empty line. Example: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> textLines(const std::string& s) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      lines.push_back(cur);
      cur.clear();
      // The LF of a CRLF pair is skipped so that the pair counts as one break, not as two breaks
      // with an empty line between them.
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      cur += s[i];
    }
  }
  lines.push_back(cur);
  return lines;
}

// Lines of text broken at blanks so that each fits maxWidth where a word allows.
int wrappedLineCount(TCanvas* cv, const std::string& line, int maxWidth) {
  // A line that fits, or a width of zero or less, counts as one line. A column too narrow for any
  // text therefore still reports one line per source line.
  if (maxWidth <= 0 || cv->TextWidth(line) <= maxWidth) return 1;
  int count = 1;
  std::string cur;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t next = line.find(' ', pos);
    if (next == std::string::npos) next = line.size();
    const std::string word = line.substr(pos, next - pos);
    const std::string trial = cur.empty() ? word : cur + " " + word;
    // Lines are filled greedily: a word starts a new line only when the current line already holds
    // text and adding the word would overflow. A single word wider than maxWidth stays on one
    // line. Example: "aa bb cc" with room for two words gives "aa bb" then "cc", so the count is
    // 2.
    if (!cur.empty() && cv->TextWidth(trial) > maxWidth) {
      ++count;
      cur = word;
    } else {
      cur = trial;
    }
    // Consecutive blanks produce empty words, which are still joined with a blank and so add
    // width.
    pos = next + 1;
  }
  return count;
}
}  // namespace

// Measures with whatever font the canvas holds, so callers set the font first. ACol arrives
// remapped, which is why the width lookup maps it back. HTML, Unicode and other text each take
// their own path, and rotation then enlarges the box.
TSize TExtStringGrid::GetCellTextSize(int ACol, int ARow, bool WordWrap) {
  TCanvas* cv = Canvas();
  std::string text = GetFormattedCell(ACol, ARow);
  const TTextType kind = TextType(text, EnableHTML);
  const int colWidth = ColWidths(RemapColInv(ACol));
  const int mx = XYOffset.X;
  const int my = XYOffset.Y;
  if (kind == ttHTML) {
    // Formatted text is measured by its renderer, unbounded downwards (and to the right unless
    // it wraps in the column).
    TRect r = Rect(mx, my, 0x3FFF, 0x3FFF);
    // When wrapping, the right edge is the column width less the left margin, so the renderer
    // breaks lines inside the column.
    if (WordWrap) r.Right = colWidth - mx;
    const THTMLOutcome m = HTMLDraw(cv, text, r, false, true, false, WordWrap, URLColor);
    return {m.XSize + 2 * mx + 2, m.YSize + 2 * my + 2};
  }
  if (kind == ttUnicode) {
    // The rectangle is at least mx wide, so a column narrower than both margins never gives a
    // negative width.
    TRect r = Rect(mx, 0, std::max(mx, colWidth - mx), 0x3FFF);
    const bool wrap = FWordWrapEx || Multilinecells;
    // DT_CALCRECT only measures: it resizes r to fit the text. Wrapping follows the grid's
    // settings here, not the WordWrap argument.
    cv->DrawTextW(DecodeWideStr(text), r,
                  DT_CALCRECT | DT_NOPREFIX | (wrap ? unsigned{DT_WORDBREAK} : DT_SINGLELINE));
    // Only the height comes from the measurement. The width is the column width, and no margins
    // are added.
    return {colWidth, r.Bottom - r.Top};
  }
  // RTF cells are measured as their plain text.
  if (kind == ttRTF) text = RichToPlain(text);
  // One line height is taken from a sample with an ascender and a descender, and it is used for
  // every line.
  const int th = cv->TextHeight("gh");
  int width = 0;
  int height = 0;
  if (WordWrap) {
    // Wrapped within the column, less the margins and two pixels on each side.
    const int room = std::max(colWidth - 2 * (mx + 2), 0);
    // While this cell is being edited and its text ends in a newline, a character is appended so
    // the empty last line is measured as holding content.
    if (EditMode() && Col() == RemapColInv(ACol) && Row() == ARow && !text.empty() &&
        text.back() == '\n')
      text += 'w';
    int lines = 0;
    for (const std::string& line : textLines(text)) lines += wrappedLineCount(cv, line, room);
    // The reported width is the wrapping room plus the margins, not the widest line.
    width = room + 2 * mx;
    height = lines * th + 2 * my;
  } else {
    std::vector<std::string> lines = textLines(text);
    // Without multi-line cells, only the first line is measured.
    if (!Multilinecells) lines.resize(1);
    // When URLs are shown in short form, a URL line is measured without its protocol. RTF text is
    // exempt.
    const bool stripUrl = URLShow && !URLFull && kind != ttRTF;
    for (std::string& line : lines) {
      if (stripUrl && IsURL(line)) StripURLProtocol(line);
      width = std::max(width, cv->TextWidth(line));
    }
    width += 2 * mx;
    // Example: three lines with th 16 and my 2 give a height of 52.
    height = static_cast<int>(lines.size()) * th + 2 * my;
  }
  int angle = 0;
  if (IsRotated(ACol, ARow, angle)) {
    // Brings any angle into 0..359, including negative ones: -90 becomes 270.
    const int a = ((angle % 360) + 360) % 360;
    // Half turns keep the box, quarter turns swap width and height, and every rotated case adds 12
    // pixels.
    if (a == 0 || a == 180) return {width + 12, height + 12};
    if (a == 90 || a == 270) return {height + 12, width + 12};
    const double rad = angle * 3.14159265358979323846 / 180.0;
    // Other angles take absolute differences of the projected sides, each truncated. Example: at
    // 45° with width 100 and height 20, the projections are 14 and 70, so both extents are 56 and
    // the result is 68 by 68.
    const int across = std::abs(std::abs(static_cast<int>(std::sin(rad) * height)) -
                                std::abs(static_cast<int>(std::cos(rad) * width)));
    const int down = std::abs(std::abs(static_cast<int>(std::cos(rad) * height)) -
                              std::abs(static_cast<int>(std::sin(rad) * width)));
    return {across + 12, down + 12};
  }
  return {width, height};
}

// Lets the handler change the width before it is applied. Without a handler the width stays as
// computed.
void TExtStringGrid::UpdateAutoColSize(int ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TExtStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding) {
  // Fixed columns are skipped unless DoFixedCols is set. Padding is added after each column is
  // sized, and the result is clamped again.
  for (int c = DoFixedCols ? 0 : FixedCols(); c < ColCount(); ++c) {
    AutoSizeCol(c);
    if (Padding != 0)
      setColWidths(c, CheckLimits(ColWidths(c) + Padding, MinColWidth, MaxColWidth));
  }
}

void TExtStringGrid::AutoSizeCol(int ACol) {
  SizeToWidth(ACol, SizeGrowOnly);
}

void TExtStringGrid::AutoSizeRow(int ARow) {
  SizeToHeight(ARow, SizeGrowOnly);
}

void TExtStringGrid::SizeToWidth(int ACol, bool inconly) {
  // Cells are read through the remapped column, while merges, combos and the stored width use the
  // display column.
  const int RCol = RemapCol(ACol);
  TCanvas* cv = Canvas();
  int maxWidth = 0;
  for (int i = 0; i < RowCount(); ++i) {
    if (IsXMergedCell(ACol, i)) continue;
    // The font is reset for every row because GetCellColor may change it and the zoom is added on
    // top. Measuring depends on the canvas font.
    cv->Font()->Assign((ACol < FixedCols() || i < FixedRows()) ? FFixedFont : *Font());
    GetCellColor(RCol, i, TGridDrawState{}, cv->Brush(), cv->Font());
    cv->Font()->setSize(cv->Font()->Size() + ZoomFactor);
    const TPoint gs = GetCellGraphicSize(RCol, i);
    int w = gs.X + GetCellTextSize(RCol, i, false).cx;
    // An always-visible drop-down button takes 16 more pixels.
    if (ControlLook.DropDownAlwaysVisible && HasCombo(ACol, i)) w += 16;
    TCellGraphic* g = GetCellGraphic(RCol, i);
    // A full-width graphic replaces the text width with the graphic width less grid lines and
    // margin.
    if (g && g->CellHAlign == haFull) w = gs.X - (2 * GridLineWidth() + XYOffset.X + 2);
    maxWidth = std::max(maxWidth, w);
  }
  int newW = maxWidth + XYOffset.X + 2 * GridLineWidth() + 2;
  // With inconly set, only a wider result is applied, and the handler sees only widths that will
  // be applied.
  if (!inconly || ColWidths(ACol) < newW) {
    UpdateAutoColSize(ACol, newW);
    setColWidths(ACol, CheckLimits(newW, MinColWidth, MaxColWidth));
  }
}

void TExtStringGrid::SizeToHeight(int ARow, bool inconly) {
  TCanvas* cv = Canvas();
  int maxHeight = 0;
  for (int i = 0; i < ColCount(); ++i) {
    // Vertically merged cells and ignored columns are skipped. Text wrapping follows FWordWrapEx.
    if (IsYMergedCell(i, ARow) || IsIgnoredColumn(i)) continue;
    cv->Font()->Assign((ARow < FixedRows() || i < FixedCols()) ? FFixedFont : *Font());
    GetCellColor(i, ARow, TGridDrawState{}, cv->Brush(), cv->Font());
    cv->Font()->setSize(cv->Font()->Size() + ZoomFactor);
    int textH = GetCellTextSize(RemapCol(i), ARow, FWordWrapEx).cy;
    const TPoint gs = GetCellGraphicSize(i, ARow);
    TCellGraphic* g = GetCellGraphic(i, ARow);
    // A data or virtual check box that has a graphic height replaces the text height.
    if (g && (g->CellType == ctDataCheckBox || g->CellType == ctVirtCheckBox) && gs.Y > 0)
      textH = 0;
    int h = textH + gs.Y;
    // Non-base cells of a merge contribute nothing, unless the check box rule below overrides
    // this.
    if (IsMergedNonBaseCell(i, ARow)) h = 0;
    if (g) {
      if (g->CellVAlign == vaFull || NoImageAndText)
        h = gs.Y - (2 * GridLineWidth() + XYOffset.Y + 2);
      // Plain and data check boxes always take the default row height, overriding every earlier
      // step.
      if (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox) h = DefaultRowHeight();
    }
    maxHeight = std::max(maxHeight, h);
  }
  // Unlike SizeToWidth, no extra two pixels are added.
  const int newH = maxHeight + XYOffset.Y + 2 * GridLineWidth();
  if (!inconly || RowHeights(ARow) < newH)
    setRowHeights(ARow, CheckLimits(newH, MinRowHeight, MaxRowHeight));
}

// Each line counts as the font height plus an eighth. Example: th 16 becomes 18, so 3 lines with
// Padding 4 give 58, then clamped.
void TExtStringGrid::SizeToLines(int ARow, int Lines, int Padding) {
  TCanvas* cv = Canvas();
  cv->Font()->Assign(*Font());
  // The font is adjusted by the colour handler of the first non-fixed column of the row.
  GetCellColor(FixedCols(), ARow, TGridDrawState{}, cv->Brush(), cv->Font());
  int th = cv->TextHeight("gh");
  th += th / 8;
  setRowHeights(ARow, CheckLimits(Lines * th + Padding, MinRowHeight, MaxRowHeight));
}

void TExtStringGrid::SetAutoSizeP(bool Value) {
  FAutoSize = Value;
  // Turning on sizes the non-fixed columns with 10 pixels of padding. Turning off leaves the
  // widths as they are.
  if (Value) AutoSizeColumns(false, 10);
}

void TExtStringGrid::SetIntegralHeight(bool Value) {
  FIntegralHeight = Value;
  // Reapplies the current bounds so the integral-height rule takes effect at once.
  SetBounds(Left(), Top(), Width(), Height());
}

void TExtStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Skipped during updates. A positive default row height also keeps the modulo below from
  // dividing by zero.
  if (FIntegralHeight && FUpdateCount == 0 && DefaultRowHeight() > 0) {
    // Room for the horizontal bar is reserved when not every column fits.
    const int s = VisibleColCount() + FixedCols() < ColCount()
                      ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                      : 0;
    const int b = BorderStyle() == gbsSingle ? 2 : 0;
    const int c = AHeight - s - b;
    // Example: AHeight 205 with no bar and a single border (b 2) gives c 201. With rows of 20 the
    // height becomes 200 + 4 = 204.
    AHeight = (c - c % DefaultRowHeight()) + s + 2 * b;
  }
  TBaseGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// ---- scroll bars ----

void TExtStringGrid::UpdateScrollBars(bool Flag) {
  const bool rowsFit = VisibleRowCount() + FixedRows() >= RowCount();
  const bool colsFit = VisibleColCount() + FixedCols() >= ColCount();
  // With an always setting, a bar whose content fits is shown disabled if the setting names its
  // direction, and hidden otherwise. A bar whose content overflows is only enabled.
  if (FScrollBarAlways != saNone) {
    if (rowsFit) {
      const bool show = FScrollBarAlways == saVert || FScrollBarAlways == saBoth;
      setVerticalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      verticalScrollBar()->setEnabled(false);
    } else {
      verticalScrollBar()->setEnabled(true);
    }
    if (colsFit) {
      const bool show = FScrollBarAlways == saHorz || FScrollBarAlways == saBoth;
      setHorizontalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      horizontalScrollBar()->setEnabled(false);
    } else {
      horizontalScrollBar()->setEnabled(true);
    }
    return;
  }
  // Without an always setting, Flag true hides the bars whose content fits, and Flag false changes
  // nothing. This path never turns a bar back on.
  if (!Flag) return;
  if (rowsFit) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (colsFit) setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TExtStringGrid::SetScrollBarAlways(TScrollBarAlways Value) {
  FScrollBarAlways = Value;
  UpdateScrollBars(true);
}

void TExtStringGrid::SetScrollBarsEx(TScrollStyle Value) {
  FScrollBars = Value;
  setScrollBars(Value);
}

// Flat scroll bars are a facility of the Windows common controls; here the grid keeps its
// ordinary bars and only records the settings.
void TExtStringGrid::SetScrollType(TScrollType Value) {
  if (Value == FScrollType) return;
  FScrollType = Value;
  // Both FlatInit and FlatDone clear FIsFlat, so the grid stays non-flat either way.
  if (Value == ssNormal)
    FlatDone();
  else
    FlatInit();
}

void TExtStringGrid::SetScrollColor(TColor Value) {
  FScrollColor = Value;
}

void TExtStringGrid::SetScrollWidth(int Value) {
  FScrollWidth = Value;
}

void TExtStringGrid::SetScrollProportional(bool Value) {
  FScrollProportional = Value;
  if (!Value && FIsFlat && FScrollType == ssNormal) FlatDone();
  // Both scrollers are refreshed after every change of the setting.
  UpdateVScroller();
  UpdateHScroller();
}

void TExtStringGrid::FlatInit() {
  FIsFlat = false;
}

void TExtStringGrid::FlatDone() {
  FIsFlat = false;
}

// ---- views and hit tests ----

void TExtStringGrid::ScrollInView(int ACol, int ARow) {
  // A cell outside the grid is ignored.
  if (ACol >= ColCount() || ARow >= RowCount() || ACol < 0 || ARow < 0) return;
  int L = LeftCol();
  int T = TopRow();
  const int vc = VisibleColCount();
  const int vr = VisibleRowCount();
  if (ACol < LeftCol() || ACol >= LeftCol() + vc) {
    setCol(ACol);
    // The cell becomes current and is centred, never left of the fixed columns. Example: ACol 30
    // with 10 visible columns and 1 fixed gives L 25.
    L = std::max(ACol - vc / 2, FixedCols());
  }
  if (ARow < TopRow() || ARow >= TopRow() + vr) {
    setRow(ARow);
    T = std::max(ARow - vr / 2, FixedRows());
  }
  // Caps the view start. With 40 columns and 10 visible, L is at most 31.
  L = std::min(L, ColCount() - vc + 1);
  T = std::min(T, RowCount() - vr + 1);
  setLeftCol(L);
  setTopRow(T);
}

void TExtStringGrid::ScreenToCell(TPoint pt, int& ACol, int& ARow) {
  // Maps the global point into viewport coordinates before the hit test.
  const QPoint p = viewport()->mapFromGlobal(QPoint(pt.X, pt.Y));
  MouseToCell(p.x(), p.y(), ACol, ARow);
}

bool TExtStringGrid::InSizeZone(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect rc = CellRect(c, r);
  bool answer = false;
  // Edges within 4 pixels count. The row test runs second and overrides the column test where both
  // apply.
  if (r <= FixedRows() && Options().Contains(goColSizing))
    answer = std::abs(X - rc.Left) < 4 || std::abs(X - rc.Right) < 4;
  if (c <= FixedCols() && Options().Contains(goRowSizing))
    answer = std::abs(Y - rc.Top) < 4 || std::abs(Y - rc.Bottom) < 4;
  return answer;
}

void TExtStringGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs, TGridDrawInfo& FixedInfo) {
  // The base class decides the state first, and the handlers may then veto it. The 6-pixel offset
  // finds the cell left of, or above, the edge under the pointer.
  TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
  int c = -1, r = -1;
  MouseToCell(X - 6, Y, c, r);
  if (r >= 0 && r < FixedRows() && c >= 0 && OnColumnSize) {
    bool allow = true;
    OnColumnSize(this, c, allow);
    if (!allow) State = gsNormal;
  }
  MouseToCell(X, Y - 6, c, r);
  if (c < FixedCols() && OnRowSize) {
    bool allow = true;
    OnRowSize(this, r, allow);
    if (!allow) State = gsNormal;
  }
}

// ---- grid-level look ----

namespace {
TColor toRGB(TColor c) {
  // clNone passes through unconverted, and other colours are converted to RGB.
  return c == clNone ? clNone : ColorToRGB(c);
}

template <class T>
void storeAndRepaint(TExtStringGrid& g, T& field, T value) {
  // Repaints only when the value actually changes.
  if (field == value) return;
  field = value;
  g.Invalidate();
}
}  // namespace

void TExtStringGrid::SetSelectionColor(TColor v) {
  storeAndRepaint(*this, SelectionColor, v);
}
void TExtStringGrid::SetSelectionColorTo(TColor v) {
  storeAndRepaint(*this, SelectionColorTo, v);
}
void TExtStringGrid::SetSelectionMirrorColor(TColor v) {
  storeAndRepaint(*this, SelectionMirrorColor, v);
}
void TExtStringGrid::SetSelectionMirrorColorTo(TColor v) {
  storeAndRepaint(*this, SelectionMirrorColorTo, v);
}
void TExtStringGrid::SetSelectionTextColor(TColor v) {
  storeAndRepaint(*this, SelectionTextColor, v);
}
void TExtStringGrid::SetSelectionRectangle(bool v) {
  storeAndRepaint(*this, SelectionRectangle, v);
}
void TExtStringGrid::SetSelectionResizer(bool v) {
  storeAndRepaint(*this, SelectionResizer, v);
}

void TExtStringGrid::SetShowSelectionEx(bool v) {
  if (v == ShowSelection()) return;
  setShowSelection(v);
  Invalidate();
}

void TExtStringGrid::SetActiveCellShow(bool v) {
  // These setters repaint even when the value is unchanged.
  ActiveCellShow = v;
  Invalidate();
}
void TExtStringGrid::SetActiveCellColor(TColor v) {
  ActiveCellColor = v;
  Invalidate();
}
void TExtStringGrid::SetActiveCellColorTo(TColor v) {
  ActiveCellColorTo = v;
  Invalidate();
}

void TExtStringGrid::SetURLShow(bool v) {
  URLShow = v;
  Invalidate();
}
void TExtStringGrid::SetURLColor(TColor v) {
  URLColor = v;
  // A URL colour change matters only while URLs are shown.
  if (URLShow) Invalidate();
}
void TExtStringGrid::SetURLFull(bool v) {
  URLFull = v;
  if (URLShow) Invalidate();
}

void TExtStringGrid::SetLook(TGridLook Value) {
  if (Value == FLook) return;
  FLook = Value;
  // Looks other than Vista reset the gradients and fixed-line colour to one fixed scheme. Vista
  // applies the Vista style instead.
  if (Value != glVista) {
    FKWZGradFrom = 0xFFFFFF;
    FKWZGradTo = ColorToRGB(clBtnFace);
    FKWZGradMirrorFrom = clNone;
    FKWZGradMirrorTo = clNone;
    SetGridFixedLineColor(0x808080);
    ControlLook.FixedGradientFrom = 0xFFFFFF;
    ControlLook.FixedGradientTo = clBtnFace;
    ControlLook.FixedGradientMirrorFrom = clNone;
    ControlLook.FixedGradientMirrorTo = clNone;
  } else {
    SetStyle(gsWindowsVista);
  }
  Invalidate();
}

void TExtStringGrid::SetKWZGradFrom(TColor v) {
  FKWZGradFrom = toRGB(v);
  Invalidate();
}
void TExtStringGrid::SetKWZGradTo(TColor v) {
  FKWZGradTo = toRGB(v);
  Invalidate();
}
void TExtStringGrid::SetKWZGradMirrorFrom(TColor v) {
  FKWZGradMirrorFrom = toRGB(v);
  Invalidate();
}
void TExtStringGrid::SetKWZGradMirrorTo(TColor v) {
  FKWZGradMirrorTo = toRGB(v);
  Invalidate();
}

void TExtStringGrid::SetFlat(bool v) {
  FFlat = v;
  // No repaint while loading.
  if (!FLoading) Invalidate();
}

void TExtStringGrid::SetAutoThemeAdapt(bool v) {
  FAutoThemeAdapt = v;
  // The search footer follows the setting. Adapting and repainting happen only when the setting is
  // turned on.
  SearchFooter.AutoThemeAdapt = v;
  if (v) {
    ThemeAdapt();
    Invalidate();
  }
}

void TExtStringGrid::SetColumnSizeStretch(bool v) {
  ColumnSize.Stretch = v;
  // Stretching happens only once the grid has a parent widget.
  if (parentWidget()) StretchColumn(ColumnSize.StretchColumn);
}
