#pragma once
// Control of the simulated register behind libZorpi, for tests and for users who rehearse
// failures. Header only: tests and tools use it without linking the library's internals, and the
// library reads the same files through it.
//
// State directory ($ZORPI_SIM_DIR, else $XDG_STATE_HOME/marbolinex-sim, else
// $HOME/.local/state/marbolinex-sim, each a private folder as statefolder.h says; none without
// them):
//   sim.ini            [next] error=, function=, raport<k>= (one injected failure);
//                      [ports] <n>=<device path> (raw serial ports), wait=<ms> (the least a
//                      raw-port read waits for its byte);
//                      [new] sample=0 (a new register starts empty, not with the sample shop);
//                      [hold] function= (the next call of it waits before its work while
//                      sim.ini.hold is locked; "[held] function=" says that it waits)
//   calls.log          every call: function, arguments, result, request file and KONFIG.TXT
//   <connection>/      one register: register.ini (type=, number=, ...) and <set>.txt data sets
// A connection is "COM<n>" for a direct line, "COM<n>-K<channel>" behind a multiplexer,
// "MODEM-<phone>" and "LAN-<host>-<port>".
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/filereplace.h"
#include "platform/regularfile.h"
#include "zorpi/statefolder.h"

namespace zorpisim {

using Section = std::map<std::string, std::string>;
using Settings = std::map<std::string, Section>;

constexpr const char* kControlFile = "sim.ini";
constexpr const char* kRegisterFile = "register.ini";
constexpr const char* kCallLog = "calls.log";
constexpr const char* kDefaultConnection = "COM1";
constexpr const char* kHoldFile = "sim.ini.hold";
constexpr const char* kHoldSection = "hold";
constexpr const char* kHeldSection = "held";

// The state folder the environment names, or the one refused and why. ZORPI_SIM_DIR names the
// folder itself, so a wrong one is refused, not passed over for another; a refused
// XDG_STATE_HOME is passed over for HOME, and when neither stands the last one looked at is told.
struct StateFolderChoice {
  std::string folder;
  StateFolderRefusal refusal = StateFolderRefusal::NotNamed;
};

inline StateFolderChoice ChooseStateFolder() {
  if (const char* d = std::getenv("ZORPI_SIM_DIR"); d && *d) return {d, JudgeStateFolder(d)};
  StateFolderChoice choice;
  for (const auto& [base, below] : {std::pair{"XDG_STATE_HOME", "/marbolinex-sim"},
                                    std::pair{"HOME", "/.local/state/marbolinex-sim"}}) {
    const char* b = std::getenv(base);
    if (!b || !*b) continue;
    choice.folder = std::string(b) + below;
    choice.refusal = JudgeStateFolder(choice.folder);
    if (choice.refusal == StateFolderRefusal::None) break;
  }
  return choice;
}

// Empty when there is no private folder to name: calls then fail rather than keep the register
// where others could read or swap it, or among the data files.
inline std::string StateDir() {
  StateFolderChoice choice = ChooseStateFolder();
  return choice.refusal == StateFolderRefusal::None ? std::move(choice.folder) : std::string();
}

inline std::string RegisterDir(const std::string& connection = kDefaultConnection) {
  const std::string state = StateDir();
  return state.empty() ? state : state + "/" + connection;
}

// A file of the state folder, or of a register's folder; empty (nothing to open) when there is
// no state folder, so that no file is ever looked for at the root.
inline std::string StatePath(const std::string& name) {
  const std::string state = StateDir();
  return state.empty() ? state : state + "/" + name;
}
inline std::string RegisterPath(const std::string& name,
                                const std::string& connection = kDefaultConnection) {
  const std::string dir = RegisterDir(connection);
  return dir.empty() ? dir : dir + "/" + name;
}

// A folder made here with its missing parents, for the owner only; false when it was there
// already or cannot be made.
inline bool MakeOwnerDir(const std::string& dir) {
  if (::mkdir(dir.c_str(), S_IRWXU) == 0) return true;
  const size_t slash = dir.find_last_of('/');
  if (errno != ENOENT || slash == 0 || slash == std::string::npos) return false;
  if (!MakeOwnerDir(dir.substr(0, slash)) && errno != EEXIST) return false;
  return ::mkdir(dir.c_str(), S_IRWXU) == 0;
}

// The register's memory may hold passwords, so the folders made for it are the owner's only. A
// folder that was there keeps its mode (the user chose it), but one that is not private (see
// statefolder.h) is refused: others could read or swap what is kept there. Gives why the folder
// cannot be had, a folder that could not be made told by its error.
inline StateFolderRefusal PrepareDir(const std::string& dir) {
  if (dir.empty()) return StateFolderRefusal::NotNamed;
  if (const StateFolderRefusal judged = JudgeStateFolder(dir); judged != StateFolderRefusal::None)
    return judged;
  if (MakeOwnerDir(dir)) return StateFolderRefusal::None;
  const int error = errno;
  // Made meanwhile, by the user or root only: it is looked at again.
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return JudgeStateFolder(dir);
  return RefusalForWriteError(error);
}

inline bool EnsureDir(const std::string& dir) {
  return PrepareDir(dir) == StateFolderRefusal::None;
}

// A register's folder and the state folder it is in.
inline bool EnsureRegisterDir(const std::string& connection = kDefaultConnection) {
  return EnsureDir(StateDir()) && EnsureDir(RegisterDir(connection));
}

// A file the library keeps for itself in the state folder (the call log, a lock), opened for
// writing as the one reader opens a file and never through a link: a FIFO, a device or a link at
// the name gives -1 at once, and the caller goes on without the file.
inline int OpenOwnFile(const std::string& path, int flags) {
  const int fd =
      ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
             S_IRUSR | S_IWUSR);
  struct stat st;
  if (fd < 0 || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))) return fd;
  ::close(fd);
  return -1;
}

// The register's memory holds no more than a data-set file does.
inline bool ReadBytes(const std::string& path, std::string& out) {
  return ReadNativeRegularFile(path, kMaxDataFileBytes, out) == TRegularFileRead::Read;
}

// The register's state is replaced in one step like every file; it is the simulator's own and
// readable by its owner only.
inline bool WriteBytes(const std::string& path, std::string_view data) {
  return ReplaceNativeFile(path, data, TFileReplacement::ReplaceLink | TFileReplacement::OwnerOnly);
}

// Small settings files: "[section]" lines and "key=value" lines; keys are kept as written.
// Lines before the first section belong to the section "".
inline Settings ParseSettings(const std::string& text) {
  Settings s;
  std::string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      section = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      s[section];
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    s[section][line.substr(0, eq)] = line.substr(eq + 1);
  }
  return s;
}

inline std::string FormatSettings(const Settings& s) {
  std::string out;
  for (const auto& [name, keys] : s) {
    if (!name.empty()) out += "[" + name + "]\n";
    for (const auto& [k, v] : keys) out += k + "=" + v + "\n";
  }
  return out;
}

inline Settings ReadSettings(const std::string& path) {
  std::string text;
  if (!ReadBytes(path, text)) return {};
  return ParseSettings(text);
}

inline bool WriteSettings(const std::string& path, const Settings& s) {
  return WriteBytes(path, FormatSettings(s));
}

// Register settings (register.ini, keys before any section): type, number, status, receipt,
// report, record, tax, clock, speed, password, rings, link, unique, letter, modemversion, ecopy.
inline std::string RegisterValue(const std::string& key,
                                 const std::string& connection = kDefaultConnection) {
  const Settings s = ReadSettings(RegisterPath(kRegisterFile, connection));
  auto sec = s.find("");
  if (sec == s.end()) return {};
  auto it = sec->second.find(key);
  return it == sec->second.end() ? std::string() : it->second;
}

inline bool SetRegisterValue(const std::string& key, const std::string& value,
                             const std::string& connection = kDefaultConnection) {
  if (!EnsureRegisterDir(connection)) return false;
  const std::string path = RegisterPath(kRegisterFile, connection);
  Settings s = ReadSettings(path);
  s[""][key] = value;
  return WriteSettings(path, s);
}

inline bool SetRegister(int type, int number, const std::string& connection = kDefaultConnection) {
  return SetRegisterValue("type", std::to_string(type), connection) &&
         SetRegisterValue("number", std::to_string(number), connection);
}

// A register met for the first time holds the sample shop unless sim.ini says "[new] sample=0".
inline bool SampleShopWanted() {
  const Settings s = ReadSettings(StatePath(kControlFile));
  auto sec = s.find("new");
  if (sec == s.end()) return true;
  auto it = sec->second.find("sample");
  return it == sec->second.end() || it->second != "0";
}
// One key of sim.ini set, the rest kept.
inline bool SetControlValue(const std::string& section, const std::string& key,
                            const std::string& value) {
  if (!EnsureDir(StateDir())) return false;
  const std::string path = StatePath(kControlFile);
  Settings s = ReadSettings(path);
  s[section][key] = value;
  return WriteSettings(path, s);
}

inline bool SetSampleShop(bool wanted) {
  return SetControlValue("new", "sample", wanted ? "1" : "0");
}

// The next call, or the next call of `function` when it is given, returns `error` and writes
// raport.txt with the given lines (line number -> text) over the usual ones.
inline bool FailNextCall(int error, const std::string& function = "",
                         const std::map<int, std::string>& raportLines = {}) {
  if (!EnsureDir(StateDir())) return false;
  const std::string path = StatePath(kControlFile);
  Settings s = ReadSettings(path);
  Section next;
  next["error"] = std::to_string(error);
  if (!function.empty()) next["function"] = function;
  for (const auto& [k, v] : raportLines) next["raport" + std::to_string(k)] = v;
  s["next"] = next;
  return WriteSettings(path, s);
}

// The next call of `function` succeeds without doing its work and its answer file holds just
// these lines (each without CR LF): a device that answers short.
inline bool AnswerNextCall(const std::string& function, const std::vector<std::string>& lines) {
  if (!EnsureDir(StateDir())) return false;
  const std::string path = StatePath(kControlFile);
  Settings s = ReadSettings(path);
  Section next;
  next["error"] = "0";
  next["function"] = function;
  for (size_t k = 0; k < lines.size(); ++k) next["answer" + std::to_string(k + 1)] = lines[k];
  s["next"] = next;
  return WriteSettings(path, s);
}

// The next call of `function` waits before its work for as long as this object lives (or until
// Release): a transfer stopped at a known step while a test, on the window's thread, does what a
// user does meanwhile. The hold's lock is taken on a descriptor of this object's own, so a call
// of this very process waits for it too.
class CallHold {
 public:
  explicit CallHold(const std::string& function) {
    if (!EnsureDir(StateDir())) return;
    const int fd = OpenOwnFile(StatePath(kHoldFile), O_RDWR);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);  // another holder's hold stays as it is
      return;
    }
    fd_ = fd;
    if (!SetControlValue(kHoldSection, "function", function)) Release();
  }
  ~CallHold() { Release(); }
  CallHold(const CallHold&) = delete;
  CallHold& operator=(const CallHold&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Whether the call has come and waits.
  static bool Waiting() {
    const Settings s = ReadSettings(StatePath(kControlFile));
    return s.count(kHeldSection) > 0;
  }
  // The waiting call goes on; a hold no call has taken yet is dropped.
  void Release() {
    if (fd_ < 0) return;
    const std::string path = StatePath(kControlFile);
    if (const int lock = OpenOwnFile(path + ".lock", O_RDWR); lock >= 0) {
      // The library holds this lock only while it reads and rewrites sim.ini.
      while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
      }
      Settings s = ReadSettings(path);
      if (s.erase(kHoldSection) > 0) WriteSettings(path, s);
      ::close(lock);
    }
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Raw serial port n opens this device path (the environment's ZORPI_PORT<n> comes first).
inline bool SetPortPath(int port, const std::string& path) {
  return SetControlValue("ports", std::to_string(port), path);
}

// A raw serial-port read waits up to ms for its byte however short the caller's time-out: a slow
// line, or a test on a loaded machine whose far end answers late but answers.
inline bool SetPortWait(int ms) {
  return SetControlValue("ports", "wait", std::to_string(ms));
}

// Data lines (each with its "$", without CR LF) that a register holds for a data set; set names
// are the data files' base names: "towary", "grupa", "klawisz", "naglowek" ...
inline std::vector<std::string> StoredLines(const std::string& set,
                                            const std::string& connection = kDefaultConnection) {
  std::string bytes;
  std::vector<std::string> lines;
  if (!ReadBytes(RegisterPath(set + ".txt", connection), bytes)) return lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

inline bool StoreLines(const std::string& set, const std::vector<std::string>& lines,
                       const std::string& connection = kDefaultConnection) {
  if (!EnsureRegisterDir(connection)) return false;
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return WriteBytes(RegisterPath(set + ".txt", connection), bytes);
}

// One entry of the call log.
struct LoggedCall {
  std::string function;
  std::vector<std::string> args;
  int result = -1;
  // File name as the call named it -> its lines at the call (passwords masked, long files cut).
  std::map<std::string, std::vector<std::string>> files;
};

// Log entry layout: "@call <function>", "arg=<text>" per argument, "@file <name>" followed by
// its lines each indented by two blanks, "result=<n>", "@end".
inline std::vector<LoggedCall> ParseCallLog(const std::string& text) {
  std::vector<LoggedCall> calls;
  LoggedCall* cur = nullptr;
  std::vector<std::string>* file = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("@call ", 0) == 0) {
      calls.emplace_back();
      cur = &calls.back();
      cur->function = line.substr(6);
      file = nullptr;
    } else if (!cur) {
      continue;
    } else if (line.rfind("  ", 0) == 0 && file) {
      file->push_back(line.substr(2));
    } else if (line.rfind("@file ", 0) == 0) {
      file = &cur->files[line.substr(6)];
    } else if (line.rfind("arg=", 0) == 0) {
      cur->args.push_back(line.substr(4));
      file = nullptr;
    } else if (line.rfind("result=", 0) == 0) {
      cur->result = std::atoi(line.c_str() + 7);
      file = nullptr;
    } else if (line == "@end") {
      cur = nullptr;
      file = nullptr;
    }
  }
  return calls;
}

inline std::vector<LoggedCall> LoggedCalls() {
  std::string text;
  ReadBytes(StatePath(kCallLog), text);
  return ParseCallLog(text);
}

inline void ClearCallLog() {
  if (const std::string log = StatePath(kCallLog); !log.empty()) std::remove(log.c_str());
}

}  // namespace zorpisim
