#include "settings/ustawieniakestrnowa_waluty.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "gridbase/FloatSpinEdit.h"
#include "platform/afterinput.h"
#include "platform/application.h"
#include "platform/cnotation.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/czytnik_ustawien.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {
constexpr double NajwiekszyKurs = 99999999;

void UstawSeparatorZOldLocale() {
  if (!OldLocale.empty()) DecimalSeparator = OldLocale[0];
}

}  // namespace

std::string KursDoPliku(double Wartosc) {
  // A negative zero too: the file's readers take no sign.
  if (!std::isfinite(Wartosc) || Wartosc == 0) return "0";
  // Rounded to 15 significant digits first, then the shortest fixed-point text of that value:
  // the file holds no exponent ("0.0000001", never "1e-07"). The longest such text, of the
  // smallest negative double, is a sign, "0.", 323 zeros and 17 digits.
  char b[400];
  auto r = std::to_chars(b, b + sizeof b, Wartosc, std::chars_format::scientific, 14);
  double Zaokraglona = Wartosc;
  // Near the largest double the rounded text is beyond it: the value stays as it is then.
  if (std::from_chars(b, r.ptr, Zaokraglona).ec != std::errc{}) Zaokraglona = Wartosc;
  r = std::to_chars(b, b + sizeof b, Zaokraglona, std::chars_format::fixed);
  return std::string(b, r.ptr);
}

bool KursZPliku(const std::string& Tekst, double& Wartosc) {
  std::string t = Trim(Tekst);
  for (char& c : t)
    if (c == ',') c = '.';
  // The file's notation, whatever locale the user's desktop gives the C library.
  double v = 0;
  if (!CTextToDouble(t, v) || !std::isfinite(v)) return false;
  Wartosc = v;
  return true;
}

bool KursJestLiczba(const TFloatSpinEdit* e) {
  double v = 0;
  const std::string t = Trim(e->Text());
  return t.empty() || TryStrToFloat(t, v);
}

void PokazNiepoprawnyKurs(int Waluta, const std::string& Tekst) {
  Dzwiek();
  Application->MessageBox(
      "KURS WYMIANY waluty 0" + std::to_string(Waluta) + ": „" + Tekst + "” nie jest liczbą.",
      "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

double WartoscKursu(const TFloatSpinEdit* e) {
  return std::clamp(e->Value(), 0.0, NajwiekszyKurs);
}

void UstawKurs(TFloatSpinEdit* e, double Wartosc) {
  e->setValue(Wartosc);
}

void PokazOknoWaluta(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  for (int i = 1; i <= 8; ++i) UstawKurs(o.FSE[i], 0);
  UstawNumerBledu(OK);
  TCzytnikUstawien f(Plik, 8);
  if (f.Otworz() != OtwarciePliku::Otwarty) return;
  UstawSeparatorZOldLocale();
  f.NaglowekTxt();
  // A currency given again is not taken: the save writes one line of it.
  std::set<uint8_t> Waluty;
  std::string Linia;
  while (f.Dane(Linia)) {
    Application->ProcessMessages();
    std::string p1, p2, p3;
    uint8_t n = 0;
    double r = 0;
    bool Dobrze = Pole(Linia, 1, p1) && Pole(Linia, 2, p2) && Pole(Linia, 3, p3);
    if (Dobrze && !p1.empty() && p1[0] == '$') p1.erase(0, 1);
    Dobrze = Dobrze && LiczbaByte(p1, n) && n >= 1 && n <= 8 && KursZPliku(p2, r) && r >= 0 &&
             r <= NajwiekszyKurs;
    if (!Dobrze) {
      // The bad line and those after it are not taken: a save asks before it writes over them.
      if (f.Odrzuc(kBlednyFormat)) PokazBladFormatuPliku(Plik, f.NumerLinii());
      return;
    }
    if (!Waluty.insert(n).second) continue;
    UstawKurs(o.FSE[n], r);
    o.eWaluta[n]->setTextProp(PrzerobNapisZLatin2(DopelnijSpacjami(p3, 3)));
    if (Trim(p3).size() > 3)
      f.Zastapiony("nazwa waluty skrócona do 3 znaków");
    else
      f.Wziety();
  }
}

bool ZapiszWaluty(const std::string&) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  const std::string& Plik = NazwyPlikow[27];
  // The rates are typed with the user's separator.
  UstawSeparatorZOldLocale();
  for (int i = 1; i <= 8; ++i) {
    if (KursJestLiczba(o.FSE[i])) continue;
    PokazNiepoprawnyKurs(i, o.FSE[i]->Text());
    return false;
  }
  UstawNumerBledu(OK);
  // The comments and blank lines go back where they stood, as the older window keeps them.
  std::vector<std::string> Stare;
  if (FileExists(Plik) && !ReadTextLines(Plik, Stare)) Stare.clear();
  const std::vector<std::pair<std::size_t, std::string>> Bez = LinieBezDanych(Stare);
  auto Nastepna = Bez.begin();
  TPlikBiblioteki f;
  if (!OtworzDoZapisu(f, Plik, false)) return false;
  bool Dobrze = f.ZapiszLinie(NaglowekKasyStrony()) && f.ZapiszLinie("#") && f.ZapiszLinie("#");
  // Those that stood after the given number of data lines.
  const auto BezDanychPo = [&](std::size_t Danych) {
    for (; Dobrze && Nastepna != Bez.end() && Nastepna->first <= Danych; ++Nastepna)
      Dobrze = f.ZapiszLinie(Nastepna->second);
  };
  for (int i = 1; Dobrze && i <= 8; ++i) {
    BezDanychPo(static_cast<std::size_t>(i - 1));
    o.eWaluta[i]->setTextProp(DopelnijSpacjami(o.eWaluta[i]->Text(), 3));
    Dobrze = Dobrze &&
             f.ZapiszLinieDanych(std::to_string(i) + "\t" + KursDoPliku(WartoscKursu(o.FSE[i])) +
                                 "\t" + PrzerobNapisNaLatin2(o.eWaluta[i]->Text()));
  }
  BezDanychPo(std::numeric_limits<std::size_t>::max());
  Dobrze = f.Zamknij() && Dobrze;
  return Dobrze || BladZapisuPliku(NiemozliwyZapisDoPlikuWyjsciowego);
}

void TfUstawieniaKestrNowa::eWaluta1KeyPress(TObject*, char& Key) {
  if (Key >= 'a' && Key <= 'z') Key = static_cast<char>(Key - 'a' + 'A');
  if (!((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) Key = 0;
}

void TfUstawieniaKestrNowa::FSE1Exit(TObject* Sender) {
  for (int i = 1; i <= 8; ++i) {
    if (FSE[i] != Sender || KursJestLiczba(FSE[i])) continue;
    // Left as it is, the field would read the text as 0 without a word.
    const std::string Tekst = FSE[i]->Text();
    FSE[i]->setTextProp(kursPrzedWejsciem_[i]);
    // Told once the input that left the field is done, the focus where the user put it.
    AfterInput(FSE[i], [i, Tekst] { PokazNiepoprawnyKurs(i, Tekst); });
  }
}

void TfUstawieniaKestrNowa::cbDataBrakClick(TObject*) {
  const bool Widoczne = !cbDataBrak->Checked();
  dtDataZmiany->setVisibleProp(Widoczne);
  dtGodzinaZmiany->setVisibleProp(Widoczne);
  eNazwaWaluty->setVisibleProp(Widoczne);
  cbPrzeliczanieCen->setVisibleProp(Widoczne);
  cbWalutaPrzeliczenia->setVisibleProp(Widoczne);
  cbKasowanieLicznikow->setVisibleProp(Widoczne);
  for (TLabel* l : lZmianaWaluty) l->setVisibleProp(Widoczne);
}
