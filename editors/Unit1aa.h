#pragma once
#include <string>

#include "platform/forms.h"

class TfRodzaje : public TForm {
 public:
  TfRodzaje();
};

extern TfRodzaje* fRodzaje;
