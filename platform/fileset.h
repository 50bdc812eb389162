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

  std::vector<std::unique_ptr<Member>> members_;
  std::string note_;
  std::string failed_;
};

// Writes the files (name, bytes) as one set; the name of the file that failed, empty on success.
// Each file is first put to ConsentToReplace: a No gives its name with nothing written.
std::string ReplaceFileSet(const std::vector<std::pair<std::string, std::string>>& files);

// At the start in a data directory: finishes the sets a killed program was putting in place, then
// removes the temporaries that programs no longer running left there. A running program's files
// are left alone.
void RemoveStaleTemporaries(const std::string& dir);
