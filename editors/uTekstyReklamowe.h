#pragma once
#include <string>

#include "platform/forms.h"

class TfTekstyReklamowe : public TForm {
 public:
  TfTekstyReklamowe();
};

extern TfTekstyReklamowe* fTekstyReklamowe;
