// Copy, cut and paste of the grid's cells through the clipboard: tab-separated text, the rich
// text of one cell and the grid's own cell stream; the smart paste fills a selection with a
// repeated value or a series.
#include "platform/clipboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "extgrid/ExtGrid.h"
#include "extgrid/exchange/cellstream_codec.h"
#include "extgrid/model/celltext.h"
#include "extgrid/model/richtext.h"
#include "gridbase/ExtUtil.h"
#include "platform/datetimefmt.h"

namespace {

// Clipboard format names. CopyRTFFunc and CopyBinFunc write these formats, and PasteFunc checks
// for them before it falls back to plain text.
const char kRTFFormat[] = "Rich Text Format";
const char kCellsFormat[] = "TExtStringGrid Cells";

bool Contains(const std::string& s, const char* part) {
  return s.find(part) != std::string::npos;
}

// The search resumes after the inserted text, so text produced by a replacement is never searched
// again.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

// "hh:mm" or "hh:mm:ss" as a fraction of a day.
bool TryTimeText(const std::string& s, TDateTime& t) {
  int h = 0, m = 0, sec = 0;
  char extra = 0;
  // The trailing %c makes a character after the seconds raise n to 4, which is refused. Two fields
  // leave the seconds at 0; for example "12:30" gives (43200+1800)/86400 = 0.5208.
  const int n = std::sscanf(s.c_str(), "%d:%d:%d%c", &h, &m, &sec, &extra);
  if (n < 2 || n > 3 || h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
  t = (h * 3600 + m * 60 + sec) / 86400.0;
  return true;
}

// A date, a time, or a date followed by a blank and a time.
bool TryDateTimeText(const std::string& s, TDateTime& d) {
  const std::string text = Trim(s);
  const std::size_t blank = text.find(' ');
  TDateTime date = 0, time = 0;
  if (IsDateStr(text)) {
    // The date part is the text up to the first blank, or the whole text when there is no blank.
    if (!IsDate(text.substr(0, blank), date)) return false;
    if (blank != std::string::npos && !TryTimeText(Trim(text.substr(blank + 1)), time))
      return false;
    d = date + time;
    return true;
  }
  if (!TryTimeText(text, time)) return false;
  d = time;
  return true;
}

// The lines of a pasted text after its first: the line ends (CR, or CR LF) that more text follows.
long long LinesAfterFirst(const std::string& Text) {
  long long n = 0;
  for (std::size_t p = Text.find('\r'); p != std::string::npos; p = Text.find('\r', p + 1)) {
    std::size_t next = p + 1;
    if (next < Text.size() && Text[next] == '\n') ++next;
    if (next < Text.size()) ++n;
  }
  return n;
}

}  // namespace

// Widens the selection so that a merged cell at its top-left or bottom-right corner is covered
// whole. The selection is set again only when an edge actually moved.
void TExtStringGrid::CorrectSelection() {
  TGridRect s = Selection();
  bool moved = false;
  if (IsMergedCell(s.Left, s.Top)) {
    const TPoint b = BaseCell(s.Left, s.Top);
    if (b.X < s.Left) s.Left = b.X, moved = true;
    if (b.Y < s.Top) s.Top = b.Y, moved = true;
  }
  if (IsMergedCell(s.Right, s.Bottom)) {
    const TPoint b = BaseCell(s.Right, s.Bottom);
    const TPoint span = CellSpan(b.X, b.Y);
    if (b.X + span.X > s.Right) s.Right = b.X + span.X, moved = true;
    if (b.Y + span.Y > s.Bottom) s.Bottom = b.Y + span.Y, moved = true;
  }
  if (moved) SetSelectionEx(s);
}

// Turns one cell's saved text into the form placed on the clipboard. A text holding CR has its CRs
// dropped and is quoted. HTML tags are stripped unless copying them is allowed, and rich text is
// converted to plain text.
std::string TExtStringGrid::ClipboardCellText(int RCol, int ARow) {
  std::string s;
  SaveCell(RCol, ARow, s);
  if (s.find('\r') != std::string::npos) {
    std::erase(s, '\r');
    s = "\"" + s + "\"";
  }
  if (!Navigation.CopyHTMLTagsToClipboard &&
      (Contains(s, "</") || Contains(s, "<B") || Contains(s, "<I")))
    s = GetStrippedCell(RCol, ARow);
  else if (Contains(s, "{\\"))
    s = RichToPlain(s);
  // For the Excel form, a text with more than one line has its CR LF pairs joined into \x0B and is
  // quoted; PasteField turns \x0B back into CR LF.
  if (ExcelClipboardFormat && LinesInText(s, Multilinecells) > 1) {
    ReplaceAll(s, "\r\n", "\x0B");
    s = "\"" + s + "\"";
  }
  return s;
}

// Records FClipTopLeft for the later PasteNotify calls. The first pass only sends the export
// notifications for each row taken; the second pass builds the text. With disjunct selection, only
// the selected rows or columns are taken.
std::string TExtStringGrid::CopyText(TGridRect R, bool Disjunct) {
  FClipTopLeft = TPoint{R.Left, R.Top};
  ExportNotification(esExportStart, -1);
  auto rowTaken = [&](int r) {
    if (!(MouseActions.DisjunctRowSelect && Disjunct) || MouseActions.DisjunctColSelect)
      return true;
    return RowSelect(MouseActions.RowSelectPersistent ? RealRowIndex(r) : r);
  };
  auto colTaken = [&](int c) {
    return !(MouseActions.DisjunctColSelect && Disjunct) || ColSelect(c);
  };
  const bool partial = R.Top > walkFixedRows() || R.Bottom < RowCount() - 1 - FixedFooters();
  for (int r = R.Top; r <= R.Bottom; ++r)
    if (rowTaken(r)) ExportNotification(partial ? esExportSelRow : esExportNewRow, r);
  std::string text;
  // A single row gets no line end, so PasteText sees one line. A 2x2 range gives
  // "a\tb\r\nc\td\r\n".
  const bool lineEnds = R.Bottom > R.Top;
  for (int r = R.Top; r <= R.Bottom; ++r) {
    if (!rowTaken(r)) continue;
    ExportNotification(esExportNewRow, r);
    bool first = true;
    for (int c = R.Left; c <= R.Right; ++c) {
      if (!colTaken(c)) continue;
      if (!first) text += '\t';
      first = false;
      text += ClipboardCellText(RemapCol(c), r);
    }
    if (lineEnds) text += "\r\n";
  }
  return text;
}

void TExtStringGrid::CopyRTFFunc(int ACol, int ARow, std::vector<TClipboardFormatData>& Formats) {
  const std::string rtf = GridCells(RemapCol(ACol), ARow);
  // A NUL is appended, and PasteFunc cuts the pasted rich text at the first NUL.
  if (Contains(rtf, "{\\")) Formats.push_back({kRTFFormat, rtf + '\0'});
}

// The stream written here is what PasteFunc reads back through ReadCellStreamHeader and
// LoadAtPointFromBinStream.
void TExtStringGrid::CopyBinFunc(TGridRect R, std::vector<TClipboardFormatData>& Formats) {
  TMemoryStream s;
  SaveRectToBinStream(TRect{R.Left, R.Top, R.Right, R.Bottom}, s);
  Formats.push_back({kCellsFormat, s.Data()});
}

// Plain text is always put on the clipboard; the rich-text and cell-stream formats are added only
// when the navigation options allow them. The done notification is sent after the clipboard has
// been set.
void TExtStringGrid::CopyFunc(TGridRect R, bool Disjunct) {
  const std::string text = CopyText(R, Disjunct);
  std::vector<TClipboardFormatData> more;
  if (Navigation.AllowRTFClipboard) CopyRTFFunc(R.Left, R.Top, more);
  if (Navigation.AllowFmtClipboard) CopyBinFunc(R, more);
  ClipboardSetFormats(text, more);
  ExportNotification(esExportDone, -1);
}

void TExtStringGrid::CopySelectionToClipboard() {
  CorrectSelection();
  const bool disjunct = MouseActions.DisjunctRowSelect || MouseActions.DisjunctColSelect;
  // A disjunct selection without the cell format is copied from the save range with Disjunct set,
  // so only the selected rows or columns are taken.
  if (disjunct && !Navigation.AllowFmtClipboard)
    CopyFunc(TGridRect{GetSaveStartCol(), GetSaveStartRow(), GetSaveEndCol(), GetSaveEndRow()},
             true);
  else
    CopyFunc(Selection(), false);
  // PasteText and PasteFunc pass FClipLastOp to PasteNotify.
  FClipLastOp = coCopy;
}

// Copies first and then clears. In the disjunct modes, whole selected rows or columns are cleared.
// Otherwise each cell of the selection is emptied within one undo sequence, and cells that are not
// editable are skipped unless AllowClipboardAlways is set.
void TExtStringGrid::CutSelectionToClipboard() {
  CopySelectionToClipboard();
  if (MouseActions.DisjunctRowSelect) {
    for (int r = walkFixedRows(); r < RowCount(); ++r)
      if (RowSelect(MouseActions.RowSelectPersistent ? RealRowIndex(r) : r)) ClearRows(r, 1);
  } else if (MouseActions.DisjunctColSelect) {
    for (int c = FixedCols(); c < ColCount(); ++c)
      if (ColSelect(c)) ClearCols(c, 1);
  } else {
    if (UndoRedo()) UndoRedo()->StartSequence();
    const TGridRect s = Selection();
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c) {
        const int rc = RemapCol(c);
        if (!IsEditable(rc, r) && !Navigation.AllowClipboardAlways) continue;
        setCells(rc, r, "");
        if (Navigation.AllowFmtClipboard) ClearPropCell(rc, r);
      }
    if (UndoRedo()) UndoRedo()->StopSequence();
    // The emptied cells count as changed, as the rows and columns cleared above do.
    CellsChanged(TRect{RemapCol(s.Left), s.Top, RemapCol(s.Right), s.Bottom});
  }
  FClipLastOp = coCut;
  if (NumHiddenColumns() > 0) Invalidate();
}

// ACol is a display column and RemapCol gives the stored column. The undo change is registered
// with the old value before the write. A checkbox cell is checked only when the value equals its
// true text.
void TExtStringGrid::PasteInCell(int ACol, int ARow, const std::string& Value) {
  const int rc = RemapCol(ACol);
  if (UndoRedo()) UndoRedo()->RegisterChange(ACol, ARow, GridCells(rc, ARow), Value);
  if (HasCheckBox(rc, ARow))
    SetCheckBoxState(rc, ARow, Value == CheckTrueOf(rc, ARow));
  else
    setCells(rc, ARow, Value);
  if (rc != ACol) RepaintCell(ACol, ARow);
}

// Size.X is the largest count of tabs plus one on any line. Size.Y counts the line ends followed
// by more text, minus those that end an empty line. For example "a\tb\r\n\r\nc" gives X=2 and Y=1.
void TExtStringGrid::PasteSize(const std::string& Text, TPoint& Size) {
  Size = TPoint{0, 0};
  std::size_t start = 0;
  int lineEnds = 0, empties = 0;
  while (start <= Text.size()) {
    std::size_t end = Text.find('\r', start);
    const std::string line = Text.substr(start, end == std::string::npos ? end : end - start);
    Size.X = std::max(Size.X, 1 + static_cast<int>(std::count(line.begin(), line.end(), '\t')));
    if (end == std::string::npos) break;
    start = end + 1;
    if (start < Text.size() && Text[start] == '\n') ++start;
    if (start < Text.size()) {
      ++lineEnds;
      if (line.empty()) ++empties;
    }
  }
  Size.Y = lineEnds - empties;
}

bool TExtStringGrid::PasteField(int c, int r, std::string field) {
  // A field holding LF loses a leading quote, and loses a closing quote when the first quote left
  // in it is its last character. Each \x0B in it then becomes CR LF.
  if (field.find('\n') != std::string::npos) {
    if (!field.empty() && field.front() == '"') field.erase(0, 1);
    const std::size_t q = field.find('"');
    if (q != std::string::npos && q + 1 == field.size()) field.erase(q, 1);
    ReplaceAll(field, "\x0B", "\r\n");
  }
  // Columns may grow here when AllowClipboardColGrow is set; rows never grow here, so a row past
  // the end is refused.
  if (c >= ColCount()) {
    if (!Navigation.AllowClipboardColGrow) return false;
    SetColCountEx(c + 1);
  }
  if (r >= RowCount()) return false;
  if (!IsEditable(RemapCol(c), r) && !Navigation.AllowClipboardAlways) return false;
  bool allow = true;
  // A field starting with "|\\" is decoded for the wide handler and encoded again afterwards, so
  // the handler sees and edits the wide text.
  if (field.size() >= 2 && field[0] == '|' && field[1] == '\\') {
    std::u16string wide = DecodeWideStr(field);
    if (OnClipboardBeforePasteWideCell) OnClipboardBeforePasteWideCell(this, c, r, wide, allow);
    field = EncodeWideStr(wide);
  } else if (OnClipboardBeforePasteCell) {
    OnClipboardBeforePasteCell(this, c, r, field, allow);
  }
  if (allow) PasteInCell(c, r, field);
  // False when the cell was refused, so PasteText leaves it out of the pasted rectangle.
  return allow;
}

// With a floating footer fixed to the last row, that row is excluded from the rows a paste may
// write.
int TExtStringGrid::pasteRowLimit() const {
  return FloatingFooter.Visible && FloatingFooter.FooterStyle == fsFixedLastRow ? RowCount() - 1
                                                                                : RowCount();
}

void TExtStringGrid::pasteAddRows(int RCount) {
  if (RCount <= 0) return;
  // Appended, the rows would come after the footer's row and the paste would write over it.
  if (pasteRowLimit() < RowCount())
    InsertRows(pasteRowLimit(), RCount, true);
  else
    SetRowCountEx(RowCount() + RCount);
}

// Returns the number of fields read, including those that were refused or fell past the row limit.
// Text pastes need editing, AllowClipboardAlways or RangeSelectAndEdit.
int TExtStringGrid::PasteText(int ACol, int ARow, const std::string& Text) {
  if (ACol < 0 || ARow < 0 ||
      !(Options().Contains(goEditing) || Navigation.AllowClipboardAlways ||
        MouseActions.RangeSelectAndEdit))
    return 0;
  if (UndoRedo()) UndoRedo()->StartSequence();
  int c = ACol, r = ARow, count = 0;
  TGridRect pasted{ACol, ARow, ACol, ARow};
  int rowLimit = pasteRowLimit();
  // The grid grows once by a row for each line that starts at or past the limit.
  if (Navigation.AllowClipboardRowGrow) {
    const long long last = std::min<long long>(ARow + LinesAfterFirst(Text), kMaxImportRows - 1);
    // For example, ARow=5 with three lines after the first gives last=8. With rowLimit=7, grow = 8
    // - max(6,7) + 1 = 2, so rows 7 and 8 are added.
    const long long grow = last - std::max<long long>(ARow + 1LL, rowLimit) + 1;
    if (grow > 0) {
      pasteAddRows(static_cast<int>(grow));
      rowLimit += static_cast<int>(grow);
    }
  }
  std::size_t start = 0;
  while (true) {
    ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, r);
    const std::size_t end = Text.find('\r', start);
    const bool lastLine = end == std::string::npos;
    const std::string line = Text.substr(start, lastLine ? end : end - start);
    std::size_t f = 0;
    while (true) {
      const std::size_t tab = line.find('\t', f);
      const std::string field = line.substr(f, tab == std::string::npos ? tab : tab - f);
      // The empty remainder after the text's last line end is counted, not pasted; a text
      // without a line end (one row copied) is one line whose empty last cell is pasted.
      const bool trailingEmpty = lastLine && start > 0 && line.empty();
      if (!trailingEmpty && r < rowLimit && PasteField(c, r, field)) {
        pasted.Right = std::max(pasted.Right, c);
        pasted.Bottom = std::max(pasted.Bottom, r);
      }
      ++count;
      if (tab == std::string::npos) break;
      ++c;
      f = tab + 1;
    }
    if (lastLine) break;
    start = end + 1;
    if (start < Text.size() && Text[start] == '\n') ++start;
    c = ACol;
    // The row advances only when more text follows, so a final CR LF does not move r past the last
    // line.
    if (start < Text.size()) ++r;
  }
  if (UndoRedo()) UndoRedo()->StopSequence();
  // FClipTopLeft comes from the last copy in this grid.
  PasteNotify(FClipTopLeft, pasted, FClipLastOp);
  CellsChanged(TRect{RemapCol(pasted.Left), pasted.Top, RemapCol(pasted.Right), pasted.Bottom});
  return count;
}

// Tries the grid's cell stream first, then rich text, then plain text. For the cell stream, the
// grid grows only within kMaxImportCols and kMaxImportRows. The count returned is cols*rows, or 0
// when the header does not read.
int TExtStringGrid::PasteFunc(int ACol, int ARow) {
  if (DoAllowFmtPaste() && ClipboardHasFormat(kCellsFormat)) {
    PasteStart();
    TMemoryStream s(ClipboardFormatBytes(kCellsFormat));
    int cols = 0, rows = 0;
    std::int32_t id = 0;
    int n = 0;
    if (ReadCellStreamHeader(s, cols, rows, id)) {
      const int oldCols = ColCount(), oldRows = RowCount();
      const int limit = pasteRowLimit();
      int added = 0;
      if (Navigation.AllowClipboardColGrow && cols + ACol >= ColCount() &&
          cols + ACol <= kMaxImportCols)
        SetColCountEx(cols + ACol);
      if (Navigation.AllowClipboardRowGrow && rows + ARow >= limit &&
          rows + ARow <= kMaxImportRows) {
        added = rows + ARow - limit;
        pasteAddRows(added);
      }
      try {
        // As the text paste stops above the footer's row, a block that would reach it is
        // refused whole: its cells and merges travel together.
        LoadAtPointFromBinStream(TPoint{ACol, ARow}, s, pasteRowLimit());
      } catch (const Exception&) {
        // A stream that does not read leaves the grid as it was, its size included.
        SetColCountEx(oldCols);
        // Rows inserted above the footer are removed; rows that were appended are dropped by
        // restoring the old count.
        if (limit < oldRows && added > 0)
          RemoveRows(limit, added);
        else
          SetRowCountEx(oldRows);
        PasteDone();
        throw;
      }
      const TGridRect r{ACol, ARow, ACol + cols - 1, ARow + rows - 1};
      // A stream written by this grid, with the same ID, reports where it was copied from; a
      // stream from elsewhere reports (-1,-1).
      PasteNotify(id == GridStreamID() ? FClipTopLeft : TPoint{-1, -1}, r, FClipLastOp);
      n = cols * rows;
    }
    PasteDone();
    return n;
  }
  if (Navigation.AllowRTFClipboard && ClipboardHasFormat(kRTFFormat)) {
    std::string rtf = ClipboardFormatBytes(kRTFFormat);
    const std::size_t nul = rtf.find('\0');
    if (nul != std::string::npos) rtf.erase(nul);
    // Rich text fills only the top-left cell, and 0 is returned.
    if (IsEditable(RemapCol(ACol), ARow)) PasteInCell(ACol, ARow, rtf);
    return 0;
  }
  if (ClipboardHasText()) return PasteText(ACol, ARow, ClipboardAsText());
  return 0;
}

void TExtStringGrid::PasteSelectionFromClipboard() {
  ImportNotification(isImportStart, -1);
  FPasteAll = false;
  CorrectSelection();
  const TGridRect sel = Selection();
  // With row selection, the paste starts at the first non-fixed column.
  const int n = Options().Contains(goRowSelect) ? PasteFunc(FixedCols(), sel.Top)
                                                : PasteFunc(sel.Left, sel.Top);
  const int selCols = sel.Right - sel.Left + 1, selRows = sel.Bottom - sel.Top + 1;
  const bool singleCol = selCols == 1, singleRow = selRows == 1;
  bool done = true;
  // A single pasted value over a larger selection is replicated. Two or more values in a single
  // row or column start a series. The done notification and CellsLoaded follow only while done
  // stays true, and SmartSeries returns true only for a repeated pattern.
  if (Navigation.AllowSmartClipboard && n - 1 != selCols * selRows) {
    PasteStart();
    if (n == 1 && selCols * selRows > 1)
      SmartReplicate(sel);
    else if (n >= 2 && (singleCol || singleRow))
      done = SmartSeries(sel, n, singleCol);
    PasteDone();
  }
  if (done) {
    ImportNotification(isImportDone, -1);
    CellsLoaded();
  }
}

bool TExtStringGrid::EditableForPaste(int ACol, int ARow) {
  return Navigation.AllowClipboardAlways || IsEditable(RemapCol(ACol), ARow);
}

// The handler is not called for the first cell.
bool TExtStringGrid::SmartPut(int ACol, int ARow, std::string Value, bool first) {
  bool allow = true;
  if (!first && OnClipboardBeforePasteCell)
    OnClipboardBeforePasteCell(this, ACol, ARow, Value, allow);
  if (allow) PasteInCell(ACol, ARow, Value);
  return allow;
}

// The value comes from the top-left cell; for a checkbox cell, it is the cell's true or false
// text. Cells are visited column by column, and each cell written is reported with coCopy.
void TExtStringGrid::SmartReplicate(TGridRect sel) {
  const int rc = RemapCol(sel.Left);
  std::string v = GridCells(rc, sel.Top);
  if (HasCheckBox(rc, sel.Top)) {
    bool state = false;
    GetCheckBoxState(rc, sel.Top, state);
    v = state ? CheckTrueOf(rc, sel.Top) : CheckFalseOf(rc, sel.Top);
  }
  for (int c = sel.Left; c <= sel.Right; ++c)
    for (int r = sel.Top; r <= sel.Bottom; ++r) {
      if (!EditableForPaste(c, r)) continue;
      const bool first = c == sel.Left && r == sel.Top;
      if (SmartPut(c, r, v, first)) PasteNotify(FClipTopLeft, TGridRect{c, r, c, r}, coCopy);
    }
}

// t1 is the first cell. t2 is the cell below when a single column has more than one row; otherwise
// it is the cell to the right, or the first cell again at the last column. Both integer and date
// series return false.
bool TExtStringGrid::SmartSeries(TGridRect sel, int n, bool singleCol) {
  const std::string t1 = GridCells(RemapCol(sel.Left), sel.Top);
  const std::string t2 =
      singleCol && sel.Bottom > sel.Top
          ? GridCells(RemapCol(sel.Left), sel.Top + 1)
          : GridCells(RemapCol(sel.Left + 1 < ColCount() ? sel.Left + 1 : sel.Left), sel.Top);
  std::vector<TPoint> cells;
  for (int c = sel.Left; c <= sel.Right; ++c)
    for (int r = sel.Top; r <= sel.Bottom; ++r) cells.push_back(TPoint{c, r});

  const auto timeSep = [](const std::string& s) { return s.find(':') != std::string::npos; };
  if (IsDateStr(t1) || IsDateStr(t2) || timeSep(t1) || timeSep(t2)) {
    TDateTime d1 = 0, d2 = 0;
    if (!TryDateTimeText(t1, d1) || !TryDateTimeText(t2, d2)) return false;
    std::uint16_t y1, m1, dd1, y2, m2, dd2;
    DecodeDate(d1, y1, m1, dd1);
    DecodeDate(d2, y2, m2, dd2);
    const auto ys = static_cast<std::uint16_t>(y2 - y1), ms = static_cast<std::uint16_t>(m2 - m1),
               ds = static_cast<std::uint16_t>(dd2 - dd1);
    const bool asDate = IsDateStr(t1);
    // Each step adds the year, month and day differences through GetNextDate. The output is
    // formatted as a date when t1 is a date, and as hh:nn:ss otherwise.
    TDateTime d = d1;
    for (const TPoint& p : cells) {
      if (EditableForPaste(p.X, p.Y)) {
        const std::string text =
            asDate ? FormatDateTime(ShortDateFormat, d) : FormatDateTime("hh:nn:ss", d);
        SmartPut(p.X, p.Y, text, p.X == sel.Left && p.Y == sel.Top);
      }
      try {
        d = GetNextDate(d, ys, ms, ds, d2 - d1);
      } catch (const Exception&) {
        break;  // a step into a day that does not exist ends the series
      }
    }
    return false;
  }
  const bool decimal = t1.find(DecimalSeparator) != std::string::npos ||
                       t2.find(DecimalSeparator) != std::string::npos;
  int i1 = 0, i2 = 0;
  if (!decimal && TryStrToInt(t1, i1) && TryStrToInt(t2, i2)) {
    long long v = i1;
    // For example "3" and "5" give a step of 2, so the cells read 3, 5, 7, and so on.
    const long long step = static_cast<long long>(i2) - i1;
    for (const TPoint& p : cells) {
      if (EditableForPaste(p.X, p.Y))
        SmartPut(p.X, p.Y, IntToStr(v), p.X == sel.Left && p.Y == sel.Top);
      v += step;
    }
    return false;
  }
  if (decimal) {
    double f1 = 0, f2 = 0;
    if (!TryStrToFloat(t1, f1) || !TryStrToFloat(t2, f2)) return false;
    // For example "1.5" and "2" fill 1.5, 2, 2.5, and so on, each formatted with FloatFormat.
    double f = f1;
    for (const TPoint& p : cells) {
      if (EditableForPaste(p.X, p.Y))
        SmartPut(p.X, p.Y, FormatOneNumber(FloatFormat, f), p.X == sel.Left && p.Y == sel.Top);
      f += f2 - f1;
    }
    return false;
  }
  // A pattern: the pasted cells repeat down the column or along the row.
  if (singleCol) {
    // In a single column, each row takes the value n-1 rows above it; with n=3, row Top+2 repeats
    // row Top.
    for (int r = sel.Top + n - 1; r <= sel.Bottom; ++r)
      if (EditableForPaste(sel.Left, r))
        SmartPut(sel.Left, r, GridCells(RemapCol(sel.Left), r - (n - 1)), r == sel.Top);
  } else {
    // Along a row, each column takes the value n columns to its left.
    for (int c = sel.Left + n; c <= sel.Right; ++c)
      if (EditableForPaste(c, sel.Top))
        SmartPut(c, sel.Top, GridCells(RemapCol(c - n), sel.Top), c == sel.Left);
  }
  return true;
}
