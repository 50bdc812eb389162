#pragma once
// INI file with the Windows profile behaviour: sections and keys match in any case, values are
// trimmed, surrounding quotes dropped, every write goes to disk at once.
#include <string>
#include <vector>

class TIniFile {
 public:
  explicit TIniFile(const std::string& fileName);
  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& key);
  void UpdateFile();  // raises EInOutError when the file cannot be written

 private:
  struct Entry {
    std::string key, value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  void load();
  void save();
  const Section* find(const std::string& section) const;
  Section& findOrAdd(const std::string& section);

  std::string fileName_;
  std::vector<Section> sections_;
};
