#include "settings/ustawieniakestrnowa.h"

TfUstawieniaKestrNowa* fUstawieniaKestrNowa = nullptr;

TfUstawieniaKestrNowa::TfUstawieniaKestrNowa() {
  fUstawieniaKestrNowa = this;
  setName("fUstawieniaKestrNowa");
  setCaption("Ustawienia ");
}
