/*
 * Runs one call of the device library from its two argument strings through to a result number.
 * RunDeviceCall builds a Call, splits the arguments into file names (with an optional server
 * file), and runs Execute. Execute first lets sim.ini inject a result or hold the call under a
 * file lock. It then checks the names, reads the request and its KONFIG line, loads the register's
 * state, checks the connection, and hands over to the function's handler. Whatever Execute returns
 * or throws, the raport file is written and the log appended. A full disk anywhere is reported as
 * a failed write, not as a file that could not be made.
 */
#include "zorpi/call.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/messages.h"
#include "zorpi/calllog.h"
#include "zorpi/datafile.h"
#include "zorpi/devicetypes.h"

namespace zorpi {
namespace {

// A null argument is empty. At most 4096 bytes are searched for the terminator; with none there,
// the first 4095 bytes are taken.
std::string ArgText(const char* a) {
  if (!a) return {};
  const void* nul = std::memchr(a, '\0', 4096);
  return std::string(a, nul ? static_cast<const char*>(nul) : a + 4095);
}

// Each ';'-separated piece is trimmed. Inner empty pieces are kept, but trailing ones are dropped:
// "a; b;;" gives [a, b], "a;;b" gives [a, "", b], and "" gives nothing.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t semi = text.find(';', start);
    if (semi == std::string::npos) semi = text.size();
    out.emplace_back(TrimBlanks(std::string_view(text).substr(start, semi - start)));
    start = semi + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Both '/' and '\' count as separators, so "c:\dane\in" and "dane/in" both give "in".
std::string BaseName(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The file is recognised either by a name beginning "serwer" or by a first line of "$0dh:0ah". The
// name test comes first, so such a file is not read here.
bool LooksLikeServerFile(const std::string& name) {
  const std::string base = BaseName(name);
  if (base.size() >= 6 && SameName(std::string_view(base).substr(0, 6), "serwer")) return true;
  std::string bytes;
  if (!ReadDataFile(name, bytes)) return false;
  const auto lines = SplitLines(bytes);
  return !lines.empty() && lines[0] == "$0dh:0ah";
}

// sim.ini's hold, when it names this function or none, becomes the "held" mark of this call.
bool TakeHold(zorpisim::Settings& s, const char* function) {
  auto it = s.find(zorpisim::kHoldSection);
  if (it == s.end()) return false;
  auto fn = it->second.find("function");
  if (fn != it->second.end() && !fn->second.empty() && !SameName(fn->second, function))
    return false;
  // The hold section is removed as it becomes this call's held mark, so a second call cannot take
  // the same hold.
  s.erase(it);
  s[zorpisim::kHeldSection]["function"] = function;
  return true;
}

// Every byte outside letters, digits, '-', '.' and '_' becomes '_', and a leading '_' is added
// when the name is empty or starts with '.'. The result is one path component that never starts
// with a dot: "MODEM-12 34" gives "MODEM-12_34", and ".." gives "_..".
std::string SafeDirName(std::string s) {
  for (char& c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '.' || c == '_';
    if (!ok) c = '_';
  }
  if (s.empty() || s[0] == '.') s.insert(s.begin(), '_');
  return s;
}

// There is always at least one piece, and empty pieces are kept: "a::b" gives [a, "", b], and ""
// gives [""].
std::vector<std::string_view> SplitColon(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t colon = s.find(':', start);
    out.push_back(
        s.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return out;
}

// An exclusive lock on a file, across threads and across the library's loaded copies. A call
// holds it only while it reads and rewrites sim.ini, so a few short tries find it free; one held
// longer (a copy stopped in a debugger, any process of the user) makes the call busy rather than
// freeze its caller. A file that cannot be opened or locked at all (a FIFO or a link at the name,
// a file system without flock) is gone on without.
class ControlLock {
 public:
  // The lock is tried 15 times with a 20 ms pause after each failure but the last, so about 280 ms
  // pass before busy is set. An error other than EWOULDBLOCK returns with the lock not held and
  // busy false.
  explicit ControlLock(const std::string& path) : fd_(zorpisim::OpenOwnFile(path, O_RDWR)) {
    if (fd_ < 0) return;
    for (int tries = 1; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; ++tries) {
      if (errno != EWOULDBLOCK) return;
      if (tries == kTries) {
        busy_ = true;
        return;
      }
      std::this_thread::sleep_for(kPause);
    }
  }
  // Closing the only descriptor releases the flock.
  ~ControlLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ControlLock(const ControlLock&) = delete;
  ControlLock& operator=(const ControlLock&) = delete;

  bool busy() const { return busy_; }

 private:
  static constexpr int kTries = 15;
  static constexpr std::chrono::milliseconds kPause{20};
  int fd_;
  bool busy_ = false;
};

std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// The number for a file that could not be written: a full disk (or no free inodes) is a write
// that failed, whatever step it failed at; otherwise the file could not be made.
uint8_t WriteFailure(uint8_t cannotOpen, uint8_t cannotWrite) {
  // Reads errno, so this must run directly after the write that failed, before any other call can
  // change errno.
  return NoRoomFor(errno) ? cannotWrite : cannotOpen;
}

}  // namespace

// A server file is taken only when the first argument names at least two files and the last one
// looks like a server file. It is removed from the list, so "in;serwer.txt" and "out" give the
// files [in, out].
void Call::ParseArguments(const char* a1, const char* a2) {
  std::vector<std::string> names = SplitList(ArgText(a1));
  if (names.size() >= 2 && LooksLikeServerFile(names.back())) {
    server.named = true;
    ReadServerFile(names.back());
    names.pop_back();
  }
  // Keeps an empty input slot, so the second argument's first name is still at index 1 when the
  // first argument is empty.
  if (names.empty()) names.emplace_back();
  files = names;
  for (auto& n : SplitList(ArgText(a2))) files.push_back(n);
}

// An index past the list gives a static empty name, which CheckNames reports as a missing name.
const std::string& Call::File(size_t i) const {
  static const std::string empty;
  return i < files.size() ? files[i] : empty;
}

void Call::ReadServerFile(const std::string& name) {
  std::string bytes;
  if (!ReadDataFile(name, bytes)) {
    server.error = kCannotOpenInput;
    return;
  }
  const auto l = SplitLines(bytes);
  // The text after a leading '$' on line i+1, or empty when the line is missing or has no '$'.
  auto value = [&](size_t i) {
    return i < l.size() && !l[i].empty() && l[i][0] == '$' ? std::string(l[i].substr(1))
                                                           : std::string();
  };
  const std::string message = value(6);
  const size_t colon = message.find(':');
  long long id = 0, tag = 0, step = 0;
  if (l.size() < 11 || l[0] != "$0dh:0ah" || colon == std::string::npos ||
      !ParseNumber(std::string_view(message).substr(0, colon), id) ||
      !ParseNumber(std::string_view(message).substr(colon + 1), tag) ||
      !ParseNumber(value(10), step) || value(1).empty() || value(2).empty()) {
    server.error = kCashServerClient;
    return;
  }
  server.konfig = value(1);
  server.raport = value(2);
  if (!value(4).empty()) server.modkonf = value(4);
  if (!value(5).empty()) server.ecrtbuf = value(5);
  server.message = static_cast<uint32_t>(id);
  server.tag = static_cast<long>(tag);
  // The step is at least 1, because Progress takes done modulo it.
  server.step = std::max<long long>(step, 1);
}

// Returns true when sim.ini decides the result, so Execute returns it without running the handler.
// A "next" section that names this function (or none) and gives an error of 255 or less is erased
// before its use, so it fires once.
bool Call::TakeInjectedError(uint8_t& result) {
  const std::string path = zorpisim::StatePath(zorpisim::kControlFile);
  if (path.empty()) return false;
  // Copies of the library write in parallel: the injected failure goes to one call only.
  const ControlLock lock(path + ".lock");
  // A lock held past the tries is answered as a port in use rather than blocking the caller.
  if (lock.busy()) {
    result = kCannotOpenPort;
    return true;
  }
  zorpisim::Settings s = zorpisim::ReadSettings(path);
  held = TakeHold(s, def.name);
  // The hold is written back even when no injected error follows.
  if (held) zorpisim::WriteSettings(path, s);
  auto it = s.find("next");
  if (it == s.end()) return false;
  const zorpisim::Section next = it->second;
  auto fn = next.find("function");
  if (fn != next.end() && !fn->second.empty() && !SameName(fn->second, def.name)) return false;
  long long error = 0;
  auto e = next.find("error");
  if (e == next.end() || !ParseNumber(e->second, error) || error > 255) return false;
  s.erase(it);
  zorpisim::WriteSettings(path, s);
  std::map<long long, std::string> answer;
  // raportN keys (1 to 999) replace raport line N. answerN keys are kept in numeric order:
  // answer2="$b" and answer1="$a" write "$a\r\n$b\r\n" as the output file.
  for (const auto& [key, text] : next) {
    long long k = 0;
    if (key.rfind("raport", 0) == 0 && ParseNumber(std::string_view(key).substr(6), k) && k > 0 &&
        k < 1000)
      raport.overrides[static_cast<int>(k)] = text;
    if (key.rfind("answer", 0) == 0 && ParseNumber(std::string_view(key).substr(6), k) && k > 0)
      answer[k] = text;
  }
  result = static_cast<uint8_t>(error);
  if (!answer.empty() && !File(1).empty()) {
    std::string bytes;
    for (const auto& [k, text] : answer) bytes += text + "\r\n";
    if (!WriteDataFile(File(1), bytes))
      result = WriteFailure(kCannotOpenOutput, kCannotWriteOutput);
  }
  return true;
}

// Blocks on the hold file until whoever holds it lets go, retrying when a signal interrupts the
// wait. Only then is the held mark cleared. If the control lock is busy, the mark stays in
// sim.ini.
void Call::WaitAtHold() const {
  const std::string path = zorpisim::StatePath(zorpisim::kControlFile);
  if (path.empty()) return;
  // Only a regular file of the library's own is waited on: a FIFO or a link there is passed over.
  if (const int fd = zorpisim::OpenOwnFile(zorpisim::StatePath(zorpisim::kHoldFile), O_RDWR);
      fd >= 0) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    ::close(fd);
  }
  const ControlLock lock(path + ".lock");
  if (lock.busy()) return;
  zorpisim::Settings s = zorpisim::ReadSettings(path);
  if (s.erase(zorpisim::kHeldSection) > 0) zorpisim::WriteSettings(path, s);
}

// Names are compared by base name, so "a/in" and "b/in" clash. The output name is needed and
// checked only for the Read and Sequence roles.
uint8_t Call::CheckNames() const {
  const std::string& in = File(0);
  if (in.empty()) return kNoInputName;
  if (SameName(BaseName(in), BaseName(server.konfig)) ||
      SameName(BaseName(in), BaseName(server.raport)))
    return kReservedInputName;
  if (def.role == Role::Read || def.role == Role::Sequence) {
    const std::string& out = File(1);
    if (out.empty()) return kNoOutputName;
    if (SameName(BaseName(out), BaseName(server.konfig)) ||
        SameName(BaseName(out), BaseName(server.raport)))
      return kReservedOutputName;
    if (SameName(BaseName(in), BaseName(out))) return kSameNames;
  }
  return kOk;
}

// The first three lines must start with '#'. The digits right after the first '#' give the
// register number: "#12abc" gives 12, and "#" or "#300" fail. Blank lines and ';' comments are
// skipped. Any other line without '$' fails and leaves its 1-based number in raport.processed.
uint8_t Call::ReadRequest() {
  if (!ReadDataFile(File(0), request)) return kCannotOpenInput;
  lines = SplitLines(request);
  if (lines.size() < 3) return kBadInputFormat;
  for (int i = 0; i < 3; ++i)
    if (lines[i].empty() || lines[i][0] != '#') return kBadInputFormat;
  std::string_view first = lines[0].substr(1);
  size_t digits = 0;
  while (digits < first.size() && first[digits] >= '0' && first[digits] <= '9') ++digits;
  long long n = 0;
  if (digits == 0 || !ParseNumber(first.substr(0, digits), n) || n > 255) return kBadInputFormat;
  number = static_cast<int>(n);
  data.reserve(lines.size() - 3);
  dataLineNumbers.reserve(lines.size() - 3);
  for (size_t i = 3; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    if (l.empty() || l[0] == ';') continue;
    if (l[0] != '$') {
      raport.processed = static_cast<long>(i + 1);
      return kBadInputFormat;
    }
    data.push_back(l);
    dataLineNumbers.push_back(static_cast<long>(i + 1));
  }
  return kOk;
}

// Takes the first '$' line whose first field equals the request's number. From
// "$1\tCOM1:9600:MUX0:1\t5\tNelbo" it takes port 1, speed 9600, kind 0, channel 1 and timeout 5,
// and the connection "COM1". A later line with the same number is never looked at.
uint8_t Call::FindKonfigLine() {
  std::string bytes;
  if (!ReadDataFile(server.konfig, bytes)) return kCannotOpenKonfig;
  for (std::string_view line : SplitLines(bytes)) {
    if (line.empty() || line[0] != '$') continue;
    std::string_view f1, f2, f3, f5;
    FieldOf(line, 1, f1);
    long long n = 0;
    // Field 1 still holds the leading '$', which is skipped before parsing.
    if (!ParseNumber(f1.substr(1), n) || n != number) continue;
    konfig.number = static_cast<int>(n);
    if (!FieldOf(line, 2, f2) || !FieldOf(line, 3, f3)) return kIncompleteKonfig;
    if (f2.size() < 3 || !SameName(f2.substr(0, 3), "COM")) return kBadKonfigFormat;
    const auto pieces = SplitColon(f2.substr(3));
    long long port = 0, speed = 0, channel = 1, timeout = 0;
    if (pieces.size() < 3 || !ParseNumber(pieces[0], port) || !ParseNumber(pieces[1], speed) ||
        pieces[2].size() != 4 || !SameName(pieces[2].substr(0, 3), "MUX") || pieces[2][3] < '0' ||
        pieces[2][3] > '5')
      return kBadKonfigFormat;
    if (pieces.size() > 3 && !ParseNumber(pieces[3], channel)) return kBadKonfigData;
    if (!ParseNumber(f3, timeout)) return kBadKonfigData;
    konfig.port = static_cast<int>(port);
    konfig.speed = static_cast<long>(speed);
    konfig.kind = pieces[2][3] - '0';
    konfig.channel = static_cast<int>(channel);
    konfig.timeout = static_cast<int>(timeout);
    const std::string com = "COM" + std::to_string(port);
    switch (konfig.kind) {
      case 0:
        konfig.connection = com;
        break;
      case 2: {
        if (!FieldOf(line, 5, f5) || f5.empty()) return kIncompleteKonfig;
        const auto m = SplitColon(f5);
        // The first character of field 5 is dropped before the phone number is trimmed.
        konfig.phone = std::string(TrimBlanks(m[0].substr(1)));
        if (m.size() > 1) konfig.password = std::string(m[1]);
        konfig.connection = "MODEM-" + konfig.phone;
        break;
      }
      case 5: {
        if (!FieldOf(line, 5, f5)) return kIncompleteKonfig;
        const auto m = SplitColon(f5);
        long long tcp = 0;
        // Kind 5 needs five colon pieces: piece 3 is the host, piece 4 the TCP port and piece 5
        // the password, giving "LAN-<host>-<port>".
        if (m.size() < 5 || !ParseNumber(m[3], tcp)) return kBadKonfigData;
        konfig.phone = std::string(TrimBlanks(m[2]));
        konfig.tcpPort = static_cast<int>(tcp);
        konfig.password = std::string(m[4]);
        konfig.connection = "LAN-" + konfig.phone + "-" + std::to_string(tcp);
        break;
      }
      default:
        // Kinds 1, 3 and 4 are named by port and channel, as "COM1-K1".
        konfig.connection = com + "-K" + std::to_string(channel);
    }
    // The connection names the register's state folder, so it is made into a single component.
    konfig.connection = SafeDirName(konfig.connection);
    return kOk;
  }
  return kNoKonfigLine;
}

// A stored speed of 0 means none was set. A different speed is answered as a receive timeout. A
// modem line needs an open link except for the start and stop services.
uint8_t Call::CheckConnection() {
  const long speed = static_cast<long>(reg.GetNumber("speed"));
  if (speed != 0 && speed != konfig.speed) return kReceiveTimeout;
  const bool modemService = SameName(def.name, "__ModStart") || SameName(def.name, "__ModStop");
  if (konfig.kind == 2 && !modemService && reg.Get("link") != "1") return kNoLink;
  if (konfig.kind == 5 && konfig.password != reg.Get("password")) return kNoAuthorisation;
  return kOk;
}

// The hold is waited on even when the result is injected, so a held call blocks before it returns.
// A bad server file is reported only after the names have been checked.
uint8_t Call::Execute() {
  uint8_t result = kOk;
  const bool decided = TakeInjectedError(result);
  if (held) WaitAtHold();
  if (decided) return result;
  if ((result = CheckNames())) return result;
  if (server.named && server.error) return server.error;
  if ((result = ReadRequest())) return result;
  if ((result = FindKonfigLine())) return result;
  if (!reg.Load(konfig.connection)) return MemoryFailure();
  if ((result = CheckConnection())) return result;
  if (def.checksNumber && SignalsNumberMismatch() && reg.number() != number) return kOtherRegister;
  if (def.set && !Supports(reg.type(), def.set)) return kNak;
  result = def.handler(*this);
  // A port failure coming from the register's folder is reported as a memory failure instead.
  if (result == kCannotOpenPort && reg.FolderFailed()) return MemoryFailure();
  return result;
}

uint8_t Call::MemoryFailure() const {
  // A write that failed in the register's folder is a file that could not be written or made; a
  // refused folder, as a refused state folder, and a register another call holds give 62 (the
  // library's query tells the folder and why, so the program does not show a busy port).
  if (reg.NoRoom()) return kCannotWriteOutput;
  if (reg.WriteFailed()) return kCannotOpenOutput;
  return kCannotOpenPort;
}

// Uses the register's number, else the request's, else 1.
std::string Call::Header() const {
  const int n = reg.number() > 0 ? reg.number() : (number > 0 ? number : 1);
  return "#" + std::to_string(n) + "\r\n#\r\n#\r\n";
}

uint8_t Call::WriteAnswer(const std::string& name, std::string_view dataBytes) const {
  if (WriteDataFile(name, Header(), dataBytes)) return kOk;
  return WriteFailure(kCannotOpenOutput, kCannotWriteOutput);
}

// Posts a message only for a call named by a server file with a nonzero message, and only at
// multiples of the step. With a step of 100 and done at 300, lParam is (300 << 8) | 'C'.
void Call::Progress(long done) const {
  if (!server.named || server.message == 0 || done <= 0 || done % server.step != 0) return;
  PostMessage(0, server.message, static_cast<WPARAM>(server.tag),
              static_cast<LPARAM>((static_cast<LPARAM>(done) << 8) | 'C'));
}

void Call::WriteRaport(uint8_t& result) {
  std::vector<std::string> l = {
      "#" + std::to_string(number > 0 ? number : 1),
      "#",
      "#",
      std::string("$") + def.name,
      "$" + Now(),
      "$" + std::to_string(result),
      "$" + std::to_string(raport.processed),
      "$" + std::to_string(raport.written),
      "$" + std::to_string(raport.plu1) + "\t" + raport.name + "\t$" + std::to_string(raport.plu2),
      "$0",
      "$0"};
  for (const auto& [k, text] : raport.overrides) {
    if (static_cast<size_t>(k) > l.size()) l.resize(static_cast<size_t>(k), "$0");
    l[static_cast<size_t>(k) - 1] = text;
  }
  std::string bytes;
  for (const auto& s : l) bytes += s + "\r\n";
  if (!WriteDataFile(server.raport, bytes) && result == kOk)
    result = WriteFailure(kCannotOpenRaport, kCannotWriteRaport);
}

// An unknown name returns at once, without a raport or a log entry. For every known function, an
// exception from Execute becomes kBadAnswer, and both the raport and the log are still written.
uint8_t RunDeviceCall(const char* name, const char* a1, const char* a2) {
  const FunctionDef* def = FindFunction(name);
  if (!def) return kNotInThisVersion;
  ForgetFolderFailure();
  Call call(*def);
  call.ParseArguments(a1, a2);
  CallLogEntry log(def->name);
  log.Arg(ArgText(a1));
  if (a2) log.Arg(ArgText(a2));
  const bool modemPassword = SameName(def->name, "__ModHaslo");
  log.File(call.File(0), modemPassword ? "modhaslo" : def->set ? def->set : "");
  log.File(call.server.konfig, "KONFIG");
  uint8_t result;
  try {
    result = call.Execute();
  } catch (...) {
    result = kBadAnswer;
  }
  call.WriteRaport(result);
  log.Append(result);
  return result;
}

}  // namespace zorpi
