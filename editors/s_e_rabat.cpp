#include "editors/s_e_rabat.h"

TOknoEdRabat* OknoEdRabat = nullptr;

TOknoEdRabat::TOknoEdRabat() {
  OknoEdRabat = this;
  setName("OknoEdRabat");
  setCaption("Maksymalny rabat");
}
