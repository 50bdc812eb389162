/*
 * Edits the goods-group names in a grid of numbered rows whose count follows the 99/16 radio
 * choice. Names are loaded from and saved to the group file. Writing to the register first saves
 * the grid to that file. Reading from the register fills the file and then calls
 * bOdczytajZPlikuClick, which loads GRUPA.TXT. The Wylacz/Wlacz pairs disable and then re-enable
 * the buttons and the radio group around each operation. The constructor sets OknoEdGrup, and
 * every free function here dereferences it, so the window must exist before any of them is called.
 */
#include "editors/s_e_gru.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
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
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TOknoEdGrup* OknoEdGrup = nullptr;

namespace {
// Entry 4 of NazwyPlikow is the file that every save and every register transfer here goes
// through.
const std::string& PlikGrup() {
  return NazwyPlikow[4];
}

// Only these three register types get 99 groups; every other type gets 16.
bool TypZ99Grupami(uint8_t Typ) {
  return Typ == 103 || Typ == 104 || Typ == 116;
}

// Writes 1 to N into column 0 of rows 1 to N; row 0 is the header, and the names in column 1 are
// left alone.
void NumerujGrupy(int N) {
  for (int i = 1; i <= N; ++i) OknoEdGrup->sgGrupy->setCells(0, i, IntToStr(i));
}
}  // namespace

// The window starts with 16 groups: a header plus 16 numbered rows, with radio item 1 chosen. The
// name cell editor's mask has DlugoscNazwy positions.
TOknoEdGrup::TOknoEdGrup() {
  OknoEdGrup = this;
  setName("OknoEdGrup");
  setClientSize(690, 420);

  sgGrupy = new TColStringGrid(this);
  sgGrupy->setName("sgGrupy");
  sgGrupy->SetBounds(8, 8, 236, 404);
  ShowAsDataText(sgGrupy);
  eGrupa = new TMaskEditCellEditor(this);
  eGrupa->setName("eGrupa");
  eGrupa->setEditMask(std::string(DlugoscNazwy, 'c') + ";1;_");
  UstawSiatkeListy(sgGrupy, {{"Numer grupy", 64, nullptr}, {"Nazwa grupy", 144, eGrupa}});
  sgGrupy->setRowCount(17);
  NumerujGrupy(16);

  RadioGroup1 = new TRadioGroup(this);
  RadioGroup1->setName("RadioGroup1");
  RadioGroup1->setCaption("Grup towarowych");
  RadioGroup1->SetBounds(252, 8, 430, 90);
  RadioGroup1->Items().Add("99 - (Kestr IIg./Xeq/Tavi E/Nuvo Qoz (E)/Kestr Qoz (E)/Pemu E");
  RadioGroup1->Items().Add("16 - pozostałe kasy");
  RadioGroup1->setItemIndex(1);
  RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };

  bOdczytajZPliku = NowyPrzyciskListy(this, "bOdczytajZPliku", "ODCZYT z pliku", 252, 110);
  KlawZapisz = NowyPrzyciskListy(this, "KlawZapisz", "ZAPIS do pliku", 252, 150);
  bOdczytZKasy = NowyPrzyciskListy(this, "bOdczytZKasy", "ODCZYT z kasy", 252, 190);
  bZapisDoKasy = NowyPrzyciskListy(this, "bZapisDoKasy", "ZAPIS do kasy", 252, 230);
  bOdczytajZPliku->OnClick = [this](TObject* s) { bOdczytajZPlikuClick(s); };
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bOdczytZKasy->OnClick = [this](TObject* s) { bOdczytZKasyClick(s); };
  bZapisDoKasy->OnClick = [this](TObject* s) { bZapisDoKasyClick(s); };
}

void TOknoEdGrup::FormCreate(TObject*) {
  setCaption("Edycja grup towarowych");
}

// Radio item 0 means 99 groups; any other item means 16.
int TOknoEdGrup::IloscGrup() const {
  return RadioGroup1->ItemIndex() == 0 ? 99 : 16;
}

// After a switch from 99 to 16 the grid has 17 rows, so a later save writes only groups 1 to 16.
void TOknoEdGrup::RadioGroup1Click(TObject*) {
  const int N = IloscGrup();
  sgGrupy->setRowCount(N + 1);
  NumerujGrupy(N);
}

// The same five controls and the grid are disabled here and re-enabled by the function below.
void WylaczKlawiszeNaOknieEdycjiGrup() {
  TOknoEdGrup& O = *OknoEdGrup;
  UstawKlawiszeListy(
      &O, O.sgGrupy,
      {O.bOdczytajZPliku, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy, O.RadioGroup1}, false);
}

void WlaczKlawiszeNaOknieEdycjiGrup() {
  TOknoEdGrup& O = *OknoEdGrup;
  UstawKlawiszeListy(
      &O, O.sgGrupy,
      {O.bOdczytajZPliku, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy, O.RadioGroup1}, true);
}

void PokazOknoGrup(const std::string& NazwaPliku) {
  TOknoEdGrup& O = *OknoEdGrup;
  // What the file does not give is as the window was made, never an earlier load's or edit's.
  O.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku);
  O.setCaption("Grupy z pliku " + Nazwa);
  // The register type in TypINrKasy[1], not the file, decides the count; type 104, for example,
  // gives a grid of 100 rows with the radio on 99.
  const int N = TypZ99Grupami(TypINrKasy[1]) ? 99 : 16;
  O.RadioGroup1->setItemIndex(N == 99 ? 0 : 1);
  O.sgGrupy->setRowCount(N + 1);
  NumerBledu = 0;
  NumerujGrupy(N);
  // The register chose how many groups the window shows; a save writes only those.
  WczytajListeDoSiatki(Nazwa, O.sgGrupy, N, TOknoEdGrup::DlugoscNazwy, false,
                       std::string(NumerSpozaListy) + "; okno pokazuje " + IntToStr(N) + " grup");
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie(
      [] {
        // The line count of the in-memory trial save is not used.
        uint8_t Ilosc = 0;
        ZapiszGrupyDoPliku(Ilosc);
      },
      Nazwa);
}

// IloscLinii is the window's count (99 or 16), whatever number of names is filled in. The buttons
// come back on whether or not the write succeeds.
bool ZapiszGrupyDoPliku(uint8_t& IloscLinii) {
  TOknoEdGrup& O = *OknoEdGrup;
  WylaczKlawiszeNaOknieEdycjiGrup();
  NumerBledu = 0;
  const int N = O.IloscGrup();
  IloscLinii = static_cast<uint8_t>(N);
  const bool Zapisano =
      ZapiszPlikDanychZKopia(PlikGrup(), LinieListy(O.sgGrupy, N, TOknoEdGrup::DlugoscNazwy));
  WlaczKlawiszeNaOknieEdycjiGrup();
  return Zapisano;
}

// Always loads the fixed name GRUPA.TXT, with the buttons off while it loads.
void TOknoEdGrup::bOdczytajZPlikuClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiGrup();
  PokazOknoGrup("GRUPA.TXT");
  WlaczKlawiszeNaOknieEdycjiGrup();
}

void TOknoEdGrup::KlawZapiszClick(TObject*) {
  // The fields are checked against the data-line limits before anything is written.
  if (!FieldsFitDataLines(this)) return;
  uint8_t Ilosc = 0;
  if (!ZapiszGrupyDoPliku(Ilosc)) return;
  Dzwiek();
  Application->MessageBox("Zapisano " + IntToStr(Ilosc) + " grup towarowych do pliku.",
                          "Informacja", MB_OK | MB_TASKMODAL);
}

void TOknoEdGrup::bOdczytZKasyClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiGrup();
  // The grid is reloaded only when the register read succeeded.
  const bool Odczytano = OdczytajListeZKasy(__OGrupa, PlikGrup());
  WlaczKlawiszeNaOknieEdycjiGrup();
  if (Odczytano) bOdczytajZPlikuClick(this);
}

void TOknoEdGrup::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  WylaczKlawiszeNaOknieEdycjiGrup();
  uint8_t Ilosc = 0;
  // If the file save or the register-number step fails, the buttons come back on and nothing is
  // sent to the register.
  if (!ZapiszGrupyDoPliku(Ilosc) || !OdczytajNrKasyZKasyIZmienKonfigTxt()) {
    WlaczKlawiszeNaOknieEdycjiGrup();
    return;
  }
  // ZapiszGrupyDoPliku has already re-enabled the buttons, so they are disabled again for the
  // transfer to the register.
  WylaczKlawiszeNaOknieEdycjiGrup();
  if (ZapiszListeDoKasy(__ZGrupa, PlikGrup()))
    Application->MessageBox("Zapisano " + IntToStr(Ilosc) + " grup towarowych do kasy i pliku.",
                            "Informacja", MB_OK | MB_TASKMODAL);
  WlaczKlawiszeNaOknieEdycjiGrup();
}
