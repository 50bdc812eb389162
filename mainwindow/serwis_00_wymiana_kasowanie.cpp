// The erase sequence: the ticked data sets cleared in the register. Units, payments, keys and
// scale assignments have no erase of their own and are overwritten with blank or zero records.
#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/typykas.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "mainwindow/serwis_00_wymiana.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

namespace {

// Builds one record per number from Od to Do inclusive, each made of "$", the number, a tab and
// Wartosc; for example Linie(1, 3, "0") gives "$1\t0", "$2\t0" and "$3\t0", and Od greater than Do
// gives an empty list.
std::vector<std::string> Linie(int Od, int Do, const std::string& Wartosc) {
  std::vector<std::string> l;
  for (int n = Od; n <= Do; ++n) l.push_back("$" + IntToStr(n) + "\t" + Wartosc);
  return l;
}

// Appends the records of Co after those already in Do, so the ranges keep the order in which they
// are added.
void Dolacz(std::vector<std::string>& Do, const std::vector<std::string>& Co) {
  Do.insert(Do.end(), Co.begin(), Co.end());
}

}  // namespace

// Runs each ticked erase step in a fixed order. A step that returns false ends the whole run with
// false. A step that only marks its own row as failed returns true, so the later rows still run.
bool TPrzebiegWymiany::Kasowanie() {
  // If the register number cannot be read back, the run ends through KoniecBezKomunikatu before
  // any erase is tried.
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return KoniecBezKomunikatu();
  CzySkasowanoWszystkieDane = true;
  if (!NaglowekKasowania()) return false;

  if (Zaznaczony(wTowary) && !KasowanieTowarow()) return false;
  // Reset after the goods step whether or not goods were ticked, so every step after it starts
  // from 0.
  JakaFunkcjeObslugiwac = 0;
  if (Zaznaczony(wGrupy) && !KrokKasowania(wGrupy, __KGrupMax, NazwyPlikow[1])) return false;
  // Units are overwritten with sixteen records, "$1" to "$16", each carrying four spaces, sent
  // through the units write function.
  if (Zaznaczony(wJednostki) && !KasowanieRekordami(wJednostki, __ZJednost, Linie(1, 16, "    ")))
    return false;
  // Payments are overwritten with three records, each of thirteen spaces.
  if (Zaznaczony(wPlatnosci) &&
      !KasowanieRekordami(wPlatnosci, __ZPlat, Linie(1, 3, std::string(13, ' '))))
    return false;
  if (Zaznaczony(wKlawisze) && !KasowanieKlawiszy()) return false;
  if (Zaznaczony(wWiazania) && !KasowanieWiazan()) return false;
  if (Zaznaczony(wWaga) && !KasowanieWag()) return false;
  if (Zaznaczony(wBarkody) && !KasowanieBarkodow()) return false;
  // Cashiers are erased only when their row is both ticked and visible.
  if (ZaznaczonyIWidoczny(wKasjerzy) && !KasowanieKasjerow()) return false;
  if (Zaznaczony(wWaluty)) {
    Pasek(wWaluty, 5);
    // The request file is made plain again, because the record steps before this one may have
    // replaced its content.
    if (!NaglowekKasowania()) return false;
    if (!KrokKasowania(wWaluty, __KWaluta, NazwyPlikow[1])) return false;
  }
  return true;
}

// Runs the erase operation in a worker thread and waits for it. A thread that cannot be prepared,
// or an error code, fails only this row and the run continues. False comes only from a timeout
// stop. BladZPlikiem decides whether the error report names the request file.
bool TPrzebiegWymiany::KasowanieWatkiem(int Wiersz, uint16_t Operacja, bool BladZPlikiem) {
  StarterWatku watek;
  if (!PrzygotujWatek(watek, Operacja)) {
    Niepowodzenie(Wiersz);
    return true;
  }
  watek.UruchomICzekaj();
  if (NumerBledu != 0) {
    Niepowodzenie(Wiersz);
    if (BladZPlikiem)
      ObslugaNumeruBledu(NazwyPlikow[1], "", true);
    else
      ObslugaNumeruBledu("", "", false);
  } else {
    // On success the bar is filled to whatever maximum was set for it before.
    Pasek(Wiersz, o.Pasek(Wiersz)->MaxValue());
  }
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::KasowanieTowarow() {
  bool zapytano = false;
  // Asks the register how many goods it holds, to size the bar before the erase.
  if (!IloscTowarowZKasy(true, zapytano)) return false;
  // An empty register still gets a bar maximum of 1.
  if (OstatniePLUWKasie == 0) OstatniePLUWKasie = 1;
  MaksimumPaska(wTowary, static_cast<int>(OstatniePLUWKasie));
  return KasowanieWatkiem(wTowary, 2, true);
}

bool TPrzebiegWymiany::KasowanieRekordami(int Wiersz, FunkcjaJednegoPliku f,
                                          const std::vector<std::string>& Rekordy) {
  Pasek(Wiersz, 5);
  if (!NaglowekKasowania() || !PrzepiszIn(Rekordy)) return false;
  return KrokKasowania(Wiersz, f, NazwyPlikow[1]);
}

bool TPrzebiegWymiany::KasowanieKlawiszy() {
  // OstatniePLUWKasie also serves as the bar count, which is 255 here.
  OstatniePLUWKasie = 255;
  MaksimumPaska(wKlawisze, 255);
  std::vector<std::string> rekordy;
  uint16_t operacja;
  // Types in TypyKasowaniaDefinicjiKlawiszy take numbered records: keys 1, 3, 5, 7 to 13, 26 to
  // 45, 47 and 58 to 255. That is 229 records, all "0", sent with operation 9.
  if (TypyKasowaniaDefinicjiKlawiszy.Zawiera(TypINrKasy[1])) {
    operacja = 9;
    for (int n : {1, 3, 5}) Dolacz(rekordy, Linie(n, n, "0"));
    Dolacz(rekordy, Linie(7, 13, "0"));
    Dolacz(rekordy, Linie(26, 45, "0"));
    Dolacz(rekordy, Linie(47, 47, "0"));
    Dolacz(rekordy, Linie(58, 255, "0"));
  } else {
    // Other registers take 223 records, for codes 33 to 255, each "0000", sent with operation 6.
    operacja = 6;
    // The older keys are known by the code of their character, bytes above 127 included.
    for (int n = 33; n <= 255; ++n)
      rekordy.push_back(std::string("$") + static_cast<char>(n) + "\t0000");
  }
  if (!PrzepiszIn(rekordy)) return false;
  return KasowanieWatkiem(wKlawisze, operacja, true);
}

// Reads the register's links into the second file, then erases using that list as input. A failed
// read fails the row and skips the erase.
bool TPrzebiegWymiany::KasowanieWiazan() {
  // The link read wants a plain request, whatever an earlier step left in "in".
  if (!NaglowekKasowania()) return false;
  Pasek(wWiazania, 5);
  NumerBledu = Wywolaj(__OWiaz, NazwyPlikow[1], NazwyPlikow[2]);
  if (NumerBledu != 0) {
    // Without the list of links there is nothing sound to erase.
    Niepowodzenie(wWiazania);
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], true);
    return !StopPoTimeoucie();
  }
  // The bar is shown full for the read, then set back to 5 for the erase part.
  Pasek(wWiazania, 100);
  Pasek(wWiazania, 5);
  NumerBledu = Wywolaj(__KWiaz, NazwyPlikow[2]);
  // An incomplete-input error from the erase is taken as success and fills the bar.
  if (NumerBledu != 0 && !Jest(NumerBledu, {NiekompletneDaneWPlikuWejsciowym})) {
    Niepowodzenie(wWiazania);
    ObslugaNumeruBledu(NazwyPlikow[2], "", true);
  } else {
    Pasek(wWiazania, 100);
  }
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::KasowanieWag() {
  // False from the question ends the run. Choosing to skip marks the row as skipped and the run
  // goes on.
  bool pomin = false;
  if (!PytanieOWagi("Kasowanie przypisań towarów do wag jest operacją długotrwałą.",
                    "                    Czy pominąć to kasowanie?", pomin))
    return false;
  if (pomin) {
    Pomin(wWaga);
    return true;
  }
  Pasek(wWaga, 5);
  // Writes one record "1" for each PLU slot from 1 up to MaksymalnaIloscPLUWKasie. For example, a
  // maximum of 3 gives "$1", "$2" and "$3", each with 1.
  if (!NaglowekKasowania() || !PrzepiszIn(Linie(1, MaksymalnaIloscPLUWKasie, "1"))) return false;
  NumerBledu = Wywolaj(__ZTWaga, NazwyPlikow[1]);
  if (NumerBledu == 0) {
    Pasek(wWaga, 100);
  } else {
    Niepowodzenie(wWaga);
    ObslugaNumeruBledu(NazwyPlikow[1], "", false);
  }
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::KasowanieBarkodow() {
  // The bar counts 412 additional barcode slots.
  OstatniePLUWKasie = 412;
  MaksimumPaska(wBarkody, 412);
  // The row's file is stamped for sending before operation 12 runs. If stamping fails, only this
  // row fails.
  if (!StemplujDoWyslania(PlikWiersza(wBarkody))) {
    Niepowodzenie(wBarkody);
    return true;
  }
  return KasowanieWatkiem(wBarkody, 12, false);
}

bool TPrzebiegWymiany::KasowanieKasjerow() {
  // Cashiers can be erased only on a first-generation register (Kasa1Generacji asks the device) or
  // on a type in TypyKasNowejGeneracji. Any other register gets a warning, its row fails, and the
  // run continues.
  if (!Kasa1Generacji() && !TypyKasNowejGeneracji.Zawiera(TypINrKasy[1])) {
    Niepowodzenie(wKasjerzy);
    Application->MessageBox(
        "Kasowanie kasjerów z komputera na kasach II generacji nie jest możliwe.", "Uwaga",
        MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return true;
  }
  Pasek(wKasjerzy, 5);
  CzescKroku(wKasjerzy, __KKasjer, "KASJER.TXT");
  // Only a timeout stop after this part ends the run with false.
  if (StopPoTimeoucie()) return false;
  Pasek(wKasjerzy, 100);
  return true;
}
