// The sort-direction mark of a sorted column's header cell.
#include "extgrid/ExtGrid.h"

namespace {
// Draws a column's sort mark centred near (x, y). With IndexShow and the column listed in
// FSortIndexes, it draws a filled triangle or the index glyphs, then the column's position in the
// sort order as small black text. Otherwise it draws an outline triangle in white and gray, or the
// up/down glyphs, by SortSettings.Direction. A glyph pair is used only when both of its bitmaps
// are loaded. glyphAt draws a transparent copy, leaving the source bitmap's own settings as they
// are.
void triangle(TCanvas* c, TPoint a, TPoint b, TPoint d) {
  c->Polygon({a, b, d});
}

void glyphAt(TCanvas* c, const TBitmap& b, int x, int y) {
  TBitmap copy;
  copy.Assign(b);
  copy.setTransparent(true);
  c->Draw(x, y, &copy);
}
}  // namespace

void TExtStringGrid::DrawSortIndicator(TCanvas* Canvas, int Col, int x, int y) {
  TCanvasStateSaver keep(Canvas);
  const int pos = FSortIndexes.FindIndex(Col);
  if (SortSettings.IndexShow && pos >= 0) {
    const bool descending = FSortIndexes.Descending(pos);
    Canvas->Brush()->setColor(SortSettings.IndexColor);
    Canvas->Font()->setColor(clBlack);
    Canvas->Font()->setSize(6);
    Canvas->Pen()->setColor(clBlack);
    const bool glyphs = !SortSettings.IndexUpGlyph.Empty() && !SortSettings.IndexDownGlyph.Empty();
    // Positions are shown 1-based, so the first sort column shows 1.
    const std::string number = std::to_string(pos + 1);
    if (descending) {
      if (!glyphs)
        triangle(Canvas, {x - 7, y - 5}, {x + 7, y - 5}, {x, y + 8});
      else
        glyphAt(Canvas, SortSettings.IndexUpGlyph, x - 7, y - 7);
      // A clear brush lets the number sit on the triangle or glyph without a filled box behind it.
      Canvas->Brush()->setStyle(bsClear);
      Canvas->TextOut(x - 2, y - 4, number);
    } else {
      if (!glyphs)
        triangle(Canvas, {x - 6, y + 8}, {x + 6, y + 8}, {x, y - 4});
      else
        glyphAt(Canvas, SortSettings.IndexDownGlyph, x - 7, y - 7);
      Canvas->Brush()->setStyle(bsClear);
      Canvas->TextOut(x - 2, y - 2, number);
    }
    return;
  }
  const bool descending = SortSettings.Direction == sdDescending;
  if (SortSettings.UpGlyph.Empty() || SortSettings.DownGlyph.Empty()) {
    Canvas->Pen()->setWidth(1);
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
    return;
  }
  glyphAt(Canvas, descending ? SortSettings.DownGlyph : SortSettings.UpGlyph, x - 4, y - 4);
}
