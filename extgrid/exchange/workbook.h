#pragma once
// Spreadsheet workbooks read without an office program: .xls through libfreexl, .xlsx and .ods
// as zipped XML. Each reader is bounded in file size, entry size, rows and columns.
#include <cstdint>
#include <deque>
#include <string>

struct TWorkbookCell {
  long long Row;
  long long Col;
  std::string Text;  // Windows-1250, never empty; a line break is CR LF
};

struct TWorkbookSheet {
  // Only the cells that hold text, in the order read (a later one of the same place wins); a
  // deque, so that no single allocation grows with the sheet.
  std::deque<TWorkbookCell> Cells;
  // The used range: the first and last row and column that hold text (no cell: First > Last).
  long long FirstRow = 0, LastRow = -1, FirstCol = 0, LastCol = -1;
};

enum class TWorkbookResult { Ok, NoReader, NoSheet, TooLarge, Broken };

// A workbook past any of these is refused before its cells are kept. MaxCells bounds both the
// used range (rows x columns, as the grid will hold it) and the cells kept, MaxTextBytes the
// bytes of their texts: repeated cells of an .ods count once for each place they fill.
struct TWorkbookLimits {
  std::uintmax_t MaxFileBytes;
  std::uintmax_t MaxEntryBytes;
  long long MaxRows;
  long long MaxCols;
  long long MaxCells;
  std::uintmax_t MaxTextBytes;
};

// Reads the sheet of that name (the last of that name), or the active sheet when the name is
// empty.
TWorkbookResult ReadWorkbook(const std::string& fileName, const std::string& sheetName,
                             const TWorkbookLimits& limits, TWorkbookSheet& sheet);
