#pragma once
// Spreadsheet workbooks read without an office program: .xls through libfreexl, .xlsx and .ods
// as zipped XML. Each reader is bounded in file size, entry size, rows and columns.
#include <string>
#include <vector>

struct TWorkbookSheet {
  // Texts by row and column (Windows-1250), the used range from A1 on.
  std::vector<std::vector<std::string>> Cells;
};

enum class TWorkbookResult { Ok, NoReader, NoSheet, TooLarge, Broken };

struct TWorkbookLimits {
  std::uintmax_t MaxFileBytes;
  std::uintmax_t MaxEntryBytes;
  long long MaxRows;
  long long MaxCols;
};

// Reads the sheet of that name (the last of that name), or the active sheet when the name is
// empty.
TWorkbookResult ReadWorkbook(const std::string& fileName, const std::string& sheetName,
                             const TWorkbookLimits& limits, TWorkbookSheet& sheet);
