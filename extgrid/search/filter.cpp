// Filtering: the rows whose cells fail the grid's conditions are hidden (with everything they
// hold) and come back when the filter is switched off.
#include <cmath>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtUtil.h"
#include "platform/codepage.h"

void TFilterData::Assign(const TObject* Source) {
  const auto* src = dynamic_cast<const TFilterData*>(Source);
  if (!src) return;
  Column = src->Column;
  Condition = src->Condition;
  CaseSensitive = src->CaseSensitive;
  Data = src->Data;
  Prefix = src->Prefix;
  Suffix = src->Suffix;
  Operation = src->Operation;
}

std::string TExtStringGrid::filterText(const TFilterData& fd, int ARow) {
  std::string s;
  switch (fd.Data) {
    case fcNormal:
      s = GridCells(fd.Column, ARow);
      break;
    case fcStripHTML:
      s = GetStrippedCell(fd.Column, ARow);
      break;
    case fcCalculated:
      s = GridCells(fd.Column, ARow);
      CalcCell(fd.Column, ARow, s);
      break;
    default:
      CellTextInto(fd.Column, ARow, s);
      break;
  }
  if (s.find("|\\") != std::string::npos) s = fromWide(DecodeWideStr(s));
  if (!fd.Prefix.empty() && s.compare(0, fd.Prefix.size(), fd.Prefix) == 0)
    s.erase(0, fd.Prefix.size());
  if (!fd.Suffix.empty()) {
    const size_t p = s.find(fd.Suffix);
    if (p != std::string::npos && p + fd.Suffix.size() == s.size()) s.erase(p);
  }
  return s;
}

bool TExtStringGrid::MatchFilter(int ARow) {
  bool result = true;
  for (int i = 0; i < Filter.Count(); ++i) {
    const TFilterData& fd = *Filter.Items(i);
    bool t = false;
    try {
      t = MatchStrEx(fd.Condition, filterText(fd, ARow), fd.CaseSensitive);
    } catch (const std::exception&) {
      t = false;
    }
    bool stop = false;
    switch (fd.Operation) {
      case foSHORT:
        result = t;
        stop = !t;
        break;
      case foNONE:
        result = t;
        break;
      case foAND:
        result = result && t;
        break;
      case foXOR:
        result = result != t;
        break;
      case foOR:
        result = result || t;
        break;
    }
    if (stop) break;
  }
  if (OnCustomFilter) OnCustomFilter(this, ARow, result);
  return result;
}

void TExtStringGrid::ApplyFilter() {
  // The header rows FixedRowAlways keeps are never filtered, also while no other row shows.
  const int first = walkFixedRows();
  const int end = RowCount() - FFixedFooters;
  const int n = end - first;
  auto progress = [&](int done) {
    if (OnFilterProgress && n > 0)
      OnFilterProgress(this, static_cast<std::int16_t>(std::lround(100.0 * done / n)));
  };
  TIntList failed;
  for (int r = first; r < end; ++r) {
    if (!MatchFilter(r)) failed.Add(r);
    progress(r - first + 1);
  }
  HideRowList(failed);
  progress(n);
}

void TExtStringGrid::SetFilterActive(bool Value) {
  if (Value != FFilterActive) {
    FFilterActive = Value;
    if (Value) {
      FFilterFixedRows = walkFixedRows();
      // Rows hidden in contracted nodes come back first, so every row is tested.
      if (NumHiddenRows() > 0) {
        ExpandAll();
        UnHideRowList();
      }
      BeginUpdate();
      try {
        ApplyFilter();
      } catch (...) {
        EndUpdate();
        throw;
      }
      EndUpdate();
      FSelHidden = false;
    } else {
      UnHideRowList();
      // FixedRowAlways gave its fixed rows back with the rows; without it the platform's count
      // is what the filter found.
      if (!FixedRowAlways && FixedRows() != FFilterFixedRows && FFilterFixedRows < RowCount())
        setFixedRows(FFilterFixedRows);
      if (FSelHidden) UnHideSelection();
    }
  }
  CalcFooter(-1);
}
