/*
 * Builds the additional barcodes form in code: a 5 by 5 editable grid with one fixed row and
 * column, where Tab does not move between cells. One combo editor is shared by columns 0 and 1,
 * and its item list grows from the texts entered in column 1.
 */
#include "editors/dodatkowebarkody.h"

TfDodatkoweBarkody* fDodatkoweBarkody = nullptr;

TfDodatkoweBarkody::TfDodatkoweBarkody() {
  fDodatkoweBarkody = this;
  setName("fDodatkoweBarkody");
  setCaption("Dodatkowe barkody");
  setClientSize(340, 140);

  ColStringGrid1 = new TColStringGrid(this);
  ColStringGrid1->setName("ColStringGrid1");
  ColStringGrid1->SetBounds(8, 8, 324, 124);
  ColStringGrid1->setColCount(5);
  ColStringGrid1->setRowCount(5);
  ColStringGrid1->setFixedCols(1);
  ColStringGrid1->setFixedRows(1);
  ColStringGrid1->setDefaultColWidth(64);
  TGridOptions o = ColStringGrid1->Options();
  o.Include(goEditing);
  o.Exclude(goTabs);
  ColStringGrid1->setOptions(o);

  ComboCellEditor1 = new TComboCellEditor(this);
  ComboCellEditor1->setName("ComboCellEditor1");
  // One editor serves both columns, so an item added from column 1 is offered in column 0 as well.
  for (int c = 0; c < 2; ++c) ColStringGrid1->Columns()[c]->setEditor(ComboCellEditor1);
  ComboCellEditor1->Loaded();
  ColStringGrid1->OnSetEditText = [this](TObject* s, int c, int r, const std::string& v) {
    ColStringGrid1SetEditText(s, c, r, v);
  };
}

void TfDodatkoweBarkody::ColStringGrid1SetEditText(TObject*, int ACol, int,
                                                   const std::string& Value) {
  // Edits in other columns do not feed the list.
  if (ACol == 1) ComboCellEditor1->Items().Add(Value);
}
