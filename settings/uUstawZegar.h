#pragma once
#include <string>

#include "platform/forms.h"

class TfUstawZegar : public TForm {
 public:
  TfUstawZegar();
};

extern TfUstawZegar* fUstawZegar;
