// Workbooks read into the grid: the sheet's used range placed from the grid's save start.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/exchange/workbook.h"
#include "platform/screen.h"

void TExtStringGrid::LoadFromXLS(const std::string& FileName) {
  LoadXLS(FileName, "");
}

void TExtStringGrid::LoadXLS(const std::string& filename, const std::string& sheetname) {
  const TCursor oldCursor = Screen->Cursor();
  Screen->setCursor(crHourGlass);
  struct TCursorBack {
    TCursor c;
    ~TCursorBack() { Screen->setCursor(c); }
  } cursorBack{oldCursor};

  TWorkbookSheet sheet;
  const TWorkbookLimits limits{kMaxImportBytes, kMaxImportBytes, kMaxImportRows,
                               kMaxImportCols,  kMaxImportCells, kMaxImportBytes};
  switch (ReadWorkbook(filename, sheetname, limits, sheet)) {
    case TWorkbookResult::Ok:
      break;
    case TWorkbookResult::NoReader:
      throw EExtGridError("Excel OLE server not found");
    case TWorkbookResult::NoSheet:
      throw EExtGridError("Excel worksheet " + sheetname + " not found");
    case TWorkbookResult::TooLarge:
      throw EExtGridError("File " + filename + " is too large for the grid");
    case TWorkbookResult::Broken:
      throw EExtGridError("Cannot open file " + filename);
  }

  // The used range: from the first row and column that hold anything; a sheet without text
  // is one empty cell.
  const bool any = sheet.FirstRow <= sheet.LastRow;
  const int rows = any ? static_cast<int>(sheet.LastRow - sheet.FirstRow + 1) : 1;
  const int cols = any ? static_cast<int>(sheet.LastCol - sheet.FirstCol + 1) : 1;
  const int fixedCols = FixedCols(), fixedRows = FixedRows();
  const int startCol = SaveFixedCells ? 0 : fixedCols;
  const int startRow = SaveFixedCells ? 0 : fixedRows;
  SetColCountEx(cols + startCol);
  SetRowCountEx(rows + startRow);
  if (!SaveFixedCells) {
    if (fixedCols < ColCount()) SetFixedColsEx(fixedCols);
    if (fixedRows < RowCount()) SetFixedRowsEx(fixedRows);
  }
  // Row by row, each place once with the last text the file gave it, as a user's load handler
  // has always seen them (a file may name its cells in any order, and one twice).
  const auto before = [](const TWorkbookCell& a, const TWorkbookCell& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
  };
  if (!std::is_sorted(sheet.Cells.begin(), sheet.Cells.end(), before))
    std::stable_sort(sheet.Cells.begin(), sheet.Cells.end(), before);
  for (std::size_t i = 0; i < sheet.Cells.size(); ++i) {
    TWorkbookCell& cell = sheet.Cells[i];
    if (i + 1 < sheet.Cells.size() && !before(cell, sheet.Cells[i + 1])) continue;
    LoadCell(startCol + static_cast<int>(cell.Col - sheet.FirstCol),
             startRow + static_cast<int>(cell.Row - sheet.FirstRow), std::move(cell.Text));
  }
  CellsChanged(TRect{0, 0, ColCount(), RowCount()});
  CellsLoaded();
}
