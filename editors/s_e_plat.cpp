#include "editors/s_e_plat.h"

TOknoEdPlat* OknoEdPlat = nullptr;

TOknoEdPlat::TOknoEdPlat() {
  OknoEdPlat = this;
  setName("OknoEdPlat");
  setCaption("Płatności");
}
