#pragma once
#include <string>

#include "platform/forms.h"

class TfUstawieniaKestrNowa : public TForm {
 public:
  TfUstawieniaKestrNowa();
};

extern TfUstawieniaKestrNowa* fUstawieniaKestrNowa;
