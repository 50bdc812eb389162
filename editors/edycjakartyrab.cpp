/*
 * Builds the discount card form in code. Spin edits place the identifier, the expiry date and the
 * discount index within a 19-character card number. Ten spins hold the discount per index. Each
 * position change redraws a monospaced preview line under a 0..18 ruler. The handlers keep a field
 * ending by position 12 by lowering the maximum of its address spin as its length grows. The
 * identifier text is kept to digits of the chosen length.
 */
#include "editors/edycjakartyrab.h"

#include "platform/datatext.h"
#include "platform/sysutils.h"

TOknoKartaRabatowa* OknoKartaRabatowa = nullptr;
// Index 10..15 levels, kept outside the controls and zeroed by StartValuesRestored.
std::array<uint8_t, 16> DodatkoweIndeksyRabatu{};

namespace {
// Starting layout: the identifier at 0 with 3 digits, the date at 3 with 4 characters and the
// index at position 11.
constexpr int kAdresIdent = 0, kIloscZnIdent = 3, kAdresDaty = 3, kIlZnDW = 4, kAdresIndeksu = 11;
const char* const kIdentyfikator = "209";

TSpinEdit* Spin(QWidget* rodzic, const std::string& Nazwa, int Min, int Max, int Wartosc, int x,
                int y) {
  auto* s = new TSpinEdit(rodzic);
  s->setName(Nazwa);
  s->setMinValue(Min);
  s->setMaxValue(Max);
  s->setValueProp(Wartosc);
  s->SetBounds(x, y, 60, 24);
  return s;
}

TLabel* Etykieta(QWidget* rodzic, const std::string& Tekst, int x, int y, int w = 190) {
  auto* l = new TLabel(rodzic);
  l->setCaption(Tekst);
  l->SetBounds(x, y, w, 22);
  return l;
}

// Monospace keeps each preview character under its digit of the lLinijka ruler.
TLabel* Podglad(QWidget* rodzic, const std::string& Nazwa, int y) {
  auto* l = Etykieta(rodzic, std::string(19, '-'), 300, y, 240);
  l->setName(Nazwa);
  QFont f("Monospace");
  f.setStyleHint(QFont::TypeWriter);
  l->setFont(f);
  return l;
}
}  // namespace

// Characters falling past position 18 are dropped, e.g. "209" at address 17 gives 17 dashes, then
// "20".
std::string PodgladKarty(const std::string& Tekst, int Adres) {
  std::string p(19, '-');
  for (size_t i = 0; i < Tekst.size(); ++i)
    if (Adres + static_cast<int>(i) <= 18) p[Adres + i] = Tekst[i];
  return p;
}

TOknoKartaRabatowa::TOknoKartaRabatowa() {
  OknoKartaRabatowa = this;
  setName("OknoKartaRabatowa");
  setCaption("Edycja danych karty rabatowej");
  setClientSize(560, 470);

  Etykieta(this, "Pozycja w numerze karty", 300, 8, 240);
  lLinijka = Podglad(this, "lLinijka", 30);
  lLinijka->setCaption("0123456789012345678");
  edit11 = Podglad(this, "edit11", 62);
  edit12 = Podglad(this, "edit12", 126);
  edit13 = Podglad(this, "edit13", 190);

  Etykieta(this, "Identyfikator - adres", 8, 40);
  seAdresIdent = Spin(this, "seAdresIdent", 0, 10, kAdresIdent, 200, 38);
  Etykieta(this, "Identyfikator - ilość znaków", 8, 66);
  seIloscZnIDENT = Spin(this, "seIloscZnIDENT", 1, 6, kIloscZnIdent, 200, 64);
  Etykieta(this, "Identyfikator", 8, 92);
  eIdentyfikator = new TEdit(this);
  eIdentyfikator->setName("eIdentyfikator");
  eIdentyfikator->SetBounds(200, 90, 70, 24);
  // Set from the starting length; seIloscZnIDENTChange resets it whenever the length changes.
  eIdentyfikator->setMaxLength(kIloscZnIdent);
  // The text goes to a data file: a character 852 lacks is refused as it comes.
  ShowAsDataText(eIdentyfikator);
  eIdentyfikator->setTextProp(kIdentyfikator);

  Etykieta(this, "Data ważności - adres", 8, 124);
  seAdresDaty = Spin(this, "seAdresDaty", 0, 9, kAdresDaty, 200, 122);
  Etykieta(this, "Data ważności - ilość znaków", 8, 150);
  seIlZnDW = Spin(this, "seIlZnDW", 0, 6, kIlZnDW, 200, 148);
  Etykieta(this, "Indeks rabatu - adres", 8, 188);
  seAdresIndeksu = Spin(this, "seAdresIndeksu", 0, 18, kAdresIndeksu, 200, 186);

  Etykieta(this, "Rabat [%] dla indeksu:", 8, 226);
  // Two rows of five; the spin under label i is named seRab(i + 1), which is the name SpinPoNazwie
  // looks up.
  for (int i = 0; i < 10; ++i) {
    const int x = 8 + (i % 5) * 100, y = 252 + (i / 5) * 56;
    Etykieta(this, IntToStr(i), x, y, 60);
    seRab[i] = Spin(this, "seRab" + IntToStr(i + 1), 0, 99, 0, x, y + 22);
  }

  cbEAN13 = new TCheckBox(this);
  cbEAN13->setName("cbEAN13");
  cbEAN13->setCaption("Sprawdzać sumę EAN13");
  cbEAN13->SetBounds(8, 370, 250, 22);

  cbRodzajDefinicji = new TCheckBox(this);
  cbRodzajDefinicji->setName("cbRodzajDefinicji");
  cbRodzajDefinicji->setCaption("Podstawowa definicja karty");
  cbRodzajDefinicji->setCheckedProp(true);
  // The checkbox is checked and hidden, and the number spin is disabled and hidden, so the number
  // stays 1 unless code sets them otherwise.
  cbRodzajDefinicji->setVisible(false);
  seNumerDefinicji = Spin(this, "seNumerDefinicji", 1, 11, 1, 300, 370);
  seNumerDefinicji->setEnabled(false);
  seNumerDefinicji->setVisible(false);

  const struct {
    TButton** b;
    const char* nazwa;
    const char* tekst;
  } przyciski[] = {{&bOdczytajZPliku, "bOdczytajZPliku", "ODCZYT z pliku"},
                   {&KlawZapisz, "KlawZapisz", "ZAPIS do pliku"},
                   {&bOdczytZKasy, "bOdczytZKasy", "ODCZYT z kasy"},
                   {&bZapisDoKasy, "bZapisDoKasy", "ZAPIS do kasy"}};
  int x = 8;
  for (const auto& p : przyciski) {
    *p.b = new TButton(this);
    (*p.b)->setName(p.nazwa);
    (*p.b)->setCaption(p.tekst);
    (*p.b)->SetBounds(x, 420, 120, 32);
    x += 128;
  }

  seIloscZnIDENT->OnChange = [this](TObject* s) { seIloscZnIDENTChange(s); };
  // Leaving the edit runs the length handler, so typed text is padded or cut and cleaned of
  // non-digits before the preview is redrawn.
  eIdentyfikator->OnExit = [this](TObject* s) { seIloscZnIDENTChange(s); };
  seAdresIdent->OnChange = [this](TObject* s) { seAdresIdentChange(s); };
  seAdresDaty->OnChange = [this](TObject* s) { seAdresDatyChange(s); };
  // The date length shares the address handler, because a new length changes both the address
  // maximum and the preview.
  seIlZnDW->OnChange = [this](TObject* s) { seAdresDatyChange(s); };
  seAdresIndeksu->OnChange = [this](TObject* s) { seAdresIndeksuChange(s); };
  cbRodzajDefinicji->OnClick = [this](TObject* s) { cbRodzajDefinicjiClick(s); };
  bOdczytajZPliku->OnClick = [this](TObject* s) { bOdczytajZPlikuClick(s); };
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bOdczytZKasy->OnClick = [this](TObject* s) { bOdczytZKasyClick(s); };
  bZapisDoKasy->OnClick = [this](TObject* s) { bZapisDoKasyClick(s); };
  // Run once all controls exist, so the limits and the three previews match the starting values.
  FormShow(this);
}

TSpinEdit* TOknoKartaRabatowa::SpinPoNazwie(const std::string& Nazwa) const {
  for (auto* s : seRab)
    if (s->Name() == Nazwa) return s;
  return nullptr;
}

void TOknoKartaRabatowa::StartValuesRestored() {
  DodatkoweIndeksyRabatu.fill(0);
}

void TOknoKartaRabatowa::FormShow(TObject*) {
  seIloscZnIDENTChange(this);
  seAdresIdentChange(this);
  seAdresDatyChange(this);
  seAdresIndeksuChange(this);
}

// Positions 0..12 are available, so the address may be at most 13 - n, e.g. n = 3 allows up to 10.
// The text is padded with '0' or cut to n and every non-digit becomes '0', e.g. "2a" with n = 3
// gives "200". The edit is rewritten only when this changes it.
void TOknoKartaRabatowa::seIloscZnIDENTChange(TObject*) {
  const int n = seIloscZnIDENT->Value();
  seAdresIdent->setMaxValue(13 - n);
  if (seAdresIdent->Value() > 13 - n) seAdresIdent->setValueProp(13 - n);
  eIdentyfikator->setMaxLength(n);
  std::string t = eIdentyfikator->Text();
  t.resize(n, '0');
  for (char& c : t)
    if (c < '0' || c > '9') c = '0';
  if (t != eIdentyfikator->Text()) eIdentyfikator->setTextProp(t);
  edit11->setCaption(PodgladKarty(t, seAdresIdent->Value()));
}

void TOknoKartaRabatowa::seAdresIdentChange(TObject*) {
  const int n = seIloscZnIDENT->Value();
  seAdresIdent->setMaxValue(13 - n);
  if (seAdresIdent->Value() > 13 - n) seAdresIdent->setValueProp(13 - n);
  // The text is previewed as it stands; only the length handler normalises it.
  edit11->setCaption(PodgladKarty(eIdentyfikator->Text(), seAdresIdent->Value()));
}

void TOknoKartaRabatowa::seAdresDatyChange(TObject*) {
  const int n = seIlZnDW->Value();
  seAdresDaty->setMaxValue(13 - n);
  if (seAdresDaty->Value() > 13 - n) seAdresDaty->setValueProp(13 - n);
  // The first n letters of RRMMDD stand for the date, e.g. n = 4 at address 3 gives "---RRMM"
  // followed by 12 dashes; n = 0 leaves only dashes.
  edit12->setCaption(PodgladKarty(std::string("RRMMDD").substr(0, n), seAdresDaty->Value()));
}

void TOknoKartaRabatowa::seAdresIndeksuChange(TObject*) {
  // The index is one character, so its address is not clamped; the spin's range 0..18 already
  // keeps it on the line.
  edit13->setCaption(PodgladKarty("I", seAdresIndeksu->Value()));
}

// Checking resets the number to 1 and locks it; unchecking only unlocks it and keeps the current
// value.
void TOknoKartaRabatowa::cbRodzajDefinicjiClick(TObject*) {
  if (cbRodzajDefinicji->Checked()) {
    seNumerDefinicji->setValueProp(1);
    seNumerDefinicji->setEnabled(false);
  } else {
    seNumerDefinicji->setEnabled(true);
  }
}
