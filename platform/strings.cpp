/*
 * Holds the shared TStrings operations, built only on the virtual Count, Get, Insert and Clear,
 * and the TStringList that keeps lines and their object pointers in two vectors of equal length.
 * Each TStringList change ends in Changed, and BeginUpdate/EndUpdate keep a nesting count so
 * SetUpdateState fires only at the outermost pair.
 */
#include "platform/strings.h"

#include "platform/sysutils.h"
#include "platform/textfile.h"

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), s)) return i;
  return -1;
}

std::string TStrings::Text() const {
  std::string out;
  // Each line, the last included, gets CR LF: "a","b" gives "a\r\nb\r\n"; an empty list gives "".
  for (int i = 0; i < Count(); ++i) out += Get(i) + "\r\n";
  return out;
}

void TStrings::SetText(const std::string& text) {
  // The Clear and the Adds count as one change.
  BeginUpdate();
  Clear();
  for (const auto& l : SplitTextLines(text)) Add(l);
  EndUpdate();
}

void TStrings::Assign(const TStrings& other) {
  BeginUpdate();
  Clear();
  for (int i = 0; i < other.Count(); ++i) AddObject(other.Get(i), other.GetObject(i));
  EndUpdate();
}

void TStrings::BeginUpdate() {
  // Only the step from 0 to 1 starts the update state.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStringList::check(int index) const {
  if (index < 0 || index >= Count())
    throw Exception("List index out of bounds (" + IntToStr(index) + ")");
}
std::string TStringList::Get(int index) const {
  check(index);
  return items_[index];
}
void TStringList::Put(int index, const std::string& s) {
  check(index);
  items_[index] = s;
  Changed();
}
void TStringList::Insert(int index, const std::string& s) {
  // Count itself is allowed, so Add can append.
  if (index < 0 || index > Count())
    throw Exception("List index out of bounds (" + IntToStr(index) + ")");
  items_.insert(items_.begin() + index, s);
  objects_.insert(objects_.begin() + index, nullptr);
  Changed();
}
void TStringList::Delete(int index) {
  check(index);
  items_.erase(items_.begin() + index);
  objects_.erase(objects_.begin() + index);
  Changed();
}
void TStringList::Clear() {
  // An empty list returns without calling Changed.
  if (items_.empty()) return;
  items_.clear();
  objects_.clear();
  Changed();
}
TObject* TStringList::GetObject(int index) const {
  check(index);
  return objects_[index];
}
void TStringList::PutObject(int index, TObject* o) {
  check(index);
  objects_[index] = o;
  Changed();
}
bool TStringList::LoadFromFile(const std::string& name) {
  std::vector<std::string> lines;
  // On a failed read the list stays as it was.
  if (!ReadTextLines(name, lines)) return false;
  items_ = std::move(lines);
  objects_.assign(items_.size(), nullptr);
  Changed();
  return true;
}
bool TStringList::SaveToFile(const std::string& name) const {
  return WriteTextLines(name, items_);
}
