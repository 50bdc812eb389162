#include "editors/edycjakartyrab.h"

TOknoKartaRabatowa* OknoKartaRabatowa = nullptr;

TOknoKartaRabatowa::TOknoKartaRabatowa() {
  OknoKartaRabatowa = this;
  setName("OknoKartaRabatowa");
  setCaption("Edycja danych karty rabatowej");
}
