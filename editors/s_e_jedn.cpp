/*
 * Runs the units editor window, built in code: a grid with a header row and 16 numbered rows, a
 * 4-character mask editor, and four buttons. A file load resets the window to its start values and
 * then fills it through WczytajListeDoSiatki. A save writes LinieListy through a backup copy. A
 * register read fills the file and then reloads it. A register write saves the file first,
 * refreshes the register number, and then sends the file. The free functions reach the window
 * through OknoEdJednost, which the constructor sets, so they need the window built first.
 */
#include "editors/s_e_jedn.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_gru_lista.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/datatext.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

// Set by the constructor; the free functions below use it without a check.
TOknoEdJednost* OknoEdJednost = nullptr;

namespace {
// Load, save and both register transfers all go through this one name, so they always use the same
// file.
const std::string& PlikJednostek() {
  return NazwyPlikow[5];
}
}  // namespace

TOknoEdJednost::TOknoEdJednost() {
  OknoEdJednost = this;
  setName("OknoEdJednost");
  setClientSize(340, 330);

  sgJedn = new TColStringGrid(this);
  sgJedn->setName("sgJedn");
  sgJedn->SetBounds(8, 8, 164, 314);
  ShowAsDataText(sgJedn);
  eJedn = new TMaskEditCellEditor(this);
  eJedn->setName("eJedn");
  // One mask position for each allowed character, so typing stops after DlugoscNazwy (4)
  // characters.
  eJedn->setEditMask(std::string(DlugoscNazwy, 'c') + ";1;_");
  UstawSiatkeListy(sgJedn, {{"Numer jednostki", 38, nullptr}, {"Nazwa jednostki", 103, eJedn}});
  // Row 0 is the header, so rows 1..16 hold the units.
  sgJedn->setRowCount(IloscJednostek + 1);
  sgJedn->Columns()[0]->setAlignment(taRightJustify);
  for (int i = 0; i < 2; ++i) sgJedn->Columns()[i]->setHeaderAlignment(taCenter);
  for (int i = 1; i <= IloscJednostek; ++i) sgJedn->setCells(0, i, IntToStr(i));

  bOdczytajZPliku = NowyPrzyciskListy(this, "bOdczytajZPliku", "ODCZYT z pliku", 172, 8);
  KlawZapisz = NowyPrzyciskListy(this, "KlawZapisz", "ZAPIS do pliku", 172, 48);
  bOdczytZKasy = NowyPrzyciskListy(this, "bOdczytZKasy", "ODCZYT z kasy", 172, 88);
  bZapisDoKasy = NowyPrzyciskListy(this, "bZapisDoKasy", "ZAPIS do kasy", 172, 128);
  bOdczytajZPliku->OnClick = [this](TObject* s) { bOdczytajZPlikuClick(s); };
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bOdczytZKasy->OnClick = [this](TObject* s) { bOdczytZKasyClick(s); };
  bZapisDoKasy->OnClick = [this](TObject* s) { bZapisDoKasyClick(s); };
}

void TOknoEdJednost::FormCreate(TObject*) {
  setCaption("Edycja jednostek");
}

void WylaczKlawiszeNaOknieEdycjiJednostek() {
  TOknoEdJednost& O = *OknoEdJednost;
  UstawKlawiszeListy(&O, O.sgJedn,
                     {O.bOdczytajZPliku, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy}, false);
}

void WlaczKlawiszeNaOknieEdycjiJednostek() {
  TOknoEdJednost& O = *OknoEdJednost;
  UstawKlawiszeListy(&O, O.sgJedn,
                     {O.bOdczytajZPliku, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy}, true);
}

bool PokazOknoJednostek(const std::string& NazwaPliku) {
  TOknoEdJednost& O = *OknoEdJednost;
  // What the file does not give is as the window was made, never an earlier load's or edit's.
  O.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku);
  O.setCaption("Jednostki z pliku " + Nazwa);
  // Cleared so that an error from an earlier action is not taken for this load's.
  NumerBledu = 0;
  // Rewritten after the restore, so column 0 reads 1..16 even for numbers the file has no line
  // for.
  for (int i = 1; i <= TOknoEdJednost::IloscJednostek; ++i) O.sgJedn->setCells(0, i, IntToStr(i));
  const bool Wczytano = WczytajListeDoSiatki(Nazwa, O.sgJedn, TOknoEdJednost::IloscJednostek,
                                             TOknoEdJednost::DlugoscNazwy, true);
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([] { ZapiszJednostkiDoPliku(); }, Nazwa);
  return Wczytano;
}

bool ZapiszJednostkiDoPliku() {
  NumerBledu = 0;
  return ZapiszPlikDanychZKopia(PlikJednostek(),
                                LinieListy(OknoEdJednost->sgJedn, TOknoEdJednost::IloscJednostek,
                                           TOknoEdJednost::DlugoscNazwy));
}

void TOknoEdJednost::bOdczytajZPlikuClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiJednostek();
  PokazOknoJednostek(PlikJednostek());
  WlaczKlawiszeNaOknieEdycjiJednostek();
}

void TOknoEdJednost::KlawZapiszClick(TObject*) {
  // When the fields do not fit the data lines, nothing is written.
  if (!FieldsFitDataLines(this)) return;
  if (!ZapiszJednostkiDoPliku()) return;
  Dzwiek();
  Application->MessageBox("Zapisano jednostki  do pliku.", "Informacja", MB_OK | MB_TASKMODAL);
}

void TOknoEdJednost::bOdczytZKasyClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiJednostek();
  const bool Odczytano = OdczytajListeZKasy(__OJednost, PlikJednostek());
  WlaczKlawiszeNaOknieEdycjiJednostek();
  // On success the grid is loaded from the file the register has just filled.
  if (Odczytano) bOdczytajZPlikuClick(this);
}

void TOknoEdJednost::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  WylaczKlawiszeNaOknieEdycjiJednostek();
  // The file is saved first, then the register number is read and the configuration updated;
  // ZapiszListeDoKasy then puts that number into the file's header. If either step fails, the
  // buttons come back and nothing is sent.
  if (!ZapiszJednostkiDoPliku() || !OdczytajNrKasyZKasyIZmienKonfigTxt()) {
    WlaczKlawiszeNaOknieEdycjiJednostek();
    return;
  }
  if (ZapiszListeDoKasy(__ZJednost, PlikJednostek()))
    Application->MessageBox("Zapisano jednostki do kasy i pliku.", "Informacja",
                            MB_OK | MB_TASKMODAL);
  WlaczKlawiszeNaOknieEdycjiJednostek();
}
