#include "editors/s_e_przed.h"

TOknoEdPrzed* OknoEdPrzed = nullptr;

TOknoEdPrzed::TOknoEdPrzed() {
  OknoEdPrzed = this;
  setName("OknoEdPrzed");
  setCaption("Przedrostki kodów kreskowych");
}
