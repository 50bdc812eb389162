// The header window's device read and write and the header test printout.
#include <initializer_list>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "devicelink/statusy.h"
#include "editors/s_e_nagl.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/screen.h"

namespace {
// Every message box of these device actions is task-modal.
int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  return Application->MessageBox(Tekst, Tytul, Flagi | MB_TASKMODAL);
}

bool Jeden(uint8_t Typ, std::initializer_list<int> Typy) {
  for (int t : Typy)
    if (Typ == t) return true;
  return false;
}

// Reads the device's user data with NazwyPlikow[1] as input and NazwyPlikow[2] as output. The code
// is also left in NumerBledu for ObslugaNumeruBledu; nonzero means failure.
uint8_t OdczytajDaneUzytkownika() {
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString out = String2BCString(NazwyPlikow[2]);
  NumerBledu = __ODaneUz(in.data(), out.data());
  return static_cast<uint8_t>(NumerBledu.load());
}

const char* const NieObslugujeNaglowka =
    "Podłączone urządzenie nie obsługuje zapisu/odczytu nagłówka";

// With ZKropkami, a full stop follows the first sentence and the line count; \r separates the
// message lines.
std::string InnaLiczbaLinii(const char* Linii, bool ZKropkami) {
  const char* k = ZKropkami ? "." : "";
  return std::string("                Zapis nagłówka jest niemożliwy") + k +
         "\r       Podłączone urządzenie posiada nagłówek " + Linii + k +
         "\rW programie wybrano urządzenie posiadające nagłówek o innej liczbie linii.";
}

// Keeps the main window's status text and puts it back however the printout ends.
class ZachowanyPasek {
 public:
  ZachowanyPasek() : tekst_(OdczytajZeStatusBar()) {}
  ~ZachowanyPasek() { Przywroc(); }
  // Can be called early, before the final message box, and runs again from the destructor.
  void Przywroc() { ZapiszNaStatusBar(tekst_); }
  ZachowanyPasek(const ZachowanyPasek&) = delete;
  ZachowanyPasek& operator=(const ZachowanyPasek&) = delete;

 private:
  std::string tekst_;
};
}  // namespace

// Each early return re-enables the buttons. A type below 100 is refused. The device group picks
// the layout; an unknown group only warns and still reads. The device's data lands in
// NazwyPlikow[2], which OdczytZPliku then reads with NazwaPlikuZNaglowkiem set, so no dialog
// opens; the flag around that read marks the data as coming from the device, and the file is
// deleted afterwards.
void TOknoNaglowek::OdczytZKasy() {
  PoprzedniStanRadioGroupOZ = 1;
  TCelCzynnosci Cel;
  if (!Cel) return KlawiszeOknoNaglowekEnable();
  uint8_t Typ = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(Typ, Grupa, true)) return KlawiszeOknoNaglowekEnable();
  if (Typ < 100) {
    Dzwiek();
    Okno("Podłączona kasa I generacji nie obsługuje zapisu/odczytu nagłówka", "Uwaga",
         MB_OK | MB_ICONINFORMATION);
    return KlawiszeOknoNaglowekEnable();
  }
  if (OdczytajDaneUzytkownika() != 0) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], true);
    return KlawiszeOknoNaglowekEnable();
  }
  switch (Grupa) {
    case TypNUVOKESTR:
    case TypNieznane:
      RadioGroupDlaTypu->setItemIndex(0);
      break;
    case TypTavi:
      RadioGroupDlaTypu->setItemIndex(1);
      break;
    case TypPemu:
      RadioGroupDlaTypu->setItemIndex(2);
      break;
    case TypXeq:
      RadioGroupDlaTypu->setItemIndex(3);
      break;
    case TypNowaKestr:
      RadioGroupDlaTypu->setItemIndex(4);
      break;
    default:
      Dzwiek();
      Okno(NieObslugujeNaglowka, "Uwaga", MB_OK | MB_ICONINFORMATION);
      break;
  }
  // Lays out the new layout before the file's lines are read into it.
  RadioGroupDlaTypuClick(this);
  NazwaPlikuZNaglowkiem = NazwyPlikow[2];
  RadioGroupOZ->setItemIndex(0);
  DaneOdczytaneBezposrednioZKasy = true;
  OdczytZPliku();
  DaneOdczytaneBezposrednioZKasy = false;
  DeleteFile(NazwyPlikow[2]);
  KlawiszeOknoNaglowekEnable();
}

// Wlacz re-enables the buttons on every return. After a CMOS clear, the write goes on only if
// ZegarUstawiony, reset just before the question, is true again afterwards. Xeq and new Kestr
// groups are not checked against the chosen layout.
void TOknoNaglowek::ZapisDoKasy() {
  KlawiszeOknoNaglowekDisable();
  struct Wlacz {
    ~Wlacz() { KlawiszeOknoNaglowekEnable(); }
  } wlacz;
  TCelCzynnosci Cel;
  if (!Cel) return;

  uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
  if (!OdczytajStatus(B1, B2, B3, B4)) return;
  if (B2 & BityStatusu::KasowanyCMOS) {
    Dzwiek();
    const int Odp =
        Okno("Skasowana pamięć CMOS.\r   Czy ustawić zegar?", "Błąd...", MB_YESNO | MB_ICONSTOP);
    ZegarUstawiony = false;
    if (Odp == IDYES)
      if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->Kliknij(TKlawiszOknaGlownego::Zegar);
    if (!ZegarUstawiony) return;
  }
  if (B1 & BityStatusu::TrybFiskalny) {
    Dzwiek();
    Okno("   Kasa pracuje w trybie fiskalnym.   \rWprowadzenie nagłówka jest niemożliwe.", "Uwaga",
         MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  uint8_t Typ = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(Typ, Grupa, true)) return;
  if (OdczytajDaneUzytkownika() != 0) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], true);
    return;
  }
  if (Grupa == TypNieobslugiwane) {
    Dzwiek();
    Okno(NieObslugujeNaglowka, "Uwaga", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int u = RadioGroupDlaTypu->ItemIndex();
  std::string Niezgodny;
  if ((Grupa == TypNUVOKESTR || Grupa == TypNieznane) && u != 0)
    Niezgodny = InnaLiczbaLinii("4-liniowy", true);
  else if (Grupa == TypTavi && u != 1)
    Niezgodny = InnaLiczbaLinii("5-liniowy", true);
  else if (Grupa == TypPemu && u != 2)
    Niezgodny = InnaLiczbaLinii("6-liniowy", false);
  if (!Niezgodny.empty()) {
    Dzwiek();
    Okno(Niezgodny, "Uwaga", MB_OK | MB_ICONEXCLAMATION);
    return;
  }

  // The NIP is checked on the layout's last line: for example, layout 0 checks EditNag[3] and
  // layout 3 checks EditNag[5].
  const int Ostatnia = u == 0 ? 4 : u == 1 ? 5 : 6;
  uint8_t Przyczyna = 0;
  if (!SprawdzNIP(EditNag[Ostatnia - 1]->Text(), Przyczyna)) {
    KlawOdczytaj->setEnabled(true);
    KlawZapisz->setEnabled(true);
    Dzwiek();
    const std::string Poczatek = "NUMER NIP ZOSTAŁ WPROWADZONY NIEPRAWIDŁOWO\r";
    // Only a bad checksum may be overridden with YES; missing digits or a missing NIP word always
    // stop the write.
    if (Przyczyna == 1) {
      if (Okno(Poczatek + "   Program wykrył błędną sumę kontrolną.  \rAby ponownie wprowadzić NIP "
                          "naciśnij NIE. \r      Aby kontynuować naciśnij TAK.       ",
               "Błąd", MB_YESNO | MB_ICONSTOP) != IDYES)
        return;
    } else {
      Okno(Poczatek + (Przyczyna == 2 ? "                      Brak cyfr w ciągu znaków.         "
                                      : "     Brak słowa 'NIP' w ciągu znaków.     "),
           "Błąd", MB_OK | MB_ICONSTOP);
      return;
    }
  }

  // A request that could not be written must not go to the device.
  if (!ZapisDoPliku(NazwyPlikow[1])) return;
  TypBCString in = String2BCString(NazwyPlikow[1]);
  // On success the header counts as set for fiscalisation, and both temporary files are removed.
  NumerBledu = __X000016X(in.data());
  if (NumerBledu != 0) {
    ObslugaNumeruBledu(NazwyPlikow[1], "", true);
    return;
  }
  Dzwiek();
  Okno("Dane nagłówka zostały zapisane do kasy.", "Informacja", MB_OK | MB_ICONINFORMATION);
  UzytkownikUstawiony = true;
  DeleteFile(NazwyPlikow[1]);
  DeleteFile(NazwyPlikow[2]);
}

void TOknoNaglowek::bWydrukKontrolyClick(TObject*) {
  KlawiszeOknoNaglowekDisable();
  ZachowanyPasek Pasek;
  // The listed types cannot print remotely and are refused before Koniec exists, so this path
  // restores the buttons itself.
  const uint8_t Typ = TypINrKasy[1];
  if (Jeden(Typ, {61, 109, 110, 123})) {
    Dzwiek();
    Okno("Podłączone urządzenie nie obsługuje zdalnego wydruku raportów.", "Uwaga",
         MB_OK | MB_ICONEXCLAMATION);
    KlawiszeOknoNaglowekEnable();
    WlaczKlawisze();
    return;
  }
  WylaczKlawisze();
  Screen->setCursor(crHourGlass);
  struct Koniec {
    ~Koniec() {
      WlaczKlawisze();
      KlawiszeOknoNaglowekEnable();
      Screen->setCursor(crArrow);
    }
  } koniec;

  bool Fiskalna = false;
  // Re-reads the status until the device is ready: a stopped printout, service mode not entered
  // and missing paper are checked in that order. Each asks whether to check again, and No ends the
  // action.
  for (;;) {
    WylaczKlawisze();
    uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
    if (!OdczytajStatus(B1, B2, B3, B4)) return;
    Fiskalna = (B1 & BityStatusu::TrybFiskalny) != 0;
    int Odp;
    if (B3 & BityStatusu::WydrukZatrzymany) {
      Dzwiek();
      Odp = Okno(
          "     Wydruk zatrzymany z powodu braku papieru.\r      Wznów wydruk z klawiatury "
          "kasy.\r        Czy sprawdzić ponownie?",
          "Błąd...", MB_YESNO | MB_ICONSTOP);
    } else if (!(B2 & BityStatusu::ProgramSerwisuZPC)) {
      Dzwiek();
      Odp = Okno(
          "Wejdź do funkcji 'PROGRAM SERWISU Z PC' na kasie\r                 Czy sprawdzić "
          "ponownie?",
          "Uwaga", MB_YESNO | MB_ICONEXCLAMATION);
    } else if (B3 & BityStatusu::BrakPapieru) {
      Dzwiek();
      Odp = Okno(
          "Brak papieru lub podniesiona głowica drukarki.\r             Czy sprawdzić ponownie?",
          "Uwaga", MB_YESNO | MB_ICONEXCLAMATION);
    } else {
      break;
    }
    if (Odp != IDYES) return;
    WlaczKlawisze();
  }

  // The header test command is used only on a non-fiscal device of the listed types. Any other
  // device gets the module status report, after which the header is printed.
  const bool Naglowek =
      !Fiskalna && Jeden(Typ, {116, 121, 122, 126, 134, 135, 137, 138, 139, 140, 141, 142, 171});
  const std::string Rozkaz = Naglowek ? "0x24" : "0x26";
  if (!Raport(Rozkaz)) return;
  KontrolujWydruk();
  Dzwiek();
  // The status text comes back before the final message, not only after it closes.
  Pasek.Przywroc();
  Okno(Naglowek ? "Wydrukowano testowy wydruk nagłówka."
                : "               Wydrukowano raport stanu modułu.\r\rSPRAWDŹ NAGŁÓWEK "
                  "WYDRUKOWANY PO RAPORCIE.",
       "Informacja", MB_OK | MB_ICONINFORMATION);
}
