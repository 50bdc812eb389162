#include "platform/inifile.h"

#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TIniFile::TIniFile(const std::string& fileName) : fileName_(fileName) {
  load();
}

void TIniFile::load() {
  sections_.clear();
  std::vector<std::string> lines;
  if (!ReadTextLines(fileName_, lines)) return;
  Section* cur = nullptr;
  for (const auto& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      auto end = line.find(']');
      cur =
          &findOrAdd(Trim(line.substr(1, end == std::string::npos ? std::string::npos : end - 1)));
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos || !cur) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    bool found = false;
    for (auto& e : cur->entries)
      if (SameText(e.key, key)) {
        found = true;  // the first occurrence wins, as on Windows
        break;
      }
    if (!found) cur->entries.push_back({key, value});
  }
}

void TIniFile::save() {
  std::vector<std::string> lines;
  for (const auto& s : sections_) {
    if (!lines.empty()) lines.push_back("");
    lines.push_back("[" + s.name + "]");
    for (const auto& e : s.entries) lines.push_back(e.key + "=" + e.value);
  }
  if (!WriteTextLines(fileName_, lines)) throw EInOutError("Cannot write the file " + fileName_);
}

const TIniFile::Section* TIniFile::find(const std::string& section) const {
  for (const auto& s : sections_)
    if (SameText(s.name, section)) return &s;
  return nullptr;
}

TIniFile::Section& TIniFile::findOrAdd(const std::string& section) {
  for (auto& s : sections_)
    if (SameText(s.name, section)) return s;
  sections_.push_back({section, {}});
  return sections_.back();
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  if (const Section* s = find(section))
    for (const auto& e : s->entries)
      if (SameText(e.key, key)) return e.value;
  return def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  return StrToIntDef(ReadString(section, key, ""), def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  Section& s = findOrAdd(section);
  bool done = false;
  for (auto& e : s.entries)
    if (SameText(e.key, key)) {
      e.value = value;
      done = true;
      break;
    }
  if (!done) s.entries.push_back({key, value});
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
  if (const Section* s = find(section))
    for (const auto& e : s->entries)
      if (SameText(e.key, key)) return true;
  return false;
}
void TIniFile::EraseSection(const std::string& section) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it)
    if (SameText(it->name, section)) {
      sections_.erase(it);
      save();
      return;
    }
}
void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  for (auto& s : sections_)
    if (SameText(s.name, section))
      for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
        if (SameText(it->key, key)) {
          s.entries.erase(it);
          save();
          return;
        }
}
void TIniFile::UpdateFile() {
  save();
}
