#pragma once
// Lists of wide (UTF-16) strings with the operations of the string list, an 8-bit view of such a
// list, the wide-character buffer routines and a case-insensitive locale comparison.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/strings.h"

constexpr char16_t kLF = 10;
constexpr char16_t kVerticalTab = 11;
constexpr char16_t kFormFeed = 12;
constexpr char16_t kCR = 13;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

// -1, 0 or 1: the two texts compared without regard to case, by the rules of the locale.
int CompareTextWide(const std::u16string& S1, const std::u16string& S2);

// Wide-character buffers: a block of Size characters (zero-filled) preceded by a 32-bit word
// holding the whole block's size in bytes; StrDisposeW frees it.
std::size_t StrLenW(const char16_t* s);
char16_t* StrMoveW(char16_t* Dest, const char16_t* Source, std::size_t Count);
char16_t* StrAllocW(std::size_t Size);
char16_t* StrNewW(const char16_t* Source);
void StrDisposeW(char16_t* s);
// The size word of a block from StrAllocW.
std::uint32_t StrBufSizeW(const char16_t* s);

class TWideStrings;

// The 8-bit view of a wide list: its strings converted to and from the program's code page.
class TAnsiStringsForWideStrings : public TStrings {
 public:
  explicit TAnsiStringsForWideStrings(TWideStrings* w) : FWideStrings(w) {}
  int Count() const override;
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* o) override;

 private:
  TWideStrings* FWideStrings;
};

// A list of wide strings; a descendant keeps the strings (Get, Count, Insert, Delete, Clear).
class TWideStrings {
 public:
  TWideStrings();
  virtual ~TWideStrings();
  TWideStrings(const TWideStrings&) = delete;
  TWideStrings& operator=(const TWideStrings&) = delete;

  virtual std::u16string Get(int Index) const = 0;
  virtual int GetCount() const = 0;
  virtual int GetCapacity() const { return GetCount(); }
  virtual TObject* GetObject(int) const { return nullptr; }
  virtual void Put(int Index, const std::u16string& S);
  virtual void PutObject(int, TObject*) {}
  virtual void SetCapacity(int) {}
  virtual void SetUpdateState(bool) {}
  virtual std::u16string GetTextStr() const;
  virtual void SetTextStr(const std::u16string& Value);
  virtual int Add(const std::u16string& S);
  virtual int AddObject(const std::u16string& S, TObject* O);
  virtual void AddStrings(const TStrings& Strings);
  virtual void AddStrings(const TWideStrings& Strings);
  virtual void Clear() = 0;
  virtual void Delete(int Index) = 0;
  virtual void Exchange(int Index1, int Index2);
  virtual int IndexOf(const std::u16string& S) const;
  virtual void Insert(int Index, const std::u16string& S) = 0;
  virtual void Move(int CurIndex, int NewIndex);

  void InsertObject(int Index, const std::u16string& S, TObject* O);
  // Replaces the contents with a wide or an 8-bit list's strings.
  void Assign(const TWideStrings& Source);
  void Assign(const TStrings& Source);
  // Fills an 8-bit list or another wide list with this list's strings.
  void AssignTo(TStrings& Dest) const;
  void AssignTo(TWideStrings& Dest) const;
  bool Equals(const TWideStrings& Other) const;
  // The "WideStrings" property of a form resource: whether it is written against an ancestor
  // (a wide list, or another kind of ancestor: AncestorOfOtherKind, or none), writing it as the
  // class library's list of wide-string values, and reading it back (8-bit string values are
  // converted). Reading raises Exception on a value it cannot read; Pos ends after the list.
  bool StoresWideStrings(const TWideStrings* Ancestor, bool AncestorOfOtherKind = false) const;
  void WriteWideStrings(std::string& Stream) const;
  void ReadWideStrings(const std::string& Stream, std::size_t& Pos);
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // The text in a new buffer from StrNewW.
  char16_t* GetText() const;
  void SetText(const char16_t* Text);

  int Count() const { return GetCount(); }
  std::u16string Strings(int i) const { return Get(i); }
  std::u16string Text() const { return GetTextStr(); }
  void setText(const std::u16string& t) { SetTextStr(t); }
  TAnsiStringsForWideStrings& AnsiStrings() { return *FAnsiStrings; }
  void setAnsiStrings(const TStrings& s) { FAnsiStrings->Assign(s); }
  int Language() const { return FLanguage; }
  virtual void SetLanguage(int Value) { FLanguage = Value; }

 private:
  std::unique_ptr<TAnsiStringsForWideStrings> FAnsiStrings;
  int FUpdateCount = 0;
  int FLanguage = 0;
};

// A wide list that keeps its strings and objects itself.
class TWideStringList : public TWideStrings {
 public:
  std::u16string Get(int Index) const override;
  int GetCount() const override { return static_cast<int>(FItems.size()); }
  TObject* GetObject(int Index) const override;
  void Put(int Index, const std::u16string& S) override;
  void PutObject(int Index, TObject* O) override;
  void Clear() override { FItems.clear(); }
  void Delete(int Index) override;
  void Insert(int Index, const std::u16string& S) override;

 private:
  struct Item {
    std::u16string S;
    TObject* O = nullptr;
  };
  std::vector<Item> FItems;
};
