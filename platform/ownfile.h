#pragma once
// The files the program makes beside a file it writes: the one-step write's new file (kind
// "tmp"), a set's new file ("new"), a set's second name of an old file ("old") and a set's note
// ("set", "wait" while a device has not answered, "back" while its set goes back). Only a start
// whose note names a set's file removes it; a one-step write's new file no running program holds is
// of no use to anyone. Their names carry the program's own tag,
// ".NAME.~marbolinex~.<pid>.<counter>.<clock>.<kind>", so no user's file is taken for one; and
// the program holds a shared flock on each while it uses it, so a clean-up removes only those no
// running program holds, whatever process numbers say (they are reused).
#include <string>

// A fresh name beside `of` (a native path) of the given kind ("tmp", "new", "old", "set", "wait",
// "back").
std::string OwnFileName(const std::string& of, const char* kind);
// The same name of another kind.
std::string OwnFileOfKind(const std::string& own, const char* kind);
// A name beside `of` (a native path) of the given kind with the process, counter and clock of the
// own file `own`: the files of one set share them with its note.
std::string OwnFileLike(const std::string& of, const std::string& own, const char* kind);
// The process, counter and clock of an own file's name (without folder); empty for another name.
std::string OwnFileStem(const std::string& base);
// Whether base (a name without folder) is one of the program's own files; then the name of the
// file it belongs to and its kind.
bool ParseOwnFileName(const std::string& base, std::string* of, std::string* kind);

// Holds the own file open at fd for as long as fd stays open. False when path no longer names
// that file (a clean-up took it first) or another holder keeps it from being held.
bool HoldOwnFile(int fd, const std::string& path);
// Opens an own file made by other means (a link, a copy) and holds it: the descriptor, or -1 when
// it could not be held; -2 when it cannot be opened at all (held by no one then).
int OpenAndHoldOwnFile(const std::string& path);

// An open descriptor that holds an own file until it is closed.
class TOwnFileHold {
 public:
  TOwnFileHold() = default;
  ~TOwnFileHold() { Reset(); }
  TOwnFileHold(const TOwnFileHold&) = delete;
  TOwnFileHold& operator=(const TOwnFileHold&) = delete;
  void Reset(int fd = -1);
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Removes the own file at path when no running program holds it; a link, a directory or a file
// that cannot be opened stays.
bool RemoveUnheldOwnFile(const std::string& path);
// Removes every one-step write's new file of this user in dir that no running program holds;
// only those of the file named `of` when it is given. A set's files stay: only the start whose
// note names them ends them, by what it proves.
void RemoveStaleOwnFiles(const std::string& dir, const std::string& of = {});
// Whether an own file of this kind is a set's note.
bool IsSetNoteKind(const std::string& kind);

// Each step of the writers and of the start that changes a file calls this first. A test may have
// the process killed at the entry of its nth step from now (0: never), to see what each instant
// leaves.
void OwnFileStep();
void KillAtOwnFileStep(unsigned long n);
