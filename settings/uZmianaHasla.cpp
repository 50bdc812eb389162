#include "settings/uZmianaHasla.h"

TfZmianaHasla* fZmianaHasla = nullptr;

TfZmianaHasla::TfZmianaHasla() {
  fZmianaHasla = this;
  setName("fZmianaHasla");
  setCaption("Zmiana hasła autoryzującego");
}
