/*
 * The advertising-text window shows IloscTekstow rows, each with two 20-character edit lines, a
 * display time and a shown flag. It loads the rows from, and saves them to, a single texts file. A
 * device read has __OSReklam write that file and then reloads the window from it. A device write
 * first saves the window to the file, stamps the register number into it and sends it with
 * __ZSReklam. The controls of each row live in kontrolki_ and are found by name through the row
 * accessors. Every step works through the global fTekstyReklamowe, so the window must exist before
 * any free function here runs.
 */
#include "editors/uTekstyReklamowe.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "editors/nadpisywanie.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/datatext.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TfTekstyReklamowe* fTekstyReklamowe = nullptr;

namespace {
// Each text is two device lines of this length, 40 characters in the file.
constexpr int DlugoscLinii = 20;

// Every load, save and device step uses this one file name.
const std::string& PlikReklam() {
  return NazwyPlikow[32];
}

void NieSprawdzarka() {
  Dzwiek();
  Application->MessageBox("Podłączone urządzenie nie jest sprawdzarką cen QA(+)/QB(+)/QC(+)",
                          "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

bool OdmowaSprawdzarki(uint8_t Wynik) {
  // A NAK or an unusable reply is taken to mean the connected device is not a price checker, not a
  // general error.
  return Wynik == WartoscNumeruBledu(NAK) || Wynik == WartoscNumeruBledu(NiepoprawnaOdpowiedzZKasy);
}

template <class T>
T* Nowa(QWidget* rodzic, const std::string& Nazwa, int x, int y, int w) {
  auto* k = new T(rodzic);
  k->setName(Nazwa);
  k->SetBounds(x, y, w, 24);
  return k;
}
}  // namespace

TfTekstyReklamowe::TfTekstyReklamowe() {
  fTekstyReklamowe = this;
  setName("fTekstyReklamowe");
  setCaption("Teksty reklamowe");
  setClientSize(700, 400);

  auto* l = new TLabel(this);
  l->setCaption("Czas wyświetlania");
  l->SetBounds(462, 8, 130, 20);
  auto* w = new TLabel(this);
  w->setCaption("Wyświetlany");
  w->SetBounds(604, 8, 90, 20);

  QFont f("Monospace");
  f.setStyleHint(QFont::TypeWriter);
  for (int n = 1; n <= IloscTekstow; ++n) {
    // Rows sit 30 pixels apart; row 3, for example, starts at y = 90.
    const int y = 30 + (n - 1) * 30;
    const std::string s = IntToStr(n);
    auto* nr = new TLabel(this);
    nr->setCaption(s);
    nr->SetBounds(8, y + 2, 24, 20);
    for (int linia = 1; linia <= 2; ++linia) {
      auto* e = Nowa<TEdit>(this, "eRek" + s + IntToStr(linia), 36 + (linia - 1) * 215, y, 210);
      e->setFont(f);
      // One edit holds exactly one device line.
      e->setMaxLength(DlugoscLinii);
      ShowAsDataText(e);
      WlaczNadpisywanie(e);
      kontrolki_[(n - 1) * 4 + linia - 1] = e;
    }
    auto* c = Nowa<TSpinEdit>(this, "seCzas" + s, 490, y, 60);
    c->setMinValue(0);
    // The file allows times up to 255, but the spin edit keeps at most 99, which the load's
    // write-back check depends on.
    c->setMaxValue(99);
    kontrolki_[(n - 1) * 4 + 2] = c;
    auto* b = Nowa<TCheckBox>(this, "cbBlok" + s, 636, y, 24);
    kontrolki_[(n - 1) * 4 + 3] = b;
  }

  const struct {
    TButton** b;
    const char* nazwa;
    const char* tekst;
  } przyciski[] = {{&bTekstyReklamowe, "bTekstyReklamowe", "ODCZYT z pliku"},
                   {&KlawZapisz, "KlawZapisz", "ZAPIS do pliku"},
                   {&bOdczytZKasy, "bOdczytZKasy", "ODCZYT ze sprawdzarki"},
                   {&bZapisDoKasy, "bZapisDoKasy", "ZAPIS do sprawdzarki"}};
  int x = 8;
  for (const auto& p : przyciski) {
    *p.b = new TButton(this);
    (*p.b)->setName(p.nazwa);
    (*p.b)->setCaption(p.tekst);
    (*p.b)->SetBounds(x, 350, 165, 32);
    // The four buttons therefore start at x = 8, 180, 352 and 524.
    x += 172;
  }
  bTekstyReklamowe->OnClick = [this](TObject* s) { bTekstyReklamoweClick(s); };
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bOdczytZKasy->OnClick = [this](TObject* s) { bOdczytZKasyClick(s); };
  bZapisDoKasy->OnClick = [this](TObject* s) { bZapisDoKasyClick(s); };
}

TComponent* TfTekstyReklamowe::Znajdz(const std::string& Nazwa) const {
  // A linear search by name that returns nullptr when nothing matches, in which case the accessors
  // below also get nullptr from their dynamic_cast.
  for (auto* k : kontrolki_)
    if (k->Name() == Nazwa) return k;
  return nullptr;
}

TEdit* TfTekstyReklamowe::eRek(int n, int Linia) const {
  // The accessors rebuild the constructor's names, so for example eRek(3, 2) looks up "eRek32".
  return dynamic_cast<TEdit*>(Znajdz("eRek" + IntToStr(n) + IntToStr(Linia)));
}
TSpinEdit* TfTekstyReklamowe::seCzas(int n) const {
  return dynamic_cast<TSpinEdit*>(Znajdz("seCzas" + IntToStr(n)));
}
TCheckBox* TfTekstyReklamowe::cbBlok(int n) const {
  return dynamic_cast<TCheckBox*>(Znajdz("cbBlok" + IntToStr(n)));
}

// Calls to this pair are not counted: a single enable turns all four buttons back on no matter how
// many disables came before.
void WylaczKlawiszeNaOknieEdycjiReklam() {
  Screen->setCursor(crHourGlass);
  TfTekstyReklamowe& O = *fTekstyReklamowe;
  for (auto* b : {O.bTekstyReklamowe, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy})
    b->setEnabled(false);
}

void WlaczKlawiszeNaOknieEdycjiReklam() {
  Screen->setCursor(crArrow);
  TfTekstyReklamowe& O = *fTekstyReklamowe;
  for (auto* b : {O.bTekstyReklamowe, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy})
    b->setEnabled(true);
}

namespace {
bool WczytajReklamy(const std::string& NazwaPliku) {
  TfTekstyReklamowe& O = *fTekstyReklamowe;
  // Texts the file does not give are blank, never an earlier load's or edit's.
  O.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku);
  O.setCaption("Definicje tekstów reklamowych z pliku " + Nazwa);
  NumerBledu = 0;
  TextFileReader Plik;
  // If the file does not open, the window keeps the blank rows set above.
  if (const OtwarciePliku o = OtworzPlikDoWczytania(Plik, Nazwa); o != OtwarciePliku::Otwarty)
    return o == OtwarciePliku::Brak;
  OdczytajNaglowekTxt(Plik);
  std::string Linia;
  while (LiniaDanych(Plik, Linia)) {
    std::string Numer, Tekst, Czas, Wyswietlany;
    int n = 0, Sekundy = 0;
    // A row needs four fields, a number from 1 to IloscTekstow and a byte-sized time. The first
    // bad line stops the load, and the rows read before it stay in the window.
    if (!PoleLinii(Linia, 1, Numer) || !LiczbaTypuByte(Numer, n) || n < 1 ||
        n > TfTekstyReklamowe::IloscTekstow || !PoleLinii(Linia, 2, Tekst) ||
        !PoleLinii(Linia, 3, Czas) || !PoleLinii(Linia, 4, Wyswietlany) ||
        !LiczbaTypuByte(Czas, Sekundy)) {
      NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
      ObslugaNumeruBleduWPliku(Nazwa, Plik.LineNo());
      return false;
    }
    // Measured on the file's text: a 45-character text fills both lines, but its last 5 characters
    // cannot be saved back.
    const bool Caly = Tekst.size() <= 2 * DlugoscLinii;
    Tekst = PrzerobNapisZLatin2(Tekst);
    O.eRek(n, 1)->setTextProp(Tekst.substr(0, DlugoscLinii));
    O.eRek(n, 2)->setTextProp(Tekst.size() > DlugoscLinii ? Tekst.substr(DlugoscLinii, DlugoscLinii)
                                                          : "");
    O.seCzas(n)->setValueProp(Sekundy);
    // Any flag other than "0" ticks the box. A "2" is therefore saved as "1", which is why the
    // check below accepts only "0" and "1".
    O.cbBlok(n)->setCheckedProp(Wyswietlany != "0");
    // The save writes the text's two lines, its time and its flag as the window holds them: a
    // line with more, or with what the window cannot hold, is not written back as it was.
    std::string Piate;
    // A time the spin edit did not keep as read, such as 150 against its maximum of 99, fails the
    // Value() comparison, so that line is not taken.
    if (Caly && !PoleLinii(Linia, 5, Piate) && O.seCzas(n)->Value() == Sekundy &&
        (Wyswietlany == "0" || Wyswietlany == "1"))
      Plik.Take(static_cast<std::size_t>(n));
  }
  return false;
}
}  // namespace

bool PokazOknoReklam(const std::string& NazwaPliku) {
  const bool Wynik = WczytajReklamy(NazwaPliku);
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([&NazwaPliku] { ZapiszReklamyDoPliku(NazwaPliku); });
  return Wynik;
}

bool ZapiszReklamyDoPliku(const std::string& NazwaPliku) {
  TfTekstyReklamowe& O = *fTekstyReklamowe;
  WylaczKlawiszeNaOknieEdycjiReklam();
  NumerBledu = 0;
  std::vector<std::string> Linie = NaglowekPlikuDanych(NrKasyDoNaglowka());
  for (int n = 1; n <= TfTekstyReklamowe::IloscTekstow; ++n) {
    std::string Tekst = BezZnakowPodzialu(O.eRek(n, 1)->Text().substr(0, DlugoscLinii));
    Tekst.resize(DlugoscLinii, ' ');
    Tekst += BezZnakowPodzialu(O.eRek(n, 2)->Text().substr(0, DlugoscLinii));
    Tekst.resize(2 * DlugoscLinii, ' ');
    Linie.push_back("$" + IntToStr(n) + "\t" + PrzerobNapisNaLatin2(Tekst) + "\t" +
                    IntToStr(O.seCzas(n)->Value()) + "\t" + (O.cbBlok(n)->Checked() ? "1" : "0"));
  }
  const bool Zapisano = ZapiszPlikDanychZKopia(NazwaPliku, Linie);
  // The buttons come back on whether or not the save succeeded.
  WlaczKlawiszeNaOknieEdycjiReklam();
  return Zapisano;
}

void TfTekstyReklamowe::bTekstyReklamoweClick(TObject*) {
  PokazOknoReklam(PlikReklam());
  Dzwiek();
}

void TfTekstyReklamowe::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  if (!ZapiszReklamyDoPliku(PlikReklam())) return;
  Dzwiek();
  Application->MessageBox("Zapisano teksty reklamowe do pliku.", "Informacja",
                          MB_OK | MB_TASKMODAL);
}

void TfTekstyReklamowe::bOdczytZKasyClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiReklam();
  TCelCzynnosci Cel;
  // A TCelCzynnosci that tests false ends the click here with the buttons back on.
  if (!Cel) return WlaczKlawiszeNaOknieEdycjiReklam();
  // The input file for the device call is written first, and if that fails it is reported as a
  // write error.
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, NazwyPlikow[1])) {
    WlaczKlawiszeNaOknieEdycjiReklam();
    PokazBladZapisuPliku(NazwyPlikow[1]);
    return;
  }
  TKopiaOdczytu Kopia;
  // The texts file is copied before the device overwrites it, so a failed read can restore it as
  // it was.
  if (!Kopia.Zrob(PlikReklam())) {
    WlaczKlawiszeNaOknieEdycjiReklam();
    Application->MessageBox("Nie można utworzyć kopii zapasowej pliku " + PlikReklam(), "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  TypBCString in = String2BCString(NazwyPlikow[1]), plik = String2BCString(PlikReklam());
  // The result byte is kept in NumerBledu; zero means the device wrote the file.
  NumerBledu = __OSReklam(in.data(), plik.data());
  const uint8_t Wynik = static_cast<uint8_t>(NumerBledu.load());
  WlaczKlawiszeNaOknieEdycjiReklam();
  if (Wynik != 0) {
    Kopia.Przywroc();
    if (OdmowaSprawdzarki(Wynik))
      NieSprawdzarka();
    else
      ObslugaNumeruBledu(NazwyPlikow[1], PlikReklam(), false);
    return;
  }
  // On success the window is reloaded from the file the device wrote, exactly as the load button
  // does it, including its sound.
  bTekstyReklamoweClick(this);
}

void TfTekstyReklamowe::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  WylaczKlawiszeNaOknieEdycjiReklam();
  // The register number is read only after the save succeeds. The file stays saved even if a later
  // step fails.
  if (!ZapiszReklamyDoPliku(PlikReklam()) || !OdczytajNrKasyZKasyIZmienKonfigTxt()) {
    WlaczKlawiszeNaOknieEdycjiReklam();
    return;
  }
  // ZapiszReklamyDoPliku has already turned the buttons back on, so they are disabled again for
  // the device steps.
  WylaczKlawiszeNaOknieEdycjiReklam();
  if (!ZmienNumerKasyWPliku(PlikReklam(), NrKasyDoWywolania())) {
    WlaczKlawiszeNaOknieEdycjiReklam();
    return;
  }
  TypBCString plik = String2BCString(PlikReklam());
  NumerBledu = __ZSReklam(plik.data());
  const uint8_t Wynik = static_cast<uint8_t>(NumerBledu.load());
  // The refusal codes are nonzero, so they are checked first; otherwise they would reach the
  // general error handler.
  if (OdmowaSprawdzarki(Wynik)) {
    NieSprawdzarka();
  } else if (Wynik != 0) {
    ObslugaNumeruBledu(PlikReklam(), "", false);
  } else {
    Dzwiek();
    Application->MessageBox("Zapisano teksty reklamowe do sprawdzarki i do pliku.", "Informacja",
                            MB_OK | MB_TASKMODAL);
  }
  // The buttons come back on after all three outcomes.
  WlaczKlawiszeNaOknieEdycjiReklam();
}
