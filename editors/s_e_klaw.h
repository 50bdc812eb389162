#pragma once
#include <string>

#include "platform/forms.h"

class TOknoEdKlawTow : public TForm {
 public:
  TOknoEdKlawTow();
};

extern TOknoEdKlawTow* OknoEdKlawTow;
