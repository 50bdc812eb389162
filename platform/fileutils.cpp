#include "platform/fileutils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/codepage.h"
#include "platform/filereplace.h"
#include "platform/regularfile.h"
#include "platform/saverehearsal.h"

namespace {
std::vector<std::string> g_args;

QString qpath(const std::string& name) {
  QString p = toQ(name);
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
}

// Finds an existing entry of the same name in any case; a new name keeps the caller's spelling.
QString resolve(const QString& p) {
  if (p.isEmpty() || QFileInfo::exists(p)) return p;
  const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
  const QString base = slash < 0 ? p : p.mid(slash + 1);
  QString dir;
  if (slash == 0)
    dir = QStringLiteral("/");
  else if (slash > 0)
    dir = resolve(p.left(slash));
  if (base.isEmpty()) return p;
  // The directory read directly: this runs for every missing file the program looks for.
  QString match = base;
  bool found = false;
  if (DIR* d = ::opendir(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir))) {
    while (const dirent* e = ::readdir(d)) {
      const QString name = QFile::decodeName(e->d_name);
      if (name.compare(base, Qt::CaseInsensitive) != 0) continue;
      // Of names differing only in case, always the same one.
      if (!found || name < match) match = name;
      found = true;
    }
    ::closedir(d);
  }
  if (dir.isEmpty()) return match;
  return dir.endsWith(QLatin1Char('/')) ? dir + match : dir + QLatin1Char('/') + match;
}

bool sameAscii(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}
}  // namespace

bool HoldsPassword(const std::string& name) {
  std::string stem = ExtractFileName(name);
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  for (const char* s :
       {"konfig", "modkonf", "ustlan", "ustdod", "rkasjer", "modhaslo", "marbolinex"})
    if (sameAscii(stem, s)) return true;
  return false;
}

bool MadeByProgram(const std::string& name) {
  std::string base = ExtractFileName(name);
  for (char& c : base)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (base.empty() || base.back() == '_') return true;  // backups: "grupa.tx_", "in_"
  const std::string ext = ExtractFileExt(base);
  if (ext == ".in" || ext == ".out" || ext == ".new" || ext == ".tmp") return true;
  // Numbered copies of the parallel write ("konfig.tx1", "out2", "serwer3") and the request and
  // answer files.
  while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
  if (base.size() > 3 && base.compare(base.size() - 3, 3, ".tx") == 0) return true;
  // The device's answers and comments, the goods write's result, the password history.
  for (const char* s : {"in", "out", "serwer", "raport.txt", "out1.txt", "statusy.txt",
                        "koment.txt", "wynik.txt", "kwiaz.txt", "modhaslo.log"})
    if (base == s) return true;
  return false;
}

std::string NativePath(const std::string& name) {
  return QFile::encodeName(resolve(qpath(name))).toStdString();
}
std::string ProgramPath(const std::string& native) {
  return fromQ(QFile::decodeName(native.c_str()));
}
std::string ResolveFileName(const std::string& name) {
  return fromQ(resolve(qpath(name)));
}

bool FileExists(const std::string& name) {
  QFileInfo fi(resolve(qpath(name)));
  return fi.exists() && !fi.isDir();
}
bool DirectoryExists(const std::string& name) {
  QFileInfo fi(resolve(qpath(name)));
  return fi.exists() && fi.isDir();
}
bool DeleteFile(const std::string& name) {
  return QFile::remove(resolve(qpath(name)));
}
bool RenameFile(const std::string& from, const std::string& to) {
  const QString src = resolve(qpath(from));
  const QString dst = resolve(qpath(to));
  if (QFileInfo::exists(dst)) return false;
  if (!QFile::rename(src, dst)) return false;
  if (HoldsPassword(to)) MakeOwnerOnly(to);
  return true;
}
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  // A rehearsed save's backup is of a file it does not replace.
  if (SaveRehearsing()) return true;
  // Only a regular file is copied, and only as much as a data file may hold.
  std::string data;
  if (!ReadFileBytes(from, data)) return false;
  if (failIfExists && FileExists(to)) return false;
  // A copy is no more readable than its source: backups of files holding passwords stay private.
  struct stat src;
  if (::stat(NativePath(from).c_str(), &src) != 0 || !S_ISREG(src.st_mode)) return false;
  TFileReplacement f(NativePath(to), ReplaceFlags(to));
  return f.SetMode(src.st_mode & 07777) && f.Write(data) && f.Commit();
}
bool CreateDir(const std::string& name) {
  return QDir().mkdir(qpath(name));
}

std::string GetCurrentDir() {
  return fromQ(QDir::currentPath());
}
bool SetCurrentDir(const std::string& dir) {
  if (dir.empty()) return false;
  return QDir::setCurrent(resolve(qpath(dir)));
}
std::string ExpandFileName(const std::string& name) {
  return fromQ(QDir::cleanPath(QDir::current().absoluteFilePath(qpath(name))));
}
std::string ExtractFilePath(const std::string& name) {
  auto p = name.find_last_of("/\\");
  return p == std::string::npos ? std::string() : name.substr(0, p + 1);
}
std::string ExtractFileName(const std::string& name) {
  auto p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}
std::string ExtractFileExt(const std::string& name) {
  const std::string base = ExtractFileName(name);
  auto p = base.rfind('.');
  return p == std::string::npos ? std::string() : base.substr(p);
}
std::string IncludeTrailingPathDelimiter(const std::string& dir) {
  if (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) return dir;
  return dir + PathDelim;
}

int FileGetAttr(const std::string& name) {
  QFileInfo fi(resolve(qpath(name)));
  if (!fi.exists()) return -1;
  int a = fi.isWritable() ? faArchive : faArchive | faReadOnly;
  if (fi.isDir()) a |= 0x10;
  return a;
}
bool FileSetAttr(const std::string& name, int attr) {
  // Only a regular file under the name itself and under no other name: through a link, a hard
  // link or a link put there meanwhile, the permissions of a file elsewhere would change.
  const std::string p = NativePath(name);
  struct stat st;
  if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) return false;
  mode_t mode = st.st_mode & 07777;
  mode = attr & faReadOnly ? mode & ~mode_t(0222) : mode | S_IWUSR;
  return ::fchmodat(AT_FDCWD, p.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ReadFileBytes(const std::string& name, std::string& out) {
  // Through the one reader: a FIFO, a device or a directory gives false at once, and no file
  // longer than a data file may be is read.
  return ReadRegularFileBytes(name, kMaxDataFileBytes, out);
}
unsigned ReplaceFlags(const std::string& name) {
  return (MadeByProgram(name) ? TFileReplacement::ReplaceLink : 0u) |
         (HoldsPassword(name) ? TFileReplacement::OwnerOnly : 0u);
}
bool ReplaceFileBytes(const std::string& name, std::string_view data) {
  if (SaveRehearsing()) return RehearseWrite(name, data);
  return ReplaceNativeFile(NativePath(name), data, ReplaceFlags(name));
}
bool ReplaceDataFileBytes(const std::string& name, std::string_view data) {
  if (SaveRehearsing()) return RehearseWrite(name, data);
  return ReplaceNativeFile(NativePath(name), data, ReplaceFlags(name) | TFileReplacement::Data852);
}
bool MakeOwnerOnly(const std::string& name) {
  return ::chmod(NativePath(name).c_str(), S_IRUSR | S_IWUSR) == 0;
}

uint64_t FileIdentity(const std::string& name) {
  struct stat st;
  if (::stat(NativePath(name).c_str(), &st) != 0) return 0;
  return (static_cast<uint64_t>(st.st_dev) << 40) ^ static_cast<uint64_t>(st.st_ino) ^ 1u;
}

void SetCommandLine(int argc, char** argv) {
  g_args.clear();
  for (int i = 0; i < argc; ++i) g_args.push_back(fromQ(QString::fromLocal8Bit(argv[i])));
}
int ParamCount() {
  return g_args.empty() ? 0 : static_cast<int>(g_args.size()) - 1;
}
std::string ParamStr(int i) {
  return i >= 0 && i < static_cast<int>(g_args.size()) ? g_args[i] : std::string();
}
