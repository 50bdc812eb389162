#pragma once
// A list of integers with a change notification, as the grid keeps its column widths, sort
// indexes, merged columns and row marks; and its sort-index form.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TIntList {
 public:
  using TChangeEvent = std::function<void(TIntList* Sender, int Col, int Row)>;

  TIntList(int col = 0, int row = 0) : FCol(col), FRow(row) {}
  virtual ~TIntList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  int Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  int operator[](int i) const { return Items(i); }
  void setItems(int i, int v) {
    items_.at(static_cast<size_t>(i)) = v;
    changed();
  }
  int Add(int v) {
    items_.push_back(v);
    changed();
    return Count() - 1;
  }
  // Inserting and clearing are quiet: the owner rebuilds what depends on the list itself.
  void Insert(int i, int v) { items_.insert(items_.begin() + i, v); }
  void Delete(int i) {
    items_.erase(items_.begin() + i);
    changed();
  }
  void Clear() { items_.clear(); }
  // The first occurrence goes (with its change notification); an absent value changes nothing.
  void DeleteValue(int v) {
    const int i = IndexOf(v);
    if (i >= 0) Delete(i);
  }
  int IndexOf(int v) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<size_t>(i)] == v) return i;
    return -1;
  }
  bool HasValue(int v) const { return IndexOf(v) >= 0; }
  const std::vector<int>& Values() const { return items_; }
  // Replaces every value at once, quietly as Insert does.
  void setValues(std::vector<int> v) { items_ = std::move(v); }
  int Col() const { return FCol; }
  int Row() const { return FRow; }

  // The values as decimal text joined by ",".
  std::string StrValue() const;
  // Comma text; each piece must be a whole integer (EConvertError otherwise, the values read
  // so far stay), each appended with its own change notification.
  void setStrValue(const std::string& Value);

  TChangeEvent OnChange;

 private:
  void changed() {
    if (OnChange) OnChange(this, FCol, FRow);
  }
  std::vector<int> items_;
  int FCol;
  int FRow;
};

// One entry per sorted column: the column number in bits 0-30, bit 31 set for descending.
class TSortIndexList : public TIntList {
 public:
  using TIntList::TIntList;
  static constexpr uint32_t kDescending = 0x80000000u;

  void AddIndex(int Col, bool Ascending) {
    Add(Ascending ? Col : static_cast<int>(static_cast<uint32_t>(Col) | kDescending));
  }
  int FindIndex(int Col) const {
    for (int i = 0; i < Count(); ++i)
      if (SortColumns(i) == Col) return i;
    return -1;
  }
  void ToggleIndex(int Col) {
    const int i = FindIndex(Col);
    if (i >= 0) setItems(i, static_cast<int>(static_cast<uint32_t>(Items(i)) ^ kDescending));
  }
  int SortColumns(int i) const {
    return static_cast<int>(static_cast<uint32_t>(Items(i)) & ~kDescending);
  }
  bool Descending(int i) const { return (static_cast<uint32_t>(Items(i)) & kDescending) != 0; }
};
