#pragma once
// File-system helpers. Names are Windows-1250 text; an existing file is found whatever the case
// of its name, a new file takes the caller's spelling.
#include <cstdint>
#include <string>
#include <string_view>

constexpr char PathDelim = '/';

// Native (UTF-8) path of a program file name, resolved case-insensitively against what exists.
std::string ResolveFileName(const std::string& name);
std::string NativePath(const std::string& name);
// NativePath's counterpart: the program text of a native path the system gives, to show it.
std::string ProgramPath(const std::string& native);

bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
bool DeleteFile(const std::string& name);
bool RenameFile(const std::string& from, const std::string& to);
// Copies, overwriting the target unless failIfExists; false on any failure.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists = false);
bool CreateDir(const std::string& name);

std::string GetCurrentDir();
bool SetCurrentDir(const std::string& dir);
std::string ExpandFileName(const std::string& name);
std::string ExtractFilePath(const std::string& name);  // keeps the trailing delimiter
std::string ExtractFileName(const std::string& name);
std::string ExtractFileExt(const std::string& name);  // with the dot, "" when none
std::string IncludeTrailingPathDelimiter(const std::string& dir);

// Attributes: only the read-only bit has a meaning here.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faArchive = 0x20;
int FileGetAttr(const std::string& name);  // -1 when missing
// Changes a regular file under the name itself, never what a link there points to.
bool FileSetAttr(const std::string& name, int attr);

bool ReadFileBytes(const std::string& name, std::string& out);
// Every file of the program and of the device library is written here: the bytes replace the
// file in one step (platform/filereplace.h), keeping its permissions; on any failure the old file
// stays as it was and the result is false. A user's file reached through a link is replaced where
// the link points; a link at a name the program makes for itself is replaced, never followed.
bool ReplaceFileBytes(const std::string& name, std::string_view data);
// The same for a data file in 852 (a save, a stamp): once in place it is the program's own
// (TFileReplacement::Data852).
bool ReplaceDataFileBytes(const std::string& name, std::string_view data);
// The replacement flags of a file name: see MadeByProgram and HoldsPassword.
unsigned ReplaceFlags(const std::string& name);
// Makes a file readable and writable by its owner only (for files that must hold secrets).
bool MakeOwnerOnly(const std::string& name);
// Files named after a data set that carries passwords (KONFIG.TXT, modkonf.txt, ustlan.txt,
// ustdod.txt, rkasjer.txt, modhaslo.*, the settings file marbolinex.ini), whatever their
// extension, so backups too. The writers above create and keep them readable by their owner only.
bool HoldsPassword(const std::string& name);
// Names the program makes for itself: backups ("grupa.tx_", "in_"), request and answer files
// ("in", "out", "serwer", "raport.txt", "statusy.txt", "koment.txt", "*.in", "*.out"), the goods
// write's result and unlinked list ("wynik.txt", "kwiaz.txt"), the password history
// ("modhaslo.log"), the parallel write's numbered copies ("konfig.tx1", "out2") and temporary
// files. They are made fresh, never through a link.
bool MadeByProgram(const std::string& name);

// Tells one file from another under a name (device and inode); 0 when there is none. A file
// replaced in one step is a new file.
uint64_t FileIdentity(const std::string& name);

// Command-line parameters as Windows-1250 text; index 0 is the program.
void SetCommandLine(int argc, char** argv);
int ParamCount();
std::string ParamStr(int i);
