#pragma once
// The values of an .xls sheet's cells as its BIFF records hold them: numbers with the number
// format each is shown in, truth values, error values and what formulas last gave. The library
// gives a date only as a text of its own, a truth value or an error as a number, and nothing of a
// formula.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <unordered_map>

struct TXlsValue {
  enum class Kind { Number, Boolean, Error, Text };
  Kind How = Kind::Number;
  double Number = 0;  // Number; Boolean: 0 or 1
  int Format = 0;     // Number: the id of its number format
  QString Text;       // Text: the text a formula gave
};

struct TXlsCells {
  bool From1904 = false;                                // days counted from 1 January 1904
  std::map<int, QString> Formats;                       // the workbook's own number formats by id
  std::unordered_map<std::uint64_t, TXlsValue> Values;  // by Key(row, column)

  static std::uint64_t Key(std::uint32_t row, std::uint32_t col) {
    return static_cast<std::uint64_t>(row) << 32 | col;
  }
  const TXlsValue* At(std::uint32_t row, std::uint32_t col) const {
    const auto v = Values.find(Key(row, col));
    return v == Values.end() ? nullptr : &v->second;
  }
};

// The cells of a workbook stream's sheet of that index (in the order of the workbook's sheet
// list; a stream of one sheet has only 0) that lie within rows x cols, a later record of a place
// taking the place of an earlier one. Only BIFF5 and 8: older records give none.
TXlsCells XlsCellValues(const QByteArray& stream, int sheet, std::uint32_t rows,
                        std::uint32_t cols);
