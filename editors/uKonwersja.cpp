#include "editors/uKonwersja.h"

TfKonwersjaBazy* fKonwersjaBazy = nullptr;

TfKonwersjaBazy::TfKonwersjaBazy() {
  fKonwersjaBazy = this;
  setName("fKonwersjaBazy");
  setCaption("Konwersja bazy");
}
