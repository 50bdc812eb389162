/*
 * Drives single commands to the register through the request file "in" and the answer file "out".
 * Each call writes a header and one command record, runs the library's sequence call, and on
 * failure passes both file names to ObslugaNumeruBledu. Raport only sends, Raport1 also reads back
 * one answer byte, and UstawZegar sets the clock under a raised timeout. KontrolujWydruk polls the
 * status until printing ends, asking the user at paper faults and after many polls. Waits keep
 * pumping the message loop.
 */
#include "devicelink/raporty.h"

#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/statusy.h"
#include "platform/application.h"
#include "platform/datetimefmt.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/timeutil.h"

// With the defaults, 200 ms between polls and 150 polls before asking, the "still printing"
// question comes after about 30 s of pauses.
uint32_t PrzerwaMiedzyOdczytamiStatusuMs = 200;
int OdczytowStatusuPrzedPytaniem = 150;

namespace {
int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  return Application->MessageBox(Tekst, Tytul, Flagi | MB_TASKMODAL);
}

bool Pytanie(const std::string& Tekst, const std::string& Tytul, unsigned Ikona) {
  return Okno(Tekst, Tytul, MB_YESNO | Ikona) == IDYES;
}

// Waits without freezing the window.
void Czekaj(uint32_t Ms) {
  const uint32_t Start = GetTickCount();
  do {
    Application->ProcessMessages();
    // Sleeps at most 10 ms at a time so messages are handled between sleeps. Unsigned subtraction
    // keeps the elapsed time right across a tick-count wrap. With Ms 0 the loop runs once, pumping
    // messages without sleeping.
    if (Ms > 0) Sleep(Ms < 10 ? Ms : 10);
  } while (GetTickCount() - Start < Ms);
}

// "in" with the register header and one raw command record.
void ZapiszRozkaz(const std::string& Rekord) {
  // The record goes after the three header lines: '#' with the register number, then two bare '#'.
  if (!WriteTextLines(NazwyPlikow[1], {"#" + IntToStr(NrKasyDoWywolania()), "#", "#", Rekord}))
    throw EInOutError("Nie można zapisać pliku " + NazwyPlikow[1]);
}

uint8_t WykonajSekwencje() {
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString out = String2BCString(NazwyPlikow[2]);
  // The result is stored in the shared NumerBledu before it is returned as a byte, so a later
  // ObslugaNumeruBledu reports the same code.
  NumerBledu = __PoSekwSt(in.data(), out.data());
  return static_cast<uint8_t>(NumerBledu.load());
}

bool CyfraHex(char c, int& v) {
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else
    return false;
  return true;
}

// Answer byte 0 of the first answer line; the error is shown when "out" is missing or bad.
bool OdczytajBajtOdpowiedzi(uint8_t& Bajt) {
  std::vector<std::string> Linie;
  if (!FileExists(NazwyPlikow[2]) || !ReadTextLines(NazwyPlikow[2], Linie)) {
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
    return false;
  }
  // Set to bad format first, so every parse failure below reports that error; only success sets
  // OK.
  NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
  if (Linie.size() >= 4) {
    TypBCString l = String2BCString(Linie[3]);
    TypBCString Pole{};
    int h = 0, d = 0;
    // The fourth line is the first one after the three header lines. The field's first two
    // characters are read as hex, so "3F" gives 3*16 + 15 = 63.
    if (_NapisZawieraDana(l.data(), 7, Pole.data()) && CyfraHex(Pole[0], h) &&
        CyfraHex(Pole[1], d)) {
      Bajt = static_cast<uint8_t>(h * 16 + d);
      NumerBledu = WartoscNumeruBledu(OK);
      return true;
    }
  }
  ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
  return false;
}

void UsunPlikiRozkazu() {
  DeleteFile(NazwyPlikow[1]);
  DeleteFile(NazwyPlikow[2]);
}

}  // namespace

const char* const PytanieZatrzymanyWydruk =
    "     Wydruk zatrzymany z powodu braku papieru.\r      Wznów wydruk z klawiatury kasy.\r"
    "        Czy sprawdzić ponownie?";
const char* const PytanieBrakPapieru =
    "Brak papieru lub podniesiona głowica drukarki.\r             Czy sprawdzić ponownie?";

bool KontrolujWydruk() {
  // Panel 1 gets back what it showed before, whichever return ends the loop.
  TZachowanyPasek Pasek;
  ZapiszNaStatusBar("Trwa kontrola wydruku...");
  int Odczytow = 0;
  for (;;) {
    uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
    if (!OdczytajStatus(B1, B2, B3, B4)) return false;
    if (B3 & 0x04) {
      Dzwiek();
      Okno("Awaria drukarki.", "Błąd...", MB_ICONERROR);
      return false;
    }
    // 0x40 is tested before 0x02, so each poll asks at most one paper question; a Yes carries on
    // to the busy test.
    if (B3 & 0x40) {
      Dzwiek();
      if (!Pytanie(PytanieZatrzymanyWydruk, "Błąd...", MB_ICONERROR)) return false;
    } else if (B3 & 0x02) {
      Dzwiek();
      if (!Pytanie(PytanieBrakPapieru, "Uwaga", MB_ICONWARNING)) return false;
    }
    // Bit 0x01 clear ends the check as finished, including right after a Yes to a paper question.
    if (!(B3 & 0x01)) return true;
    // Still printing: look again a moment later, and now and then let the user give up.
    if (++Odczytow >= OdczytowStatusuPrzedPytaniem) {
      Odczytow = 0;
      Dzwiek();
      if (!Pytanie("Kasa nadal drukuje.\r             Czy sprawdzić ponownie?", "Uwaga",
                   MB_ICONWARNING))
        return false;
    }
    ZapiszNaStatusBar("Trwa kontrola wydruku...");
    PrzerwaMiedzyOdczytamiStatusu();
  }
}

void PrzerwaMiedzyOdczytamiStatusu() {
  Czekaj(PrzerwaMiedzyOdczytamiStatusuMs);
}

bool Raport(const std::string& Rozkaz) {
  ZapiszRozkaz("$" + Rozkaz + "\t1\t0\t0");
  if (WykonajSekwencje() == WartoscNumeruBledu(OK)) {
    // On failure both files stay on disk and their names go to the error handler.
    UsunPlikiRozkazu();
    return true;
  }
  ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
  return false;
}

bool Raport1(const std::string& Rozkaz, uint8_t& Wynik) {
  // Only the daily report asks first; a No returns false before any file is written.
  if (Rozkaz == "0x25" && Okno("Czy wykonać raport dobowy?", "Uwaga", MB_YESNO) != IDYES)
    return false;
  ZapiszRozkaz("$" + Rozkaz + "\t2\t0\t0");
  const uint8_t Blad = WykonajSekwencje();
  if (Blad == WartoscNumeruBledu(OK)) {
    if (!OdczytajBajtOdpowiedzi(Wynik)) return false;
    UsunPlikiRozkazu();
    return true;
  }
  // A NAK gets its own message instead of the general error handler.
  if (Blad == WartoscNumeruBledu(NAK)) {
    Dzwiek();
    Okno("Podłączona kasa nie obsługuje zdalnego wykonania raportu.", "Informacja", MB_ICONERROR);
  } else {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
  }
  return false;
}

bool UstawZegar(uint8_t Y1, uint8_t Y2, uint8_t M1, uint8_t M2, uint8_t D1, uint8_t D2, uint8_t H1,
                uint8_t H2, uint8_t MM1, uint8_t MM2) {
  const uint8_t NrKasy = NrKasyDoWywolania();
  uint8_t StaryTimeout = static_cast<uint8_t>(ParametryKomunikacji.TimeO);
  // The timeout becomes 15 for the clock command. Przywroc, declared after Pasek, is destroyed
  // first, so the old timeout goes back on every return before panel 1 is restored.
  ZmienKonfigTxt(StaryTimeout, 15, static_cast<uint32_t>(ParametryKomunikacji.BaudRate), NrKasy);
  TZachowanyPasek Pasek;
  struct PrzywrocTimeout {
    uint8_t& Timeout;
    uint8_t Nr;
    ~PrzywrocTimeout() {
      uint8_t Pomin = 0;
      ZmienKonfigTxt(Pomin, Timeout, static_cast<uint32_t>(ParametryKomunikacji.BaudRate), Nr);
    }
  } Przywroc{StaryTimeout, NrKasy};
  ZapiszNaStatusBar("Trwa inicjowanie zegara...");

  // The line must name the register the request names, or the library cannot reach it.
  if (!TworzInIKonfigTxt1(NrKasy, 20)) return false;
  std::string Rekord = "$0x34\t1\t10\t0\t";
  // The ten digits in order, each written as "0x" plus its value and joined by ':', so year digits
  // 2 and 4 give "0x2:0x4".
  const uint8_t Cyfry[10] = {Y1, Y2, M1, M2, D1, D2, H1, H2, MM1, MM2};
  for (int i = 0; i < 10; ++i) {
    if (i) Rekord += ":";
    Rekord += "0x" + IntToStr(Cyfry[i]);
  }
  ZapiszRozkaz(Rekord);
  const uint8_t Blad = WykonajSekwencje();
  // Only "in" is removed, and that happens before the result is checked.
  DeleteFile(NazwyPlikow[1]);
  if (Blad != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
    return false;
  }
  uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
  if (!OdczytajStatus(B1, B2, B3, B4)) return false;
  // When status byte 1 has bit 0x08 set, the command's success also depends on the print check.
  if (B1 & 0x08) return KontrolujWydruk();
  return true;
}
