#include "settings/fustawienia1.h"

TfUstawienia* fUstawienia = nullptr;

TfUstawienia::TfUstawienia() {
  fUstawienia = this;
  setName("fUstawienia");
  setCaption("Ustawienia");
}
