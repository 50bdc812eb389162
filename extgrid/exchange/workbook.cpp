#include "extgrid/exchange/workbook.h"

#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <vector>

#include "extgrid/exchange/xls_cells.h"
#include "extgrid/exchange/xls_check.h"
#include "platform/codepage.h"
#include "platform/dateutils.h"
#include "platform/fileutils.h"

namespace {

struct TTooLarge {};
struct TBroken {};

// A line break of any file (CR LF, a lone LF or a lone CR) as the grid keeps one: CR LF.
QString GridLineBreaks(const QString& text) {
  if (!text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString out;
  out.reserve(text.size() + 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += QStringLiteral("\r\n");
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// A number as every reader shows it, whatever digits its file spent on it: a whole number
// exactly, any other with 15 significant digits (a writer may give 0.07 as
// 0.0700000000000000000003).
QString NumberText(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
    return QString::number(static_cast<long long>(v));
  return QString::number(v, 'g', 15);
}

// The number a workbook's XML gives as text, shown as a number; text that is none as it is.
QString XmlNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? NumberText(v) : text;
}

// What a number format shows of a day count: nothing of a date, a date, a time of day, both,
// or the time gone by (hours past 24).
enum class TDateKind { None, Date, Time, DateTime, Elapsed };

// The kind of a format code: its first section's date letters (d, y; m alone is a month) and
// time letters (h, s; m beside them is minutes), outside quoted text, escapes and brackets;
// an elapsed-time bracket ([h], [mm], [ss]) makes it a time gone by.
TDateKind FormatKind(const QString& code) {
  bool date = false, time = false, month = false, elapsed = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i].toLower();
    if (c == u';') break;
    if (c == u'"') {
      const qsizetype end = code.indexOf(u'"', i + 1);
      if (end < 0) break;
      i = end;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u'[') {
      const qsizetype end = code.indexOf(u']', i + 1);
      if (end < 0) break;
      const QString inside = code.mid(i + 1, end - i - 1).toLower();
      if (!inside.isEmpty() &&
          (inside.count(u'h') == inside.size() || inside.count(u'm') == inside.size() ||
           inside.count(u's') == inside.size()))
        elapsed = true;
      i = end;
    } else if (c == u'd' || c == u'y') {
      date = true;
    } else if (c == u'h' || c == u's') {
      time = true;
    } else if (c == u'm') {
      month = true;
    }
  }
  if (elapsed) return TDateKind::Elapsed;
  if (month && !time) date = true;
  if (date && time) return TDateKind::DateTime;
  if (date) return TDateKind::Date;
  return time ? TDateKind::Time : TDateKind::None;
}

// The kind of a built-in format: 14-17 dates, 18-21, 45 and 47 times, 22 a date with a time,
// 46 ([h]:mm:ss) a time gone by.
TDateKind BuiltInKind(int id) {
  if (id >= 14 && id <= 17) return TDateKind::Date;
  if (id == 46) return TDateKind::Elapsed;
  if ((id >= 18 && id <= 21) || id == 45 || id == 47) return TDateKind::Time;
  return id == 22 ? TDateKind::DateTime : TDateKind::None;
}

QString TwoDigits(long long v) {
  return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

// The day count of 31 December 9999, the last date shown.
constexpr long long kLastDate = 2958465;

// Seconds as a clock shows them, the hours not wrapped at 24: "36:00:00".
QString ClockText(long long seconds) {
  return TwoDigits(seconds / 3600) + u':' + TwoDigits(seconds / 60 % 60) + u':' +
         TwoDigits(seconds % 60);
}

// A day count in a date or time format, as every workbook shows one: "2024-01-15", "12:30:00" or
// "2024-01-15 12:30:00"; a time gone by as "36:00:00", or "-12:00:00" before its start. A count
// that is no date of years 1900-9999 stays a number, and so does a time gone by as long.
QString DateText(double serial, TDateKind kind, bool from1904) {
  if (!std::isfinite(serial) || std::fabs(serial) >= kLastDate + 1) return NumberText(serial);
  if (serial < 0) {
    if (kind != TDateKind::Elapsed) return NumberText(serial);
    const QString text = DateText(-serial, kind, from1904);
    return text == u"00:00:00" ? text : u'-' + text;
  }
  long long day = static_cast<long long>(std::floor(serial));
  long long seconds = std::llround((serial - static_cast<double>(day)) * 86400.0);
  if (seconds >= 86400) {
    ++day;
    seconds -= 86400;
  }
  if (kind == TDateKind::Elapsed) return ClockText(day * 86400 + seconds);
  QString text;
  if (kind != TDateKind::Time) {
    // Day 1 of the 1900 count is 1 January 1900, and the count holds a 29 February 1900 that
    // never was (day 60, no date); the 1904 count starts on 1 January 1904. The bound is that of
    // the date.
    const long long d = from1904 ? day + 1462 : (day < 61 ? day + 1 : day);
    if (d > kLastDate || (!from1904 && day == 60)) return NumberText(serial);
    std::uint16_t y = 0, m = 0, dd = 0;
    DecodeDate(static_cast<TDateTime>(d), y, m, dd);
    text = QStringLiteral("%1-%2-%3").arg(y, 4, 10, QChar(u'0')).arg(TwoDigits(m), TwoDigits(dd));
  }
  if (kind != TDateKind::Date) {
    if (!text.isEmpty()) text += u' ';
    text += ClockText(seconds);
  }
  return text;
}

// What a cell of that number format shows: the workbook's own format of that id, else the
// built-in one.
TDateKind KindOf(const std::map<int, TDateKind>& formats, int id) {
  const auto f = formats.find(id);
  return f != formats.end() ? f->second : BuiltInKind(id);
}

// Keeps the cells that hold text, refusing a sheet past the limits before the cells that would
// break them are kept.
class TSheetBuilder {
 public:
  TSheetBuilder(TWorkbookSheet& sheet, const TWorkbookLimits& limits)
      : sheet_(sheet), limits_(limits) {}

  // Checks that count more cells holding textBytes more bytes, placed within the rows and
  // columns given, fit. Rows and columns are bounded by 2^20 and 2^14, so nothing overflows.
  void Reserve(long long firstRow, long long lastRow, long long firstCol, long long lastCol,
               long long count, std::uintmax_t textBytes) {
    if (firstRow < 0 || firstCol < 0) throw TBroken{};
    if (lastRow >= limits_.MaxRows || lastCol >= limits_.MaxCols) throw TTooLarge{};
    if (!Empty()) {
      firstRow = std::min(sheet_.FirstRow, firstRow);
      lastRow = std::max(sheet_.LastRow, lastRow);
      firstCol = std::min(sheet_.FirstCol, firstCol);
      lastCol = std::max(sheet_.LastCol, lastCol);
    }
    if ((lastRow - firstRow + 1) * (lastCol - firstCol + 1) > limits_.MaxCells ||
        count > limits_.MaxCells - static_cast<long long>(sheet_.Cells.size()) ||
        textBytes > limits_.MaxTextBytes - bytes_)
      throw TTooLarge{};
  }

  void Put(long long row, long long col, const QString& text) {
    if (row < 0 || col < 0) throw TBroken{};
    if (row >= limits_.MaxRows || col >= limits_.MaxCols) throw TTooLarge{};
    if (text.isEmpty()) return;
    Put(row, col, fromQ(GridLineBreaks(text)));
  }

  void Put(long long row, long long col, std::string bytes) {
    Reserve(row, row, col, col, 1, bytes.size());
    if (Empty()) {
      sheet_.FirstRow = sheet_.LastRow = row;
      sheet_.FirstCol = sheet_.LastCol = col;
    } else {
      sheet_.FirstRow = std::min(sheet_.FirstRow, row);
      sheet_.LastRow = std::max(sheet_.LastRow, row);
      sheet_.FirstCol = std::min(sheet_.FirstCol, col);
      sheet_.LastCol = std::max(sheet_.LastCol, col);
    }
    bytes_ += bytes.size();
    sheet_.Cells.push_back(TWorkbookCell{row, col, std::move(bytes)});
  }

 private:
  bool Empty() const { return sheet_.LastRow < sheet_.FirstRow; }
  TWorkbookSheet& sheet_;
  const TWorkbookLimits& limits_;
  std::uintmax_t bytes_ = 0;
};

// ---- zipped XML ----

std::uint32_t LittleEndian(const QByteArray& b, qsizetype at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// False when the archive's central directory is found but its entries claim more bytes than it
// holds: the unzipper walks such a directory one short read at a time, for seconds. Anything
// else is left to the unzipper.
bool ZipDirectoryHolds(const std::string& path) {
  constexpr qint64 kEndRecord = 22, kEntry = 46;
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return true;
  const qint64 size = f.size();
  const qint64 tailSize = std::min<qint64>(size, kEndRecord + 0xFFFF);
  if (!f.seek(size - tailSize)) return true;
  const QByteArray tail = f.read(tailSize);
  qsizetype end = tail.size() - kEndRecord;
  while (end >= 0 && LittleEndian(tail, end, 4) != 0x06054b50) --end;
  if (end < 0) return true;
  const std::uint32_t count = LittleEndian(tail, end + 10, 2);
  const std::uint32_t dirSize = LittleEndian(tail, end + 12, 4);
  const qint64 endPos = size - tailSize + end;
  if (count == 0xFFFF || dirSize > endPos) return true;  // zip64, or no directory at all
  if (!f.seek(endPos - dirSize)) return true;
  const QByteArray dir = f.read(dirSize);
  if (dir.size() != static_cast<qsizetype>(dirSize)) return true;
  qsizetype at = 0;
  for (std::uint32_t n = 0; n < count; ++n) {
    if (at + kEntry > dir.size() || LittleEndian(dir, at, 4) != 0x02014b50) return false;
    at += kEntry + LittleEndian(dir, at + 28, 2) + LittleEndian(dir, at + 30, 2) +
          LittleEndian(dir, at + 32, 2);
    if (at > dir.size()) return false;
  }
  return true;
}

bool ReadEntry(QuaZip& zip, const QString& name, std::uintmax_t limit, QByteArray& out) {
  if (!zip.setCurrentFile(name, QuaZip::csInsensitive)) return false;
  QuaZipFileInfo64 info;
  if (!zip.getCurrentFileInfo(&info)) throw TBroken{};
  if (info.uncompressedSize > limit) throw TTooLarge{};
  QuaZipFile file(&zip);
  if (!file.open(QIODevice::ReadOnly)) throw TBroken{};
  // The declared size is not trusted: reading stops at the limit.
  out.clear();
  char buf[65536];
  while (true) {
    const qint64 n = file.read(buf, sizeof buf);
    if (n < 0) throw TBroken{};
    if (n == 0) break;
    if (static_cast<std::uintmax_t>(out.size() + n) > limit) throw TTooLarge{};
    out.append(buf, static_cast<int>(n));
  }
  file.close();
  if (file.getZipError() != UNZ_OK) throw TBroken{};
  return true;
}

// "AB12" as zero-based column and row.
bool CellRef(const QString& ref, long long& row, long long& col) {
  col = 0;
  int i = 0;
  while (i < ref.size() && ref[i].isLetter()) {
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (col > (1LL << 30)) return false;
    ++i;
  }
  bool ok = false;
  row = ref.mid(i).toLongLong(&ok);
  if (!ok || i == 0 || row < 1) return false;
  --col;
  --row;
  return true;
}

TWorkbookResult ReadXlsx(QuaZip& zip, const std::string& sheetName, const TWorkbookLimits& lim,
                         TWorkbookSheet& sheet) {
  QByteArray bytes;
  if (!ReadEntry(zip, "xl/workbook.xml", lim.MaxEntryBytes, bytes))
    return TWorkbookResult::NoReader;
  std::vector<std::pair<QString, QString>> sheets;  // name, relation id
  int active = 0;
  bool from1904 = false;
  {
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"sheet")
        sheets.emplace_back(
            x.attributes().value("name").toString(),
            x.attributes()
                .value("http://schemas.openxmlformats.org/officeDocument/2006/relationships", "id")
                .toString());
      else if (x.isStartElement() && x.name() == u"workbookView")
        active = x.attributes().value("activeTab").toInt();
      else if (x.isStartElement() && x.name() == u"workbookPr")
        from1904 =
            x.attributes().value("date1904") == u"1" || x.attributes().value("date1904") == u"true";
    }
    if (x.hasError()) throw TBroken{};
  }
  int index = -1;
  if (sheetName.empty()) {
    index = active >= 0 && active < static_cast<int>(sheets.size()) ? active : 0;
    if (sheets.empty()) return TWorkbookResult::NoSheet;
  } else {
    for (int i = 0; i < static_cast<int>(sheets.size()); ++i)
      if (fromQ(sheets[static_cast<std::size_t>(i)].first) == sheetName) index = i;
    if (index < 0) return TWorkbookResult::NoSheet;
  }
  QString target = QStringLiteral("xl/worksheets/sheet%1.xml").arg(index + 1);
  if (ReadEntry(zip, "xl/_rels/workbook.xml.rels", lim.MaxEntryBytes, bytes)) {
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"Relationship" &&
          x.attributes().value("Id") == sheets[static_cast<std::size_t>(index)].second) {
        QString t = x.attributes().value("Target").toString();
        target = t.startsWith('/') ? t.mid(1) : "xl/" + t;
      }
    }
  }
  std::vector<QString> shared;
  if (ReadEntry(zip, "xl/sharedStrings.xml", lim.MaxEntryBytes, bytes)) {
    QXmlStreamReader x(bytes);
    QString current;
    bool inSi = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"si") {
        inSi = true;
        current.clear();
      } else if (x.isStartElement() && x.name() == u"rPh") {
        x.skipCurrentElement();  // the reading of the text, not the text
      } else if (x.isStartElement() && x.name() == u"t" && inSi) {
        current += x.readElementText();
      } else if (x.isEndElement() && x.name() == u"si") {
        inSi = false;
        shared.push_back(current);
      }
    }
    if (x.hasError()) throw TBroken{};
  }
  // What each cell style shows of a number: the kinds of the formats of the cell formats.
  std::vector<TDateKind> styleKinds;
  if (ReadEntry(zip, "xl/styles.xml", lim.MaxEntryBytes, bytes)) {
    QXmlStreamReader x(bytes);
    std::map<int, TDateKind> formats;
    std::vector<int> styleFormats;
    bool inCellXfs = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"numFmt")
        formats[x.attributes().value("numFmtId").toInt()] =
            FormatKind(x.attributes().value("formatCode").toString());
      else if (x.isStartElement() && x.name() == u"cellXfs")
        inCellXfs = true;
      else if (x.isEndElement() && x.name() == u"cellXfs")
        inCellXfs = false;
      else if (inCellXfs && x.isStartElement() && x.name() == u"xf")
        styleFormats.push_back(x.attributes().value("numFmtId").toInt());
    }
    if (x.hasError()) throw TBroken{};
    for (const int id : styleFormats) styleKinds.push_back(KindOf(formats, id));
  }
  if (!ReadEntry(zip, target, lim.MaxEntryBytes, bytes)) throw TBroken{};
  TSheetBuilder out(sheet, lim);
  QXmlStreamReader x(bytes);
  long long row = -1, col = -1;
  QString type, value;
  TDateKind kind = TDateKind::None;
  bool inCell = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == u"c") {
      if (!CellRef(x.attributes().value("r").toString(), row, col)) throw TBroken{};
      type = x.attributes().value("t").toString();
      const long long style = x.attributes().value("s").toLongLong();
      kind = style >= 0 && style < static_cast<long long>(styleKinds.size())
                 ? styleKinds[static_cast<std::size_t>(style)]
                 : TDateKind::None;
      value.clear();
      inCell = true;
    } else if (inCell && x.isStartElement() && x.name() == u"rPh") {
      x.skipCurrentElement();
    } else if (inCell && x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
      value += x.readElementText();
    } else if (inCell && x.isEndElement() && x.name() == u"c") {
      inCell = false;
      if (type == u"s") {
        bool ok = false;
        const long long i = value.toLongLong(&ok);
        if (!ok || i < 0 || i >= static_cast<long long>(shared.size())) throw TBroken{};
        value = shared[static_cast<std::size_t>(i)];
      } else if (type == u"e") {
        continue;  // error values are not taken
      } else if (type == u"b") {
        value = value == u"1" ? QStringLiteral("True") : QStringLiteral("False");
      } else if (type.isEmpty() || type == u"n") {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        value = ok && kind != TDateKind::None ? DateText(v, kind, from1904) : XmlNumber(value);
      }
      out.Put(row, col, value);
    }
  }
  if (x.hasError()) throw TBroken{};
  return TWorkbookResult::Ok;
}

long long Repeat(const QXmlStreamAttributes& a, const char* name, long long limit) {
  const QStringView v = a.value(name);
  if (v.isEmpty()) return 1;
  bool ok = false;
  const long long n = v.toLongLong(&ok);
  if (!ok || n < 1) throw TBroken{};
  return std::min(n, limit);
}

const char* const kOdsTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const char* const kOdsOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* const kOdsTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// The text of one paragraph, the reader on its start. Blanks, tabs and line breaks the writer
// meant are elements of their own; white space written as characters is one blank between
// words and nothing at the paragraph's ends, as the format has it. Spans and links only wrap
// text. A text longer than maxLength is refused.
void ReadOdsParagraph(QXmlStreamReader& x, qsizetype maxLength, QString& text) {
  const qsizetype start = text.size();
  bool blank = false;  // white space read and not yet placed
  bool afterBlank = false;
  const auto placeBlank = [&] {
    if (blank && text.size() > start) text += u' ';
    blank = false;
  };
  int depth = 1;
  while (depth > 0 && !x.atEnd()) {
    x.readNext();
    if (x.isCharacters()) {
      for (const QChar c : x.text()) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
          if (!afterBlank) blank = true;
          afterBlank = true;
        } else {
          placeBlank();
          afterBlank = false;
          text += c;
        }
      }
    } else if (x.isEndElement()) {
      --depth;
    } else if (x.isStartElement()) {
      ++depth;
      if (x.namespaceUri() != QLatin1String(kOdsTextNs)) continue;
      if (x.name() == u"s") {
        const QStringView c = x.attributes().value(kOdsTextNs, "c");
        bool ok = true;
        const long long n = c.isEmpty() ? 1 : c.toLongLong(&ok);
        if (!ok || n < 0) throw TBroken{};
        placeBlank();
        afterBlank = false;
        if (n > maxLength - text.size()) throw TTooLarge{};
        text += QString(static_cast<qsizetype>(n), u' ');
      } else if (x.name() == u"tab" || x.name() == u"line-break") {
        placeBlank();
        afterBlank = false;
        text += x.name() == u"tab" ? QStringLiteral("\t") : QStringLiteral("\r\n");
      }
    }
    if (text.size() > maxLength) throw TTooLarge{};
  }
}

// One cell of a row as read: its first column, how many columns it repeats over, its text.
struct TOdsCell {
  long long Col;
  long long Repeat;
  std::string Text;
};

TWorkbookResult ReadOds(QuaZip& zip, const std::string& sheetName, const TWorkbookLimits& lim,
                        TWorkbookSheet& sheet) {
  QByteArray bytes;
  if (!ReadEntry(zip, "content.xml", lim.MaxEntryBytes, bytes)) return TWorkbookResult::NoReader;
  // The last table of that name, or the first table.
  int wanted = sheetName.empty() ? 0 : -1;
  {
    QXmlStreamReader x(bytes);
    int i = 0;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"table" &&
          x.namespaceUri() == QLatin1String(kOdsTableNs)) {
        if (!sheetName.empty() &&
            fromQ(x.attributes().value(kOdsTableNs, "name").toString()) == sheetName)
          wanted = i;
        ++i;
      }
    }
    if (x.hasError()) throw TBroken{};
    if (wanted < 0 || i == 0) return TWorkbookResult::NoSheet;
  }
  // No single text can be longer than all texts may be together.
  const qsizetype maxText = static_cast<qsizetype>(
      std::min<std::uintmax_t>(lim.MaxTextBytes, std::numeric_limits<qsizetype>::max() / 4));
  TSheetBuilder out(sheet, lim);
  QXmlStreamReader x(bytes);
  int table = -1;
  long long row = 0, col = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement() || x.namespaceUri() != QLatin1String(kOdsTableNs)) continue;
    if (x.name() == u"table") {
      ++table;
      row = 0;
      continue;
    }
    if (table != wanted) continue;
    if (x.name() == u"table-row") {
      const long long repeat = Repeat(x.attributes(), "table:number-rows-repeated", lim.MaxRows);
      col = 0;
      std::vector<TOdsCell> cells;
      long long rowCells = 0;
      std::uintmax_t rowBytes = 0;
      // The row's cells, read once and placed for each repetition.
      while (!(x.isEndElement() && x.name() == u"table-row") && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement() &&
            (x.name() == u"table-cell" || x.name() == u"covered-table-cell")) {
          const long long n = Repeat(x.attributes(), "table:number-columns-repeated", lim.MaxCols);
          QString value = x.attributes().value(kOdsOfficeNs, "value").toString();
          QString text;
          const QStringView type = x.attributes().value(kOdsOfficeNs, "value-type");
          while (!(x.isEndElement() &&
                   (x.name() == u"table-cell" || x.name() == u"covered-table-cell")) &&
                 !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"annotation" &&
                x.namespaceUri() == QLatin1String(kOdsOfficeNs)) {
              x.skipCurrentElement();  // a comment on the cell, not its value
            } else if (x.isStartElement() && x.name() == u"p") {
              // Paragraphs are the cell's lines.
              if (!text.isEmpty()) text += QStringLiteral("\r\n");
              ReadOdsParagraph(x, maxText, text);
            }
          }
          const QString shown =
              (type == u"float" || type == u"percentage" || type == u"currency") && !value.isEmpty()
                  ? XmlNumber(value)
                  : text;
          if (!shown.isEmpty()) {
            if (col + n > lim.MaxCols) throw TTooLarge{};
            std::string b = fromQ(shown);
            rowCells += n;
            rowBytes += static_cast<std::uintmax_t>(n) * b.size();
            if (rowBytes > lim.MaxTextBytes) throw TTooLarge{};
            cells.push_back(TOdsCell{col, n, std::move(b)});
          }
          col += n;
        }
      }
      if (!cells.empty()) {
        // The whole block is checked before any of it is kept: a short file may repeat a
        // row and its cells far past what the grid can take.
        if (row + repeat > lim.MaxRows) throw TTooLarge{};
        out.Reserve(row, row + repeat - 1, cells.front().Col,
                    cells.back().Col + cells.back().Repeat - 1, rowCells * repeat,
                    rowBytes * static_cast<std::uintmax_t>(repeat));
        for (long long k = 0; k < repeat; ++k)
          for (const TOdsCell& c : cells)
            for (long long j = 0; j < c.Repeat; ++j) out.Put(row + k, c.Col + j, c.Text);
      }
      row += repeat;
    }
  }
  if (x.hasError()) throw TBroken{};
  return TWorkbookResult::Ok;
}

// ---- BIFF through libfreexl ----

// A cell's value as the .xlsx reader shows the same value; an error value is not taken.
QString XlsValueText(const TXlsValue& v, const std::map<int, TDateKind>& formats, bool from1904) {
  switch (v.How) {
    case TXlsValue::Kind::Number: {
      const TDateKind kind = KindOf(formats, v.Format);
      return kind != TDateKind::None ? DateText(v.Number, kind, from1904) : NumberText(v.Number);
    }
    case TXlsValue::Kind::Boolean:
      return v.Number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case TXlsValue::Kind::Text:
      return v.Text;
    case TXlsValue::Kind::Error:
      break;
  }
  return {};
}

TWorkbookResult ReadXls(const std::string& path, const std::string& sheetName,
                        const TWorkbookLimits& lim, TWorkbookSheet& sheet) {
  QByteArray file;
  {
    QFile f(QString::fromStdString(path));
    qint64 places = 0;
    if (f.open(QIODevice::ReadOnly)) file = f.readAll();
    if (f.isOpen() && !XlsLengthsFit(file, places)) return TWorkbookResult::Broken;
    if (places > lim.MaxCells) return TWorkbookResult::TooLarge;
  }
  const void* h = nullptr;
  const int opened = freexl_open(path.c_str(), &h);
  if (opened != FREEXL_OK) {
    if (h) freexl_close(h);
    // A compound file of another program holds no workbook; any other failure is damage.
    return opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND ? TWorkbookResult::NoReader
                                                    : TWorkbookResult::Broken;
  }
  struct TCloser {
    const void* h;
    ~TCloser() { freexl_close(h); }
  } closer{h};
  unsigned int count = 0;
  // Every workbook holds a sheet: none read means records that did not parse.
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
    return TWorkbookResult::Broken;
  int index = sheetName.empty() ? 0 : -1;
  for (unsigned i = 0; !sheetName.empty() && i < count && i < 65536; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
        fromQ(QString::fromUtf8(name)) == sheetName)
      index = static_cast<int>(i);
  }
  if (index < 0) return TWorkbookResult::NoSheet;
  if (freexl_select_active_worksheet(h, static_cast<unsigned short>(index)) != FREEXL_OK)
    throw TBroken{};
  unsigned int rows = 0;
  unsigned short cols = 0;
  if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) throw TBroken{};
  // The library gives every place of the declared range: the range is the grid's to bound.
  if (rows > lim.MaxRows || cols > lim.MaxCols ||
      static_cast<long long>(rows) * cols > lim.MaxCells)
    throw TTooLarge{};
  // The values as the records hold them: the library shows a date as a text of its own, a truth
  // value or an error as a number, and nothing of a formula.
  const std::optional<QByteArray> stream = XlsWorkbookStream(file);
  file.clear();
  const TXlsCells own = stream ? XlsCellValues(*stream, index, rows, cols) : TXlsCells{};
  std::map<int, TDateKind> formats;
  for (const auto& [id, code] : own.Formats) formats[id] = FormatKind(code);
  TSheetBuilder out(sheet, lim);
  for (unsigned r = 0; r < rows; ++r)
    for (unsigned short c = 0; c < cols; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) throw TBroken{};
      QString text;
      if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT) {
        if (v.value.text_value) text = QString::fromUtf8(v.value.text_value);
      } else if (const TXlsValue* value = own.At(r, c)) {
        text = XlsValueText(*value, formats, own.From1904);
      } else if (v.type == FREEXL_CELL_INT) {
        text = QString::number(v.value.int_value);
      } else if (v.type == FREEXL_CELL_DOUBLE) {
        text = NumberText(v.value.double_value);
      } else if (v.type != FREEXL_CELL_NULL && v.value.text_value) {
        // A date of records only the library reads (BIFF2 to 4): its own text.
        text = QString::fromUtf8(v.value.text_value);
      }
      out.Put(r, c, text);
    }
  return TWorkbookResult::Ok;
}

}  // namespace

TWorkbookResult ReadWorkbook(const std::string& fileName, const std::string& sheetName,
                             const TWorkbookLimits& limits, TWorkbookSheet& sheet) {
  sheet = TWorkbookSheet{};
  const std::string path = NativePath(fileName);
  std::error_code ec;
  // A file that is not there or cannot be read is one the reader cannot open.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return TWorkbookResult::Broken;
  if (size > limits.MaxFileBytes) return TWorkbookResult::TooLarge;
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return TWorkbookResult::Broken;
  const QByteArray head = f.read(8);
  f.close();
  try {
    if (head.startsWith("PK\x03\x04")) {
      if (!ZipDirectoryHolds(path)) return TWorkbookResult::Broken;
      QuaZip zip(QString::fromStdString(path));
      // An archive without its directory was cut short: a damaged workbook.
      if (!zip.open(QuaZip::mdUnzip)) return TWorkbookResult::Broken;
      if (zip.getEntriesCount() > 100000) return TWorkbookResult::TooLarge;
      TWorkbookResult r = ReadXlsx(zip, sheetName, limits, sheet);
      if (r == TWorkbookResult::NoReader) r = ReadOds(zip, sheetName, limits, sheet);
      return r;
    }
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
      return ReadXls(path, sheetName, limits, sheet);
    return TWorkbookResult::NoReader;
  } catch (const TTooLarge&) {
    sheet = TWorkbookSheet{};
    return TWorkbookResult::TooLarge;
  } catch (const TBroken&) {
    sheet = TWorkbookSheet{};
    return TWorkbookResult::Broken;
  } catch (const std::bad_alloc&) {
    // What the limits let through still did not fit this machine's memory.
    sheet = TWorkbookSheet{};
    return TWorkbookResult::TooLarge;
  }
}
