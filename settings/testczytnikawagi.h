#pragma once
#include <string>

#include "platform/forms.h"

class TfTestCzytnikaWagi : public TForm {
 public:
  TfTestCzytnikaWagi();
};

extern TfTestCzytnikaWagi* fTestCzytnikaWagi;
