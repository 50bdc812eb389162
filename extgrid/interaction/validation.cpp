// Validation of an edited cell: the snapshot taken when a cell is entered and the check of the
// new text by the application before it becomes the cell's value.
#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"
#include "gridbase/EsgCheck.h"

void TExtStringGrid::InitValidate(int ACol, int ARow) {
  FOldCol = ACol;
  FOldRow = ARow;
  const int c = RemapCol(ACol);
  if (c >= 0 && ARow >= 0 && c < ColCount() && ARow < RowCount())
    FOldCellText = GridCells(c, ARow);
  else
    FOldCellText.clear();
}

void TExtStringGrid::UpdateCell(int ACol, int ARow) {
  (void)ARow;
  CalcFooter(ACol);
}

bool TExtStringGrid::ValidateCell(const std::string& NewValue) {
  if (!FEditing || FValidating) return true;
  FEditing = false;
  FValidating = true;
  bool Valid = true;
  const int RCol = RemapCol(FOldCol);
  const int RRow = FOldRow;
  FNewCellText = NewValue;
  struct Finally {
    TExtStringGrid* g;
    ~Finally() {
      g->InitValidate(g->Col(), g->Row());
      g->FValidating = false;
    }
  } finally{this};

  if (NewValue == FOldCellText && !AlwaysValidate) return true;

  const bool Changed = NewValue != FOldCellText;
  const bool advanceOnEnter = Navigation.AdvanceOnEnter;
  Navigation.AdvanceOnEnter = false;
  std::string Value = NewValue;
  {
    struct Restore {
      TNavigation& n;
      bool v;
      ~Restore() { n.AdvanceOnEnter = v; }
    } restore{Navigation, advanceOnEnter};
    if (CellChecker && CellChecker->AutoCorrect()) Value = CellChecker->Correct(RCol, RRow, Value);
    if (OnCellValidate) OnCellValidate(this, RCol, RRow, Value, Valid);
    // A refused value is no change of the grid's data.
    if (Valid && Value != FOldCellText) {
      Modified = true;
      if (FixedCols() > 0) {
        markRowModified(Row());
        if (ShowModified.Enabled) RepaintCell(0, Row());
      }
    }
    if (Valid) UpdateCell(RCol, RRow);
    if (CellChecker && CellChecker->AutoMarkError())
      Value = CellChecker->MarkError(RCol, RRow, Value);
    if (Valid && UndoRedo()) UndoRedo()->RegisterChange(RCol, RRow, FOldCellText, Value);
    if (Valid && Changed) CellsChanged(TRect{RCol, RRow, RCol, RRow});
  }
  FNewCellText = Value;

  auto backToCell = [&](const std::string& text) {
    // A control editor still open on this cell stays open; the caller shows the cell's text in it.
    if (FEditMode && !IsTextEditorKind(FEditControl) && Col() == FOldCol && Row() == FOldRow) {
      setCells(RCol, RRow, text);
      FValidating = false;
      FEditing = true;
      return;
    }
    HideEditor();
    FEditMode = false;
    setCells(RCol, RRow, text);
    MoveColRow(FOldCol, FOldRow, true, true);
    FValidating = false;
    FEditing = true;
    ShowInplaceEdit();
  };
  if (Valid) {
    setCells(RCol, RRow, Value);
    if (IsMergedNonBaseCell(RCol, RRow)) {
      const TPoint b = BaseCell(RCol, RRow);
      setCells(b.X, b.Y, Value);
    }
  } else {
    FLastValidation = false;
    if (Value != NewValue)
      backToCell(Value);
    else
      backToCell(FOldCellText);
  }
  FOldCellText = GridCells(RCol, RRow);
  return Valid;
}
