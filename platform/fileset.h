#pragma once
// Files that belong together (a save of several files) are written as one set: each goes to its
// new file beside it first and is synced; only when every one is written are they put in place.
// Any failure leaves every file of the set as it was, byte for byte. A program killed at any
// instant leaves a note by which the next start in the directory ends the set: all new or all old.
// Each file keeps the rules of the one-step write (platform/filereplace.h, ReplaceFlags).
#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fileset_note.h"
#include "platform/ownfile.h"

class TFileSet {
 public:
  TFileSet();
  ~TFileSet();
  TFileSet(const TFileSet&) = delete;
  TFileSet& operator=(const TFileSet&) = delete;

  // The new bytes of a file (a program file name); the files of a set share one folder.
  // flags: more replacement flags than the name's own (TFileReplacement::Data852).
  void Add(const std::string& name, std::string_view bytes, unsigned flags = 0);
  // Before Prepare, for a set that records what a device is asked to do between Prepare and
  // Commit: the note carries change (the user's text of what the device may have done), and a
  // start that finds the set not put in place tells it (RemoveStaleTemporaries), the files then
  // not recording it. Commit marks the note answered before its first step.
  void AwaitDevice(const std::string& change);
  // Before Prepare: once the set is in place, the old file of the member name as Prepare kept it
  // is copied to copy (a program file name: its backup); a member that had no file makes none.
  // The copies are taken only once the set is in place, so a set that never is leaves the older
  // copies as they were; they are written whole before the first older one is replaced. A copy
  // that cannot be made keeps no set out of place: FailedCopy names it.
  void KeepOldAs(const std::string& name, const std::string& copy);
  // Before Prepare, for files replaced only for a while (a send's request files cut from the
  // user's): the set goes back unless kept. Its note says so from the start, so a start after a
  // kill puts every old file back (or tells); GiveBack does it in the run, and so does the
  // destruction of a set put in place and not kept.
  void ForAWhile() { forAWhile_ = true; }
  // After Commit of a set for a while: every old file back; false when one could not go back (the
  // note then left for the next start).
  bool GiveBack();
  // After Commit of a set for a while: the new files stay for good.
  void KeepForGood();
  // Writes every new file and the set's note, synced, putting nothing in place: a caller that
  // must not go on unless the set can be saved finds out here. False when one could not be
  // written, every file of the set then being as before. A prepared set destroyed without Commit
  // leaves every file as before.
  bool Prepare();
  // Puts the files in place (prepared first unless Prepare succeeded); false when one could not
  // be written or put in place, or the set's note could not be written whole, every file of the
  // set then being as before. The copies of old files follow (KeepOldAs).
  bool Commit();
  // The name of the file that failed (as given to Add; the first one for the note); empty while
  // none has.
  const std::string& FailedName() const { return failed_; }
  // The copy (KeepOldAs) that could not be made, the set in place all the same; empty while none.
  const std::string& FailedCopy() const { return failedCopy_; }

  struct Member;

 private:
  bool Fail(const std::string& name);
  bool Begin();
  bool WriteNote();
  void CopyOlds();
  void MarkAnswered();
  void RollBack(size_t installed);

  std::vector<std::unique_ptr<Member>> members_;
  std::string folder_;
  std::string note_;
  TOwnFileHold noteHold_;
  std::string failed_;
  std::string failedCopy_;
  std::string device_;  // what a device is asked to do before Commit; empty for none
  bool prepared_ = false;
  bool forAWhile_ = false;
  bool inPlace_ = false;  // committed, for a while, and neither given back nor kept yet
};

// Copies old files (native paths) to their backups (program file names), every copy written whole
// before the first older one is replaced; the backup that could not be made, empty when none.
std::string CopyOldFiles(const std::vector<std::pair<std::string, std::string>>& due);

// Writes the data files in 852 (name, bytes) as one set, each remembered as the program's own
// (TFileReplacement::Data852); the name of the file that failed, empty on success. Each file is
// first put to ConsentToReplace: a No gives its name with nothing written.
std::string ReplaceFileSet(const std::vector<std::pair<std::string, std::string>>& files);

// A file put aside for a while under a name of the program's own (a file that cannot be read,
// which a run replaces and gives back unless it succeeds). A note made before it moves lets the
// next start put it back after a kill.
class TFileAside {
 public:
  TFileAside() = default;
  ~TFileAside() { GiveBack(); }
  TFileAside(const TFileAside&) = delete;
  TFileAside& operator=(const TFileAside&) = delete;

  // Moves the file of a program file name aside; false leaves it where it was.
  bool PutAside(const std::string& name);
  // Puts it back over whatever is at its name now.
  bool GiveBack();
  // The run succeeded: the file put aside goes.
  void Drop();

 private:
  friend void NoteRunsFile(const std::string& target, const std::string& temp);
  void End();
  void Forget();
  void Record(const std::string& temp);

  std::string target_, aside_, note_;
  TSetNoteEntry entry_;
  struct stat folder_ = {};  // the target's folder
  TOwnFileHold noteHold_;
};

// The one file writer calls this before a new file takes the name target: a file put aside from
// that name has its note name the new file, the run's own, over which alone a start puts it back.
void NoteRunsFile(const std::string& target, const std::string& temp);

// A set the start could not end, by the names of its files: whole when its note names them all,
// else those its files left tell (the first one alone when its note does not say); its note and
// files stay for the user to look at.
struct TUnendedSet {
  std::vector<std::string> names;
  bool whole = true;
  // The program's own files of the set the user may look at and remove (its note, new files and
  // old files' second names), by their paths from the data directory (absolute beside a link's
  // target elsewhere), sorted.
  std::vector<std::string> hidden;
  // Told alike when they name the same files.
  bool operator==(const TUnendedSet& o) const { return names == o.names && whole == o.whole; }
};
using TUnendedSets = std::vector<TUnendedSet>;
// What a device may have done that the files do not record: the change of a set the start did
// not put in place (TFileSet::AwaitDevice), as its writer told it. A set the start put back keeps
// its note, bare of files, until the change has been told, so a start stopped before that tells
// it again.
struct TDeviceChange {
  std::string text;
  std::string note;  // the note to remove once told; empty when the set is kept whole
  bool operator==(const TDeviceChange&) const = default;
};
using TDeviceChanges = std::vector<TDeviceChange>;
// The change has been told (the user has closed its box): its note goes.
void DeviceChangeTold(const TDeviceChange& change);

// At the start in a data directory, while its lock is held: ends the sets a killed program was
// putting in place, as far as their notes (platform/fileset_note.h) prove, then removes the
// one-step writes' new files in the directory that no running program holds. Only a note of
// this user's program (of the user's key, the user's own file, in a folder no other user may
// change) is acted on: a set is finished when every new file still has the recorded bytes (or
// is in place already) and every target not yet replaced is the file the set found; else it
// goes back, and only a file the set put in place goes back, to its own second name of the old
// one. A note that proves nothing (cut short, empty, no regular file) has its set's files
// removed only when none of them can be in place. A set's files are removed only by the start
// whose note names them; nothing is done through a target in a folder another user may change.
// What cannot be ended is left whole and returned, so the user is told before anything is read;
// so are the device changes of the sets not put in place (into changes, when given).
TUnendedSets RemoveStaleTemporaries(const std::string& dir, TDeviceChanges* changes = nullptr);
