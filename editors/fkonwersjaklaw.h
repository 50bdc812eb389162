#pragma once
#include <string>

#include "platform/forms.h"

class TfKonwersjaklawiszy : public TForm {
 public:
  TfKonwersjaklawiszy();
};

extern TfKonwersjaklawiszy* fKonwersjaklawiszy;
