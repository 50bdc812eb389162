#pragma once
#include <string>

#include "platform/forms.h"

class TOknoKartaRabatowa : public TForm {
 public:
  TOknoKartaRabatowa();
};

extern TOknoKartaRabatowa* OknoKartaRabatowa;
