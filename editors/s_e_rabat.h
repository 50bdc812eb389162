#pragma once
#include <string>

#include "platform/forms.h"

class TOknoEdRabat : public TForm {
 public:
  TOknoEdRabat();
};

extern TOknoEdRabat* OknoEdRabat;
