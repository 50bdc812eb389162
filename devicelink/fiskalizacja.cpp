/*
 * Builds the fiscalisation record, sends it and formats the confirmation text shown before it.
 * SekwencjaFiskalizacji writes a request file that names the target register and holds the record,
 * runs the library's sequence call on it, and reads the result byte from the fourth line of the
 * answer file. Every failure sets NumerBledu and goes through ObslugaNumeruBledu. The text helpers
 * turn rate words into decimal text with the program's separator and lay out the user-data lines
 * by header class.
 */
#include "devicelink/fiskalizacja.h"

#include <charconv>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/statusy.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

int OdczytowKopiiPrzedPytaniem = 10;

std::string TekstStawki(uint16_t Slowo) {
  // Rates are hundredths of a percent: 2300 gives 23 and 750 gives 7.5, which shows as "7,5" when
  // the separator is a comma.
  return LiczbaNaTekst(static_cast<long double>(Slowo) / 100.0L);
}

std::string LiczbaNaTekst(long double Wartosc) {
  // Fifteen significant digits as "%.15Lg" gives them in the C locale, whatever the C library's
  // locale is; the separator is the program's.
  char Bufor[64];
  const auto r =
      std::to_chars(Bufor, Bufor + sizeof Bufor, Wartosc, std::chars_format::general, 15);
  // to_chars writes no terminator, so the text is the range up to r.ptr.
  std::string Wynik(Bufor, r.ptr);
  for (char& c : Wynik)
    if (c == '.') c = DecimalSeparator;
  return Wynik;
}

namespace {
std::string Hex2(uint8_t b) {
  static const char Cyfry[] = "0123456789ABCDEF";
  // High nibble first, so 0x3C gives "3C".
  return std::string{Cyfry[b >> 4], Cyfry[b & 0x0F]};
}
}  // namespace

std::string RekordFiskalizacji(const std::array<uint16_t, 7>& Stawki) {
  // The fixed prefix and six fixed bytes come first; each rate then adds two bytes, high byte
  // first, so 2300 (0x08FC) appends ":0x08:0xFC".
  std::string r = "$0x72\t0\t20\t1\t0x66:0x66:0x66:0x66:0x66:0x66";
  for (uint16_t s : Stawki) {
    r += ":0x" + Hex2(static_cast<uint8_t>(s >> 8));
    r += ":0x" + Hex2(static_cast<uint8_t>(s & 0xFF));
  }
  return r;
}

bool SekwencjaFiskalizacji(uint16_t A, uint16_t B, uint16_t C, uint16_t D, uint16_t E, uint16_t F,
                           uint16_t G, uint8_t& Wynik) {
  const std::string& In = NazwyPlikow[1];
  const std::string& Out = NazwyPlikow[2];
  // The register number comes first, then two "#" lines, then the record. A failed write throws
  // instead of returning false.
  if (!WriteTextLines(In, {"#" + IntToStr(NrKasyDoWywolania()), "#", "#",
                           RekordFiskalizacji({A, B, C, D, E, F, G})}))
    throw EInOutError("Nie można zapisać pliku " + In);
  TypBCString in = String2BCString(In);
  TypBCString out = String2BCString(Out);
  NumerBledu = __PoSekwSt(in.data(), out.data());
  // The request file goes whatever the call returned; the answer file is removed only on success.
  DeleteFile(In);
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu(In, Out, false);
    return false;
  }
  std::vector<std::string> Linie;
  if (!FileExists(Out) || !ReadTextLines(Out, Linie)) {
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
    ObslugaNumeruBledu(In, Out, false);
    return false;
  }
  std::vector<uint8_t> Bajty;
  // The result is the first byte of the fourth line. A file with fewer than four lines, or no byte
  // there, counts as a bad format.
  if (Linie.size() < 4 || !BajtyOdpowiedzi(Linie[3], 1, Bajty) || Bajty.empty()) {
    NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
    ObslugaNumeruBledu(In, Out, false);
    return false;
  }
  // Wynik is written only on this path.
  Wynik = Bajty[0];
  NumerBledu = WartoscNumeruBledu(OK);
  DeleteFile(Out);
  return true;
}

std::string TekstStawkiDoPotwierdzenia(uint16_t Slowo) {
  // These markers are checked before formatting, since they would otherwise print as 163.84 % and
  // 327.68 %.
  if (Slowo == REZERWA) return "REZERWA";
  if (Slowo == ZWOLNIONA) return "ZWOL.";
  return TekstStawki(Slowo) + " %";
}

int LiniaNIPDlaGrupy(uint8_t Grupa) {
  switch (Grupa) {
    case 1:
    case 5:
    case 6:
      return 6;
    case 2:
      return 5;
    default:
      return 4;
  }
}

std::string TekstPotwierdzeniaFiskalizacji(uint8_t Grupa, const std::array<std::string, 6>& DaneU,
                                           const std::array<uint16_t, 7>& Stawki) {
  // Class 0 shows 4 user-data lines, class 2 shows 5 and every other class shows 6.
  const int Linii = Grupa == 0 ? 4 : Grupa == 2 ? 5 : 6;
  std::string t = "Czy poniższe dane do fiskalizacji są prawidłowe?\r\rDane użytkownika:\r\r";
  for (int i = 0; i < Linii; ++i) t += DaneU[static_cast<size_t>(i)] + "\r";
  t += "\rStawki podatkowe:\r\r";
  // Seven rates are lettered A to G and joined by "\r", with none after the last.
  for (int k = 0; k < 7; ++k) {
    if (k) t += "\r";
    t += std::string("PTU ") + static_cast<char>('A' + k) + ": " +
         TekstStawkiDoPotwierdzenia(Stawki[static_cast<size_t>(k)]);
  }
  return t;
}
