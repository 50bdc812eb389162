#pragma once
#include <string>

#include "platform/forms.h"

class TfKonwersjaBazy : public TForm {
 public:
  TfKonwersjaBazy();
};

extern TfKonwersjaBazy* fKonwersjaBazy;
