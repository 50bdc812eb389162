// The grid's paint pass and the drawing of one cell: colours, fixed-cell looks, marks, borders,
// the focus rectangle; text and attachments are their own steps.
#include <QCursor>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "gridbase/drawutil.h"
#include "gridbase/themes.h"

namespace {
// Paints the grid and each of its cells. Paint runs the base paint, frames the cell being edited,
// adds the background and pan mark, then calls OnPainted. DrawGridCell resets the shared FDraw
// state and asks GetVisualProperties for brush, font, gradient and alignment. It then draws in a
// fixed order: fixed-cell look, row indicator, modified mark, always-visible buttons, text,
// borders, fixed-cell edges, tree lines, cell graphic, the user draw events and the focus
// rectangle. DrawCellBorders reads its cell from FDraw, so it belongs inside that sequence.
// inFixedArea tests only the leading fixed columns and rows; right fixed columns and footer rows
// are checked separately.
bool inFixedArea(const TExtStringGrid& g, int ACol, int ARow) {
  return ACol < g.FixedCols() || ARow < g.FixedRows();
}
}  // namespace

void TExtStringGrid::Paint() {
  TCanvas* cv = Canvas();
  cv->Pen()->setStyle(psSolid);
  TBaseGrid::Paint();
  if (FEditing) {
    // The edit frame takes the grid line colour. It takes the grid colour instead when lines have
    // zero width or both line options are off.
    TColor pc = GridLineWidth() < 1 ? Color() : GridLineColor();
    if (!Options().Contains(goVertLine) && !Options().Contains(goHorzLine)) pc = Color();
    cv->Pen()->setColor(pc);
    cv->Rectangle(CellRect(Col(), Row()));
  }
  cv->Pen()->setColor(clBlack);
  // Background painting runs only when there is a bitmap or a second gradient colour.
  if (!BackGround.Bitmap.Empty() || BackGround.ColorTo != clNone) PaintBackground();
  paintPanMark();
  if (OnPainted) OnPainted(this);
}

// Builds one cell's look in layers, each able to override the one before: cell properties, bands,
// fixed colours, the GetCellColor or GetCellPrintColor hook, selection, then word wrap and
// alignment. With Remap the column goes through RemapCol before property lookups. The row is
// inverse-remapped only for persistent disjunct row selection, and only for the RowSelect test.
void TExtStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print,
                                         bool Select, bool Remap, TBrush* ABrush, TColor& AColorTo,
                                         TColor& AMirrorColor, TColor& AMirrorColorTo, TFont* AFont,
                                         TAlignment& HA, TVAlignment& VA, bool& WW,
                                         TCellGradientDirection& GD) {
  AFont->Assign(inFixedArea(*this, ACol, ARow) ? FFixedFont : *Font());
  const int rc = Remap ? RemapCol(ACol) : ACol;
  const int rr =
      MouseActions.DisjunctRowSelect && MouseActions.RowSelectPersistent ? RemapRowInv(ARow) : ARow;
  // clNone means no colour has been chosen yet, so the band and fixed steps below only fill in
  // what the properties left empty.
  ABrush->setColor(clNone);
  AColorTo = clNone;
  AMirrorColor = clNone;
  AMirrorColorTo = clNone;
  if (HasCellProperties(rc, ARow)) {
    TCellProperties* cp = GetCellProperties(rc, ARow);
    ABrush->setColor(cp->BrushColor());
    if (cp->FontColor() != clNone) AFont->setColor(cp->FontColor());
    if (!cp->FontStyle().Empty()) AFont->setStyle(cp->FontStyle());
    if (cp->FontSize() != 0) AFont->setSize(cp->FontSize());
    if (!cp->FontName().empty()) AFont->setName(cp->FontName());
    WW = cp->WordWrap();
    AColorTo = cp->BrushColorTo();
    GD = cp->GradientDirection();
  }
  // Selected cells always use a vertical gradient.
  if (AState.Contains(gdSelected)) GD = GradientVertical;
  if (ABrush->Color() == clNone) {
    ABrush->setColor(Color());
    const int allCols = ColCount() + FNumHidden;
    // Bands apply only on screen and only to data cells; allCols includes hidden columns.
    if (Bands.Active && !Print && ACol >= FixedCols() && ACol < allCols - FFixedRightCols &&
        ARow >= FixedRows() && ARow < RowCount() - FFixedFooters) {
      const int total = Bands.PrimaryLength + Bands.SecondaryLength;
      if (total >= 1) {
        // Bands repeat over data rows. With PrimaryLength 2 and SecondaryLength 1, data rows 0 and
        // 1 are primary, row 2 is secondary and row 3 is primary again. A total below 1 keeps the
        // grid colour.
        ABrush->setColor((ARow - FixedRows()) % total < Bands.PrimaryLength ? Bands.PrimaryColor
                                                                            : Bands.SecondaryColor);
      }
    }
    if (inFixedArea(*this, ACol, ARow) || ACol >= ColCount() - FFixedRightCols ||
        ARow >= RowCount() - FFixedFooters)
      ABrush->setColor(FixedColor());
  }
  // Fixed cells, when not printing, override any property or band colour, switch to the fixed font
  // and gain gdFixed for the steps that follow.
  const bool fixed = IsFixed(ACol, ARow) || inFixedArea(*this, ACol, ARow);
  if (fixed && !Print) {
    ABrush->setColor(FixedColor());
    AFont->Assign(FFixedFont);
    AState.Include(gdFixed);
  }
  if (Print)
    GetCellPrintColor(rc, ARow, AState, ABrush, AFont);
  else
    GetCellColor(rc, ARow, AState, ABrush, AFont);

  // Applies the full selection look: brush, gradient, mirror colours and, if set, the text colour.
  auto selectIt = [&] {
    ABrush->setColor(SelectionColor);
    AColorTo = SelectionColorTo;
    AMirrorColor = SelectionMirrorColor;
    AMirrorColorTo = SelectionMirrorColorTo;
    if (SelectionTextColor != clNone) AFont->setColor(SelectionTextColor);
  };
  const bool mouseDown = false;  // no press is in progress while painting from here
  const bool movable = !fixed && !inFixedArea(*this, ACol, ARow);
  // In disjunct row selection, a selected row replaces the whole state with just gdSelected,
  // dropping focus and other flags.
  if (MouseActions.DisjunctRowSelect && Select && !Print && ShowSelection() && movable) {
    if ((RowSelect(rr) && !mouseDown) ||
        (mouseDown && !RowSelect(rr) && AState.Contains(gdSelected))) {
      selectIt();
      AState = TGridDrawState{gdSelected};
    }
  }
  if (MouseActions.DisjunctColSelect && Select && !Print && ShowSelection() && movable) {
    if ((ColSelect(ACol) && !mouseDown) ||
        (mouseDown && !ColSelect(ACol) && AState.Contains(gdSelected))) {
      selectIt();
      AState = TGridDrawState{gdSelected};
    }
  }
  // Ordinary selection applies only when neither disjunct row nor disjunct column selection is on.
  if ((Select && !Print && ShowSelection() && !fixed && IsSelected(ACol, ARow) &&
       !MouseActions.DisjunctRowSelect && !MouseActions.DisjunctColSelect) ||
      (AState.Contains(gdSelected) && mouseDown && ShowSelection())) {
    selectIt();
    AState.Include(gdSelected);
  }
  // In disjunct cell selection the current cell is drawn unselected, in the grid's own colours.
  if (MouseActions.DisjunctCellSelect && ACol == Col() && ARow == Row()) {
    AState.Exclude(gdSelected);
    ABrush->setColor(Color());
    AFont->setColor(Font()->Color());
  }
  // The word wrap from cell properties can still be changed here by GetCellWordWrap.
  GetCellWordWrap(rc, ARow, WW);
  const TCellAlignment ca = GetCellAlignment(rc, ARow);
  HA = ca.HAlign;
  VA = ca.VAlign;
}

// The rectangle grows by 1 px to cover the grid line at the right and bottom. When nothing is
// pressed, the whole cell gets the hover gradient. When pressed with a drop-down button, the 16 px
// button and the rest of the cell split into down and hover, and FDropDownDown decides which part
// is down. The button then gets a divider line and a triangle.
void TExtStringGrid::DrawHotFixedCell(TCanvas* Canvas, TRect g, bool ColMoving) {
  g.Right += 1;
  g.Bottom += 1;
  auto hover = [&](const TRect& r) {
    DrawVistaGradient(Canvas, r, KWZGradientHoverFrom, KWZGradientHoverTo,
                      KWZGradientHoverMirrorFrom, KWZGradientHoverMirrorTo, true,
                      KWZGradientHoverBorder, true, true);
  };
  auto down = [&](const TRect& r) {
    DrawVistaGradient(Canvas, r, KWZGradientDownFrom, KWZGradientDownTo, KWZGradientDownMirrorFrom,
                      KWZGradientDownMirrorTo, true, KWZGradientDownBorder, true, true);
  };
  const bool pressed = FMouseDownMove || ColMoving;
  if (!pressed) {
    hover(g);
  } else if (ControlLook.FixedDropDownButton) {
    // With g.Right = 100, the button spans 84 to 100 and the rest ends at 84.
    TRect button = g;
    button.Left = g.Right - 16;
    TRect rest = g;
    rest.Right = g.Right - 16;
    if (FDropDownDown) {
      down(button);
      hover(rest);
    } else {
      down(rest);
      hover(button);
    }
  } else {
    down(g);
  }
  if (!ControlLook.FixedDropDownButton) return;
  TCanvasStateSaver keep(Canvas);
  Canvas->Pen()->setColor(pressed ? KWZGradientDownBorder : KWZGradientHoverBorder);
  Canvas->MoveTo(g.Right - 16, g.Top);
  Canvas->LineTo(g.Right - 16, g.Bottom);
  DrawTriangle(Canvas, g.Right - 8, g.Top + 8, clBlack);
}

// The header is 1 px larger than the cell on every side. Its state is normal, hot or pressed,
// found from the cursor position mapped into the viewport and from FMouseDownMove.
void TExtStringGrid::DrawListViewHeader(TCanvas* Canvas, TRect ARect) {
  const TRect r = Rect(ARect.Left - 1, ARect.Top - 1, ARect.Right + 1, ARect.Bottom + 1);
  TCanvasStateSaver keep(Canvas);
  const QPoint m = viewport()->mapFromGlobal(QCursor::pos());
  const bool inside = m.x() >= r.Left && m.x() < r.Right && m.y() >= r.Top && m.y() < r.Bottom;
  const int state = !inside ? HIS_NORMAL : (FMouseDownMove ? HIS_PRESSED : HIS_HOT);
  // The themed part is used only with FIsWinXP and when DrawThemedPart reports success. Otherwise
  // a button-face rectangle with a white pen is drawn.
  if (FIsWinXP && DrawThemedPart(this, u"header", Canvas, HP_HEADERITEM, state, r)) {
    Canvas->Pen()->setColor(clWhite);
    Canvas->MoveTo(r.Left, r.Top);
    Canvas->LineTo(r.Right, r.Top);
    return;
  }
  Canvas->Brush()->setColor(clBtnFace);
  Canvas->Pen()->setColor(clWhite);
  Canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void TExtStringGrid::DrawGridCell(TCanvas* Canvas, int ACol, int ARow, TRect ARect,
                                  TGridDrawState AState) {
  TCellDrawState& d = FDraw;
  // Clears the per-cell state that DrawNodeGlyph and DrawCellBorders later read through FDraw.
  d = TCellDrawState{};
  setCtl3D(!FFlat);
  d.OCol = ACol;
  d.ACol = RemapCol(ACol);
  d.ARow = ARow;
  d.RRow =
      MouseActions.DisjunctRowSelect && MouseActions.RowSelectPersistent ? RemapRowInv(ARow) : ARow;
  d.CellWW = FWordWrap;
  // Select is passed as false, so no selection colouring happens here. Remap is true, so property
  // lookups use the remapped column.
  GetVisualProperties(ACol, ARow, AState, false, false, true, Canvas->Brush(), d.AColorTo,
                      d.AMirrorColor, d.AMirrorColorTo, Canvas->Font(), d.HAlignment, d.VAlign,
                      d.CellWW, d.GD);
  d.AState = AState;
  d.cg =
      GetGraphicDetails(d.ACol, ARow, d.GraphicWidth, d.GraphicHeight, d.displtext, d.hal, d.val);
  // Node rows reserve 12 px per level plus 4: level 2 gives 28.
  if (d.ACol == 0 && IsNode(ARow)) {
    TCellProperties* cp = HasCellProperties(0, ARow) ? GetCellProperties(0, ARow) : nullptr;
    d.GraphicWidth = (cp ? cp->NodeLevel() : 0) * 12 + 4;
  }
  // A selected but unfocused cell with no SelectionColor gets the system highlight.
  if (AState.Contains(gdSelected) && !AState.Contains(gdFocused) && SelectionColor == clNone)
    Canvas->Brush()->setColor(clHighlight);
  // ZoomFactor is added to the point size, so -2 shrinks a 10 pt font to 8 pt.
  if (ZoomFactor != 0) Canvas->Font()->setSize(Canvas->Font()->Size() + ZoomFactor);
  // These colours are saved so they can be restored after the text step has changed brush and
  // font.
  d.FOldBrushColor = Canvas->Brush()->Color();
  d.FOldFontColor = Canvas->Font()->Color();

  const bool fixed = IsFixed(ACol, ARow) || inFixedArea(*this, ACol, ARow);
  if (fixed && !FFlat && (FLook == glKWZ || FLook == glXP || FLook == glVista)) {
    TRect g = ARect;
    // The Vista look moves the gradient 1 px left and up and trims the bottom.
    if (FLook == glVista) {
      g.Left -= 1;
      g.Top -= 1;
      g.Bottom -= 1;
    }
    // The active row cell is the last fixed column of the current row; the active column cell is
    // the last fixed row of the current column.
    const bool activeRowCell = ActiveCellShow && FixedCols() > 0 && ACol == FixedCols() - 1 &&
                               ARow == Row() && ARow >= FixedRows();
    const bool activeColCell = ActiveCellShow && FixedRows() >= 1 && ARow == FixedRows() - 1 &&
                               ACol == Col() && ACol >= FixedCols();
    const bool colMoving = GridState() == gsColMoving;
    // Sort headers sit in the last fixed row of the sorted column, matched after remapping. They
    // include fixed columns only when SortSettings.FixedCols is set.
    const bool sortHeader = SortSettings.Column != -1 && SortSettings.HeaderColor != clNone &&
                            FixedRows() > 0 && ARow == FixedRows() - 1 &&
                            d.ACol == SortSettings.Column &&
                            (ACol >= FixedCols() || SortSettings.FixedCols);
    // While a column is being moved, the moving column counts as hot instead of the hovered cell.
    const bool hot = HoverFixedCell(ACol, ARow) &&
                     ((!colMoving && ACol == FHoverFixedX && ARow == FHoverFixedY) ||
                      (colMoving && ACol == FMoveColInd));
    // The gradients take precedence in this order: hot, then active row or column, then sort
    // header, then the plain fixed gradient.
    if (hot) {
      DrawHotFixedCell(Canvas, g, colMoving);
      // Keeps the text clear of the drop-down button drawn by DrawHotFixedCell.
      if (ControlLook.FixedDropDownButton) ARect.Right -= 16;
    } else if (activeRowCell || activeColCell) {
      DrawVistaGradient(Canvas, g, ActiveCellColor, ActiveCellColorTo, clNone, clNone, true, clNone,
                        false, true);
    } else if (sortHeader) {
      DrawVistaGradient(Canvas, g, SortSettings.HeaderColor, SortSettings.HeaderColorTo,
                        SortSettings.HeaderMirrorColor, SortSettings.HeaderMirrorColorTo, true,
                        clNone, true, true);
    } else {
      DrawVistaGradient(Canvas, g, FKWZGradFrom, FKWZGradTo, FKWZGradMirrorFrom, FKWZGradMirrorTo,
                        true, FLook == glVista ? clWhite : clNone, true, true);
    }
  }
  // The header look goes first, so that the row indicator stays visible on it.
  if (fixed && !FFlat && FLook == glListView) DrawListViewHeader(Canvas, ARect);
  // Row indicator.
  int indicatorWidth = 0;
  // The indicator is drawn only in column 0 of the current row, and only when there are fixed
  // columns and an indicator bitmap.
  if (ACol == 0 && ARow == Row() && FixedCols() > 0 && !RowIndicator.Empty()) {
    const int h = RowIndicator.Height();
    int y = ARect.Top;
    // Top alignment keeps y at ARect.Top.
    if (FVAlignment == vtaCenter) y = ARect.Top + (ARect.Bottom - ARect.Top - h) / 2;
    if (FVAlignment == vtaBottom) y = ARect.Bottom - h;
    TBitmap see;
    see.Assign(RowIndicator);
    see.setTransparent(true);
    Canvas->Draw(ARect.Left + 2, y, &see);
    // The text starts past the indicator; this width is handed back after the borders, before the
    // fixed edges are drawn.
    indicatorWidth = RowIndicator.Width() + 2;
    ARect.Left += indicatorWidth;
  }
  // Modified-row mark.
  if (ACol == 0 && ShowModified.Enabled && RowModified(ARow)) {
    Canvas->Brush()->setColor(ShowModified.Color);
    // A 4 px strip along the right edge marks the modified row.
    Canvas->FillRect(Rect(ARect.Right - 4, ARect.Top, ARect.Right, ARect.Bottom));
    Canvas->Brush()->setColor(d.FOldBrushColor);
  }
  // OrigRight lets the button columns taken off below be restored after the text step.
  d.OrigRight = ARect.Right;
  if (!fixed) {
    // Each always-visible button takes 16 px from the right, the combo button first and then the
    // spin buttons.
    if (ControlLook.DropDownAlwaysVisible && HasCombo(d.ACol, ARow)) {
      DrawComboButton(Canvas, this, Rect(ARect.Right - 16, ARect.Top, ARect.Right, ARect.Bottom),
                      FIsWinXP && FIsComCtl6, FFlat);
      ARect.Right -= 16;
    }
    if (ControlLook.SpinButtonsAlwaysVisible && HasSpinEdit(d.ACol, ARow)) {
      DrawSpinButtons(Canvas, this, Rect(ARect.Right - 16, ARect.Top, ARect.Right, ARect.Bottom),
                      FIsWinXP && FIsComCtl6, FFlat);
      ARect.Right -= 16;
    }
  }
  const bool customDraw = OnDrawCell || OnCustomCellDraw;
  // Text is skipped for a graphic cell with NoImageAndText, or with NoDefaultDraw when a custom
  // draw event is set.
  if (!(d.cg && NoImageAndText) && !(NoDefaultDraw && customDraw)) DrawCellText(Canvas, ARect);

  ARect.Right = d.OrigRight;
  Canvas->Brush()->setColor(d.FOldBrushColor);
  Canvas->Font()->setColor(d.FOldFontColor);
  // Borders are drawn on the cell grown by 1 px on each side.
  InflateRect(ARect, 1, 1);
  DrawCellBorders(Canvas, ARect);
  if (indicatorWidth > 0) ARect.Left -= indicatorWidth;

  // Fixed-cell looks.
  if (fixed && !FFlat) {
    TCanvasStateSaver keep(Canvas);
    Canvas->Pen()->setWidth(1);
    const TGridOptions o = Options();
    if (FLook == glClassic) {
      TRect e = ARect;
      Canvas->DrawEdge(e, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
      e = ARect;
      Canvas->DrawEdge(e, BDR_RAISEDINNER | BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
      Canvas->Pen()->setColor(clBlack);
      Canvas->MoveTo(ARect.Right - 1, ARect.Top);
      Canvas->LineTo(ARect.Right - 1, ARect.Bottom - 1);
      Canvas->LineTo(ARect.Left - 1, ARect.Bottom - 1);
    } else if (FLook == glKWZ || FLook == glXP || FLook == glSoft) {
      TRect e = ARect;
      // The Soft look uses the rectangle as it is; KWZ and XP grow it by 1 px and take 1 px off
      // the bottom.
      if (FLook != glSoft) {
        InflateRect(e, 1, 1);
        e.Bottom -= 1;
      }
      // Soft without Ctl3D takes the else branch and draws plain black lines instead.
      if (FLook != glSoft || Ctl3D()) {
        if (o.Contains(goFixedHorzLine)) {
          Canvas->Pen()->setColor(DarkenColor(ColorToRGB(FixedColor())));
          Canvas->MoveTo(e.Left, e.Bottom - 1);
          Canvas->LineTo(e.Right, e.Bottom - 1);
          Canvas->Pen()->setColor(clWhite);
          Canvas->MoveTo(e.Left, e.Top);
          Canvas->LineTo(e.Right, e.Top);
          Canvas->MoveTo(e.Left, e.Top);
          Canvas->LineTo(e.Left, e.Bottom - 1);
        }
        if (FLook == glSoft && o.Contains(goFixedVertLine)) {
          Canvas->Pen()->setColor(DarkenColor(ColorToRGB(FixedColor())));
          Canvas->MoveTo(e.Right - 2, e.Top);
          Canvas->LineTo(e.Right - 2, e.Bottom);
          Canvas->Pen()->setColor(clWhite);
          Canvas->MoveTo(e.Right - 1, e.Top);
          Canvas->LineTo(e.Right - 1, e.Bottom);
        }
      } else {
        Canvas->Pen()->setColor(clBlack);
        if (o.Contains(goFixedHorzLine)) {
          Canvas->MoveTo(e.Left, e.Bottom - 1);
          Canvas->LineTo(e.Right, e.Bottom - 1);
          Canvas->MoveTo(e.Left, e.Top);
          Canvas->LineTo(e.Right, e.Top);
        }
        if (o.Contains(goFixedVertLine)) {
          Canvas->MoveTo(e.Left, e.Top);
          Canvas->LineTo(e.Left, e.Bottom);
          Canvas->MoveTo(e.Right - 1, e.Top);
          Canvas->LineTo(e.Right - 1, e.Bottom);
        }
      }
    }
  }
  // Fixed right columns.
  if (FFixedRightCols > 0 && ACol >= ColCount() - FFixedRightCols && FLook != glClassic &&
      !Ctl3D()) {
    // Right fixed columns get gray lines when flat and black otherwise, but only outside the
    // Classic look and without Ctl3D.
    TCanvasStateSaver keep(Canvas);
    Canvas->Pen()->setWidth(1);
    Canvas->Pen()->setColor(FFlat ? clGray : clBlack);
    const TGridOptions o = Options();
    if (o.Contains(goFixedHorzLine)) {
      Canvas->MoveTo(ARect.Left, ARect.Bottom - 1);
      Canvas->LineTo(ARect.Right, ARect.Bottom - 1);
      Canvas->MoveTo(ARect.Left, ARect.Top);
      Canvas->LineTo(ARect.Right, ARect.Top);
    }
    if (o.Contains(goFixedVertLine)) {
      Canvas->MoveTo(ARect.Left, ARect.Top);
      Canvas->LineTo(ARect.Left, ARect.Bottom);
      Canvas->MoveTo(ARect.Right - 1, ARect.Top);
      Canvas->LineTo(ARect.Right - 1, ARect.Bottom);
    }
  }
  if (ACol == 0) DrawNodeTreeLines(Canvas, ARect, ARow);
  if (d.cg) DrawCellGraphic(Canvas, ARect, d.cg, d.VAlign);
  // The rectangle passed to OnDrawCell is inset by 1 px at the top and left and by the grid line
  // width at the right and bottom.
  if (OnDrawCell) {
    TRect r = ARect;
    r.Left += 1;
    r.Top += 1;
    r.Right -= GridLineWidth();
    r.Bottom -= GridLineWidth();
    OnDrawCell(this, ACol, ARow, r, AState);
  }
  if (OnCustomCellDraw) OnCustomCellDraw(this, Canvas, ACol, ARow, AState, ARect, false);
  if (!HideFocusRect && hasFocus() && !Options().Contains(goRowSelect)) {
    const TPoint b = BaseCell(ACol, ARow);
    // The focus rectangle is drawn only when this cell's BaseCell is the current cell.
    if (b.X == Col() && b.Y == Row()) {
      TRect f = ARect;
      // With a grid line width of 1 the inflate changes nothing, and the right and bottom are then
      // pulled in by 1 px.
      InflateRect(f, GridLineWidth() - 1, GridLineWidth() - 1);
      f.Right -= 1;
      f.Bottom -= 1;
      Canvas->DrawFocusRect(f);
    }
  }
}

// GetCellBorder supplies the set of sides and a pen, which is copied into four per-side pens that
// OnGetCellBorderProp may change. Each requested side is then drawn. The event fires even when the
// set turns out empty.
void TExtStringGrid::DrawCellBorders(TCanvas* Canvas, TRect ARect) {
  TCanvasStateSaver keep(Canvas);
  TCellBorders borders;
  TPen pen;
  pen.Assign(*Canvas->Pen());
  GetCellBorder(FDraw.ACol, FDraw.ARow, &pen, borders);
  TPen lp, tp, rp, bp;
  for (TPen* p : {&lp, &tp, &rp, &bp}) p->Assign(pen);
  if (OnGetCellBorderProp) OnGetCellBorderProp(this, FDraw.ARow, FDraw.ACol, &lp, &tp, &rp, &bp);
  if (borders.Empty()) return;
  // Half the pen width, rounded up (a 3 px pen gives 2), keeps the lines inside the grid lines.
  const int half = (pen.Width() + 1) / 2;
  if (Options().Contains(goVertLine)) {
    ARect.Left += half;
    ARect.Right -= half;
  }
  if (Options().Contains(goHorzLine)) {
    ARect.Top += half;
    ARect.Bottom -= half;
  }
  const int lw = GridLineWidth();
  if (borders.Contains(cbLeft)) {
    Canvas->setPen(&lp);
    Canvas->MoveTo(ARect.Left, ARect.Top);
    Canvas->LineTo(ARect.Left, ARect.Bottom);
  }
  if (borders.Contains(cbRight)) {
    Canvas->setPen(&rp);
    Canvas->MoveTo(ARect.Right - 1, ARect.Top);
    Canvas->LineTo(ARect.Right - 1, ARect.Bottom);
  }
  if (borders.Contains(cbTop)) {
    Canvas->setPen(&tp);
    // The top border is drawn lw px above the rectangle. Without grid lines it is drawn 1 px
    // inside instead.
    const int y = lw == 0 ? ARect.Top + 1 : ARect.Top - lw;
    Canvas->MoveTo(ARect.Left, y);
    Canvas->LineTo(ARect.Right, y);
  }
  if (borders.Contains(cbBottom)) {
    Canvas->setPen(&bp);
    // The bottom line starts lw + 1 px left of the rectangle.
    Canvas->MoveTo(ARect.Left - lw - 1, ARect.Bottom - 1);
    Canvas->LineTo(ARect.Right, ARect.Bottom - 1);
  }
}
