#include "settings/fchangedir.h"

TfChangeDirectory* fChangeDirectory = nullptr;

TfChangeDirectory::TfChangeDirectory() {
  fChangeDirectory = this;
  setName("fChangeDirectory");
  setCaption("Zmiana bieżącego katalogu");
}
