#pragma once
#include <string>

#include "platform/forms.h"

class TOknoEdGrup : public TForm {
 public:
  TOknoEdGrup();
};

extern TOknoEdGrup* OknoEdGrup;
