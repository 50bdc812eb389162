// The settings files of the newer registers' settings window (bajty, waluta, ustlan, ustdod,
// pbarkod, rngrupa and the others it reads), the older registers' settings files, modem.txt and
// the label printer's uqitekst.txt.
#include "devicelink/s_ozk.h"
#include "platform/fileutils.h"
#include "settings/fUqi.h"
#include "settings/fustawienia1.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start(true);
  std::string_view in = fuzz::Bytes(data, size);
  static const int kFiles[] = {12, 20, 21, 22, 24, 27, 36, 37, 38, 41};
  static const int kOlderFiles[] = {20, 23, 12, 27, 21, 22, 34, 33, 24, 9};
  const unsigned n = fuzz::Choice(in, std::size(kFiles) + 3);
  if (n < std::size(kFiles)) {
    const std::string& name = NazwyPlikow[kFiles[n]];
    fuzz::Put(name, in);
    fUstawieniaKestrNowa->bOdczytajZPliku->Click();
    DeleteFile(name);
  } else if (n == std::size(kFiles) + 2) {
    const std::string& name = NazwyPlikow[kOlderFiles[fuzz::Choice(in, std::size(kOlderFiles))]];
    fuzz::Put(name, in);
    fUstawienia->bOdczytajZPliku->Click();
    DeleteFile(name);
  } else if (n == std::size(kFiles)) {
    fuzz::Put("modem.txt", in);
    OdczytajPlikKonfiguracjiModemu("modem.txt");
  } else {
    fuzz::Put("uqitekst.txt", in);
    PokazTekstyUqi("uqitekst.txt");
  }
  return 0;
}
