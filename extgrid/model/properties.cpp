// Per-cell decisions (colour, border, alignment, editor, editability ...) and the small hooks:
// each starts from what the grid holds and then lets the owner's event answer.
#include "extgrid/ExtGrid.h"
#include "extgrid/model/celltext.h"
#include "gridbase/EsgHTMLE.h"
#include "gridbase/ExtUtil.h"

// The narrow hint comes first. If the wide event leaves a non-empty text, that text is encoded
// into AHint and replaces the narrow one. An empty wide hint keeps the narrow one.
void TExtStringGrid::GetCellHint(int ACol, int ARow, std::string& AHint,
                                 std::u16string& AWideHint) {
  if (OnGridHint) OnGridHint(this, ARow, ACol, AHint);
  if (OnGridWideHint) {
    OnGridWideHint(this, ARow, ACol, AWideHint);
    if (!AWideHint.empty()) AHint = EncodeWideStr(AWideHint);
  }
}

// Applied in order so that later steps win: the active-cell highlight, then the cell's stored
// properties, then OnGetCellColor last. The highlight marks the column 0 header of the current row
// and the row 0 header of the current column. The column is first mapped back so that moved
// columns still match Col().
void TExtStringGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush,
                                  TFont* AFont) {
  if (ActiveCellShow) {
    const int d = RemapColInv(ACol);
    if ((ARow == Row() && d == 0 && FixedCols() > 0) ||
        (d == Col() && ARow == 0 && FixedRows() > 0)) {
      AFont->Assign(FActiveCellFont);
      ABrush->setColor(ActiveCellColor);
    }
  }
  if (ACol >= 0 && ARow >= 0 && ACol < TotalColCount() && ARow < RowCount()) {
    if (TCellProperties* cp = props(ACol, ARow)) {
      // The stored brush colour applies only to these cell types; other types keep the brush they
      // were given. The font settings below apply to every type. clNone, size 0, an empty style
      // and an empty name each mean unset.
      switch (GetCellType(ACol, ARow)) {
        case ctIcon:
        case ctNone:
        case ctImageList:
        case ctEmpty:
        case ctImages:
        case ctComment:
          if (cp->BrushColor() != clNone) ABrush->setColor(cp->BrushColor());
          break;
        default:
          break;
      }
      if (cp->FontColor() != clNone) AFont->setColor(cp->FontColor());
      if (!cp->FontStyle().Empty()) AFont->setStyle(cp->FontStyle());
      if (cp->FontSize() != 0) AFont->setSize(cp->FontSize());
      if (!cp->FontName().empty()) AFont->setName(cp->FontName());
    }
  }
  if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

// Printing uses only the event; the screen colour logic above is not applied.
void TExtStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush,
                                       TFont* AFont) {
  if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

// A column 0 cell never gets these lines. A node row gets a bottom line and a summary row gets a
// top line, both replacing any borders passed in. The event can still change both afterwards.
void TExtStringGrid::GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders) {
  if (Grouping.HeaderUnderline && ACol > 0 && IsNode(ARow)) {
    Borders = TCellBorders{cbBottom};
    APen->setColor(Grouping.HeaderLineColor);
    APen->setWidth(Grouping.HeaderLineWidth);
  }
  if (Grouping.SummaryLine && ACol > 0 && IsSummary(ARow)) {
    Borders = TCellBorders{cbTop};
    APen->setColor(Grouping.SummaryLineColor);
    APen->setWidth(Grouping.SummaryLineWidth);
  }
  if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TExtStringGrid::GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders) {
  if (OnGetCellPrintBorder) OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

// With HotmailRowSelect on, column 0 is centred before the event gets its say.
void TExtStringGrid::GetCellAlign(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  if (ACol == 0 && MouseActions.HotmailRowSelect) HAlign = taCenter;
  if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TExtStringGrid::GetColFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix,
                                  std::string& aSuffix) {
  if (OnGetFormat) OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

void TExtStringGrid::GetCellEditor(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

// When OnHasComboBox is set, its answer is final. Otherwise a combo shows only with
// DropDownAlwaysVisible on and a combo editor type. That type starts from DefaultEditor and is
// passed through OnGetEditorType.
bool TExtStringGrid::HasCombo(int ACol, int ARow) {
  if (OnHasComboBox) {
    bool has = false;
    OnHasComboBox(this, ACol, ARow, has);
    return has;
  }
  if (!ControlLook.DropDownAlwaysVisible) return false;
  TEditorType ed = DefaultEditor;
  GetCellEditor(ACol, ARow, ed);
  return ed == edComboEdit || ed == edComboList || ed == edUniComboEdit || ed == edUniComboList;
}

// Fixed rows and columns never show spin buttons. Apart from that it follows the same rule as
// HasCombo, with the spin editor types.
bool TExtStringGrid::HasSpinEdit(int ACol, int ARow) {
  if (ACol < FixedCols() || ARow < FixedRows()) return false;
  if (OnHasSpinEdit) {
    bool has = false;
    OnHasSpinEdit(this, ACol, ARow, has);
    return has;
  }
  if (!ControlLook.SpinButtonsAlwaysVisible) return false;
  TEditorType ed = DefaultEditor;
  GetCellEditor(ACol, ARow, ed);
  return ed == edSpinEdit || ed == edFloatSpinEdit || ed == edTimeSpinEdit || ed == edDateSpinEdit;
}

// A value of true coming in stays true. The event is asked only while the cell is not yet fixed,
// so it can make a cell fixed but never unfix one.
void TExtStringGrid::GetCellFixed(int ACol, int ARow, bool& IsFixed) {
  IsFixed = IsFixed || (FixedRowAlways && ARow <= FFixedRowsMin && RowCount() == FFixedRowsMin) ||
            (FixedColAlways && ACol < FFixedColsMin && ColCount() == FFixedColsMin) ||
            ACol < FixedCols() || ARow < FixedRows();
  if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

bool TExtStringGrid::IsFixed(int ACol, int ARow) {
  // A merged cell is as fixed as its base cell; footer rows and fixed right columns always are.
  TPoint p = BaseCell(RemapCol(ACol), ARow);
  // BaseCell works on the real column, so the result is mapped back to a display column before the
  // footer and right-column checks. With 20 rows and 2 fixed footers, rows 18 and 19 are fixed.
  p.X = RemapColInv(p.X);
  if (p.Y >= RowCount() - FFixedFooters || p.X >= ColCount() - FFixedRightCols) return true;
  bool fixed = false;
  GetCellFixed(p.X, p.Y, fixed);
  return fixed;
}

// Works on the merged base cell. The incoming flag is rewritten only when it is true and the base
// cell has properties, then handed to the event as CanEdit. It becomes false when editing is off,
// EditDisable is off and RangeSelectAndEdit is off.
void TExtStringGrid::GetCellReadOnly(int ACol, int ARow, bool& IsReadOnly) {
  const TPoint bc = BaseCell(ACol, ARow);
  if (IsReadOnly && props(bc.X, bc.Y)) {
    IsReadOnly = !props(bc.X, bc.Y)->ReadOnly();
    if (!Options().Contains(goEditing) && !EditDisable && !MouseActions.RangeSelectAndEdit)
      IsReadOnly = false;
  }
  DoCanEditCell(bc.X, bc.Y, IsReadOnly);
}

void TExtStringGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit) {
  if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TExtStringGrid::GetCellPassword(int ACol, int ARow, bool& IsPassword) {
  if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TExtStringGrid::GetCellWordWrap(int ACol, int ARow, bool& WordWrap) {
  if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, WordWrap);
}

// Starts from the grid-wide CheckTrue, so an event that leaves Value alone keeps that default.
void TExtStringGrid::GetCheckTrue(int ACol, int ARow, std::string& Value) {
  Value = CheckTrue;
  if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

void TExtStringGrid::GetCheckFalse(int ACol, int ARow, std::string& Value) {
  Value = CheckFalse;
  if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

// Wraps GetCheckTrue, so the event is consulted on every call.
std::string TExtStringGrid::CheckTrueOf(int ACol, int ARow) {
  std::string v;
  GetCheckTrue(ACol, ARow, v);
  return v;
}

std::string TExtStringGrid::CheckFalseOf(int ACol, int ARow) {
  std::string v;
  GetCheckFalse(ACol, ARow, v);
  return v;
}

// Always reports false, whatever the column.
bool TExtStringGrid::GetFilter(int) {
  return false;
}

// Starts from the base grid's defaults, then overlays the grid's visual properties for the cell.
// With bands active, the brush colour and AColorTo are cleared to clNone.
void TExtStringGrid::GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush,
                                     TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                                     TAlignment& HA, TVAlignment& VA, bool& WW,
                                     TCellGradientDirection& GD) {
  TBaseGrid::GetDefaultProps(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA,
                             VA, WW, GD);
  TGridDrawState state;
  GetVisualProperties(ACol, ARow, state, false, false, false, ABrush, AColorTo, AMirrorColor,
                      AMirrorColorTo, AFont, HA, VA, WW, GD);
  if (Bands.Active) {
    ABrush->setColor(clNone);
    AColorTo = clNone;
  }
}

void TExtStringGrid::GetDisplText(int c, int r, std::string& Value) {
  TBaseGrid::GetDisplText(c, r, Value);
  // Only node rows in the group column get a count, and only when ShowGroupCount is on.
  if (!Grouping.ShowGroupCount || c != GroupColumn || !IsNode(r)) return;
  TCellGraphic* node = GetCellGraphic(0, r);
  // The count is the span minus the sub-nodes minus one. For a span of 6 with 1 sub-node, that is
  // 6 − 1 − 1 = 4, shown as " (4)" when no GroupCountFormat is set.
  const int n = node ? node->CellIndex - node->CellErrFrom - 1 : 0;
  if (!Grouping.GroupCountFormat.empty()) {
    Value += FormatOneInteger(Grouping.GroupCountFormat, n);
  } else {
    Value += " (" + IntToStr(n) + ")";
  }
}

bool TExtStringGrid::HasNodes() {
  return FNumNodes > 0;
}

// Indent is the row's level times the node indent. For example, level 2 with an indent of 12 gives
// 24. Rows out of range, rows without properties, and grids without nodes give 0.
int TExtStringGrid::NodeIndent(int ARow) {
  if (!HasNodes() || ARow < 0 || ARow >= RowCount()) return 0;
  TCellProperties* cp = props(0, ARow);
  return cp ? cp->NodeLevel() * CellNode.NodeIndent : 0;
}

// Takes a display row. Rows outside the shown range are never nodes.
bool TExtStringGrid::IsNode(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return false;
  auto* g = dynamic_cast<TCellGraphic*>(GraphicObjects(0, ARow));
  return g && g->CellType == ctNode;
}

bool TExtStringGrid::IsSummary(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return false;
  auto* g = dynamic_cast<TCellGraphic*>(GraphicObjects(0, ARow));
  return g && g->CellType == ctSummary;
}

void TExtStringGrid::DoSearchFooterAction(const std::string& AValue, int ACol, int ARow,
                                          TSearchAction ASearchAction) {
  if (OnSearchFooterAction) OnSearchFooterAction(this, AValue, ACol, ARow, ASearchAction);
}

void TExtStringGrid::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom) {
  if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TExtStringGrid::EditProgress(const std::string&, TPoint, int) {}
void TExtStringGrid::ExportNotification(TGridExportState, int) {}
void TExtStringGrid::ImportNotification(TGridImportState, int) {}

void TExtStringGrid::QueryAddRow(bool& CanAdd) {
  if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TExtStringGrid::QueryInsertRow(int ARow, bool& CanInsert) {
  if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

void TExtStringGrid::CalcCell(int ACol, int ARow, std::string& Result) {
  CellTextInto(ACol, ARow, Result);
}

// SaveVirtCells chooses the formatted text over the stored cell text. An empty checkbox cell is
// written as its check text, and OnSaveCell gets the final word.
void TExtStringGrid::SaveCell(int ACol, int ARow, std::string& Result) {
  Result = SaveVirtCells ? GetFormattedCell(ACol, ARow) : GridCells(ACol, ARow);
  if (Result.empty() && GetCellType(ACol, ARow) == ctCheckBox) {
    bool state = false;
    GetCheckBoxState(ACol, ARow, state);
    Result = state ? CheckTrueOf(ACol, ARow) : CheckFalseOf(ACol, ARow);
  }
  // Rich text has no plain-text converter here, so it is written as it is stored.
  if (!SaveWithHTML && TextType(Result, true) == ttHTML) Result = HTMLStrip(Result);
  if (OnSaveCell) OnSaveCell(this, ACol, ARow, Result);
}

void TExtStringGrid::LoadCell(int ACol, int ARow, std::string Value) {
  // The event runs first and may change the value before it is stored.
  if (OnLoadCell) OnLoadCell(this, ACol, ARow, Value);
  setGridCells(ACol, ARow, Value);
}

void TExtStringGrid::CellsChanged(TRect R) {
  if (OnCellsChanged) OnCellsChanged(this, R);
  // A notifier may take itself out of the list while it is told.
  const std::vector<TGridChangeNotifier*> notifiers = FNotifierList;
  for (TGridChangeNotifier* n : notifiers) n->CellsChanged(R);
  // Footers are recalculated after every notifier has been told.
  CalcFooter(-1);
}

// ---- real-row access ----

std::string TExtStringGrid::GetCellsEx(int i, int j) {
  // A hidden row is read from its stored data, where a column past the stored cells gives empty
  // text. Display-text processing is still applied. Shown rows are mapped to their display row.
  if (const TGridRowData* items = HiddenRow(j)) {
    const auto c = static_cast<size_t>(i);
    std::string v = i >= 0 && c < items->Cells.size() ? items->Cells[c] : std::string();
    GetDisplText(i, j, v);
    return v;
  }
  return Cells(i, RemapRow(j));
}

TObject* TExtStringGrid::GetAllGraphicsObject(int i, int j) {
  if (const TGridRowData* items = HiddenRow(j)) {
    const auto c = static_cast<size_t>(i);
    return i >= 0 && c < items->Objects.size() ? items->Objects[c] : nullptr;
  }
  // Visible rows are range-checked after mapping. A column or row outside the grid gives nullptr.
  const int d = RemapRow(j);
  if (i < 0 || d < 0 || i >= TotalColCount() || d >= RowCount()) return nullptr;
  return GridObjects(i, d);
}
