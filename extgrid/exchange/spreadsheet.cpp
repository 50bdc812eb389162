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
  const TWorkbookLimits limits{kMaxImportBytes, kMaxImportBytes, kMaxImportRows, kMaxImportCols};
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

  // The used range: from the first row and column that hold anything.
  std::size_t firstRow = sheet.Cells.size(), firstCol = SIZE_MAX, lastCol = 0;
  for (std::size_t r = 0; r < sheet.Cells.size(); ++r)
    for (std::size_t c = 0; c < sheet.Cells[r].size(); ++c)
      if (!sheet.Cells[r][c].empty()) {
        firstRow = std::min(firstRow, r);
        firstCol = std::min(firstCol, c);
        lastCol = std::max(lastCol, c);
      }
  const int rows =
      firstRow < sheet.Cells.size() ? static_cast<int>(sheet.Cells.size() - firstRow) : 1;
  const int cols = firstCol != SIZE_MAX ? static_cast<int>(lastCol - firstCol + 1) : 1;
  const int fixedCols = FixedCols(), fixedRows = FixedRows();
  const int startCol = SaveFixedCells ? 0 : fixedCols;
  const int startRow = SaveFixedCells ? 0 : fixedRows;
  SetColCountEx(cols + startCol);
  SetRowCountEx(rows + startRow);
  if (!SaveFixedCells) {
    if (fixedCols < ColCount()) SetFixedColsEx(fixedCols);
    if (fixedRows < RowCount()) SetFixedRowsEx(fixedRows);
  }
  if (firstCol != SIZE_MAX)
    for (std::size_t r = firstRow; r < sheet.Cells.size(); ++r)
      for (std::size_t c = firstCol; c < sheet.Cells[r].size(); ++c)
        if (!sheet.Cells[r][c].empty())
          LoadCell(startCol + static_cast<int>(c - firstCol),
                   startRow + static_cast<int>(r - firstRow), std::move(sheet.Cells[r][c]));
  CellsChanged(TRect{0, 0, ColCount(), RowCount()});
  CellsLoaded();
}
