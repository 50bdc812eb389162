#pragma once
// The one rule by which every reader of a data file takes its bytes: a file in the data files'
// code page (852) as it is, one written in another encoding (a spreadsheet's or an office
// program's text export: UTF-8, UTF-16, Windows-1250, ISO-8859-2) told by its bytes and turned
// into 852, so its letters are the letters the user wrote.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TDataFileCoding { Cp852, Utf8, Utf16LE, Utf16BE, Windows1250, Iso88592 };

struct TDataFileText {
  TDataFileCoding Coding = TDataFileCoding::Cp852;
  // The first letter of the file that 852 lacks (as FirstLacking852 shows it) and its line from 1;
  // such letters were turned into "?". Empty for a file in 852, which is never changed.
  std::string Lacking;
  std::size_t LackingLine = 0;
  std::size_t LackingCount = 0;           // characters turned into "?"
  std::vector<std::size_t> LackingLines;  // every line holding such a "?", from 1
  bool Asked = false;  // the user chose this reading at this read, the load's one box
  // Read as Windows-1250 or ISO-8859-2, whose letters are the same in both.
  bool SameIn1250AndIso = false;
  // Read in the judged encoding where no question could be asked, its letters not certain: a
  // guess, never to be told as a fact.
  bool Guessed = false;
};

// Which encoding the bytes are in: JudgeDataFile(bytes).Coding.
TDataFileCoding DataFileCoding(std::string_view bytes);
// How a load takes the bytes. Every reading (852, Windows-1250, ISO-8859-2, UTF-8, UTF-16) is
// scored by how likely its text is as a shop's text of this region (datafilescore.h), 852 given
// a little weight of its own (the register's and the program's files are 852). Coding: the
// reading judged likeliest, the question's default; Other: the closest other reading that gives
// other text (852 when there is none); Close: the margin between the two is thin, either way (a
// tie or within a band measured on a corpus of shop files), so even a file judged 852 is asked.
// Doubtful: the judged reading's text is not certain (a letter of another language than Polish,
// a frame inside a word, a sign where none stands): asked too. A byte-order mark is certain.
struct TDataFileJudgement {
  TDataFileCoding Coding = TDataFileCoding::Cp852;
  TDataFileCoding Other = TDataFileCoding::Cp852;
  bool Close = false;
  bool Doubtful = false;
  // The file starts with a byte-order mark: the one encoding read with no question but 852.
  bool Marked = false;
  // Readings no person could mean, by 1 << TDataFileCoding: those of a file with a byte-order mark
  // other than its own, those giving control characters where another reading gives none.
  unsigned Unmeant = 0;
};
TDataFileJudgement JudgeDataFile(std::string_view bytes);
// The readings a load offers the user for a file not read silently: the judged one first (the
// default), then 852, Windows-1250, ISO-8859-2 and the closest other, each once, none a person
// could not mean. The question shows those whose text differs from every one before it.
std::vector<TDataFileCoding> DataFileChoices(const TDataFileJudgement& judgement);
// Whether a load reads the file with no question: its judged reading certain (not a close call,
// not doubtful) and 852 or that of a byte-order mark. A certain reading in another encoding is
// still asked at a load (an export's load names what it becomes), never at a send.
bool DataFileReadSilently(const TDataFileJudgement& judgement);
// Turns the file's bytes into 852 in place.
TDataFileText DataFileTo852(std::string& bytes);
// The same, the bytes taken as written in the given encoding.
TDataFileText DataFileTo852(std::string& bytes, TDataFileCoding coding);
// The same for the bytes of a file in the one reading every reader takes of them (made in
// datafilereading.cpp, which tells how): a file the program wrote in 852 itself is left as it is.
TDataFileText DataFileTo852(const std::string& name, std::string& bytes);
// The encoding's name for the user ("UTF-8", "Windows-1250", ...).
std::string DataFileCodingName(TDataFileCoding coding);
// The name of the encoding the text was read in by its letters: "Windows-1250 lub ISO-8859-2"
// where the two give the same.
std::string DataFileCodingName(const TDataFileText& text);
// What the load tells of a file read in another encoding than 852: the encoding its letters were
// read in (not when the user has just chosen it) and, when some were lost, the first with its
// line ("" for a file read as 852, or chosen with no letter lost).
std::string DataFileLackingText(const std::string& shownName, const TDataFileText& text);
