// The header window's file read and write.
#include <algorithm>
#include <exception>

#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_nagl.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
// Thrown by Flaga and by the read loop for an overlong line; OdczytZPliku catches it and reports
// the file bad at the reader's current line.
class BladPliku : public std::exception {};

// A flag field: a byte number, else the file is bad.
int Flaga(const std::string& Tekst) {
  int v = 0;
  if (!LiczbaTypuByte(Tekst, v)) throw BladPliku();
  return v;
}
}  // namespace

// Clears the sixth wide check and every centre check before reading, from a file when the first
// option is chosen and from the register otherwise.
void TOknoNaglowek::KlawOdczytajClick(TObject*) {
  KlawiszeOknoNaglowekDisable();
  CheckSzeroki[5]->setCheckedProp(false);
  for (auto* c : CheckCentruj) c->setCheckedProp(false);
  if (RadioGroupOZ->ItemIndex() == 0)
    OdczytZPliku();
  else
    OdczytZKasy();
}

// The stored name is cleared first, so the next read asks for a file again. The copy keeps the
// name for the report. Only the first five wide checks are cleared here.
void TOknoNaglowek::BlednyPlikNaglowka(size_t Linia) {
  const std::string Nazwa = NazwaPlikuZNaglowkiem;
  NazwaPlikuZNaglowkiem.clear();
  NumerBledu = WartoscNumeruBledu(NiepoprawneDaneWPlikuWejsciowym);
  ObslugaNumeruBleduWPliku(Nazwa, Linia);
  for (auto* e : EditNag) e->Clear();
  for (int i = 0; i < 5; ++i) CheckSzeroki[i]->setCheckedProp(false);
  for (auto* w : CheckWysoki) w->setCheckedProp(false);
  KlawiszeOknoNaglowekEnable();
}

// Puts the source option back to the one saved before the read and resets that saved value to 0.
void TOknoNaglowek::KoniecOdczytuZPliku() {
  NazwaPlikuZNaglowkiem.clear();
  Dzwiek();
  RadioGroupOZ->setItemIndex(PoprzedniStanRadioGroupOZ);
  PoprzedniStanRadioGroupOZ = 0;
  KlawiszeOknoNaglowekEnable();
}

void TOknoNaglowek::OdczytZPliku() {
  const std::string Katalog = GetCurrentDir();
  OpenDialogDlaPliku.setInitialDir(Katalog);
  if (NazwaPlikuZNaglowkiem.empty()) {
    const bool Wybrano = OpenDialogDlaPliku.Execute();
    // The working folder is set back after the dialog, and again below when a name was already
    // given.
    SetCurrentDir(Katalog);
    if (!Wybrano) return KoniecOdczytuZPliku();
    NazwaPlikuZNaglowkiem = OpenDialogDlaPliku.FileName();
  }
  SetCurrentDir(Katalog);

  // A file that cannot be read is not one of bad data, and a Ctrl-Z that ends the read early is
  // told: both in the load's own words, under the name the file has.
  TextFileReader Plik;
  Plik.Open(NazwaPlikuZNaglowkiem);
  switch (ZglosOdczyt(ExtractFileName(NazwaPlikuZNaglowkiem), Plik.Result(), Plik.Unread(),
                      Plik.Coding())) {
    case OtwarciePliku::Otwarty:
      // Only an opened file keeps an account of its lines; a missing file or a failed open ends
      // the read at once.
      Plik.KeepAccount(BlednyFormatPliku);
      break;
    case OtwarciePliku::Brak:
    case OtwarciePliku::Blad:
      return KoniecOdczytuZPliku();
  }
  // The save run in memory on what was read, or on the window a bad file left: it asks of every
  // line it would not write back.
  const std::string Nazwa = NazwaPlikuZNaglowkiem;
  // Nazwa is a copy because BlednyPlikNaglowka and KoniecOdczytuZPliku clear NazwaPlikuZNaglowkiem
  // before or after this runs.
  const auto Porownaj = [this, &Plik, &Nazwa] {
    Plik.RecordAccount();
    ProbaZapisuPoOdczycie([this, &Nazwa] { ZapisDoPliku(Nazwa); });
  };
  if (!OdczytajNaglowekTxt(Plik)) {
    BlednyPlikNaglowka(std::max<size_t>(Plik.LineNo(), 1));
    return Porownaj();
  }

  try {
    for (auto* e : EditNag) e->Clear();
    bool ZWysokimi = false;
    int k = 0;
    std::string Linia;
    // A blank line or a comment is no header line: it neither counts nor moves the lines after it.
    while (LiniaDanych(Plik, Linia)) {
      ++k;
      if (Linia.size() > 255) throw BladPliku();
      std::string Pole4;
      // A fourth field after the number is the tall flag, and its presence marks the file as one
      // with tall lines. A value other than 0 or 1 leaves the row's check as it was. The field is
      // then cut off, so the parsing below sees only text and wide flag.
      if (PoleLinii(Linia, 4, Pole4)) {
        ZWysokimi = true;
        const int Wysoki = Flaga(Pole4);
        if (k <= 6 && (Wysoki == 0 || Wysoki == 1)) CheckWysoki[k - 1]->setCheckedProp(Wysoki == 1);
        Linia.erase(Linia.rfind('\t'));
      } else if (!DaneOdczytaneBezposrednioZKasy) {
        RadioGroupDlaTypu->setItemIndex(0);
      }
      // Lines shorter than 3 characters or not starting with '$' still count in k. The text starts
      // at position 3, after "$", one digit and a tab; for example "$1\tFIRMA\t0" gives "FIRMA".
      if (Linia.size() < 3 || Linia[0] != '$') continue;
      // Lines after the sixth are not taken, so a save asks about them.
      if (k <= 6) Plik.Take();

      const size_t Tab = Linia.find('\t', 3);
      const std::string Tekst =
          PrzerobNapisZLatin2(Linia.substr(3, Tab == std::string::npos ? Tab : Tab - 3));
      if (k <= 6) EditNag[k - 1]->setTextProp(Tekst);
      // For a file with tall lines, each non-empty line from the fifth on sets the type again: 20
      // or 40 characters give 4, any other length gives 3.
      if (ZWysokimi && k >= 5 && !DaneOdczytaneBezposrednioZKasy && !Tekst.empty())
        RadioGroupDlaTypu->setItemIndex(Tekst.size() == 20 || Tekst.size() == 40 ? 4 : 3);
      if (Tab == std::string::npos) continue;

      const size_t Koniec = Linia.find('\t', Tab + 1);
      // The wide flag must be a byte number even on lines past the sixth; otherwise the file is
      // bad.
      const int Szeroki =
          Flaga(Linia.substr(Tab + 1, Koniec == std::string::npos ? Koniec : Koniec - Tab - 1));
      if (k > 6) continue;
      const int i = k - 1;
      const int u = RadioGroupDlaTypu->ItemIndex();
      EditNag[i]->setVisible(true);
      CheckCentruj[i]->setVisible(true);
      // The sixth row's wide check is shown only for type 4.
      if (k < 6 || u == 4) CheckSzeroki[i]->setVisible(true);
      // A value other than 0 or 1 clears the check on rows 1 to 4 but keeps its state on rows 5
      // and 6.
      if (Szeroki == 1)
        CheckSzeroki[i]->setCheckedProp(true);
      else if (Szeroki == 0 || k <= 4)
        CheckSzeroki[i]->setCheckedProp(false);
      const bool W = CheckSzeroki[i]->Checked();
      int Dlugosc;
      // Row 5 on types 0 to 2 is 9 wide or 18 normal. Row 6 is 20 or 40 on type 4, 24 on type 3
      // and 18 otherwise. Other rows use the layout's lengths.
      if (k <= 4)
        Dlugosc = W ? DlugoscSzerokaUkladu(u) : DlugoscNormalnaUkladu(u);
      else if (k == 5)
        Dlugosc = u <= 2 ? (W ? 9 : 18) : (W ? DlugoscSzerokaUkladu(u) : DlugoscNormalnaUkladu(u));
      else
        Dlugosc = u == 4 ? (Szeroki == 1 ? 20 : 40) : u == 3 ? 24 : 18;
      UstawDlugoscLinii(i, Dlugosc);
      std::string t = EditNag[i]->Text();
      if (static_cast<int>(t.size()) > Dlugosc) EditNag[i]->setTextProp(t.substr(0, Dlugosc));
    }

    // Fewer than 4 or more than 6 lines give type 0. Otherwise, a type not already set to 3 or 4
    // follows the count, so 4, 5 or 6 lines give types 0, 1 or 2.
    if (k < 4 || k > 6)
      RadioGroupDlaTypu->setItemIndex(0);
    else if (RadioGroupDlaTypu->ItemIndex() < 3)
      RadioGroupDlaTypu->setItemIndex(k - 4);
    // The lines the file carried may be more than its layout shows.
    RadioGroupDlaTypuClick(this);
    // Rows from k on are hidden; fewer than 4 lines start at 6 and hide none.
    for (int i = k < 4 ? 6 : k; i < 6; ++i) {
      EditNag[i]->setVisible(false);
      CheckSzeroki[i]->setVisible(false);
      CheckWysoki[i]->setVisible(false);
      CheckCentruj[i]->setVisible(false);
    }
  } catch (const BladPliku&) {
    BlednyPlikNaglowka(Plik.LineNo());
    return Porownaj();
  }
  Porownaj();
  KoniecOdczytuZPliku();
}

bool TOknoNaglowek::ZapisDoPliku(const std::string& Nazwa) {
  // No chosen type is treated as type 0.
  const int u = RadioGroupDlaTypu->ItemIndex() < 0 ? 0 : RadioGroupDlaTypu->ItemIndex();
  const int n = IloscLiniiUkladu(u);
  const int Szerokosc = DlugoscNormalnaUkladu(u);
  const uint8_t Nr = NrKasyDoWywolania();
  std::vector<std::string> Linie = NaglowekPlikuDanych(IntToStr(Nr));
  for (int k = 1; k <= n; ++k) {
    std::string t = PrzerobNapisNaLatin2(EditNag[k - 1]->Text());
    // Every line is padded or cut to the layout's normal width, wide ones included.
    t.resize(Szerokosc, ' ');
    // Rows 1 to 5 use their own wide check; row 6 uses the sixth check only on types 3 and 4.
    const bool Szeroki =
        k <= 5 ? CheckSzeroki[k - 1]->Checked() : u >= 3 && CheckSzeroki[5]->Checked();
    // For example "$2\t<text>\t1", with "\t0" or "\t1" for the tall flag appended on types 3 and
    // 4.
    std::string l = "$" + IntToStr(k) + "\t" + t + "\t" + (Szeroki ? "1" : "0");
    if (u >= 3) l += std::string("\t") + (CheckWysoki[k - 1]->Checked() ? "1" : "0");
    Linie.push_back(l);
  }
  return ZapiszPlikDanych(Nazwa, Linie);
}

void TOknoNaglowek::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  if (RadioGroupDlaTypu->ItemIndex() == 3) {
    int Wysokie = 0;
    // All six tall checks are counted, hidden ones too.
    for (auto* w : CheckWysoki) Wysokie += w->Checked();
    if (Wysokie > 2) {
      Dzwiek();
      Application->MessageBox(
          "Zapis danych niemożliwy.Ilość linii z wysokim\r     generatorem nie może przekraczać 2.",
          "Uwaga", MB_OK | MB_TASKMODAL);
      return;
    }
  }
  if (RadioGroupOZ->ItemIndex() != 0) return ZapisDoKasy();

  NumerBledu = 0;
  const std::string Katalog = GetCurrentDir();
  SaveDialogDlaPliku.setInitialDir(Katalog);
  bool Komunikat = false;
  if (NazwaPlikuZNaglowkiem.empty()) {
    const bool Wybrano = SaveDialogDlaPliku.Execute();
    SetCurrentDir(Katalog);
    if (!Wybrano) return;
    NazwaPlikuZNaglowkiem = SaveDialogDlaPliku.FileName();
    // Only a name just picked in the dialog gets the confirmation message; a name already given
    // saves silently.
    Komunikat = true;
  }
  SetCurrentDir(Katalog);
  const bool Zapisano = ZapisDoPliku(NazwaPlikuZNaglowkiem);
  // The name is cleared whether or not the save succeeded.
  NazwaPlikuZNaglowkiem.clear();
  if (Zapisano && Komunikat) {
    Dzwiek();
    Application->MessageBox("Zapisano nagłówek do pliku.", "Informacja...", MB_OK | MB_TASKMODAL);
  }
}
