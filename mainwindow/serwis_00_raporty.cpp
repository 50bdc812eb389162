// The report, clock and price-checker buttons of the service page.
#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/statusy.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/datetimefmt.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "settings/uIlDzw.h"
#include "settings/uUstawZegar.h"

namespace {
// Every box shown through this helper is task-modal, whatever flags the caller passes.
int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  return Application->MessageBox(Tekst, Tytul, Flagi | MB_TASKMODAL);
}

// This returns true only when the answer is Yes, so closing the box counts as No.
bool Pytanie(const std::string& Tekst, const std::string& Tytul, unsigned Ikona) {
  return Okno(Tekst, Tytul, MB_YESNO | Ikona) == IDYES;
}
}  // namespace

// One handler serves the four report buttons and tells them apart by the sender's upper-cased
// name. A sender that is not a TComponent gets an empty name and takes the 0x8F path.
void TOknoGlowne::RAPORTSTANClick(TObject* Sender) {
  TCelCzynnosci Cel;
  if (!Cel) return;
  auto* Klawisz = dynamic_cast<TComponent*>(Sender);
  const std::string Nazwa = Klawisz ? UpperCase(Klawisz->Name()) : std::string();
  // RAPORTSTAN and TESTEPROM go through Raport with 0x26 and 0x27. RAPORTDOBOWY goes through
  // Raport1 with 0x25, and any other name goes through Raport1 with 0x8F.
  const bool RaportModulu = Nazwa == "RAPORTSTAN" || Nazwa == "TESTEPROM";
  TZachowanyPasek Pasek;
  const uint8_t Typ = TypINrKasy[1];
  // These five types are refused before the Koniec guard exists, so the buttons are re-enabled
  // explicitly.
  if (Typ == 61 || Typ == 109 || Typ == 110 || Typ == 123 || Typ == 146) {
    Dzwiek();
    Okno("Podłączone urządzenie nie obsługuje zdalnego wydruku raportów.", "Uwaga", MB_ICONWARNING);
    WlaczKlawisze();
    return;
  }
  // From here on, every return restores the arrow cursor and re-enables the buttons.
  struct Koniec {
    ~Koniec() {
      Screen->setCursor(crArrow);
      WlaczKlawisze();
    }
  } NaKoniec;
  // The outer loop repeats the whole check-and-print pass when the answer after a Raport1 result
  // of 1, 2 or 4 is Yes.
  for (bool Ponow = true; Ponow;) {
    Ponow = false;
    WylaczKlawisze();
    Screen->setCursor(crHourGlass);
    // The status is re-read until no blocking bit is set. Each Yes waits
    // PrzerwaMiedzyOdczytamiStatusu before the next read, and each No ends the handler.
    for (;;) {
      uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
      if (!OdczytajStatus(B1, B2, B3, B4)) return;
      if (B3 & 0x40) {
        Dzwiek();
        if (Pytanie(PytanieZatrzymanyWydruk, "Błąd...", MB_ICONERROR)) {
          PrzerwaMiedzyOdczytamiStatusu();
          continue;
        }
        return;
      }
      // This requirement applies only to the two module reports: B2 bit 0x01 must be set.
      if (RaportModulu && !(B2 & 0x01)) {
        Dzwiek();
        if (Pytanie("Wejdź do funkcji 'PROGRAM SERWISU Z PC' na kasie\r                 Czy "
                    "sprawdzić ponownie?",
                    "Uwaga", MB_ICONWARNING)) {
          PrzerwaMiedzyOdczytamiStatusu();
          continue;
        }
        return;
      }
      if (B3 & 0x02) {
        Dzwiek();
        if (Pytanie(PytanieBrakPapieru, "Uwaga", MB_ICONWARNING)) {
          PrzerwaMiedzyOdczytamiStatusu();
          continue;
        }
        return;
      }
      break;
    }
    if (RaportModulu) {
      // KontrolujWydruk runs only when Raport succeeds, and the module reports never take the
      // retry loop.
      if (Raport(Nazwa == "RAPORTSTAN" ? "0x26" : "0x27")) KontrolujWydruk();
      return;
    }
    uint8_t Wynik = 0;
    if (!Raport1(Nazwa == "RAPORTDOBOWY" ? "0x25" : "0x8F", Wynik)) return;
    // A result of 0 is a print to check, and 3 or an unknown code is a final error. A result of 1,
    // 2 or 4 offers a full retry.
    switch (Wynik) {
      case 0:
        KontrolujWydruk();
        break;
      case 1:
        Dzwiek();
        Ponow = Pytanie(
            "                 Wydruk nie został wykonany. \r                Na kasie jest otwarty "
            "paragon.\r Należy zamknąć paragon i wyjść do trybu sprzedaży.\r\r               Czy "
            "sprawdzić ponownie?",
            "Uwaga", MB_ICONWARNING);
        break;
      case 2:
        Dzwiek();
        Ponow = Pytanie(
            "     Wydruk nie został wykonany. \r  Brak papieru lub podniesiona głowica "
            "drukarki.\r\r        Czy sprawdzić ponownie?",
            "Uwaga", MB_ICONWARNING);
        break;
      case 3:
        Dzwiek();
        Okno(
            "  Wydruk nie został wykonany. Możliwe przyczyny: \r\r  - brak danych "
            "użytkownika,\r  - dokument do wydrukowania w pamięci,\r  - brak komunikacji z "
            "kontrolerem drukarki,\r  - kasa w trybie tylko odczyt.",
            "Błąd...", MB_ICONERROR);
        break;
      case 4:
        Dzwiek();
        Ponow = Pytanie(
            "        Wydruk nie został wykonany. \rNa wyświetlaczu brak napisu 'TRYB "
            "SPRZEDAŻY'\r\r        Czy sprawdzić ponownie?",
            "Uwaga", MB_ICONWARNING);
        break;
      default:
        Dzwiek();
        Okno("     Wydruk nie został wykonany.Nieznany błąd (numer " + IntToStr(Wynik) + ")",
             "Błąd...", MB_ICONERROR);
        break;
    }
  }
}

void TOknoGlowne::bZegarClick(TObject*) {
  TCelCzynnosci Cel;
  if (!Cel) return;
  const uint8_t Typ = TypINrKasy[1];
  // This refusal list differs from the report one: it adds types 36 and 57 and drops 61.
  if (Typ == 36 || Typ == 57 || Typ == 109 || Typ == 110 || Typ == 123 || Typ == 146) {
    Dzwiek();
    Okno("W podłączonym urządzeniu zegar nie może być inicjowany", "Uwaga", MB_ICONWARNING);
    WlaczKlawisze();
    return;
  }
  WylaczKlawisze();
  uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
  for (;;) {
    // The port is cleared before every status read, including the retries.
    _CzyscPortSzeregowy();
    if (!OdczytajStatus(B1, B2, B3, B4)) return WlaczKlawisze();
    // When B2 bit 0x10 is clear, the box says the clock is already initialised and the handler
    // stops.
    if (!(B2 & 0x10)) {
      Dzwiek();
      Okno("Zainicjowanie zegara jest niemożliwe.\r     Zegar jest już zainicjowany.    ",
           "Informacja", MB_ICONINFORMATION);
      return WlaczKlawisze();
    }
    // When B1 bit 0x08 is clear, the jumper and paper checks are skipped.
    if (!(B1 & 0x08)) break;
    if (!(B4 & 0x20)) {
      Dzwiek();
      if (Pytanie("  Zainicjowanie zegara jest niemożliwe.  \rZwora serwisowa jest w pozycji "
                  "normalnej.\r   Czy sprawdzić stan zwory ponownie?   ",
                  "Informacja...", MB_ICONWARNING)) {
        PrzerwaMiedzyOdczytamiStatusu();
        continue;
      }
      return WlaczKlawisze();
    }
    // Either bit of the 0x12 mask counts as no paper or a raised head; for example, B3 = 0x10
    // alone still asks for a retry.
    if (B3 & 0x12) {
      Dzwiek();
      if (Pytanie("  Zainicjowanie zegara jest niemożliwe.  \r        Brak papieru lub podniesiona "
                  "głowica.\r       Czy sprawdzić ponownie?",
                  "Informacja...", MB_ICONWARNING)) {
        PrzerwaMiedzyOdczytamiStatusu();
        continue;
      }
      return WlaczKlawisze();
    }
    break;
  }
  // The printer-failure and battery bits are checked once, on the last status read, with no retry.
  if (B3 & 0x04) {
    Dzwiek();
    Okno("Awaria drukarki.", "Błąd...", MB_ICONERROR);
    return WlaczKlawisze();
  }
  if (B3 & 0x08) {
    Dzwiek();
    Okno("Niskie napięcie baterii na pakiecie głównym", "Błąd...", MB_ICONERROR);
    return WlaczKlawisze();
  }
  // The dialog starts from the PC's current date and time in hh:mm form.
  fUstawZegar->dtDate->setDate(Date());
  fUstawZegar->meZegar->setTextProp(FormatDateTime("hh:mm", Now()));
  fUstawZegar->Button1->setEnabled(true);
  Dzwiek();
  fUstawZegar->ShowModal();
  WlaczKlawisze();
}

void TOknoGlowne::KSprawdzClick(TObject*) {
  TCelCzynnosci Cel;
  if (!Cel) return;
  WylaczKlawisze();
  const uint8_t Typ = TypINrKasy[1];
  // Only types 109, 110 and 146 are accepted as price checkers.
  if (Typ != 109 && Typ != 110 && Typ != 146) {
    WlaczKlawisze();
    Dzwiek();
    Okno("Podłączone urządzenie nie jest sprawdzarką cen QA(+)/QB(+)/QC(+)/QAT/QBT/QCT", "Uwaga",
         MB_ICONWARNING);
    return;
  }
  if (Okno("Czy skasować wszystkie dane w sprawdzarce i przywrócić ustawienia domyślne?", "Pytanie",
           MB_YESNO) != IDYES) {
    WlaczKlawisze();
    return;
  }
  struct Koniec {
    ~Koniec() {
      Screen->setCursor(crArrow);
      WlaczKlawisze();
    }
  } NaKoniec;
  Screen->setCursor(crHourGlass);
  const uint8_t NrKasy = NrKasyDoWywolania();
  // A failure while writing modildzw.in returns at once, and the guard restores the cursor and
  // buttons.
  if (!TworzPlikDlaIlosciDzwonkow(3, NrKasy)) return;
  static const uint32_t Szybkosci[4] = {9600, 19200, 28800, 57600};
  const int Wybor = GrupaSzybkosc->ItemIndex();
  // The speed-box index picks the speed; for example, index 2 gives 28800. An index outside 0 to 3
  // falls back to 9600.
  const uint32_t Szybkosc = Wybor >= 0 && Wybor < 4 ? Szybkosci[Wybor] : 9600;
  uint8_t StaryTimeout = static_cast<uint8_t>(ParametryKomunikacji.TimeO);
  // The configuration is rewritten with a time-out of 10 for the erase call, at the chosen speed.
  ZmienKonfigTxt(StaryTimeout, 10, Szybkosc, NrKasy);
  TypBCString Plik = String2BCString("modildzw.in");
  NumerBledu = __KSprawdz(Plik.data());
  Screen->setCursor(crArrow);
  // Pomin is passed in StaryTimeout's place on both restoring calls.
  uint8_t Pomin = 0;
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu("modildzw.in", "", false);
    // The raised timeout was only for the erase.
    ZmienKonfigTxt(Pomin, StaryTimeout, Szybkosc, NrKasy);
    return;
  }
  Dzwiek();
  Okno("Skasowano wszystkie dane w sprawdzarce", "Informacja", MB_ICONINFORMATION);
  // An erased checker works at 9600 b/s.
  GrupaSzybkosc->setItemIndex(1);
  GrupaSzybkosc->setItemIndex(0);
  // After a successful erase the configuration is written at 9600 b/s with the original time-out,
  // matching index 0 of Szybkosci.
  ZmienKonfigTxt(Pomin, StaryTimeout, 9600, NrKasy);
}
