#pragma once
#include <string>

#include "platform/forms.h"

class TfRabatyAutomatyczne : public TForm {
 public:
  TfRabatyAutomatyczne();
};

extern TfRabatyAutomatyczne* fRabatyAutomatyczne;
