#pragma once
// Files that belong together (a save of several files) are written as one set: each goes to its
// new file beside it first and is synced; only when every one is written are they put in place.
// Any failure leaves every file of the set as it was, byte for byte. A program killed at any
// instant leaves a note by which the next start in the directory ends the set: all new or all old.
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

  // The new bytes of a file (a program file name); the files of a set share one folder.
  void Add(const std::string& name, std::string_view bytes);
  // Writes every file and puts them in place; false when one could not be written or put in
  // place, or the set's note could not be written whole, every file of the set then being as
  // before.
  bool Commit();
  // The name of the file that failed (as given to Add; the first one for the note); empty while
  // none has.
  const std::string& FailedName() const { return failed_; }

  struct Member;

 private:
  bool Fail(const std::string& name);
  bool Begin();
  bool WriteNote();
  void RollBack(size_t installed);

  std::vector<std::unique_ptr<Member>> members_;
  std::string folder_;
  std::string note_;
  TOwnFileHold noteHold_;
  std::string failed_;
};

// Writes the files (name, bytes) as one set; the name of the file that failed, empty on success.
// Each file is first put to ConsentToReplace: a No gives its name with nothing written.
std::string ReplaceFileSet(const std::vector<std::pair<std::string, std::string>>& files);

// At the start in a data directory, while its lock is held: ends the sets a killed program was
// putting in place, as far as their notes (platform/fileset_note.h) prove, then removes the
// program's own files in the directory that no running program holds and no note kept names.
// A set is finished when its note is whole and every new file still has the recorded bytes (or
// is in place already); else it goes back: only an old file of the recorded bytes is put back,
// and a file that was not there before is removed only while it is the set's own new file.
// Beside a link's target only the files a note of the directory names are touched; nothing
// through a target that is a folder; a note another process holds, or one that is damaged,
// is not acted on and its files stay.
void RemoveStaleTemporaries(const std::string& dir);
