// Column functions and the footer row computed from them.
#include <functional>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/rowmarker.h"

namespace {
// Walks the used rows of a range: node and summary rows of a grouped grid and the covered cells
// of merges are left out, and so are cells that hold no number.
void forEachValue(TExtStringGrid& g, int ACol, int FromRow, int ToRow,
                  const std::function<void(double)>& use) {
  const int limit = g.FloatingFooter.Visible ? g.RowCount() - 1 : g.RowCount();
  const bool allRows = ToRow > limit;
  g.ExportNotification(esExportStart, -1);
  for (int r = FromRow; r <= ToRow; ++r) {
    const int tested = allRows ? g.DisplRowIndex(r) : r;
    const bool hidden = allRows && g.IsHiddenRow(r);
    if (!hidden && g.GroupColumn != -1 && (g.IsNode(tested) || g.IsSummary(tested))) continue;
    if (!hidden && !g.IsBaseCell(ACol, tested)) continue;
    double v = 0;
    try {
      v = allRows ? g.GetAllFloats(ACol, r) : g.GetFloats(ACol, r);
    } catch (const EExtGridError&) {
      continue;
    }
    g.ExportNotification(esExportNewRow, r);
    use(v);
  }
  g.ExportNotification(esExportDone, -1);
}

// A row the grouping put in, shown or hidden: a header, a sub-group header or a summary. It
// stands for its rows and is never one of them.
bool isMarkerRow(TExtStringGrid& g, int Real) {
  const TCellGraphic* m = rowMarker(g, Real);
  return m && (m->CellType == ctSummary || g.GroupColumn != -1 || m->CellVar >= 0);
}

// Walks the footer's rows: every real row that shows neither as a fixed row nor as the footer's
// own and is no row the grouping put in, hidden ones too when the footer counts them.
void forEachFooterRow(TExtStringGrid& g, int FirstRow, const std::function<void(int)>& use) {
  const int footerRow = g.RowCount() - 1;
  const bool withHidden = g.FloatingFooter.CalculateHiddenRows;
  for (int r = 0; r < g.RowCount() + g.NumHiddenRows(); ++r) {
    const bool hidden = g.IsHiddenRow(r);
    if (hidden && !withHidden) continue;
    if (!hidden) {
      const int d = g.DisplRowIndex(r);
      if (d < FirstRow || d >= footerRow) continue;
    }
    if (isMarkerRow(g, r)) continue;
    use(r);
  }
}

// The footer's addends: the numbers of its rows, merges' covered cells left out.
void forEachFooterValue(TExtStringGrid& g, int ACol, int FirstRow,
                        const std::function<void(double)>& use) {
  g.ExportNotification(esExportStart, -1);
  forEachFooterRow(g, FirstRow, [&](int r) {
    if (!g.IsHiddenRow(r) && !g.IsBaseCell(ACol, g.DisplRowIndex(r))) return;
    double v = 0;
    try {
      v = g.GetAllFloats(ACol, r);
    } catch (const EExtGridError&) {
      return;
    }
    g.ExportNotification(esExportNewRow, r);
    use(v);
  });
  g.ExportNotification(esExportDone, -1);
}

using ValueWalk = std::function<void(const std::function<void(double)>&)>;

double sumOf(const ValueWalk& walk) {
  double sum = 0;
  walk([&](double v) { sum += v; });
  return sum;
}

// Only cells that hold numbers count: a text first cell neither starts the minimum at 0 nor
// raises, and the average divides by the count of numbers.
double avgOf(const ValueWalk& walk) {
  double sum = 0;
  int n = 0;
  walk([&](double v) {
    sum += v;
    ++n;
  });
  return n > 0 ? sum / n : 0;
}

double extremeOf(const ValueWalk& walk, bool lowest) {
  double m = 0;
  bool any = false;
  walk([&](double v) {
    if (!any || (lowest ? v < m : v > m)) m = v;
    any = true;
  });
  return m;
}

}  // namespace

double TExtStringGrid::ColumnSum(int ACol, int FromRow, int ToRow) {
  return sumOf([&](const auto& use) { forEachValue(*this, ACol, FromRow, ToRow, use); });
}

double TExtStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow) {
  return avgOf([&](const auto& use) { forEachValue(*this, ACol, FromRow, ToRow, use); });
}

double TExtStringGrid::ColumnMin(int ACol, int FromRow, int ToRow) {
  return extremeOf([&](const auto& use) { forEachValue(*this, ACol, FromRow, ToRow, use); }, true);
}

double TExtStringGrid::ColumnMax(int ACol, int FromRow, int ToRow) {
  return extremeOf([&](const auto& use) { forEachValue(*this, ACol, FromRow, ToRow, use); }, false);
}

void TExtStringGrid::CalcFooter(int ACol) {
  DoCalcFooter(ACol);
}

void TExtStringGrid::DoCalcFooter(int ACol) {
  if (!FloatingFooter.Visible || FloatingFooter.FooterStyle != fsFixedLastRow ||
      !FloatingFooter.EnableCalculation)
    return;
  const int last = RowCount() - 1;
  const int h = FloatingFooter.CalculateHiddenRows ? NumHiddenRows() : 0;
  const int from = ACol == -1 ? 0 : ACol;
  const int to = ACol == -1 ? TotalColCount() - 1 : ACol;
  for (int c = from; c <= to; ++c) {
    if (!HasCellProperties(c, last)) continue;
    // The fixed rows the grid answers, as every other walk over the rows passes them over.
    const int top = walkFixedRows();
    // Walked by real rows whatever is hidden, so that the footer's own cell is never an addend.
    const ValueWalk addends = [&](const std::function<void(double)>& use) {
      forEachFooterValue(*this, c, top, use);
    };
    switch (GetCellProperties(c, last)->CalcType()) {
      case acSUM:
        SetFloats(c, last, sumOf(addends));
        break;
      case acAVG:
        SetFloats(c, last, avgOf(addends));
        break;
      case acMIN:
        SetFloats(c, last, extremeOf(addends, true));
        break;
      case acMAX:
        SetFloats(c, last, extremeOf(addends, false));
        break;
      case acCOUNT: {
        int count = 0;
        forEachFooterRow(*this, top, [&](int) { ++count; });
        SetFloats(c, last, count);
        break;
      }
      case acCUSTOM: {
        std::string value;
        if (OnFooterCalc)
          OnFooterCalc(this, c, RowCount() + h - 1, value);
        else if (FloatingFooter.OnCalcFooter)
          FloatingFooter.OnCalcFooter(this, c, RowCount() + h - 1, value);
        setCells(c, last, value);
        break;
      }
      default:
        break;
    }
  }
}
