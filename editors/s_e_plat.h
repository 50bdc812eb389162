#pragma once
#include <string>

#include "platform/forms.h"

class TOknoEdPlat : public TForm {
 public:
  TOknoEdPlat();
};

extern TOknoEdPlat* OknoEdPlat;
