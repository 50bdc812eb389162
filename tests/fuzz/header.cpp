// The receipt-header file read into the header window.
#include "editors/s_e_nagl.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start(true);
  fuzz::Put("naglowek.txt", fuzz::Bytes(data, size));
  NazwaPlikuZNaglowkiem = "naglowek.txt";
  OknoNaglowek->RadioGroupOZ->setItemIndex(0);  // from a file
  OknoNaglowek->KlawOdczytajClick(OknoNaglowek);
  return 0;
}
