// The sort mark in the header cells of the sorted columns, drawn by a see-through layer over the
// grid's cells so that it shows over whatever the cell painter drew.
#include "extgrid/search/sortmark.h"

#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <string>

namespace {
// A child of the grid's viewport, so Qt deletes it along with the viewport, and InstallSortMarks
// keeps no pointer to it. As a child widget it paints after the viewport's cells, so the marks
// land on top of them.
class TSortMarkLayer : public QWidget {
 public:
  explicit TSortMarkLayer(TExtStringGrid* grid) : QWidget(grid->viewport()), grid_(grid) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // The filter lets the layer follow each resize of the viewport, so it keeps covering the whole
    // cell area.
    grid->viewport()->installEventFilter(this);
    setGeometry(grid->viewport()->rect());
    show();
  }

 protected:
  // Only resizes of the viewport are acted on; every event is still passed on with the base
  // class's answer.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == grid_->viewport() && e->type() == QEvent::Resize)
      setGeometry(grid_->viewport()->rect());
    return QWidget::eventFilter(o, e);
  }
  void paintEvent(QPaintEvent*) override {
    // With Show off the layer stays in place but draws nothing.
    if (!grid_->SortSettings.Show) return;
    TCanvas cv(this);
    PaintSortMarks(*grid_, &cv);
    cv.Release();
  }

 private:
  TExtStringGrid* grid_;
};

// The column's place among the sort columns, -1 when it is not sorted.
int sortMarkIndex(const TExtStringGrid& g, int RCol) {
  // With an index list the place is the column's position in that list, so for SortIndexes {3, 1}
  // column 1 gets place 1. Without one, only the single SortSettings.Column gets place 0.
  if (g.SortIndexes.Count() > 0) return g.SortIndexes.FindIndex(RCol);
  return g.SortSettings.Column >= 0 && g.SortSettings.Column == RCol ? 0 : -1;
}
}  // namespace

void InstallSortMarks(TExtStringGrid& Grid) {
  new TSortMarkLayer(&Grid);
}

void PaintSortMarks(TExtStringGrid& g, TCanvas* Canvas) {
  const TSortSettings& SortSettings = g.SortSettings;
  const int row = SortSettings.Row;
  // Marks need more than two rows and a sort row that lies among the fixed rows.
  if (g.RowCount() <= 2 || g.FixedRows() < 1 || row < 0 || row >= g.FixedRows()) return;
  for (int c = 0; c < g.ColCount(); ++c) {
    if (c < g.FixedCols() && !SortSettings.FixedCols) continue;
    // Scrolling columns left of LeftCol are out of view. Fixed columns are marked only when the
    // FixedCols setting asks for it.
    if (c >= g.FixedCols() && c < g.LeftCol()) continue;
    const int rc = g.RemapCol(c);
    const int idx = sortMarkIndex(g, rc);
    // With IndexShow off, only the first sort column gets a mark.
    if (idx < 0 || (idx >= 1 && !SortSettings.IndexShow)) continue;
    const TRect r = g.CellRect(c, row);
    if (r.Right <= r.Left) continue;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    g.GetCellAlign(rc, row, ha, va);
    Canvas->setFont(g.FixedFont());
    // w is the header text width, clamped to 0 .. cell width - 16. For a cell 80 wide holding text
    // 100 wide, w = 64 and a left-aligned mark sits at Left + 74, just past the text.
    const int w = std::max(0, std::min(r.Width() - 16, Canvas->TextWidth(g.Cells(c, row))));
    int x = r.Left + w + 10;
    if (ha == taRightJustify) x = r.Right - w - 10;
    if (ha == taCenter) x = r.Left + 8;
    int y = r.Top + 8;
    if (va == vtaCenter) y = r.Top + (r.Bottom - r.Top) / 2;
    if (va == vtaBottom) y = r.Bottom - 8;
    DrawSortIndicator(g, Canvas, rc, x, y);
  }
}

void DrawSortIndicator(TExtStringGrid& g, TCanvas* Canvas, int Col, int x, int y) {
  const TSortSettings& s = g.SortSettings;
  const TSortIndexList& SortIndexes = g.SortIndexes;
  const int i = SortIndexes.FindIndex(Col);
  // The numbered mark is drawn only for a column in the index list while IndexShow is on. Any
  // other sorted column gets the plain direction mark from s.Direction.
  if (s.IndexShow && i >= 0) {
    Canvas->Brush()->setColor(s.IndexColor);
    Canvas->Pen()->setColor(clBlack);
    Canvas->Font()->setColor(clBlack);
    Canvas->Font()->setSize(6);
    // Both index glyphs must be set, else the filled triangle is drawn.
    const bool glyphs = !s.IndexUpGlyph.Empty() && !s.IndexDownGlyph.Empty();
    if (SortIndexes.Descending(i)) {
      if (!glyphs)
        Canvas->Polygon({{x - 7, y - 5}, {x + 7, y - 5}, {x, y + 8}});
      else
        Canvas->Draw(x - 7, y - 7, &s.IndexUpGlyph);
      // A clear brush writes the place number (i + 1) over the triangle or glyph without a
      // background box.
      Canvas->Brush()->setStyle(bsClear);
      Canvas->TextOut(x - 2, y - 4, std::to_string(i + 1));
    } else {
      if (!glyphs)
        Canvas->Polygon({{x - 6, y + 8}, {x + 6, y + 8}, {x, y - 4}});
      else
        Canvas->Draw(x - 7, y - 7, &s.IndexDownGlyph);
      Canvas->Brush()->setStyle(bsClear);
      Canvas->TextOut(x - 2, y - 2, std::to_string(i + 1));
    }
    return;
  }
  const bool descending = s.Direction == sdDescending;
  // Without both glyphs, a line-drawn triangle is used, with white and gray edges for a raised
  // look.
  if (s.UpGlyph.Empty() || s.DownGlyph.Empty()) {
    if (descending) {
      Canvas->Pen()->setColor(clWhite);
      Canvas->MoveTo(x + 4, y - 4);
      Canvas->LineTo(x, y + 4);
      Canvas->Pen()->setColor(clGray);
      Canvas->LineTo(x - 4, y - 4);
      Canvas->LineTo(x + 4, y - 4);
    } else {
      Canvas->Pen()->setColor(clWhite);
      Canvas->MoveTo(x - 4, y + 4);
      Canvas->LineTo(x + 4, y + 4);
      Canvas->LineTo(x, y - 4);
      Canvas->Pen()->setColor(clGray);
      Canvas->LineTo(x - 4, y + 4);
    }
    // The pen goes back to black for whoever draws next with this canvas.
    Canvas->Pen()->setColor(clBlack);
  } else {
    Canvas->Draw(x - 4, y - 4, descending ? &s.DownGlyph : &s.UpGlyph);
  }
}
