#pragma once
#include <string>

#include "platform/forms.h"

class TfTestAT : public TForm {
 public:
  TfTestAT();
};

extern TfTestAT* fTestAT;
