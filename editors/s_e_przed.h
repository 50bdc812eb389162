#pragma once
#include <string>

#include "platform/forms.h"

class TOknoEdPrzed : public TForm {
 public:
  TOknoEdPrzed();
};

extern TOknoEdPrzed* OknoEdPrzed;
