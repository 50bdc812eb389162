#pragma once
// Files of the data directory as the library sees them: named as the program names them (found
// whatever the case), read and written whole as bytes, split into lines without copying.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFileReplacement;

namespace zorpi {

std::string DataPath(const std::string& name);
bool DataFileExists(const std::string& name);
bool ReadDataFile(const std::string& name, std::string& bytes);
// Both parts in place of the file, in one step; false leaves the old file as it was.
bool WriteDataFile(const std::string& name, std::string_view bytes, std::string_view more = {});
// The new content of a file, written piece by piece and put in place by Commit; a file of a data
// set that carries passwords is readable by its owner only from the first byte. nullptr on
// failure.
std::unique_ptr<TFileReplacement> CreateDataFile(const std::string& name);
bool DeleteDataFile(const std::string& name);

// CR LF, a lone CR or a lone LF end a line; Ctrl-Z ends the file; a last line without an end
// counts.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// TAB-separated field n (from 1) of a line; false when the line has fewer fields.
bool FieldOf(std::string_view line, int n, std::string_view& field);
// Splits a line at its TABs into at most max fields (the last keeps the rest); returns the number
// of fields the whole line has.
int SplitFields(std::string_view line, std::string_view* fields, int max);
int FieldCount(std::string_view line);

// Inline: a goods write calls these a dozen times a record.
inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Whole decimal number of at most 18 digits, blanks around it allowed; false otherwise.
inline bool ParseNumber(std::string_view text, long long& value) {
  text = TrimBlanks(text);
  if (text.empty() || text.size() > 18) return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}
bool SameName(std::string_view a, std::string_view b);  // file names, case-insensitive

}  // namespace zorpi
