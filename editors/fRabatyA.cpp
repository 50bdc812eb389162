#include "editors/fRabatyA.h"

TfRabatyAutomatyczne* fRabatyAutomatyczne = nullptr;

TfRabatyAutomatyczne::TfRabatyAutomatyczne() {
  fRabatyAutomatyczne = this;
  setName("fRabatyAutomatyczne");
  setCaption("Rabaty automatyczne");
}
