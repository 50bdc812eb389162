// Lines of the device's answer files: the command answers behind status, identity, clock and
// counts, their fields and the code-page conversions of their texts.
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/statusy.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Bytes(data, size);
  const unsigned n = fuzz::Choice(in, 16);
  std::string line(in);
  std::vector<uint8_t> bytes;
  BajtyOdpowiedzi(line, static_cast<int>(n) + 1, bytes);
  std::string field;
  PoleLinii(line, static_cast<uint8_t>(n), field);
  uint8_t d3 = 0, d4 = 0;
  WyciagnijDane34(line, d3, d4);
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back(0);
  std::vector<char> out(buf.size() + 1);
  _NapisZawieraDana(buf.data(), static_cast<uint8_t>(n), out.data());
  PrzerobNapisZLatin2(PrzerobNapisNaLatin2(line));
  int page = static_cast<int>(n % 3);
  PrzerobNapisZeStronyKodowejUqi(PrzerobNapisNaStroneKodowaUqi(line, page), page);
  return 0;
}
