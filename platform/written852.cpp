#include "platform/written852.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_set>

#include "platform/codepage.h"
#include "platform/filereplace.h"
#include "platform/fileset_key.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/saverehearsal.h"

namespace {

constexpr std::size_t kKeyBytes = 16;
// An entry is a content's digest, its size and its sample (8 bytes each), so that bytes whose
// sample the memory holds no content of need no digest. An older memory's entry has no sample,
// and the oldest no size: bytes of a size such an entry has are digested.
constexpr std::uint64_t kNoSize = ~std::uint64_t{0};
constexpr std::uint64_t kNoSample = ~std::uint64_t{0};

std::string LittleEndian8(std::uint64_t value) {
  std::string tag(8, '\0');
  for (std::size_t i = 0; i < 8; ++i) tag[i] = static_cast<char>(value >> (8 * i) & 0xFF);
  return tag;
}

std::uint64_t LittleEndian8At(const std::string& entry, std::size_t at) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i)
    value |= std::uint64_t{static_cast<unsigned char>(entry[at + i])} << (8 * i);
  return value;
}

std::string KeyEntry(std::string_view digest, std::uint64_t size, std::uint64_t sample) {
  return std::string(digest.substr(0, kKeyBytes)) + LittleEndian8(size) + LittleEndian8(sample);
}
std::uint64_t SizeOf(const std::string& entry) {
  return LittleEndian8At(entry, kKeyBytes);
}
std::uint64_t SampleOf(const std::string& entry) {
  return LittleEndian8At(entry, kKeyBytes + 8);
}
// The longest line of the memory file: a digest in hex, a size and a sample.
constexpr std::size_t kLineBytes = 2 * kKeyBytes + 1 + 20 + 1 + 16 + 1;
constexpr const char* kHeading = "marbolinex: zapisane w 852, 1";

struct TStamp {
  dev_t Dev = 0;
  ino_t Ino = 0;
  off_t Size = 0;
  long long MTime = 0, CTime = 0;
  friend bool operator==(const TStamp&, const TStamp&) = default;
};

std::optional<TStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return TStamp{st.st_dev, st.st_ino, st.st_size,
                static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

// How long a save waits for another run of the program to let go of the memory's lock.
constexpr int kLockWaitMs = 2000;
std::atomic<int> g_lockWaitMs{kLockWaitMs};

// Another run of the program keeps the same memory: its read, the key added and the replacement
// are one step under a lock beside the file, so neither run loses the other's keys. A lock that
// cannot be had (no regular file at its name) leaves the re-read just before the write. Another
// run holds it for a moment only; one that keeps it longer is waited for a bounded time, then
// Busy tells, so that no save blocks its window for good.
class TMemoryLock {
 public:
  explicit TMemoryLock(const std::string& file)
      : fd_(::open((file + ".blokada").c_str(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ < 0) return;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWaitMs.load());
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) break;
      if (std::chrono::steady_clock::now() >= until) {
        busy_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd_);
    fd_ = -1;
  }
  ~TMemoryLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  TMemoryLock(const TMemoryLock&) = delete;
  TMemoryLock& operator=(const TMemoryLock&) = delete;
  // Another run held the lock longer than a save waits.
  bool Busy() const { return busy_; }

 private:
  int fd_;
  bool busy_ = false;
};

// What the state folder's file held when last read, and what this run wrote: the latter stays
// whatever becomes of the file.
struct TMemory {
  std::mutex Mutex;
  std::string File;                 // the file the kept list was read from
  std::optional<TStamp> FileStamp;  // the file as it was then
  std::deque<std::string> Kept;     // oldest first
  std::unordered_set<std::string> KeptSet;
  std::unordered_set<std::string> ThisRun;
  // Of the kept entries and this run's: their samples, and the sizes of those that have none.
  std::unordered_set<std::uint64_t> Samples, UnsampledSizes;
  bool Lost = false;  // a key could not be kept for the next run
  bool Told = false;  // the user was told so, once a run
  // Another run held the lock too long: this run keeps its memory for itself from then on.
  bool Alone = false;
};

TMemory& Memory() {
  static TMemory m;
  return m;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The keys of the file's bytes: a line that is no key (a damaged file) is passed over, and a file
// of another kind holds none.
std::deque<std::string> KeysOf(std::string_view bytes) {
  std::deque<std::string> keys;
  std::size_t pos = bytes.find('\n');
  if (pos == std::string_view::npos || bytes.substr(0, pos) != kHeading) return keys;
  while (++pos < bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', pos), bytes.size());
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end;
    std::uint64_t size = kNoSize, sample = kNoSample;
    if (line.size() > 2 * kKeyBytes + 1 && line[2 * kKeyBytes] == ' ') {
      std::string_view digits = line.substr(2 * kKeyBytes + 1);
      if (const std::size_t blank = digits.find(' '); blank != std::string_view::npos) {
        const std::string_view hex = digits.substr(blank + 1);
        digits = digits.substr(0, blank);
        if (hex.empty() || hex.size() > 16 ||
            hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
          continue;
        sample = std::stoull(std::string(hex), nullptr, 16);
      }
      if (digits.empty() || digits.size() > 19 ||
          digits.find_first_not_of("0123456789") != std::string_view::npos)
        continue;
      size = std::stoull(std::string(digits));
      line = line.substr(0, 2 * kKeyBytes);
    }
    if (line.size() != 2 * kKeyBytes) continue;
    std::string key(kKeyBytes, '\0');
    bool ok = true;
    for (std::size_t i = 0; i < kKeyBytes && ok; ++i) {
      const int hi = HexDigit(line[2 * i]), lo = HexDigit(line[2 * i + 1]);
      ok = hi >= 0 && lo >= 0;
      key[i] = static_cast<char>(hi << 4 | lo);
    }
    if (ok) keys.push_back(KeyEntry(key, size, sample));
  }
  return keys;
}

void NoteSample(TMemory& m, const std::string& entry) {
  if (SampleOf(entry) != kNoSample)
    m.Samples.insert(SampleOf(entry));
  else
    m.UnsampledSizes.insert(SizeOf(entry));
}

// The kept list as the state folder's file holds it now (read again only when it changed, as
// another run of the program may have written it).
void Refresh(TMemory& m, bool always = false) {
  const std::string file = WrittenIn852File();
  const std::optional<TStamp> stamp = file.empty() ? std::nullopt : StampOf(file);
  if (!always && file == m.File && stamp == m.FileStamp) return;
  m.File = file;
  m.FileStamp = stamp;
  m.Kept.clear();
  m.KeptSet.clear();
  m.Samples.clear();
  m.UnsampledSizes.clear();
  for (const std::string& k : m.ThisRun) NoteSample(m, k);
  std::string bytes;
  if (!stamp || ReadNativeRegularFile(file, kLineBytes * kWrittenIn852Kept + 4096, bytes) !=
                    TRegularFileRead::Read)
    return;
  for (std::string& key : KeysOf(bytes))
    if (m.KeptSet.insert(key).second) m.Kept.push_back(std::move(key));
  while (m.Kept.size() > kWrittenIn852Kept) {
    m.KeptSet.erase(m.Kept.front());
    m.Kept.pop_front();
  }
  for (const std::string& k : m.Kept) NoteSample(m, k);
}

void Keep(TMemory& m, const std::string& key) {
  m.ThisRun.insert(key);
  NoteSample(m, key);
  const std::string file = WrittenIn852File();
  if (file.empty()) {
    m.Lost = true;
    return;
  }
  if (m.Alone) return;
  const TMemoryLock lock(file);
  if (lock.Busy()) {
    m.Alone = m.Lost = true;
    return;
  }
  // What another run kept since is read again under the lock, so its keys stay.
  Refresh(m, true);
  if (m.KeptSet.contains(key)) {
    // The newest at the end: a content written again is kept the longest.
    if (!m.Kept.empty() && m.Kept.back() == key) return;
    m.Kept.erase(std::find(m.Kept.begin(), m.Kept.end(), key));
  } else {
    m.KeptSet.insert(key);
  }
  m.Kept.push_back(key);
  while (m.Kept.size() > kWrittenIn852Kept) {
    m.KeptSet.erase(m.Kept.front());
    m.Kept.pop_front();
  }
  static const char digits[] = "0123456789abcdef";
  std::string bytes = std::string(kHeading) + "\n";
  bytes.reserve(bytes.size() + m.Kept.size() * kLineBytes);
  for (const std::string& k : m.Kept) {
    for (std::size_t i = 0; i < kKeyBytes; ++i) {
      bytes += digits[static_cast<unsigned char>(k[i]) >> 4];
      bytes += digits[static_cast<unsigned char>(k[i]) & 15];
    }
    if (SizeOf(k) != kNoSize) {
      bytes += ' ' + std::to_string(SizeOf(k));
      if (SampleOf(k) != kNoSample) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(SampleOf(k)));
        bytes += ' ';
        bytes += hex;
      }
    }
    bytes += '\n';
  }
  // A memory that cannot be written is kept for this run only.
  if (ReplaceNativeFile(m.File, bytes, TFileReplacement::ReplaceLink | TFileReplacement::OwnerOnly))
    m.FileStamp = StampOf(m.File);
  else
    m.Lost = true;
}

bool OnWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Once a run, on the window thread (a worker's loss is told at the next remembering there): the
// work goes on, only the next run may ask about these files.
void TellLost(TMemory& m) {
  std::string file;
  bool busy = false;
  {
    const std::lock_guard<std::mutex> lock(m.Mutex);
    if (!m.Lost || m.Told || !OnWindowThread()) return;
    m.Told = true;
    file = fromQ(QString::fromLocal8Bit(WrittenIn852File()));
    busy = m.Alone;
  }
  MessageBoxPoint(
      {"Uwaga",
       "Nie można zapamiętać, które pliki program zapisał w kodowaniu 852" +
           (file.empty() ? std::string(" (brak prywatnego folderu użytkownika).")
            : busy       ? " (plik " + file + " zajmuje inny uruchomiony program)."
                         : " (plik " + file + ").") +
           "\rDo końca tej pracy programu są one odczytywane jako 852; po ponownym uruchomieniu "
           "program może zapytać o ich kodowanie.",
       MB_OK | MB_ICONWARNING | MB_TASKMODAL});
}

// Bytes no reading takes for anything but 852 (plain ASCII, no zero byte of UTF-16) need no memory.
bool AnyReadingAlike(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(),
                      [](char c) { return c == 0 || static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::string ContentKey(std::string_view bytes) {
  const QByteArray d = QCryptographicHash::hash(
      QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), kContentDigest);
  return std::string(d.constData(), kKeyBytes);
}

std::string WrittenIn852File() {
  const std::string folder = PrivateStateFolder();
  return folder.empty() ? folder : folder + "/zapisane852";
}

std::uint64_t ContentSample(std::string_view head, std::string_view tail, std::uint64_t size) {
  QCryptographicHash h(kContentDigest);
  const std::string sizeTag = LittleEndian8(size);
  h.addData(QByteArrayView(sizeTag.data(), static_cast<qsizetype>(sizeTag.size())));
  h.addData(QByteArrayView(head.data(), static_cast<qsizetype>(head.size())));
  h.addData(QByteArrayView(tail.data(), static_cast<qsizetype>(tail.size())));
  const QByteArrayView d = h.resultView();
  std::uint64_t sample = 0;
  for (std::size_t i = 0; i < 8; ++i)
    sample |= std::uint64_t{static_cast<unsigned char>(d[static_cast<qsizetype>(i)])} << (8 * i);
  // The one value that means "no sample" is never one.
  return sample == kNoSample ? 0 : sample;
}

std::uint64_t ContentSample(std::string_view bytes) {
  const std::size_t n = std::min(bytes.size(), kSampleBytes);
  return ContentSample(bytes.substr(0, n), bytes.substr(bytes.size() - n), bytes.size());
}

void RememberContentIn852(std::string_view bytes) {
  const std::string key = KeyEntry(ContentKey(bytes), bytes.size(), ContentSample(bytes));
  TMemory& m = Memory();
  {
    const std::lock_guard<std::mutex> lock(m.Mutex);
    Keep(m, key);
  }
  TellLost(m);
}

namespace {
std::mutex g_identitiesMutex;
std::set<TFileIdentity> g_identities;
}  // namespace

void RememberWrittenIn852(const std::string& name) {
  // A rehearsed save wrote nothing: the file is still what it was.
  if (SaveRehearsing()) return;
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  std::string bytes;
  if (ReadRegularFile(name, kMaxDataFileBytes, bytes) != TRegularFileRead::Read ||
      AnyReadingAlike(bytes))
    return;
  RememberContentIn852(bytes);
  if (!id || IdentityOfFile(name) != id) return;
  const std::lock_guard<std::mutex> lock(g_identitiesMutex);
  // A window writes a handful of files at a time; older ones were written over since.
  if (g_identities.size() >= 256) g_identities.clear();
  g_identities.insert(*id);
}

void RememberContentBeforeInstall(QByteArrayView digest, std::uint64_t size, std::uint64_t sample) {
  const std::string key = KeyEntry(
      std::string_view(digest.data(), static_cast<std::size_t>(digest.size())), size, sample);
  TMemory& m = Memory();
  const std::lock_guard<std::mutex> lock(m.Mutex);
  Keep(m, key);
}

void RememberInstalledIn852(const struct stat& st) {
  const TFileIdentity id = IdentityOfStat(st);
  {
    const std::lock_guard<std::mutex> lock(g_identitiesMutex);
    // A window writes a handful of files at a time; older ones were written over since.
    if (g_identities.size() >= 256) g_identities.clear();
    g_identities.insert(id);
  }
  TellLost(Memory());
}

bool ContentWrittenIn852(std::string_view bytes) {
  TMemory& m = Memory();
  const std::lock_guard<std::mutex> lock(m.Mutex);
  Refresh(m);
  const std::uint64_t size = bytes.size(), sample = ContentSample(bytes);
  if (!m.Samples.contains(sample) && !m.UnsampledSizes.contains(size) &&
      !m.UnsampledSizes.contains(kNoSize))
    return false;
  const std::string digest = ContentKey(bytes);
  const auto known = [&](std::uint64_t size, std::uint64_t sample) {
    const std::string key = KeyEntry(digest, size, sample);
    return m.ThisRun.contains(key) || m.KeptSet.contains(key);
  };
  return known(size, sample) || known(size, kNoSample) || known(kNoSize, kNoSample);
}

bool WrittenIn852ThisRun(const std::string& name) {
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return false;
  const std::lock_guard<std::mutex> lock(g_identitiesMutex);
  return g_identities.contains(*id);
}

void ForgetWrittenIn852ForTests() {
  {
    const std::lock_guard<std::mutex> lock(g_identitiesMutex);
    g_identities.clear();
  }
  TMemory& m = Memory();
  const std::lock_guard<std::mutex> lock(m.Mutex);
  m.File.clear();
  m.FileStamp.reset();
  m.Kept.clear();
  m.KeptSet.clear();
  m.ThisRun.clear();
  m.Samples.clear();
  m.UnsampledSizes.clear();
  m.Lost = m.Told = m.Alone = false;
}

void SetWrittenIn852LockWaitForTests(int milliseconds) {
  g_lockWaitMs = milliseconds < 0 ? kLockWaitMs : milliseconds;
}
