/*
 * Builds the window of the label printer's texts and moves those texts between its edits, the file
 * uqitekst.txt and the printer. ZapiszTekstyUqiDoPliku first centres each group whose box is
 * checked, then writes a three-line header and tab-separated item lines. WczytajTekstyUqi reads
 * the lines back through TCzytnikUstawien, marking each one it shows as taken and rejecting the
 * first malformed one. PokazTekstyUqi follows every load with a save run in memory and then puts
 * the edits back as they were read. The free functions dereference fTekstyUqi, so the window must
 * be built before any of them runs.
 */
#include "settings/fUqi.h"

#include <set>

#include "devicelink/D2BCKonw.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "editors/s_e_nagl_narzedzia.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/datafields.h"
#include "platform/datatext.h"
#include "platform/fileutils.h"
#include "platform/graphics.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/sessionchoice.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/czytnik_ustawien.h"
#include "settings/s_e_ust.h"
#include "settings/ustawieniakestrnowa_plik.h"

// Set by the constructor; every free function below uses it without a check.
TfTekstyUqi* fTekstyUqi = nullptr;
// Every button and PrzygotujOknoTekstowUqi set this to "uqitekst.txt" before they use it.
std::string NazwaPlikuZTekstamiUqi;
// Name of the edit whose context menu opened last; Wklej finds its target by this name, so a menu
// pick pastes into that edit.
std::string PopupComponentName;

namespace {
// Bytes that ZasadaWaluty looks for in e13c's text.
constexpr unsigned char Euro = 128;
constexpr unsigned char Funt = 163;

// An edit member paired with its default text. The one table serves the constructor, bDefaultClick
// and TekstPozycji.
struct TDomyslnyTekst {
  TEdit* TfTekstyUqi::*Edycja;
  const char* Tekst;
};
using O = TfTekstyUqi;
// Order matters: entries 0 to 4 are e1 to e5, because TekstPozycji indexes this table with m - 18
// for items 18 to 22, side by side with Skroty.
const TDomyslnyTekst Domyslne[] = {
    {&O::e1, "  DATA WAŻNOŚCI: "},
    {&O::e2, "  NAJLEPIEJ SPOŻYĆ PRZED: "},
    {&O::e3, " NAJLEPIEJ SPOŻYĆ PRZED KOŃCEM:"},
    {&O::e4, "  NALEŻY SPOŻYĆ PRZED: "},
    {&O::e5, "  NALEŻY SPOŻYĆ DO: "},
    {&O::e6, "WAŻNE DO:"},
    {&O::e7a, "  NAJLEPIEJ SPOŻYĆ"},
    {&O::e7B, " PRZED: "},
    {&O::e8A, "  NAJLEPIEJ SPOŻYĆ"},
    {&O::e8b, "PRZED KOŃCEM:"},
    {&O::e9a, "    NALEŻY SPOŻYĆ"},
    {&O::e9b, " PRZED: "},
    {&O::e10a, "    NALEŻY SPOŻYĆ"},
    {&O::e10b, "   DO: "},
    {&O::e11, "  DATA WYDRUKU:  "},
    {&O::e12, "       CENA:"},
    {&O::e13b, "CENA JEDN."},
    {&O::e14, "  NALEŻNOŚĆ:"},
};
// Short forms of items 1 .. 5 for the printer's menu when the caption is the default one.
const char* const Skroty[5] = {"DATA WAŻNOŚCI", "NAJLEPIEJ SPOŻ. PRZED", "NAJLEP.SPOŻ.PRZED KOŃ",
                               "NALEŻY SPOŻYĆ PRZED", "NALEŻY SPOŻYĆ DO"};

// Only 'B' to 'Z' count as the newer letter. 'A', a digit or a lowercase letter keeps the older
// behaviour: e13a stays enabled and e15 gets "MASA: ".
bool LiteraNowszejWersji() {
  return LiteraWersjiUqi >= 'B' && LiteraWersjiUqi <= 'Z';
}

// Linear scan of a fixed byte table. A hit makes e1KeyPress switch the edit to EASTEUROPE_CHARSET.
bool PolskaLitera(unsigned char z) {
  static const unsigned char Litery[] = {185, 165, 230, 198, 234, 202, 179, 163, 241,
                                         209, 243, 211, 156, 140, 159, 143, 191, 175};
  for (unsigned char l : Litery)
    if (l == z) return true;
  return false;
}

// Drops only trailing bytes up to ' ', which covers blanks, tabs and control bytes; leading blanks
// stay. For example, "  AB \t" becomes "  AB".
std::string PrawyTrim(std::string t) {
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.pop_back();
  return t;
}

// The text fitted to n characters, also put back into its edit.
std::string Dopasowany(TEdit* e, int n) {
  // The padded text is written back into the edit, so after a save the window shows what was
  // written. PokazTekstyUqi undoes this after its in-memory save.
  std::string t = e->Text();
  DodajSpacje(t, static_cast<uint8_t>(n));
  e->setTextProp(t);
  return t;
}
// Converts with the edit's own charset, so a character pasted from the Latin-1 menu is converted
// as Latin-1.
std::string NaUqi(TEdit* e, const std::string& t) {
  return PrzerobNapisNaStroneKodowaUqi(t, e->FontCharset());
}
std::string NaUqi(TEdit* e) {
  return NaUqi(e, e->Text());
}

// Items 16 to 22 as the save makes them from the window's texts: 16 repeats item 15, 17 is
// fixed, 18 to 22 name items 1 to 5 in the printer's menu.
std::string TekstPozycji(const TfTekstyUqi& o, int m) {
  if (m == 16) {
    std::string t = o.e15->Text();
    DodajSpacje(t, 15);
    return NaUqi(o.e15, t);
  }
  // A fixed text with a fixed charset value; nothing in the window affects it.
  if (m == 17) return PrzerobNapisNaUproszczonaStroneKodowaUqi("[USTAWIONY W DAT.WAŻ]", 238);
  // Only m from 18 to 22 may reach this point, which gives indexes 0 to 4.
  const TDomyslnyTekst& d = Domyslne[m - 18];
  TEdit* e = o.*d.Edycja;
  std::string t = Trim(e->Text());
  // An unchanged default gets the short form. e1's "  DATA WAŻNOŚCI: " trims to "DATA WAŻNOŚCI:",
  // which matches the trimmed default, so "DATA WAŻNOŚCI" padded to 21 is written. Any other text
  // is written trimmed and padded to 21.
  if (t == Trim(d.Tekst)) t = Skroty[m - 18];
  return PrzerobNapisNaUproszczonaStroneKodowaUqi(DopelnijSpacjami(t, 21), e->FontCharset());
}

// Appends one blank when the text is shorter than the edit may hold.
void JednaSpacja(TEdit* e, std::string& t) {
  if (static_cast<int>(t.size()) < e->MaxLength()) t += ' ';
}
// Centres the edit's text as if X followed it on a line w wide, keeps only the text's part,
// optionally adds one blank, and writes the result back.
void Wysrodkuj(TEdit* e, const std::string& X, int w, bool Spacja) {
  std::string t = e->Text();
  CentrujZUwzglednieniemDodatkowegoTekstu(t, X, w);
  if (Spacja) JednaSpacja(e, t);
  e->setTextProp(t);
}
// Centres the text alone on a line w wide.
void WysrodkujSam(TEdit* e, int w) {
  std::string t = e->Text();
  Centruj(t, static_cast<uint8_t>(w));
  e->setTextProp(t);
}

int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  return Application->MessageBox(Tekst, Tytul, Flagi);
}

// Whether a label printer that takes the texts is connected; tells the user when not.
bool DrukarkaObslugujeTeksty(bool Sygnal) {
  // Only two device-type values are accepted. TypINrKasy must already be filled by an earlier
  // exchange with the device.
  if (TypINrKasy[1] != 37 && TypINrKasy[1] != 61) {
    if (Sygnal) Dzwiek();
    Okno("Podłączone urządzenie nie jest drukarką etykiet.", "Uwaga",
         MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  uint32_t Wersja = 0;
  // A failed version query returns false without a box here.
  if (!WersjaProgramu(Wersja)) return false;
  // Firmware versions 0 to 4 are refused; the message asks for 5 or later.
  if (Wersja <= 4) {
    if (Sygnal) Dzwiek();
    Okno(
        "Oprogamowanie wewnętrzne drukarki etykiet nie obsługuje podanej operacji (obecna "
        "wersja " +
            std::to_string(Wersja) +
            ")\rNależy zaktualizować firmware do wersji większej lub "
            "równej 5",
        "Uwaga", MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}
}  // namespace

TfTekstyUqi::TfTekstyUqi() {
  fTekstyUqi = this;
  setName("fTekstyUqi");
  setCaption("Teksty (drukarka etykiet UQI)");
  setClientSize(760, 560);

  // Rows start at y = 8 and step 26 pixels, with 30 after the five wide texts and again after the
  // five narrow ones. The edits start at x = 200.
  const int x = 200;
  int y = 8;
  // Adds the label at the current y, so it must be called before y advances.
  auto Wiersz = [&](const std::string& Opis) {
    auto* l = new TLabel(this);
    l->setCaption(Opis);
    l->SetBounds(8, y + 3, 188, 18);
  };
  Wiersz("01 (szerokie)");
  e1 = NowaEdycja("e1", 28, x, y, 300);
  y += 26;
  Wiersz("02");
  e2 = NowaEdycja("e2", 28, x, y, 300);
  y += 26;
  Wiersz("03");
  e3 = NowaEdycja("e3", 31, x, y, 320);
  y += 26;
  Wiersz("04");
  e4 = NowaEdycja("e4", 28, x, y, 300);
  y += 26;
  Wiersz("05");
  e5 = NowaEdycja("e5", 28, x, y, 300);
  y += 30;
  Wiersz("01 (wąskie)");
  e6 = NowaEdycja("e6", 9, x, y, 120);
  y += 26;
  Wiersz("02");
  e7a = NowaEdycja("e7a", 20, x, y, 220);
  e7B = NowaEdycja("e7B", 9, x + 230, y, 120);
  y += 26;
  Wiersz("03");
  e8A = NowaEdycja("e8A", 20, x, y, 220);
  e8b = NowaEdycja("e8b", 13, x + 230, y, 150);
  y += 26;
  Wiersz("04");
  e9a = NowaEdycja("e9a", 20, x, y, 220);
  e9b = NowaEdycja("e9b", 9, x + 230, y, 120);
  y += 26;
  Wiersz("05");
  e10a = NowaEdycja("e10a", 20, x, y, 220);
  e10b = NowaEdycja("e10b", 9, x + 230, y, 120);
  y += 30;
  Wiersz("Data wydruku");
  e11 = NowaEdycja("e11", 19, x, y, 220);
  e11->setHint("TEKST DATY WYDRUKU (SPRAWDŹ 3 USTAWIENIA ETYKIET 15 DRUKOWANIE DATY ETYK.");
  y += 26;
  Wiersz("Cena");
  e12 = NowaEdycja("e12", 12, x, y, 150);
  y += 26;
  Wiersz("Ilość, cena jedn., waluta");
  e13a = NowaEdycja("e13a", 5, x, y, 70);
  e13b = NowaEdycja("e13b", 15, x + 80, y, 170);
  e13c = NowaEdycja("e13c", 2, x + 260, y, 40);
  y += 26;
  Wiersz("Należność");
  e14 = NowaEdycja("e14", 12, x, y, 150);
  y += 26;
  Wiersz("Ilość / masa netto");
  e15 = NowaEdycja("e15", 15, x, y, 170);
  y += 26;
  Wiersz("Rok, godzina");
  eRok = NowaEdycja("eRok", 2, x, y, 40);
  eGodzina = NowaEdycja("eGodzina", 2, x + 50, y, 40);
  e13c->setTextProp("zł");
  eRok->setTextProp("r");
  eGodzina->setTextProp("g.");
  e13a->setTextProp("ILOŚĆ");
  e15->setTextProp("ILOŚĆ:");
  // The remaining start-up texts come from Domyslne, the same table bDefaultClick uses.
  for (const auto& d : Domyslne) (this->*d.Edycja)->setTextProp(d.Tekst);
  // Every change of e13c runs ZasadaWaluty(false), so a currency sign pasted from the menu
  // collapses the field to that sign.
  e13c->OnChange = [this](TObject* s) { e13cChange(s); };
  // The texts go to the data file: a character 852 lacks is refused as it comes. The currency
  // keeps the printer's own signs (€, £) its menu offers, shown by its character set.
  for (TEdit* e : edycje_)
    if (e != e13c) ShowAsDataText(e);

  // Y positions of boxes 1 to 6; index 0 is unused. Boxes 1 to 5 line up with e1 to e5 (8 + 26·k).
  // Box 6 sits on the e11 row: 8 + 26·10 + 8 = 276, the y reached after both 30-pixel gaps.
  const int Wiersze[7] = {0, 8, 34, 60, 86, 112, 8 + 26 * 10 + 8};
  // Starts at 1, so cbCentruj[0] is never created or touched.
  for (int i = 1; i <= 6; ++i) {
    cbCentruj[i] = new TCheckBox(this);
    cbCentruj[i]->setName("cbCentruj" + std::to_string(i));
    cbCentruj[i]->setCaption("Centrowanie wydruku");
    cbCentruj[i]->SetBounds(560, Wiersze[i], 180, 20);
    cbCentruj[i]->setCheckedProp(true);
    // How the save lays the texts out is the user's choice, not the file's: a read keeps it.
    KeepSessionChoice(*cbCentruj[i]);
  }
  cbCentruj[1]->OnClick = [this](TObject* s) { cbCentruj1Click(s); };
  cbCentruj[2]->OnClick = [this](TObject* s) { cbCentruj2Click(s); };
  cbCentruj[3]->OnClick = [this](TObject* s) { cbCentruj3Click(s); };
  cbCentruj[4]->OnClick = [this](TObject* s) { cbCentruj4Click(s); };
  cbCentruj[5]->OnClick = [this](TObject* s) { cbCentruj5Click(s); };
  cbCentruj[6]->OnClick = [this](TObject* s) { cbCentruj6Click(s); };

  // Each button sits on the bottom row at y 510, 150 pixels after the previous one, and calls its
  // handler through a pointer to member.
  auto Klawisz = [this](const std::string& Nazwa, const std::string& Tekst, int bx,
                        void (TfTekstyUqi::*f)(TObject*)) {
    auto* b = new TButton(this);
    b->setName(Nazwa);
    b->setCaption(Tekst);
    b->SetBounds(bx, 510, 145, 32);
    b->OnClick = [this, f](TObject* s) { (this->*f)(s); };
    return b;
  };
  bTekstyReklamowe =
      Klawisz("bTekstyReklamowe", "ODCZYT z pliku", 8, &TfTekstyUqi::bTekstyReklamoweClick);
  KlawZapisz = Klawisz("KlawZapisz", "ZAPIS do pliku", 158, &TfTekstyUqi::KlawZapiszClick);
  bZapisDoKasy =
      Klawisz("bZapisDoKasy", "ZAPIS do drukarki etykiet", 308, &TfTekstyUqi::bZapisDoKasyClick);
  bOdczytZKasy =
      Klawisz("bOdczytZKasy", "ODCZYT z drukarki etykiet", 458, &TfTekstyUqi::bOdczytZKasyClick);
  bDefault = Klawisz("bDefault", "TEKSTY DOMYŚLNE", 608, &TfTekstyUqi::bDefaultClick);

  // Two submenus, filled by TworzPodmenuUqi once FormCreate runs.
  pmZnaki = new TPopupMenu(this);
  pmZnaki->setName("pmZnaki");
  N1 = pmZnaki->Items().Add("N1", "CP 1250 (LATIN 2)");
  N1->OnClick = [this](TObject* s) { N1Click(s); };
  N2 = pmZnaki->Items().Add("N2", "CP 1252 (LATIN 1)");
  N2->OnClick = [this](TObject* s) { N2Click(s); };
  // Runs last because TworzPodmenuUqi goes through fTekstyUqi, N1 and N2, all set above.
  FormCreate(this);
}

// Every edit shares one key handler and one context handler, and is appended to edycje_ in
// creation order. That order is what Edycje() returns, and PokazTekstyUqi relies on it to restore
// each edit's own text.
TEdit* TfTekstyUqi::NowaEdycja(const std::string& Nazwa, int MaxLength, int x, int y, int w) {
  auto* e = new TEdit(this);
  e->setName(Nazwa);
  e->setMaxLength(MaxLength);
  e->SetBounds(x, y, w, 22);
  e->setFontName("Courier New");
  e->setFontCharset(EASTEUROPE_CHARSET);
  e->OnKeyPress = [this](TObject* s, char& k) { e1KeyPress(s, k); };
  // e1ContextPopup runs first, so the target name and the enabled items are set before the menu
  // shows.
  e->OnContextPopup = [this](TObject* s, int px, int py) {
    e1ContextPopup(s);
    pmZnaki->Popup(px, py);
  };
  edycje_.push_back(e);
  return e;
}

// Case-insensitive lookup, which lets the load's "e8a" find e8A and "e7b" find e7B. It returns
// nullptr when no edit has the name, and the load treats that as a format error.
TEdit* TfTekstyUqi::Edycja(const std::string& Nazwa) const {
  for (TEdit* e : edycje_)
    if (SameText(e->Name(), Nazwa)) return e;
  return nullptr;
}

// Refills both submenus; Clear makes a repeated call replace the items rather than add to them. N2
// gets 71 Latin1 items with column breaks at 19, 37 and 55. N1 gets 57 Latin2 items with breaks at
// 20 and 39. Every item of a group goes to one handler, which reads the character from the item's
// caption.
void TworzPodmenuUqi() {
  TfTekstyUqi& o = *fTekstyUqi;
  MenuFont.Name = "Courier New";
  MenuFont.Size = 12;
  MenuFont.Charset = 0;
  o.N2->Clear();
  for (int i = 1; i <= 71; ++i) {
    TMenuItem* m = o.N2->Add("Latin1_" + std::to_string(i), std::string(1, Latin1[i - 1]));
    m->setBreak(i == 19 || i == 37 || i == 55);
    m->OnClick = [&o](TObject* s) { o.Latin1_1Click(s); };
  }
  MenuFont.Charset = EASTEUROPE_CHARSET;
  o.N1->Clear();
  for (int i = 1; i <= 57; ++i) {
    TMenuItem* m = o.N1->Add("Latin2_" + std::to_string(i), std::string(1, Latin2[i - 1]));
    m->setBreak(i == 20 || i == 39);
    m->OnClick = [&o](TObject* s) { o.Latin2_1Click(s); };
  }
  // Every edit but eRok and eGodzina.
  for (TEdit* e : o.Edycje())
    if (e != o.eGodzina && e != o.eRok) e->setFontName("Courier New");
}

void TfTekstyUqi::FormCreate(TObject*) {
  TworzPodmenuUqi();
}

void TfTekstyUqi::FormActivate(TObject*) {
  e13a->setEnabled(!LiteraNowszejWersji());
  e1->SetFocus();
}

// Picking the Latin-2 submenu sets MenuFont to EASTEUROPE_CHARSET; N2Click sets it to 0 for
// Latin-1.
void TfTekstyUqi::N1Click(TObject*) {
  MenuFont.Charset = EASTEUROPE_CHARSET;
}

void TfTekstyUqi::N2Click(TObject*) {
  MenuFont.Charset = 0;
}

// Records the edit and enables three named items only when it is the currency edit e13c. Other
// items keep whatever state they had.
void TfTekstyUqi::e1ContextPopup(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  PopupComponentName = e->Name();
  const bool Waluta = e == e13c;
  for (const char* n : {"Latin1_1", "Latin1_7", "Latin2_1"})
    if (TMenuItem* m = pmZnaki->Items().FindByName(n)) m->setEnabled(Waluta);
}

namespace {
// Pastes the caption's first character through the clipboard, after switching the edit to the
// submenu's charset; the clipboard keeps that character afterwards. Nothing changes when the
// sender is not a menu item, no edit has the recorded name, or the caption is empty.
void Wklej(TfTekstyUqi& o, TObject* Sender, TFontCharset Zestaw) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  TEdit* e = o.Edycja(PopupComponentName);
  if (!m || !e || m->Caption().empty()) return;
  e->setFontCharset(Zestaw);
  ClipboardSetAsText(m->Caption().substr(0, 1));
  e->PasteFromClipboard();
}
}  // namespace

void TfTekstyUqi::Latin1_1Click(TObject* Sender) {
  Wklej(*this, Sender, 0);
}

void TfTekstyUqi::Latin2_1Click(TObject* Sender) {
  Wklej(*this, Sender, EASTEUROPE_CHARSET);
}

// Scans e13c from its end. The last Euro byte, or Funt byte when Funt counts, replaces the whole
// text with that sign and a blank, so "zł€" becomes "€ ". A key press always counts Funt; a text
// change counts it only under charset 0. The text is written only when it differs.
void TfTekstyUqi::ZasadaWaluty(bool FuntZawsze) {
  const std::string t = e13c->Text();
  const bool FuntLiczy = FuntZawsze || e13c->FontCharset() == 0;
  for (size_t i = t.size(); i-- > 0;) {
    const auto z = static_cast<unsigned char>(t[i]);
    if (z == Euro || (z == Funt && FuntLiczy)) {
      const std::string Nowy = std::string(1, t[i]) + " ";
      if (Nowy != t) e13c->setTextProp(Nowy);
      return;
    }
  }
}

// A printable key typed with no selection and the caret before the end first deletes the character
// under the caret. Typing therefore overwrites rather than inserts, and the length stays within
// MaxLength. Control keys such as backspace are left alone.
void TfTekstyUqi::e1KeyPress(TObject* Sender, char& Key) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  const auto z = static_cast<unsigned char>(Key);
  if (PolskaLitera(z)) e->setFontCharset(EASTEUROPE_CHARSET);
  if (z >= 32 && e->SelLength() == 0 && e->cursorPosition() < static_cast<int>(e->text().size())) {
    e->setSelection(e->cursorPosition(), 1);
    e->del();
  }
  if (e == e13c) ZasadaWaluty(true);
}

void TfTekstyUqi::e13cChange(TObject*) {
  ZasadaWaluty(false);
}

// Centres the trimmed text followed by X on w columns, then cuts at X's first occurrence, keeping
// the leading blanks. If the text itself contains X, the cut falls there. If X is not found, the
// whole centred text is kept, right-trimmed.
void CentrujZUwzglednieniemDodatkowegoTekstu(std::string& T, const std::string& X, int w) {
  std::string D = Trim(T) + X;
  Centruj(D, static_cast<uint8_t>(w));
  const size_t p = D.find(X);
  T = p == std::string::npos ? PrawyTrim(D) : D.substr(0, p);
}

// An unchecked box leaves the texts as they are. A checked box centres e1 on 40 columns beside its
// date pattern, and e6 on 21.
void TfTekstyUqi::cbCentruj1Click(TObject*) {
  if (!cbCentruj[1]->Checked()) return;
  Wysrodkuj(e1, " DD.MM.20RRr", 40, true);
  Wysrodkuj(e6, "DD.MM.20RRr", 21, false);
}
void TfTekstyUqi::cbCentruj2Click(TObject*) {
  if (!cbCentruj[2]->Checked()) return;
  Wysrodkuj(e2, " DD.MM.20RRr", 40, true);
  WysrodkujSam(e7a, 20);
  Wysrodkuj(e7B, " DD.MM.20RRr", 21, true);
}
void TfTekstyUqi::cbCentruj3Click(TObject*) {
  if (!cbCentruj[3]->Checked()) return;
  // Item 3 uses a pattern with no day, so its texts centre beside month and year only.
  Wysrodkuj(e3, " MM.20RRr", 40, true);
  WysrodkujSam(e8A, 20);
  Wysrodkuj(e8b, "MM.20RRr", 22, false);
}
void TfTekstyUqi::cbCentruj4Click(TObject*) {
  if (!cbCentruj[4]->Checked()) return;
  Wysrodkuj(e4, " DD.MM.20RRr", 40, true);
  WysrodkujSam(e9a, 20);
  Wysrodkuj(e9b, " DD.MM.20RRr", 21, true);
}
void TfTekstyUqi::cbCentruj5Click(TObject*) {
  if (!cbCentruj[5]->Checked()) return;
  Wysrodkuj(e5, " DD.MM.20RRr", 40, true);
  WysrodkujSam(e10a, 20);
  Wysrodkuj(e10b, " DD.MM.20RRr", 21, true);
}
void TfTekstyUqi::cbCentruj6Click(TObject*) {
  if (!cbCentruj[6]->Checked()) return;
  // The print-date text centres on 31 columns.
  Wysrodkuj(e11, " DD.MM.20RRr", 31, true);
}

// Sets the hourglass cursor and disables all five buttons; WlaczKlawiszeNaOknieEdycjiUqi undoes
// both.
void WylaczKlawiszeNaOknieEdycjiUqi() {
  TfTekstyUqi& o = *fTekstyUqi;
  o.setCursorProp(crHourGlass);
  for (TButton* b : {o.bTekstyReklamowe, o.KlawZapisz, o.bZapisDoKasy, o.bOdczytZKasy, o.bDefault})
    b->setEnabled(false);
}

void WlaczKlawiszeNaOknieEdycjiUqi() {
  TfTekstyUqi& o = *fTekstyUqi;
  o.setCursorProp(crArrow);
  for (TButton* b : {o.bTekstyReklamowe, o.KlawZapisz, o.bZapisDoKasy, o.bOdczytZKasy, o.bDefault})
    b->setEnabled(true);
}

// Centres first through the box handlers, which change the edits themselves. Then it writes the
// header "#" + NrKasy, "#", "#", followed by: the currency line, the year and hour line, items 01
// to 15 with pairs for 07 to 10 and 13, and items 16 to 22 built by TekstPozycji.
bool ZapiszTekstyUqiDoPliku(const std::string& Plik) {
  TfTekstyUqi& o = *fTekstyUqi;
  o.cbCentruj1Click(&o);
  o.cbCentruj2Click(&o);
  o.cbCentruj3Click(&o);
  o.cbCentruj4Click(&o);
  o.cbCentruj5Click(&o);
  o.cbCentruj6Click(&o);
  WylaczKlawiszeNaOknieEdycjiUqi();
  // The local destructor re-enables the buttons on every return path, including a failed open.
  struct Wlacz {
    ~Wlacz() { WlaczKlawiszeNaOknieEdycjiUqi(); }
  } w;
  UstawNumerBledu(OK);
  TPlikBiblioteki f;
  if (!OtworzDoZapisu(f, Plik)) return false;
  PoprawNrKasy();
  // If a header line fails, the loop below writes no data lines, but Zamknij still runs.
  bool Dobrze = f.ZapiszLinie("#" + NrKasy) && f.ZapiszLinie("#") && f.ZapiszLinie("#");
  std::vector<std::string> Linie;
  Linie.push_back("0\t" + NaUqi(o.e13c, Dopasowany(o.e13c, 2)));
  Linie.push_back(NaUqi(o.eRok, Dopasowany(o.eRok, 2)) + "\t" +
                  NaUqi(o.eGodzina, Dopasowany(o.eGodzina, 2)));
  TEdit* const Pojedyncze[] = {o.e1, o.e2, o.e3, o.e4, o.e5, o.e6};
  for (int k = 0; k < 6; ++k)
    Linie.push_back("0" + std::to_string(k + 1) + "\t" + NaUqi(Pojedyncze[k]));
  const std::pair<TEdit*, TEdit*> Pary[] = {
      {o.e7a, o.e7B}, {o.e8A, o.e8b}, {o.e9a, o.e9b}, {o.e10a, o.e10b}};
  // k < 3 gives "07", "08" and "09"; k = 3 gives "10", so every item number has two digits.
  for (int k = 0; k < 4; ++k)
    Linie.push_back((k < 3 ? "0" : "") + std::to_string(k + 7) + "\t" + NaUqi(Pary[k].first) +
                    "\t" + NaUqi(Pary[k].second));
  Linie.push_back("11\t" + NaUqi(o.e11));
  Linie.push_back("12\t" + NaUqi(o.e12, Dopasowany(o.e12, 12)));
  Linie.push_back("13\t" + NaUqi(o.e13a, Dopasowany(o.e13a, 5)) + "\t" +
                  NaUqi(o.e13b, Dopasowany(o.e13b, 15)));
  Linie.push_back("14\t" + NaUqi(o.e14, Dopasowany(o.e14, 12)));
  Linie.push_back("15\t" + NaUqi(o.e15, Dopasowany(o.e15, 15)));
  for (int m = 16; m <= 22; ++m) Linie.push_back(std::to_string(m) + "\t" + TekstPozycji(o, m));
  for (size_t i = 0; Dobrze && i < Linie.size(); ++i) {
    Dobrze = f.ZapiszLinieDanych(Linie[i]);
    // Lets the window process its messages between lines while the buttons are disabled.
    Application->ProcessMessages();
  }
  Dobrze = f.Zamknij() && Dobrze;
  // On failure the result of BladZapisuPliku is returned.
  return Dobrze || BladZapisuPliku(NiemozliwyZapisDoPlikuWyjsciowego);
}

namespace {
// Returns true only when the open did not succeed; every path after a successful open returns
// false. f's destructor ends the read and records the account whichever way the function returns.
bool WczytajTekstyUqi(const std::string& Plik) {
  TfTekstyUqi& o = *fTekstyUqi;
  // Texts the file does not give are the start-up ones, never an earlier load's or edit's.
  o.RestoreStartValues();
  o.setCaption("Definicje tekstów z pliku " + UpperCase(Plik));
  UstawNumerBledu(OK);
  // The 22 data lines the save writes.
  TCzytnikUstawien f(Plik, 22);
  // Otworz has already told the user why the file could not be used.
  if (f.Otworz() != OtwarciePliku::Otwarty) return true;
  // Its result is ignored, so a missing or short header is no error. A non-header line in the
  // header's place becomes the first data line.
  f.NaglowekTxt();
  // Converts from the printer's code page with the edit's charset. Zestaw is passed to the
  // conversion and set back on the edit after the text.
  auto Wstaw = [](TEdit* e, const std::string& Tekst, bool BezKoncowychSpacji) {
    int Zestaw = e->FontCharset();
    std::string t = PrzerobNapisZeStronyKodowejUqi(Tekst, Zestaw);
    if (BezKoncowychSpacji) t = PrawyTrim(t);
    e->setTextProp(t);
    e->setFontCharset(static_cast<TFontCharset>(Zestaw));
  };
  // The bad line and the texts after it are not taken: a save asks before it writes over them.
  const auto Blad = [&] {
    // Odrzuc returns false for the line a Ctrl-Z cut, and then no format box is shown. The lambda
    // always returns false, so return Blad() ends the load.
    if (f.Odrzuc(kBlednyFormat)) PokazBladFormatuPliku(UpperCase(Plik), f.NumerLinii());
    return false;
  };
  std::string Linia, p, q;
  // Only the second field, the currency, is used; the first is not checked.
  if (!f.Linia(Linia) || !Pole(Linia, 2, p)) return Blad();
  Wstaw(o.e13c, p, false);
  f.Wziety();
  // The second line must start with '$', which is dropped before the year and hour fields are
  // split off.
  if (!f.Linia(Linia) || Linia.empty() || Linia[0] != '$') return Blad();
  Linia.erase(0, 1);
  if (!Pole(Linia, 1, p) || !Pole(Linia, 2, q)) return Blad();
  Wstaw(o.eRok, p, false);
  Wstaw(o.eGodzina, q, false);
  f.Wziety();
  // An item given again is not taken: the save writes one line of it.
  std::set<int> Pozycje;
  int n = 0;
  // The loop stops at the end of the file or after the line of item 15 or 16, since n then exceeds
  // 14. A line skipped with continue is never marked taken, so the reader counts it.
  while (n <= 14 && f.Linia(Linia)) {
    if ((Linia.size() > 1 && Linia[0] == ';') || !Pole(Linia, 1, p)) continue;
    if (!p.empty() && p[0] == '$') p.erase(0, 1);
    // Item 0 names no edit; 16 repeats item 15.
    if (!TryStrToInt(Trim(p), n) || n < 1 || n > 16) return Blad();
    // Pozycje is shared with the loop below, so an item 16 taken here is not taken a second time
    // there.
    if (!Pozycje.insert(n).second) continue;
    // Items 7 to 10 and 13 fill an "a" edit from field 2 and a "b" edit from field 3. For example,
    // "08\tX\tY" fills e8A and e8b. Item 16 fills e15.
    const bool Para = (n >= 7 && n <= 10) || n == 13;
    const int Nr = n == 16 ? 15 : n;
    TEdit* e = o.Edycja("e" + std::to_string(Nr) + (Para ? "a" : ""));
    if (!e || !Pole(Linia, 2, p)) return Blad();
    // Only items 15 and 16 lose trailing blanks, matching the padding to 15 that the save gives
    // e15.
    Wstaw(e, p, n >= 15);
    if (Para) {
      TEdit* b = o.Edycja("e" + std::to_string(Nr) + "b");
      if (!b || !Pole(Linia, 3, q)) return Blad();
      Wstaw(b, q, false);
    }
    f.Wziety();
  }
  // The save makes items 16 to 22 from the window's texts: a line of them is taken only when it
  // holds what the save writes in its place.
  while (f.Linia(Linia)) {
    int m = 0;
    if (!Pole(Linia, 1, p)) continue;
    if (!p.empty() && p[0] == '$') p.erase(0, 1);
    if (TryStrToInt(Trim(p), m) && m >= 16 && m <= 22 && Pole(Linia, 2, q) &&
        PrawyTrim(q) == PrawyTrim(TekstPozycji(o, m)) && Pozycje.insert(m).second)
      f.Wziety();
  }
  return false;
}
}  // namespace

bool PokazTekstyUqi(const std::string& Plik) {
  // The window keeps the load's texts; the save below only tells the reader's account which lines
  // it would not write back.
  const bool Wynik = WczytajTekstyUqi(Plik);
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([&Plik] {
    // The save centres and pads the texts it writes; the window shows them as read.
    std::vector<std::pair<std::string, TFontCharset>> Teksty;
    // Both loops walk Edycje() in the same order, so index i pairs each edit with its own saved
    // text and charset.
    for (TEdit* e : fTekstyUqi->Edycje()) Teksty.emplace_back(e->Text(), e->FontCharset());
    ZapiszTekstyUqiDoPliku(Plik);
    std::size_t i = 0;
    for (TEdit* e : fTekstyUqi->Edycje()) {
      e->setTextProp(Teksty[i].first);
      e->setFontCharset(Teksty[i++].second);
    }
  });
  return Wynik;
}

// Restores Domyslne and the fixed texts; e13a and e15 depend on the version letter. Every edit
// goes back to EASTEUROPE_CHARSET.
void TfTekstyUqi::bDefaultClick(TObject*) {
  for (const auto& d : Domyslne) (this->*d.Edycja)->setTextProp(d.Tekst);
  e13c->setTextProp("zł");
  eGodzina->setTextProp("g.");
  eRok->setTextProp("r ");
  e13a->setTextProp(LiteraNowszejWersji() ? "" : "MASA ");
  e15->setTextProp(LiteraNowszejWersji() ? "MASA NETTO: " : "MASA: ");
  for (TEdit* e : Edycje()) e->setFontCharset(EASTEUROPE_CHARSET);
  e1->SetFocus();
}

void TfTekstyUqi::KlawZapiszClick(TObject*) {
  // A field that does not fit returns before the buttons are disabled.
  if (!FieldsFitDataLines(this)) return;
  WylaczKlawiszeNaOknieEdycjiUqi();
  NazwaPlikuZTekstamiUqi = "uqitekst.txt";
  // The information box appears only when the save returned true.
  if (ZapiszTekstyUqiDoPliku(NazwaPlikuZTekstamiUqi)) {
    Dzwiek();
    Okno("Zapisano teksty drukarki etykiet do pliku.", "Informacja", MB_OK | MB_TASKMODAL);
  }
  WlaczKlawiszeNaOknieEdycjiUqi();
}

void TfTekstyUqi::bTekstyReklamoweClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiUqi();
  NazwaPlikuZTekstamiUqi = "uqitekst.txt";
  // Loads the file when it exists; otherwise it only tells the user the file is missing.
  if (FileExists(NazwaPlikuZTekstamiUqi))
    PokazTekstyUqi(NazwaPlikuZTekstamiUqi);
  else
    ShowMessage("Brak pliku " + NazwaPlikuZTekstamiUqi);
  e1->SetFocus();
  WlaczKlawiszeNaOknieEdycjiUqi();
}

void TfTekstyUqi::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  WylaczKlawiszeNaOknieEdycjiUqi();
  struct Wlacz {
    ~Wlacz() { WlaczKlawiszeNaOknieEdycjiUqi(); }
  } w;
  // The file's question comes before the printer is asked anything: a No leaves both as they were.
  const std::string Plik = "uqitekst.txt";
  // Consent comes first and the printer check, which does not beep, comes second; a No or a
  // refusal writes nothing.
  if (!ConsentToReplace(Plik) || !DrukarkaObslugujeTeksty(false)) return;
  if (!ZapiszTekstyUqiDoPliku(Plik)) return;
  // Disables again, because the save's own guard re-enabled the buttons when it returned.
  WylaczKlawiszeNaOknieEdycjiUqi();
  // After this failure or the next one, the main window's choice of operation is re-enabled when
  // its services exist.
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) {
    if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->WlaczWyborOperacji();
    return;
  }
  if (!ZmienNumerKasyWPliku(Plik, TypINrKasy[2])) {
    if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->WlaczWyborOperacji();
    return;
  }
  TypBCString b = String2BCString(Plik);
  // Passes the file's name to __X000020X and keeps its error number for the check below.
  NumerBledu = __X000020X(b.data());
  Dzwiek();
  if (!NumerBleduJest(OK))
    ObslugaNumeruBledu(Plik, "", true);
  else
    Okno("Zapisano teksty do drukarki etykiet", "Informacja", MB_OK);
}

void TfTekstyUqi::bOdczytZKasyClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiUqi();
  // A refusal beeps here, unlike the write.
  if (!DrukarkaObslugujeTeksty(true)) {
    WlaczKlawiszeNaOknieEdycjiUqi();
    return;
  }
  const std::string In = NazwyPlikow[1];
  const std::string Plik = "uqitekst.txt";
  // If the input file cannot be built, the error number is reported with no file names.
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, In)) {
    WlaczKlawiszeNaOknieEdycjiUqi();
    ObslugaNumeruBledu("", "", false);
    return;
  }
  // The read overwrites the user's texts: only the copy made here may come back.
  TKopiaOdczytu Kopia;
  if (!Kopia.Zrob(Plik)) {
    WlaczKlawiszeNaOknieEdycjiUqi();
    Okno("Nie można utworzyć kopii zapasowej pliku " + Plik, "Błąd", MB_OK | MB_ICONERROR);
    return;
  }
  TypBCString bIn = String2BCString(In);
  TypBCString b = String2BCString(Plik);
  NumerBledu = __X000019X(bIn.data(), b.data());
  WlaczKlawiszeNaOknieEdycjiUqi();
  if (!NumerBleduJest(OK)) {
    Kopia.Przywroc();
    // NAK and an incorrect answer from the device beep before the error is reported.
    if (NumerBleduJest(NAK) || NumerBleduJest(NiepoprawnaOdpowiedzZKasy)) Dzwiek();
    ObslugaNumeruBledu(In, Plik, false);
    return;
  }
  // On success the window loads the fresh file through the read button's handler.
  bTekstyReklamowe->Click();
}

// Loads the file when it exists. Without the file, only e13a and e15 get version-dependent texts
// over the start values.
void PrzygotujOknoTekstowUqi() {
  TfTekstyUqi& o = *fTekstyUqi;
  NazwaPlikuZTekstamiUqi = "uqitekst.txt";
  o.RestoreStartValues();
  if (FileExists(NazwaPlikuZTekstamiUqi)) {
    PokazTekstyUqi(NazwaPlikuZTekstamiUqi);
  } else if (LiteraNowszejWersji()) {
    o.e13a->setTextProp("");
    o.e13a->setEnabled(false);
    o.e15->setTextProp("MASA NETTO: ");
  } else {
    o.e13a->setEnabled(true);
    o.e15->setTextProp("MASA: ");
  }
}
