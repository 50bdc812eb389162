#pragma once
// Text files as the program's data files are: bytes, CR LF written, CR/LF/CR LF read, Ctrl-Z ends.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regularfile.h"
#include "platform/unreadtail.h"

// Splits file bytes into lines; false when the file cannot be read.
bool ReadTextLines(const std::string& name, std::vector<std::string>& lines);
// The same, telling a missing file from one that is there but refused, and what a Ctrl-Z left
// unread (its Lines is 0 when nothing was).
TRegularFileRead ReadTextLines(const std::string& name, std::vector<std::string>& lines,
                               TCtrlZTail& unread);
std::vector<std::string> SplitTextLines(const std::string& bytes);
// Writes the whole file anew with CR LF after each line; false on any failure, and when the file
// holds what was never read and the user keeps it (ConsentToReplace).
bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines);

// The positions of the first max TABs of a line, written to at; their count.
int FindTabs(std::string_view line, std::size_t* at, int max);

// Sequential reader in the manner of a Pascal text file: ReadLn fails at the end of the file.
class TextFileReader {
 public:
  // False for a missing file and for one that is there but refused (Result tells which).
  bool Open(const std::string& name);
  TRegularFileRead Result() const { return result_; }
  // Where a Ctrl-Z ended the read before the file's lines did (Lines 0 when it did not).
  const TCtrlZTail& Unread() const { return unread_; }
  bool ReadLn(std::string& line);
  bool Eof() const { return pos_ >= lines_.size(); }
  // Number of the line ReadLn gave last, from 1; 0 before the first.
  size_t LineNo() const { return pos_; }

 private:
  std::vector<std::string> lines_;
  size_t pos_ = 0;
  TRegularFileRead result_ = TRegularFileRead::Missing;
  TCtrlZTail unread_;
};
