// The read, write and erase run of the data page: frame and step procedures.
#include "mainwindow/serwis_00_wymiana.h"

#include <algorithm>

#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "devicelink/wysylka.h"
#include "platform/application.h"
#include "platform/datafiletext.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/timeutil.h"
#include "platform/unreadtail.h"

// The run object exists only for this call. Its destructor clears WymianaDanychTrwa and gives the
// controls back however Wykonaj returns.
void TOknoGlowne::WymianaDanych() {
  TPrzebiegWymiany(*this).Wykonaj();
}

// WymianaDanychTrwa stays true for the whole lifetime of the run object.
TPrzebiegWymiany::TPrzebiegWymiany(TOknoGlowne& Okno) : o(Okno) {
  o.WymianaDanychTrwa = true;
}

TPrzebiegWymiany::~TPrzebiegWymiany() {
  o.WymianaDanychTrwa = false;
  JakaFunkcjeObslugiwac = 0;
  // Each exit path that calls OddajKontrolki clears KontrolkiWylaczone, so the controls are given
  // back once, not twice.
  if (KontrolkiWylaczone) OddajKontrolki();
}

void TPrzebiegWymiany::Wykonaj() {
  // If the focused widget is destroyed during the run, the QPointer becomes null and OddajFokus
  // falls back to KlawOZK.
  FokusPrzedPrzebiegiem = o.focusWidget();
  // The ticks are copied first, so every later step sees the selection as it stood at the start.
  ZapamietajWybor();
  _CzyscPortSzeregowy();
  BylPozytywnyOdczytBazyTowarowej = false;
  // The flag is set before the buttons are disabled, so the destructor restores them even after an
  // early return.
  KontrolkiWylaczone = true;
  o.bWybierz->setEnabled(false);
  o.bZwolnij->setEnabled(false);
  o.KlawOZK->setEnabled(false);
  o.cbOstrzegaj->setEnabled(false);

  // With nothing both ticked and visible, the controls come back before the warning is shown.
  if (!CosWybrano()) {
    OddajKontrolki();
    Dzwiek();
    Application->MessageBox("Żadne dane nie zostały zaznaczone", "Uwaga",
                            MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return;
  }

  WylaczKontrolki();
  // Every row's gauge is reset, ticked or not.
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) o.Pasek(i)->setProgress(0);

  // When both identity bytes are 0, the run restores the cursor and controls and switches to page
  // 0 with no message and no device call.
  if (TypINrKasy[1] == 0 && TypINrKasy[2] == 0) {
    Screen->setCursor(ZapamietanyKursor);
    OddajKontrolki();
    o.pcGlowna->setActivePageIndex(0);
    return;
  }

  // Radio items 0, 1 and 2 map to 1 read, 2 write and 3 erase. Any other index runs nothing, and
  // Zakonczenie is skipped.
  CzyOLubZLubK = static_cast<uint8_t>(o.rgOperacja->ItemIndex() + 1);
  bool calosc = false;
  switch (CzyOLubZLubK) {
    case 1:
      calosc = Odczyt();
      break;
    case 2:
      calosc = Zapis();
      break;
    case 3:
      calosc = Kasowanie();
      break;
    default:
      break;
  }
  // A sequence returns false when it has already ended the run and shown its own message, so the
  // summary box appears only after a complete sequence.
  if (calosc) Zakonczenie();
}

void TPrzebiegWymiany::ZapamietajWybor() {
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
    // The arrays hold IloscWierszyDanych + 1 entries, so at() accepts rows 1 to IloscWierszyDanych
    // and index 0 stays unused.
    Zaznaczone.at(i) = o.Check(i)->Checked();
    Widoczne.at(i) = o.Check(i)->Visible();
  }
}

// A ticked but hidden row does not count: if it is the only tick, the user gets the "nothing
// ticked" warning.
bool TPrzebiegWymiany::CosWybrano() const {
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
    if (ZaznaczonyIWidoczny(i)) return true;
  return false;
}

// Nothing that starts another device operation or worker stays enabled while the run goes on.
void TPrzebiegWymiany::WylaczKontrolki() {
  // Pages 0, 1 and 3 are disabled; page 2 is left as it is.
  for (int i : {0, 1, 3}) o.pcGlowna->Pages(i)->setEnabled(false);
  // All three "everything done" flags start true. Niepowodzenie and Stempluj clear them.
  CzyOdczytanoWszystkieDane = CzyZapisanoWszystkieDane = CzySkasowanoWszystkieDane = true;
  o.rgOperacja->setEnabled(false);
  WylaczKlawisze();
  // The end paths restore the cursor saved here.
  ZapamietanyKursor = Screen->Cursor();
  Screen->setCursor(crHourGlass);
}

void TPrzebiegWymiany::OddajKontrolki() {
  // Cleared first so that the destructor does not give the controls back a second time.
  KontrolkiWylaczone = false;
  o.WlaczTS();
  o.rgOperacja->setEnabled(true);
  WlaczKlawisze();
  OddajFokus();
}

void TPrzebiegWymiany::OddajFokus() {
  const auto przyjmie = [](const QWidget* w) {
    // A widget qualifies only when it exists, is enabled, is visible and accepts focus.
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
  };
  QWidget* cel = FokusPrzedPrzebiegiem;
  if (!przyjmie(cel)) cel = o.KlawOZK;
  // Focus is left alone when the target already has it, or when even the fallback cannot take it.
  if (przyjmie(cel) && o.focusWidget() != cel) cel->setFocus(Qt::OtherFocusReason);
}

void TPrzebiegWymiany::Zakonczenie() {
  struct Tekst {
    const char* wszystkie;
    const char* nieWszystkie;
    bool udane;
  };
  // One entry per operation, in the order read, write, erase. Each flag is copied when this array
  // is built, that is, at the end of the run.
  const Tekst t[] = {
      {"Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)",
       "Zakończono odczyt danych (nie wszystkie wybrane dane zostały odczytane)",
       CzyOdczytanoWszystkieDane},
      {"Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)",
       "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)",
       CzyZapisanoWszystkieDane},
      {"Zakończono kasowanie danych (wszystkie wybrane dane zostały skasowane)",
       "Zakończono kasowanie danych (nie wszystkie wybrane dane zostały skasowane)",
       CzySkasowanoWszystkieDane},
  };
  Screen->setCursor(ZapamietanyKursor);
  o.rgOperacja->setEnabled(true);
  Sleep(1);
  Dzwiek();
  // Zakonczenie is reached only from Wykonaj with CzyOLubZLubK 1 to 3, so the index is 0 to 2.
  const Tekst& k = t[CzyOLubZLubK - 1];
  if (k.udane)
    Application->MessageBox(k.wszystkie, "Informacja", MB_OK | MB_ICONINFORMATION);
  else
    Application->MessageBox(k.nieWszystkie, "Uwaga", MB_OK | MB_ICONERROR);
  OddajKontrolki();
}

bool TPrzebiegWymiany::StopPoTimeoucie() {
  // Only the two timeout kinds end the run here. Any other error returns false, and the caller
  // moves on to the next step.
  if (!Jest(NumerBledu, {BylTimeoutNadawania, BylTimeoutOdbierania})) return false;
  OddajKontrolki();
  PokazOkno(CzyOLubZLubK);
  return true;
}

// Always returns false, so callers can return its result directly.
bool TPrzebiegWymiany::StopPrzezUzytkownika() {
  OddajKontrolki();
  Dzwiek();
  Application->MessageBox("Odczyt danych przerwany przez użytkownika", "Uwaga",
                          MB_OK | MB_ICONERROR | MB_TASKMODAL);
  Screen->setCursor(ZapamietanyKursor);
  return false;
}

bool TPrzebiegWymiany::BladPlikuZadan() {
  OddajKontrolki();
  // A request file that cannot be written leaves no library error of its own to name.
  NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
  ObslugaNumeruBledu("", "", false);
  return false;
}

// Ends the run with no message of its own.
bool TPrzebiegWymiany::KoniecBezKomunikatu() {
  OddajKontrolki();
  return false;
}

bool TPrzebiegWymiany::Zaznaczony(int Wiersz) const {
  return Zaznaczone.at(Wiersz);
}

bool TPrzebiegWymiany::ZaznaczonyIWidoczny(int Wiersz) const {
  return Zaznaczone.at(Wiersz) && Widoczne.at(Wiersz);
}

std::string TPrzebiegWymiany::PlikWiersza(int Wiersz) const {
  return Trim(o.NazwaPliku(Wiersz)->Text());
}

bool TPrzebiegWymiany::Ostrzegaj() const {
  return o.cbOstrzegaj->Checked();
}

void TPrzebiegWymiany::Pasek(int Wiersz, int Wartosc) {
  // Once a row has failed, its gauge stays at 0 even if a later part of the same row reports
  // progress.
  if (Nieudany.at(Wiersz)) return;
  o.Pasek(Wiersz)->setProgress(Wartosc);
}

void TPrzebiegWymiany::MaksimumPaska(int Wiersz, int Maksimum) {
  // Clamped to at least 1, so a count of 0 gives a maximum of 1.
  o.Pasek(Wiersz)->setMaxValue(std::max(Maksimum, 1));
}

// Clears the flag of the current operation; any value other than 1 or 2 clears the erase flag.
void TPrzebiegWymiany::Niepowodzenie(int Wiersz) {
  switch (CzyOLubZLubK) {
    case 1:
      CzyOdczytanoWszystkieDane = false;
      break;
    case 2:
      CzyZapisanoWszystkieDane = false;
      break;
    default:
      CzySkasowanoWszystkieDane = false;
      break;
  }
  o.Pasek(Wiersz)->setProgress(0);
  Nieudany.at(Wiersz) = true;
}

void TPrzebiegWymiany::Pomin(int Wiersz) {
  o.Pasek(Wiersz)->setProgress(0);
  // Unticks the visible checkbox. The run's own copy in Zaznaczone is unchanged.
  o.Check(Wiersz)->setCheckedProp(false);
}

// True when Numer equals the code of any listed kind; an empty list gives false.
bool TPrzebiegWymiany::Jest(uint16_t Numer, std::initializer_list<MozliweRodzajeBledow> Rodzaje) {
  return std::any_of(Rodzaje.begin(), Rodzaje.end(),
                     [Numer](MozliweRodzajeBledow r) { return Numer == WartoscNumeruBledu(r); });
}

// f gets writable char pointers into local buffers that live until it returns.
uint8_t TPrzebiegWymiany::Wywolaj(FunkcjaOdczytu f, const std::string& a, const std::string& b) {
  TypBCString x = String2BCString(a);
  TypBCString y = String2BCString(b);
  return f(x.data(), y.data());
}

uint8_t TPrzebiegWymiany::Wywolaj(FunkcjaJednegoPliku f, const std::string& a) {
  TypBCString x = String2BCString(a);
  return f(x.data());
}

// ----- step procedures -----

bool TPrzebiegWymiany::PytanieONadpisanie(const std::string& Plik) {
  // There is no question when warnings are off or the file does not exist. "Yes" continues, and
  // "No" ends the run through StopPrzezUzytkownika.
  if (!Ostrzegaj() || !FileExists(Plik)) return true;
  Dzwiek();
  if (Application->MessageBox("Czy nadpisać plik " + Plik + "?", "Uwaga",
                              MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL | MB_DEFBUTTON1) == IDYES)
    return true;
  return StopPrzezUzytkownika();
}

bool TPrzebiegWymiany::KopiaPrzedOdczytem(int Wiersz, const std::string& Plik,
                                          TKopiaOdczytu& Kopia) {
  // A failed copy marks the row failed, so its gauge stays at 0 for the rest of the run.
  if (Kopia.Zrob(Plik)) return true;
  // Without its copy the file must not be overwritten by the read.
  Niepowodzenie(Wiersz);
  Dzwiek();
  Application->MessageBox("Nie można utworzyć kopii zapasowej pliku " + Plik, "Błąd",
                          MB_OK | MB_ICONERROR | MB_TASKMODAL);
  return false;
}

bool TPrzebiegWymiany::KopiaWiersza(int Wiersz, const std::string& Plik) {
  // emplace_back on a std::list keeps the addresses of earlier copies valid, so CzescOdczytu can
  // hold a reference to back().
  KopieWiersza.emplace_back();
  return KopiaPrzedOdczytem(Wiersz, Plik, KopieWiersza.back());
}

bool TPrzebiegWymiany::WierszOdczytu(int Wiersz, const std::function<bool()>& Krok) {
  if (!Zaznaczony(Wiersz)) return true;
  // Copies left from an earlier row are dropped before this row's step runs.
  KopieWiersza.clear();
  const bool dalej = Krok();
  if (Nieudany.at(Wiersz))
    for (auto k = KopieWiersza.rbegin(); k != KopieWiersza.rend(); ++k) k->Przywroc();
  KopieWiersza.clear();
  return dalej;
}

bool TPrzebiegWymiany::CzescOdczytu(int Wiersz, FunkcjaOdczytu f, const std::string& Plik,
                                    std::initializer_list<MozliweRodzajeBledow> Dozwolone) {
  if (!KopiaWiersza(Wiersz, Plik)) return false;
  TKopiaOdczytu& kopia = KopieWiersza.back();
  // The library call gets the request file NazwyPlikow[1] and the target Plik.
  NumerBledu = Wywolaj(f, NazwyPlikow[1], Plik);
  // For example, with Dozwolone {NAK} a NAK counts as success and the copy is not restored.
  if (NumerBledu == 0 || Jest(NumerBledu, Dozwolone)) return true;
  kopia.Przywroc();
  Niepowodzenie(Wiersz);
  ObslugaNumeruBledu(NazwyPlikow[1], Plik, true);
  return false;
}

bool TPrzebiegWymiany::KrokOdczytu(int Wiersz, FunkcjaOdczytu f, const std::string& Plik) {
  // The overwrite question concerns the row's file-name field, which need not be Plik.
  if (!PytanieONadpisanie(PlikWiersza(Wiersz))) return false;
  Pasek(Wiersz, 5);
  if (CzescOdczytu(Wiersz, f, Plik)) Pasek(Wiersz, 100);
  // The step returns false only after a timeout. A failure of any other kind leaves the row failed
  // and the run going.
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::CzescKroku(int Wiersz, FunkcjaJednegoPliku f, const std::string& Plik,
                                  std::initializer_list<MozliweRodzajeBledow> Dozwolone) {
  // A stamp that cannot be written marks the row failed with no message box; the row's error
  // number is then NieMoznaOtworzycPlikuWejsciowego.
  if (!StemplujDoWyslania(Plik)) {
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
    Niepowodzenie(Wiersz);
    return false;
  }
  NumerBledu = Wywolaj(f, Plik);
  if (NumerBledu == 0 || Jest(NumerBledu, Dozwolone)) return true;
  Niepowodzenie(Wiersz);
  ObslugaNumeruBledu(Plik, "", true);
  return false;
}

bool TPrzebiegWymiany::KrokZapisu(int Wiersz, FunkcjaJednegoPliku f, const std::string& Plik) {
  Pasek(Wiersz, 5);
  if (CzescKroku(Wiersz, f, Plik)) Pasek(Wiersz, 100);
  return !StopPoTimeoucie();
}

bool TPrzebiegWymiany::KrokKasowania(int Wiersz, FunkcjaJednegoPliku f, const std::string& Plik) {
  Pasek(Wiersz, 5);
  if (CzescKroku(Wiersz, f, Plik)) Pasek(Wiersz, 100);
  return !StopPoTimeoucie();
}

// A thin forward to the starter object.
bool TPrzebiegWymiany::PrzygotujWatek(StarterWatku& Starter, uint16_t Operacja) {
  return Starter.Przygotuj(Operacja);
}

bool TPrzebiegWymiany::IloscTowarowZKasy(bool Kasowanie, bool& Zapytano) {
  Zapytano = false;
  const uint8_t typ = TypINrKasy[1];
  // Types 61 and 37, or any type below 100, are not asked. The capacity stands for the count and
  // sets the goods gauge's maximum.
  if (typ == 61 || typ == 37 || typ < 100) {
    OstatniePLUWKasie = MaksymalnaIloscPLUWKasie;
    MaksimumPaska(wTowary, static_cast<int>(OstatniePLUWKasie));
    return true;
  }
  Zapytano = true;
  // A register that does not tell its count is taken as full up to its capacity, so that the
  // range window offers every PLU it may hold.
  auto nieznana = [] {
    // With a capacity of 0, OstatniePLUWKasie keeps its previous value.
    if (MaksymalnaIloscPLUWKasie > 0) OstatniePLUWKasie = MaksymalnaIloscPLUWKasie;
    return true;
  };
  auto blad = [this, Kasowanie](bool ZPlikami) {
    OddajKontrolki();
    o.Pasek(wTowary)->setProgress(0);
    if (ZPlikami)
      ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], Kasowanie);
    else
      ObslugaNumeruBledu("", "", false);
    return false;
  };

  NumerBledu = Wywolaj(__ONrTowar, NazwyPlikow[1], NazwyPlikow[2]);
  // NAK is taken as an unknown count rather than an error.
  if (Jest(NumerBledu, {NAK})) return nieznana();
  if (NumerBledu != 0) return blad(true);

  std::vector<std::string> linie;
  if (!ReadTextLines(NazwyPlikow[2], linie)) return nieznana();
  // The reply must open with three lines that start with '#'. A reply with only two lines, or with
  // a blank second line, is a format error.
  if (linie.size() < 3 || std::any_of(linie.begin(), linie.begin() + 3, [](const std::string& l) {
        return l.empty() || l[0] != '#';
      })) {
    NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
    return blad(false);
  }
  // The count comes from the first line after the header that begins with '$', taking its text up
  // to the first tab. For example, "$120\tx" gives "$120". When no such line exists, the count is
  // unknown.
  auto dane = std::find_if(linie.begin() + 3, linie.end(),
                           [](const std::string& l) { return !l.empty() && l[0] == '$'; });
  if (dane == linie.end()) return nieznana();
  uint32_t ilosc = 0;
  const std::string pole = dane->substr(0, dane->find('\t'));
  if (!IloscTowarowZPolaOdpowiedzi(pole, ilosc)) {
    NumerBledu = WartoscNumeruBledu(NiekompletneDaneWPlikuWejsciowym);
    return blad(false);
  }
  OstatniePLUWKasie = ilosc;
  // NumerBledu is cleared only on this path; the NAK and unreadable-file paths return with it
  // unchanged.
  NumerBledu = 0;
  return true;
}

bool TPrzebiegWymiany::Stempluj(const std::string& Plik) {
  // What a Ctrl-Z hides does not reach the register, even when the user sends the rest.
  if (UnreadTail(Plik).Lines > 0) CzyZapisanoWszystkieDane = false;
  // The library finds the register by the file's header: every file carries the number of the
  // register this run writes to, whatever register it was read from.
  return ZmienNumerKasyWPliku(Plik, NrKasyDoWywolania());
}

bool TPrzebiegWymiany::StemplujDoWyslania(const std::string& Plik) {
  // A write stamps every file. An erase writes the number into each file except the request file.
  // A read leaves the file untouched.
  if (CzyOLubZLubK == 2) return Stempluj(Plik);
  // An erase that names a data file (the cashiers, the barcodes) goes where its header says too;
  // the request file was just written with this run's number.
  if (CzyOLubZLubK == 3 && Plik != NazwyPlikow[1])
    return WpiszNumerKasyDoPliku(Plik, NrKasyDoWywolania());
  return true;
}

bool TPrzebiegWymiany::NaglowekKasowania() {
  // Writes the request file with the erase header, operation 3.
  if (TworzeniePlikuWejsciowegoDlaOZK(3, NazwyPlikow[1])) return true;
  return BladPlikuZadan();
}

bool TPrzebiegWymiany::PrzepiszIn(const std::vector<std::string>& Linie) {
  // The register number goes on the first line, followed by two bare '#' lines and then the step's
  // lines. For register 5 the file starts "#5", "#", "#".
  std::vector<std::string> plik = {"#" + IntToStr(NrKasyDoWywolania()), "#", "#"};
  plik.insert(plik.end(), Linie.begin(), Linie.end());
  if (WriteTextLines(NazwyPlikow[1], plik)) return true;
  return BladPlikuZadan();
}

bool TPrzebiegWymiany::PytanieOWagi(const std::string& Tekst, const std::string& Pytanie,
                                    bool& PominWiersz) {
  bool bylBlad = false;
  // The scale system is queried again before each question, so the extra text follows the current
  // setting. A query error ends the run.
  UstawienieSystemWagGorloWlaczony = SystemWagGorloWlaczony(bylBlad);
  if (bylBlad) {
    OddajKontrolki();
    PokazOkno(CzyOLubZLubK);
    return false;
  }
  DodatkowyTekst = UstawienieSystemWagGorloWlaczony
                       ? ""
                       : "        Wykryto, że system wag Gorlo jest nieużywany.";
  Dzwiek();
  // "Yes" sets PominWiersz. The function returns true either way, and the caller decides whether
  // to skip the row.
  PominWiersz = Application->MessageBox(Tekst + "\r" + DodatkowyTekst + "\r\r" + Pytanie, "Uwaga",
                                        MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
  return true;
}
