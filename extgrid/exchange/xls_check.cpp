#include "extgrid/exchange/xls_check.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "extgrid/exchange/biff.h"

namespace {

constexpr uint32_t kEnd = 0xFFFFFFFE, kNone = 0xFFFFFFFF;
constexpr qint64 kMiniSector = 64, kMiniCutoff = 4096;

// The sectors of a compound file and the chains through them.
class TCompound {
 public:
  explicit TCompound(const QByteArray& file)
      : file_(file),
        sector_(qint64{1} << static_cast<unsigned char>(file[0x1E])),
        perSector_(sector_ / 4),
        sectors_(file.size() / sector_ - 1) {
    // The FAT's own sectors: 109 in the header, the rest in a chain of extension sectors.
    for (qint64 i = 0; i < 109; ++i) fat_.push_back(At(0x4C + 4 * i));
    uint32_t ext = At(0x44);
    while (ext < sectors_ && static_cast<qint64>(fat_.size()) <= sectors_) {
      for (qint64 i = 0; i + 1 < perSector_; ++i) fat_.push_back(At(Offset(ext) + 4 * i));
      ext = At(Offset(ext) + sector_ - 4);
    }
    // The header counts the FAT's sectors; the library reads that many, so each must be listed
    // and lie in the file.
    const uint32_t count = At(0x2C);
    fatFits_ =
        count >= 1 && count <= fat_.size() &&
        std::all_of(fat_.begin(), fat_.begin() + count, [this](uint32_t n) { return Holds(n); });
    if (fatFits_) fat_.resize(count);
  }

  bool FatFits() const { return fatFits_; }

  uint32_t At(qint64 offset) const { return BiffLe32(file_.constData() + offset); }
  qint64 Offset(uint32_t n) const { return (static_cast<qint64>(n) + 1) * sector_; }
  qint64 SectorSize() const { return sector_; }
  qint64 Sectors() const { return sectors_; }
  bool Holds(uint32_t n) const { return n < sectors_; }

  uint32_t Next(uint32_t n) const {
    const qint64 at = static_cast<qint64>(n) / perSector_;
    if (at >= static_cast<qint64>(fat_.size()) || fat_[at] >= sectors_) return kNone;
    return At(Offset(fat_[at]) + 4 * (n % perSector_));
  }

  // The first size bytes of the chain from start (size < 0: the whole chain); nothing when the
  // chain breaks off first or comes back to a sector (the library reads such a chain otherwise).
  std::optional<QByteArray> Chain(uint32_t start, qint64 size) const {
    QByteArray out;
    std::vector<bool> seen(static_cast<std::size_t>(std::max<qint64>(sectors_, 0)));
    for (uint32_t s = start; size < 0 ? s != kEnd : out.size() < size; s = Next(s)) {
      if (!Holds(s) || seen[s]) return std::nullopt;
      seen[s] = true;
      out.append(file_.constData() + Offset(s), sector_);
    }
    if (size >= 0) out.truncate(size);
    return out;
  }

 private:
  const QByteArray& file_;
  qint64 sector_, perSector_, sectors_;
  std::vector<uint32_t> fat_;
  bool fatFits_ = false;
};

struct TEntry {
  QString name;
  int type;
  uint32_t start;
  qint64 size;
};

// The directory's entries; nothing when it cannot be followed to its end, or an entry names
// itself past its 64-byte field or holds a stream longer than the file.
std::optional<std::vector<TEntry>> Directory(const TCompound& cf, const QByteArray& file) {
  std::vector<TEntry> entries;
  uint32_t dir = cf.At(0x30);
  if (dir == kEnd) return std::nullopt;
  for (qint64 hops = 0; dir != kEnd; ++hops, dir = cf.Next(dir)) {
    if (!cf.Holds(dir) || hops > cf.Sectors()) return std::nullopt;
    for (qint64 e = cf.Offset(dir); e + 128 <= cf.Offset(dir) + cf.SectorSize(); e += 128) {
      const char* p = file.constData() + e;
      const uint32_t nameBytes = BiffLe16(p + 64);
      if (nameBytes > 64) return std::nullopt;
      const int type = static_cast<unsigned char>(p[66]);
      const qint64 size = BiffLe32(p + 120);
      const bool stream = type == 2 || type == 5;  // a stream or the root's small-stream store
      if (stream && size > file.size()) return std::nullopt;
      QString name;
      // Up to its first NUL, whatever length the entry gives: the library reads it so.
      for (uint32_t i = 0; i + 1 < nameBytes / 2 && BiffLe16(p + 2 * i) != 0; ++i)
        name += QChar(BiffLe16(p + 2 * i));
      entries.push_back({name, type, BiffLe32(p + 116), size});
    }
  }
  return entries;
}

// A stream under the cutoff lies in 64-byte pieces of the root's small-stream store.
std::optional<QByteArray> SmallStream(const QByteArray& store, const QByteArray& miniFat,
                                      uint32_t start, qint64 size) {
  QByteArray out;
  const qint64 pieces = store.size() / kMiniSector;
  std::vector<bool> seen(static_cast<std::size_t>(pieces));
  for (uint32_t s = start; out.size() < size; s = 4 * (static_cast<qint64>(s) + 1) <= miniFat.size()
                                                      ? BiffLe32(miniFat.constData() + 4 * s)
                                                      : kNone) {
    if (s >= pieces || seen[s]) return std::nullopt;
    seen[s] = true;
    out.append(store.constData() + s * kMiniSector, kMiniSector);
  }
  out.truncate(size);
  return out;
}

// ---- BIFF records ----

// A text's count (one or two bytes), in BIFF8 a flags byte whose lowest bit means two bytes a
// character, then the characters: true when all of it lies inside the record.
bool TextFits(const char* data, qint64 length, qint64 at, int countBytes, bool flags) {
  if (at + countBytes + (flags ? 1 : 0) > length) return false;
  const qint64 count = countBytes == 1 ? static_cast<unsigned char>(data[at]) : BiffLe16(data + at);
  at += countBytes;
  qint64 width = 1;
  if (flags) width = (data[at++] & 1) ? 2 : 1;
  return at + count * width <= length;
}

struct TTextRecord {
  uint16_t type;
  unsigned versions;  // the BIFF versions in which the record has this layout
  int at;             // where the text starts
  int countBytes;
  bool flags;
};

constexpr TTextRecord kTextRecords[] = {
    {0x0004, kBiff2, 7, 1, false},                    // LABEL
    {0x0204, kBiff3 | kBiff4 | kBiff5, 6, 2, false},  // LABEL
    {0x0204, kBiff8, 6, 2, true},
    {0x00D6, kBiff5, 6, 2, false},  // RSTRING
    {0x00D6, kBiff8, 6, 2, true},
    {0x0085, kBiff5, 6, 1, false},  // BOUNDSHEET
    {0x0085, kBiff8, 6, 1, true},
    {0x001E, kBiff2 | kBiff3, 0, 1, false},  // FORMAT
    {0x041E, kBiff4 | kBiff5, 2, 1, false},
    {0x041E, kBiff8, 2, 2, true},
    {0x0007, kBiff2, 0, 1, false},                    // STRING
    {0x0207, kBiff3 | kBiff4 | kBiff5, 0, 2, false},  // STRING
    {0x0207, kBiff8, 0, 2, true},
};

// The library takes either kind of used range in a file of any version.
bool IsDimension(uint16_t type) {
  return type == 0x0000 || type == 0x0200;
}

// A sheet's used range, for whose cells the library makes room at once: no larger than the format
// allows (65,536 rows, 256 columns).
bool DimensionFits(uint16_t type, unsigned versions, const char* data, qint64 length) {
  constexpr uint32_t kRows = 65536, kCols = 256;
  bool fits = true;
  if ((type == 0x0000 && (versions & kBiff2)) ||
      (type == 0x0200 && (versions & (kBiff3 | kBiff4 | kBiff5))))
    fits = length >= 8 && BiffLe16(data + 2) <= kRows && BiffLe16(data + 6) <= kCols;
  if (type == 0x0200 && (versions & kBiff8))
    fits = fits && length >= 12 && BiffLe32(data + 4) <= kRows && BiffLe16(data + 10) <= kCols;
  return fits;
}

// The places of a used range (rows x columns), for which the library makes room; 0 for any other
// record.
qint64 DimensionPlaces(uint16_t type, unsigned versions, const char* data, qint64 length) {
  if (!IsDimension(type)) return 0;
  if (type == 0x0200 && (versions & kBiff8) && length >= 12)
    return static_cast<qint64>(BiffLe32(data + 4)) * BiffLe16(data + 10);
  if (length >= 8) return static_cast<qint64>(BiffLe16(data + 2)) * BiffLe16(data + 6);
  return 0;
}

// The shared strings: their texts run on through the CONTINUE records after them, each piece of
// characters carried on starting with a flags byte of its own.
class TSharedStrings {
 public:
  void Add(const char* data, qint64 length) { pieces_.push_back({data, length}); }
  bool Empty() const { return pieces_.empty(); }

  bool Fit() {
    if (pieces_.front().second < 8) return false;
    const qint64 unique = BiffLe32(pieces_.front().first + 4);
    qint64 total = -8;
    for (const auto& p : pieces_) total += p.second;
    if (unique * 3 > total) return false;  // every text takes at least three bytes
    at_ = 8;
    for (qint64 i = 0; i < unique; ++i) {
      if (at_ == Length() && !NextPiece()) return true;
      if (!Text()) return false;
    }
    return true;
  }

 private:
  const char* Data() const { return pieces_[piece_].first; }
  qint64 Length() const { return pieces_[piece_].second; }
  bool NextPiece() {
    if (piece_ + 1 >= pieces_.size()) return false;
    ++piece_;
    at_ = 0;
    return true;
  }
  bool Text() {
    if (at_ + 3 > Length()) return false;
    qint64 count = BiffLe16(Data() + at_);
    const char flags = Data()[at_ + 2];
    at_ += 3;
    const qint64 runs = (flags & 8) ? 2 : 0, ext = (flags & 4) ? 4 : 0;
    if (at_ + runs + ext > Length()) return false;
    const qint64 after =
        (runs ? 4 * BiffLe16(Data() + at_) : 0) + (ext ? BiffLe32(Data() + at_ + runs) : 0);
    at_ += runs + ext;
    qint64 width = (flags & 1) ? 2 : 1;
    for (;;) {
      const qint64 here = std::min(count, (Length() - at_) / width);
      at_ += here * width;
      count -= here;
      if (count == 0) break;
      // A character is never split between records.
      if (at_ != Length() || !NextPiece() || Length() == 0) return false;
      width = (Data()[at_++] & 1) ? 2 : 1;
    }
    return Skip(after);
  }
  bool Skip(qint64 bytes) {
    while (bytes > Length() - at_) {
      bytes -= Length() - at_;
      if (!NextPiece()) return false;
    }
    at_ += bytes;
    return true;
  }

  std::vector<std::pair<const char*, qint64>> pieces_;
  std::size_t piece_ = 0;
  qint64 at_ = 0;
};

bool BiffTextsFit(const QByteArray& stream, qint64& largestRange) {
  unsigned versions = 0;  // of the BOF records so far
  std::vector<TSharedStrings> shared;
  bool inShared = false;
  // The library makes room for a sheet's cells at each used range it meets, dropping the room made
  // before unfreed; a second range in one sheet leaves it with no cells, and a part opened inside
  // a sheet (an embedded chart, with a range of its own) makes it refuse the file after the room
  // is lost. Both are refused here first.
  bool inPart = false;
  int ranges = 0;
  // A worksheet without a used range makes the library refuse the file, after it has made room
  // for a later sheet's cells and lost it; unless it is the last part, which it reads.
  bool inSheet = false, sheetWithoutRange = false;
  // The library reads each sheet from where its BOUNDSHEET says, so a sheet must start at a BOF
  // of the records read here: otherwise its records are others than these.
  std::vector<qint64> bofs, sheets;
  for (qint64 at = 0; at + 4 <= stream.size();) {
    const qint64 start = at;
    const char* head = stream.constData() + at;
    const uint16_t type = static_cast<uint16_t>(BiffLe16(head));
    const qint64 length = BiffLe16(head + 2);
    if (at + 4 + length > stream.size()) break;  // the library refuses a cut record itself
    const char* data = head + 4;
    at += 4 + length;
    const unsigned bof = BiffBofVersion(type, data, length);
    if (bof) {
      bofs.push_back(start);
      if (inPart || sheetWithoutRange) return false;
      inPart = true;
      ranges = 0;
      inSheet = (bof & (kBiff5 | kBiff8)) && length >= 4 && BiffLe16(data + 2) == 0x0010;
    }
    if (type == 0x000A) {  // EOF
      sheetWithoutRange = inPart && inSheet && ranges == 0;
      inPart = false;
    }
    versions |= bof;
    if (type == 0x0085 && (versions & (kBiff5 | kBiff8)) && length >= 4)
      sheets.push_back(BiffLe32(data));
    if (type == 0x00FC) {
      shared.emplace_back().Add(data, length);
      inShared = true;
      continue;
    }
    if (type == 0x003C && inShared) {
      shared.back().Add(data, length);
      continue;
    }
    inShared = false;
    if (!DimensionFits(type, versions ? versions : kAny, data, length)) return false;
    largestRange =
        std::max(largestRange, DimensionPlaces(type, versions ? versions : kAny, data, length));
    if (inPart && IsDimension(type) && ++ranges > 1) return false;
    for (const TTextRecord& r : kTextRecords)
      if (r.type == type && (r.versions & (versions ? versions : kAny)) &&
          !TextFits(data, length, r.at, r.countBytes, r.flags))
        return false;
  }
  for (const qint64 sheet : sheets)
    if (!std::binary_search(bofs.begin(), bofs.end(), sheet)) return false;
  return std::all_of(shared.begin(), shared.end(), [](TSharedStrings& s) { return s.Fit(); });
}

bool IsWorkbookName(const QString& name) {
  return name.compare("Workbook", Qt::CaseInsensitive) == 0 ||
         name.compare("Book", Qt::CaseInsensitive) == 0;
}

// The workbook streams of a compound file, found by name alone as the library finds them; false
// when the directory or one of them cannot be followed. A file too short for a compound file's
// header, or of a sector size the format has not, gives none.
bool WorkbookStreams(const QByteArray& file, std::vector<QByteArray>& streams) {
  if (file.size() < 512) return true;
  const unsigned shift = static_cast<unsigned char>(file[0x1E]);
  if (shift != 9 && shift != 12) return true;
  const TCompound cf(file);
  if (!cf.FatFits()) return false;
  const auto entries = Directory(cf, file);
  if (!entries) return false;
  std::optional<QByteArray> store, miniFat;
  for (const TEntry& e : *entries) {
    // Whatever kind the entry says it is: the library reads it by its name alone.
    if (!IsWorkbookName(e.name)) continue;
    std::optional<QByteArray> stream;
    if (e.size < kMiniCutoff) {
      // The format fixes the cutoff and the small sector's size; a reader may assume either.
      if (cf.At(0x38) != kMiniCutoff || BiffLe16(file.constData() + 0x20) != 6) return false;
      if (!store) {
        const TEntry& root = entries->front();
        store = root.type == 5 ? cf.Chain(root.start, root.size) : std::nullopt;
        miniFat = cf.Chain(cf.At(0x3C), -1);
      }
      if (!store || !miniFat) return false;
      stream = SmallStream(*store, *miniFat, e.start, e.size);
    } else {
      stream = cf.Chain(e.start, e.size);
    }
    if (!stream) return false;
    streams.push_back(std::move(*stream));
  }
  return true;
}

}  // namespace

bool XlsLengthsFit(const QByteArray& file, qint64& largestRange) {
  largestRange = 0;
  std::vector<QByteArray> streams;
  if (!WorkbookStreams(file, streams)) return false;
  return std::all_of(streams.begin(), streams.end(),
                     [&](const QByteArray& s) { return BiffTextsFit(s, largestRange); });
}

std::optional<QByteArray> XlsWorkbookStream(const QByteArray& file) {
  std::vector<QByteArray> streams;
  if (!WorkbookStreams(file, streams) || streams.empty()) return std::nullopt;
  return std::move(streams.front());
}
