#pragma once
// Files that belong together (a save of several files) are written as one set: each goes to its
// new file beside it first and is synced; only when every one is written are they put in place.
// Any failure leaves every file of the set as it was, byte for byte. A program killed while the
// files are put in place leaves a note by which the next start in the directory finishes the set.
// Each file keeps the rules of the one-step write (platform/filereplace.h, ReplaceFlags).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ownfile.h"

class TFileSet {
 public:
  TFileSet();
  ~TFileSet();
  TFileSet(const TFileSet&) = delete;
  TFileSet& operator=(const TFileSet&) = delete;

  // Writes the new bytes of a file (a program file name) to its temporary. False when that failed;
  // the set then puts nothing in place.
  bool Add(const std::string& name, std::string_view bytes);
  // Puts every file in place; false when one could not be written or put in place, every file of
  // the set then being as before.
  bool Commit();
  // The name of the file that failed (as given to Add); empty while none has.
  const std::string& FailedName() const { return failed_; }

  struct Member;

 private:
  void RollBack(size_t installed);
  void WriteNote();

  std::vector<std::unique_ptr<Member>> members_;
  std::string note_;
  TOwnFileHold noteHold_;
  std::string failed_;
};

// Writes the files (name, bytes) as one set; the name of the file that failed, empty on success.
// Each file is first put to ConsentToReplace: a No gives its name with nothing written.
std::string ReplaceFileSet(const std::vector<std::pair<std::string, std::string>>& files);

// At the start in a data directory, while its lock is held: ends the sets a killed program was
// putting in place, then removes the program's own files (platform/ownfile.h) that no running
// program holds, there and beside the files its links lead to. A set is finished only when its
// note was written whole and every new file it names still has the recorded size and checksum
// (or is in place already); else it is dropped and its old files stay or go back. Only a file of
// the directory, or the file one of its links leads to now, is put in place.
void RemoveStaleTemporaries(const std::string& dir);

// A set's note, as the writer leaves it and the start reads it: a head line, one line per file
// and an end line. A line holds the file's name in the note's folder, its new file, the file the
// new one replaces (a followed link's final target) and the old file's second name (empty when
// there was no old file), absolute, then the new bytes' size and checksum (SetNoteSum).
std::string SetNoteSum(std::string_view bytes);
std::string SetNoteLine(const std::string& name, const std::string& temp, const std::string& target,
                        const std::string& old, const std::string& sum);
std::string SetNote(const std::vector<std::string>& lines);
