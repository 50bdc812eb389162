/*
 * Builds XLS workbooks for tests from sheets of typed cells. BiffWorkbookStream first collects the
 * shared strings and the number formats across all sheets, renders every sheet's records, then
 * renders the globals twice: once to learn their length, once with each sheet's byte offset filled
 * in. CompoundFile then wraps that one stream in a minimal compound file: header, FAT, a
 * one-sector directory, a mini FAT when the stream is small, and the data. Every record goes
 * through BiffRecord, whose 8224-byte data limit SharedStrings works around with continuation
 * records.
 */
#include "tests/extgrid/biff_writer.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/codepage.h"

namespace {

constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
// Sector sizes match the header's shift fields below: 2^9 = 512 and 2^6 = 64; streams shorter than
// kMiniCutoff go into mini sectors.
constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniSector = 64;
constexpr std::size_t kMiniCutoff = 4096;

// All integers are written little-endian, low byte first: Put32(0x12345678) appends 78 56 34 12.
void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void Record(std::string& out, std::uint16_t type, const std::string& data) {
  out += BiffRecord(type, data);
}

// The characters after the length: one byte each while every character fits one, else UTF-16.
void StringBody(std::string& out, const QString& s) {
  bool wide = false;
  // One character above 0xFF makes the whole string wide: "ABż" becomes flag 1 and six bytes,
  // while "ABó" stays flag 0 and three bytes, since ó is 0xF3.
  for (QChar c : s) wide = wide || c.unicode() > 0xFF;
  out += static_cast<char>(wide ? 1 : 0);
  for (QChar c : s) {
    if (wide)
      Put16(out, c.unicode());
    else
      out += static_cast<char>(c.unicode());
  }
}

std::string ShortString(const std::string& cp1250) {  // 8-bit character count
  const QString s = toQ(cp1250);
  // The count is of QString units after conversion from cp1250, not of input bytes, so a two-byte
  // cp1250 input never occurs but a Polish letter counts as one.
  std::string out(1, static_cast<char>(s.size()));
  StringBody(out, s);
  return out;
}

std::string LongString(const std::string& cp1250) {  // 16-bit character count
  const QString s = toQ(cp1250);
  std::string out;
  Put16(out, static_cast<std::uint32_t>(s.size()));
  StringBody(out, s);
  return out;
}

// The cell formats after the sixteen of styles and the default one (15): one for each number
// format the cells name, in the order first named.
struct TCellFormats {
  std::vector<std::pair<std::string, int>> formats;  // code, built-in id
  std::uint32_t XfOf(const TBiffCell& c) const {
    // A cell matches by both its code and its id; a cell not in the list gets 15, the first listed
    // format 17, the second 18.
    const auto f = std::find(formats.begin(), formats.end(), std::pair(c.Format, c.FormatId));
    return f == formats.end() ? 15 : 17 + static_cast<std::uint32_t>(f - formats.begin());
  }
  // A code of the workbook's own gets an id from 164, the first free one.
  static int IdOf(std::size_t i, const std::pair<std::string, int>& f) {
    // The id comes from the position in the whole list, built-in entries included: for [("", 14),
    // ("0.00%", 0)] the second gets 165, not 164.
    return f.first.empty() ? f.second : 164 + static_cast<int>(i);
  }
};

TCellFormats CellFormats(const std::vector<TBiffSheet>& sheets) {
  TCellFormats out;
  for (const TBiffSheet& s : sheets)
    for (const TBiffCell& c : s.Cells) {
      const std::pair f(c.Format, c.FormatId);
      // A cell with an empty code and id 0 is left out and later gets XF 15; repeats are skipped,
      // so order is by first use across all sheets.
      if ((!c.Format.empty() || c.FormatId) &&
          std::find(out.formats.begin(), out.formats.end(), f) == out.formats.end())
        out.formats.push_back(f);
    }
  return out;
}

// The head every cell record starts with: row, column and XF index, 16 bits each.
std::string CellHead(const TBiffCell& c, const TCellFormats& formats) {
  std::string d;
  Put16(d, static_cast<std::uint32_t>(c.Row));
  Put16(d, static_cast<std::uint32_t>(c.Col));
  Put16(d, formats.XfOf(c));
  return d;
}

std::uint32_t RkValue(double v) {
  const auto whole = static_cast<std::int32_t>(v);
  // A whole number within the 30-bit signed range is stored shifted left by two with bit 1 set: 5
  // becomes 22, -1 becomes 0xFFFFFFFE.
  if (static_cast<double>(whole) == v && whole >= -(1 << 29) && whole < (1 << 29))
    return (static_cast<std::uint32_t>(whole) << 2) | 2u;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  // Otherwise the top 32 bits of the double are kept with the low two flag bits cleared: 1.5, bits
  // 0x3FF8000000000000, gives 0x3FF80000; lower mantissa bits are dropped.
  return static_cast<std::uint32_t>(bits >> 32) & ~3u;
}

std::string Ieee(double v) {
  char raw[8];
  std::memcpy(raw, &v, sizeof raw);
  return std::string(raw, sizeof raw);
}

// A formula's result, its flags, its chain field and its tokens: the whole number 1.
std::string FormulaTail(const std::string& result) {
  std::string d = result;
  Put16(d, 0);
  Put32(d, 0);
  Put16(d, 3);
  d += '\x1E';
  Put16(d, 1);
  return d;
}

std::string SheetRecords(const TBiffSheet& sheet, const std::map<std::string, int>& sst,
                         const TCellFormats& formats) {
  std::string out;
  // The sheet's extent is one past the highest row and column used; a sheet with no cells writes 0
  // and 0.
  out += BiffBof(0x0010);
  int rows = 0, cols = 0;
  for (const TBiffCell& c : sheet.Cells) {
    rows = std::max(rows, c.Row + 1);
    cols = std::max(cols, c.Col + 1);
  }
  out += BiffUsedRange(static_cast<std::uint32_t>(rows), static_cast<std::uint16_t>(cols));
  for (std::size_t i = 0; i < sheet.Cells.size(); ++i) {
    const TBiffCell& c = sheet.Cells[i];
    std::string d = CellHead(c, formats);
    switch (c.How) {
      case TBiffCell::Kind::SharedText:
        Put32(d, static_cast<std::uint32_t>(sst.at(c.Text)));
        Record(out, 0x00FD, d);
        break;
      case TBiffCell::Kind::Label:
        Record(out, 0x0204, d + LongString(c.Text));
        break;
      case TBiffCell::Kind::Number:
        Record(out, 0x0203, d + Ieee(c.Value));
        break;
      case TBiffCell::Kind::Rk:
        Put32(d, RkValue(c.Value));
        Record(out, 0x027E, d);
        break;
      case TBiffCell::Kind::MulRk: {
        // The run: cells of this kind in the next columns of the row.
        d.resize(4);
        std::size_t end = i;
        for (; end < sheet.Cells.size(); ++end) {
          const TBiffCell& m = sheet.Cells[end];
          // The run stops at the first cell of another kind, row, or a column not exactly next:
          // cells at row 2, columns 3, 4, 5 give one record ending with column 5, and a lone cell
          // still gives a record of one pair.
          if (m.How != TBiffCell::Kind::MulRk || m.Row != c.Row ||
              m.Col != c.Col + static_cast<int>(end - i))
            break;
          Put16(d, formats.XfOf(m));
          Put32(d, RkValue(m.Value));
        }
        Put16(d, static_cast<std::uint32_t>(sheet.Cells[end - 1].Col));
        Record(out, 0x00BD, d);
        // The outer loop resumes at the first cell after the run.
        i = end - 1;
        break;
      }
      case TBiffCell::Kind::Formula:
        Record(out, 0x0006, d + FormulaTail(Ieee(c.Value)));
        break;
      case TBiffCell::Kind::FormulaText:
        // This result form leaves the value to the record that follows, which holds the text.
        Record(out, 0x0006, d + FormulaTail(std::string("\0\0\0\0\0\0\xFF\xFF", 8)));
        Record(out, 0x0207, LongString(c.Text));
        break;
      case TBiffCell::Kind::Truth:
      case TBiffCell::Kind::Error:
        // A Truth cell writes 1 for any nonzero Value; an Error cell always writes the same code
        // byte, whatever Value holds, and the second byte tells the two kinds apart.
        d += c.How == TBiffCell::Kind::Truth ? static_cast<char>(c.Value != 0) : '\x07';
        d += static_cast<char>(c.How == TBiffCell::Kind::Error);
        Record(out, 0x0205, d);
        break;
    }
  }
  out += BiffEof();
  return out;
}

// The shared strings, carried on in CONTINUE records past a record's limit: a text's head never
// splits, its characters go on after a flags byte of their own.
void SharedStrings(std::string& out, const std::vector<std::string>& strings, std::uint32_t total) {
  // The same limit BiffRecord enforces; the first record is the shared-string one and every later
  // one a continuation.
  constexpr std::size_t kLimit = 8224;
  std::uint16_t type = 0x00FC;
  std::string d;
  Put32(d, total);
  Put32(d, static_cast<std::uint32_t>(strings.size()));
  auto flush = [&] {
    Record(out, type, d);
    type = 0x003C;
    d.clear();
  };
  for (const std::string& s : strings) {
    const std::string text = LongString(s);  // count, flags, characters
    // Byte 2 of LongString's output is the flags byte, so its low bit gives the character width.
    const std::size_t width = (text[2] & 1) ? 2 : 1;
    // The three-byte head (count and flags) moves whole to a new record rather than split.
    if (d.size() + 3 > kLimit) flush();
    d += text.substr(0, 3);
    for (std::size_t at = 3; at < text.size();) {
      if (d.size() + width > kLimit) {
        flush();
        // Each continuation that resumes a string's characters starts with that string's flags
        // byte again.
        d += text[2];
      }
      // Rounded down to whole characters: with 8222 bytes used and a wide string, one two-byte
      // character fits, and the next pass flushes.
      const std::size_t n = std::min(text.size() - at, (kLimit - d.size()) / width * width);
      d += text.substr(at, n);
      at += n;
    }
  }
  flush();
}

std::string Globals(const std::vector<TBiffSheet>& sheets, const std::vector<std::size_t>& at,
                    const std::vector<std::string>& strings, std::uint32_t sstTotal,
                    const TCellFormats& formats, bool from1904) {
  std::string out;
  out += BiffBof(0x0005);
  std::string cp;
  // 1200 names UTF-16, matching StringBody's output.
  Put16(cp, 1200);  // texts are Unicode
  Record(out, 0x0042, cp);
  std::string mode;
  // The from1904 flag chooses the workbook's date base.
  Put16(mode, from1904 ? 1 : 0);
  Record(out, 0x0022, mode);
  // Only the workbook's own codes get a format record; built-in ids are referred to by number
  // alone.
  for (std::size_t i = 0; i < formats.formats.size(); ++i) {
    if (formats.formats[i].first.empty()) continue;
    std::string f;
    Put16(f, static_cast<std::uint32_t>(TCellFormats::IdOf(i, formats.formats[i])));
    Record(out, 0x041E, f + LongString(formats.formats[i].first));
  }
  for (int i = 0; i < 16; ++i) {  // the style formats, then the one cell format
    std::string xf;
    Put16(xf, 0);
    Put16(xf, 0);
    Put16(xf, 0xFFF5);
    xf.append(14, '\0');
    Record(out, 0x00E0, xf);
  }
  std::string cellXf;
  Put16(cellXf, 0);
  Put16(cellXf, 0);
  Put16(cellXf, 0x0001);
  cellXf.append(14, '\0');
  Record(out, 0x00E0, cellXf);
  for (std::size_t i = 0; i < formats.formats.size(); ++i) {
    std::string xf;
    Put16(xf, 0);
    Put16(xf, static_cast<std::uint32_t>(TCellFormats::IdOf(i, formats.formats[i])));
    Put16(xf, 0x0001);
    xf.append(14, '\0');
    Record(out, 0x00E0, xf);
  }
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::string d;
    // The first pass of BiffWorkbookStream passes no offsets, writing 0 for each; Put32 is fixed
    // width, so the length matches the second pass.
    Put32(d, static_cast<std::uint32_t>(at.empty() ? 0 : at[i]));
    d += '\0';  // visible
    d += '\0';  // a worksheet
    Record(out, 0x0085, d + ShortString(sheets[i].Name));
  }
  // total counts every shared-text cell, repeats included, while strings holds each text once.
  if (!strings.empty()) SharedStrings(out, strings, sstTotal);
  out += BiffEof();
  return out;
}

}  // namespace

std::string BiffRecord(std::uint16_t type, const std::string& data) {
  // A record's data length field is 16 bits, and 8224 is the cap this writer keeps to; longer data
  // throws instead of writing a bad length.
  if (data.size() > 8224) throw std::length_error("record too long for one BIFF8 record");
  std::string out;
  Put16(out, type);
  Put16(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

std::string BiffBof(std::uint16_t kind) {
  std::string d;
  // The remaining fields are fixed for every BOF; kind is the caller's, and this file passes one
  // value for the globals and another for sheets.
  Put16(d, 0x0600);  // BIFF8
  Put16(d, kind);
  Put16(d, 0x0DBB);
  Put16(d, 0x07CC);
  Put32(d, 0);
  Put32(d, 0x06);
  return BiffRecord(0x0809, d);
}

std::string BiffUsedRange(std::uint32_t rows, std::uint16_t cols) {
  // First row 0 and last row plus one as 32-bit fields, then first column 0 and last column plus
  // one, then a reserved zero.
  std::string d;
  Put32(d, 0);
  Put32(d, rows);
  Put16(d, 0);
  Put16(d, cols);
  Put16(d, 0);
  return BiffRecord(0x0200, d);
}

std::string BiffLe32(std::uint32_t v) {
  std::string out;
  Put32(out, v);
  return out;
}

std::string BiffWorkbookStream(const std::vector<TBiffSheet>& sheets, bool from1904) {
  std::map<std::string, int> sst;
  std::vector<std::string> strings;
  std::uint32_t total = 0;
  for (const TBiffSheet& s : sheets)
    for (const TBiffCell& c : s.Cells)
      if (c.How == TBiffCell::Kind::SharedText) {
        ++total;
        // emplace fails for a text already seen, so each text keeps the index of its first use,
        // which LABELSST-style cells then refer to through sst.
        if (sst.emplace(c.Text, static_cast<int>(strings.size())).second) strings.push_back(c.Text);
      }
  const TCellFormats formats = CellFormats(sheets);
  std::vector<std::string> bodies;
  for (const TBiffSheet& s : sheets) bodies.push_back(SheetRecords(s, sst, formats));
  // The sheets' positions do not change the globals' length.
  std::vector<std::size_t> at;
  // The globals' length is the first sheet's offset; each later sheet starts where the previous
  // body ends.
  std::size_t pos = Globals(sheets, {}, strings, total, formats, from1904).size();
  for (const std::string& b : bodies) {
    at.push_back(pos);
    pos += b.size();
  }
  std::string out = Globals(sheets, at, strings, total, formats, from1904);
  for (const std::string& b : bodies) out += b;
  return out;
}

std::string CompoundFile(const std::string& streamName, const std::string& stream) {
  // A 1000-byte stream is mini: 16 mini sectors, 1024 bytes held in 2 regular sectors; a
  // 10000-byte stream is not, and takes 20 sectors directly.
  const bool mini = stream.size() < kMiniCutoff;
  const std::size_t miniSectors = mini ? (stream.size() + kMiniSector - 1) / kMiniSector : 0;
  const std::size_t dataBytes = mini ? miniSectors * kMiniSector : stream.size();
  const std::size_t dataSectors = (dataBytes + kSector - 1) / kSector;
  const std::size_t miniFatSectors = mini ? 1 : 0;
  std::size_t fatSectors = 1;
  while (fatSectors * (kSector / 4) < fatSectors + 1 + miniFatSectors + dataSectors) ++fatSectors;
  // The header has room to list 109 FAT sectors only; more would need extension sectors this
  // writer does not build.
  if (fatSectors > 109) throw std::length_error("stream too long for a test workbook");
  const std::uint32_t dirSector = static_cast<std::uint32_t>(fatSectors);
  const std::uint32_t miniFatSector = dirSector + 1;
  // Layout: FAT sectors from 0, then the directory, then the mini FAT if any, then data; in the
  // 1000-byte example those are 0, 1, 2 and 3.
  const std::uint32_t firstData = miniFatSector + static_cast<std::uint32_t>(miniFatSectors);

  std::string header;
  header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  header.append(16, '\0');
  Put16(header, 0x003E);
  Put16(header, 0x0003);
  Put16(header, 0xFFFE);
  Put16(header, 9);
  Put16(header, 6);
  header.append(6, '\0');
  Put32(header, 0);
  Put32(header, static_cast<std::uint32_t>(fatSectors));
  Put32(header, dirSector);
  Put32(header, 0);
  Put32(header, static_cast<std::uint32_t>(kMiniCutoff));
  Put32(header, mini ? miniFatSector : kEndOfChain);
  Put32(header, static_cast<std::uint32_t>(miniFatSectors));
  Put32(header, kEndOfChain);
  Put32(header, 0);
  for (std::size_t i = 0; i < 109; ++i)
    Put32(header, i < fatSectors ? static_cast<std::uint32_t>(i) : kFreeSect);

  std::string fat;
  for (std::size_t i = 0; i < fatSectors; ++i) Put32(fat, kFatSect);
  Put32(fat, kEndOfChain);            // the directory
  if (mini) Put32(fat, kEndOfChain);  // the mini FAT
  for (std::size_t i = 0; i < dataSectors; ++i)
    Put32(fat, i + 1 < dataSectors ? firstData + static_cast<std::uint32_t>(i) + 1 : kEndOfChain);
  fat.resize(fatSectors * kSector, '\xFF');

  auto entry = [](const std::string& name, std::uint8_t type, std::uint32_t child,
                  std::uint32_t start, std::uint32_t size) {
    std::string e;
    for (char c : name) Put16(e, static_cast<unsigned char>(c));
    e.resize(64, '\0');
    // Name length in bytes as UTF-16, terminator included; an unused entry has 0.
    Put16(e, name.empty() ? 0 : static_cast<std::uint32_t>(name.size() + 1) * 2);
    e += static_cast<char>(type);
    e += '\x01';  // black
    Put32(e, kNoStream);
    Put32(e, kNoStream);
    Put32(e, child);
    // Class id, state bits and two timestamps, all zero.
    e.append(16 + 4 + 8 + 8, '\0');
    Put32(e, start);
    Put32(e, size);
    Put32(e, 0);
    return e;
  };
  std::string dir;
  // The root entry owns the mini stream: it starts at the first data sector and spans whole mini
  // sectors; its child 1 is the stream's entry.
  dir += entry("Root Entry", 5, 1, mini ? firstData : kEndOfChain,
               static_cast<std::uint32_t>(mini ? miniSectors * kMiniSector : 0));
  // A mini stream starts at mini sector 0; a large one at the first data sector. Either way its
  // size is the exact byte count.
  dir += entry(streamName, 2, kNoStream, mini ? 0 : firstData,
               static_cast<std::uint32_t>(stream.size()));
  // Two empty entries fill the directory sector: four 128-byte entries make 512 bytes.
  dir += entry("", 0, kNoStream, 0, 0);
  dir += entry("", 0, kNoStream, 0, 0);

  std::string miniFat;
  if (mini) {
    for (std::size_t i = 0; i < miniSectors; ++i)
      Put32(miniFat, i + 1 < miniSectors ? static_cast<std::uint32_t>(i + 1) : kEndOfChain);
    miniFat.resize(kSector, '\xFF');
  }
  std::string data = stream;
  // The data is zero-padded to whole sectors, so the file's length is a multiple of 512.
  data.resize(dataSectors * kSector, '\0');
  return header + fat + dir + miniFat + data;
}
