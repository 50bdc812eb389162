#pragma once
// The cash-register modem's ring count.
#include <cstdint>
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TfIlDzw : public TForm {
 public:
  TfIlDzw();
  TLabel* Label1;
  TSpinEdit* seIloscDzwonkow;  // 1 .. 9
  TButton* Button1;            // "&Zapisz do modemu kasowego"
  void Button1Click(TObject* Sender);
};

extern TfIlDzw* fIlDzw;

// The request file "modildzw.in": the register header and "$" + Ilosc; false after a failed
// write has been shown.
bool TworzPlikDlaIlosciDzwonkow(uint8_t Ilosc, uint8_t NrKasy);
