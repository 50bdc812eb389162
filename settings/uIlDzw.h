#pragma once
#include <cstdint>
#include <string>

#include "platform/forms.h"

class TfIlDzw : public TForm {
 public:
  TfIlDzw();
};

extern TfIlDzw* fIlDzw;

// The request file "modildzw.in": the register header and "$" + Ilosc; false after a failed
// line write has been shown.
bool TworzPlikDlaIlosciDzwonkow(uint8_t Ilosc, uint8_t NrKasy);
