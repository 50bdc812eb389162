// The node glyph of a node row and the tree lines that join the rows of node blocks in
// column 0.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "gridbase/drawutil.h"

namespace {
// Draws the tree decorations of column 0. DrawNodeGlyph paints the expand/contract mark of a node
// row and the vertical stubs that join it to the rows above and below. DrawNodeTreeLines paints
// the horizontal branch into a row and one vertical line for each ancestor level. Both take their
// settings from CellNode and place lines by the NodeIndent of the row and its neighbours, so a
// row's drawing depends on the rows around it. levelOf reads a row's level from its column-0 cell
// properties and returns 0 for rows outside the grid or without properties, which lets callers
// look one row past the end. DrawNodeGlyph takes its row from FDraw, which DrawGridCell fills in
// for the cell being drawn.
int levelOf(TExtStringGrid& g, int ARow) {
  if (ARow < 0 || ARow >= g.RowCount() || !g.HasCellProperties(0, ARow)) return 0;
  return g.GetCellProperties(0, ARow)->NodeLevel();
}

void line(TCanvas* c, int x1, int y1, int x2, int y2) {
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
}
}  // namespace

void TExtStringGrid::DrawNodeGlyph(TCanvas* Canvas, TRect r, TCellGraphic* CellGraphic) {
  const int ARow = FDraw.ARow;
  const int n = CellNode.NodeIndent;
  const int indent = NodeIndent(ARow);
  const int cellLeft = r.Left;
  const bool fixedRow = ARow < FixedRows();
  const bool contracted = CellGraphic->CellBoolean;
  // Moves the left edge to the start of this row's indent step: with n = 12 and indent = 24,
  // r.Left becomes cellLeft + 12.
  r.Left = cellLeft + indent - n;
  if (CellNode.ShowTree && !fixedRow) {
    TCanvasStateSaver keep(Canvas);
    Canvas->Pen()->setColor(CellNode.TreeColor);
    Canvas->Pen()->setWidth(1);
    // The tree line runs through the middle of the indent step, 2 px right of centre: with n = 12
    // it sits at r.Left + 8.
    const int x = r.Left + 2 + n / 2;
    const int next = NodeIndent(ARow + 1);
    // The line continues down to the next row unless this is the last row, the next row has no
    // indent, or this node is contracted and the next row is shallower.
    if (ARow + 1 < RowCount() && next > 0 && !(contracted && next < indent))
      line(Canvas, x, r.Top + 6, x, r.Bottom);
    // The line joins up to the row above when that row is not fixed and is indented at least as
    // deep.
    if (ARow - 1 >= FixedRows() && NodeIndent(ARow - 1) >= indent)
      line(Canvas, x, r.Top, x, r.Top + 6);
  }
  // The glyph box starts half an indent step plus 4 px left of the indent edge.
  r.Left = cellLeft + indent - n / 2 - 4;
  TColor back = Canvas->Brush()->Color();
  // With no brush colour, the transparency key falls back to the grid colour when there are no
  // fixed columns, and to the fixed colour otherwise.
  if (back == clNone) back = FixedCols() == 0 ? Color() : FixedColor();
  const int h = r.Bottom - r.Top;
  TCanvasStateSaver keep(Canvas);
  // cn3D has no case in the switch, so after this raised frame it also gets the drawn box below.
  if (CellNode.NodeType == cn3D) {
    Canvas->Brush()->setColor(CellNode.Color);
    Canvas->FillRect(r);
    Canvas->Pen()->setColor(clWhite);
    line(Canvas, r.Left, r.Bottom - 1, r.Left, r.Top);
    line(Canvas, r.Left, r.Top, r.Right - 1, r.Top);
    Canvas->Pen()->setColor(clGray);
    line(Canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
    line(Canvas, r.Right - 1, r.Bottom - 1, r.Left, r.Bottom - 1);
  }
  auto glyph = [&](const TBitmap& b, int x, int y, TColor key) {
    if (b.Empty()) return;
    DrawBitmapTransp(Canvas, &b, key, Rect(x, y, x + b.Width(), y + b.Height()));
  };
  // Each bitmap type returns after drawing. cnGlyph falls through to the drawn box when either
  // user glyph is empty.
  switch (CellNode.NodeType) {
    case cnLeaf:
      glyph(GridBitmap(contracted ? "ESGLEAFCLOSE" : "ESGLEAFOPEN"), r.Left, r.Top + (h - 12) / 2,
            back);
      return;
    case cnXP:
      glyph(GridBitmap(contracted ? "XPNODEC" : "XPNODEO"), r.Left + 4, r.Top + (h - 10) / 2, back);
      return;
    case cnGlyph:
      if (!CellNode.ExpandGlyph.Empty() && !CellNode.ContractGlyph.Empty()) {
        const TBitmap& b = contracted ? CellNode.ContractGlyph : CellNode.ExpandGlyph;
        glyph(b, r.Left, r.Top + (h - CellNode.ContractGlyph.Height()) / 2, back);
        return;
      }
      break;
    default:
      break;
  }
  const int left = r.Left + 4;
  // This centres an 8 px box, and max keeps rows shorter than 8 px from pushing it upward: h = 20
  // gives top = r.Top + 6.
  const int top = r.Top + std::max(0, h - 8) / 2;
  TRect box = Rect(left, top, left + 8, top + 8);
  Canvas->Brush()->setColor(CellNode.Color);
  // cnFlat draws a minus in NodeColor, adding the vertical stroke of a plus when contracted. Other
  // types get an edge, raised when contracted and sunken when expanded.
  if (CellNode.NodeType == cnFlat) {
    Canvas->Pen()->setColor(CellNode.NodeColor);
    Canvas->Rectangle(left - 1, top - 1, left + 8, top + 8);
    line(Canvas, left + 1, top + 3, left + 6, top + 3);
    if (contracted) line(Canvas, left + 3, top + 1, left + 3, top + 6);
  } else {
    Canvas->DrawEdge(box, contracted ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_SOFT);
  }
}

void TExtStringGrid::DrawNodeTreeLines(TCanvas* Canvas, TRect ARect, int ARow) {
  if (!HasNodes() || ARow < FixedRows() || !CellNode.ShowTree) return;
  TCanvasStateSaver keep(Canvas);
  Canvas->Pen()->setColor(CellNode.TreeColor);
  Canvas->Pen()->setWidth(1);
  const int n = CellNode.NodeIndent;
  const int lvl = levelOf(*this, ARow);
  const int cellLeft = ARect.Left;
  const int left = cellLeft + NodeIndent(ARow);
  // This is the same x as DrawNodeGlyph's line, since left - n matches r.Left there and n / 2 + 2
  // is added in both.
  const int x = left - n + n / 2 + 2;
  const int top = ARect.Top;
  const int bottom = ARect.Bottom;
  const int mid = top + (bottom - top) / 2;
  // With ShowTreeFull the branch reaches the cell's right edge; otherwise it stops 4 px past the
  // indent.
  if (lvl > 0) line(Canvas, x, mid, CellNode.ShowTreeFull ? ARect.Right : left + 4, mid);
  // Span type 1 draws only the upper half, ending at the branch. Type 2 runs the full height and 4
  // px beyond the bottom.
  switch (GetNodeSpanType(ARow)) {
    case 1:
      line(Canvas, x, top, x, mid);
      break;
    case 2:
      line(Canvas, x, top, x, bottom + 4);
      break;
    default:
      break;
  }
  const bool last = ARow == RowCount() - 1;
  // Each ancestor level gets a vertical n px further left, and the loop stops at the cell edge.
  // The verticals run full height on the last row or when the next row has a level; otherwise they
  // stop at mid, and every one but the outermost turns right by n.
  for (int i = 1; i <= lvl; ++i) {
    const int xi = x - i * n;
    if (xi < cellLeft) break;
    if (last || levelOf(*this, ARow + 1) > 0)
      line(Canvas, xi, top, xi, bottom + 4);
    else {
      line(Canvas, xi, top, xi, mid);
      if (i < lvl) line(Canvas, xi, mid, xi + n, mid);
    }
  }
}
