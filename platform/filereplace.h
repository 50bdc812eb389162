#pragma once
// The one way a file is written: the bytes go to a new file beside it, are synced and take the
// name in one rename, and the directory is synced. At every instant the name holds the old bytes
// or the new ones, whole; on any failure the new file is removed and the old one stays. The new
// file is one of the program's own (platform/ownfile.h), held until it is renamed; a write first
// removes what killed writes of the same file left beside it.
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

class QCryptographicHash;

class TFileReplacement {
 public:
  enum Flags : unsigned {
    // A link at the name is replaced itself (a file the program makes for itself); without it a
    // link is followed and the file it points to is replaced (a user's file put there by a link).
    ReplaceLink = 1,
    // Readable and writable by the owner only, from the first byte on.
    OwnerOnly = 2,
    // A data file in 852 (the program's save, the register's data): once in place it is the
    // program's own, whatever its letters (platform/written852.h). Every such write passes here.
    Data852 = 4,
  };
  // path is a native (file-system) path.
  TFileReplacement(const std::string& path, unsigned flags);
  // With the new file's name chosen beforehand (an own file beside the target, as a set's note
  // names it); no file is made when it is not beside the target the path leads to now.
  TFileReplacement(const std::string& path, unsigned flags, const std::string& temp);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // The permissions the new file gets in place of the old one's (ignored for OwnerOnly); a file
  // system that keeps no modes writes the file as it gives it.
  bool SetMode(unsigned mode);
  // Every byte, or false; after a failure nothing more is written and Commit fails.
  bool Write(std::string_view bytes);
  // Syncs the new file and puts it in place; false leaves the old file as it was.
  bool Commit();
  bool Failed() const { return fd_ < 0; }

  // Commit in two steps, for files written as a set: Finish syncs and closes the new file, Install
  // renames it over the name (the directory is the caller's to sync). A failure leaves errno.
  bool Finish();
  bool Install();
  const std::string& Target() const { return target_; }
  const std::string& Temporary() const { return temp_; }

 private:
  void Discard();
  // The bytes written so far, read back from the new file into the digest; false when they cannot.
  bool DigestWritten();

  std::string target_;  // the name that is replaced (a followed link's final target)
  std::string temp_;
  int fd_ = -1;  // open (and holding the new file) until it is renamed or removed
  bool finished_ = false;
  bool ownerOnly_ = false;
  std::unique_ptr<QCryptographicHash> digest_;  // of a Data852 file's bytes
  unsigned long long size_ = 0;
  std::string head_, tail_;  // its first and last bytes, for the content's sample
  bool letters_ = false;     // a byte beyond ASCII (or a zero) among them
};

// The folder of a native path: "." when it names none.
std::string DirOf(const std::string& path);
// The name of a native path without its folder.
std::string BaseOf(const std::string& path);

// The file a chain of links ends at (which need not exist yet); the path itself when it is no
// link.
std::string FinalTarget(std::string path);
// A native path from the root (a relative one taken from the current folder); empty when the
// current folder cannot be told.
std::string AbsolutePath(const std::string& path);

// Syncs a directory, so that renames in it last; a file system that cannot sync one passes.
bool SyncDirectory(const std::string& dir);

// The whole of a native path replaced in one step (see TFileReplacement). A failure leaves errno
// as the failing call set it (ENOSPC or EDQUOT for a full disk).
bool ReplaceNativeFile(const std::string& path, std::string_view bytes, unsigned flags);

// The call that gives a new file its mode (fchmod); a test puts in one that fails as a file
// system without modes or a failing disk would. nullptr puts fchmod back.
void SetModeCallForTests(int (*call)(int fd, mode_t mode));
