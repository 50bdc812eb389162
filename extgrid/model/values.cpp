// Typed views of cell texts, the edit-text bridge, per-cell and per-row formatting, headers,
// grid-wide cell settings and the text of the selection.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/celltext.h"
#include "extgrid/model/richtext.h"
#include "gridbase/EsgHTMLE.h"
#include "gridbase/ExtUtil.h"

namespace {
// A whole signed number, blanks allowed before it, nothing after it.
bool parseInt(const std::string& s, int& v) {
  // Skips only spaces and tabs at the front. A trailing blank of any kind, or nothing left after
  // the blanks, fails before TryStrToInt runs, so "  42" is parsed as "42" while "42 " returns
  // false.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  const std::string t = s.substr(i);
  if (t.empty() || std::isspace(static_cast<unsigned char>(t.back()))) return false;
  return TryStrToInt(t, v);
}

// std::from_chars takes no leading '+', so one is skipped after the blanks. It also reads '.' as
// the decimal point whatever the locale, and p == e demands that all the rest be used, so " +2.5"
// gives 2.5 while "2.5x" fails.
bool parseFloat(const std::string& s, double& v) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i < s.size() && s[i] == '+') ++i;
  const char* b = s.data() + i;
  const char* e = s.data() + s.size();
  // Blank text, or a lone '+', leaves nothing to parse and is no number.
  if (b == e) return false;
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() && p == e;
}

// Only digits, signs, exponents, the separators and brackets around a negative number: letters
// are no number, not 0 and not the digits before them.
bool looksNumeric(const std::string& text) {
  // Checks shape only, so text that passes may still fail to parse later. Text that trims to
  // nothing passes, because the loop never runs.
  const std::string t = Trim(text);
  size_t b = 0, e = t.size();
  // One pair of outer brackets is stepped over, so "(12.5)" is judged by "12.5"; e >= 2 keeps a
  // lone "(" from counting as a pair.
  if (e >= 2 && t.front() == '(' && t.back() == ')') ++b, --e;
  for (size_t i = b; i < e; ++i) {
    const char c = t[i];
    const bool ok = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' ||
                    c == '.' || c == DecimalSeparator || c == ThousandSeparator;
    if (!ok) return false;
  }
  return true;
}

// The shape check comes first, so text with letters throws instead of yielding its leading digits.
// After RemoveSeps, an empty result or a lone '-' reads as 0, and anything parseFloat rejects
// throws the same EExtGridError.
double floatOf(const std::string& text) {
  if (!looksNumeric(text)) throw EExtGridError("Cell does not contain a float value");
  std::string s = RemoveSeps(text);
  if (s.empty() || s == "-") return 0;
  double v = 0;
  if (!parseFloat(s, v)) throw EExtGridError("Cell does not contain a float value");
  return v;
}
}  // namespace

// ---- typed views ----

int TExtStringGrid::GetInts(int ACol, int ARow) {
  // A blank cell or a lone '-' reads as 0, and anything else must pass parseInt, so " 12" gives 12
  // while "12 " throws. Unlike GetFloats, there is no looksNumeric check or RemoveSeps step.
  std::string s = Cells(ACol, ARow);
  if (s.empty() || s == "-") return 0;
  int v = 0;
  if (!parseInt(s, v)) throw EExtGridError("Cell does not contain integer value");
  return v;
}

void TExtStringGrid::SetInts(int ACol, int ARow, int Value) {
  setCells(ACol, ARow, IntToStr(Value));
}

double TExtStringGrid::GetFloats(int ACol, int ARow) {
  return floatOf(Cells(ACol, ARow));
}

void TExtStringGrid::SetFloats(int ACol, int ARow, double Value) {
  // The stored text is FloatFormat's rendering, so a later GetFloats parses that text rather than
  // returning Value itself.
  setCells(ACol, ARow, FormatOneNumber(FloatFormat, Value));
}

// Same parsing as GetFloats, applied to the text AllCells returns for these coordinates.
double TExtStringGrid::GetAllFloats(int ACol, int ARow) {
  return floatOf(AllCells(ACol, ARow));
}

std::u16string TExtStringGrid::GetWideCells(int ACol, int ARow) {
  return DecodeWideStr(Cells(ACol, ARow));
}

// Writes with setGridCells, while SetInts and SetFloats use setCells.
void TExtStringGrid::SetWideCells(int ACol, int ARow, const std::u16string& Value) {
  setGridCells(ACol, ARow, EncodeWideStr(Value));
}

// A cell counts as wide when its text starts with the characters '|' and '\'; rfind from position
// 0 can only match at the start, so this is a prefix test.
bool TExtStringGrid::IsWideCell(int ACol, int ARow) {
  return Cells(ACol, ARow).rfind("|\\", 0) == 0;
}

std::string TExtStringGrid::GetStrippedCell(int i, int j) {
  return HTMLStrip(Cells(i, j));
}

// CalcCell fills the text first, so the float formatting works on the calculated text.
std::string TExtStringGrid::GetFormattedCell(int ACol, int ARow) {
  std::string s;
  CalcCell(ACol, ARow, s);
  ApplyFloatFormat(ACol, ARow, s);
  return s;
}

void TExtStringGrid::ApplyFloatFormat(int ACol, int ARow, std::string& Text) {
  // Without an OnGetFloatFormat handler, the text stays unchanged.
  if (!OnGetFloatFormat) return;
  const TAutoType t = IsType(Text);
  // Only texts that IsType classes as numeric, float or scientific are reformatted.
  if (t != atNumeric && t != atFloat && t != atScientific) return;
  bool isFloat = true;
  std::string fmt = FloatFormat;
  // The handler starts from isFloat true and the grid's FloatFormat, and may change both; clearing
  // isFloat leaves this cell's text as it is.
  OnGetFloatFormat(this, ACol, ARow, isFloat, fmt);
  if (!isFloat) return;
  try {
    // Any 'd' anywhere in the format picks the integer path, where text that fails parseInt is
    // left unchanged; other formats go through floatOf.
    if (fmt.find('d') != std::string::npos) {
      int v = 0;
      if (!parseInt(Text, v)) return;
      Text = FormatOneInteger(fmt, v);
    } else {
      Text = FormatOneNumber(fmt, floatOf(Text));
    }
  } catch (const Exception&) {
    // A format the value does not fit leaves the stored text.
  }
}

int TExtStringGrid::MaxLinesInRow(int ARow) {
  // Without multi-line cells every row counts as one line. Otherwise the result is the largest
  // LinesInText over all columns, each remapped first, and never less than 1.
  if (!Multilinecells) return 1;
  int most = 1;
  for (int c = 0; c < ColCount(); ++c)
    most = std::max(most, LinesInText(GridCells(RemapCol(c), ARow), true));
  return most;
}

std::string TExtStringGrid::GetCurrentCell() {
  // The cursor column is remapped before the merge test, and a merged cell reads from its base
  // cell, so every part of a merged area returns the same text.
  const int c = RemapCol(Col());
  const TPoint b = IsMergedCell(c, Row()) ? BaseCell(c, Row()) : TPoint{c, Row()};
  return GridCells(b.X, b.Y);
}

void TExtStringGrid::SetCurrentCell(const std::string& AValue) {
  const int c = RemapCol(Col());
  const TPoint b = IsMergedCell(c, Row()) ? BaseCell(c, Row()) : TPoint{c, Row()};
  setCells(b.X, b.Y, AValue);
}

void TExtStringGrid::SetEditCell(const std::string& AValue) {
  // The merge test uses the unmapped cursor column; SetEditText then resolves the merge again and
  // remaps the column.
  const TPoint b = IsMergedCell(Col(), Row()) ? BaseCell(Col(), Row()) : TPoint{Col(), Row()};
  SetEditText(b.X, b.Y, AValue);
}

// ---- edit-text bridge ----

std::string TExtStringGrid::GetEditText(int ACol, int ARow) {
  FNoEditChange = true;
  const int c = RemapCol(ACol);
  if (TInplaceEdit* ed = InplaceEditor()) {
    TAlignment ha = taLeftJustify;
    TVAlignment va = FVAlignment;
    if (TCellProperties* cp = props(c, ARow)) ha = cp->Alignment();
    GetCellAlign(c, ARow, ha, va);
    (void)ed;  // the editor follows the cell's alignment when it shows
  }
  // Reads from the base cell of a merged area, at the remapped column.
  const TPoint b = IsMergedCell(c, ARow) ? BaseCell(c, ARow) : TPoint{c, ARow};
  std::string result = TBaseGrid::GetEditText(b.X, b.Y);
  if (!EditWithTags) result = HTMLStrip(result);
  return result;
}

void TExtStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  // The merge is resolved on the given column before RemapCol is applied to the base column.
  const TPoint b = IsMergedCell(ACol, ARow) ? BaseCell(ACol, ARow) : TPoint{ACol, ARow};
  TBaseGrid::SetEditText(RemapCol(b.X), b.Y, Value);
}

// ---- per-cell and per-row formatting ----

TColor TExtStringGrid::GetColors(int i, int j) {
  // When props yields null, the cell has no properties and clNone is reported.
  TCellProperties* cp = props(i, j);
  return cp ? cp->BrushColor() : clNone;
}

void TExtStringGrid::SetColors(int i, int j, TColor Value) {
  GetCellProperties(i, j)->setBrushColor(Value);
  // Repaints only while FUpdateCount is zero; SetColorsTo, SetFontColors and SetAlignments repaint
  // every time.
  if (FUpdateCount == 0) repaintDisplCell(i, j);
}

void TExtStringGrid::SetColorsTo(int i, int j, TColor Value) {
  GetCellProperties(i, j)->setBrushColorTo(Value);
  repaintDisplCell(i, j);
}

void TExtStringGrid::SetFontColors(int i, int j, TColor Value) {
  GetCellProperties(i, j)->setFontColor(Value);
  repaintDisplCell(i, j);
}

void TExtStringGrid::SetAlignments(int i, int j, TAlignment Value) {
  GetCellProperties(i, j)->setAlignment(Value);
  repaintDisplCell(i, j);
}

bool TExtStringGrid::GetReadOnly(int i, int j) {
  return GetCellProperties(i, j)->ReadOnly();
}

namespace {
// Selects which of the three colours setRowPart writes, so one loop serves SetRowColor,
// SetRowColorTo and SetRowFontColor.
enum class RowPart { Brush, BrushTo, Font };

// Walks from FixedCols to AllColCount - 1, so fixed columns keep their colours: with FixedCols 1
// and AllColCount 5, columns 1 to 4 change. The row is invalidated once, after the loop.
void setRowPart(TExtStringGrid& g, int row, TColor v, RowPart part) {
  for (int c = g.FixedCols(); c < g.AllColCount(); ++c) {
    // No colour takes back only this colour: check boxes, merges and read-only flags stay.
    if (v == clNone && !g.HasCellProperties(c, row)) continue;
    TCellProperties* cp = g.GetCellProperties(c, row);
    if (part == RowPart::Brush) cp->setBrushColor(v);
    if (part == RowPart::BrushTo) cp->setBrushColorTo(v);
    if (part == RowPart::Font) cp->setFontColor(v);
  }
  g.InvalidateRow(row);
}
}  // namespace

void TExtStringGrid::SetRowColor(int i, TColor Value) {
  setRowPart(*this, i, Value, RowPart::Brush);
}

void TExtStringGrid::SetRowColorTo(int i, TColor Value) {
  setRowPart(*this, i, Value, RowPart::BrushTo);
}

void TExtStringGrid::SetRowFontColor(int i, TColor Value) {
  setRowPart(*this, i, Value, RowPart::Font);
}

// ---- headers ----

void TExtStringGrid::SetColumnHeaders(const TStrings& Value) {
  // Row 0 is cleared first because ShowColumnHeaders writes only as many cells as there are lines:
  // with 3 lines and 5 columns, cells 3 and 4 would otherwise keep their old text.
  FColumnHeaders.AssignLines(Value);
  if (FixedRows() > 0) ClearColumnHeaders();
  ShowColumnHeaders();
}

void TExtStringGrid::ColHeaderChanged() {
  // UpdateColHeaders runs first so the updated list is written, and row 0 is not cleared here.
  UpdateColHeaders();
  ShowColumnHeaders();
}

void TExtStringGrid::ClearColumnHeaders() {
  for (int c = 0; c < ColCount(); ++c) setCells(c, 0, "");
}

void TExtStringGrid::ShowColumnHeaders() {
  // Without a fixed row nothing is written, so header lines never land in a data row. Each line
  // passes through CLFToLF, and at most TotalColCount cells are set.
  if (FixedRows() <= 0) return;
  for (int i = 0; i < FColumnHeaders.Count() && i < TotalColCount(); ++i)
    setCells(i, 0, CLFToLF(FColumnHeaders.Get(i)));
}

void TExtStringGrid::SetRowHeaders(const TStrings& Value) {
  // Column 0 is not cleared first, unlike in SetColumnHeaders.
  FRowHeaders.AssignLines(Value);
  ShowRowHeaders();
}

void TExtStringGrid::RowHeaderChanged() {
  ShowRowHeaders();
}

void TExtStringGrid::ClearRowHeaders() {
  // Clears column 0 of every row, fixed rows included.
  for (int r = 0; r < RowCount(); ++r) setCells(0, r, "");
}

void TExtStringGrid::ShowRowHeaders() {
  // Without a fixed column nothing is written; otherwise at most RowCount lines are set, one per
  // row from row 0.
  if (FixedCols() <= 0) return;
  for (int i = 0; i < FRowHeaders.Count() && i < RowCount(); ++i)
    setCells(0, i, CLFToLF(FRowHeaders.Get(i)));
}

// ---- grid-wide cell settings ----

void TExtStringGrid::SetWordWrapEx(bool Value) {
  // The base word-wrap setting changes before FWordWrapEx, and the repaint waits while
  // FUpdateCount is non-zero.
  setWordWrap(Value);
  FWordWrapEx = Value;
  if (FUpdateCount == 0) Invalidate();
}

void TExtStringGrid::SetVAlignment(TVAlignment AVAlignment) {
  FVAlignment = AVAlignment;
  // Maps to the DrawText vertical flag: vtaCenter to DT_VCENTER, vtaBottom to DT_BOTTOM, and any
  // other value to DT_TOP.
  FVAlign = AVAlignment == vtaCenter ? DT_VCENTER : AVAlignment == vtaBottom ? DT_BOTTOM : DT_TOP;
  if (FUpdateCount == 0) Invalidate();
}

void TExtStringGrid::SetMaxEditLength(int AValue) {
  FMaxEditLength = AValue;
  // Kept in FMaxEditLength, and handed on only to an editor that already exists.
  if (TInplaceEdit* ed = InplaceEditor()) ed->setMaxLength(AValue);
}

void TExtStringGrid::SetFixedFont(const TFont* Value) {
  // A null font leaves FFixedFont as it was, but the grid still repaints.
  if (Value) FFixedFont.Assign(*Value);
  Invalidate();
}

void TExtStringGrid::SetActiveCellFont(const TFont* Value) {
  if (Value) FActiveCellFont.Assign(*Value);
  Invalidate();
}

void TExtStringGrid::SetLookupItems(const TStrings* Value) {
  // A null list leaves FLookupItems unchanged, and nothing is repainted.
  if (Value) FLookupItems.Assign(*Value);
}

// ---- selection text ----

std::string TExtStringGrid::SelectedText() {
  // Cells in a row are joined by tabs, and rows by CR LF with no trailing break. A 2 by 2
  // selection holding a, b over c, d gives a TAB b CR LF c TAB d.
  TGridRect r = Selection();
  // With row select and OleEntireRows, the span widens to columns 0 through ColCount - 1, fixed
  // columns included.
  if (Options().Contains(goRowSelect) && DragDropSettings.OleEntireRows) {
    r.Left = 0;
    r.Right = ColCount() - 1;
  }
  auto cellText = [&](int c, int row) {
    std::string s = Cells(c, row);
    // Text containing "{\" is taken as rich text and converted to plain text. With
    // ExcelClipboardFormat set, multi-line cells then go through LineFeedsToCSV.
    if (s.find("{\\") != std::string::npos) s = RichToPlain(s);
    if (ExcelClipboardFormat && LinesInText(s, Multilinecells) > 1) LineFeedsToCSV(s);
    return s;
  };
  auto rowText = [&](int row) {
    std::string line;
    for (int c = r.Left; c <= r.Right; ++c) {
      if (c > r.Left) line += '\t';
      line += cellText(c, row);
    }
    return line;
  };
  std::string out;
  // The first flag puts CR LF only between rows.
  bool first = true;
  auto addRow = [&](int row) {
    if (!first) out += "\r\n";
    first = false;
    out += rowText(row);
  };
  // With disjunct row select, the rectangle's rows are ignored: each row from walkFixedRows on
  // whose RowSelect flag is set is copied, looked up through RemapRowInv when RowSelectPersistent
  // is on. The column span still comes from r.
  if (MouseActions.DisjunctRowSelect) {
    for (int row = walkFixedRows(); row < RowCount(); ++row)
      if (RowSelect(MouseActions.RowSelectPersistent ? RemapRowInv(row) : row)) addRow(row);
  } else {
    for (int row = r.Top; row <= r.Bottom; ++row) addRow(row);
  }
  return out;
}

bool TExtStringGrid::IsSelected(int ACol, int ARow) {
  // Fixed cells are never selected. Disjunct row select is checked before disjunct column select,
  // and the selection rectangle applies only when neither is on.
  if (ACol < FixedCols() || ARow < FixedRows()) return false;
  if (MouseActions.DisjunctRowSelect)
    return RowSelect(MouseActions.RowSelectPersistent ? RemapRowInv(ARow) : ARow);
  if (MouseActions.DisjunctColSelect) return ColSelect(ACol);
  return IsInGridRect(Selection(), ACol, ARow);
}
