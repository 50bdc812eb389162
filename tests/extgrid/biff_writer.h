#pragma once
// A small writer of .xls workbooks (BIFF8 records in the "Workbook" stream of a compound file) for
// the tests: a few sheets of texts and numbers, nothing more.
#include <cstdint>
#include <string>
#include <vector>

struct TBiffCell {
  enum class Kind { SharedText, Label, Number, Rk };
  int Row = 0;
  int Col = 0;
  Kind How = Kind::SharedText;
  std::string Text;  // Windows-1250
  double Value = 0;  // Rk: a whole number that fits 30 bits, or a value whose low 34 bits are 0
};

struct TBiffSheet {
  std::string Name;  // Windows-1250
  std::vector<TBiffCell> Cells;
};

// The bytes of the "Workbook" stream.
std::string BiffWorkbookStream(const std::vector<TBiffSheet>& sheets);

// A compound file holding one stream of that name; streams under 4,096 bytes go to the mini
// stream, as the format asks.
std::string CompoundFile(const std::string& streamName, const std::string& stream);

inline std::string XlsFile(const std::vector<TBiffSheet>& sheets) {
  return CompoundFile("Workbook", BiffWorkbookStream(sheets));
}
