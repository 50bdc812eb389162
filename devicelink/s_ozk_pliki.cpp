/*
 * Writes the request files the device library reads before a call: three "#" lines, the first
 * naming the register and the second carrying a mode marker. It also writes the cash-server file
 * that makes the library post progress messages under a registered window message.
 * OdczytajNrKasyZKasyIZmienKonfigTxt chains these steps: it writes the files for the number known
 * so far, asks the device with __ONrKasy, and reads field 1 of the answer. When that number
 * differs from TypINrKasy[2], it rewrites the files for the new number. The helpers that use
 * Zapisz raise EInOutError, while the others return false.
 */
#include "devicelink/s_ozk_pliki.h"

#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "platform/fileutils.h"
#include "platform/messages.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
// The error number set when the answer holds no usable register number, so that ObslugaNumeruBledu
// shows it.
constexpr uint16_t kNiepoprawnyFormatPlikuWejsciowego = 11;

void Zapisz(const std::string& nazwa, const std::vector<std::string>& linie) {
  if (!WriteTextLines(nazwa, linie)) throw EInOutError("Nie można zapisać pliku " + nazwa);
}

// Pads numbers to two digits, so 7 becomes "07"; numbers from 100 to 255 keep all three digits.
std::string DwieCyfry(uint8_t nr) {
  return nr < 10 ? "0" + IntToStr(nr) : IntToStr(nr);
}

// Field 1 of the answer's first data line, as a register number 1..99; 0 when there is none.
uint8_t NumerZOdpowiedzi(const std::string& plik) {
  std::vector<std::string> linie;
  // The first three lines are the header, so an answer with fewer than four lines has no data line
  // and gives 0.
  if (!ReadTextLines(plik, linie) || linie.size() < 4) return 0;
  // Field 1 is the text before the first tab; when there is no tab, find returns npos and substr
  // takes the whole line.
  std::string pole = linie[3].substr(0, linie[3].find('\t'));
  // A leading '$' is blanked so that Trim and TryStrToInt see only the digits, for example "$12"
  // becomes 12.
  if (!pole.empty() && pole[0] == '$') pole[0] = ' ';
  int nr = 0;
  if (!TryStrToInt(Trim(pole), nr) || nr < 1 || nr > 99) return 0;
  return static_cast<uint8_t>(nr);
}
}  // namespace

void TworzIn(uint8_t NrKasy) {
  // A number of 0 or from 100 upward is replaced by the register chosen for the call, so such
  // numbers never reach the file.
  if (NrKasy == 0 || NrKasy >= 100) NrKasy = NrKasyDoWywolania();
  Zapisz(NazwyPlikow[1], {"#" + IntToStr(NrKasy), "#", "#"});
}

bool TworzSpecjalnyIn(uint8_t NrKasy) {
  // Unlike TworzIn, the number is written as given, including 0. A write error raises an exception
  // instead of returning false.
  Zapisz(NazwyPlikow[1], {"#" + IntToStr(NrKasy), "#2 ", "#"});
  return true;
}

void TworzInDlaX01(uint8_t) {
  std::vector<std::string> raport;
  if (!ReadTextLines(NazwyPlikowSpecjalnych[4], raport) || raport.empty())
    throw EInOutError("Nie można odczytać pliku " + NazwyPlikowSpecjalnych[4]);
  // The register line is copied from the first line of raport.txt instead of being built from a
  // number.
  Zapisz(NazwyPlikow[1], {raport[0], "#1 ", "#"});
}

bool TworzeniePlikuWejsciowegoDlaOZK(uint8_t Operacja, const std::string& Plik) {
  switch (Operacja) {
    case 1:
      // Written anew every time: a request left by an earlier call may name another register.
      return WriteTextLines(Plik, {"#" + IntToStr(NrKasyDoWywolania()), "#", "#"});
    case 2:
      return true;
    case 3:
      // Erase writes the two-digit form, for example "#05", where read writes "#5".
      return WriteTextLines(Plik, {"#" + DwieCyfry(NrKasyDoWywolania()), "#", "#"});
    default:
      return false;
  }
}

bool TworzKonfigDlaSerweraKasowego(const std::string& NazwaPlikuKonfig,
                                   const std::string& Rozszerzenie, uint8_t Numer) {
  // NumerKomunikatu has five entries, so this check keeps the index within 0 to 4.
  if (Numer > 4) throw ERangeError();
  NumerKomunikatu[Numer] = RegisterWindowMessage("NELBOMESSAGE" + IntToStr(Numer));
  // One step per PLU up to 100 PLUs; above that, a hundredth rounded up, for example 250 gives 3
  // and 10000 gives 100.
  const uint32_t krok = OstatniePLUWKasie <= 100 ? 1 : (OstatniePLUWKasie + 99) / 100;
  return WriteTextLines(NazwaPlikuKonfig,
                        {
                            "$0dh:0ah",
                            "$KONFIG." + Rozszerzenie,
                            "$RAPORT." + Rozszerzenie,
                            "$KOMENT." + Rozszerzenie,
                            "$MODKONF." + Rozszerzenie,
                            "$ECRTBUF." + Rozszerzenie,
                            "$" + IntToStr(NumerKomunikatu[Numer]) + ":" + IntToStr(123456 + Numer),
                            "$0",
                            "$0",
                            "$1",
                            "$" + IntToStr(krok),
                            "$0",
                            "$0",
                        });
}

bool OdczytajNrKasyZKasyIZmienKonfigTxt() {
  // The line is written under the number known so far, which the register may not have.
  TKonfigTxtDoPotwierdzenia Konfig;
  if (!TworzInIKonfigTxt1(NrKasyDoWywolania(), 5)) return false;
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString out = String2BCString(NazwyPlikow[31]);
  // The answer is written to NazwyPlikow[31], "out1.txt", which is parsed below.
  NumerBledu = __ONrKasy(in.data(), out.data());
  if (NumerBledu != 0) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[31], false);
    return false;
  }
  const uint8_t nr = NumerZOdpowiedzi(NazwyPlikow[31]);
  if (nr == 0) {
    NumerBledu = kNiepoprawnyFormatPlikuWejsciowego;
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  if (!PotwierdzNrKasy(nr)) return false;
  // The number is the one already stored, so the files written above already match it and nothing
  // is rewritten.
  if (nr == TypINrKasy[2]) return true;
  TypINrKasy[2] = nr;
  // The files are rewritten under the confirmed number, and the result of that write is returned.
  return TworzInIKonfigTxt1(nr, 5);
}
