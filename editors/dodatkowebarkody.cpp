#include "editors/dodatkowebarkody.h"

TfDodatkoweBarkody* fDodatkoweBarkody = nullptr;

TfDodatkoweBarkody::TfDodatkoweBarkody() {
  fDodatkoweBarkody = this;
  setName("fDodatkoweBarkody");
  setCaption("Dodatkowe barkody");
}
