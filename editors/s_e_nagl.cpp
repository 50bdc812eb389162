#include "editors/s_e_nagl.h"

TOknoNaglowek* OknoNaglowek = nullptr;

TOknoNaglowek::TOknoNaglowek() {
  OknoNaglowek = this;
  setName("OknoNaglowek");
  setCaption("Nagłówek");
}
