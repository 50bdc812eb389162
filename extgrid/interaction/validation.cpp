// Validation of an edited cell: the snapshot taken when a cell is entered and the check of the
// new text by the application before it becomes the cell's value.
#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"
#include "gridbase/EsgCheck.h"
#include "gridbase/ExtUtil.h"

namespace {
// While the application validates, Enter does not move on; afterwards it does as before.
struct TAdvanceOnEnterOff {
  explicit TAdvanceOnEnterOff(TNavigation& Nav) : n(Nav), kept(Nav.AdvanceOnEnter) {
    n.AdvanceOnEnter = false;
  }
  ~TAdvanceOnEnterOff() { n.AdvanceOnEnter = kept; }
  TAdvanceOnEnterOff(const TAdvanceOnEnterOff&) = delete;
  TAdvanceOnEnterOff& operator=(const TAdvanceOnEnterOff&) = delete;
  TNavigation& n;
  bool kept;
};

// One validation: it runs only while an edit is open and no other runs, and it ends with a
// fresh snapshot of the current cell, also when a handler raised.
struct TValidationRun {
  TValidationRun(TExtStringGrid& G, bool& Editing, bool& Validating)
      : started(Editing && !Validating), g(G), validating(Validating) {
    if (!started) return;
    Editing = false;
    Validating = true;
  }
  ~TValidationRun() {
    if (!started) return;
    g.InitValidate(g.Col(), g.Row());
    validating = false;
  }
  TValidationRun(const TValidationRun&) = delete;
  TValidationRun& operator=(const TValidationRun&) = delete;
  const bool started;

 private:
  TExtStringGrid& g;
  bool& validating;
};
}  // namespace

void TExtStringGrid::InitValidate(int ACol, int ARow) {
  FOldCol = ACol;
  FOldRow = ARow;
  const int c = RemapCol(ACol);
  if (c >= 0 && ARow >= 0 && c < ColCount() && ARow < RowCount())
    FOldCellText = GridCells(c, ARow);
  else
    FOldCellText.clear();
  FOldCellTextWide = DecodeWideStr(FOldCellText);
}

// A refused value: the cell gets the text to show and the edit opens again on it.
void TExtStringGrid::reopenRefused(const std::function<void()>& store) {
  // A control editor still open on this cell stays open; the caller shows the cell's text in it.
  if (FEditMode && !IsTextEditorKind(FEditControl) && Col() == FOldCol && Row() == FOldRow) {
    store();
    FValidating = false;
    FEditing = true;
    return;
  }
  HideEditor();
  FEditMode = false;
  store();
  MoveColRow(FOldCol, FOldRow, true, true);
  FValidating = false;
  FEditing = true;
  ShowInplaceEdit();
}

void TExtStringGrid::UpdateCell(int ACol, int ARow) {
  (void)ARow;
  CalcFooter(ACol);
}

bool TExtStringGrid::ValidateCell(const std::string& NewValue) {
  const TValidationRun run(*this, FEditing, FValidating);
  if (!run.started) return true;
  FNewCellText = NewValue;
  bool Valid = true;
  const int RCol = RemapCol(FOldCol);
  const int RRow = FOldRow;

  if (NewValue == FOldCellText && !AlwaysValidate) return true;

  const bool Changed = NewValue != FOldCellText;
  std::string Value = NewValue;
  {
    const TAdvanceOnEnterOff off(Navigation);
    if (FCellChecker && FCellChecker->AutoCorrect())
      Value = FCellChecker->Correct(RCol, RRow, Value);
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
    if (FCellChecker && FCellChecker->AutoMarkError())
      Value = FCellChecker->MarkError(RCol, RRow, Value);
    if (Valid && UndoRedo()) UndoRedo()->RegisterChange(RCol, RRow, FOldCellText, Value);
    if (Valid && Changed) CellsChanged(TRect{RCol, RRow, RCol, RRow});
  }
  FNewCellText = Value;

  auto backToCell = [&](const std::string& text) {
    reopenRefused([&] { setCells(RCol, RRow, text); });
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

bool TExtStringGrid::ValidateCellWide(const std::u16string& NewValue) {
  const TValidationRun run(*this, FEditing, FValidating);
  if (!run.started) return true;
  const int RCol = RemapCol(FOldCol);
  const int RRow = FOldRow;
  FNewCellText = EncodeWideStr(NewValue);
  bool Valid = true;

  // An unchanged text keeps the cell's own bytes, whatever form they have.
  if (NewValue == FOldCellTextWide && !AlwaysValidate) return true;

  const bool Changed = NewValue != FOldCellTextWide;
  std::u16string Value = NewValue;
  {
    const TAdvanceOnEnterOff off(Navigation);
    UpdateCell(RCol, RRow);
    if (OnCellValidateWide) OnCellValidateWide(this, RCol, RRow, Value, Valid);
    if (Valid && Changed) {
      Modified = true;
      if (ShowModified.Enabled && FixedCols() > 0) {
        markRowModified(RRow);
        RepaintCell(0, RRow);
      }
      CellsChanged(TRect{RCol, RRow, RCol, RRow});
    }
  }
  FNewCellText = EncodeWideStr(Value);
  if (Valid) {
    if (Changed || Value != NewValue) SetWideCells(RCol, RRow, Value);
  } else {
    FLastValidation = false;
    const std::u16string shown = Value != NewValue ? Value : FOldCellTextWide;
    const std::string oldBytes = FOldCellText;
    reopenRefused([&] {
      // The old text goes back as the bytes it was, not re-encoded.
      if (shown == FOldCellTextWide)
        setGridCells(RCol, RRow, oldBytes);
      else
        SetWideCells(RCol, RRow, shown);
    });
  }
  FOldCellText = GridCells(RCol, RRow);
  FOldCellTextWide = DecodeWideStr(FOldCellText);
  return Valid;
}
