/*
 * Dialog for the seven tax rates A to G, where each row holds a rate edit and two boxes, reserve
 * and exempt, of which at most one stays checked. PokazStawkiPodatkowe fills the rows from seven
 * rate words with UstawStawki and shows the dialog modally, so the form must be built first, since
 * its constructor sets fStawkiPodatkowe. Typing is filtered twice: key by key in me1KeyPress, and
 * as a whole text by the PostacStawki rule. Leaving a field reports a bad value after the input is
 * done. Accepting turns each row into a word, either hundredths or a reserve or exempt marker,
 * stores the words in AA to GG and closes with mrYes.
 */
#include "settings/ustawkipodatkowe.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "devicelink/okno_glowne.h"
#include "devicelink/stan_programu.h"
#include "platform/afterinput.h"
#include "platform/application.h"
#include "platform/keyboard.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textrule.h"

// Set by the constructor; PokazStawkiPodatkowe uses it without a check.
TfStawkiPodatkowe* fStawkiPodatkowe = nullptr;
// Rate words of rows A to G as last stored by Button1Click.
uint16_t AA = 0, BB = 0, CC = 0, DD = 0, EE = 0, FF = 0, GG = 0;

namespace {
// The largest rate; held in extended precision so that 99,83 itself passes.
constexpr long double GornaGranica = 99.83L;

// Row letters for the label captions, indexed by row.
const char* const Litery = "ABCDEFG";

std::string BladStawki(const std::string& Tekst) {
  return "Błąd w stawce podatkowej: " + Tekst;
}

// What the entry filter lets a rate be: up to two digits, then a comma and up to two digits.
// A paste, a cut or an erasure that would leave anything else is not made.
bool PostacStawki(const std::string& T) {
  // The separator is DecimalSeparator. "23,5" passes, "123" fails on three whole digits and ",5"
  // fails on the empty whole part, while an empty text passes. With two separators the fraction
  // keeps the second one and fails.
  const size_t Przecinek = T.find(DecimalSeparator);
  const std::string Calosc = T.substr(0, Przecinek);
  const std::string Ulamek = Przecinek == std::string::npos ? "" : T.substr(Przecinek + 1);
  const auto Cyfry = [](const std::string& c) {
    return c.size() <= 2 && c.find_first_not_of("0123456789") == std::string::npos;
  };
  return Cyfry(Calosc) && Cyfry(Ulamek) && !(Calosc.empty() && Przecinek != std::string::npos);
}
}  // namespace

// Copies a valid text into a plain form with a full stop: an optional sign, digits with at most
// one DecimalSeparator, and an optional exponent that must have digits, with nothing after. For
// example, "23,5" becomes "23.5" when the separator is a comma. False for a text with no digit,
// such as "," or "-".
bool TekstNaLiczbe(const std::string& Tekst, long double& Wartosc) {
  const std::string t = Trim(Tekst);
  std::string Zwykly;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) Zwykly += t[i++];
  bool Cyfry = false, Separator = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      Cyfry = true;
      Zwykly += c;
    } else if (c == DecimalSeparator && !Separator) {
      Separator = true;
      Zwykly += '.';
    } else {
      break;
    }
  }
  if (!Cyfry) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    Zwykly += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) Zwykly += t[i++];
    bool CyfryWykladnika = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      CyfryWykladnika = true;
      Zwykly += t[i];
    }
    if (!CyfryWykladnika) return false;
  }
  if (i != t.size()) return false;
  // from_chars takes no leading plus sign, so it is skipped; a minus goes through to it.
  const char* Poczatek = Zwykly.data() + (Zwykly[0] == '+' ? 1 : 0);
  const auto [Koniec, Blad] = std::from_chars(Poczatek, Zwykly.data() + Zwykly.size(), Wartosc);
  // Also false when from_chars finds the value out of the long double range.
  return Blad == std::errc() && Koniec == Zwykly.data() + Zwykly.size();
}

TfStawkiPodatkowe::TfStawkiPodatkowe() {
  fStawkiPodatkowe = this;
  setName("fStawkiPodatkowe");
  setCaption("Stawki podatkowe");
  setClientSize(350, 330);
  setPosition(poMainFormCenter);
  setKeyPreview(true);
  // Each row stands 34 pixels below the one before, so row G (n = 6) sits at y = 216, above the
  // question at 254.
  for (int n = 0; n < 7; ++n) {
    const std::string Nr = std::to_string(n + 1);
    const int y = 12 + n * 34;
    lStawka[n] = new TLabel(this);
    lStawka[n]->setCaption(std::string("Stawka ") + Litery[n]);
    lStawka[n]->SetBounds(12, y + 4, 60, 17);
    me[n] = new TMaskEdit(this);
    me[n]->setName("me" + Nr);
    me[n]->SetBounds(76, y, 56, 24);
    me[n]->setTextProp("0");
    // All seven edits share one key handler and one exit handler, and all fourteen boxes share
    // cbClick, which finds the row from the sender.
    me[n]->OnKeyPress = [this](TObject* s, char& k) { me1KeyPress(s, k); };
    me[n]->OnExit = [this](TObject* s) { me1Exit(s); };
    SetTextRule(me[n], PostacStawki);
    cbR[n] = new TCheckBox(this);
    cbR[n]->setName("cb" + Nr + "R");
    cbR[n]->setCaption("REZERWA");
    cbR[n]->SetBounds(144, y + 2, 84, 20);
    cbR[n]->OnClick = [this](TObject* s) { cbClick(s); };
    cbZ[n] = new TCheckBox(this);
    cbZ[n]->setName("cb" + Nr + "Z");
    cbZ[n]->setCaption("ZWOLNIONA");
    cbZ[n]->SetBounds(232, y + 2, 112, 20);
    cbZ[n]->OnClick = [this](TObject* s) { cbClick(s); };
  }
  // Tab order runs rate by rate: edit, "REZERWA", "ZWOLNIONA".
  for (int n = 0; n < 7; ++n) {
    setTabOrder(me[n], cbR[n]);
    setTabOrder(cbR[n], cbZ[n]);
    if (n < 6) setTabOrder(cbZ[n], me[n + 1]);
  }
  lPytanie = new TLabel(this);
  lPytanie->setName("lPytanie");
  lPytanie->setCaption("Czy ustawić stawki podatkowe?");
  lPytanie->SetBounds(12, 254, 326, 17);
  Button1 = new TButton(this);
  Button1->setName("Button1");
  Button1->setCaption("&Tak");
  Button1->SetBounds(40, 288, 80, 28);
  // Enter accepts through Button1, and Escape answers Nie through Button2's Cancel.
  Button1->setDefault(true);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2 = new TButton(this);
  Button2->setName("Button2");
  Button2->setCaption("&Nie");
  Button2->SetBounds(130, 288, 80, 28);
  Button2->setAutoDefault(false);
  Button2->setCancel(true);
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  Button3 = new TButton(this);
  Button3->setName("Button3");
  Button3->setCaption("&Domyślne");
  Button3->SetBounds(220, 288, 80, 28);
  Button3->setAutoDefault(false);
  Button3->setVisibleProp(false);
}

// Every row is reset first, so no earlier state survives. When all seven words are reserve, the
// rows get 23, 8 and 5 in A to C, reserve in D to F and exempt in G. Otherwise a reserve or exempt
// word checks its box, and any other word is shown as text by TekstStawki.
void TfStawkiPodatkowe::UstawStawki(const std::array<uint16_t, 7>& Slowa) {
  bool Brak = true;
  for (uint16_t s : Slowa) Brak = Brak && s == StawkaRezerwa;
  for (int n = 0; n < 7; ++n) {
    me[n]->setTextProp("0");
    cbR[n]->setCheckedProp(false);
    cbZ[n]->setCheckedProp(false);
  }
  if (Brak) {
    me[0]->setTextProp("23");
    me[1]->setTextProp("8");
    me[2]->setTextProp("5");
    for (int n = 3; n < 6; ++n) cbR[n]->setCheckedProp(true);
    cbZ[6]->setCheckedProp(true);
    return;
  }
  for (int n = 0; n < 7; ++n) {
    if (Slowa[n] == StawkaRezerwa)
      cbR[n]->setCheckedProp(true);
    else if (Slowa[n] == StawkaZwolniona)
      cbZ[n]->setCheckedProp(true);
    else
      me[n]->setTextProp(TekstStawki(Slowa[n]));
  }
}

void TfStawkiPodatkowe::Button1Click(TObject*) {
  // The accept routine names a rate out of range itself.
  ++Odwolania;
  // Odwolania was bumped just above, so a box that me1Exit queued for the field this click left is
  // dropped and only one report is shown.
  std::array<uint16_t, 7> Slowa{};
  for (int n = 0; n < 7; ++n) {
    // Exempt is tested before reserve, so a row with both boxes checked counts as exempt. The text
    // of a row with a checked box is never read.
    if (cbZ[n]->Checked()) {
      Slowa[n] = StawkaZwolniona;
      continue;
    }
    if (cbR[n]->Checked()) {
      Slowa[n] = StawkaRezerwa;
      continue;
    }
    // An empty field counts as 0, the same as on leaving it.
    if (me[n]->Text().empty()) me[n]->setTextProp("0");
    long double Wartosc = 0;
    if (!TekstNaLiczbe(me[n]->Text(), Wartosc))
      throw EConvertError("'" + me[n]->Text() + "' is not a valid floating point value");
    if (!(Wartosc >= 0 && Wartosc <= GornaGranica)) {
      Dzwiek();
      Application->MessageBox(BladStawki(LiczbaNaTekst(Wartosc)) + " (stawka poza zakresem)",
                              "Błąd", MB_ICONERROR | MB_TASKMODAL);
      // No modal result is set, so the dialog stays open, and AA to GG keep their old values
      // because they are assigned only after the loop.
      return;
    }
    // Hundredths: 23,5 gives 2350 and 99,83 gives 9983. Rounding to nearest keeps a product a hair
    // below a whole number from being cut down.
    Slowa[n] = static_cast<uint16_t>(std::llround(Wartosc * 100.0L));
  }
  AA = Slowa[0];
  BB = Slowa[1];
  CC = Slowa[2];
  DD = Slowa[3];
  EE = Slowa[4];
  FF = Slowa[5];
  GG = Slowa[6];
  // AA to GG are already written here, so an all-reserve set stays in them even though the warning
  // keeps the dialog open.
  bool Brak = true;
  for (uint16_t s : Slowa) Brak = Brak && s == StawkaRezerwa;
  if (Brak) {
    Application->MessageBox("Brak stawek podatkowych.", "Uwaga", MB_ICONWARNING | MB_TASKMODAL);
    return;
  }
  setModalResult(mrYes);
}

void TfStawkiPodatkowe::Button2Click(TObject*) {
  setModalResult(mrNo);
}

void TfStawkiPodatkowe::FormKeyDown(TObject*, uint16_t& Key) {
  if (Key == VK_ESCAPE) Close();
}

void TfStawkiPodatkowe::FormActivate(TObject*) {
  // The first edit is hidden when a box of row A is checked, so focus goes to it only when it can
  // take it.
  if (me[0]->Visible() && me[0]->isEnabled()) me[0]->SetFocus();
}

void TfStawkiPodatkowe::me1KeyPress(TObject* Sender, char& Key) {
  auto* e = dynamic_cast<TMaskEdit*>(Sender);
  // Backspace (8) always passes.
  if (!e || Key == 8) return;
  // The separator the rate is converted with, so what is typed is what is read.
  const char Sep = DecimalSeparator;
  if (!((Key >= '0' && Key <= '9') || Key == Sep)) {
    Key = 0;
    return;
  }
  std::string T = e->Text();
  // A selection of the whole text goes as the key is typed over it, an undo step as in any edit.
  if (e->SelLength() == static_cast<int>(T.size())) T.clear();
  const size_t Przecinek = T.find(Sep);
  const bool MaPrzecinek = Przecinek != std::string::npos;
  const size_t Ulamek = MaPrzecinek ? T.size() - Przecinek - 1 : 0;
  const size_t Calosc = MaPrzecinek ? Przecinek : T.size();
  // The filter looks at the length and the separator, not at the caret. "23" refuses a third
  // digit, "2" takes the separator, "2,55" takes nothing more, and a text of five or more
  // characters takes no key.
  switch (T.size()) {
    case 0:
      if (Key == Sep) Key = 0;
      break;
    case 1:
      if (Key == Sep && MaPrzecinek) Key = 0;
      break;
    case 2:
      if (Key == Sep) {
        if (MaPrzecinek) Key = 0;
      } else if (Calosc == 2 && !MaPrzecinek) {
        Key = 0;  // no third digit before the comma
      }
      break;
    case 3:
      if (Ulamek == 2)
        Key = 0;
      else if (Key == Sep && MaPrzecinek)
        Key = 0;
      break;
    case 4:
      if (Ulamek == 2)
        Key = 0;
      else if (Key == Sep && MaPrzecinek)
        Key = 0;
      break;
    default:
      Key = 0;
  }
}

void TfStawkiPodatkowe::me1Exit(TObject* Sender) {
  auto* e = dynamic_cast<TMaskEdit*>(Sender);
  if (!e) return;
  if (e->Text().empty()) e->setTextProp("0");
  long double Wartosc = 0;
  std::string Tresc;
  if (!TekstNaLiczbe(e->Text(), Wartosc)) {
    Tresc = BladStawki(e->Text());
    // The value is reset to 0 so the range check passes and the parse message stays; a number out
    // of range, such as "99,9", replaces the message.
    Wartosc = 0;
  }
  if (!(Wartosc >= 0 && Wartosc <= GornaGranica))
    Tresc = BladStawki(e->Text()) + " (stawka poza zakresem)";
  if (Tresc.empty()) return;
  // The check only informs: the focus goes where the user put it, the click that left the field
  // is carried out, and only then is the box shown.
  AfterInput(e, [this, Odwolane = Odwolania, Tresc] {
    // Odwolane is the counter as it was when the field was left; if Tak was clicked meanwhile,
    // Button1Click has bumped the counter and this box is not shown.
    if (Odwolane == Odwolania) Application->MessageBox(Tresc, "Błąd", MB_ICONERROR | MB_TASKMODAL);
  });
}

void TfStawkiPodatkowe::cbClick(TObject* Sender) {
  for (int n = 0; n < 7; ++n) {
    TCheckBox* Partner = nullptr;
    if (Sender == cbR[n]) Partner = cbZ[n];
    if (Sender == cbZ[n]) Partner = cbR[n];
    if (!Partner) continue;
    auto* Klikniety = static_cast<TCheckBox*>(Sender);
    // Checking a box clears its partner and hides the row's edit; unchecking it shows the edit
    // again.
    if (Klikniety->Checked()) {
      Partner->setCheckedProp(false);
      me[n]->setVisibleProp(false);
    } else {
      me[n]->setVisibleProp(true);
    }
    return;
  }
}

// Returns the ShowModal result: mrYes after an accepted Tak, mrNo from Nie.
int PokazStawkiPodatkowe(const std::array<uint16_t, 7>& Slowa) {
  fStawkiPodatkowe->UstawStawki(Slowa);
  return fStawkiPodatkowe->ShowModal();
}
