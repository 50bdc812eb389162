#pragma once
// A list of integers with a change notification, as the grid keeps its column widths, sort
// indexes, merged columns and row marks.
#include <functional>
#include <vector>

class TIntList {
 public:
  TIntList(int col = 0, int row = 0) : FCol(col), FRow(row) {}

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
  void Insert(int i, int v) {
    items_.insert(items_.begin() + i, v);
    changed();
  }
  void Delete(int i) {
    items_.erase(items_.begin() + i);
    changed();
  }
  void Clear() {
    items_.clear();
    changed();
  }
  int IndexOf(int v) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<size_t>(i)] == v) return i;
    return -1;
  }
  bool HasValue(int v) const { return IndexOf(v) >= 0; }
  const std::vector<int>& Values() const { return items_; }
  int Col() const { return FCol; }
  int Row() const { return FRow; }

  std::function<void()> OnChange;

 private:
  void changed() {
    if (OnChange) OnChange();
  }
  std::vector<int> items_;
  int FCol;
  int FRow;
};
