#pragma once
// A small writer of .xls workbooks (BIFF8 records in the "Workbook" stream of a compound file) for
// the tests: a few sheets of texts, numbers in number formats, truth values, errors and formula
// results, nothing more.
#include <cstdint>
#include <string>
#include <vector>

struct TBiffCell {
  // MulRk: one record holds a row's run of such cells. Formula: a number it gave (Value), or a
  // text (Text) when FormulaText. Truth: Value 0 or 1. Error: the error of dividing by zero.
  enum class Kind { SharedText, Label, Number, Rk, MulRk, Formula, FormulaText, Truth, Error };
  int Row = 0;
  int Col = 0;
  Kind How = Kind::SharedText;
  std::string Text{};  // Windows-1250
  double Value = 0;    // Rk: a whole number that fits 30 bits, or a value whose low 34 bits are 0
  // The number format: a code of the workbook's own, else the built-in format of that id.
  std::string Format{};
  int FormatId = 0;
};

struct TBiffSheet {
  std::string Name;  // Windows-1250
  std::vector<TBiffCell> Cells;
};

// One record: its type, its length, its data.
std::string BiffRecord(std::uint16_t type, const std::string& data);

// A BIFF8 BOF record opening a part of that kind (0x0005 the globals, 0x0010 a worksheet, 0x0020 a
// chart).
std::string BiffBof(std::uint16_t kind);

// A BIFF8 used-range record of that many rows and columns from A1.
std::string BiffUsedRange(std::uint32_t rows, std::uint16_t cols);

// The EOF record closing a part.
inline std::string BiffEof() {
  return BiffRecord(0x000A, "");
}

// Four little-endian bytes.
std::string BiffLe32(std::uint32_t v);

// The bytes of the "Workbook" stream of a workbook counting its days from 1900, or from 1904.
std::string BiffWorkbookStream(const std::vector<TBiffSheet>& sheets, bool from1904 = false);

// A compound file holding one stream of that name; streams under 4,096 bytes go to the mini
// stream, as the format asks.
std::string CompoundFile(const std::string& streamName, const std::string& stream);

inline std::string XlsFile(const std::vector<TBiffSheet>& sheets, bool from1904 = false) {
  return CompoundFile("Workbook", BiffWorkbookStream(sheets, from1904));
}
