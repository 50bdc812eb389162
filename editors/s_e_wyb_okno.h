#pragma once
// The goods window: created anew by the main window each time it is opened and owned by it.
// Only what the opener sets is here yet: the name-length choice, the group list and the load of
// the goods file.
#include <cstdint>

#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoWyborTowaru : public TForm {
 public:
  explicit TOknoWyborTowaru(QWidget* Owner);
  ~TOknoWyborTowaru() override;

  TRadioGroup* rgDlugoscNazwy;  // "18/19 znaków", "34 znaki"
  TComboBox* cbGrupa;           // the group list of the grid's group column
};

// The window while it exists; the opener replaces it.
extern TOknoWyborTowaru* OknoWyborTowaru;

// Loads TOWARY.TXT into the goods base; IleBlednych gets the number of rejected lines.
bool PokazOknoWyboru(bool KasowacPoprzednieDane, uint16_t& IleBlednych);
