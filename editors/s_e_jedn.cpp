#include "editors/s_e_jedn.h"

TOknoEdJednost* OknoEdJednost = nullptr;

TOknoEdJednost::TOknoEdJednost() {
  OknoEdJednost = this;
  setName("OknoEdJednost");
  setCaption("Jednostki");
}
