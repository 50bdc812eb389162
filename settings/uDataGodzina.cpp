#include "settings/uDataGodzina.h"

TfDataGodzina* fDataGodzina = nullptr;

TfDataGodzina::TfDataGodzina() {
  fDataGodzina = this;
  setName("fDataGodzina");
  setCaption("Data i godzina");
}
