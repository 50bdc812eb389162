#include "settings/testat.h"

TfTestAT* fTestAT = nullptr;

TfTestAT::TfTestAT() {
  fTestAT = this;
  setName("fTestAT");
  setCaption("Test sekwencji AT");
}
