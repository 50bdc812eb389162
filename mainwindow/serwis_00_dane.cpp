// Data page with its data-set rows.
#include <array>

#include "devicelink/cel_czynnosci.h"
#include "devicelink/s_komunik.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/screen.h"

namespace {

// One row of the data page, described once so a single loop can build every row. The three member
// pointers name the window fields that receive the created check box, file-name field and gauge,
// and Check, NazwaPliku and Pasek read the widgets back through the same pointers.
struct WierszDanych {
  TCheckBox* TOknoGlowne::*check;
  const char* checkNazwa;
  const char* napis;
  // Whether the row's check box starts checked.
  bool zaznaczony;
  TEdit* TOknoGlowne::*pole;
  const char* poleNazwa;
  // Starting text of the file-name field. The USTAWIENIA row holds several names separated by
  // commas in one field.
  const char* plik;
  TGauge* TOknoGlowne::*pasek;
  const char* pasekNazwa;
};

using O = TOknoGlowne;
// The row order fixes the 1-based row numbers used elsewhere: row i is Wiersze[i-1]. For example,
// row 16 is STAWKI PODATKOWE, 17 is KASJERZY and 18 is RODZAJE KASJERÓW, the numbers that
// WidokWiersza and bOdwrocClick test. Inserting or moving an entry shifts which rows those fixed
// numbers reach.
const std::array<WierszDanych, O::IloscWierszyDanych> Wiersze = {{
    {&O::CheckTowary, "CheckTowary", "TOWARY", true, &O::NazwaPlikuTowary, "NazwaPlikuTowary",
     "TOWARY.TXT", &O::PasekTowary, "PasekTowary"},
    {&O::CheckGrupy, "CheckGrupy", "GRUPY TOWAROWE", true, &O::NazwaPlikuGrupa, "NazwaPlikuGrupa",
     "GRUPA.TXT", &O::PasekGrupy, "PasekGrupy"},
    {&O::CheckJednostki, "CheckJednostki", "JEDNOSTKI", true, &O::NazwaPlikuJednostki,
     "NazwaPlikuJednostki", "JEDNOST.TXT", &O::PasekJednost, "PasekJednost"},
    {&O::CheckPlatnosci, "CheckPlatnosci", "PŁATNOŚCI", true, &O::NazwaPlikuPlat, "NazwaPlikuPlat",
     "PLAT.TXT", &O::PasekPlat, "PasekPlat"},
    {&O::CheckKlawTow, "CheckKlawTow", "KLAWISZE DEFINIOWALNE", true, &O::NazwaPlikuKlawisz,
     "NazwaPlikuKlawisz", "KLAWISZ.TXT", &O::PasekKlawisz, "PasekKlawisz"},
    {&O::CheckWiazania, "CheckWiazania", "WIĄZANIA", true, &O::NazwaPlikuWiazania,
     "NazwaPlikuWiazania", "WIAZ.TXT", &O::PasekWiaz, "PasekWiaz"},
    {&O::CheckUstawienia, "CheckUstawienia", "USTAWIENIA", true, &O::NazwaPlikuUstawien,
     "NazwaPlikuUstawien", "BAJTY.TXT,DODATKI.TXT,HALO.TXT,SZUFMAX.TXT", &O::PasekBajty,
     "PasekBajty"},
    {&O::CheckNrKasy, "CheckNrKasy", "NUMER KASY", true, &O::NazwaPlikuNrKasy, "NazwaPlikuNrKasy",
     "NRKASY.TXT", &O::PasekNrKasy, "PasekNrKasy"},
    {&O::CheckRabat, "CheckRabat", "MAKSYMALNY RABAT", true, &O::NazwaPlikuRabat, "NazwaPlikuRabat",
     "RABAT.TXT", &O::PasekRabat, "PasekRabat"},
    {&O::CheckNarzut, "CheckNarzut", "MAKSYMALNY NARZUT", true, &O::NazwaPlikuNarzut,
     "NazwaPlikuNarzut", "NARZUT.TXT", &O::PasekNarzut, "PasekNarzut"},
    {&O::CheckWierszy, "CheckWierszy", "ILOŚĆ WYSUWÓW", true, &O::NazwaPlikuWiersz,
     "NazwaPlikuWiersz", "WIERSZ.TXT", &O::PasekWiersz, "PasekWiersz"},
    {&O::CheckPrzedrostki, "CheckPrzedrostki", "PRZEDROSTKI KODÓW KR.", true,
     &O::NazwaPlikuPrzedrostki, "NazwaPlikuPrzedrostki", "PBARKOD.TXT", &O::PasekPrzedrostki,
     "PasekPrzedrostki"},
    {&O::CheckKartRab, "CheckKartRab", "KARTY RABATOWE", false, &O::NazwaPlikuKartRab,
     "NazwaPlikuKartRab", "KARTRAB.TXT", &O::PasekKartRab, "PasekKartRab"},
    {&O::CheckDodatkoweBarkody, "CheckDodatkoweBarkody", "DODATKOWE BARKODY", false,
     &O::NazwaPlikuBarkody, "NazwaPlikuBarkody", "BARKOD.TXT", &O::PasekBarkody, "PasekBarkody"},
    {&O::CheckWaga, "CheckWaga", "PRZYPISANIE DO WAG", false, &O::NazwaPlikuWaga, "NazwaPlikuWaga",
     "TWAGA.TXT", &O::PasekWaga, "PasekWaga"},
    {&O::CheckPodatki, "CheckPodatki", "STAWKI PODATKOWE", true, &O::NazwaPlikuPodatki,
     "NazwaPlikuPodatki", "VAT.TXT", &O::PasekVAT, "PasekVAT"},
    {&O::CheckKasjerzy, "CheckKasjerzy", "KASJERZY", true, &O::NazwaPlikuKasjerzy,
     "NazwaPlikuKasjerzy", "KASJER.TXT", &O::PasekKasjerzy, "PasekKasjerzy"},
    {&O::CheckRodzajeKasjerow, "CheckRodzajeKasjerow", "RODZAJE KASJERÓW", true,
     &O::NazwaPlikuRodzajeKasjerow, "NazwaPlikuRodzajeKasjerow", "RODZAJE.TXT",
     &O::PasekRodzajeKasjerow, "PasekRodzajeKasjerow"},
    {&O::CheckWaluty, "CheckWaluty", "WALUTY", true, &O::NazwaPlikuWaluty, "NazwaPlikuWaluty",
     "WALUTA.TXT", &O::PasekWaluty, "PasekWaluty"},
}};

// What of a row an operation shows.
enum Widok {
  // Check box, file-name field and gauge.
  Wszystko,       // check box, file-name field and gauge
  BezPola,        // check box and gauge
  Nic,            // nothing
  ZapisKasjerow,  // write of the cashiers: shown for the registers that take them
  ZapisRodzajow,  // write of the cashier kinds: a first-generation register keeps the row as it is
};

// These match the order of the rgOperacja items, so an ItemIndex can be compared with them
// directly.
constexpr int Odczyt = 0, Zapis = 1, Kasowanie = 2;

// Any operation other than Odczyt or Zapis takes the last branch, which is the deletion case. For
// example, Kasowanie on row 3 (JEDNOSTKI) gives BezPola, and on row 8 (NUMER KASY) gives Nic. For
// Zapis, only rows 16 to 18 differ from the full view.
Widok WidokWiersza(int wiersz, int operacja) {
  if (operacja == Odczyt) return Wszystko;
  if (operacja == Zapis) {
    if (wiersz == 16) return Nic;
    if (wiersz == 17) return ZapisKasjerow;
    if (wiersz == 18) return ZapisRodzajow;
    return Wszystko;
  }
  if (wiersz <= 6 || wiersz == 14 || wiersz == 15 || wiersz == 19) return BezPola;
  return Nic;
}

// Row i (from 0) is placed at top 20 + i·22. The last of the 19 rows, i = 18, starts at 416,
// inside the group box's height of 446.
constexpr int GoraWiersza = 20, WysokoscWiersza = 22;

}  // namespace

void TOknoGlowne::UtworzStroneDanych() {
  GroupBox1 = new TGroupBox(tsDane);
  GroupBox1->setName("GroupBox1");
  GroupBox1->setCaption("Zestaw danych");
  GroupBox1->SetBounds(8, 4, 568, 446);

  // The loop builds each widget and stores it into the window's named field, so code that uses
  // CheckTowary and similar fields sees the same objects as Check(i).
  for (int i = 0; i < IloscWierszyDanych; ++i) {
    const WierszDanych& w = Wiersze[i];
    const int top = GoraWiersza + i * WysokoscWiersza;

    auto* check = new TCheckBox(GroupBox1);
    check->setName(w.checkNazwa);
    check->setCaption(w.napis);
    check->setCheckedProp(w.zaznaczony);
    check->SetBounds(10, top, 186, 21);
    this->*w.check = check;

    auto* pole = new TEdit(GroupBox1);
    pole->setName(w.poleNazwa);
    pole->setTextProp(w.plik);
    // With the cursor at 0, the start of a long name or a comma list is what is visible.
    pole->setCursorPosition(0);  // a long list shows its first name
    pole->setReadOnly(true);
    pole->setMaxLength(12);
    pole->SetBounds(198, top, 310, 21);
    // All three events only hide the caret and clear the selection; the name is never edited here.
    pole->OnClick = [this](TObject* s) { NazwaPlikuClick(s); };
    pole->OnChange = [this](TObject* s) { NazwaPlikuChange(s); };
    pole->OnEnter = [this](TObject* s) { NazwaPlikuChange(s); };
    this->*w.pole = pole;

    auto* pasek = new TGauge(GroupBox1);
    pasek->setName(w.pasekNazwa);
    pasek->setMinValue(0);
    pasek->setMaxValue(100);
    pasek->setProgress(0);
    pasek->SetBounds(514, top + 2, 46, 17);
    this->*w.pasek = pasek;
  }

  rgOperacja = new TRadioGroup(tsDane);
  rgOperacja->setName("rgOperacja");
  rgOperacja->SetBounds(584, 8, 152, 96);
  for (const char* s : {"Odczyt", "Zapis", "Kasowanie"}) rgOperacja->Items().Add(s);
  // Starts on Odczyt. The OnClick handler is attached only after this, and until a click every row
  // stays fully visible as created.
  rgOperacja->setItemIndex(0);
  rgOperacja->OnClick = [this](TObject* s) { rgOperacjaClick(s); };

  KlawOZK = new TButton(tsDane);
  KlawOZK->setName("KlawOZK");
  KlawOZK->setCaption("Wyko&naj");
  KlawOZK->SetBounds(584, 116, 152, 32);
  KlawOZK->setDefault(true);
  KlawOZK->OnClick = [this](TObject* s) { KlawOZKClick(s); };

  bWybierz = new TButton(tsDane);
  bWybierz->setName("bWybierz");
  bWybierz->setCaption("Zaznacz wsz&ystkie");
  bWybierz->SetBounds(584, 164, 152, 28);
  bWybierz->OnClick = [this](TObject* s) { bWybierzClick(s); };

  bZwolnij = new TButton(tsDane);
  bZwolnij->setName("bZwolnij");
  bZwolnij->setCaption("&Odznacz wszystkie");
  bZwolnij->SetBounds(584, 198, 152, 28);
  bZwolnij->OnClick = [this](TObject* s) { bZwolnijClick(s); };

  cbOstrzegaj = new TCheckBox(tsDane);
  cbOstrzegaj->setName("cbOstrzegaj");
  cbOstrzegaj->setCaption("Ostrze&gaj przed nadpisywaniem plików");
  cbOstrzegaj->setCheckedProp(false);
  cbOstrzegaj->SetBounds(18, 456, 400, 20);
}

// Rows are 1-based. at() throws std::out_of_range for row 0 or a row past the table. The result is
// the stored field, which is set only after UtworzStroneDanych has run.
TCheckBox* TOknoGlowne::Check(int Wiersz) const {
  return this->*Wiersze.at(Wiersz - 1).check;
}
TEdit* TOknoGlowne::NazwaPliku(int Wiersz) const {
  return this->*Wiersze.at(Wiersz - 1).pole;
}
TGauge* TOknoGlowne::Pasek(int Wiersz) const {
  return this->*Wiersze.at(Wiersz - 1).pasek;
}

void TOknoGlowne::WyzerujPaski() {
  for (int i = 1; i <= IloscWierszyDanych; ++i) Pasek(i)->setProgress(0);
}

// Each operation shows a different subset of rows, and the gauges are reset because their earlier
// progress belongs to another run. Row visibility comes from WidokWiersza. The cashier rows also
// depend on the register type that was read at connect time.
void TOknoGlowne::rgOperacjaClick(TObject*) {
  WyzerujPaski();
  cbOstrzegaj->setVisibleProp(true);
  const int operacja = rgOperacja->ItemIndex();
  const uint8_t typ = TypINrKasy[1];
  for (int i = 1; i <= IloscWierszyDanych; ++i) {
    bool wiersz = true, pole = true;
    switch (WidokWiersza(i, operacja)) {
      case Wszystko:
        break;
      case BezPola:
        pole = false;
        break;
      case Nic:
        wiersz = pole = false;
        break;
      case ZapisKasjerow:
        // The cashiers row is shown when a first-generation register is being handled or when the
        // type is one of the new-generation types.
        wiersz = pole = ObslugiwanaKasa1Generacji || TypyKasNowejGeneracji.Zawiera(typ);
        break;
      case ZapisRodzajow:
        // For a first-generation register, the cashier-kinds row is skipped. It keeps whatever
        // visibility the previous operation left.
        if (ObslugiwanaKasa1Generacji) continue;
        wiersz = pole = TypyKasNowejGeneracji.Zawiera(typ);
        break;
    }
    Check(i)->setVisibleProp(wiersz);
    NazwaPliku(i)->setVisibleProp(pole);
    Pasek(i)->setVisibleProp(wiersz);
  }
  // The overwrite warning matters only when reading files from the register, so it is shown only
  // for Odczyt.
  cbOstrzegaj->setVisibleProp(operacja == Odczyt);
}

// Rows disabled for the current register type stay unchecked. Enabled rows are checked even when
// the current operation hides them.
void TOknoGlowne::bWybierzClick(TObject*) {
  WyzerujPaski();
  for (int i = 1; i <= IloscWierszyDanych; ++i)
    if (Check(i)->Enabled()) Check(i)->setCheckedProp(true);
}

// Unlike bWybierzClick, this clears every row, including disabled ones.
void TOknoGlowne::bZwolnijClick(TObject*) {
  WyzerujPaski();
  for (int i = 1; i <= IloscWierszyDanych; ++i) Check(i)->setCheckedProp(false);
}

// Toggles a fixed set of rows: 1 to 7 (TOWARY to USTAWIENIA), 14 (DODATKOWE BARKODY) and 16
// (STAWKI PODATKOWE). Each toggle ignores whether the row is enabled.
void TOknoGlowne::bOdwrocClick(TObject*) {
  for (int i : {1, 2, 3, 4, 5, 6, 7, 14, 16}) Check(i)->setCheckedProp(!Check(i)->Checked());
}

// The fields only show their data set's file; they take no caret and keep no selection.
void TOknoGlowne::NazwaPlikuClick(TObject* Sender) {
  if (auto* pole = dynamic_cast<TEdit*>(Sender)) pole->HideCaret();
}

void TOknoGlowne::NazwaPlikuChange(TObject* Sender) {
  if (auto* pole = dynamic_cast<TEdit*>(Sender)) {
    pole->HideCaret();
    pole->setSelLength(0);
  }
}

// Re-enables the data-page buttons and pages 0, 1 and 3 of pcGlowna. Page 2 is left as it is, and
// the cursor returns to the arrow.
void TOknoGlowne::WlaczTS() {
  bWybierz->setEnabled(true);
  bZwolnij->setEnabled(true);
  KlawOZK->setEnabled(true);
  cbOstrzegaj->setEnabled(true);
  for (int i : {0, 1, 3}) pcGlowna->Pages(i)->setEnabled(true);
  Screen->setCursor(crArrow);
}

// Names are checked before anything else, so a forbidden name stops the run before the register is
// reached.
void TOknoGlowne::KlawOZKClick(TObject*) {
  if (!NazwyPlikowDanychPoprawne()) return;
  // Without a connect the run only goes back to the connection page.
  if (TypINrKasy[1] == 0 && TypINrKasy[2] == 0) return WymianaDanych();
  // The exchange goes ahead only when Cel converts to true.
  TCelCzynnosci Cel;
  if (Cel) WymianaDanych();
}

// Only rows that are visible, checked and have a visible field are checked. Hidden or unchecked
// rows may hold any text. The first forbidden name shows its message and stops the check.
bool TOknoGlowne::NazwyPlikowDanychPoprawne() {
  for (int i = 1; i <= IloscWierszyDanych; ++i) {
    if (!Check(i)->Visible() || !Check(i)->Checked() || !NazwaPliku(i)->Visible()) continue;
    const std::string nazwa = NazwaPliku(i)->Text();
    if (NazwaPlikuDanychDozwolona(nazwa)) continue;
    // The library takes its file names as lists separated by ";".
    Dzwiek();
    Application->MessageBox("Niedozwolona nazwa pliku danych „" + nazwa + "” (" +
                                Check(i)->Caption() +
                                ").\rNazwa pliku nie może zawierać znaku „;” ani znaków "
                                "sterujących.",
                            "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return false;
  }
  return true;
}

// Rejects ';' and the control bytes 0–31 and 127. Because each byte is taken as unsigned char,
// bytes above 127, such as UTF-8 letters, pass. An empty name passes too.
bool TOknoGlowne::NazwaPlikuDanychDozwolona(const std::string& Nazwa) {
  for (unsigned char c : Nazwa)
    if (c == ';' || c < 32 || c == 127) return false;
  return true;
}

// Disables and unchecks 13 rows. Only TOWARY, JEDNOSTKI, KLAWISZE, USTAWIENIA, NUMER KASY and
// PRZEDROSTKI keep their state.
void TOknoGlowne::UstawienieOknaGlownegoDlaGorloKa() {
  for (TCheckBox* c : {CheckGrupy, CheckPlatnosci, CheckWiazania, CheckRabat, CheckNarzut,
                       CheckWierszy, CheckKartRab, CheckDodatkoweBarkody, CheckWaga, CheckPodatki,
                       CheckKasjerzy, CheckRodzajeKasjerow, CheckWaluty}) {
    c->setEnabled(false);
    c->setCheckedProp(false);
  }
}

// The steps run in order, so later ones re-enable rows that the weight-system layout disabled.
// With Zaznaczaj false, only enabled states change and no check box is checked or unchecked.
void TOknoGlowne::UstawWierszeDlaTypuKasy(const TOpisTypuKasy& Opis, uint8_t Wersja,
                                          bool Zaznaczaj) {
  auto wlacz = [Zaznaczaj](TCheckBox* c) {
    c->setEnabled(true);
    if (Zaznaczaj) c->setCheckedProp(true);
  };
  if (Opis.UkladDlaSystemuWag) {
    if (Zaznaczaj)
      UstawienieOknaGlownegoDlaGorloKa();
    else
      for (TCheckBox* c : {CheckGrupy, CheckPlatnosci, CheckWiazania, CheckRabat, CheckNarzut,
                           CheckWierszy, CheckKartRab, CheckDodatkoweBarkody, CheckWaga,
                           CheckPodatki, CheckKasjerzy, CheckRodzajeKasjerow, CheckWaluty})
        c->setEnabled(false);
  }
  // The weights row is enabled only when the weight-system setting is on. Otherwise it is only
  // unchecked (when Zaznaczaj is set), and its enabled state is left as it is.
  if (Opis.ZestawWag) {
    if (UstawienieSystemWagGorloWlaczony)
      wlacz(CheckWaga);
    else if (Zaznaczaj)
      CheckWaga->setCheckedProp(false);
  }
  if (Opis.KartyRabatowe) wlacz(CheckKartRab);
  // For example, a type that has only DodatkoweBarkodyOdWersji2 enables the row at Wersja 2 or
  // above, and leaves it alone at version 1.
  if (Opis.DodatkoweBarkody || (Opis.DodatkoweBarkodyOdWersji2 && Wersja >= 2))
    wlacz(CheckDodatkoweBarkody);
  if (Opis.RodzajeKasjerow) wlacz(CheckRodzajeKasjerow);
  // Enables the cashier-kinds row without checking it, even when Zaznaczaj is set.
  if (Opis.WlaczRodzajeKasjerow) CheckRodzajeKasjerow->setEnabled(true);
  if (Opis.OdznaczWysuwy && Zaznaczaj) CheckWierszy->setCheckedProp(false);
}
