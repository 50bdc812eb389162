#include "editors/Unit1aa.h"

TfRodzaje* fRodzaje = nullptr;

TfRodzaje::TfRodzaje() {
  fRodzaje = this;
  setName("fRodzaje");
  setCaption("Kasjerzy i rodzaje kasjerów");
}
