#include "settings/testczytnikawagi.h"

TfTestCzytnikaWagi* fTestCzytnikaWagi = nullptr;

TfTestCzytnikaWagi::TfTestCzytnikaWagi() {
  fTestCzytnikaWagi = this;
  setName("fTestCzytnikaWagi");
  setCaption("Test czytnika szeregowego/wagi");
}
