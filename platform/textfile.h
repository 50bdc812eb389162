#pragma once
// Text files as the program's data files are: bytes, CR LF written, CR/LF/CR LF read, Ctrl-Z ends;
// a file written in another encoding is read as 852 (platform/datafiletext.h).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datafiletext.h"
#include "platform/regularfile.h"
#include "platform/unreadtail.h"

// Splits file bytes into lines; false when the file cannot be read.
bool ReadTextLines(const std::string& name, std::vector<std::string>& lines);
// The same, telling a missing file from one that is there but refused, and what a Ctrl-Z left
// unread (its Lines is 0 when nothing was).
// The encoding the file was written in, where coding is given.
TRegularFileRead ReadTextLines(const std::string& name, std::vector<std::string>& lines,
                               TCtrlZTail& unread, TDataFileText* coding = nullptr);
std::vector<std::string> SplitTextLines(const std::string& bytes);
// The line of text that begins at pos, without its end (CR LF, LF or a lone CR); pos moves to the
// next line.
std::string_view NextTextLine(std::string_view text, std::size_t& pos);
// The bytes of the lines with CR LF after each, as WriteTextLines writes them.
std::string TextLinesBytes(const std::vector<std::string>& lines);
// Writes the whole file anew with CR LF after each line; false on any failure, and when the file
// holds what was never read and the user keeps it (ConsentToReplace).
bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines);

// The positions of the first max TABs of a line, written to at; their count.
int FindTabs(std::string_view line, std::size_t* at, int max);

// Whether a line of a data file holds what a save could lose: more than blanks, a comment (";")
// or a header line ("#", which every save writes anew).
bool LineHoldsData(std::string_view line);

// Sequential reader in the manner of a Pascal text file: ReadLn fails at the end of the file.
// It keeps the load's account too: a line holding data counts as not taken until the loader takes
// it (Take), whether it was handed out or never reached, so a loader that forgets asks too often,
// never too little.
class TextFileReader {
 public:
  // Records the account when it is kept (KeepAccount) and was not recorded yet.
  ~TextFileReader();
  // False for a missing file and for one that is there but refused (Result tells which).
  bool Open(const std::string& name);
  TRegularFileRead Result() const { return result_; }
  // Where a Ctrl-Z ended the read before the file's lines did (Lines 0 when it did not).
  const TCtrlZTail& Unread() const { return unread_; }
  bool ReadLn(std::string& line);
  // The encoding the file was written in; its lines are in 852 whatever it was
  // (platform/datafiletext.h).
  const TDataFileText& Coding() const { return coding_; }
  // The next ReadLn gives the line given last again.
  void GiveBack();
  bool Eof() const { return pos_ >= lines_.size(); }
  // Number of the line ReadLn gave last, from 1; 0 before the first.
  size_t LineNo() const { return pos_; }

  // The line ReadLn gave last is taken. With a slot, into that slot of what the save writes: a
  // line taken into the same slot before is overwritten and counts as not taken again.
  void Take();
  void Take(std::size_t slot);
  // The line of that number (from 1) is taken, for a loader that read the lines first.
  void TakeLine(std::size_t number);
  // The line ReadLn gave last is not taken, for this reason (the account's default otherwise).
  void Reject(const std::string& why);
  // Lines holding data that were not taken, the line a Ctrl-Z cut and those after it left out
  // (the file tells of them itself); the first of them (0 when none).
  std::size_t NotTaken() const;
  std::size_t FirstNotTaken() const;
  // Makes the reader record what the loader did not take for the open file (RecordSkipped) when
  // it is destroyed, or at RecordAccount; why: the reason of a line given none.
  void KeepAccount(std::string why);
  void RecordAccount();

 private:
  std::vector<std::string> lines_;
  size_t pos_ = 0;
  TRegularFileRead result_ = TRegularFileRead::Missing;
  TCtrlZTail unread_;
  TDataFileText coding_;
  std::string name_;
  std::vector<char> taken_;                     // by line index
  std::vector<std::size_t> slotLine_;           // by slot, the line number taken into it (0: none)
  std::map<std::size_t, std::string> reasons_;  // by line number, why it was not taken
  std::string why_;
  bool accounted_ = false;

  bool Counted(std::size_t i) const;
};
