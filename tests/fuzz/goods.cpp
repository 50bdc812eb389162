// Goods lines of TOWARY.TXT. Property: a line read as good, written back and read again gives a
// good line with every field the same, and writing that gives the same bytes again; the reading
// tells the line is what the save writes exactly when the write gives its bytes.
#include <cstdlib>
#include <iostream>

#include "editors/s_e_wyb_plik.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::string_view RightTrimmed(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// The name as the layout keeps it: 34 characters in one, or 18 and the 16 after them.
bool SameName(const PojedynczyTowar& a, const PojedynczyTowar& b, bool nazwa34) {
  if (nazwa34) {
    const std::string ta = a.Nazwa.str() + a.Opis.str();
    const std::string tb = b.Nazwa.str() + b.Opis.str();
    return RightTrimmed(ta) == RightTrimmed(tb);
  }
  return RightTrimmed(a.Nazwa.view().substr(0, 18)) == RightTrimmed(b.Nazwa.view()) &&
         RightTrimmed(a.Opis.view()) == RightTrimmed(b.Opis.view());
}

bool SameFields(const PojedynczyTowar& a, const PojedynczyTowar& b) {
  return a.PLU == b.PLU && a.Stawka == b.Stawka && a.Grupa == b.Grupa && a.MP == b.MP &&
         a.JM == b.JM && a.BLOK == b.BLOK && a.BKOD.view() == b.BKOD.view() && a.cena == b.cena &&
         a.OP == b.OP && a.ZabronionyRabatNarzut == b.ZabronionyRabatNarzut &&
         a.DozwolonaZmiennaCena == b.DozwolonaZmiennaCena &&
         a.TowarNaLisciePodrecznej == b.TowarNaLisciePodrecznej && a.Waga == b.Waga;
}

[[noreturn]] void Fail(const char* what, std::string_view line, const std::string& written) {
  std::cerr << "goods round trip: " << what << "\nread:    " << line << "\nwritten: " << written
            << "\n";
  std::abort();
}

void RoundTrip(std::string_view line, bool nazwa34) {
  PojedynczyTowar first;
  const AnalizaLiniiTowaru read = AnalizujLinieTowaru(line, first);
  if (read.Wynik != WynikLiniiTowaru::Dobra) return;
  std::string written;
  DopiszLinieTowaru(written, first, nazwa34);
  const std::string_view back(written.data(), written.size() - 2);  // without CR LF
  if (read.JakZapis != (back == line)) Fail("the line is told as written otherwise", line, written);
  PojedynczyTowar second;
  if (AnalizujLinieTowaru(back, second).Wynik != WynikLiniiTowaru::Dobra)
    Fail("the line written back is not good", line, written);
  if (!SameFields(first, second) || !SameName(first, second, nazwa34))
    Fail("a field changed", line, written);
  std::string again;
  DopiszLinieTowaru(again, second, nazwa34);
  if (again != written) Fail("the second write differs", line, written);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Bytes(data, size);
  // Each line of the input is a line of the file.
  while (!in.empty()) {
    const size_t end = in.find_first_of("\r\n");
    const std::string_view line = in.substr(0, end);
    RoundTrip(line, false);
    RoundTrip(line, true);
    PolaLiniiTowaru fields;
    if (!line.empty()) NapisZawieraPodnapisy1(line.substr(1), fields);
    if (end == std::string_view::npos) break;
    in.remove_prefix(end + 1);
  }
  return 0;
}
