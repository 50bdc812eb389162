#include "settings/uUstawZegar.h"

TfUstawZegar* fUstawZegar = nullptr;

TfUstawZegar::TfUstawZegar() {
  fUstawZegar = this;
  setName("fUstawZegar");
  setCaption("Inicjowanie zegara drukarki fiskalnej");
}
