/*
 * Sends sequences of one-byte device commands through the library's sequence call and decodes the
 * answers. The results are status bytes, the electronic-copy state, and the receipt number with
 * tax rates. RekordRozkazu builds each command as a record line. WykonajSekwencjeRozkazow writes
 * those lines after a register header, runs __PoSekwSt and checks that the answer file opens. It
 * then skips the header and reads one answer line per command, in order, taking the bytes from
 * field 7. On success, each decoder gets one vector per command, holding exactly the byte count
 * asked for, so it can index answers by command position.
 */
#include "devicelink/statusy.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {

// b >> 4 is at most 15, so both indices stay within the sixteen digits; 0x9B gives "9B".
std::string Hex2(uint8_t b) {
  static const char cyfry[] = "0123456789ABCDEF";
  return {cyfry[b >> 4], cyfry[b & 0x0F]};
}

// -1 marks any character that is not a hex digit in either case.
int CyfraHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Fields are counted from 1 and split on tabs, so field k needs k-1 tabs before it; the last field
// runs to the end of the line.
bool Pole(const std::string& linia, int k, std::string& pole) {
  size_t poczatek = 0;
  for (int i = 1; i < k; ++i) {
    poczatek = linia.find('\t', poczatek);
    if (poczatek == std::string::npos) return false;
    ++poczatek;
  }
  const size_t koniec = linia.find('\t', poczatek);
  pole =
      linia.substr(poczatek, koniec == std::string::npos ? std::string::npos : koniec - poczatek);
  return true;
}

void PokazBlad(MozliweRodzajeBledow rodzaj, const std::string& wejscie,
               const std::string& wyjscie) {
  NumerBledu = WartoscNumeruBledu(rodzaj);
  ObslugaNumeruBledu(wejscie, wyjscie, false);
}

bool ZapiszPlikZadania(const std::string& plik, const std::vector<TRozkaz>& rozkazy) {
  // The same three-line header as the other request files, with the records following in command
  // order.
  std::vector<std::string> linie = {"#" + IntToStr(NrKasyDoWywolania()), "#", "#"};
  for (const TRozkaz& r : rozkazy) linie.push_back(r.Rekord);
  return WriteTextLines(plik, linie);
}

// Little-endian: t[od] is the lowest byte, so bytes 01 00 00 00 give 1. The caller must have at
// least od+4 bytes.
uint32_t Slowo32(const std::vector<uint8_t>& t, size_t od) {
  return static_cast<uint32_t>(t[od]) | static_cast<uint32_t>(t[od + 1]) << 8 |
         static_cast<uint32_t>(t[od + 2]) << 16 | static_cast<uint32_t>(t[od + 3]) << 24;
}

}  // namespace

std::string RekordRozkazu(uint8_t Kod, int IloscBajtowOdpowiedzi, int IloscBajtowDanych, int Flaga,
                          const std::vector<uint8_t>& Dane) {
  // For example, Kod 0x9B, 1, 0, 0 with no data gives "$0x9B\t1\t0\t0"; data bytes 1 and 2 would
  // add "\t0x01:0x02".
  std::string r = "$0x" + Hex2(Kod) + "\t" + IntToStr(IloscBajtowOdpowiedzi) + "\t" +
                  IntToStr(IloscBajtowDanych) + "\t" + IntToStr(Flaga);
  for (size_t i = 0; i < Dane.size(); ++i) r += (i == 0 ? "\t0x" : ":0x") + Hex2(Dane[i]);
  return r;
}

bool BajtyOdpowiedzi(const std::string& Linia, int Ile, std::vector<uint8_t>& Bajty) {
  std::string pole;
  if (!Pole(Linia, 7, pole)) return false;
  Bajty.clear();
  for (int i = 0; i < Ile; ++i) {
    // Each byte takes four characters of the field: its two hex digits are at 4*i and 4*i+1, and
    // the other two characters are skipped. A field too short for Ile bytes, or a non-hex digit,
    // gives false.
    const size_t p = 4 * static_cast<size_t>(i);
    if (p + 1 >= pole.size()) return false;
    const int h = CyfraHex(pole[p]), l = CyfraHex(pole[p + 1]);
    if (h < 0 || l < 0) return false;
    Bajty.push_back(static_cast<uint8_t>(h * 16 + l));
  }
  return true;
}

bool WykonajSekwencjeRozkazow(const std::vector<TRozkaz>& Rozkazy,
                              std::vector<std::vector<uint8_t>>& Odpowiedzi) {
  const std::string& in = NazwyPlikow[1];
  const std::string& out = NazwyPlikow[2];
  Odpowiedzi.clear();
  if (!ZapiszPlikZadania(in, Rozkazy)) {
    // Without the request file the library would run a stale sequence.
    PokazBlad(NieMoznaOtworzycPlikuWejsciowego, in, "");
    return false;
  }

  TypBCString bIn = String2BCString(in), bOut = String2BCString(out);
  NumerBledu = __PoSekwSt(bIn.data(), bOut.data());
  // Any library error goes to the usual error box with both file names.
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu(in, out, false);
    return false;
  }

  int32_t uchwyt = 0;
  TypBCString bOut2 = String2BCString(out);
  // The answer file must open before it is parsed; the handle is closed at once because the reader
  // below opens the file itself.
  if (!_OtwartoPlik(&uchwyt, bOut2.data(), 0)) {
    PokazBlad(NieMoznaOtworzycPlikuWejsciowego, in, out);
    return false;
  }
  _ZamknieciePliku(&uchwyt);

  TextFileReader plik;
  // OdczytajNaglowekTxt consumes the header, so the next ReadLn returns the answer to the first
  // command.
  bool dobrze = plik.Open(out) && OdczytajNaglowekTxt(plik);
  for (size_t i = 0; dobrze && i < Rozkazy.size(); ++i) {
    std::string linia;
    std::vector<uint8_t> bajty;
    dobrze = plik.ReadLn(linia) && BajtyOdpowiedzi(linia, Rozkazy[i].IleBajtowOdpowiedzi, bajty);
    if (dobrze) Odpowiedzi.push_back(std::move(bajty));
    // Keeps the window responsive between lines; this is skipped when there is no Application
    // object.
    if (Application) Application->ProcessMessages();
  }
  if (!dobrze) {
    // Partial answers are dropped so that a failed call never leaves a short vector for the
    // caller.
    Odpowiedzi.clear();
    PokazBlad(NiepoprawnyFormatPlikuWejsciowego, in, out);
    return false;
  }
  // The files are deleted only on success; after any failure both stay on disk.
  DeleteFile(in);
  DeleteFile(out);
  return true;
}

bool OdczytajStatus(uint8_t& B1, uint8_t& B2, uint8_t& B3, uint8_t& B4) {
  std::vector<TRozkaz> rozkazy;
  // Four commands that each answer one byte; B1 to B4 follow their order 0x9B, 0x94, 0x95, 0x96.
  for (uint8_t kod : {0x9B, 0x94, 0x95, 0x96}) rozkazy.push_back({RekordRozkazu(kod, 1, 0, 0), 1});
  std::vector<std::vector<uint8_t>> odp;
  if (!WykonajSekwencjeRozkazow(rozkazy, odp)) return false;
  B1 = odp[0][0];
  B2 = odp[1][0];
  B3 = odp[2][0];
  B4 = odp[3][0];
  return true;
}

TStatusKopiiElektronicznej StatusKopiiElektronicznejZBajtow(const std::vector<uint8_t>& t) {
  TStatusKopiiElektronicznej s;
  // The answer needs at least 17 bytes, with byte 16 equal to 0; otherwise the default-constructed
  // status is returned and DaneWazne is not set.
  if (t.size() < 17 || t[16] != 0) return s;
  s.DaneWazne = true;
  // The low two bits of byte 12 give 0 to 3 blocks.
  s.IleBlokow = t[12] & 0x03;
  s.PPUszkodzona = t[12] & 0x10;
  s.KartaWlozona = t[13] & 0x10;
  // Bit 4 of byte 13 means a card is in; only then are the card fields filled.
  if (s.KartaWlozona) {
    s.DaneZweryfikowane = !(t[14] & 0x04);
    s.KartaZainicjowana = true;
    s.PojKarty = Slowo32(t, 0);
    s.WolneKarta = Slowo32(t, 4);
    // A malformed answer can report more free space than the card holds.
    s.ZajeteKarta = s.PojKarty > s.WolneKarta ? s.PojKarty - s.WolneKarta : 0;
    s.KartaObca = t[13] & 0x80;
    s.KartaTylkoOdczyt = t[13] & 0x40;
    s.KartaSformatowana = t[13] & 0x20;
    s.UszkodzoneDaneNaKarcie = t[14] & 0x01;
  }
  return s;
}

bool OdczytajStatusKopiiElektronicznej(TStatusKopiiElektronicznej& Stan) {
  Stan = {};
  std::vector<std::vector<uint8_t>> odp;
  // The record states 18 answer bytes, while the first 17 are parsed; the last byte decoded is
  // byte 16, the validity check.
  if (!WykonajSekwencjeRozkazow({{RekordRozkazu(0xF4, 18, 0, 0), 17}}, odp)) return false;
  Stan = StatusKopiiElektronicznejZBajtow(odp[0]);
  return true;
}

bool OdczytajNumerParagonuIPodatki(uint16_t& Numer, uint16_t& A, uint16_t& B, uint16_t& C,
                                   uint16_t& D, uint16_t& E, uint16_t& F, uint16_t& G) {
  Numer = 0;
  std::vector<std::vector<uint8_t>> odp;
  if (!WykonajSekwencjeRozkazow(
          {{RekordRozkazu(0x66, 3, 0, 0), 2}, {RekordRozkazu(0xD0, 15, 0, 0), 14}}, odp))
    return false;
  const std::vector<uint8_t>& n = odp[0];
  const std::vector<uint8_t>& t = odp[1];
  // The receipt number comes low byte first, so 0x34, 0x12 gives 0x1234.
  Numer = static_cast<uint16_t>(n[0] + n[1] * 256);
  uint16_t* stawki[] = {&A, &B, &C, &D, &E, &F, &G};
  // Each rate takes two bytes, high byte first (the opposite order to the number), for A to G;
  // 0x00, 0x17 gives 23.
  for (int k = 0; k < 7; ++k) *stawki[k] = static_cast<uint16_t>(t[2 * k] * 256 + t[2 * k + 1]);
  return true;
}
