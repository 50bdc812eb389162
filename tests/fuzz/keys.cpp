// The key-definition files of the three register families.
#include "editors/s_e_klaw_tablice_plik.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start(true);
  std::string_view in = fuzz::Bytes(data, size);
  // The first byte, modulo 3, picks the family's reader and is split off, so klawisze.txt holds
  // only the bytes after it.
  const unsigned family = fuzz::Choice(in, 3);
  fuzz::Put("klawisze.txt", in);
  // Exactly one of the three readers runs per input.
  if (family == 0) OdczytajDefinicjeKlawiszyZPliku("klawisze.txt");
  if (family == 1) OdczytajDefinicjeKlawiszyZPlikuKestr("klawisze.txt");
  if (family == 2) OdczytajDefinicjeKlawiszyZPlikuNuvoQoz("klawisze.txt");
  return 0;
}
