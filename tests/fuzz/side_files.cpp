// The goods file's side files: links (wiaz.txt), scales (twaga.txt) and the article answer file.
#include "editors/s_e_wyb_plik.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  std::string_view in = fuzz::Bytes(data, size);
  // The first byte, modulo 4, picks the reader and is split off, and the rest becomes that
  // reader's file.
  switch (fuzz::Choice(in, 4)) {
    case 0:
      fuzz::Put("wiaz.txt", in);
      LadujWiazaniaZPlikuDoPamieci("wiaz.txt");
      break;
    case 1:
      fuzz::Put("twaga.txt", in);
      LadujWagiZPlikuDoPamieci("twaga.txt");
      break;
    case 2:
      fuzz::Put("article.out", in);
      AnalizujPlikWyjsciowyZPBTowar("article.out");
      break;
    // Choice 3 splits the bytes themselves into three output strings, with no file written.
    default: {
      std::string plu, kod, drugie;
      ZBPTowarNapisZawieraPodnapisy(in, plu, kod, drugie);
    }
  }
  return 0;
}
