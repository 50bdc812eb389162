#pragma once
#include <string>

#include "platform/forms.h"

class TfDodatkoweBarkody : public TForm {
 public:
  TfDodatkoweBarkody();
};

extern TfDodatkoweBarkody* fDodatkoweBarkody;
