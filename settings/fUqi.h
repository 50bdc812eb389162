#pragma once
#include <string>

#include "platform/forms.h"

class TfTekstyUqi : public TForm {
 public:
  TfTekstyUqi();
};

extern TfTekstyUqi* fTekstyUqi;
