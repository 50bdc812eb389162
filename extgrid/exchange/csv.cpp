// Reading delimited text files into the grid. The file is read and split whole before the grid
// changes, so a file that cannot be read or does not fit leaves the grid as it was.
#include "extgrid/exchange/csv.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtUtil.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/textfile.h"

namespace {

std::uintmax_t SizeOfFile(const std::string& name) {
  std::error_code ec;
  const std::uintmax_t n = std::filesystem::file_size(NativePath(name), ec);
  return ec ? 0 : n;
}

int CountPlain(char c, const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), c));
}

// Index of the quote that closes a field starting at from: the last of the first run of quotes
// that is odd or ends the text; npos when there is none.
std::size_t ClosingQuote(const std::string& s, std::size_t from) {
  std::size_t i = s.find('"', from);
  while (i != std::string::npos) {
    std::size_t end = i;
    while (end + 1 < s.size() && s[end + 1] == '"') ++end;
    if ((end - i + 1) % 2 == 1 || end + 1 == s.size()) return end;
    i = s.find('"', end + 1);
  }
  return std::string::npos;
}

// Whether a physical line ends inside a quoted field; inside says whether it starts in one (the
// line before ended in it). A quoted field begins with a double quote where a field begins, and
// ends at a single (not doubled) quote.
bool EndsInsideQuotes(const std::string& line, char delimiter, bool inside) {
  std::size_t pos = 0;
  while (true) {
    if (inside) {
      std::size_t q = line.find('"', pos);
      while (q != std::string::npos && q + 1 < line.size() && line[q + 1] == '"')
        q = line.find('"', q + 2);
      if (q == std::string::npos) return true;
      inside = false;
      pos = q + 1;
    } else if (pos < line.size() && line[pos] == '"') {
      inside = true;
      ++pos;
      continue;
    }
    if (delimiter == '\0') return false;
    const std::size_t d = line.find(delimiter, pos);
    if (d == std::string::npos) return false;
    pos = d + 1;
  }
}

// Joins a line that ends inside a quoted field with the lines that follow up to the one that
// closes it, the line breaks kept as CR LF. A field that the file never closes is no such field:
// its lines, and every line after them, stay as they are.
void JoinQuotedLineBreaks(std::vector<std::string>& lines, char delimiter) {
  std::size_t out = 0;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    std::string record = std::move(lines[i]);
    bool inside = EndsInsideQuotes(record, delimiter, false);
    std::size_t j = i;
    while (inside && j + 1 < lines.size()) {
      ++j;
      inside = EndsInsideQuotes(lines[j], delimiter, true);
      record += "\r\n";
      record += lines[j];
    }
    if (inside) {
      // Unclosed: the lines go back as they were (a line holds no line break).
      std::size_t from = 0;
      for (std::size_t k = i; k <= j; ++k) {
        const std::size_t to = k == j ? record.size() : record.find("\r\n", from);
        lines[out++] = record.substr(from, to - from);
        from = to + 2;
      }
      i = j + 1;
      break;
    }
    lines[out++] = std::move(record);
    i = j;
  }
  for (; i < lines.size(); ++i) lines[out++] = std::move(lines[i]);
  lines.resize(out);
}

void Decode(std::string& field, bool javaCSV) {
  field = DoubleToSingleChar('"', field);
  if (javaCSV)
    JavaToLineFeeds(field);
  else
    CSVToLineFeeds(field);
}

}  // namespace

char DetectCSVDelimiter(const std::string& line1, const std::string* line2) {
  const std::string empty;
  const std::string& l2 = line2 ? *line2 : empty;
  char found = '\0';
  int best = 0;
  for (char c : CSVSeparators) {
    const int a = NumSingleChar(c, line1), b = NumSingleChar(c, l2);
    if (a == b && a > best) {
      best = a;
      found = c;
    }
  }
  if (found) return found;
  for (char c : CSVSeparators) {
    const int a = CountPlain(c, line1), b = CountPlain(c, l2);
    if (a == b && a > best) {
      best = a;
      found = c;
    }
  }
  if (found) return found;
  for (char c : CSVSeparators) {
    const int a = CountPlain(c, line1), b = CountPlain(c, l2);
    if (a > best || b > best) {
      best = std::max(a, b);
      found = c;
    }
  }
  return found;
}

void SplitCSVLine(const std::string& line, char delimiter, bool javaCSV,
                  std::vector<std::string>& fields) {
  fields.clear();
  std::size_t pos = 0;
  const std::size_t n = line.size();
  while (delimiter != '\0' && pos < n && line.find(delimiter, pos) != std::string::npos) {
    std::string field;
    if (line[pos] == '"') {
      const std::size_t close = ClosingQuote(line, pos + 1);
      std::size_t next;
      if (close == std::string::npos) {
        next = line.find(delimiter, pos + 1);
      } else {
        field.assign(line, pos + 1, close - pos - 1);
        next = line.find(delimiter, close + 1);
      }
      pos = next == std::string::npos ? n : next + 1;
    } else {
      const std::size_t d = line.find(delimiter, pos);
      field.assign(line, pos, d - pos);
      pos = d + 1;
    }
    Decode(field, javaCSV);
    fields.push_back(std::move(field));
  }
  if (pos < n) {
    std::string rest = line.substr(pos);
    if (!rest.empty() && rest.front() == '"') rest.erase(0, 1);
    if (!rest.empty() && rest.back() == '"') rest.pop_back();
    Decode(rest, javaCSV);
    fields.push_back(std::move(rest));
  }
}

void TExtStringGrid::LoadFromCSV(const std::string& FileName, int MaxRows) {
  InputFromCSV(FileName, false, MaxRows);
}

void TExtStringGrid::InputFromCSV(const std::string& FileName, bool insertmode, int MaxRows) {
  const int startCol = SaveFixedCells ? 0 : FixedCols();
  const int startRowPlain = SaveFixedCells ? 0 : FixedRows();
  std::string bytes;
  if (SizeOfFile(FileName) > kMaxImportBytes)
    throw EExtGridError("File " + FileName + " is too large for the grid");
  // A dropped name may be a device or a FIFO: neither is read.
  if (!ReadRegularFileBytes(FileName, kMaxImportBytes, bytes))
    throw EExtGridError("Cannot open file " + FileName);
  std::vector<std::string> lines = SplitTextLines(bytes);
  bytes.clear();

  char delim = Delimiter;
  if (delim == '\0' && !lines.empty())
    delim = DetectCSVDelimiter(lines[0], lines.size() > 1 ? &lines[1] : nullptr);
  JoinQuotedLineBreaks(lines, delim);
  const std::size_t first = (!LoadFirstRow && !lines.empty()) ? 1 : 0;
  std::size_t last = lines.size();
  if (MaxRows > 0) last = std::min(last, first + static_cast<std::size_t>(MaxRows));

  std::vector<std::vector<std::string>> rows;
  rows.reserve(last - first);
  std::size_t widest = 0;
  for (std::size_t i = first; i < last; ++i) {
    if (OemConvert) OemToString(lines[i]);
    std::vector<std::string> fields;
    SplitCSVLine(lines[i], delim, JavaCSV, fields);
    widest = std::max(widest, fields.size());
    rows.push_back(std::move(fields));
  }
  lines.clear();

  const bool footerAside = insertmode && FloatingFooter.Visible && RowCount() > 0;
  const int startRow = insertmode ? (footerAside ? RowCount() - 1 : RowCount()) : startRowPlain;
  const long long needRows = static_cast<long long>(startRow) +
                             static_cast<long long>(rows.size()) +
                             (insertmode ? 0 : FixedFooters());
  const long long needCols = static_cast<long long>(startCol) + static_cast<long long>(widest);
  if (needRows > kMaxImportRows || needCols > kMaxImportCols)
    throw EExtGridError("File " + FileName + " is too large for the grid");

  std::vector<std::string> footer;
  if (footerAside) {
    const int fr = RowCount() - 1;
    for (int c = 0; c < ColCount(); ++c) footer.push_back(GridCells(c, fr));
    ClearRows(fr, 1);
  }
  if (needCols > ColCount()) SetColCountEx(static_cast<int>(needCols));
  if (insertmode)
    SetRowCountEx(
        static_cast<int>(startRow + static_cast<long long>(rows.size()) + (footerAside ? 1 : 0)));
  else
    SetRowCountEx(static_cast<int>(std::max<long long>(needRows, 1)));

  int lastProgress = -1;
  int row = startRow;
  for (std::size_t i = 0; i < rows.size(); ++i, ++row) {
    int col = startCol;
    for (std::string& field : rows[i]) LoadCell(col++, row, std::move(field));
    if (OnFileProgress) {
      const int p =
          static_cast<int>(std::lround((i + 1) * 100.0 / static_cast<double>(rows.size())));
      if (p != lastProgress) {
        lastProgress = p;
        OnFileProgress(this, static_cast<short>(p));
      }
    }
  }
  if (!insertmode) SetRowCountEx(std::max(1, row + FixedFooters()));
  FMaxRowCount = RowCount();
  if (footerAside)
    for (int c = 0; c < static_cast<int>(footer.size()) && c < ColCount(); ++c)
      setGridCells(c, RowCount() - 1, footer[static_cast<size_t>(c)]);
  CellsChanged(TRect{0, 0, ColCount(), RowCount()});
  CellsLoaded();
}
