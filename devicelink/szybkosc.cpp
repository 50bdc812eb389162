/*
 * Reads a register's serial speed from a settings file and moves the register and KONFIG.TXT to a
 * new speed. Two one-bit settings, 6 and 17, code the speed: SzybkoscUstawien decodes them and
 * TworzPlikiKOnfiguracjiSzybkosci encodes them into in1 and in2, which the library's write calls
 * send while KONFIG.TXT is switched between sends.
 */
#include "devicelink/szybkosc.h"

#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
// Field 2 of a settings line as a byte. A missing field or a value that is not a valid byte reads
// as 0, the same as the setting being off.
uint8_t PoleBajtowe(const std::string& Linia) {
  std::string Pole;
  uint8_t Wartosc = 0;
  if (!PoleLinii(Linia, 2, Pole)) return 0;
  TypBCString t = String2BCString(Pole);
  return _PoprawnaLiczbaTypuByte(t.data(), &Wartosc) ? Wartosc : 0;
}

// Setting 6 picks the row and setting 17 the column: 0,0 is 9600, 1,0 is 19200, 0,1 is 28800 and
// 1,1 is 57600. A setting above 1 gives 0.
uint16_t SzybkoscUstawien(uint8_t Ustawienie6, uint8_t Ustawienie17) {
  if (Ustawienie6 > 1 || Ustawienie17 > 1) return 0;
  static const uint16_t Tablica[2][2] = {{9600, 28800}, {19200, 57600}};
  return Tablica[Ustawienie6][Ustawienie17];
}

void ZapiszPlik(const std::string& Nazwa, const std::string& Linia) {
  const std::string Naglowek = "#" + IntToStr(NrKasyDoWywolania());
  if (!WriteTextLines(Nazwa, {Naglowek, "#", "#", Linia}))
    throw EInOutError("Nie można zapisać pliku " + Nazwa);
}

// Each call overwrites NumerBledu, so after several sends it holds the last one's result.
void Zapisz(uint8_t (*Funkcja)(char*), const char* Plik) {
  TypBCString p = String2BCString(Plik);
  NumerBledu = Funkcja(p.data());
}

void Konfig(uint8_t Timeout, uint16_t Szybkosc) {
  uint8_t Pomin = 0;
  ZmienKonfigTxt(Pomin, Timeout, Szybkosc, NrKasyDoWywolania());
}
}  // namespace

uint16_t OdczytajSzybkoscZPliku(const std::string& Plik,
                                bool KasaObslugujaceSzybkoscPrzyspieszona) {
  if (!FileExists(Plik)) return 0;
  TextFileReader Czytnik;
  if (!Czytnik.Open(Plik)) return 0;
  std::string Linia;
  // The three header lines are skipped, and counting starts at 1 on the next line. A file shorter
  // than 65 setting lines leaves the unread value at 0.
  for (int i = 0; i < 3; ++i) Czytnik.ReadLn(Linia);
  uint8_t B6 = 0, B65 = 0;
  for (int i = 1; i <= 65 && Czytnik.ReadLn(Linia); ++i) {
    if (i == 6) B6 = PoleBajtowe(Linia);
    if (i == 65) B65 = PoleBajtowe(Linia);
  }
  // Example: settings 1 and 1 give 57600, or 19200 when the register has no accelerated speed.
  if (!KasaObslugujaceSzybkoscPrzyspieszona) B65 = 0;
  return SzybkoscUstawien(B6, B65);
}

void TworzPlikiKOnfiguracjiSzybkosci(uint16_t Szybkosc) {
  ZapiszPlik("in1", std::string("$6\t") + (Szybkosc == 19200 || Szybkosc == 57600 ? "1" : "0"));
  ZapiszPlik("in2", std::string("$17\t") + (Szybkosc == 28800 || Szybkosc == 57600 ? "1" : "0"));
}

bool ZmienSzybkoscTransmisjiWKasie(uint16_t Poczatkowa, uint16_t Koncowa) {
  if (Poczatkowa == Koncowa) return true;
  // The library keeps its port open again on every way out, a failed file write included.
  struct TrybPortu {
    TrybPortu() { _UstawieniePozostawiacOtwartyPortSzeregowy(false); }
    ~TrybPortu() { _UstawieniePozostawiacOtwartyPortSzeregowy(true); }
  } trybPortu;
  TworzPlikiKOnfiguracjiSzybkosci(Koncowa);
  // The timeout in use is kept, and KONFIG.TXT is first set to timeout 1 at the starting speed for
  // the sends.
  uint8_t StaryTimeout = static_cast<uint8_t>(ParametryKomunikacji.TimeO);
  ZmienKonfigTxt(StaryTimeout, 1, Poczatkowa, NrKasyDoWywolania());

  // When both settings flip, writing setting 6 alone already moves the register. For 9600 to 57600
  // it passes 19200 (6 on, 17 still off), and likewise for the other three pairs, so KONFIG.TXT
  // follows to that middle speed before in2 goes out. Otherwise both files go out at the starting
  // speed.
  uint16_t Posrednia = 0;
  if (Poczatkowa == 9600 && Koncowa == 57600) Posrednia = 19200;
  if (Poczatkowa == 19200 && Koncowa == 28800) Posrednia = 9600;
  if (Poczatkowa == 28800 && Koncowa == 19200) Posrednia = 57600;
  if (Poczatkowa == 57600 && Koncowa == 9600) Posrednia = 28800;
  if (Posrednia != 0) {
    Zapisz(__ZBajty, "in1");
    Konfig(1, Posrednia);
    Zapisz(__ZDNBajty, "in2");
    Konfig(StaryTimeout, Koncowa);
    Zapisz(__ZDNBajty, "in2");
  } else {
    Zapisz(__ZBajty, "in1");
    Zapisz(__ZDNBajty, "in2");
    Konfig(StaryTimeout, Koncowa);
    Zapisz(__ZDNBajty, "in2");
  }
  DeleteFile("in1");
  DeleteFile("in2");
  // False whenever a change was sent; the outcome is only in NumerBledu.
  return false;
}
