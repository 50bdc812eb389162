#include "editors/fWiadomosc.h"

TfWiadomosci* fWiadomosci = nullptr;

TfWiadomosci::TfWiadomosci() {
  fWiadomosci = this;
  setName("fWiadomosci");
  setCaption("Wiadomości kasjerskie");
}
