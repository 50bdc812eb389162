// Reordering the stored rows of a string grid in place, as a sort needs.
#include <utility>

#include "platform/grids.h"

void TStringGrid::PermuteRows(int First, const std::vector<int>& Order) {
  if (First < 0 || Order.empty()) return;
  const size_t first = static_cast<size_t>(First);
  const size_t n = Order.size();
  // Rows past the stored ones are empty; they take part like any other.
  if (rows_.size() < first + n) rows_.resize(first + n);
  // Each cycle of the order moves round once: no row is copied.
  std::vector<bool> done(n, false);
  for (size_t start = 0; start < n; ++start) {
    if (done[start] || static_cast<size_t>(Order[start]) == start) continue;
    TGridRowPtr held = std::move(rows_[first + start]);
    size_t k = start;
    for (;;) {
      done[k] = true;
      const size_t from = static_cast<size_t>(Order[k]);
      if (from == start) {
        rows_[first + k] = std::move(held);
        break;
      }
      rows_[first + k] = std::move(rows_[first + from]);
      k = from;
    }
  }
  InvalidateGrid();
}
