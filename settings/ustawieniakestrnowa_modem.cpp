/*
 * Edits, saves, loads and transfers the register modem's user configuration file.
 * TworzPlikKonfiguracjiModemu writes three header lines, the configuration name, one flag byte
 * built from the eight cb controls, and 15 numbered records. WczytajPlikModemu reads that same
 * layout back into the window and stops at the first missing or malformed line. The save button
 * writes the file, stamps the register number into it and sends it with a library call. The read
 * button fetches the file from the register and then loads it. The key handlers keep the records'
 * total length within NajwiekszaDlugoscRekordowModemu.
 */
#include "settings/ustawieniakestrnowa_modem.h"

#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/czytnik_ustawien.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {
const std::string PlikModemu = "modem.txt";

// Sums the text lengths of records 1 to 15 only; eRekord[0] is never counted.
int DlugoscRekordow(const TfUstawieniaKestrNowa& o) {
  int L = 0;
  for (int k = 1; k <= 15; ++k) L += static_cast<int>(o.eRekord[k]->Text().size());
  return L;
}

// The caption changes only while the sum is within the limit; for example, 100 characters gives
// "Pozostało 13 znaków", and above 113 the caption keeps its last text.
void PokazPozostalo(TfUstawieniaKestrNowa& o) {
  const int L = DlugoscRekordow(o);
  if (L <= NajwiekszaDlugoscRekordowModemu)
    o.lPozostalo->setCaption("Pozostało " + std::to_string(NajwiekszaDlugoscRekordowModemu - L) +
                             " znaków");
}
}  // namespace

bool TworzPlikKonfiguracjiModemu() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  int Flagi = 0;
  // Bit k is set when cb[k] is checked; for example, cb[0] and cb[3] checked give 9.
  for (int k = 0; k < 8; ++k)
    if (o.cb[k]->Checked()) Flagi |= 1 << k;
  // The layout is "#<register>", "#", "#", "$<name>", "$<flags>", then "$k<TAB><record>" for k = 1
  // .. 15, which is what WczytajPlikModemu expects back.
  std::vector<std::string> Linie{"#" + std::to_string(NrKasyDoWywolania()), "#", "#",
                                 "$" + o.eNazwaKonfiguracji->Text(), "$" + std::to_string(Flagi)};
  for (int k = 1; k <= 15; ++k)
    Linie.push_back("$" + std::to_string(k) + "\t" + o.eRekord[k]->Text());
  if (WriteTextLines(PlikModemu, Linie)) return true;
  // Gives false on every failure; the error is shown only when the user did not decline to replace
  // the file.
  return !ConsentDeclined() && BladZapisuPliku(NieMoznaOtworzycPlikuWyjsciowego);
}

namespace {
bool WczytajPlikModemu(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  // The name, the flags and the 15 records: what the save writes back.
  TCzytnikUstawien f(Plik, 17);
  UstawNumerBledu(OK);
  // A file that does not open gives true with NumerBledu at OK, and every control keeps its value.
  if (f.Otworz() != OtwarciePliku::Otwarty) return true;
  std::string Linia, p;
  f.NaglowekTxt();
  // Each line read whole, or the load stops there: it and the lines after it are not taken.
  const auto Zla = [&f, &Plik] {
    if (f.Odrzuc(kBlednyFormat)) PokazBladFormatuPliku(Plik, f.NumerLinii());
    return false;
  };
  const auto Brak = [&f, &Plik] {
    PokazBladFormatuPliku(Plik, f.NumerLinii() + 1);
    return false;
  };
  if (!f.Dane(Linia)) return Brak();
  Linia.erase(0, 1);
  if (!Pole(Linia, 1, p)) return Zla();
  o.eNazwaKonfiguracji->setTextProp(Trim(p));
  f.Wziety();
  uint8_t Flagi = 0;
  if (!f.Dane(Linia)) return Brak();
  // The flags must parse as a byte; otherwise the load stops and nothing after the name is taken.
  if (!Pole(Linia, 1, p) || !LiczbaByte(p, Flagi)) return Zla();
  for (int k = 0; k < 8; ++k) o.cb[k]->setCheckedProp((Flagi >> k) & 1);
  f.Wziety();
  for (int k = 1; k <= 15; ++k) {
    uint8_t Nr = 0;
    if (!f.Dane(Linia)) return Brak();
    // Each record must carry its own position: a "$3" line where record 2 is expected stops the
    // load there.
    if (!Pole(Linia, 1, p) || !LiczbaByte(p, Nr) || Nr != k) return Zla();
    // A record line with no text field gives an empty record, not an error.
    if (!Pole(Linia, 2, p)) p.clear();
    o.eRekord[k]->setTextProp(p);
    f.Wziety();
  }
  return true;
}
}  // namespace

bool OdczytajPlikKonfiguracjiModemu(const std::string& Plik) {
  const bool Wynik = WczytajPlikModemu(Plik);
  // The save run in memory on what was read: it asks of every line it would not write back.
  if (Plik == PlikModemu) ProbaZapisuPoOdczycie([] { TworzPlikKonfiguracjiModemu(); });
  return Wynik;
}

void TfUstawieniaKestrNowa::bZapisModemClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  if (Trim(eNazwaKonfiguracji->Text()).empty()) {
    Application->MessageBox("Nazwa konfiguracji nie może być pusta.", "Informacja", MB_OK);
    return;
  }
  // The file is written before the register number is read, so the number can then be put into the
  // written file.
  if (!TworzPlikKonfiguracjiModemu()) return;
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return;
  TworzIn(TypINrKasy[2]);
  if (!ZmienNumerKasyWPliku(PlikModemu, TypINrKasy[2])) return;
  TypBCString b = String2BCString(PlikModemu);
  NumerBledu = __X000024X(b.data());
  Dzwiek();
  if (!NumerBleduJest(OK))
    ObslugaNumeruBledu("", "", false);
  else
    Application->MessageBox("Zapisano ustawienia modemu użytkownika", "Informacja", MB_OK);
}

void TfUstawieniaKestrNowa::bOdczytClick(TObject*) {
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return;
  TworzIn(TypINrKasy[2]);
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString b = String2BCString(PlikModemu);
  NumerBledu = __X000025X(in.data(), b.data());
  if (!NumerBleduJest(OK)) {
    Dzwiek();
    ObslugaNumeruBledu("", "", false);
  }
  // The file is loaded even after a failed transfer, so the window shows whatever modem.txt now
  // holds.
  OdczytajPlikKonfiguracjiModemu(PlikModemu);
}

void TfUstawieniaKestrNowa::e1KeyPress(TObject*, char& Key) {
  // Keys below 32, such as backspace, always pass so that an over-long text can still be
  // shortened.
  if (DlugoscRekordow(*this) > NajwiekszaDlugoscRekordowModemu &&
      static_cast<unsigned char>(Key) >= 32) {
    Key = 0;
    Application->MessageBox("Długość rekordów przekracza dopuszczalną wartość (113 znaków)",
                            "Uwaga", MB_ICONEXCLAMATION | MB_TASKMODAL);
  }
  PokazPozostalo(*this);
}

void TfUstawieniaKestrNowa::e1Change(TObject*) {
  PokazPozostalo(*this);
}
