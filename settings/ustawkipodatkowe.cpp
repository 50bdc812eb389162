#include "settings/ustawkipodatkowe.h"

TfStawkiPodatkowe* fStawkiPodatkowe = nullptr;

TfStawkiPodatkowe::TfStawkiPodatkowe() {
  fStawkiPodatkowe = this;
  setName("fStawkiPodatkowe");
  setCaption("Stawki podatkowe");
}
