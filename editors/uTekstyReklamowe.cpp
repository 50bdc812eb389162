#include "editors/uTekstyReklamowe.h"

TfTekstyReklamowe* fTekstyReklamowe = nullptr;

TfTekstyReklamowe::TfTekstyReklamowe() {
  fTekstyReklamowe = this;
  setName("fTekstyReklamowe");
  setCaption("Teksty reklamowe");
}
