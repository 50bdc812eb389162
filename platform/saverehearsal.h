#pragma once
// A save run in memory right after a load: what it would write to each file is kept instead of
// written (no question, no backup copy, no box), then compared with the file's lines. Every line
// holding data that the save would not write back as it stands enters the file's load account
// (platform/loadaccount.h) with what becomes of it, so the save's question names it, whatever the
// loader took or did not take: the account follows from the bytes, not from each loader.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datafiletext.h"
#include "platform/loadaccount.h"

// The file's lines holding data (neither blank, nor ";" or "#" lines, nor after a Ctrl-Z) that
// the saved bytes do not hold as they stand, each once for each time it is missing; a line whose
// first field (up to a TAB) the save writes with other fields is rewritten, the others dropped.
// A rewritten line whose fields differ only in the blanks they end with (a fixed-length field's
// padding) is no change.
// same, when given, tells a file line and the saved line of its first field that hold the same
// data in another form (a format the save writes anew): no change then.
using TSameData = bool (*)(std::string_view fileLine, std::string_view savedLine);
std::vector<TLineChange> CompareSavedLines(std::string_view fileBytes, std::string_view savedBytes,
                                           TSameData same = nullptr);

// What a save's bytes do to the file as it is now (read in its one encoding): the changed lines
// and, for a file not in 852, its encoding's name, with its lines that keep their letters in other
// bytes and those whose letters 852 lacks become "?". False when the file cannot be read.
struct TSavedComparison {
  std::vector<TLineChange> Changes;
  std::string Coding;
  std::size_t MoreLetterLines = 0;  // such lines past those in Changes (TLoadAccount)
};
bool CompareSaveWithFile(const std::string& name, std::string_view saved, TSameData same,
                         TSavedComparison& result);

class TSaveRehearsal {
 public:
  TSaveRehearsal();
  // Compares and records what was kept (Record), unless recorded already.
  ~TSaveRehearsal();
  TSaveRehearsal(const TSaveRehearsal&) = delete;
  TSaveRehearsal& operator=(const TSaveRehearsal&) = delete;

  // Ends the rehearsal: for each file written in it that is on disk (only the one named loaded,
  // when given: a window that may save to another file than it read), its comparison becomes the
  // account of its load (RecordSaveComparison).
  void Record(const std::string& loaded = {}, TSameData same = nullptr);
  // What the save would have written, by the name it was written under.
  const std::map<std::string, std::string>& Written() const { return written_; }

 private:
  friend bool RehearseWrite(const std::string& name, std::string_view bytes);
  friend void RehearseWrittenBack(const std::string& name);
  TSaveRehearsal* outer_;
  bool active_ = true;
  std::map<std::string, std::string> written_;
  std::set<std::string> writtenBack_;
};

// Whether a save is being rehearsed on this thread: writers keep their bytes (RehearseWrite),
// questions, backup copies and boxes are left out.
bool SaveRehearsing();
// Keeps the bytes of a whole file written in the rehearsal; true.
bool RehearseWrite(const std::string& name, std::string_view bytes);
// A file the save would write back line for line as it stands, which its loader saw as it read
// each line: no second reading and no comparison, the file's account is that nothing changes (a
// file its load read in another encoding: that its lines keep their letters in 852's bytes).
void RehearseWrittenBack(const std::string& name);

// The text a load read of a file (in 852) and its encoding, for the file as it is now: the save's
// rehearsal after the load compares with it instead of reading and judging the file again.
void KeepLoadedText(const std::string& name, const std::string& text852,
                    const TDataFileText& coding);

// Runs a window's save of its files in memory after its load and records the comparison (of the
// file loaded alone, when given); a save that throws has written what it wrote before. Within a
// rehearsal (a save that loads) it does nothing.
template <class Save>
void RehearseSave(Save&& save, const std::string& loaded = {}, TSameData same = nullptr) {
  if (SaveRehearsing()) return;
  TSaveRehearsal rehearsal;
  try {
    save();
  } catch (...) {
  }
  rehearsal.Record(loaded, same);
}
