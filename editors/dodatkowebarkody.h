#pragma once
// The additional barcodes window: a small grid whose first two columns offer, in a drop-down
// list, the texts typed into column 1 so far. Nothing of it is kept.
#include <string>

#include "gridbase/ColStringGridEditors.h"
#include "platform/forms.h"

class TfDodatkoweBarkody : public TForm {
 public:
  TfDodatkoweBarkody();

  TColStringGrid* ColStringGrid1;
  TComboCellEditor* ComboCellEditor1;

  void ColStringGrid1SetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
};

extern TfDodatkoweBarkody* fDodatkoweBarkody;
