// Wide string lists, their 8-bit view, wide buffers and the locale comparison.
#include "gridbase/WideStrings.h"

#include <QLocale>
#include <QString>
#include <cstring>
#include <new>

#include "platform/codepage.h"
#include "platform/sysutils.h"

namespace {
// Converts an 8-bit string to UTF-16 by way of the QString that toQ gives; narrowOf below converts
// in the other direction with fromQ.
std::u16string wideOf(const std::string& s) {
  return toQ(s).toStdU16String();
}

std::string narrowOf(const std::u16string& s) {
  return fromQ(QString::fromStdU16String(s));
}

// Valid indexes run from 0 to count - 1; anything else throws an Exception that names the index.
void checkIndex(int index, int count) {
  if (index < 0 || index >= count)
    throw Exception("List index out of bounds (" + IntToStr(index) + ")");
}

// These are the characters that end a line in SetTextStr. A CR followed by LF is treated there as
// a single break.
bool isBreak(char16_t c) {
  return c == kLF || c == kVerticalTab || c == kFormFeed || c == kCR || c == kLineSeparator ||
         c == kParagraphSeparator;
}

// Keeps a list in one update while it lives.
struct UpdateScope {
  // BeginUpdate runs in the constructor and EndUpdate in the destructor, so the update count is
  // restored even when a step throws. Nested scopes change SetUpdateState only at the outermost
  // level.
  explicit UpdateScope(TWideStrings& l) : list(l) { list.BeginUpdate(); }
  ~UpdateScope() { list.EndUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;
  TWideStrings& list;
};
}  // namespace

int CompareTextWide(const std::u16string& S1, const std::u16string& S2) {
  // Both texts are case-folded before the locale comparison, which makes the comparison ignore
  // case. localeAwareCompare can return any negative or positive int, so the result is reduced to
  // -1, 0 or 1.
  const QString a = QString::fromStdU16String(S1).toCaseFolded();
  const QString b = QString::fromStdU16String(S2).toCaseFolded();
  const int r = QString::localeAwareCompare(a, b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// ---- wide buffers ----

std::size_t StrLenW(const char16_t* s) {
  // Counts the characters before the first zero; s must be non-null and zero-terminated.
  std::size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

char16_t* StrMoveW(char16_t* Dest, const char16_t* Source, std::size_t Count) {
  // memmove allows the source and destination to overlap; Count is in characters and is converted
  // to bytes here.
  std::memmove(Dest, Source, Count * sizeof(char16_t));
  return Dest;
}

char16_t* StrAllocW(std::size_t Size) {
  // Example: Size 5 gives a 14-byte block, made of a 4-byte size word holding 14 followed by 10
  // bytes for the characters. The caller gets a pointer 4 bytes past the start, and the zero fill
  // makes the buffer an empty string.
  const std::size_t bytes = Size * 2 + 4;
  auto* block = static_cast<unsigned char*>(::operator new(bytes));
  std::memset(block, 0, bytes);
  const auto word = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &word, sizeof word);
  return reinterpret_cast<char16_t*>(block + 4);
}

char16_t* StrNewW(const char16_t* Source) {
  if (Source == nullptr) return nullptr;
  // n includes the terminating zero, so the copy is terminated as well.
  const std::size_t n = StrLenW(Source) + 1;
  return StrMoveW(StrAllocW(n), Source, n);
}

void StrDisposeW(char16_t* s) {
  // Steps back over the size word to free the block that was actually allocated, so only pointers
  // from StrAllocW or StrNewW may be passed here.
  if (s != nullptr) ::operator delete(reinterpret_cast<unsigned char*>(s) - 4);
}

std::uint32_t StrBufSizeW(const char16_t* s) {
  std::uint32_t word = 0;
  // Reads the size word from the 4 bytes before s; memcpy reads it without assuming any alignment.
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(s) - 4, sizeof word);
  return word;
}

// ---- 8-bit view ----

int TAnsiStringsForWideStrings::Count() const {
  // The view keeps no strings of its own. Each call forwards to the wide list, converting strings
  // with narrowOf and wideOf on the way.
  return FWideStrings->GetCount();
}
std::string TAnsiStringsForWideStrings::Get(int index) const {
  return narrowOf(FWideStrings->Get(index));
}
void TAnsiStringsForWideStrings::Put(int index, const std::string& s) {
  FWideStrings->Put(index, wideOf(s));
}
void TAnsiStringsForWideStrings::Insert(int index, const std::string& s) {
  FWideStrings->Insert(index, wideOf(s));
}
void TAnsiStringsForWideStrings::Delete(int index) {
  FWideStrings->Delete(index);
}
void TAnsiStringsForWideStrings::Clear() {
  FWideStrings->Clear();
}
TObject* TAnsiStringsForWideStrings::GetObject(int index) const {
  return FWideStrings->GetObject(index);
}
void TAnsiStringsForWideStrings::PutObject(int index, TObject* o) {
  FWideStrings->PutObject(index, o);
}

// ---- wide list ----

TWideStrings::TWideStrings()
    : FAnsiStrings(std::make_unique<TAnsiStringsForWideStrings>(this)),
      FLanguage(QLocale().language()) {}

TWideStrings::~TWideStrings() = default;

// Replacing is done as a delete followed by a reinsert that keeps the old object, so a descendant
// that only implements Insert and Delete still gets a working Put.
void TWideStrings::Put(int Index, const std::u16string& S) {
  TObject* o = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, o);
}

// Appends at the current count and returns that count as the new string's index.
int TWideStrings::Add(const std::u16string& S) {
  const int i = GetCount();
  Insert(i, S);
  return i;
}

int TWideStrings::AddObject(const std::u16string& S, TObject* O) {
  const int i = Add(S);
  PutObject(i, O);
  return i;
}

void TWideStrings::InsertObject(int Index, const std::u16string& S, TObject* O) {
  Insert(Index, S);
  PutObject(Index, O);
}

void TWideStrings::AddStrings(const TStrings& Strings) {
  UpdateScope u(*this);
  // A single update scope covers the whole loop, so SetUpdateState changes once per batch rather
  // than once per string.
  for (int i = 0; i < Strings.Count(); ++i) AddObject(wideOf(Strings.Get(i)), Strings.GetObject(i));
}

void TWideStrings::AddStrings(const TWideStrings& Strings) {
  UpdateScope u(*this);
  for (int i = 0; i < Strings.GetCount(); ++i) AddObject(Strings.Get(i), Strings.GetObject(i));
}

void TWideStrings::Assign(const TWideStrings& Source) {
  // Without this guard, Clear would empty the source before it could be copied.
  if (&Source == this) return;
  UpdateScope u(*this);
  Clear();
  AddStrings(Source);
}

void TWideStrings::Assign(const TStrings& Source) {
  UpdateScope u(*this);
  Clear();
  AddStrings(Source);
}

void TWideStrings::AssignTo(TStrings& Dest) const {
  Dest.Clear();
  for (int i = 0; i < GetCount(); ++i) {
    // Inserting at the end and then setting the object of the last index pairs each string with
    // its object, even in a TStrings that only implements Insert and PutObject.
    Dest.Insert(Dest.Count(), narrowOf(Get(i)));
    Dest.PutObject(Dest.Count() - 1, GetObject(i));
  }
}

void TWideStrings::AssignTo(TWideStrings& Dest) const {
  Dest.Assign(*this);
}

bool TWideStrings::Equals(const TWideStrings& Other) const {
  // Unlike IndexOf, this compares strings exactly, so case matters; objects are not compared.
  if (GetCount() != Other.GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) != Other.Get(i)) return false;
  return true;
}

namespace {
// Value kinds of the class library's binary component stream.
constexpr char kVaNull = 0;
constexpr char kVaList = 1;
constexpr char kVaString = 6;
constexpr char kVaLString = 12;
constexpr char kVaWString = 18;

void putInt32(std::string& out, std::uint32_t v) {
  // Writes the value low byte first, as four bytes.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

const char* take(const std::string& in, std::size_t& pos, std::size_t n) {
  // n is checked first so that in.size() - n cannot wrap around. The check throws before pos
  // moves.
  if (n > in.size() || pos > in.size() - n) throw Exception("Stream read error");
  const char* p = in.data() + pos;
  pos += n;
  return p;
}

std::uint32_t takeInt32(const std::string& in, std::size_t& pos) {
  const auto* b = reinterpret_cast<const unsigned char*>(take(in, pos, 4));
  // The top byte is widened to 32 bits before the shift by 24, so a high bit set there does not
  // end up as the sign of an int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
}  // namespace

bool TWideStrings::StoresWideStrings(const TWideStrings* Ancestor, bool AncestorOfOtherKind) const {
  // Against a wide ancestor the list is stored only when it differs; against an ancestor of
  // another kind it is always stored; with no ancestor it is stored only when non-empty.
  if (Ancestor) return !Equals(*Ancestor);
  if (AncestorOfOtherKind) return true;
  return GetCount() > 0;
}

void TWideStrings::WriteWideStrings(std::string& Stream) const {
  // Layout: kVaList, then for each string kVaWString, its length in characters as a 32-bit value,
  // and each character low byte first; kVaNull ends the list. Example: "Hi" is written as
  // kVaWString, 2 0 0 0, 'H' 0 'i' 0.
  Stream += kVaList;
  for (int i = 0; i < GetCount(); ++i) {
    const std::u16string w = Get(i);
    Stream += kVaWString;
    putInt32(Stream, static_cast<std::uint32_t>(w.size()));
    for (char16_t c : w) {
      Stream += static_cast<char>(c & 0xFF);
      Stream += static_cast<char>(c >> 8);
    }
  }
  Stream += kVaNull;
}

void TWideStrings::ReadWideStrings(const std::string& Stream, std::size_t& Pos) {
  // The first byte must be kVaList. Because Clear comes later, a wrong first byte leaves the
  // contents unchanged.
  if (*take(Stream, Pos, 1) != kVaList) throw Exception("Invalid property value");
  BeginUpdate();
  // The guard runs EndUpdate on every way out, including a throw partway through. In that case the
  // strings read before the bad value stay in the list.
  struct End {
    TWideStrings* w;
    ~End() { w->EndUpdate(); }
  } end{this};
  Clear();
  for (;;) {
    const char kind = *take(Stream, Pos, 1);
    if (kind == kVaNull) return;
    if (kind == kVaString || kind == kVaLString) {
      // kVaString carries a one-byte length and kVaLString a 32-bit length; in both cases the
      // bytes are converted with wideOf.
      const std::size_t n = kind == kVaString ? static_cast<unsigned char>(*take(Stream, Pos, 1))
                                              : takeInt32(Stream, Pos);
      Add(wideOf(std::string(take(Stream, Pos, n), n)));
    } else if (kind == kVaWString) {
      const std::size_t n = takeInt32(Stream, Pos);
      // All 2 * n bytes are taken at once, so take throws before anything is added if the stream
      // is too short.
      const auto* b = reinterpret_cast<const unsigned char*>(take(Stream, Pos, 2 * n));
      std::u16string w(n, u'\0');
      for (std::size_t i = 0; i < n; ++i)
        w[i] = static_cast<char16_t>(b[2 * i] | (b[2 * i + 1] << 8));
      Add(w);
    } else {
      throw Exception("Invalid property value");
    }
  }
}

void TWideStrings::BeginUpdate() {
  // Only the first BeginUpdate and the EndUpdate that matches it call SetUpdateState.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TWideStrings::EndUpdate() {
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TWideStrings::Exchange(int Index1, int Index2) {
  UpdateScope u(*this);
  // The first string and its object are saved before Put overwrites them. PutObject follows each
  // Put because the default Put reinserts with the old object.
  const std::u16string s1 = Get(Index1);
  TObject* o1 = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, s1);
  PutObject(Index2, o1);
}

void TWideStrings::Move(int CurIndex, int NewIndex) {
  // Moving an item onto itself does nothing. Because the delete happens first, NewIndex refers to
  // positions after the item has been removed.
  if (CurIndex == NewIndex) return;
  UpdateScope u(*this);
  const std::u16string s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
}

int TWideStrings::IndexOf(const std::u16string& S) const {
  for (int i = 0; i < GetCount(); ++i)
    if (CompareTextWide(Get(i), S) == 0) return i;
  return -1;
}

std::u16string TWideStrings::GetTextStr() const {
  std::u16string t;
  for (int i = 0; i < GetCount(); ++i) {
    t += Get(i);
    // Every string, including the last one, is followed by CR LF, so an empty list gives empty
    // text.
    t += u"\r\n";
  }
  return t;
}

void TWideStrings::SetTextStr(const std::u16string& Value) {
  UpdateScope u(*this);
  Clear();
  std::size_t p = 0;
  const std::size_t n = Value.size();
  // A zero character ends the text, just as the end of the string does.
  while (p < n && Value[p] != 0) {
    const std::size_t start = p;
    while (p < n && Value[p] != 0 && !isBreak(Value[p])) ++p;
    Add(Value.substr(start, p - start));
    // A CR LF pair is consumed as one break; any other break character is consumed alone. Example:
    // u"a\r\nb\n" gives "a" and "b", because a trailing break adds no empty string, while
    // u"a\n\nb" gives "a", "" and "b".
    if (p < n && Value[p] == kCR && p + 1 < n && Value[p + 1] == kLF)
      p += 2;
    else if (p < n && Value[p] != 0)
      ++p;
  }
}

char16_t* TWideStrings::GetText() const {
  const std::u16string t = GetTextStr();
  // The caller frees the buffer with StrDisposeW.
  return StrNewW(t.c_str());
}

void TWideStrings::SetText(const char16_t* Text) {
  // A null pointer clears the list.
  SetTextStr(Text ? std::u16string(Text) : std::u16string());
}

// ---- list that keeps its strings ----

std::u16string TWideStringList::Get(int Index) const {
  checkIndex(Index, GetCount());
  // checkIndex throws an Exception before the vector is indexed out of range.
  return FItems[static_cast<std::size_t>(Index)].S;
}

TObject* TWideStringList::GetObject(int Index) const {
  checkIndex(Index, GetCount());
  return FItems[static_cast<std::size_t>(Index)].O;
}

void TWideStringList::Put(int Index, const std::u16string& S) {
  checkIndex(Index, GetCount());
  FItems[static_cast<std::size_t>(Index)].S = S;
}

void TWideStringList::PutObject(int Index, TObject* O) {
  checkIndex(Index, GetCount());
  FItems[static_cast<std::size_t>(Index)].O = O;
}

void TWideStringList::Delete(int Index) {
  checkIndex(Index, GetCount());
  FItems.erase(FItems.begin() + Index);
}

void TWideStringList::Insert(int Index, const std::u16string& S) {
  // Index may equal the count, which appends. A new item starts with a null object.
  if (Index < 0 || Index > GetCount())
    throw Exception("List index out of bounds (" + IntToStr(Index) + ")");
  FItems.insert(FItems.begin() + Index, Item{S, nullptr});
}
