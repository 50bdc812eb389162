/*
 * Declares the communication-parameters form class and its global instance pointer.
 */
#pragma once
#include <string>

#include "platform/forms.h"

class TOknoKomunik : public TForm {
 public:
  TOknoKomunik();
};

extern TOknoKomunik* OknoKomunik;
