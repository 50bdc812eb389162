#include "settings/fUqi.h"

TfTekstyUqi* fTekstyUqi = nullptr;

TfTekstyUqi::TfTekstyUqi() {
  fTekstyUqi = this;
  setName("fTekstyUqi");
  setCaption("Teksty (drukarka etykiet UQI)");
}
