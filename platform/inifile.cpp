/*
 * Keeps an INI file in memory as sections and entries in file order, each vector with an
 * upper-case name index holding positions in it. load fills both once, at construction; each write
 * edits them and save then rewrites the whole file. Removing an element shifts later positions, so
 * the index is rebuilt after each removal.
 */
#include "platform/inifile.h"

#include <sys/stat.h>

#include <utility>

#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TIniFile::TIniFile(const std::string& fileName) : fileName_(fileName) {
  load();
}

void TIniFile::load() {
  sections_.clear();
  index_.clear();
  std::string bytes;
  if (!ReadRegularFileBytes(fileName_, MaxFileBytes, bytes)) {
    struct stat st;
    // A missing file is no failure: it reads as empty and a write creates it. Only a file that
    // exists yet could not be read sets readFailed_, which blocks every save.
    readFailed_ = ::stat(NativePath(fileName_).c_str(), &st) == 0;
    return;
  }
  const std::vector<std::string> lines = SplitTextLines(bytes);
  Section* cur = nullptr;
  for (const auto& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      auto end = line.find(']');
      // The name runs to the first ']', or to the line's end without one, so "[Main" names section
      // Main. Repeated headers in any case add to the first section of that name.
      cur =
          &findOrAdd(Trim(line.substr(1, end == std::string::npos ? std::string::npos : end - 1)));
      continue;
    }
    auto eq = line.find('=');
    // Lines without '=' and keys before any section header are skipped.
    if (eq == std::string::npos || !cur) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    // Only a matching pair is stripped: 'a b' gives a b, while "a' keeps both marks.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // The first occurrence wins, as on Windows.
    if (cur->keys.try_emplace(UpperCase(key), cur->entries.size()).second)
      cur->entries.push_back({key, value});
  }
}

void TIniFile::save() {
  // The file holds content that was never read, so writing the in-memory state would lose it.
  if (readFailed_)
    throw EInOutError("Nie można odczytać pliku " + fileName_ +
                      " (brak dostępu, nie jest zwykłym plikiem lub jest większy niż 1 MB). Plik "
                      "nie został zmieniony.");
  std::vector<std::string> lines;
  for (const auto& s : sections_) {
    // Sections are separated by one blank line; values are written as key=value without the quotes
    // load dropped.
    if (!lines.empty()) lines.push_back("");
    lines.push_back("[" + s.name + "]");
    for (const auto& e : s.entries) lines.push_back(e.key + "=" + e.value);
  }
  if (!WriteTextLines(fileName_, lines)) throw EInOutError("Nie można zapisać pliku " + fileName_);
}

const TIniFile::Entry* TIniFile::Section::findKey(const std::string& key) const {
  const auto it = keys.find(UpperCase(key));
  return it == keys.end() ? nullptr : &entries[it->second];
}

TIniFile::Entry* TIniFile::Section::findKey(const std::string& key) {
  // The entry belongs to this non-const section, so casting the const lookup's result gives back
  // access the caller already had.
  return const_cast<Entry*>(std::as_const(*this).findKey(key));
}

void TIniFile::Section::indexKeys() {
  keys.clear();
  for (size_t i = 0; i < entries.size(); ++i) keys.emplace(UpperCase(entries[i].key), i);
}

void TIniFile::indexSections() {
  index_.clear();
  for (size_t i = 0; i < sections_.size(); ++i) index_.emplace(UpperCase(sections_[i].name), i);
}

const TIniFile::Section* TIniFile::find(const std::string& section) const {
  const auto it = index_.find(UpperCase(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

TIniFile::Section& TIniFile::findOrAdd(const std::string& section) {
  const auto [it, added] = index_.try_emplace(UpperCase(section), sections_.size());
  if (added) sections_.push_back({section, {}, {}});
  return sections_[it->second];
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  if (const Section* s = find(section))
    if (const Entry* e = s->findKey(key)) return e->value;
  return def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  return StrToIntDef(ReadString(section, key, ""), def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  // Any nonzero integer reads as true; the default passes through as 1 or 0.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  // The change stays in memory even when save then throws.
  Section& s = findOrAdd(section);
  if (Entry* e = s.findKey(key)) {
    e->value = value;
  } else {
    s.keys.emplace(UpperCase(key), s.entries.size());
    s.entries.push_back({key, value});
  }
  save();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, IntToStr(value));
}
void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}
bool TIniFile::SectionExists(const std::string& section) const {
  return find(section) != nullptr;
}
bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  const Section* s = find(section);
  return s && s->findKey(key);
}
void TIniFile::EraseSection(const std::string& section) {
  const auto it = index_.find(UpperCase(section));
  if (it == index_.end()) return;
  // Erasing shifts later sections down, so their index is rebuilt; DeleteKey does the same for
  // keys.
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  indexSections();
  save();
}
void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  const auto it = index_.find(UpperCase(section));
  if (it == index_.end()) return;
  Section& s = sections_[it->second];
  const auto k = s.keys.find(UpperCase(key));
  if (k == s.keys.end()) return;
  s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(k->second));
  s.indexKeys();
  save();
}
void TIniFile::UpdateFile() {
  save();
}
