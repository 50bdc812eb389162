#include "extgrid/exchange/xls_cells.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "extgrid/exchange/biff.h"
#include "platform/codepage.h"

namespace {

struct TRecord {
  std::uint16_t Type;
  const char* Data;
  qint64 Length;
};

// The record at `at`, moving `at` past it; false at the stream's end or a record cut short.
bool NextRecord(const QByteArray& stream, qint64& at, TRecord& r) {
  if (at < 0 || at + 4 > stream.size()) return false;
  const char* head = stream.constData() + at;
  r.Type = static_cast<std::uint16_t>(BiffLe16(head));
  r.Length = BiffLe16(head + 2);
  if (at + 4 + r.Length > stream.size()) return false;
  r.Data = head + 4;
  at += 4 + r.Length;
  return true;
}

double Ieee(const char* p) {
  const std::uint64_t bits = BiffLe32(p) | static_cast<std::uint64_t>(BiffLe32(p + 4)) << 32;
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A number kept in 30 bits: a whole number or the high bits of a double, either of them perhaps
// a hundred times the value.
double RkNumber(std::uint32_t rk) {
  double v = 0;
  if (rk & 2) {
    v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & ~3u) << 32;
    std::memcpy(&v, &bits, sizeof v);
  }
  return (rk & 1) ? v / 100 : v;
}

// Bytes of the workbook's code page (a file that names none is Western).
QString CodePageText(const char* p, qint64 n, unsigned codePage) {
  const std::string bytes(p, static_cast<std::size_t>(n));
  if (codePage == 1250) return toQ(bytes);
  if (codePage == 1252) return toQ1252(bytes);
  QStringDecoder decoder(("windows-" + std::to_string(codePage)).c_str());
  if (decoder.isValid()) {
    const QString text = decoder(QByteArray::fromStdString(bytes));
    if (!decoder.hasError()) return text;
  }
  return toQ1252(bytes);
}

// The characters of a BIFF8 text: count characters of one byte or, with the flag, two; as many
// as the record holds (the rest would go on in a record of its own).
QString WideText(const char* p, qint64 length, qint64 count, bool wide) {
  QString text;
  const qint64 width = wide ? 2 : 1;
  for (qint64 i = 0; i < count && (i + 1) * width <= length; ++i)
    text += wide ? QChar(static_cast<char16_t>(BiffLe16(p + 2 * i)))
                 : QChar(static_cast<unsigned char>(p[i]));
  return text;
}

class TCellReader {
 public:
  TCellReader(TXlsCells& out, std::uint32_t rows, std::uint32_t cols)
      : out_(out), rows_(rows), cols_(cols) {}

  void SetVersion(unsigned version) { version_ = version; }
  const std::vector<qint64>& Sheets() const { return sheets_; }

  // A record of the workbook's globals (BIFF5 or 8): its day count, code page, number formats,
  // cell formats and sheet list.
  void Global(const TRecord& r) {
    const char* d = r.Data;
    const qint64 n = r.Length;
    if (r.Type == 0x0022 && n >= 2) {
      out_.From1904 = BiffLe16(d) != 0;
    } else if (r.Type == 0x0042 && n >= 2) {
      codePage_ = BiffLe16(d);
    } else if (r.Type == 0x0085 && n >= 4) {
      sheets_.push_back(BiffLe32(d));
    } else if (r.Type == 0x041E && version_ == kBiff5 && n >= 3) {
      out_.Formats[static_cast<int>(BiffLe16(d))] = ShortText(d + 2, n - 2);
    } else if (r.Type == 0x041E && version_ == kBiff8 && n >= 5) {
      out_.Formats[static_cast<int>(BiffLe16(d))] =
          WideText(d + 5, n - 5, BiffLe16(d + 2), d[4] & 1);
    } else if (r.Type == 0x00E0 && n >= 4) {
      xfFormats_.push_back(static_cast<int>(BiffLe16(d + 2)));
    }
  }

  // A record of the sheet: the value of a cell, or what takes its place.
  void Cell(const TRecord& r) {
    const char* d = r.Data;
    const qint64 n = r.Length;
    // A formula's text comes in the record after it.
    if (r.Type == 0x0207) {
      if (pendingText_) PutText(*pendingText_, d, n);
      pendingText_ = nullptr;
      return;
    }
    if (n < 6) return;
    const std::uint32_t row = BiffLe16(d), col = BiffLe16(d + 2);
    switch (r.Type) {
      case 0x0201:  // BLANK
      case 0x0204:  // LABEL
      case 0x00FD:  // LABELSST
      case 0x00D6:  // RSTRING
        Erase(row, col);
        break;
      case 0x00BE:  // MULBLANK: its columns, then the last one
        for (qint64 i = 0; 6 + 2 * i <= n - 2; ++i) Erase(row, col + static_cast<std::uint32_t>(i));
        break;
      case 0x0203:  // NUMBER
        if (n >= 14) PutNumber(row, col, Ieee(d + 6), XfFormat(BiffLe16(d + 4)));
        break;
      case 0x027E:  // RK
      case 0x007E:
        if (n >= 10) PutNumber(row, col, RkNumber(BiffLe32(d + 6)), XfFormat(BiffLe16(d + 4)));
        break;
      case 0x00BD:  // MULRK: cell formats and numbers from the first column, then the last one
        for (qint64 i = 0; 4 + 6 * (i + 1) <= n - 2; ++i)
          PutNumber(row, col + static_cast<std::uint32_t>(i), RkNumber(BiffLe32(d + 4 + 6 * i + 2)),
                    XfFormat(BiffLe16(d + 4 + 6 * i)));
        break;
      case 0x0205:  // BOOLERR
        if (n >= 8) PutTruth(row, col, d[6], d[7]);
        break;
      case 0x0006:  // FORMULA
        if (n >= 14) PutResult(row, col, d + 6, XfFormat(BiffLe16(d + 4)));
        break;
      default:
        break;
    }
  }

 private:
  // An 8-bit text after its one-byte count; only the format letters are of use, so its code
  // page does not matter.
  static QString ShortText(const char* p, qint64 length) {
    const qint64 count = static_cast<unsigned char>(p[0]);
    return QString::fromLatin1(p + 1, static_cast<qsizetype>(std::min(count, length - 1)));
  }

  int XfFormat(std::uint32_t xf) const { return xf < xfFormats_.size() ? xfFormats_[xf] : 0; }

  bool Within(std::uint32_t row, std::uint32_t col) const { return row < rows_ && col < cols_; }

  void Erase(std::uint32_t row, std::uint32_t col) {
    pendingText_ = nullptr;
    out_.Values.erase(TXlsCells::Key(row, col));
  }

  TXlsValue* Put(std::uint32_t row, std::uint32_t col, TXlsValue v) {
    pendingText_ = nullptr;
    if (!Within(row, col)) return nullptr;
    TXlsValue& at = out_.Values[TXlsCells::Key(row, col)];
    at = std::move(v);
    return &at;
  }

  void PutNumber(std::uint32_t row, std::uint32_t col, double v, int format) {
    Put(row, col, TXlsValue{TXlsValue::Kind::Number, v, format, {}});
  }

  void PutTruth(std::uint32_t row, std::uint32_t col, char value, char isError) {
    Put(row, col,
        TXlsValue{
            isError ? TXlsValue::Kind::Error : TXlsValue::Kind::Boolean, value ? 1.0 : 0.0, 0, {}});
  }

  // A formula's last result: a number, or a text (in the next record), a truth value, an error
  // or an empty text, told by the last two bytes being all ones.
  void PutResult(std::uint32_t row, std::uint32_t col, const char* result, int format) {
    if (BiffLe16(result + 6) != 0xFFFF) {
      PutNumber(row, col, Ieee(result), format);
      return;
    }
    switch (result[0]) {
      case 0: {
        TXlsValue* v = Put(row, col, TXlsValue{TXlsValue::Kind::Text, 0, 0, {}});
        pendingText_ = v;
        break;
      }
      case 1:
      case 2:
        PutTruth(row, col, result[2], result[0] == 2);
        break;
      case 3:
        Put(row, col, TXlsValue{TXlsValue::Kind::Text, 0, 0, {}});
        break;
      default:
        Erase(row, col);
        break;
    }
  }

  // The text of a STRING record into the formula's cell.
  void PutText(TXlsValue& v, const char* d, qint64 n) {
    if (version_ == kBiff8) {
      if (n >= 3) v.Text = WideText(d + 3, n - 3, BiffLe16(d), d[2] & 1);
    } else if (n >= 2) {
      v.Text = CodePageText(d + 2, std::min<qint64>(n - 2, BiffLe16(d)), codePage_);
    }
  }

  TXlsCells& out_;
  const std::uint32_t rows_, cols_;
  unsigned version_ = 0;
  unsigned codePage_ = 1252;
  std::vector<int> xfFormats_;
  std::vector<qint64> sheets_;
  TXlsValue* pendingText_ = nullptr;  // the formula cell whose text comes next
};

}  // namespace

TXlsCells XlsCellValues(const QByteArray& stream, int sheet, std::uint32_t rows,
                        std::uint32_t cols) {
  TXlsCells out;
  TCellReader reader(out, rows, cols);
  // The first part: the workbook's globals, or in a file of one sheet the sheet itself.
  qint64 at = 0;
  int depth = 0;
  bool firstIsSheet = false;
  for (TRecord r; NextRecord(stream, at, r);) {
    if (const unsigned bof = BiffBofVersion(r.Type, r.Data, r.Length)) {
      if (depth++ == 0) {
        // Files of BIFF2 to 4 are no compound files: such a stream inside one is left to the
        // library.
        if (!(bof & (kBiff5 | kBiff8))) return out;
        reader.SetVersion(bof);
        firstIsSheet = r.Length >= 4 && BiffLe16(r.Data + 2) == 0x0010;
      }
      continue;
    }
    if (r.Type == 0x000A) {
      if (depth > 0 && --depth == 0) break;
      continue;
    }
    if (depth != 1) continue;
    reader.Global(r);
    if (firstIsSheet && sheet == 0) reader.Cell(r);
  }
  if (firstIsSheet) return out;
  if (sheet < 0 || static_cast<std::size_t>(sheet) >= reader.Sheets().size()) return out;
  // A sheet's part, without the parts inside it (embedded charts).
  at = reader.Sheets()[static_cast<std::size_t>(sheet)];
  depth = 0;
  for (TRecord r; NextRecord(stream, at, r);) {
    if (BiffBofVersion(r.Type, r.Data, r.Length)) {
      ++depth;
      continue;
    }
    if (r.Type == 0x000A) {
      if (--depth <= 0) break;
      continue;
    }
    if (depth == 1) reader.Cell(r);
  }
  return out;
}
