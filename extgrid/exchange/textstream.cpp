// The save range that file, stream and clipboard exchange share, the line-based text stream with
// which one grid's cells go to another, and the column widths kept between runs.
#include <QSettings>
#include <memory>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtUtil.h"
#include "platform/codepage.h"
#include "platform/inifile.h"

// The save range is the whole grid when SaveFixedCells is set; otherwise it leaves out the fixed
// columns and rows at the start, the fixed right columns and the footer rows. For example, with 6
// columns, 1 fixed column and 1 fixed right column, columns 1 to 4 are saved, which is 4 columns.
int TExtStringGrid::GetSaveStartCol() const {
  return SaveFixedCells ? 0 : FixedCols();
}

int TExtStringGrid::GetSaveStartRow() const {
  return SaveFixedCells ? 0 : FixedRows();
}

int TExtStringGrid::GetSaveEndCol() const {
  return SaveFixedCells ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
}

int TExtStringGrid::GetSaveEndRow() const {
  return SaveFixedCells ? RowCount() - 1 : RowCount() - FixedFooters() - 1;
}

int TExtStringGrid::GetSaveColCount() const {
  return GetSaveEndCol() - GetSaveStartCol() + 1;
}

int TExtStringGrid::GetSaveRowCount() const {
  return GetSaveEndRow() - GetSaveStartRow() + 1;
}

void TExtStringGrid::SaveToStream(TMemoryStream& Stream) {
  // The header line gives the save range's size. The "cw" lines cover every column of the grid,
  // numbered from the grid's first column. Cell lines give positions relative to the save start.
  std::string out = IntToStr(GetSaveColCount()) + "," + IntToStr(GetSaveRowCount()) + "\r\n";
  for (int i = 0; i < ColCount(); ++i)
    out += "cw " + IntToStr(i) + "," + IntToStr(ColWidths(i)) + "\r\n";
  ExportNotification(esExportStart, -1);
  for (int r = GetSaveStartRow(); r <= GetSaveEndRow(); ++r) {
    ExportNotification(esExportNewRow, r);
    for (int c = GetSaveStartCol(); c <= GetSaveEndCol(); ++c) {
      std::string text;
      SaveCell(c, r, text);
      // Empty cells are not written, so a reader gets only cells that hold text.
      if (text.empty()) continue;
      out += IntToStr(c - GetSaveStartCol()) + "," + IntToStr(r - GetSaveStartRow()) + "," +
             LfToFile(text) + "\r\n";
    }
  }
  ExportNotification(esExportDone, -1);
  Stream.Write(out);
}

namespace {

// One line of the stream from pos: up to CR, the LF after it skipped; a lone LF also ends it.
bool NextLine(const std::string& data, std::size_t& pos, std::string& line) {
  // At the end of the data this returns false. An empty line still returns true with an empty
  // line. For "a\r\nb", the result is "a" and pos is left on "b".
  if (pos >= data.size()) return false;
  std::size_t end = data.find_first_of("\r\n", pos);
  if (end == std::string::npos) end = data.size();
  line.assign(data, pos, end - pos);
  pos = end;
  if (pos < data.size() && data[pos] == '\r') ++pos;
  if (pos < data.size() && data[pos] == '\n') ++pos;
  return true;
}

// A whole non-negative number below the limit, or false.
bool ReadCount(const std::string& s, int limit, int& v) {
  // At most nine digits keeps std::stoi below the int range.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = std::stoi(s);
  return v <= limit;
}

}  // namespace

void TExtStringGrid::LoadFromStream(TMemoryStream& Stream) {
  const std::string& data = Stream.Data();
  std::size_t pos = Stream.Position();
  std::string line;
  struct TEntry {
    int Col, Row;
    std::string Text;
  };
  std::vector<TEntry> entries;
  std::vector<std::pair<int, int>> widths;
  int cols = -1, rows = -1;
  std::size_t lineStart = pos;
  // A missing or empty first line reads nothing. cols then stays -1, and the grid's counts are
  // left as they are.
  if (NextLine(data, pos, line) && !line.empty()) {
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos || !ReadCount(line.substr(0, comma), kMaxImportCols, cols) ||
        !ReadCount(line.substr(comma + 1), kMaxImportRows, rows))
      throw EConvertError("'" + line + "' is not a valid integer value");
    lineStart = pos;
    while (NextLine(data, pos, line)) {
      if (line.rfind("cw", 0) == 0) {
        const std::size_t comma2 = line.find(',');
        int i = 0, w = 0;
        // For "cw 3,64", the text before the comma is " 3", which trims to column 3, and the width
        // is 64.
        if (comma2 == std::string::npos ||
            !ReadCount(Trim(line.substr(2, comma2 - 2)), 1 << 30, i) ||
            !ReadCount(line.substr(comma2 + 1), 1 << 20, w))
          throw EConvertError("'" + line + "' is not a valid integer value");
        widths.emplace_back(i, w);
      } else {
        const std::size_t c1 = line.find(',');
        const std::size_t c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
        int c = 0, r = 0;
        if (c2 == std::string::npos || !ReadCount(line.substr(0, c1), kMaxImportCols, c) ||
            !ReadCount(line.substr(c1 + 1, c2 - c1 - 1), kMaxImportRows, r)) {
          // The stream is rewound to this line's start, so Stream.setPosition leaves the line
          // unread for the next reader. lineStart follows each line that was taken.
          pos = lineStart;  // not a cell line: it stays for whoever reads on
          break;
        }
        std::string text = FileToLf(line.substr(c2 + 1), true);
        // Without multiline cells, only the text before the first line break is kept.
        if (!Multilinecells) {
          const std::size_t br = text.find_first_of("\r\n");
          if (br != std::string::npos) text.erase(br);
        }
        entries.push_back(TEntry{c, r, std::move(text)});
      }
      lineStart = pos;
    }
  }
  // The grid is sized only when a header was read: the header's counts plus the save start, and at
  // least 1. For example, "3,2" with one fixed column and one fixed row, and no SaveFixedCells,
  // gives 4 columns and 3 rows.
  if (cols >= 0) {
    SetColCountEx(std::max(1, cols + GetSaveStartCol()));
    SetRowCountEx(std::max(1, rows + GetSaveStartRow()));
  }
  // Widths are set after the resize, so new columns get them too. Indices past the column count
  // are skipped.
  for (const auto& [i, w] : widths)
    if (i < ColCount()) setColWidths(i, w);
  for (TEntry& e : entries) {
    // Cells that land outside the grid as sized are dropped.
    const int c = GetSaveStartCol() + e.Col, r = GetSaveStartRow() + e.Row;
    if (c < ColCount() && r < RowCount()) LoadCell(c, r, std::move(e.Text));
  }
  Stream.setPosition(pos);
  CellsChanged(TRect{0, 0, ColCount(), RowCount()});
  CellsLoaded();
}

namespace {

// The INI file, or the user's settings in place of the registry key.
class TColSizeStore {
 public:
  TColSizeStore(TColumnSizeLocation where, const std::string& key) {
    // With clIniFile the key names the INI file. Otherwise it is the application name of a
    // QSettings store, in which values sit under "section/name".
    if (where == clIniFile)
      ini_ = std::make_unique<TIniFile>(key);
    else
      settings_ = std::make_unique<QSettings>(QStringLiteral("MarBOLInex"), toQ(key));
  }
  int Read(const std::string& section, const std::string& name, int def) {
    if (ini_) return ini_->ReadInteger(section, name, def);
    return settings_->value(toQ(section + "/" + name), def).toInt();
  }
  void Write(const std::string& section, const std::string& name, int v) {
    if (ini_)
      ini_->WriteInteger(section, name, v);
    else
      settings_->setValue(toQ(section + "/" + name), v);
  }

 private:
  std::unique_ptr<TIniFile> ini_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace

void TExtStringGrid::SaveColSizes() {
  // Without both a key and a section, nothing is stored. Each column is written as "Col0", "Col1"
  // and so on.
  if (ColumnSize.Key.empty() || ColumnSize.Section.empty()) return;
  TColSizeStore store(ColumnSize.Location, ColumnSize.Key);
  for (int i = 0; i < ColCount(); ++i)
    store.Write(ColumnSize.Section, "Col" + IntToStr(i), ColWidths(i));
}

void TExtStringGrid::LoadColSizes() {
  if (ColumnSize.Key.empty() || ColumnSize.Section.empty()) return;
  TColSizeStore store(ColumnSize.Location, ColumnSize.Key);
  for (int i = 0; i < ColCount(); ++i) {
    // The current width is the default, so a column with no stored entry keeps its width. Only
    // widths that differ are set.
    const int w = store.Read(ColumnSize.Section, "Col" + IntToStr(i), ColWidths(i));
    if (w != ColWidths(i)) setColWidths(i, w);
  }
}
