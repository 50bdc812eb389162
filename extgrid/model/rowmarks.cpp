// The marks kept by row (modified rows, the disjunct row selection and its order) follow their
// rows when rows go, hide, come back or open up.
#include <algorithm>

#include "extgrid/ExtGrid.h"

namespace {
// Drops the entries at the listed indexes (ascending) in one pass.
template <class V>
void dropAt(V& v, const std::vector<int>& rows) {
  size_t w = std::min(rows.empty() ? v.size() : static_cast<size_t>(rows.front()), v.size());
  size_t k = 0;
  for (size_t r = w; r < v.size(); ++r) {
    while (k < rows.size() && static_cast<size_t>(rows[k]) < r) ++k;
    if (k < rows.size() && static_cast<size_t>(rows[k]) == r) continue;
    v[w++] = v[r];
  }
  v.resize(w);
}

// Opens entries at the listed final indexes (ascending), each taking Value(k).
template <class V, class F>
void openAt(V& v, const std::vector<int>& at, F value) {
  V out;
  out.reserve(v.size() + at.size());
  size_t src = 0;
  size_t k = 0;
  for (size_t w = 0; src < v.size() || k < at.size(); ++w) {
    if (k < at.size() && static_cast<size_t>(at[k]) == w)
      out.push_back(value(k++));
    else if (src < v.size())
      out.push_back(v[src++]);
    else
      out.push_back(typename V::value_type{});
  }
  v = std::move(out);
}

// Renumbers row numbers after the listed rows (ascending) went; the listed ones drop out.
void renumberAfterRemoval(TIntList& list, const std::vector<int>& rows) {
  std::vector<int> out;
  for (int v : list.Values()) {
    const auto it = std::lower_bound(rows.begin(), rows.end(), v);
    if (it != rows.end() && *it == v) continue;
    out.push_back(v - static_cast<int>(it - rows.begin()));
  }
  list.setValues(std::move(out));
}

// Renumbers row numbers after rows opened at the listed final places (ascending).
void renumberAfterInsertion(TIntList& list, const std::vector<int>& at) {
  // Inserted row k stands before the old row at[k] - k.
  std::vector<int> before(at.size());
  for (size_t k = 0; k < at.size(); ++k) before[k] = at[k] - static_cast<int>(k);
  std::vector<int> out;
  for (int v : list.Values())
    out.push_back(
        v + static_cast<int>(std::upper_bound(before.begin(), before.end(), v) - before.begin()));
  list.setValues(std::move(out));
}
}  // namespace

void TExtStringGrid::rowMarksRemoved(const std::vector<int>& Rows, bool Gone) {
  if (Rows.empty()) return;
  if (FModifiedRows.Count() > 0) {
    std::vector<int> mods = FModifiedRows.Values();
    dropAt(mods, Rows);
    FModifiedRows.setValues(std::move(mods));
  }
  if (!MouseActions.RowSelectPersistent) {
    dropAt(FRowSelect, Rows);
    renumberAfterRemoval(FSelectedRows, Rows);
  } else if (Gone && (!FRowSelect.empty() || FSelectedRows.Count() > 0)) {
    // Persistent marks count real rows: a hidden row keeps its mark, a removed one loses it.
    std::vector<int> reals(Rows);
    if (!FGridItems.empty())
      for (int& r : reals) r = RemapRowInv(r);
    dropAt(FRowSelect, reals);
    renumberAfterRemoval(FSelectedRows, reals);
  }
}

void TExtStringGrid::rowMarksInserted(const std::vector<int>& At,
                                      const std::vector<TRowMarks>* Marks) {
  if (At.empty()) return;
  const auto markOf = [&](size_t k) { return Marks ? (*Marks)[k] : TRowMarks{}; };
  bool anyModified = false;
  bool anySelected = false;
  for (size_t k = 0; k < At.size(); ++k) {
    anyModified = anyModified || markOf(k).Modified;
    anySelected = anySelected || markOf(k).Selected;
  }
  if (FModifiedRows.Count() > 0 || anyModified) {
    std::vector<int> mods = FModifiedRows.Values();
    openAt(mods, At, [&](size_t k) { return markOf(k).Modified ? 1 : 0; });
    FModifiedRows.setValues(std::move(mods));
  }
  // Persistent marks count real rows, which showing hidden rows leaves as they were; new rows
  // open real rows only where none is hidden.
  const bool byDisplay = !MouseActions.RowSelectPersistent;
  if (!byDisplay && (Marks || !FGridItems.empty())) return;
  if (!FRowSelect.empty() || anySelected)
    openAt(FRowSelect, At, [&](size_t k) { return byDisplay && markOf(k).Selected; });
  renumberAfterInsertion(FSelectedRows, At);
  if (byDisplay && anySelected)
    for (size_t k = 0; k < At.size(); ++k)
      if (markOf(k).Selected) FSelectedRows.Add(At[k]);
}
