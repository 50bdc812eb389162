#include "editors/s_e_klaw.h"

TOknoEdKlawTow* OknoEdKlawTow = nullptr;

TOknoEdKlawTow::TOknoEdKlawTow() {
  OknoEdKlawTow = this;
  setName("OknoEdKlawTow");
  setCaption("Klawisze");
}
