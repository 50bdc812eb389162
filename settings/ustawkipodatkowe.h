#pragma once
#include <string>

#include "platform/forms.h"

class TfStawkiPodatkowe : public TForm {
 public:
  TfStawkiPodatkowe();
};

extern TfStawkiPodatkowe* fStawkiPodatkowe;
