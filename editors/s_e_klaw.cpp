#include "editors/s_e_klaw.h"

#include "editors/s_e_klaw_tablice.h"

TOknoEdKlawTow* OknoEdKlawTow = nullptr;

TOknoEdKlawTow::TOknoEdKlawTow() {
  OknoEdKlawTow = this;
  setName("OknoEdKlawTow");
  setCaption("Klawisze");
  WypelnijTabliceDefinicjiKlawiszy();
}
