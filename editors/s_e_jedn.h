#pragma once
#include <string>

#include "platform/forms.h"

class TOknoEdJednost : public TForm {
 public:
  TOknoEdJednost();
};

extern TOknoEdJednost* OknoEdJednost;
