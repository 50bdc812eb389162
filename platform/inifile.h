#pragma once
// INI file with the Windows profile behaviour: sections and keys match in any case, values are
// trimmed, surrounding quotes dropped, every write goes to disk at once.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class TIniFile {
 public:
  // A settings file is small: a longer one (or no regular file) is not read, and not overwritten.
  static constexpr std::size_t MaxFileBytes = 1 << 20;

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
  // The file is there but could not be read (no regular file, unreadable, over MaxFileBytes): it
  // reads as empty, and every write raises EInOutError saying so, leaving the file as it is.
  bool ReadFailed() const { return readFailed_; }

 private:
  struct Entry {
    std::string key, value;
  };
  // Names are looked up by their upper-case form, the form in which they match.
  using TNameIndex = std::unordered_map<std::string, size_t>;
  struct Section {
    std::string name;
    std::vector<Entry> entries;  // in the file's order
    TNameIndex keys;             // position in entries
    Entry* findKey(const std::string& key);
    const Entry* findKey(const std::string& key) const;
    void indexKeys();
  };
  void load();
  void save();
  const Section* find(const std::string& section) const;
  Section& findOrAdd(const std::string& section);
  void indexSections();

  std::string fileName_;
  bool readFailed_ = false;
  std::vector<Section> sections_;  // in the file's order
  TNameIndex index_;               // position in sections_
};
