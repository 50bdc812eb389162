#pragma once
#include <string>

#include "platform/forms.h"

class TfZmianaHasla : public TForm {
 public:
  TfZmianaHasla();
};

extern TfZmianaHasla* fZmianaHasla;
