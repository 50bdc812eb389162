#pragma once
// Text files as the program's data files are: bytes, CR LF written, CR/LF/CR LF read, Ctrl-Z ends.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Splits file bytes into lines; false when the file cannot be read.
bool ReadTextLines(const std::string& name, std::vector<std::string>& lines);
std::vector<std::string> SplitTextLines(const std::string& bytes);
// Writes the whole file anew with CR LF after each line; false on any failure.
bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines);

// The positions of the first max TABs of a line, written to at; their count.
int FindTabs(std::string_view line, std::size_t* at, int max);

// Sequential reader in the manner of a Pascal text file: ReadLn fails at the end of the file.
class TextFileReader {
 public:
  bool Open(const std::string& name);
  bool ReadLn(std::string& line);
  bool Eof() const { return pos_ >= lines_.size(); }
  // Number of the line ReadLn gave last, from 1; 0 before the first.
  size_t LineNo() const { return pos_; }

 private:
  std::vector<std::string> lines_;
  size_t pos_ = 0;
};
