#pragma once
#include <string>

#include "platform/forms.h"

class TfDataGodzina : public TForm {
 public:
  TfDataGodzina();
};

extern TfDataGodzina* fDataGodzina;
