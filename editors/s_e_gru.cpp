#include "editors/s_e_gru.h"

TOknoEdGrup* OknoEdGrup = nullptr;

TOknoEdGrup::TOknoEdGrup() {
  OknoEdGrup = this;
  setName("OknoEdGrup");
  setCaption("Grupy");
}
