#pragma once
#include <string>

#include "platform/forms.h"

class TfIlDzw : public TForm {
 public:
  TfIlDzw();
};

extern TfIlDzw* fIlDzw;
