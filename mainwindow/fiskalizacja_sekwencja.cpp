// The fiscalisation dialogue of the service page: checks the register step by step, lets the user
// confirm the user data and the tax rates, prints a control printout and sends the record.
#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/fiskalizacja.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/raporty.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/statusy.h"
#include "editors/s_e_nagl.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/ustawkipodatkowe.h"

namespace {

namespace BS = BityStatusu;

// Plays Dzwiek before each box. The box is task-modal and the pressed button's id is returned.
int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  Dzwiek();
  return Application->MessageBox(Tekst, Tytul, Flagi | MB_TASKMODAL);
}
void Ostrzezenie(const std::string& Tekst, const std::string& Tytul = "Uwaga") {
  Okno(Tekst, Tytul, MB_ICONWARNING);
}
void Blad(const std::string& Tekst) {
  Okno(Tekst, "Błąd", MB_ICONERROR);
}
void Informacja(const std::string& Tekst) {
  Okno(Tekst, "Informacja", MB_ICONINFORMATION);
}
// True only when the box returns IDYES. Closing the box any other way counts as "no".
bool Pytanie(const std::string& Tekst, const std::string& Tytul = "Uwaga",
             unsigned Ikona = MB_ICONWARNING) {
  return Okno(Tekst, Tytul, MB_YESNO | Ikona) == IDYES;
}

// Every way out of the sequence: buttons on, arrow cursor, status panel 1 as it was.
class KoniecSekwencji {
 public:
  // The constructor saves status panel 1 and calls WylaczKlawisze. The destructor undoes this on
  // every return from Fiskalizuj, including the early ones.
  KoniecSekwencji() : Pasek_(OdczytajZeStatusBar()) { WylaczKlawisze(); }
  ~KoniecSekwencji() {
    WlaczKlawisze();
    Screen->setCursor(crArrow);
    ZapiszNaStatusBar(Pasek_);
  }
  KoniecSekwencji(const KoniecSekwencji&) = delete;
  KoniecSekwencji& operator=(const KoniecSekwencji&) = delete;

 private:
  std::string Pasek_;
};

// The register's KONFIG.TXT line carries a longer timeout while the record runs.
class DluzszyTimeout {
 public:
  // Nr_ is fixed here so both ZmienKonfigTxt calls address the same register. The destructor hands
  // Zachowaj_ back as the timeout value, with BaudRate reread at that moment.
  explicit DluzszyTimeout(uint8_t Timeout) : Nr_(NrKasyDoWywolania()) {
    ZmienKonfigTxt(Zachowaj_, Timeout, static_cast<uint32_t>(ParametryKomunikacji.BaudRate), Nr_);
  }
  ~DluzszyTimeout() {
    uint8_t Pomin = 0;
    ZmienKonfigTxt(Pomin, Zachowaj_, static_cast<uint32_t>(ParametryKomunikacji.BaudRate), Nr_);
  }
  DluzszyTimeout(const DluzszyTimeout&) = delete;
  DluzszyTimeout& operator=(const DluzszyTimeout&) = delete;

 private:
  uint8_t Nr_;
  uint8_t Zachowaj_ = 0;
};

// Device types that go through the card check of KopiaElektronicznaGotowa. For example, 140 and
// 171 do, while 144 and 163 do not.
bool MaKopieElektroniczna(uint8_t Typ) {
  return (Typ >= 137 && Typ <= 143) || Typ == 145 || Typ == 154 || Typ == 155 ||
         (Typ >= 164 && Typ <= 168) || Typ == 171;
}

const char* const PowtorzPytanie = "\rCzy sprawdzić ponownie?";

// Step h: true when the card lets fiscalisation go on.
bool KopiaElektronicznaGotowa() {
  // Nieudanych counts unreadable reads in a row. After OdczytowKopiiPrzedPytaniem of them the user
  // is asked, and "yes" starts the count again. Every unreadable read is followed by
  // PrzerwaMiedzyOdczytamiStatusu.
  int Nieudanych = 0;
  for (;;) {
    TStatusKopiiElektronicznej S;
    const bool Odczytano = OdczytajStatusKopiiElektronicznej(S);
    // A read that fails, invalid data, or a card that is inserted but not verified all count as
    // unreadable.
    if (!Odczytano || !S.DaneWazne || (S.KartaWlozona && !S.DaneZweryfikowane)) {
      // The state can stay unreadable for good; the user decides whether to wait on.
      if (++Nieudanych >= OdczytowKopiiPrzedPytaniem) {
        if (!Pytanie(std::string("Nie można odczytać stanu kopii elektronicznej.") +
                     PowtorzPytanie))
          return false;
        Nieudanych = 0;
      }
      PrzerwaMiedzyOdczytamiStatusu();
      continue;
    }
    Nieudanych = 0;
    // The card conditions are checked in a fixed order. "Yes" to the first four rereads at once
    // without a pause; the last two end with an error box and no retry.
    if (!S.KartaWlozona) {
      if (!Pytanie(std::string("Brak włożonej karty SD.") + PowtorzPytanie)) return false;
      continue;
    }
    if (S.KartaTylkoOdczyt) {
      if (!Pytanie(std::string("Wykryto kartę SD w trybie tylko odczyt.") + PowtorzPytanie))
        return false;
      continue;
    }
    if (S.KartaObca) {
      if (!Pytanie(std::string("Wykryto kartę SD z innej kasy.") + PowtorzPytanie)) return false;
      continue;
    }
    if (!S.KartaSformatowana) {
      if (!Pytanie(std::string("Karta SD nie jest zainicjowana. Należy zainicjować kartę SD z "
                               "menu kasy.") +
                   PowtorzPytanie))
        return false;
      continue;
    }
    if (S.PPUszkodzona) {
      Blad(
          "Pamięć podręczna uszkodzona. Fiskalizacja nie jest możliwa. Zawiadom serwis "
          "fabryczny.");
      return false;
    }
    if (S.UszkodzoneDaneNaKarcie) {
      Blad("Uszkodzone dane na karcie SD. Fiskalizacja nie jest możliwa.");
      return false;
    }
    return true;
  }
}

// Dalej means every check passed, Ponownie means run SprawdzStan again on a fresh status read, and
// Koniec means give up.
enum class Przebieg { Dalej, Ponownie, Koniec };

// One pass of the check loop (step 5).
Przebieg SprawdzStan(TOknoGlowne& W, uint8_t TypUrz) {
  // Clears the serial port and reads four status bytes. The checks run in a fixed order and the
  // first one that stops the pass decides the result.
  _CzyscPortSzeregowy();
  uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
  if (!OdczytajStatus(B1, B2, B3, B4)) return Przebieg::Koniec;
  if (!(B1 & BS::DaneProducenta)) {
    Blad("Brak danych producenta");
    return Przebieg::Koniec;
  }
  if (B1 & BS::TrybTylkoOdczyt) {
    Blad("Moduł fiskalny w trybie TYLKO ODCZYT");
    return Przebieg::Koniec;
  }
  if (B1 & BS::TrybFiskalny) {
    Informacja("Kasa pracuje już w trybie fiskalnym");
    return Przebieg::Koniec;
  }
  // ZegarUstawiony is cleared before the click, so only code run by bZegar->Click() can let the
  // pass go on. When it does, the pass goes on to the later checks in the same pass.
  if (B2 & BS::KasowanyCMOS) {
    const bool Tak =
        Pytanie("Skasowana pamięć CMOS.\r   Czy ustawić zegar?", "Błąd...", MB_ICONERROR);
    ZegarUstawiony = false;
    if (Tak) W.bZegar->Click();
    if (!ZegarUstawiony) return Przebieg::Koniec;
  }
  if (B2 & BS::BrakKomunikacjiZDrukarka) {
    Ostrzezenie("Brak komunikacji z kontrolerem drukarki.", "Błąd");
    return Przebieg::Koniec;
  }
  // UzytkownikUstawiony is used the same way as ZegarUstawiony above. When it is set, the whole
  // check reruns, so the status bytes are read again.
  if (!(B1 & BS::DaneUzytkownika)) {
    const bool Tak = Pytanie("Brak danych użytkownika.\r          Czy ustawić?");
    UzytkownikUstawiony = false;
    if (Tak) W.bNaglowek->Click();
    return UzytkownikUstawiony ? Przebieg::Ponownie : Przebieg::Koniec;
  }
  if (MaKopieElektroniczna(TypUrz) && !KopiaElektronicznaGotowa()) return Przebieg::Koniec;
  if (!(B4 & BS::ZworaSerwisowa))
    return Pytanie(
               "Zwora serwisowa jest w pozycji normalnej.\r   Czy sprawdzić stan zwory "
               "ponownie?   ")
               ? Przebieg::Ponownie
               : Przebieg::Koniec;
  if (B3 & BS::BrakPapieru)
    return Pytanie(
               "Brak papieru lub podniesiona głowica drukarki.\r           Czy sprawdzić "
               "ponownie?")
               ? Przebieg::Ponownie
               : Przebieg::Koniec;
  if (B3 & BS::NiskieNapiecieAkumulatora) {
    Blad("Zbyt niskie napięcie akumulatora na pakiecie głównym (podtrzymującego CMOS).");
    return Przebieg::Koniec;
  }
  if (B3 & BS::ZnakiDoWydruku) {
    Ostrzezenie("Znaki do wydrukowania.", "Błąd");
    return Przebieg::Koniec;
  }
  if (!(B2 & BS::ProgramSerwisuZPC))
    return Pytanie(
               "Wejdź do funkcji 'PROGRAM SERWISU Z PC' na kasie.\r                 Czy "
               "sprawdzić ponownie?")
               ? Przebieg::Ponownie
               : Przebieg::Koniec;
  return Przebieg::Dalej;
}

// Step 8: the user data as the register holds it, at most six lines.
bool OdczytajDaneUzytkownika(std::array<std::string, 6>& DaneU) {
  // Writes the request for the current register number, then runs __ODaneUz from the input to the
  // output file. On an error, ObslugaNumeruBledu shows it and nothing is read.
  TworzIn(NrKasyDoWywolania());
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString out = String2BCString(NazwyPlikow[2]);
  NumerBledu = __ODaneUz(in.data(), out.data());
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], true);
    return false;
  }
  ZapiszNaStatusBar("Odczyt...OK");
  std::vector<std::string> Linie;
  ReadTextLines(NazwyPlikow[2], Linie);
  size_t n = 0;
  // Skips the first three lines, then fills DaneU in order from field 2 of each line that has one,
  // stopping at six. Entries that are not reached keep their earlier values.
  for (size_t i = 3; i < Linie.size() && n < DaneU.size(); ++i) {
    std::string Pole;
    if (PoleLinii(Linie[i], 2, Pole)) DaneU[n++] = PrzerobNapisZLatin2(Pole);
  }
  return true;
}

// The line the check read, below its box's text: the user finds what to put right.
std::string SprawdzanaLinia(int NumerLinii, const std::string& Linia) {
  // Gives the line number, then either the fixed empty-line text or the line in quotes.
  return "\r\rSprawdzana linia danych użytkownika (nagłówka): " + IntToStr(NumerLinii) +
         (Linia.empty() ? ", pusta." : ", \"" + Linia + "\".");
}

// Step 9: false when the user data must be put right first.
bool NIPPrawidlowy(int NumerLinii, const std::string& Linia) {
  // Przyczyna 1 lets the user carry on by answering "yes". Reasons 2 and 3 always stop, and any
  // other reason is let through.
  uint8_t Przyczyna = 0;
  if (SprawdzNIP(Linia, Przyczyna)) return true;
  const std::string Ktora = SprawdzanaLinia(NumerLinii, Linia);
  switch (Przyczyna) {
    case 1:
      return Pytanie(
          "NUMER NIP ZOSTAŁ WPROWADZONY NIEPRAWIDŁOWO\r   Program wykrył błędną sumę kontrolną.  "
          "\rAby ponownie wprowadzić NIP naciśnij NIE. \r      Aby kontynuować naciśnij TAK.      "
          " " +
              Ktora,
          "Błąd", MB_ICONERROR);
    case 2:
      Blad(
          "NUMER NIP ZOSTAŁ WPROWADZONY NIEPRAWIDŁOWO\r                      Brak cyfr w ciągu "
          "znaków.         " +
          Ktora);
      return false;
    case 3:
      Blad("NUMER NIP ZOSTAŁ WPROWADZONY NIEPRAWIDŁOWO\r     Brak słowa 'NIP' w ciągu znaków     " +
           Ktora);
      return false;
    default:
      return true;
  }
}

// Steps 13 and 14: what the register did with the record. True when the state page should be
// refreshed.
bool PokazWynikFiskalizacji(uint8_t Wynik) {
  // After an accepted record, the printout is awaited and the status reread. Only fiscal mode
  // returns true, so the page is refreshed only in that case.
  if (Wynik == FiskalizacjaPrzyjeta) {
    Screen->setCursor(crHourGlass);
    KontrolujWydruk();
    Screen->setCursor(crArrow);
    uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
    if (!OdczytajStatus(B1, B2, B3, B4)) return false;
    if (B1 & BS::TrybTylkoOdczyt) {
      Blad("Moduł fiskalny w trybie TYLKO ODCZYT");
      return false;
    }
    if (B1 & BS::TrybFiskalny) {
      Informacja("Kasa pracuje w trybie fiskalnym");
      return true;
    }
    Ostrzezenie("Kasa pracuje nadal w trybie szkoleniowym.");
    return false;
  }
  if (Wynik == FiskalizacjaNAK) {
    Blad(
        "Kasa odpowiedziała NAK na sekwencję fiskalizacji.\r    Należy wykonać raport dobowy i "
        "ponowić fiskalizację.");
  } else if (Wynik == BrakRaportuZmianTowarow) {
    Blad(
        "Nie wykonano raportu zmienionych/skasowanych/nowych towarów.\r    Należy wykonać raport "
        "dobowy i ponowić fiskalizację.");
  } else {
    // Other results are shown as error numbers. NumerBledu is reset to OK afterwards so that later
    // calls start clean.
    NumerBledu = Wynik;
    ObslugaNumeruBledu("", "", false);
    NumerBledu = WartoscNumeruBledu(OK);
  }
  return false;
}

// The whole dialogue; true when the state page should be refreshed afterwards.
bool Fiskalizuj(TOknoGlowne& W) {
  // Declared first so its destructor runs last, after DluzszyTimeout and everything else, on every
  // way out.
  KoniecSekwencji Koniec;
  std::array<std::string, 6> DaneU{};

  uint8_t TypUrz = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(TypUrz, Grupa, true)) return false;
  // Types below 100 are refused, and so are the unsupported and unknown groups.
  if (TypUrz < 100) {
    Ostrzezenie("Program nie obsluguje fiskalizacji kas I generacji ani drukarek fiskalnych.");
    return false;
  }
  if (Grupa == TypNieobslugiwane) {
    Ostrzezenie("Podłączone urządzenie nie może być fiskalizowane.");
    return false;
  }
  if (Grupa == TypNieznane) {
    Ostrzezenie(
        " Podłączono nieznane urządzenie.\rSprawdź na  stronie internetowej producenta czy\r"
        "jest dostępna aktualizacja programu.");
    return false;
  }

  // Checked before the warning, so a register already in fiscal mode never reaches the question.
  uint8_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
  if (!OdczytajStatus(B1, B2, B3, B4)) return false;
  if (B1 & BS::TrybFiskalny) {
    Informacja("Kasa pracuje już w trybie fiskalnym");
    return false;
  }

  if (!Pytanie("                           !!! UWAGA !!!\r\r!!! FISKALIZACJA JEST OPERACJĄ "
               "NIEODWRACALNĄ !!!\r\r    W celu przeprowadzenia fiskalizacji kasy należy\r    - "
               "przestawić zworę w pozycję serwisową,\r    - w kasach z kopią elektroniczną "
               "sprawdzić czy włożona jest właściwa karta SD,\r    - ustawić w kasie PROGRAM "
               "SERWISU Z PC.\r\r       Czy chcesz teraz przeprowadzić fiskalizację?",
               "Pytanie"))
    return false;

  // Repeats until a pass returns Dalej. Each Ponownie, such as after answering "yes" to a retry,
  // starts again from a fresh status read.
  for (;;) {
    const Przebieg P = SprawdzStan(W, TypUrz);
    if (P == Przebieg::Koniec) return false;
    if (P == Przebieg::Dalej) break;
  }

  uint16_t Numer = 0;
  std::array<uint16_t, 7> Stawki{};
  if (!OdczytajNumerParagonuIPodatki(Numer, Stawki[0], Stawki[1], Stawki[2], Stawki[3], Stawki[4],
                                     Stawki[5], Stawki[6]))
    return false;
  if (Numer != 0) {
    Ostrzezenie(
        "      Niezerowy licznik paragonów.\r Należy wykonać raport fiskalny dobowy \r        i "
        "ponowić fiskalizację.",
        "Błąd");
    return false;
  }

  // The register's rates are shown for confirmation, but what gets sent is AA to GG. When all
  // seven equal REZERWA, the sequence stops without a message.
  if (PokazStawkiPodatkowe(Stawki) != mrYes) return false;
  Stawki = {AA, BB, CC, DD, EE, FF, GG};
  bool WszystkieRezerwa = true;
  for (uint16_t s : Stawki) WszystkieRezerwa = WszystkieRezerwa && s == REZERWA;
  if (WszystkieRezerwa) return false;

  if (!OdczytajDaneUzytkownika(DaneU)) return false;
  const int LiniaNIP = LiniaNIPDlaGrupy(Grupa);
  // LiniaNIPDlaGrupy must give a value from 1 to 6, because it indexes the six-entry DaneU
  // counting from 1.
  if (!NIPPrawidlowy(LiniaNIP, DaneU[static_cast<size_t>(LiniaNIP - 1)])) return false;
  if (!Pytanie(TekstPotwierdzeniaFiskalizacji(Grupa, DaneU, Stawki), "Pytanie", MB_ICONQUESTION))
    return false;

  Screen->setCursor(crHourGlass);
  // Groups of type TypNowaKestr print "0x24", the others "0x26"; the second question's text
  // follows the same choice.
  const bool TestNaglowka = Grupa == TypNowaKestr;
  // An early return here leaves the hourglass showing until KoniecSekwencji's destructor sets the
  // arrow.
  if (!Raport(TestNaglowka ? "0x24" : "0x26")) return false;
  KontrolujWydruk();
  Screen->setCursor(crArrow);
  const std::string Pytanie2 =
      TestNaglowka
          ? "              Wydrukowano testowy wydruk nagłówka.\r\r       Teraz nastąpi "
            "przełączenie w tryb fiskalny.\r\r       Czy chcesz teraz przeprowadzić fiskalizację?"
          : "               Wydrukowano raport stanu modułu.\r\rSPRAWDŹ NAGŁÓWEK WYDRUKOWANY PO "
            "RAPORCIE.\r\r       Teraz nastąpi przełączenie w tryb fiskalny.\r\r       Czy "
            "chcesz teraz przeprowadzić fiskalizację?";
  if (!Pytanie(Pytanie2, "Pytanie")) return false;

  uint8_t Wynik = 0;
  bool Wyslano = false;
  {
    // Scoped to this block so the timeout is put back right after SekwencjaFiskalizacji. That
    // happens before PokazWynikFiskalizacji reads the status again.
    DluzszyTimeout Timeout(50);
    Wyslano = SekwencjaFiskalizacji(Stawki[0], Stawki[1], Stawki[2], Stawki[3], Stawki[4],
                                    Stawki[5], Stawki[6], Wynik);
  }
  if (!Wyslano) return false;
  return PokazWynikFiskalizacji(Wynik);
}

}  // namespace

// Runs only when Cel tests true. bOdswiezClick is called only when Fiskalizuj reports that the
// state page needs refreshing.
void TOknoGlowne::bFiskalizacjaClick(TObject*) {
  TCelCzynnosci Cel;
  if (Cel && Fiskalizuj(*this)) bOdswiezClick(bOdswiez);
}
