#pragma once
#include <string>

#include "platform/forms.h"

class TfWiadomosci : public TForm {
 public:
  TfWiadomosci();
};

extern TfWiadomosci* fWiadomosci;
