#pragma once
#include <string>

#include "platform/forms.h"

class TfUstawienia : public TForm {
 public:
  TfUstawienia();
};

extern TfUstawienia* fUstawienia;
