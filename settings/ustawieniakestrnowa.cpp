/*
 * Builds the cash-register settings window entirely in code: a page control with nine tab sheets,
 * each filled by one UtworzStrone method through the row-layout helper Uklad, and five action
 * buttons placed under the pages. The constructor first makes the sheets, then fills them, then
 * sizes the window from the lowest control on any page, and only then calls FormCreate, which
 * needs the discount grid, the date and time pickers and the communication combos to exist. The
 * page-jump buttons switch pages by index, so those indexes follow the order in which the sheets
 * are created.
 */
#include "settings/ustawieniakestrnowa.h"

#include <algorithm>
#include <initializer_list>

#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik_ustawienia.h"
#include "devicelink/stan_programu.h"
#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/datatext.h"
#include "platform/dateutils.h"
#include "platform/sysutils.h"
#include "platform/timeutil.h"

TfUstawieniaKestrNowa* fUstawieniaKestrNowa = nullptr;
std::string OldLocale;

namespace {
// The rows of the longest page, its tabs and the buttons under them fit a 768-pixel screen with
// the window's title bar.
constexpr int KrokWiersza = 24;

// Controls of a page are laid out in rows: a caption on the left, the control on the right.
class Uklad {
 public:
  // Lewa is the left edge of the caption column and Szerokosc its width; every control of this
  // layout starts at Lewa + Szerokosc + 4, and the first row starts at y 8.
  Uklad(QWidget* Strona, int Lewa = 8, int Szerokosc = 300)
      : strona_(Strona), lewa_(Lewa), szerokosc_(Szerokosc) {}
  QWidget* Strona() const { return strona_; }
  // The caption sits 3 pixels lower than the row's top so its text lines up with a 22-pixel
  // control. It does not advance the row, so a caption with no control after it needs an Odstep,
  // or the next row overlaps it.
  TLabel* Etykieta(const std::string& Tekst) {
    auto* l = new TLabel(strona_);
    l->setCaption(Tekst);
    l->SetBounds(lewa_, gora_ + 3, szerokosc_, 18);
    return l;
  }
  template <class T>
  T* Kontrolka(T* k, const std::string& Nazwa, int Szer = 200) {
    k->setName(Nazwa);
    k->SetBounds(lewa_ + szerokosc_ + 4, gora_, Szer, 22);
    gora_ += KrokWiersza;
    return k;
  }
  // Drop-down-list style lets the user pick only the listed texts. The items are added in list
  // order, so an item index equals the position in Pozycje.
  TComboBox* Combo(const std::string& Nazwa, const std::string& Tekst,
                   std::initializer_list<const char*> Pozycje, int Szer = 200) {
    Etykieta(Tekst);
    auto* c = new TComboBox(strona_);
    c->setStyle(csDropDownList);
    for (const char* p : Pozycje) c->Items().Add(p);
    return Kontrolka(c, Nazwa, Szer);
  }
  // TAK is item 0 and NIE is item 1.
  TComboBox* TakNie(const std::string& Nazwa, const std::string& Tekst) {
    return Combo(Nazwa, Tekst, {"TAK", "NIE"}, 120);
  }
  // The edit accepts values only within Min to Max, inclusive.
  TSpinEdit* Spin(const std::string& Nazwa, const std::string& Tekst, int Min, int Max,
                  int Szer = 120) {
    Etykieta(Tekst);
    auto* s = new TSpinEdit(strona_);
    s->setMinValue(Min);
    s->setMaxValue(Max);
    return Kontrolka(s, Nazwa, Szer);
  }
  // Max caps the number of characters that can be typed.
  TEdit* Edit(const std::string& Nazwa, const std::string& Tekst, int Max, int Szer = 160) {
    Etykieta(Tekst);
    auto* e = new TEdit(strona_);
    e->setMaxLength(Max);
    // The text goes to a data file: a character 852 lacks is refused as it comes.
    ShowAsDataText(e);
    return Kontrolka(e, Nazwa, Szer);
  }
  // A button takes the caption column's place at a fixed 300-pixel width, whatever szerokosc_ is,
  // and uses up one row.
  TButton* Przycisk(const std::string& Nazwa, const std::string& Tekst) {
    auto* b = new TButton(strona_);
    b->setCaption(Tekst);
    b->setName(Nazwa);
    b->SetBounds(lewa_, gora_, 300, 22);
    gora_ += KrokWiersza;
    return b;
  }
  // Adds vertical space without a control, for example after a lone caption or after controls
  // placed by hand.
  void Odstep(int n = 8) { gora_ += n; }
  // Starts a new column at Lewa, back at the top row.
  void Kolumna(int Lewa) {
    lewa_ = Lewa;
    gora_ = 8;
  }
  // Top of the next row; used to place controls by hand beside the current row without advancing
  // it.
  int Gora() const { return gora_; }

 private:
  QWidget* strona_;
  int lewa_;
  int szerokosc_;
  int gora_ = 8;
};

// The page-jump handlers at the end of the file use indexes that match the order of these calls in
// the constructor.
TTabSheet* Strona(TPageControl* pc, const std::string& Nazwa, const std::string& Tytul) {
  auto* t = new TTabSheet(pc);
  t->setName(Nazwa);
  t->setCaption(Tytul);
  return t;
}

// Turns a member-function pointer of the form into a notify event by capturing the form pointer,
// so each handler runs on this form instance.
template <class F>
TNotifyEvent Zdarzenie(TfUstawieniaKestrNowa* o, F f) {
  return [o, f](TObject* s) { (o->*f)(s); };
}
}  // namespace

TfUstawieniaKestrNowa::TfUstawieniaKestrNowa() {
  fUstawieniaKestrNowa = this;
  setName("fUstawieniaKestrNowa");
  setCaption("Ustawienia ");
  // Provisional size only; the real height is set once all pages are filled.
  setClientSize(1000, 720);

  pcKestrNowa = new TPageControl(this);
  pcKestrNowa->setName("pcKestrNowa");
  pcKestrNowa->SetBounds(0, 0, 1000, 670);
  tsUstawienia = Strona(pcKestrNowa, "tsUstawienia", "05 Ustawienia");
  tsKomunikacja = Strona(pcKestrNowa, "tsKomunikacja", "05 03 Komunikacja z PC");
  tsUstawieniaWalut = Strona(pcKestrNowa, "tsUstawieniaWalut", "05 10 Ustawienia walut");
  tsUstawieniawagi = Strona(pcKestrNowa, "tsUstawieniawagi", "05 11 Ustawienia wagi");
  tsUstawieniaKodowKreskowych =
      Strona(pcKestrNowa, "tsUstawieniaKodowKreskowych", "05 12 Ustawienia kodów kreskowych");
  tsUstawieniaParagonu = Strona(pcKestrNowa, "tsUstawieniaParagonu", "05 13 Ustawienia paragonu");
  tsDzwiekIWyswietlacze =
      Strona(pcKestrNowa, "tsDzwiekIWyswietlacze", "05 27 Dźwięk i wyświetlacze");
  tsRabatyNarzuty = Strona(pcKestrNowa, "tsRabatyNarzuty", "05 13 07 Rabaty i narzuty");
  tsUstawieniaBitowe =
      Strona(pcKestrNowa, "tsUstawieniaBitowe", "Ustawienia niedostępne z menu kasy");

  // Every page must be filled before the height scan below, because the scan reads the positions
  // of the controls these calls create.
  UtworzStroneOgolna();
  UtworzStroneKomunikacji();
  UtworzStroneWalut();
  UtworzStroneWagi();
  UtworzStroneKodow();
  UtworzStroneParagonu();
  UtworzStroneDzwieku();
  UtworzStroneRabatow();
  UtworzStroneBitowa();

  // The window is as tall as its longest page, so that no setting lies hidden below the
  // buttons.
  int Wysokosc = 0;
  // Looks at the direct child widgets of every page and keeps the largest bottom edge (y +
  // height). Hidden widgets, such as the right column of the communication page, count too,
  // because visibility is not checked.
  for (int i = 0; i < pcKestrNowa->PageCount(); ++i)
    for (QObject* o : pcKestrNowa->Pages(i)->children())
      if (auto* w = qobject_cast<QWidget*>(o)) Wysokosc = std::max(Wysokosc, w->y() + w->height());
  // The buttons go below the tab bar plus the lowest control plus a 14-pixel margin, but never
  // above y 680. For example, a tab bar 24 high and a lowest bottom of 640 give 678, which is
  // raised to 680: the page control is then 670 high and the client area 720, the same as the
  // provisional size.
  const int GoraKlawiszy =
      std::max(680, pcKestrNowa->TabBar()->sizeHint().height() + Wysokosc + 14);
  pcKestrNowa->SetBounds(0, 0, 1000, GoraKlawiszy - 10);
  setClientSize(1000, GoraKlawiszy + 40);

  // Each action button is 180 wide at the common bottom row; the x positions passed below step by
  // 195.
  auto Klawisz = [this, GoraKlawiszy](TButton*& b, const std::string& Nazwa,
                                      const std::string& Tekst, int x,
                                      void (TfUstawieniaKestrNowa::*f)(TObject*)) {
    b = new TButton(this);
    b->setName(Nazwa);
    b->setCaption(Tekst);
    b->SetBounds(x, GoraKlawiszy, 180, 28);
    b->OnClick = Zdarzenie(this, f);
  };
  Klawisz(bDomyslne, "bDomyslne", "Ustawienia domyślne", 10,
          &TfUstawieniaKestrNowa::bDomyslneClick);
  Klawisz(bOdczytajZPliku, "bOdczytajZPliku", "ODCZYT z pliku", 205,
          &TfUstawieniaKestrNowa::bOdczytajZPlikuClick);
  Klawisz(KlawZapisz, "KlawZapisz", "ZAPIS do pliku", 400, &TfUstawieniaKestrNowa::KlawZapiszClick);
  Klawisz(bOdczytZKasy, "bOdczytZKasy", "ODCZYT z kasy", 595,
          &TfUstawieniaKestrNowa::bOdczytZKasyClick);
  Klawisz(bZapisDoKasy, "bZapisDoKasy", "ZAPIS do kasy", 790,
          &TfUstawieniaKestrNowa::bZapisDoKasyClick);
  // Called last because it fills controls created by the page builders.
  FormCreate(this);
}

void TfUstawieniaKestrNowa::UtworzStroneOgolna() {
  // The 330-pixel caption column puts every control of this page at x 342.
  Uklad u(tsUstawienia, 8, 330);
  b01WprowadzanieUzytkownika =
      u.Przycisk("b01WprowadzanieUzytkownika", "01 WPROWADZANIE UŻYTKOWNIKA");
  b01WprowadzanieUzytkownika->OnClick =
      Zdarzenie(this, &TfUstawieniaKestrNowa::b01WprowadzanieUzytkownikaClick);
  // Register numbers range from 1 to 99.
  seNrKasy = u.Spin("seNrKasy", "02 NUMER KASY", 1, 99);
  bKomunikacjaZPC = u.Przycisk("bKomunikacjaZPC", "03 KOMUNIKACJA Z PC");
  bKomunikacjaZPC->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bKomunikacjaZPCClick);
  cbUzycieKasjerow =
      u.Combo("cbUzycieKasjerow", "04 UŻYCIE KASJERÓW", {"UŻYWANI", "NIEUŻYWANI"}, 140);
  seCzasWylaczenia = u.Spin("seCzasWylaczenia", "05 CZAS WYŁĄCZENIA KASY ... MINUT", 0, 120);
  cbZmiany = u.TakNie("cbZmiany", "06 ZMIANY TYLKO NA KOPII");
  cbPodwojneZero =
      u.Combo("cbPodwojneZero", "07 PODWÓJNE ZERO", {"KLAWISZ AKTYWNY", "KLAWISZ NIEAKTYWNY"}, 180);
  cbMenuKierownika = u.TakNie("cbMenuKierownika", "08 MENU KIEROWNIKA I SERWISOWE");
  cbWiadomosci = u.TakNie("cbWiadomosci", "09 WIADOMOŚCI KASJERA");
  bUstawieniaWalut = u.Przycisk("bUstawieniaWalut", "10 USTAWIENIA WALUT");
  bUstawieniaWalut->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bUstawieniaWalutClick);
  bUstawieniaWagi = u.Przycisk("bUstawieniaWagi", "11 USTAWIENIA WAGI");
  bUstawieniaWagi->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bUstawieniaWagiClick);
  bUstawieniaKodow = u.Przycisk("bUstawieniaKodow", "12 USTAWIENIA KODÓW KRESKOWYCH");
  bUstawieniaKodow->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bUstawieniaKodowClick);
  bUstawieniaParagonu = u.Przycisk("bUstawieniaParagonu", "13 USTAWIENIA PARAGONU");
  bUstawieniaParagonu->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bUstawieniaParagonuClick);
  cbBlokada = u.TakNie("cbBlokada", "14 BLOKADA OTWARCIA SZUFLADY");
  cbOtwarcieSzuflady = u.TakNie("cbOtwarcieSzuflady", "15 OTWARCIE SZUFLADY PO WYPŁACIE");
  // The upper limit 999999999 still fits in an int.
  seMaxGotSzuf = u.Spin("seMaxGotSzuf", "16 MAKSYMALNA GOTÓWKA W SZUFLADZIE", 0, 999999999);
  cbKontrolaLicznikow = u.TakNie("cbKontrolaLicznikow", "17 KONTROLA LICZNIKÓW");
  cbNadpisywanie = u.TakNie("cbNadpisywanie", "18 NADPISYWANIE LICZNIKÓW");
  cbKontrolaBufora = u.TakNie("cbKontrolaBufora", "19 KONTROLA BUFORA POZYCJI");
  cbProgramMagazynowy = u.TakNie("cbProgramMagazynowy", "20 PROGRAM MAGAZYNOWY");
  cbUprWplWypl = u.TakNie("cbUprWplWypl", "21 UPROSZCZONE WPŁATY/WYPŁATY");
  cbPodpisyWplWypl = u.TakNie("cbPodpisyWplWypl", "22 PODPISY WPŁAT/WYPŁAT");
  cbWydrukSp = u.TakNie("cbWydrukSp", "23 WYDRUK WSZYSTKICH SPRZEDAŻY");
  cbPominWydruk = u.TakNie("cbPominWydruk", "24 POMIŃ WYDRUK DANYCH");
  cbOdczytPC = u.TakNie("cbOdczytPC", "25 OBOWIĄZKOWY ODCZYT PRZEZ PC");
  cbSprzedawcy = u.TakNie("cbSprzedawcy", "26 OPCJA SPRZEDAWCÓW");
  bDzwiekWysw = u.Przycisk("bDzwiekWysw", "27 DŹWIĘK I WYŚWIETLACZE");
  bDzwiekWysw->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bDzwiekWyswClick);
}

void TfUstawieniaKestrNowa::UtworzStroneKomunikacji() {
  // Captions here are 220 wide, so this column's controls start at x 232.
  Uklad u(tsKomunikacja, 8, 220);
  cbSzybkosc =
      u.Combo("cbSzybkosc", "1 SZYBKOŚĆ TRANSMISJI",
              {"1 9600  bitów/s", "2 19200 bitów/s", "3 28800 bitów/s", "4 57600 bitów/s"});
  cbRodzajTransmisji = u.Combo("cbRodzajTransmisji", "2 RODZAJ TRANSMISJI",
                               {"1 BEZPOŚREDNIA", "2 PRZEZ MODEM", "3 PRZEZ LAN/WAN"});
  eIdent = u.Edit("eIdent", "3 IDENTYFIKATOR KASY", 16);
  // The identifier starts as sixteen zeros, which fills its 16-character limit.
  eIdent->setTextProp("0000000000000000");
  eHasloDostepu = u.Edit("eHasloDostepu", "4 HASŁO DOSTĘPU DO KASY", 8);
  eHasloDostepu->setPasswordChar('*');
  // The access password is limited to 8 characters, shown as asterisks, and starts with the value
  // from DomyslneHasloModemu.
  eHasloDostepu->setTextProp(DomyslneHasloModemu());
  // Separates the transfer settings from the modem settings that follow.
  u.Odstep();
  seDzwonkow = u.Spin("seDzwonkow", "1 LICZBA DZWONKÓW", 1, 9);
  cbTypModemu = u.Combo("cbTypModemu", "2 TYP MODEMU", {"PSTN (ANALOGOWY)", "GSM", "UŻYTKOWNIKA"});
  u.Odstep();
  u.Etykieta("6 USTAWIENIA LAN/WAN");
  // The caption above does not advance the row, so this gap moves the address rows below it.
  u.Odstep(25);
  // Each address row is a caption plus a 120-wide IP editor placed through Kontrolka.
  const auto Adres = [&u](const std::string& Nazwa, const std::string& Tekst) {
    u.Etykieta(Tekst);
    return u.Kontrolka(new TIPAddrEdit(u.Strona()), Nazwa, 120);
  };
  IPKasy = Adres("IPKasy", "1 ADRES IP KASY");
  MaskaPodsieci = Adres("MaskaPodsieci", "2 MASKA PODSIECI");
  // The port range is 1 to 65533, inclusive.
  sePort = u.Spin("sePort", "3 NUMER PORTU TCP", 1, 65533);
  Brama = Adres("Brama", "4 ADRES IP BRAMY");
  IPDocelowe = Adres("IPDocelowe", "5 OGRANICZ IP DOCELOWY");

  // The user-defined modem configuration has controls that nothing shows.
  Uklad m(tsKomunikacja, 500, 160);
  // A second layout at x 500 with 160-wide captions puts its controls at x 664; all of it is
  // hidden by the loop at the end of this method.
  TLabel* lNazwa = m.Etykieta("NAZWA KONFIGURACJI MODEMU ");
  eNazwaKonfiguracji = m.Edit("eNazwaKonfiguracji", "", 12);
  eNazwaKonfiguracji->setTextProp("KONFIGURACJA");
  TLabel* lKonfig = m.Etykieta("KONFIG");
  // Eight flags b0 to b7 in two rows of four, 40 pixels apart, starting at x 664; only b0 and b1
  // start checked. For example, k = 5 lands at x 704, one 25-pixel row below the current top.
  for (int k = 0; k < 8; ++k) {
    cb[k] = new TCheckBox(tsKomunikacja);
    cb[k]->setName("cb" + std::to_string(k));
    cb[k]->setCaption("b" + std::to_string(k));
    cb[k]->SetBounds(664 + 40 * (k % 4), m.Gora() + 25 * (k / 4), 40, 20);
    cb[k]->setCheckedProp(k < 2);
    cb[k]->setVisibleProp(false);
  }
  // The checkboxes were placed by hand, so this skips past their two rows.
  m.Odstep(50);
  // Start values for records 1 to 15, read as Poczatkowe[k - 1].
  static const char* const Poczatkowe[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                           "9", "0", "1", "2", "3", "4", "5"};
  // eRekord is indexed 1 to 15; element 0 is not filled here.
  for (int k = 1; k <= 15; ++k) {
    eRekord[k] = m.Edit("e" + std::to_string(k), "REKORD " + std::to_string(k), 18);
    eRekord[k]->setTextProp(Poczatkowe[k - 1]);
    eRekord[k]->OnKeyPress = [this](TObject* s, char& k) { e1KeyPress(s, k); };
    eRekord[k]->OnChange = Zdarzenie(this, &TfUstawieniaKestrNowa::e1Change);
  }
  // The remaining-characters caption does not advance the row, hence the 25-pixel gap after it.
  lPozostalo = m.Etykieta("Pozostało 113 znaków");
  lPozostalo->setName("lPozostalo");
  m.Odstep(25);
  bZapisModem = m.Przycisk("bZapisModem", "Zapis ust. modem");
  bZapisModem->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bZapisModemClick);
  bOdczyt = m.Przycisk("bOdczyt", "Odczyt ust.modem");
  bOdczyt->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bOdczytClick);
  // Hides every widget of this page whose left edge is at x 500 or more, which covers the whole
  // second column. A control added to the left column must stay left of x 500, or it is hidden
  // too.
  for (QObject* o : tsKomunikacja->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->x() >= 500) w->setVisible(false);
  }
  (void)lNazwa;
  (void)lKonfig;
}

void TfUstawieniaKestrNowa::UtworzStroneWalut() {
  // The 40-pixel caption column leaves room for the number, the three-letter name and the rate in
  // one row.
  Uklad u(tsUstawieniaWalut, 8, 40);
  // The head spans the name and the rate columns.
  TLabel* Naglowek = u.Etykieta(" NAZWA      KURS WYMIANY");
  // Widened to 230 so the head spans the name and rate columns.
  Naglowek->SetBounds(Naglowek->x(), Naglowek->y(), 230, Naglowek->height());
  u.Odstep(25);
  // eWaluta and FSE are indexed 1 to 8, matching the row captions 01 to 08.
  for (int i = 1; i <= 8; ++i) {
    u.Etykieta("0" + std::to_string(i));
    eWaluta[i] = new TEdit(tsUstawieniaWalut);
    eWaluta[i]->setName("eWaluta" + std::to_string(i));
    eWaluta[i]->setMaxLength(3);
    ShowAsDataText(eWaluta[i]);
    // The name edit goes into the current row by hand, at x 52, before Kontrolka below advances
    // the row.
    eWaluta[i]->SetBounds(52, u.Gora(), 50, 22);
    eWaluta[i]->OnKeyPress = [this](TObject* s, char& k) { eWaluta1KeyPress(s, k); };
    // Kontrolka positions the rate at x 52 and advances the row; it is then moved to x 110, next
    // to the name edit.
    FSE[i] = u.Kontrolka(new TFloatSpinEdit(tsUstawieniaWalut), "FSE" + std::to_string(i), 120);
    FSE[i]->setLeft(110);
    FSE[i]->setMaxLength(9);
    FSE[i]->setMaxValue(99999999);
    FSE[i]->setIncrement(1);
    QFont f = FSE[i]->font();
    f.setBold(true);
    FSE[i]->setFont(f);
    FSE[i]->setValue(0);
    // Records the rate's text, under the same index i, at the moment the field gains focus, before
    // any edit.
    FSE[i]->OnEnter = [this, i](TObject*) { kursPrzedWejsciem_[i] = FSE[i]->Text(); };
    FSE[i]->OnExit = [this](TObject* s) { FSE1Exit(s); };
  }
  // The second column starts at x 300 with 300-wide captions, so its controls sit at x 604, and
  // its rows start again at y 8.
  Uklad p(tsUstawieniaWalut, 300, 300);
  cbReszta = p.TakNie("cbReszta", "2 RESZTA W WALUCIE");
  cbRownowartosc = p.TakNie("cbRownowartosc", "3 WYDRUK RÓWNOWARTOŚCI");
  cbWalutaRownowartosci = p.Combo("cbWalutaRownowartosci", "WALUTA RÓWNOWARTOŚCI",
                                  {"01", "02", "03", "04", "05", "06", "07", "08"}, 80);
  p.Etykieta("4 DEFINICJA WALUTY EWIDENCYJNEJ");
  cbDataBrak = p.Kontrolka(new TCheckBox(tsUstawieniaWalut), "cbDataBrak", 80);
  cbDataBrak->setCaption("brak");
  // The captions of the currency-change fields are kept in lZmianaWaluty[0..5] alongside their
  // controls.
  lZmianaWaluty[0] = p.Etykieta("DATA ZMIANY");
  dtDataZmiany = p.Kontrolka(new TDateTimePicker(tsUstawieniaWalut), "dtDataZmiany", 120);
  lZmianaWaluty[1] = p.Etykieta("GODZINA ZMIANY");
  dtGodzinaZmiany = p.Kontrolka(new TTimePicker(tsUstawieniaWalut), "dtGodzinaZmiany", 80);
  lZmianaWaluty[2] = p.Etykieta("NAZWA WALUTY");
  eNazwaWaluty = p.Kontrolka(new TEdit(tsUstawieniaWalut), "eNazwaWaluty", 60);
  eNazwaWaluty->setMaxLength(3);
  ShowAsDataText(eNazwaWaluty);
  eNazwaWaluty->OnKeyPress = [this](TObject* s, char& k) { eWaluta1KeyPress(s, k); };
  lZmianaWaluty[3] = p.Etykieta("PRZELICZANIE CEN");
  // These combos go through Kontrolka rather than Combo, so their style and items are set after
  // all of them are made.
  cbPrzeliczanieCen = p.Kontrolka(new TComboBox(tsUstawieniaWalut), "cbPrzeliczanieCen", 120);
  lZmianaWaluty[4] = p.Etykieta("WALUTA PRZELICZENIA");
  cbWalutaPrzeliczenia = p.Kontrolka(new TComboBox(tsUstawieniaWalut), "cbWalutaPrzeliczenia", 80);
  lZmianaWaluty[5] = p.Etykieta("KASOWANIE NIEFISKALNYCH LICZNIKÓW");
  cbKasowanieLicznikow = p.Kontrolka(new TComboBox(tsUstawieniaWalut), "cbKasowanieLicznikow", 120);
  for (TComboBox* c : {cbPrzeliczanieCen, cbKasowanieLicznikow}) {
    c->setStyle(csDropDownList);
    c->Items().Add("TAK");
    c->Items().Add("NIE");
  }
  cbWalutaPrzeliczenia->setStyle(csDropDownList);
  // Conversion currencies 01 to 08 match the eight currency rows.
  for (int i = 1; i <= 8; ++i) cbWalutaPrzeliczenia->Items().Add("0" + std::to_string(i));
  // The handler is attached after the combos are filled, once the whole currency-change group
  // exists.
  cbDataBrak->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::cbDataBrakClick);
}

void TfUstawieniaKestrNowa::UtworzStroneWagi() {
  Uklad u(tsUstawieniawagi, 8, 260);
  // Scale types are chosen by item index, which matches the leading number of each text minus one.
  cbTypWagi = u.Combo("cbTypWagi", "1 TYP WAGI",
                      {"1 NELBO GORLO/GORLO K", "2 ANGEL AP1-15xx PODST.",
                       "3 ANGEL AP1-15xx ROZSZ.", "4 CAMPESA PROT. 14", "5 INTERFEJS ASTER 1200",
                       "6 INTERFEJS ASTER 9600", "7 TURKUS", "8 AGAT", "9 MEDESA PRICE/COUNT"},
                      240);
  cbWagGorlo = u.Combo("cbWagGorlo", "2 SYSTEM WAG GORLO", {"WŁĄCZONY", "WYŁĄCZONY"}, 140);
  cbWprowadzaniewagi =
      u.Combo("cbWprowadzaniewagi", "3 WPROWADZANIE WAGI", {"DOZWOLONE", "ZABRONIONE"}, 140);
  cbBlokadaKlawiszWaga = u.TakNie("cbBlokadaKlawiszWaga", "4 BLOKADA WPROWADZANIA Z WAGI");
  cbSposobDowazania =
      u.Combo("cbSposobDowazania", "5 SPOSÓB DOWAŻANIA",
              {"1 UKŁAD: <- / NAZWA", "2 UKŁAD: NAZWA / <-", "3 UKŁAD: <- / ->"}, 240);
}

void TfUstawieniaKestrNowa::UtworzStroneKodow() {
  Uklad u(tsUstawieniaKodowKreskowych, 8, 260);
  // The head names the two columns of prefixes too.
  u.Etykieta("1 PRZEDROSTKI KODÓW KRESKOWYCH        Z ILOŚCIĄ        Z CENĄ")->setWidth(440);
  u.Odstep(25);
  // Each pair is a quantity prefix at x 272 and a price prefix at x 372, under the two column
  // heads, each limited to 2 characters. The row is advanced by 25 here, not by KrokWiersza.
  auto Para = [&](TEdit*& I, TEdit*& C, int n) {
    I = new TEdit(tsUstawieniaKodowKreskowych);
    I->setName("I" + std::to_string(n));
    C = new TEdit(tsUstawieniaKodowKreskowych);
    C->setName("C" + std::to_string(n));
    I->SetBounds(272, u.Gora(), 40, 22);
    C->SetBounds(372, u.Gora(), 40, 22);
    I->setMaxLength(2);
    C->setMaxLength(2);
    ShowAsDataText(I);
    ShowAsDataText(C);
    u.Odstep(25);
  };
  Para(I1, C1, 1);
  Para(I2, C2, 2);
  Para(I3, C3, 3);
  cbCyfraKontrolna = u.TakNie("cbCyfraKontrolna", "2 CYFRA KONTROLNA");
  cbDlugoscKodow =
      u.Combo("cbDlugoscKodow", "3 DŁUGOŚĆ KODÓW Z CENĄ/WAGĄ", {"1   6 CYFR", "2   7 CYFR"}, 140);
  cbKodNaParagon = u.TakNie("cbKodNaParagon", "4 KOD KRESKOWY NA PARAGON");
}

void TfUstawieniaKestrNowa::UtworzStroneParagonu() {
  Uklad u(tsUstawieniaParagonu, 8, 300);
  cbTrybKomputerowy = u.TakNie("cbTrybKomputerowy", "01 TRYB KOMPUTEROWY SPRZEDAŻY");
  cbKolejnosc = u.Combo("cbKolejnosc", "02 KOLEJNOŚĆ WYBORU TOWARU",
                        {"1 NUMER, KOD KRESKOWY", "2 KOD KRESKOWY, NUMER", "3 TYLKO NUMER TOWARU",
                         "4 TYLKO KOD KRESKOWY"},
                        200);
  cbSprzedazNazwa =
      u.Combo("cbSprzedazNazwa", "03 SPRZEDAŻ WEDŁUG NAZWY", {"DOZWOLONA", "ZABRONIONA"}, 140);
  cbZmiennaCena = u.Combo("cbZmiennaCena", "04 ZMIENNA CENA", {"DOZWOLONA", "ZABRONIONA"}, 140);
  cbJednostki = u.TakNie("cbJednostki", "05 DRUKOWANIE JEDNOSTEK");
  cbWprowadzanieKwot = u.TakNie("cbWprowadzanieKwot", "06 WPROWADZANIE KWOT BEZ PRZECINKA");
  bRabatyNarzuty = u.Przycisk("bRabatyNarzuty", "07 RABATY I NARZUTY");
  bRabatyNarzuty->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bRabatyNarzutyClick);
  seMaxSumaParag = u.Spin("seMaxSumaParag", "08 MAKSYMALNA SUMA PARAGONU", 0, 999999999);
  cbObKwota = u.TakNie("cbObKwota", "09 OBOWIĄZEK WPISANIA ZAPŁATY");
  cbPlatnoscBonem = u.TakNie("cbPlatnoscBonem", "10 PŁATNOŚĆ 4 JEST BONEM TOWAROWYM");
  cbPlatnoscKonczy = u.TakNie("cbPlatnoscKonczy", "11 PŁATNOŚĆ KOŃCZY PARAGON");
  cbPotwierdzenie = u.TakNie("cbPotwierdzenie", "12 POTWIERDZENIE PŁATNOŚCI KLAW. <ZATW.>");
  cbWlaczenieDodatkow = u.TakNie("cbWlaczenieDodatkow", "13 WŁĄCZENIE DODATKÓW");
  cbDodatek = u.Combo(
      "cbDodatek", "14 DODATEK",
      {"01 ZAPRASZAMY PONOWNIE", "02 ZAPRASZAMY", "03 DZIĘKUJEMY", "04 DZIĘKUJEMY I ZAPRASZAMY",
       "05 DZIĘKUJEMY I ZAPRASZAMY PONOWNIE", "06 DZIĘKUJEMY ZA ZAKUPY W NASZYM SKLEPIE",
       "07 DZIĘKUJEMY I ŻYCZYMY WESOŁYCH ŚWIĄT", "08 ZAPRASZAMY NA PROMOCYJNE ZAKUPY",
       "09 U NAS Z KARTĄ STAŁEGO KLIENTA TANIEJ", "10 ZACHOWAJ PARAGON DO REKLAMACJI"},
      300);
  cbKarty = u.Combo("cbKarty", "15 KARTY RABATOWE KRESKOWE", {"WŁĄCZONE", "WYŁĄCZONE"}, 140);
  bDefinicjaKart = u.Przycisk("bDefinicjaKart", "16 DEFINICJA KART RABATOWYCH");
  bDefinicjaKart->OnClick = Zdarzenie(this, &TfUstawieniaKestrNowa::bDefinicjaKartClick);
  cbBonus = u.Combo("cbBonus", "17 CZYTNIK KART BONUS", {"WŁĄCZONY", "WYŁĄCZONY"}, 140);
  // The caption shares its row with the checkboxes below. Payments 2 to 7 are spaced 95 pixels
  // apart from x 312, so payment 7 sits at x 787; elements 0 and 1 of cbPlatnosc are not set here.
  u.Etykieta("18 PŁATNOŚCI TERMINALA");
  for (int i = 2; i <= 7; ++i) {
    cbPlatnosc[i] = new TCheckBox(tsUstawieniaParagonu);
    cbPlatnosc[i]->setName("cbPlatnosc" + std::to_string(i));
    cbPlatnosc[i]->setCaption("Płatność " + std::to_string(i));
    cbPlatnosc[i]->SetBounds(312 + 95 * (i - 2), u.Gora(), 92, 20);
  }
  // The checkboxes were placed by hand, so the row is advanced here.
  u.Odstep(25);
  seSygnal = u.Spin("seSygnal", "20 SYGNAŁ CO N-TY PARAGON", 0, 9999);
  cbKontrolaSzuflady = u.TakNie("cbKontrolaSzuflady", "21 KONTROLA SZUFLADY");
  cbKluczKierownika = u.TakNie("cbKluczKierownika", "22 KASOWANIE POZYCJI Z KLUCZEM KIEROWNIKA");
  cbAnulowanie = u.TakNie("cbAnulowanie", "23 ANULOWANIE  Z KLUCZEM");
  cbSprzedazZKluczem = u.Combo("cbSprzedazZKluczem", "24 SPRZEDAŻ Z KLUCZEM KIEROWNIKA",
                               {"DOZWOLONA", "ZABRONIONA"}, 140);
  cbWylaczeniePoParagonie =
      u.TakNie("cbWylaczeniePoParagonie", "25 WYŁĄCZENIE KASJERA PO PARAGONIE");
  seWylPoCzasie = u.Spin("seWylPoCzasie", "26 WYŁĄCZENIE KASJERA PO CZASIE", 0, 990);
  // The arrows move the 0 to 990 value in steps of 10.
  seWylPoCzasie->setIncrement(10);
  cbDrukarkaZamowien = u.TakNie("cbDrukarkaZamowien", "27 DRUKARKA ZAMÓWIEŃ");
}

void TfUstawieniaKestrNowa::UtworzStroneDzwieku() {
  Uklad u(tsDzwiekIWyswietlacze, 8, 260);
  seGlosnosc = u.Spin("seGlosnosc", "1 GŁOŚNOŚĆ", 0, 8);
  cbRodzajWygaszacza =
      u.Combo("cbRodzajWygaszacza", "2 RODZAJ WYGASZACZA",
              {"1 BRAK WYGASZACZA", "2 WYŚWIETLENIE ZEGARA", "3 WYGASZACZ TEKSTOWY"}, 220);
  seKontrast = u.Spin("seKontrast", "3 KONTRAST", 0, 16);
  seJasnosc = u.Spin("seJasnosc", "4 JASNOŚĆ", 0, 16);
  cbSposobWyswietlenia =
      u.Combo("cbSposobWyswietlenia", "5 SPOSÓB WYŚWIETLENIA", {"POZYTYW", "NEGATYW"}, 120);
  // All three display lines offer the same 13 texts, including an empty one at item 11, so item
  // indexes match across the three combos.
  auto Linia = [&](const std::string& Nazwa, const std::string& Tekst) {
    return u.Combo(
        Nazwa, Tekst,
        {"DZIĘKUJEMY", "ŻYCZYMY", "DZIĘKUJEMY I ZAPRASZAMY", "ZAPRASZAMY PONOWNIE", "PONOWNIE",
         "DZIĘKUJEMY ZA ZAKUPY", "W NASZYM SKLEPIE", "ŻYCZYMY WESOŁYCH ŚWIĄT",
         "SZCZĘŚLIWEGO NOWEGO ROKU", "ZAPRASZAMY NA ZAKUPY", "DO NASZEGO SKLEPU", "", "ZAPRASZAMY"},
        260);
  };
  cbPierwsza = Linia("cbPierwsza", "6 PIERWSZA LINIA");
  cbDruga = Linia("cbDruga", "7 DRUGA LINIA");
  cbTrzecia = Linia("cbTrzecia", "8 TRZECIA LINIA");
}

void TfUstawieniaKestrNowa::UtworzStroneRabatow() {
  Uklad u(tsRabatyNarzuty, 8, 300);
  seRabat = u.Spin("seRabat", "1 MAKSYMALNY RABAT", 0, 100);
  seNarzut = u.Spin("seNarzut", "2 MAKSYMALNY NARZUT", 0, 100);
  csSpecjalny = u.TakNie("csSpecjalny", "3 RABAT/NARZUT SPECJALNY");
  cbKwotowy = u.TakNie("cbKwotowy", "4 KWOTOWY NA POZYCJĘ");
  cbKwotowyAut = u.TakNie("cbKwotowyAut", "5 KWOTOWY  I  AUTOMATYCZNY NA PARAGON");
  seOgrRabatu = u.Spin("seOgrRabatu", "6 OGRANICZENIE RABATU", 0, 100);
  seOgrNarzutu = u.Spin("seOgrNarzutu", "7 OGRANICZENIE NARZUTU", 0, 100);
  // Three columns and 100 rows, with row 0 and column 0 fixed, leave rows 1 to 99 for the groups
  // that FormCreate numbers.
  sgRabatNarzut = new TStringGrid(tsRabatyNarzuty);
  sgRabatNarzut->setName("sgRabatNarzut");
  sgRabatNarzut->SetBounds(8, u.Gora() + 8, 300, 380);
  sgRabatNarzut->setColCount(3);
  sgRabatNarzut->setRowCount(100);
  sgRabatNarzut->setFixedRows(1);
  sgRabatNarzut->setFixedCols(1);
  sgRabatNarzut->setDefaultColWidth(50);
  sgRabatNarzut->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                         goRangeSelect, goEditing, goAlwaysShowEditor});
  // The edit mask and the typed text for each cell come from the grid handlers, by column and row.
  sgRabatNarzut->OnGetEditMask = [this](TObject* s, int c, int r, std::string& v) {
    sgRabatNarzutGetEditMask(s, c, r, v);
  };
  sgRabatNarzut->OnSetEditText = [this](TObject* s, int c, int r, const std::string& v) {
    sgRabatNarzutSetEditText(s, c, r, v);
  };
  sgRabatNarzut->OnKeyPress = [this](TObject* s, char& k) { sgRabatNarzutKeyPress(s, k); };
  // Key-release events are routed to sgRabatNarzutKeyDown.
  sgRabatNarzut->OnKeyUp = [this](TObject* s, Word& k, TShiftState sh) {
    sgRabatNarzutKeyDown(s, k, sh);
  };
}

void TfUstawieniaKestrNowa::UtworzStroneBitowa() {
  // Captions are 560 wide to hold the long texts of this page, so the controls start at x 572.
  Uklad u(tsUstawieniaBitowe, 8, 560);
  cbModulRozszerzen = u.TakNie("cbModulRozszerzen", "MODUŁ ROZSZERZEŃ");
  cbPlatnosciXeq = u.TakNie("cbPlatnosciXeq", "PŁATNOŚCI FORMAT XEQ W BUFORZE POZYCJI");
  cbPlatnoscKestr =
      u.Combo("cbPlatnoscKestr",
              "PŁATNOŚCI FORMAT PEMU E/NUVO QOZ (E),/KESTR JYN/QOZ (E)  W BUFORZE POZYCJI",
              {"NIE", "RAZEM Z GOTÓWKĄ", "OPRÓCZ GOTÓWKI"}, 180);
}

void TfUstawieniaKestrNowa::FormCreate(TObject*) {
  // Rows 1 to 99 get their group number, with a leading space below 10 so every number is two
  // characters wide (" 7", "42"); both limits start at 100.
  for (int r = 1; r <= 99; ++r) {
    sgRabatNarzut->setCells(0, r, r < 10 ? " " + std::to_string(r) : std::to_string(r));
    sgRabatNarzut->setCells(1, r, "100");
    sgRabatNarzut->setCells(2, r, "100");
  }
  sgRabatNarzut->setCells(0, 0, "GRUPA");
  sgRabatNarzut->setCells(1, 0, "OGR. RABATU %");
  sgRabatNarzut->setCells(2, 0, "OGR. NARZUTU %");
  // Only the two limit columns are widened; the group column keeps the 50-pixel default width.
  sgRabatNarzut->setColWidths(1, 90);
  sgRabatNarzut->setColWidths(2, 90);
  // The date and time pickers start from one reading of Now, so they show the same moment.
  const TDateTime Teraz = Now();
  dtDataZmiany->setDate(Teraz);
  dtGodzinaZmiany->setTime(Teraz);
  // The three communication combos start at their first item.
  cbSzybkosc->setItemIndex(0);
  cbRodzajTransmisji->setItemIndex(0);
  cbTypModemu->setItemIndex(0);
}

// Disables the file and register transfer buttons; bDomyslne is not among them and stays enabled.
void TfUstawieniaKestrNowa::WylaczKlawisze() {
  for (TButton* b : {bOdczytajZPliku, KlawZapisz, bZapisDoKasy, bOdczytZKasy}) b->setEnabled(false);
}

void TfUstawieniaKestrNowa::WlaczKlawisze() {
  for (TButton* b : {bOdczytajZPliku, KlawZapisz, bZapisDoKasy, bOdczytZKasy}) b->setEnabled(true);
}

// Forwards the click to the main window's header action when that service exists; otherwise
// nothing happens.
void TfUstawieniaKestrNowa::b01WprowadzanieUzytkownikaClick(TObject*) {
  if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->Kliknij(TKlawiszOknaGlownego::Naglowek);
}
// Page index 1 is tsKomunikacja, by the order of creation in the constructor.
void TfUstawieniaKestrNowa::bKomunikacjaZPCClick(TObject*) {
  pcKestrNowa->setActivePageIndex(1);
}
// Page index 2 is tsUstawieniaWalut.
void TfUstawieniaKestrNowa::bUstawieniaWalutClick(TObject*) {
  pcKestrNowa->setActivePageIndex(2);
}
// Page index 3 is tsUstawieniawagi.
void TfUstawieniaKestrNowa::bUstawieniaWagiClick(TObject*) {
  pcKestrNowa->setActivePageIndex(3);
}
// Page index 4 is tsUstawieniaKodowKreskowych.
void TfUstawieniaKestrNowa::bUstawieniaKodowClick(TObject*) {
  pcKestrNowa->setActivePageIndex(4);
}
// Page index 5 is tsUstawieniaParagonu.
void TfUstawieniaKestrNowa::bUstawieniaParagonuClick(TObject*) {
  pcKestrNowa->setActivePageIndex(5);
}
// Page index 6 is tsDzwiekIWyswietlacze.
void TfUstawieniaKestrNowa::bDzwiekWyswClick(TObject*) {
  pcKestrNowa->setActivePageIndex(6);
}
// Page index 7 is tsRabatyNarzuty, reached from the receipt page's button rather than the general
// page.
void TfUstawieniaKestrNowa::bRabatyNarzutyClick(TObject*) {
  pcKestrNowa->setActivePageIndex(7);
}
