#pragma once
// Holds the grid's painting lock (its update count) for the life of an operation, also when a
// step throws. A sort run inside locks painting too (BeginUpdate), and its EndUpdate leaves the
// window's updates off while this lock still counts: the last lock out turns them on again.
#include "extgrid/ExtGrid.h"

class GridPaintLock {
 public:
  GridPaintLock(TExtStringGrid& grid, int& count) : grid_(grid), count_(count) { ++count_; }
  ~GridPaintLock() {
    if (--count_ > 0 || grid_.viewport()->updatesEnabled()) return;
    grid_.viewport()->setUpdatesEnabled(true);
    grid_.InvalidateGrid();
  }
  GridPaintLock(const GridPaintLock&) = delete;
  GridPaintLock& operator=(const GridPaintLock&) = delete;

 private:
  TExtStringGrid& grid_;
  int& count_;
};
