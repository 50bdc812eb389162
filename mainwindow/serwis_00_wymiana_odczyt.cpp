// The read sequence: every ticked data set from the register into its file.
#include "devicelink/D2BCKonw.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/typykas.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "editors/edycjakartyrab_bity.h"
#include "editors/s_e_zakres.h"
#include "mainwindow/serwis_00_wymiana.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"

namespace {

// Set to read the whole goods base without offering the range window.
constexpr bool OdczytajCalaBazeZKasy = false;

// After a range read "in" holds the PLU list; the reads after it want the plain header back.
class ZwykleIn {
 public:
  // If a range read replaced the request file with a PLU list, the destructor rebuilds the plain
  // read header. The rows after goods get that header back on every return path, the error ones
  // included.
  ~ZwykleIn() {
    if (zakres_) TworzeniePlikuWejsciowegoDlaOZK(1, NazwyPlikow[1]);
  }
  // Called only when the range list is about to be written. Until then the destructor does
  // nothing.
  void Zakres() { zakres_ = true; }

 private:
  bool zakres_ = false;
};

}  // namespace

// Reads every data set in a fixed order. No Zaznaczony check is made here: each row goes through
// WierszOdczytu with its row number and the work to run. False from a row ends the run.
bool TPrzebiegWymiany::Odczyt() {
  CzyOdczytanoWszystkieDane = true;
  // Mode 1 builds the read request header. If it cannot be created, the run ends through
  // BladPlikuZadan.
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, NazwyPlikow[1])) return BladPlikuZadan();

  // krok wraps a single KrokOdczytu of one function into one file. wiersz wraps a member function
  // that handles its own row.
  auto krok = [this](int Wiersz, FunkcjaOdczytu f, const char* Plik) {
    // Wiersz, f and Plik are captured by copy, so the deferred call keeps its own values.
    return WierszOdczytu(Wiersz, [=, this] { return KrokOdczytu(Wiersz, f, Plik); });
  };
  auto wiersz = [this](int Wiersz, bool (TPrzebiegWymiany::*Odczyt)()) {
    return WierszOdczytu(Wiersz, [=, this] { return (this->*Odczyt)(); });
  };
  if (!wiersz(wTowary, &TPrzebiegWymiany::OdczytTowarow)) return false;
  // Reset after the goods row, as in the erase and write sequences.
  JakaFunkcjeObslugiwac = 0;
  if (!krok(wGrupy, __OGrupa, "GRUPA.TXT")) return false;
  if (!krok(wJednostki, __OJednost, "JEDNOST.TXT")) return false;
  if (!krok(wPlatnosci, __OPlat, "PLAT.TXT")) return false;
  if (!wiersz(wKlawisze, &TPrzebiegWymiany::OdczytKlawiszy)) return false;
  if (!krok(wWiazania, __OWiaz, "WIAZ.TXT")) return false;
  if (!wiersz(wUstawienia, &TPrzebiegWymiany::OdczytUstawien)) return false;
  if (!krok(wNrKasy, __ONrKasy, "nrkasy.txt")) return false;
  if (!krok(wRabat, __ORabat, "rabat.txt")) return false;
  if (!krok(wNarzut, __ONarzut, "narzut.txt")) return false;
  if (!krok(wWiersz, __OWiersz, "wiersz.txt")) return false;
  if (!krok(wPrzedrostki, __OPBarkod, "pbarkod.txt")) return false;
  if (!wiersz(wKartRab, &TPrzebiegWymiany::OdczytKartRabatowych)) return false;
  if (!wiersz(wBarkody, &TPrzebiegWymiany::OdczytBarkodow)) return false;
  if (!wiersz(wWaga, &TPrzebiegWymiany::OdczytWag)) return false;
  if (!krok(wPodatki, __OPodatek, "VAT.TXT")) return false;
  if (!wiersz(wKasjerzy, &TPrzebiegWymiany::OdczytKasjerow)) return false;
  if (!wiersz(wRodzajeKasjerow, &TPrzebiegWymiany::OdczytRodzajowKasjerow)) return false;
  if (!krok(wWaluty, __OWaluta, "WALUTA.TXT")) return false;
  return true;
}

// Sets the range window to 1 through the maximum and asks the register for its goods count. A
// range other than the whole base switches the request to a PLU list and operation 14; otherwise
// operation 1 reads everything.
bool TPrzebiegWymiany::OdczytTowarow() {
  TOknoZakresTowarow& zakres = *OknoZakresTowarow;
  const int maks = MaksymalnaIloscPLUWKasie;
  zakres.seOd->setMaxValue(maks);
  zakres.seOd->setValueProp(1);
  zakres.seDo->setMaxValue(maks);
  zakres.seDo->setValueProp(maks);

  bool zapytano = false;
  if (!IloscTowarowZKasy(false, zapytano)) return false;
  // Only when the count was actually asked is the upper end narrowed to the register's last PLU
  // and the window offered. Otherwise the range stays 1 through the maximum.
  if (zapytano) {
    if (OstatniePLUWKasie == 0) OstatniePLUWKasie = 1;
    MaksimumPaska(wTowary, static_cast<int>(OstatniePLUWKasie));
    zakres.seDo->setValueProp(static_cast<int>(OstatniePLUWKasie));
    if (OstatniePLUWKasie > 1 && !OdczytajCalaBazeZKasy) {
      Dzwiek();
      // Cancelling the range window stops the run through StopPrzezUzytkownika.
      if (zakres.ShowModal() != mrOk) return StopPrzezUzytkownika();
    }
  }
  o.repaint();

  // Declared before the PLU list is written, so its destructor restores the plain header on every
  // return below.
  ZwykleIn in;
  const int od = zakres.seOd->Value(), doPLU = zakres.seDo->Value();
  uint16_t operacja = 1;
  // Example: with 500 goods in the register, the range 1..500 reads the whole base with operation
  // 1. The range 1..200 or 10..500 writes a PLU list and uses operation 14.
  if (od != 1 || static_cast<uint32_t>(doPLU) != OstatniePLUWKasie) {
    in.Zakres();
    try {
      TworzPlikInZNumeramiPLU(static_cast<uint32_t>(od), static_cast<uint32_t>(doPLU));
    } catch (const std::exception&) {
      // If the PLU list cannot be written, the run ends as a request file error.
      return BladPlikuZadan();
    }
    operacja = 14;
  }

  const std::string plik = PlikWiersza(wTowary);
  StarterWatku watek;
  if (!PrzygotujWatek(watek, operacja)) {
    Niepowodzenie(wTowary);
    return true;
  }
  // With warnings on, an existing goods file is overwritten only after a Yes answer, and No is the
  // default button.
  if (Ostrzegaj() && FileExists(plik)) {
    Dzwiek();
    if (Application->MessageBox("Czy nadpisać plik z bazą towarową " + plik + "?", "Uwaga",
                                MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL | MB_DEFBUTTON2) != IDYES)
      return StopPrzezUzytkownika();
  }
  // The bar starts at a hundredth of the goods count, for example 5 of 500.
  Pasek(wTowary, static_cast<int>(OstatniePLUWKasie / 100));
  TKopiaOdczytu kopia;
  // A copy of the current file is taken so that a failed read can put it back. If the copy cannot
  // be made, this row ends here and the run goes on.
  if (!KopiaPrzedOdczytem(wTowary, plik, kopia)) return true;
  watek.UruchomICzekaj();

  if (NumerBledu != 0) {
    kopia.Przywroc();
    Niepowodzenie(wTowary);
    ObslugaNumeruBledu(NazwyPlikow[1], plik, true);
  } else {
    Pasek(wTowary, static_cast<int>(OstatniePLUWKasie));
    // Records a good goods read. OdczytWag uses it to choose operation 16 over 15.
    BylPozytywnyOdczytBazyTowarowej = true;
  }
  return !StopPoTimeoucie();
}

// Shared threaded read: prepare the thread, back up the target file, run and wait. On error the
// backup is restored, and the report names both the request file and the target.
bool TPrzebiegWymiany::OdczytWatkiem(int Wiersz, uint16_t Operacja, const std::string& Plik) {
  StarterWatku watek;
  if (!PrzygotujWatek(watek, Operacja)) {
    Niepowodzenie(Wiersz);
    return true;
  }
  TKopiaOdczytu kopia;
  if (!KopiaPrzedOdczytem(Wiersz, Plik, kopia)) return true;
  watek.UruchomICzekaj();
  if (NumerBledu != 0) {
    kopia.Przywroc();
    Niepowodzenie(Wiersz);
    ObslugaNumeruBledu(NazwyPlikow[1], Plik, true);
  } else {
    Pasek(Wiersz, o.Pasek(Wiersz)->MaxValue());
  }
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::OdczytKlawiszy() {
  const std::string plik = PlikWiersza(wKlawisze);
  // False from PytanieONadpisanie ends the whole run with false.
  if (!PytanieONadpisanie(plik)) return false;
  OstatniePLUWKasie = 255;
  MaksimumPaska(wKlawisze, 255);
  // Types in TypyZDefinicjamiKlawiszy read with operation 7, other types with 4.
  return OdczytWatkiem(wKlawisze, TypyZDefinicjamiKlawiszy.Zawiera(TypINrKasy[1]) ? 7 : 4, plik);
}

// Reads the settings in parts, and which parts run depends on the register type. The bar rises to
// 20, 40, 70 and 100 as each part succeeds.
bool TPrzebiegWymiany::OdczytUstawien() {
  if (!PytanieONadpisanie("bajty.txt")) return false;
  Pasek(wUstawienia, 5);
  const uint8_t typ = TypINrKasy[1];
  const bool pierwszaGeneracja = ObslugiwanaKasa1Generacji;
  // New-generation types read ustdod.txt first, and its result does not gate the parts after it.
  if (TypyKasNowejGeneracji.Zawiera(typ))
    CzescOdczytu(wUstawienia, __X000027X, "ustdod.txt", {NAK});

  // A first-generation register answers NAK for settings it does not have.
  const bool bajty = pierwszaGeneracja ? CzescOdczytu(wUstawienia, __OBajtMax, "bajty.txt", {NAK})
                                       : CzescOdczytu(wUstawienia, __OBajtMax, "bajty.txt");
  // The type-specific parts run only if bajty.txt was read and NumerBledu is still 0.
  if (bajty && NumerBledu == 0) {
    // Types 100 to 102 read only dodatki.txt after the bytes.
    if (typ == 100 || typ == 101 || typ == 102) {
      if (CzescOdczytu(wUstawienia, __ONrDodPa, "dodatki.txt", {NAK})) Pasek(wUstawienia, 100);
    } else if (TypyZUstawieniamiDodatkowymi.Zawiera(typ)) {
      Pasek(wUstawienia, 20);
      // Types 121, 122 and 126 also read sygpar.txt and rngrupa.txt, and neither result gates what
      // follows.
      if (typ == 121 || typ == 122 || typ == 126) {
        CzescOdczytu(wUstawienia, __OSygPara, "sygpar.txt", {NAK});
        CzescOdczytu(wUstawienia, __ORNGMax, "rngrupa.txt", {NAK});
      }
      if (CzescOdczytu(wUstawienia, __ONrDodPa, "dodatki.txt", {NAK})) {
        Pasek(wUstawienia, 40);
        if (CzescOdczytu(wUstawienia, __OHalo, "halo.txt", {NAK})) {
          Pasek(wUstawienia, 70);
          if (CzescOdczytu(wUstawienia, __OSzufMax, "szufmax.txt", {NAK})) Pasek(wUstawienia, 100);
        }
      }
    } else {
      // Any other type is complete after bajty.txt.
      Pasek(wUstawienia, 100);
    }
  }
  // A first-generation register that ended on NAK still has its row shown full.
  if (Jest(NumerBledu, {NAK}) && pierwszaGeneracja) Pasek(wUstawienia, 100);
  return !StopPoTimeoucie();
}

// Copies the row's file aside, reads the card bytes into the second file, and turns them into card
// settings with PrzepiszBity. kartrab.txt is read whatever happened in that first part.
bool TPrzebiegWymiany::OdczytKartRabatowych() {
  if (!PytanieONadpisanie(PlikWiersza(wKartRab))) return false;
  Pasek(wKartRab, 5);
  // If the copy cannot be made, the row is not read and the run goes on.
  if (!KopiaWiersza(wKartRab, NazwaPlikuUstawienKarty)) return true;
  NumerBledu = Wywolaj(__ODKBajty, NazwyPlikow[1], NazwyPlikow[2]);
  if (NumerBledu != 0) {
    Niepowodzenie(wKartRab);
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], true);
  } else if (!PrzepiszBity()) {
    // The card settings were not taken, so not all of the row was read.
    Niepowodzenie(wKartRab);
  }
  if (CzescOdczytu(wKartRab, __OKartRab, "kartrab.txt")) Pasek(wKartRab, 100);
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::OdczytBarkodow() {
  const std::string plik = PlikWiersza(wBarkody);
  if (!PytanieONadpisanie(plik)) return false;
  OstatniePLUWKasie = 412;
  MaksimumPaska(wBarkody, 412);
  // 412 barcode slots, read with operation 10.
  return OdczytWatkiem(wBarkody, 10, plik);
}

// Chooses operation 16 if the goods base was read well in this run, otherwise 15. The file is
// backed up before the question whether to skip is asked.
bool TPrzebiegWymiany::OdczytWag() {
  const std::string plik = PlikWiersza(wWaga);
  if (!PytanieONadpisanie(plik)) return false;
  const int maks = MaksymalnaIloscPLUWKasie;
  OstatniePLUWKasie = MaksymalnaIloscPLUWKasie;
  MaksimumPaska(wWaga, maks);
  // The bar starts at a twentieth of the slots, for example 250 of 5000.
  Pasek(wWaga, maks / 20);
  StarterWatku watek;
  if (!PrzygotujWatek(watek, BylPozytywnyOdczytBazyTowarowej ? 16 : 15)) {
    Niepowodzenie(wWaga);
    return true;
  }
  TKopiaOdczytu kopia;
  if (!KopiaPrzedOdczytem(wWaga, plik, kopia)) return true;
  bool pomin = false;
  if (!PytanieOWagi("Odczyt przypisań towarów do wag może być operacją długotrwałą.",
                    "                    Czy pominąć ten odczyt?", pomin))
    return false;
  if (pomin) {
    Pomin(wWaga);
    // Skipping clears NumerBledu, so the skipped row reports no error.
    NumerBledu = 0;
    return true;
  }
  watek.UruchomICzekaj();
  // An incomplete-input error counts as success, as in the erase and write of scale assignments.
  if (NumerBledu != 0 && !Jest(NumerBledu, {NiekompletneDaneWPlikuWejsciowym})) {
    kopia.Przywroc();
    Niepowodzenie(wWaga);
    ObslugaNumeruBledu(NazwyPlikow[1], plik, true);
  } else {
    Pasek(wWaga, maks);
  }
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::OdczytKasjerow() {
  if (!PytanieONadpisanie(PlikWiersza(wKasjerzy))) return false;
  Pasek(wKasjerzy, 5);
  // Reads cashiers, then their rights, and for new-generation types also rkasjer.txt. The bar
  // reaches 100 only if every part that runs succeeds; the short-circuit skips rkasjer.txt for
  // other types.
  if (CzescOdczytu(wKasjerzy, __OKasjer, "KASJER.TXT")) {
    Pasek(wKasjerzy, 50);
    if (CzescOdczytu(wKasjerzy, __OUprKas, "uprkas.txt") &&
        (!TypyKasNowejGeneracji.Zawiera(TypINrKasy[1]) ||
         CzescOdczytu(wKasjerzy, __ORKasjer, "rkasjer.txt")))
      Pasek(wKasjerzy, 100);
  }
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::OdczytRodzajowKasjerow() {
  if (!PytanieONadpisanie(PlikWiersza(wRodzajeKasjerow))) return false;
  if (CzescOdczytu(wRodzajeKasjerow, __ORodzKas, "rodzaje.txt")) Pasek(wRodzajeKasjerow, 100);
  return !StopPoTimeoucie();
}
