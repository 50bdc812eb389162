/*
 * Writes a set's note and reads it back, and supplies the checksums and file ids the note records.
 * SetNote writes lines in a fixed order: "f" plan lines, then one "p" proof line per entry in the
 * same order, then "b" backup lines, an optional "d" device line, and an "end" line. The end line
 * carries an HMAC-SHA256, keyed with the user's key, of every byte before it. ParseSetNote accepts
 * lines only in that order and calls a note Whole only when that signature checks out. TContentSum
 * gives the fast, unkeyed byte checksum; lstat gives the ids.
 */
#include "platform/fileset_note.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/filereplace.h"
#include "platform/fileset_key.h"
#include "platform/ownfile.h"

namespace {

const char kHead[] = "marbolinex file set 4\n";

std::string Signature(std::string_view text, const std::string& key) {
  // The result is 64 lowercase hex digits, the form the end line carries and ParseSetNote compares
  // as text.
  return QMessageAuthenticationCode::hash(
             QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())),
             QByteArray::fromRawData(key.data(), static_cast<qsizetype>(key.size())),
             QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// The user's key, or one of this process when the user can keep none: the save still goes, and
// only a start after a kill has to leave its set to the user.
std::string WritersKey() {
  std::string key = SetNoteKey();
  if (!key.empty()) return key;
  static std::once_flag once;
  static std::string own;
  // call_once gives every note of this process one key. A later start checks against SetNoteKey,
  // which this key never is, so such a note never parses as Whole.
  std::call_once(once, [] {
    own.assign(32, '\0');
    if (::getrandom(own.data(), own.size(), 0) != static_cast<ssize_t>(own.size())) own = "-";
  });
  return own;
}

// A checksum of a file's bytes that any damage changes (a block lost, zeroed or moved): it need
// not be one no one else can make, as the note's signature is, so it is fast. Four lanes of
// 64 bits, each word mixed in by a multiplication; fed in pieces of any size.
class TContentSum {
 public:
  void Add(std::string_view bytes) {
    // An empty view may hold no pointer, which memcpy must not be given.
    if (bytes.empty()) return;
    // Bytes wait in block_ until 32 are held. For example, with 30 held and 10 added, 2 complete
    // the block, which is mixed; the other 8 stay held, so held_ becomes 8.
    if (held_ > 0) {
      const size_t take = std::min(bytes.size(), sizeof block_ - held_);
      std::memcpy(block_ + held_, bytes.data(), take);
      held_ += take;
      bytes.remove_prefix(take);
      if (held_ < sizeof block_) return;
      Block(block_);
      held_ = 0;
    }
    // Whole blocks are mixed straight from the input, without copying.
    for (; bytes.size() >= sizeof block_; bytes.remove_prefix(sizeof block_)) Block(bytes.data());
    std::memcpy(block_, bytes.data(), bytes.size());
    held_ = bytes.size();
  }
  std::string Hex() {
    // The last partial block is zero-padded and mixed even when it is empty. Folding held_ into
    // each lane keeps "ab" apart from "ab" followed by a zero byte.
    std::memset(block_ + held_, 0, sizeof block_ - held_);
    Block(block_);
    char out[65];
    for (int i = 0; i < 4; ++i) {
      std::uint64_t h = lane_[i] ^ (static_cast<std::uint64_t>(held_) << 56);
      h = Mix(h ^ (h >> 31));
      // Each lane prints as 16 lowercase digits; snprintf's terminator lands in out[64], which is
      // why out holds 65. Hex finishes the sum, so it is called once, after every Add.
      std::snprintf(out + 16 * i, 17, "%016llx", static_cast<unsigned long long>(h));
    }
    return std::string(out, 64);
  }

 private:
  static std::uint64_t Mix(std::uint64_t h) {
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
  }
  void Block(const char* p) {
    for (int i = 0; i < 4; ++i) {
      std::uint64_t w;
      std::memcpy(&w, p + 8 * i, 8);
      // Each lane takes its own 8-byte word of the block. Adding i+1 keeps lanes that start equal
      // or take equal words from moving together.
      lane_[i] = Mix((lane_[i] ^ w) + static_cast<std::uint64_t>(i + 1)) + (lane_[i] << 7);
    }
  }

  // The lanes start at four distinct values, so an all-zero input still gives four different
  // lanes.
  std::uint64_t lane_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                            0x082EFA98EC4E6C89ull};
  char block_[32] = {};
  size_t held_ = 0;
};

// Blanks, control bytes and '%' as %XX: a name then holds no TAB, line end or blank.
std::string Escaped(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and up pass unchanged. Only uppercase digits are written, which HexDigit
    // requires, so "a b%" becomes "a%20b%25".
    if (u <= 0x20 || u == 0x7f || c == '%') {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescaped(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    const auto u = static_cast<unsigned char>(s[i]);
    // A raw blank or control byte means the text was not written by Escaped.
    if (u <= 0x20 || u == 0x7f) return false;
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two digits must follow the '%': "%2" is rejected and "%20" gives a blank.
    if (i + 2 >= s.size()) return false;
    const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> f;
  for (size_t at = 0;;) {
    const size_t tab = line.find('\t', at);
    // Empty fields are kept, so "a\t\tb" gives three fields and an empty line gives one empty
    // field.
    f.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) return f;
    at = tab + 1;
  }
}

// "size:checksum" as SetNoteSum writes it.
bool IsSum(std::string_view s) {
  const size_t colon = s.find(':');
  // The sum is a decimal size, a colon, then exactly 64 hex digits. The two checks below narrow
  // isxdigit to decimal digits before the colon and lowercase digits after it.
  if (colon == std::string_view::npos || colon == 0 || s.size() - colon - 1 != 64) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (i != colon && !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return s.substr(colon + 1).find_first_of("ABCDEF") == std::string_view::npos &&
         s.substr(0, colon).find_first_not_of("0123456789") == std::string_view::npos;
}

bool ParsePlanLine(std::string_view line, TSetNoteEntry& e) {
  if (line.substr(0, 2) != "f ") return false;
  const auto f = Fields(line.substr(2));
  // Exactly three fields. The target may be empty, meaning the name itself is replaced; the name
  // and the new file's name may not.
  return f.size() == 3 && Unescaped(f[0], e.name) && Unescaped(f[1], e.target) &&
         Unescaped(f[2], e.temp) && !e.name.empty() && !e.temp.empty();
}

bool IsNumber(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "seconds.nanoseconds".
bool IsTime(std::string_view s) {
  const size_t dot = s.find('.');
  // Both sides must be non-empty digit runs: "7.5" passes, while ".5" and "7." do not.
  return dot != s.npos && IsNumber(s.substr(0, dot)) && IsNumber(s.substr(dot + 1));
}

// The parts of an id: inode, size, modification time and (since notes record it) change time.
std::vector<std::string_view> IdParts(std::string_view s) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    const size_t colon = s.find(':', at);
    parts.push_back(s.substr(at, colon == s.npos ? colon : colon - at));
    if (colon == s.npos) return parts;
    at = colon + 1;
  }
}

// "inode:size:seconds.nanoseconds[:seconds.nanoseconds]" as SetNoteFileId writes it (notes of
// before the change time was recorded have none).
bool IsId(std::string_view s) {
  const auto p = IdParts(s);
  // A fourth part, the change time, is optional for notes written before it was recorded.
  return (p.size() == 3 || p.size() == 4) && IsNumber(p[0]) && IsNumber(p[1]) && IsTime(p[2]) &&
         (p.size() == 3 || IsTime(p[3]));
}

bool ParseProofLine(std::string_view line, TSetNoteEntry& e) {
  if (line.substr(0, 2) != "p ") return false;
  const auto f = Fields(line.substr(2));
  // The fields are sum, new inode, and old id or "-". A fourth field, the file at the name, is
  // allowed only beside an old id.
  if ((f.size() != 3 && f.size() != 4) || !IsSum(f[0]) || (f[2] != "-" && !IsId(f[2])) ||
      (f.size() == 4 && (f[2] == "-" || !IsId(f[3]))))
    return false;
  // The whole field must parse; an empty field, a sign or an overflowing number is rejected.
  const auto [end, ec] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), e.inode);
  if (ec != std::errc() || end != f[1].data() + f[1].size()) return false;
  e.sum = f[0];
  e.oldId = f[2] == "-" ? std::string() : std::string(f[2]);
  e.targetId = f.size() == 4 ? std::string(f[3]) : std::string();
  return true;
}

// "index\tname" of a backup due: a plain name, once for an entry.
bool ParseCopyLine(std::string_view line, std::vector<TSetNoteEntry>& entries) {
  const auto f = Fields(line);
  size_t i = 0;
  std::string copy;
  // The index must name an existing entry that has no backup yet, so a repeated line is rejected.
  // The name must be plain: no '/', not "." and not "..".
  if (f.size() != 2 || !IsNumber(f[0]) ||
      std::from_chars(f[0].data(), f[0].data() + f[0].size(), i).ec != std::errc() ||
      i >= entries.size() || !entries[i].copy.empty() || !Unescaped(f[1], copy) || copy.empty() ||
      copy == "." || copy == ".." || copy.find('/') != std::string::npos)
    return false;
  entries[i].copy = copy;
  return true;
}

}  // namespace

std::string SetNoteSum(std::string_view bytes) {
  TContentSum sum;
  sum.Add(bytes);
  // For example, "abc" gives "3:" followed by 64 hex digits.
  return std::to_string(bytes.size()) + ":" + sum.Hex();
}

std::string SetNoteFileSum(const std::string& path) {
  // O_NOFOLLOW makes a link fail to open. O_NONBLOCK keeps a FIFO from stalling the open before
  // S_ISREG rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  TContentSum sum;
  struct stat st;
  unsigned long long size = 0;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // An interrupted read is retried; any other read error yields an empty result.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    sum.Add(std::string_view(buf, static_cast<size_t>(n)));
    // The size is counted from bytes actually read, not from st_size, so the size always matches
    // the checksummed bytes.
    size += static_cast<unsigned long long>(n);
  }
  ::close(fd);
  return ok ? std::to_string(size) + ":" + sum.Hex() : std::string();
}

std::string SetNoteFileId(const std::string& path) {
  struct stat st;
  // lstat means a link, or anything but a regular file, has no id.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const auto time = [](const timespec& t) {
    return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec);
  };
  // The fields are inode, size, mtime and ctime, each time as seconds.nanoseconds, for example
  // "42:10:7.5:7.5". Ids are compared as text.
  return std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" + time(st.st_mtim) +
         ":" + time(st.st_ctim);
}

bool SameFileId(const std::string& now, const std::string& recorded, TIdCompare how) {
  if (!IsId(now) || !IsId(recorded)) return false;
  const auto a = IdParts(now), b = IdParts(recorded);
  switch (how) {
    case TIdCompare::Unchanged:
      // A change time restores no tool: a note that recorded one has it compared.
      return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && (b.size() == 3 || a[3] == b[3]);
    case TIdCompare::Kept:
      return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    case TIdCompare::Copied: {
      // A copy has another inode, and an archive may keep the time in whole seconds.
      const auto seconds = [](std::string_view t) { return t.substr(0, t.find('.')); };
      // For example, a recorded mtime "7.123" and a current "7.0" match: the seconds agree and the
      // copy kept only whole seconds. IsId has already ensured the dot exists.
      return a[1] == b[1] && (a[2] == b[2] || (seconds(a[2]) == seconds(b[2]) &&
                                               a[2].substr(a[2].find('.')) == ".0"));
    }
  }
  return false;
}

unsigned long long SetNoteIdInode(const std::string& id) {
  unsigned long long inode = 0;
  // from_chars stops at the first colon, so the leading inode is read; an id with no leading
  // digits gives 0.
  std::from_chars(id.data(), id.data() + id.size(), inode);
  return inode;
}

std::string SetNote(const std::vector<TSetNoteEntry>& entries, const std::string& device) {
  // Sums and ids go in unescaped; as SetNoteSum and SetNoteFileId write them, they hold no TAB,
  // blank or line end.
  std::string note = kHead;
  for (const auto& e : entries)
    note += "f " + Escaped(e.name) + "\t" + Escaped(e.target) + "\t" + Escaped(e.temp) + "\n";
  for (const auto& e : entries)
    note += "p " + e.sum + "\t" + std::to_string(e.inode) + "\t" +
            (e.oldId.empty() ? std::string("-") : e.oldId) +
            (e.targetId.empty() ? std::string() : "\t" + e.targetId) + "\n";
  for (size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].copy.empty())
      note += "b " + std::to_string(i) + "\t" + Escaped(entries[i].copy) + "\n";
  if (!device.empty()) note += "d " + Escaped(device) + "\n";
  // The signature covers every byte from the head line through the last line before "end ", the
  // same span ParseSetNote recomputes.
  return note + "end " + Signature(note, WritersKey()) + "\n";
}

TSetNote ParseSetNote(const std::string& text) {
  TSetNote note;
  const std::string key = SetNoteKey();
  const std::string_view head = kHead;
  // An empty text counts as CutShort too, since the empty string is a prefix of the head.
  if (text.size() < head.size()) {
    // A note stopped in its first line; anything else is no note of this writer.
    if (head.substr(0, text.size()) == text) note.state = TSetNote::CutShort;
    return note;
  }
  if (text.compare(0, head.size(), head) != 0) return note;
  size_t proofs = 0;
  bool ended = false;
  for (size_t pos = head.size(); pos < text.size();) {
    const size_t nl = text.find('\n', pos);
    // A last line without its end: the writer was stopped in it.
    if (nl == std::string::npos) break;
    const std::string_view line(text.data() + pos, nl - pos);
    pos = nl + 1;
    // Any line after the end line makes the note Damaged.
    if (ended) return {};
    if (line.substr(0, 4) == "end ") {
      // The end line must be the last bytes of the text. A key must exist, every entry must have
      // its proof, and there must be at least one entry. nl - line.size() is where the end line
      // starts.
      if (pos != text.size() || key.empty() ||
          line.substr(4) != Signature(std::string_view(text).substr(0, nl - line.size()), key) ||
          proofs != note.entries.size() || proofs == 0)
        return {};
      ended = true;
      continue;
    }
    TSetNoteEntry e;
    // "d" and "b" lines count only after every entry has its proof. There is at most one "d" line,
    // and no "b" line may follow it.
    if (line.substr(0, 2) == "d " && proofs == note.entries.size() && proofs > 0 &&
        note.device.empty()) {
      if (!Unescaped(line.substr(2), note.device) || note.device.empty()) return {};
    } else if (line.substr(0, 2) == "b " && proofs == note.entries.size() && proofs > 0 &&
               note.device.empty()) {
      if (!ParseCopyLine(line.substr(2), note.entries)) return {};
    } else if (proofs == 0 && ParsePlanLine(line, e)) {
      note.entries.push_back(e);
    } else if (proofs < note.entries.size() && ParseProofLine(line, note.entries[proofs])) {
      ++proofs;
    } else {
      return {};
    }
  }
  // A note with no end line drops its entries: nothing in it is proven.
  if (!ended) return {TSetNote::CutShort, {}, {}};
  note.state = TSetNote::Whole;
  return note;
}

std::vector<std::string> OwnNamesInNote(const std::string& text) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at < text.size()) {
    // Tokens split at TAB, line end and blank, so names in any line, and in notes of other
    // formats, are found.
    const size_t to = text.find_first_of("\t\n ", at);
    const std::string_view token =
        std::string_view(text).substr(at, to == std::string::npos ? std::string::npos : to - at);
    at = to == std::string::npos ? text.size() : to + 1;
    std::string name;
    // A token that cannot be unescaped is tried as it stands. BaseOf drops any folder, as a target
    // path has.
    if (!Unescaped(token, name)) name = token;
    std::string kind;
    if (!ParseOwnFileName(BaseOf(name), nullptr, &kind)) continue;
    names.push_back(BaseOf(name));
    // A new file implies its old file's second name, which may exist even though the note does not
    // name it.
    if (kind == "new" || kind == "tmp") names.push_back(OwnFileOfKind(BaseOf(name), "old"));
  }
  return names;
}
