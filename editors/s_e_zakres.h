#pragma once
#include <string>

#include "platform/forms.h"

class TOknoZakresTowarow : public TForm {
 public:
  TOknoZakresTowarow();
};

extern TOknoZakresTowarow* OknoZakresTowarow;
