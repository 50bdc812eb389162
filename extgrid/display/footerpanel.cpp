// The footer panel and the footer options that act at once.
#include "extgrid/display/FooterPanel.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "platform/codepage.h"

TFooterPanel::TFooterPanel(TExtStringGrid* grid) : QWidget(grid), grid_(grid) {
  setMouseTracking(true);
  // paintEvent fills its whole area itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Place();
}

void TFooterPanel::Place() {
  // The height is FloatingFooter.Height - 1 and never below 0. With no height, or with the footer
  // off, the panel hides.
  const int h = grid_->FloatingFooter.Visible ? std::max(grid_->FloatingFooter.Height - 1, 0) : 0;
  const QRect vp = grid_->viewport()->geometry();
  // The panel sits just below the viewport, in the bottom margin that SetFloatingFooterVisible
  // reserves.
  setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
  setVisible(h > 0);
}

int TFooterPanel::areaWidth() const {
  int w = 0;
  // The fixed columns come first, then the scrolled columns from LeftCol on, in the order
  // PaintLastRow and ColumnAt walk them. The sum may be wider than the panel.
  for (int c = 0; c < grid_->FixedCols(); ++c) w += grid_->ColWidths(c);
  for (int c = std::max(grid_->LeftCol(), grid_->FixedCols()); c < grid_->ColCount(); ++c)
    w += grid_->ColWidths(c);
  return w;
}

// ColumnAt returns the first column whose running right edge reaches x, and -1 past the last
// column. For example, with one fixed column and widths of 64: x = 64 gives column 0, and x = 70
// with LeftCol 3 gives column 3.
int TFooterPanel::ColumnAt(int x) const {
  int sum = 0;
  int counted = 0;
  auto step = [&](int c) {
    sum += grid_->ColWidths(c);
    ++counted;
    return sum >= x;
  };
  for (int c = 0; c < grid_->FixedCols(); ++c)
    if (step(c)) return counted - 1;
  for (int c = std::max(grid_->LeftCol(), grid_->FixedCols()); c < grid_->ColCount(); ++c)
    if (step(c)) return c;
  return -1;
}

void TFooterPanel::frameRaised(TCanvas* cv, const TRect& r) {
  // Grey along the bottom and right, white along the left and top.
  cv->Pen()->setColor(clGray);
  cv->MoveTo(r.Left, r.Bottom - 1);
  cv->LineTo(r.Right - 1, r.Bottom - 1);
  cv->LineTo(r.Right - 1, r.Top - 1);
  cv->Pen()->setColor(clWhite);
  cv->MoveTo(r.Left, r.Bottom - 1);
  cv->LineTo(r.Left, r.Top);
  cv->LineTo(r.Right - 1, r.Top);
}

int TFooterPanel::PaintLastRow(TCanvas* cv) {
  TExtStringGrid& g = *grid_;
  const int last = g.RowCount() - 1;
  const int h = height();
  std::vector<int> cols;
  for (int c = 0; c < g.FixedCols(); ++c) cols.push_back(c);
  for (int c = std::max(g.LeftCol(), g.FixedCols()); c < g.ColCount(); ++c) cols.push_back(c);
  int x = 0;
  for (int c : cols) {
    const int w = g.ColWidths(c);
    // The first pass draws only the column separators; a grey right edge is added only with
    // goFixedVertLine.
    cv->Pen()->setColor(clWhite);
    cv->MoveTo(x, 0);
    cv->LineTo(x, h);
    if (g.Options().Contains(goFixedVertLine)) {
      cv->Pen()->setColor(clGray);
      cv->MoveTo(x + w - 1, 0);
      cv->LineTo(x + w - 1, h);
    }
    x += w;
  }
  x = 0;
  for (int c : cols) {
    const int w = g.ColWidths(c);
    const TPoint span = g.CellSpan(c, last);
    int right = x + w - 1;
    // A merged footer cell reaches over span.X more columns, stopping at ColCount. For example,
    // span.X = 2 adds the widths of c + 1 and c + 2.
    if (span.X > 0)
      for (int k = 1; k <= span.X && c + k < g.ColCount(); ++k) right += g.ColWidths(c + k);
    const TRect r = Rect(x, 0, right, h);
    if (g.IsBaseCell(c, last)) {
      // Fixed columns skip the colour hooks and draw as fixed cells.
      if (c < g.FixedCols()) {
        g.DrawGridCell(cv, c, last, r, TGridDrawState{gdFixed});
      } else {
        // The brush starts at clNone, so the cell is filled only when the handler sets a colour.
        // The handler gets the row before the remapped column.
        if (g.OnGetCellColor) {
          TBrush brush;
          brush.setColor(clNone);
          TFont font;
          font.Assign(*g.Font());
          g.OnGetCellColor(&g, last, g.RemapCol(c), TGridDrawState{gdFixed}, &brush, &font);
          if (brush.Color() != clNone) {
            cv->Brush()->setColor(brush.Color());
            cv->FillRect(r);
          }
        }
        // A cell's own colour is painted over the handler's colour.
        if (g.GetColors(c, last) != clNone) {
          cv->Brush()->setColor(g.GetColors(c, last));
          cv->FillRect(r);
        }
        // OnFooterPaint, when set, replaces the grid's own cell drawing.
        if (g.OnFooterPaint)
          g.OnFooterPaint(&g, c, cv, r);
        else
          g.DrawGridCell(cv, c, last, r, TGridDrawState{gdFixed});
      }
    }
    x += w + 1;
  }
  return areaWidth();
}

int TFooterPanel::PaintColPreview(TCanvas* cv) {
  TExtStringGrid& g = *grid_;
  const TRect r = Rect(0, 0, areaWidth(), height());
  frameRaised(cv, r);
  const TColor keep = g.SelectionTextColor;
  // The preview of the current row's cell is drawn with SelectionTextColor set to black, and the
  // grid's value is put back afterwards.
  g.SelectionTextColor = clBlack;
  const int c = g.FloatingFooter.Column;
  if (g.OnFooterPaint)
    g.OnFooterPaint(&g, c, cv, r);
  else
    g.DrawGridCell(cv, c, g.Row(), r, TGridDrawState{});
  g.SelectionTextColor = keep;
  return r.Right;
}

int TFooterPanel::PaintCustomPreview(TCanvas* cv) {
  TExtStringGrid& g = *grid_;
  TRect r = Rect(0, 0, areaWidth(), height());
  frameRaised(cv, r);
  const TColor keep = g.SelectionTextColor;
  g.SelectionTextColor = clBlack;
  cv->Font()->Assign(*g.Font());
  TRect t = r;
  t.Top += 2;
  // The template's column tags are filled from the current row before it is drawn as formatted
  // text.
  g.HTMLDraw(cv, g.HTMLColReplace(g.FloatingFooter.CustomTemplate), t, false, false, false,
             !g.EnhTextSize, g.URLColor);
  g.SelectionTextColor = keep;
  return r.Right;
}

void TFooterPanel::paintEvent(QPaintEvent*) {
  TCanvas cv(this);
  const int w = width();
  // The footer colour covers the columns up to the panel's width; the grid's colour fills the
  // rest.
  const int area = std::min(areaWidth(), w);
  cv.Brush()->setColor(grid_->FloatingFooter.Color);
  cv.FillRect(Rect(0, 0, area, height()));
  cv.Brush()->setColor(grid_->Color());
  cv.FillRect(Rect(area, 0, w, height()));
  int painted = w;
  switch (grid_->FloatingFooter.FooterStyle) {
    case fsFixedLastRow:
      painted = PaintLastRow(&cv);
      break;
    case fsColumnPreview:
      painted = PaintColPreview(&cv);
      break;
    case fsCustomPreview:
      painted = PaintCustomPreview(&cv);
      break;
  }
  // The border line runs along the top only as far as the painting method reports.
  if (grid_->FloatingFooter.BorderColor != clNone) {
    cv.Pen()->setColor(grid_->FloatingFooter.BorderColor);
    cv.MoveTo(0, 0);
    cv.LineTo(painted, 0);
  }
  cv.Release();
}

void TFooterPanel::mouseReleaseEvent(QMouseEvent* e) {
  if (grid_->OnClick) grid_->OnClick(grid_);
  const int c = ColumnAt(static_cast<int>(e->position().x()));
  // The click is reported as the last row and the column under the mouse, or -1 past the columns.
  if (grid_->OnClickCell) grid_->OnClickCell(grid_, grid_->RowCount() - 1, c);
}

void TFooterPanel::mouseMoveEvent(QMouseEvent* e) {
  if (!grid_->FloatingFooter.ShowHint) return;
  // Crossing into another column hides the tip, so the next ToolTip event asks for that column's
  // hint.
  if (ColumnAt(static_cast<int>(e->position().x())) != lastHintCol_) QToolTip::hideText();
}

void TFooterPanel::leaveEvent(QEvent*) {
  lastHintCol_ = -1;
}

bool TFooterPanel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    const int c = ColumnAt(he->pos().x());
    std::string hint;
    // OnGridHint is asked only over a column, and an empty hint hides any tip.
    if (grid_->OnGridHint && c >= 0) grid_->OnGridHint(grid_, grid_->RowCount() - 1, c, hint);
    lastHintCol_ = grid_->FloatingFooter.ShowHint ? c : -1;
    if (grid_->FloatingFooter.ShowHint && !hint.empty())
      QToolTip::showText(he->globalPos(), toQ(hint), this);
    else
      QToolTip::hideText();
    // Returning true consumes the event, so QWidget shows no tip of its own.
    return true;
  }
  return QWidget::event(e);
}

// ---- grid side ----

TFooterPanel* TExtStringGrid::FooterPanel() {
  // The panel is created on first use, as a child of the grid.
  if (!FFooterPanel) FFooterPanel = new TFooterPanel(this);
  return FFooterPanel;
}

void TExtStringGrid::SetFloatingFooterVisible(bool V) {
  FloatingFooter.Visible = V;
  const int h = V ? std::max(FloatingFooter.Height - 1, 0) : 0;
  // The reserved margin uses the same height formula as Place, so the panel fills it exactly.
  setViewportMargins(0, 0, 0, h);
  FooterPanel()->Place();
  // With fsFixedLastRow, the grid hides its last row and counts it as one fixed footer; the panel
  // draws that row instead.
  FFixedFooters = V && FloatingFooter.FooterStyle == fsFixedLastRow ? 1 : 0;
  setHideLastRow(FloatingFooter.FooterStyle == fsFixedLastRow && V);
  Invalidate();
}

void TExtStringGrid::SetFooterStyle(TFooterStyle Value) {
  FloatingFooter.FooterStyle = Value;
  setHideLastRow(Value == fsFixedLastRow && FloatingFooter.Visible);
  FFixedFooters = FloatingFooter.Visible && Value == fsFixedLastRow ? 1 : 0;
  Invalidate();
  UpdateFooter();
}

void TExtStringGrid::UpdateFooter() {
  if (FFooterPanel) FFooterPanel->update();
}

void TExtStringGrid::FloatFooterUpdate() {
  UpdateFooter();
}

// Each "<#n>" with a valid column n becomes Cells(n, Row()), and a tag with an invalid number
// vanishes. For example, "Total: <#2>" with "15" in column 2 gives "Total: 15". An unclosed "<#"
// ends the scan, and the rest is copied as it is.
std::string TExtStringGrid::HTMLColReplace(const std::string& Template) {
  std::string s = Template;
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t open = s.find("<#", pos);
    if (open == std::string::npos) break;
    const size_t close = s.find('>', open);
    if (close == std::string::npos) break;
    out += s.substr(pos, open - pos);
    const std::string number = s.substr(open + 2, close - open - 2);
    int c = 0;
    if (TryStrToInt(number, c) && c >= 0 && c < ColCount()) out += Cells(c, Row());
    pos = close + 1;
  }
  return out + s.substr(pos);
}
