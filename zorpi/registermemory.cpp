/*
 * Keeps one simulated register's settings and data sets as files in a folder under the state
 * directory. Load sets that folder, locks it, seeds a new register with the sample shop and fills
 * missing default keys; Get and Set then work on the unnamed section of settings_ in memory until
 * Save writes it back. Data sets are files named after the set with ".txt"; sets of at least 256
 * KiB are kept in a process-wide cache checked against the file's stat identity, and a set with no
 * readable file falls back to DefaultSet. Write failures are kept per object and in one
 * process-wide record that LastFolderFailure reads.
 */
#include "zorpi/registermemory.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>

#include "zorpi/datafile.h"
#include "zorpi/devicetypes.h"
#include "zorpi/sampleshop.h"

namespace zorpi {
namespace {

struct Default {
  const char* key;
  const char* value;
};
// Producer and user data present, program version 3, training mode, service from PC on.
constexpr Default kDefaults[] = {{"type", "126"},
                                 {"number", "1"},
                                 {"unique", "ZOR00000001"},
                                 {"status", "33 01 00 00 00"},
                                 {"receipt", "0"},
                                 {"report", "1"},
                                 {"record", "0"},
                                 {"tax", "2300 800 500 0 16384 32768 32768"},
                                 {"taxrates", "7"},
                                 {"clock", "0"},
                                 {"speed", "0"},
                                 {"password", "TRAMSOLD"},
                                 {"rings", "3"},
                                 {"link", "0"},
                                 {"letter", "C"},
                                 {"modemversion", "1.05"},
                                 {"ecopy", "1 2048 2000 0"}};

// As the defaults, with the service jumper in its service position (status byte 4 bit 5).
constexpr const char* kSampleStatus = "33 01 00 20 00";

// Ends every line with CR LF, as the data sets are kept; an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Gives count lines numbered from 1, each with the value 0: count 2 gives "$1\t0\r\n$2\t0\r\n".
std::string SettingsBytes(int count) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) lines.push_back("$" + std::to_string(k) + "\t0");
  return Lines(lines);
}

// Large data sets (a full goods base) stay in memory between calls while their file is unchanged.
constexpr size_t kCachedFrom = 256 << 10;
// When this many sets are held, Remember clears the whole cache before adding one, rather than
// dropping a single entry.
constexpr size_t kCachedSets = 8;

// A file whose device, inode, size and modification time all match these is taken as unchanged
// since it was remembered.
struct CachedSet {
  dev_t dev;
  ino_t ino;
  off_t size;
  timespec mtime;
  SetBytes bytes;
};
std::mutex g_cacheMutex;
std::map<std::string, CachedSet> g_cache;

bool Stat(const std::string& path, struct stat& st) {
  return ::stat(path.c_str(), &st) == 0;
}

// The stat runs before the lock; a missing file, an unknown path or any mismatch gives nullptr,
// and a stale entry stays until Remember replaces it. The shared pointer keeps the bytes alive for
// the caller even if the cache is cleared meanwhile.
SetBytes Cached(const std::string& path) {
  struct stat st;
  if (!Stat(path, st)) return nullptr;
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  auto it = g_cache.find(path);
  if (it == g_cache.end()) return nullptr;
  const CachedSet& c = it->second;
  if (c.dev != st.st_dev || c.ino != st.st_ino || c.size != st.st_size ||
      c.mtime.tv_sec != st.st_mtim.tv_sec || c.mtime.tv_nsec != st.st_mtim.tv_nsec)
    return nullptr;
  return c.bytes;
}

void Remember(const std::string& path, SetBytes bytes) {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  struct stat st;
  // A set below kCachedFrom drops any older entry for its path, so a file that shrank never leaves
  // its former contents cached.
  if (bytes->size() < kCachedFrom || !Stat(path, st)) {
    g_cache.erase(path);
    return;
  }
  if (g_cache.size() >= kCachedSets) g_cache.clear();
  g_cache[path] = CachedSet{st.st_dev, st.st_ino, st.st_size, st.st_mtim, std::move(bytes)};
}

// Calls run on several threads; the program asks after the one that failed.
std::mutex g_failureMutex;
FolderFailure g_failure;

}  // namespace

// Both folders are prepared before the lock is taken, sample sets are written before the settings
// file is read, and defaults fill only keys the file lacks. An empty state folder or a busy lock
// returns false without recording a folder failure.
bool RegisterMemory::Load(const std::string& connection) {
  connection_ = connection;
  const std::string state = zorpisim::StateDir();
  // A refused state folder fails every call; the library's query tells why.
  if (state.empty()) return false;
  dir_ = state + "/" + connection;
  for (const std::string& folder : {state, dir_}) {
    if (const auto why = zorpisim::PrepareDir(folder); why != zorpisim::StateFolderRefusal::None) {
      Failed(folder, why);
      return false;
    }
  }
  if (lock_.Lock(dir_) == DirectoryLock::Result::Busy) return false;
  const std::string file = dir_ + "/" + zorpisim::kRegisterFile;
  struct stat st;
  // The sample shop is stored only when the register file is absent, so a register met before
  // keeps its own data; a failed sample save stops loading.
  const bool sample = !Stat(file, st) && zorpisim::SampleShopWanted();
  if (sample)
    for (std::string_view set : SampleSets())
      if (!SaveSet(set, SampleSet(set))) return false;
  settings_ = zorpisim::ReadSettings(file);
  auto& values = settings_[""];
  // The sample shop's register stands as a technician leaves it for the fiscalisation, with the
  // service jumper moved: a simulated register has no jumper to move.
  if (sample) values.emplace("status", kSampleStatus);
  // Starting from sample makes a new sample register save its settings even when no default was
  // missing; when nothing was added the file is left untouched.
  bool added = sample;
  for (const auto& d : kDefaults) {
    if (values.count(d.key)) continue;
    values[d.key] = d.value;
    added = true;
  }
  return !added || Save();
}

bool RegisterMemory::Save() {
  if (zorpisim::WriteSettings(dir_ + "/" + zorpisim::kRegisterFile, settings_)) return true;
  Failed(dir_, zorpisim::RefusalForWriteError(errno));
  return false;
}

// Only the object's first failure is kept; the process-wide record holds whichever object's first
// failure arrived last.
void RegisterMemory::Failed(const std::string& folder, zorpisim::StateFolderRefusal why) {
  if (failure_ != zorpisim::StateFolderRefusal::None) return;
  failure_ = why;
  std::lock_guard<std::mutex> lock(g_failureMutex);
  g_failure = {folder, why};
}

FolderFailure LastFolderFailure() {
  std::lock_guard<std::mutex> lock(g_failureMutex);
  return g_failure;
}

void ForgetFolderFailure() {
  std::lock_guard<std::mutex> lock(g_failureMutex);
  g_failure = {};
}

std::string RegisterMemory::Get(const std::string& key) const {
  auto sec = settings_.find("");
  if (sec == settings_.end()) return {};
  auto it = sec->second.find(key);
  return it == sec->second.end() ? std::string() : it->second;
}

// A leading minus is handled here: "-3600" gives -3600. Text that is not a number falls back to
// the key's default, so an unreadable "type" reads as 126, and an unknown key gives 0.
long long RegisterMemory::GetNumber(const std::string& key) const {
  long long v = 0;
  const std::string text = Get(key);
  if (!text.empty() && text[0] == '-' && ParseNumber(std::string_view(text).substr(1), v))
    return -v;
  if (ParseNumber(text, v)) return v;
  for (const auto& d : kDefaults)
    if (key == d.key && ParseNumber(d.value, v)) return v;
  return 0;
}

void RegisterMemory::Set(const std::string& key, const std::string& value) {
  settings_[""][key] = value;
}

void RegisterMemory::SetNumber(const std::string& key, long long value) {
  Set(key, std::to_string(value));
}

// Reads up to five hexadecimal tokens; missing ones stay 0, so "33 01" gives {0x33, 0x01, 0, 0,
// 0}.
std::array<uint8_t, 5> RegisterMemory::status() const {
  std::array<uint8_t, 5> out{};
  std::istringstream in(Get("status"));
  for (auto& b : out) {
    std::string hex;
    if (!(in >> hex)) break;
    b = static_cast<uint8_t>(std::strtoul(hex.c_str(), nullptr, 16));
  }
  return out;
}

// Writes two upper-case hex digits per byte, blank-separated, the form status() reads back.
void RegisterMemory::setStatus(const std::array<uint8_t, 5>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", b);
    if (!text.empty()) text += ' ';
    text += buf;
  }
  Set("status", text);
}

// Words the text does not reach stay 0x8000: "2300 800" gives {2300, 800, 0x8000, ...}.
std::array<uint16_t, 7> RegisterMemory::taxes() const {
  std::array<uint16_t, 7> out{};
  out.fill(0x8000);
  std::istringstream in(Get("tax"));
  for (auto& w : out) {
    unsigned long v;
    if (!(in >> v)) break;
    w = static_cast<uint16_t>(v);
  }
  return out;
}

void RegisterMemory::setTaxes(const std::array<uint16_t, 7>& words) {
  std::string text;
  for (uint16_t w : words) text += (text.empty() ? "" : " ") + std::to_string(w);
  Set("tax", text);
}

// A set with no readable file gets DefaultSet's text, which is neither cached nor written to disk.
SetBytes RegisterMemory::LoadSet(std::string_view set) const {
  const std::string path = dir_ + "/" + std::string(set) + ".txt";
  if (SetBytes cached = Cached(path)) return cached;
  auto bytes = std::make_shared<std::string>();
  if (zorpisim::ReadBytes(path, *bytes)) {
    Remember(path, bytes);
    return bytes;
  }
  return std::make_shared<const std::string>(DefaultSet(set));
}

bool RegisterMemory::SaveSet(std::string_view set, std::string bytes) {
  const std::string path = dir_ + "/" + std::string(set) + ".txt";
  if (!zorpisim::WriteBytes(path, bytes)) {
    Failed(dir_, zorpisim::RefusalForWriteError(errno));
    return false;
  }
  Remember(path, std::make_shared<const std::string>(std::move(bytes)));
  return true;
}

std::string RegisterMemory::DefaultSet(std::string_view set) const {
  if (set == "bajty") return SettingsBytes(120);
  if (set == "dkbajty") return SettingsBytes(16);
  if (set == "dnbajty") return SettingsBytes(24);
  if (set == "naglowek") {
    // The tax-payer number on the line the register's header keeps it on, as the fiscalisation
    // reads it.
    const char* const shop[] = {"   SKLEP SYMULOWANY", "UL. TESTOWA 1", "00-001 WARSZAWA",
                                "TEL. 22 123 45 67", "KASA NR 1"};
    const int nip = TaxNumberLine(type());
    const HeaderShape shape = HeaderShapeOf(type());
    std::vector<std::string> lines;
    for (int k = 1; k <= nip; ++k) {
      std::string text = k < nip ? shop[k - 1] : "NIP 123-456-78-19";
      text.resize(static_cast<size_t>(shape.width), ' ');
      lines.push_back("$" + std::to_string(k) + "\t" + text + "\t" + (k == 1 ? "1" : "0") +
                      (shape.tall ? "\t0" : ""));
    }
    return Lines(lines);
  }
  if (set == "vat") {
    std::vector<std::string> lines;
    const auto words = taxes();
    for (size_t k = 0; k < words.size(); ++k)
      lines.push_back("$" + std::to_string(k + 1) + "\t" + TaxRateText(words[k]));
    return Lines(lines);
  }
  return {};
}

// 0x4000 reads as exempt and anything above it as reserve; lower words are the rate in hundredths,
// so 2300 gives "23.00", 5 gives "0.05" and the default 32768 gives "REZERWA".
std::string TaxRateText(uint16_t word) {
  if (word == 0x4000) return "ZWOLNIONA";
  if (word >= 0x4000) return "REZERWA";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%u.%02u", word / 100u, word % 100u);
  return buf;
}

}  // namespace zorpi
