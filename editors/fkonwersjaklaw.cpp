#include "editors/fkonwersjaklaw.h"

TfKonwersjaklawiszy* fKonwersjaklawiszy = nullptr;

TfKonwersjaklawiszy::TfKonwersjaklawiszy() {
  fKonwersjaklawiszy = this;
  setName("fKonwersjaklawiszy");
  setCaption("Konwersja klawiszy");
}
