#include "editors/s_e_zakres.h"

TOknoZakresTowarow* OknoZakresTowarow = nullptr;

TOknoZakresTowarow::TOknoZakresTowarow() {
  OknoZakresTowarow = this;
  setName("OknoZakresTowarow");
  setCaption("Zakres towarów");
}
