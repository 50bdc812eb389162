#pragma once
#include <string>

#include "platform/forms.h"

class TOknoNaglowek : public TForm {
 public:
  TOknoNaglowek();
};

extern TOknoNaglowek* OknoNaglowek;
