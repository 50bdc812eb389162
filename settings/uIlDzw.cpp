#include "settings/uIlDzw.h"

TfIlDzw* fIlDzw = nullptr;

TfIlDzw::TfIlDzw() {
  fIlDzw = this;
  setName("fIlDzw");
  setCaption("Ilość dzwonków w modemie kasowym");
}
