// The discount-card files (kartrab.txt and its settings file kartust.txt) read into their window.
#include "editors/edycjakartyrab.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start(true);
  std::string_view in = fuzz::Bytes(data, size);
  // the settings file first, up to the first NUL, the cards after it
  const size_t cut = in.find('\0');
  fuzz::Put("kartust.txt", in.substr(0, cut));
  fuzz::Put("kartrab.txt", cut == std::string_view::npos ? "" : in.substr(cut + 1));
  PokazOknoKartRabatowych("kartrab.txt");
  return 0;
}
