// Connection page: the parameters KONFIG.TXT is written from, laid out per connection kind.
#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/modkonf.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_komunik_pliki.h"
#include "devicelink/s_komunik_ustawienia.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

namespace {
// Indices into GrupaMux's items in the order UtworzStroneKomunikacji adds them: 2 is the modem
// entry, 3 the multiplexer switch and 5 the LAN entry. kSzybkosc28800 is the 28800 entry of
// GrupaSzybkosc.
constexpr int kPolaczenieModemowe = 2;
constexpr int kPrzelacznikMultiplekserow = 3;
constexpr int kLAN = 5;
constexpr int kSzybkosc28800 = 2;

// Tops of the three buttons and heights of the frame around the parameters.
constexpr int kGoraKlawiszyZwarta = 193;
constexpr int kGoraKlawiszyWysoka = 336;
// The compact height fits the direct and multiplexer kinds. The modem and LAN heights go with
// kGoraKlawiszyWysoka, so the buttons sit below the extra rows.
constexpr int kBevelZwarty = 169;
constexpr int kBevelModem = 320;
constexpr int kBevelLAN = 306;

template <class T>
T* Utworz(QWidget* rodzic, const char* nazwa, int l, int t, int w, int h) {
  // The widget is created with rodzic as its parent, so the page owns it and no caller deletes it.
  auto* c = new T(rodzic);
  c->setName(nazwa);
  c->SetBounds(l, t, w, h);
  return c;
}

TLabel* Etykieta(QWidget* rodzic, const char* nazwa, const std::string& tekst, int l, int t,
                 int w = 230) {
  // Labels have a fixed height of 16. Only the width varies, and it defaults to 230.
  auto* e = Utworz<TLabel>(rodzic, nazwa, l, t, w, 16);
  e->setCaption(tekst);
  return e;
}

TSpinEdit* Spin(QWidget* rodzic, const char* nazwa, int l, int t, int min, int max, int wartosc) {
  // The bounds are set before the value, so the starting value is placed within the range given
  // here.
  auto* s = Utworz<TSpinEdit>(rodzic, nazwa, l, t, 80, 22);
  s->setMinValue(min);
  s->setMaxValue(max);
  s->setValueProp(wartosc);
  return s;
}

// The chosen channel survives a change of the channel count where it still exists.
void UstawKanaly(TRadioGroup* g, int ile, int kolumny) {
  // The list is rebuilt only when the count changes, but the column count is set every time. With
  // channel 6 chosen (index 5) and a drop to 4 channels, min(5, 3) keeps channel 4. With no
  // selection (-1), there is still none.
  if (g->Items().Count() != ile) {
    const int kanal = g->ItemIndex();
    g->Items().Clear();
    for (int i = 1; i <= ile; ++i) g->Items().Add(IntToStr(i));
    g->setItemIndex(std::min(kanal, ile - 1));
  }
  g->setColumns(kolumny);
}

void Pokaz(bool widoczne, std::initializer_list<QWidget*> kontrolki) {
  for (QWidget* k : kontrolki) k->setVisible(widoczne);
}

// Lines of KONFIG.TXT that the library's reader takes as data lines.
std::vector<std::string> LinieKonfigTxt() {
  std::vector<std::string> linie;
  // A missing file or one the library cannot open gives an empty list. The caller then leaves the
  // register list untouched.
  if (!FileExists(NazwaPlikuKonfig)) return linie;
  int32_t uchwyt = 0;
  TypBCString nazwa = String2BCString(NazwaPlikuKonfig);
  if (!_OtwartoPlik(&uchwyt, nazwa.data(), 0)) return linie;
  while (!_Moje_feof(uchwyt)) {
    TypBCString linia{};
    bool koniec = false;
    // A failed read ends the list. So does a read that reports the end, and that line is dropped
    // as well.
    if (!_OdczytanoZPlikuLinieDanych(uchwyt, linia.data(), &koniec) || koniec) break;
    linie.push_back(StringBC2String(linia));
  }
  // The handle is closed on every path that opened it, including an early break.
  _ZamknieciePliku(&uchwyt);
  return linie;
}
}  // namespace

void TOknoGlowne::UtworzStroneKomunikacji() {
  QWidget* s = tsKomunikacja;
  // Several controls share a position, and GrupaMuxClick shows one of each pair per connection
  // kind: the two port labels and spins at 432, the phone and address edits at 16,202, and the two
  // password edits at 324,202.
  Bevel1 = Utworz<TBevel>(s, "Bevel1", 8, 8, 732, kBevelZwarty);

  // The order of these items must match kPolaczenieModemowe, kPrzelacznikMultiplekserow and kLAN.
  GrupaMux = Utworz<TRadioGroup>(s, "GrupaMux", 16, 16, 300, 153);
  GrupaMux->setCaption("Połą&czenie");
  for (const char* p :
       {"bezpośrednie", "multiplekser 4-kanałowy", "modem", "przełącznik multiplekserów",
        "multiplekser 8-kanałowy", "multiplekser LAN/Kestr Qoz LAN/Pemu E"})
    GrupaMux->Items().Add(p);

  GrupaKanal = Utworz<TRadioGroup>(s, "GrupaKanal", 324, 16, 100, 153);
  GrupaKanal->setCaption("K&anał ");

  GrupaSzybkosc = Utworz<TRadioGroup>(s, "GrupaSzybkosc", 432, 16, 170, 72);
  GrupaSzybkosc->setCaption("Szy&bkość transmisji");
  // Index 0 to 3 means 9600, 19200, 28800 and 57600. UstawParametryKomunikacjiWOknieGlownym and
  // KlawZapisClick map rates through these same indices.
  for (const char* p : {"9600", "19200", "28800 ", "57600"}) GrupaSzybkosc->Items().Add(p);
  GrupaSzybkosc->setColumns(2);

  lPortSzeregowy = Etykieta(s, "lPortSzeregowy", "Port szeregowy", 432, 98, 100);
  sePortSzeregowy = Spin(s, "sePortSzeregowy", 432, 116, 1, 99, 1);
  // The TCP port takes the serial port's place on a LAN link.
  lPortTCP = Etykieta(s, "lPortTCP", "Port TCP", 432, 98, 100);
  sePortTCP = Spin(s, "sePortTCP", 432, 116, 1, 65535, 1001);
  lTimeout = Etykieta(s, "lTimeout", "Timeout", 522, 98, 70);
  WartoscTimeout = Spin(s, "WartoscTimeout", 522, 116, 5, 20, 5);
  Pokaz(false, {lPortTCP, sePortTCP, lTimeout, WartoscTimeout});

  lTypModemu = Etykieta(s, "lTypModemu", "Typ modemu", 432, 184, 220);
  cbModkonf = Utworz<TComboBox>(s, "cbModkonf", 432, 201, 220, 24);
  cbModkonf->setStyle(csDropDownList);
  for (const char* p : {"PSTN Prolink/ActionTec/GVC400", "GSM  Siemens", "Inny"})
    cbModkonf->Items().Add(p);
  lPin = Etykieta(s, "lPin", "PIN", 660, 184, 60);
  mePin = Utworz<TMaskEdit>(s, "mePin", 660, 202, 60, 22);
  mePin->setEditMask("0000;1;_");
  Pokaz(false, {lTypModemu, cbModkonf, lPin, mePin});

  lNrTelefonu = Etykieta(s, "lNrTelefonu", "Nr telefonu", 16, 184);
  LiniaNrTel = Utworz<TEdit>(s, "LiniaNrTel", 16, 202, 300, 22);
  LiniaNrTel->setMaxLength(24);
  rIP = Utworz<TEdit>(s, "rIP", 16, 202, 300, 22);
  rIP->setMaxLength(60);
  lHasloAutor = Etykieta(s, "lHasloAutor", "Hasło autoryzacji", 324, 184, 108);
  LiniaHasloAutor = Utworz<TEdit>(s, "LiniaHasloAutor", 324, 202, 100, 22);
  // LiniaHasloAutor holds the modem password and LiniaHasloAutor1 the LAN password, each with its
  // own default in UstawPoczatkoweParametryStrony.
  LiniaHasloAutor1 = Utworz<TEdit>(s, "LiniaHasloAutor1", 324, 202, 100, 22);
  for (TEdit* h : {LiniaHasloAutor, LiniaHasloAutor1}) {
    h->setMaxLength(8);
    h->setPasswordChar('*');
  }
  GrupaWybieranie = Utworz<TRadioGroup>(s, "GrupaWybieranie", 610, 16, 122, 72);
  GrupaWybieranie->setCaption("Wybi&eranie");
  GrupaWybieranie->Items().Add("tonowe");
  GrupaWybieranie->Items().Add("impulsowe");

  lTimSekwAT = Etykieta(s, "lTimSekwAT", "Timeout sekwencji AT", 16, 240);
  WartTimSekwAT = Spin(s, "WartTimSekwAT", 16, 258, 1, 999, 50);
  lTimNadDoMod = Etykieta(s, "lTimNadDoMod", "Timeout komunikacji z modemem", 324, 240, 250);
  WartTimNadDoMod = Spin(s, "WartTimNadDoMod", 324, 258, 1, 999, 10);
  lRetrans = Etykieta(s, "lRetrans", "Ilość retransmisji", 580, 240, 150);
  WartRetrans = Spin(s, "WartRetrans", 580, 258, 1, 99, 3);
  Pokaz(false, {lNrTelefonu, LiniaNrTel, rIP, lHasloAutor, LiniaHasloAutor, LiniaHasloAutor1,
                GrupaWybieranie, lTimSekwAT, WartTimSekwAT, lTimNadDoMod, WartTimNadDoMod, lRetrans,
                WartRetrans});

  // Filled with KONFIG.TXT lines by tsKomunikacjaShow. A choice here loads that line into the
  // page.
  cbWyborKasy = Utworz<TComboBox>(s, "cbWyborKasy", 610, 116, 122, 24);
  cbWyborKasy->setStyle(csDropDownList);
  cbWyborKasy->setVisible(false);

  // The buttons start at the compact top. GrupaMuxClick moves them down for modem and LAN.
  KlawPolacz = Utworz<TButton>(s, "KlawPolacz", 8, kGoraKlawiszyZwarta, 170, 27);
  KlawPolacz->setCaption("&Połącz z kasą");
  bRozlacz = Utworz<TButton>(s, "bRozlacz", 186, kGoraKlawiszyZwarta, 190, 27);
  bRozlacz->setCaption("&Rozłącz poł. modemowe");
  Button2 = Utworz<TButton>(s, "Button2", 384, kGoraKlawiszyZwarta, 220, 27);
  Button2->setCaption("&Zapis parametrów połączenia");

  lKatalog = Etykieta(s, "lKatalog", "Katalog danych", 8, 442, 200);
  eBiezacyKatalog = Utworz<TEdit>(s, "eBiezacyKatalog", 8, 460, 560, 24);
  // Read-only: the directory changes only through the dialog opened by SpeedButton1.
  eBiezacyKatalog->setReadOnly(true);
  SpeedButton1 = Utworz<TButton>(s, "SpeedButton1", 576, 460, 80, 24);
  SpeedButton1->setCaption("Zmień");

  // The defaults are set before any handler is attached, so these assignments run no handler.
  UstawPoczatkoweParametryStrony();
  GrupaMux->OnClick = [this](TObject* o) { GrupaMuxClick(o); };
  GrupaSzybkosc->OnClick = [this](TObject* o) { GrupaSzybkoscClick(o); };
  cbModkonf->OnChange = [this](TObject* o) { cbModkonfChange(o); };
  cbWyborKasy->OnChange = [this](TObject* o) { cbWyborKasyChange(o); };
  Button2->OnClick = [this](TObject* o) { Button2Click(o); };
  SpeedButton1->OnClick = [this](TObject* o) { SpeedButton1Click(o); };
  // What leads a call to another register: the port, channel, phone number or LAN address.
  for (TSpinEdit* e : {sePortSzeregowy, sePortTCP})
    e->OnChange = [this](TObject* o) { StronaKomunikacjiZmieniona(o); };
  for (TEdit* e : {LiniaNrTel, rIP}) {
    e->OnChange = [this](TObject* o) { StronaKomunikacjiZmieniona(o); };
    // The trimmed text at entry is kept, so that on exit PolaczenieWpisane acts only when the text
    // really changed.
    e->OnEnter = [this, e](TObject*) { PolaczeniePrzyWejsciu_ = Trim(e->Text()); };
    e->OnExit = [this](TObject* o) { PolaczenieWpisane(o); };
  }
  GrupaKanal->OnClick = [this](TObject* o) { StronaKomunikacjiZmieniona(o); };
}

void TOknoGlowne::GrupaMuxClick(TObject*) {
  const int rodzaj = GrupaMux->ItemIndex();
  // Shared by the modem and LAN layouts: the taller frame, the lowered buttons and the AT label
  // shown only for modem.
  auto wysoki = [this](int bevel, bool etykietaAT) {
    Bevel1->setHeight(bevel);
    for (TButton* b : {KlawPolacz, bRozlacz, Button2}) b->setTop(kGoraKlawiszyWysoka);
    lTimSekwAT->setVisible(etykietaAT);
  };
  if (rodzaj == kPolaczenieModemowe) {
    Pokaz(false, {lPortTCP, sePortTCP});
    cbModkonf->setVisible(true);
    lTypModemu->setVisible(true);
    // A modem kind with no modem type falls back to PSTN. cbModkonfChange then decides whether the
    // PIN is shown for that type.
    if (cbModkonf->ItemIndex() < 0) cbModkonf->setItemIndex(ModemPSTN);
    cbModkonfChange(cbModkonf);
    for (TButton* b : {bZmianaDzwonkow, bModemHaslo, bNumerWersji, btestat}) b->setEnabled(true);
    Pokaz(true, {lPortSzeregowy, sePortSzeregowy, LiniaNrTel});
    rIP->setVisible(false);
    // Modem at 28800 is refused. The kind goes back to direct and the method returns before the
    // tall layout and before StronaKomunikacjiZmieniona.
    if (GrupaSzybkosc->ItemIndex() == kSzybkosc28800) {
      Dzwiek();
      Application->MessageBox("Połączenie modemowe przy szybkości 28800 b/s nie jest możliwe",
                              "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
      GrupaMux->setItemIndex(0);
      return;
    }
    GrupaSzybkosc->setCaption("Szy&bkość transmisji z kasą");
    wysoki(kBevelModem, true);
    // A modem offers 8 channels in two columns, and LAN offers 4 in one column.
    UstawKanaly(GrupaKanal, 8, 2);
    lNrTelefonu->setCaption("Nr telefonu");
    lTimNadDoMod->setCaption("Timeout komunikacji z modemem");
    Pokaz(true, {lNrTelefonu, LiniaNrTel, lHasloAutor, LiniaHasloAutor, lRetrans, WartRetrans,
                 GrupaWybieranie, WartTimSekwAT, lTimNadDoMod, WartTimNadDoMod});
    LiniaHasloAutor1->setVisible(false);
  } else if (rodzaj == kLAN) {
    Pokaz(true, {lPortTCP, sePortTCP});
    Pokaz(false, {lPin, mePin, lTypModemu, cbModkonf});
    bZmianaDzwonkow->setEnabled(false);
    btestat->setEnabled(false);
    bModemHaslo->setEnabled(true);
    bNumerWersji->setEnabled(true);
    Pokaz(false, {lPortSzeregowy, sePortSzeregowy, LiniaNrTel});
    rIP->setVisible(true);
    GrupaSzybkosc->setCaption("Szy&bkość transmisji z kasą");
    wysoki(kBevelLAN, false);
    UstawKanaly(GrupaKanal, 4, 1);
    lNrTelefonu->setCaption("Adres IP/Nazwa symboliczna");
    lTimNadDoMod->setCaption("Timeout komunikacji z multiplekserem");
    Pokaz(true, {lNrTelefonu, lHasloAutor, LiniaHasloAutor1, lRetrans, WartRetrans, lTimNadDoMod,
                 WartTimNadDoMod});
    Pokaz(false, {LiniaHasloAutor, GrupaWybieranie, WartTimSekwAT, lTimSekwAT});
  } else {
    Pokaz(false, {lPortTCP, sePortTCP, lPin, mePin, lTypModemu, cbModkonf});
    for (TButton* b : {bZmianaDzwonkow, bModemHaslo, bNumerWersji, btestat}) b->setEnabled(false);
    Pokaz(true, {lPortSzeregowy, sePortSzeregowy});
    Pokaz(false, {LiniaHasloAutor1, rIP});
    GrupaSzybkosc->setCaption("Szy&bkość transmisji");
    lTimSekwAT->setVisible(false);
    for (TButton* b : {KlawPolacz, bRozlacz, Button2}) b->setTop(kGoraKlawiszyZwarta);
    Bevel1->setHeight(kBevelZwarty);
    Pokaz(false, {lNrTelefonu, LiniaNrTel, lHasloAutor, LiniaHasloAutor, lRetrans, WartRetrans,
                  GrupaWybieranie, WartTimSekwAT, lTimNadDoMod, WartTimNadDoMod});
    // Kind -1 (none selected) or 0 (direct) has no channel. Kind 1 is the 4-channel multiplexer.
    // Kinds 3 and 4 get 8 channels.
    if (rodzaj <= 0) {
      GrupaKanal->setVisible(false);
    } else if (rodzaj == 1) {
      UstawKanaly(GrupaKanal, 4, 1);
      GrupaKanal->setVisible(true);
    } else {
      UstawKanaly(GrupaKanal, 8, 2);
      GrupaKanal->setVisible(true);
    }
    // Every non-modem, non-LAN kind starts again from channel 1.
    GrupaKanal->setItemIndex(0);
    GrupaKanal->setEnabled(true);
  }
  // Called only after the layout is settled, so the page change is reported for the kind now
  // shown.
  StronaKomunikacjiZmieniona(GrupaMux);
  tsKomunikacja->update();
}

void TOknoGlowne::GrupaSzybkoscClick(TObject*) {
  const int rodzaj = GrupaMux->ItemIndex();
  // The multiplexer switch is refused at 28800 as well as the modem. The speed stays as chosen and
  // only the connection kind is reset to direct.
  if ((rodzaj == kPolaczenieModemowe || rodzaj == kPrzelacznikMultiplekserow) &&
      GrupaSzybkosc->ItemIndex() == kSzybkosc28800) {
    Dzwiek();
    Application->MessageBox("Połączenie modemowe przy szybkości 28800 b/s nie jest możliwe",
                            "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    GrupaMux->setItemIndex(0);
  }
}

void TOknoGlowne::cbModkonfChange(TObject*) {
  const int rodzaj = cbModkonf->ItemIndex();
  std::string pin;
  // PSTN never shows a PIN. For other types, a PIN read by PINZPliku comes first. GSM falls back
  // to the default SIM PIN only while the type box is shown.
  if (rodzaj == ModemPSTN) {
    Pokaz(false, {mePin, lPin});
  } else if (PINZPliku(pin)) {
    mePin->setTextProp(pin);
    Pokaz(true, {mePin, lPin});
  } else if (rodzaj == ModemGSM && cbModkonf->Visible()) {
    mePin->setTextProp(DomyslnyPinSIM());
    Pokaz(true, {mePin, lPin});
  } else {
    Pokaz(false, {mePin, lPin});
  }
  // This overrides the branches above: the PIN is hidden whenever the connection kind is not
  // modem.
  if (GrupaMux->ItemIndex() != kPolaczenieModemowe) Pokaz(false, {mePin, lPin});
}

bool UstawParametryKomunikacjiWOknieGlownym() {
  TOknoGlowne& o = *OknoGlowne;
  const TParametryKomunikacji& p = ParametryKomunikacji;
  // Port 0 leaves the spin's current value.
  if (p.NrPort != 0) o.sePortSzeregowy->setValueProp(p.NrPort);
  o.GrupaMux->setItemIndex(p.NrMux);
  o.GrupaKanal->setEnabled(true);
  // The channel is set only when both the channel and the kind are nonzero. NrKanal counts from 1,
  // so channel 3 becomes index 2.
  if (p.NrKanal != 0 && p.NrMux != 0) {
    o.GrupaKanal->setVisible(true);
    o.GrupaKanal->setItemIndex(p.NrKanal - 1);
    o.GrupaMux->setItemIndex(p.NrMux);
  }
  // A rate not listed falls to index 0. For example, 38400 shows as 9600.
  o.GrupaSzybkosc->setItemIndex(p.BaudRate == 57600   ? 3
                                : p.BaudRate == 28800 ? 2
                                : p.BaudRate == 19200 ? 1
                                                      : 0);
  o.WartoscTimeout->setValueProp(p.TimeO);
  // Other kinds leave the modem and LAN controls as they are. For LAN, NrTelefonu carries the IP
  // address or symbolic name.
  if (p.NrMux == kPolaczenieModemowe) {
    o.rIP->setVisible(false);
    o.LiniaNrTel->setTextProp(p.NrTelefonu);
    o.LiniaHasloAutor->setTextProp(p.Haslo);
    o.WartTimSekwAT->setValueProp(p.TimeoutAT);
    Pokaz(true, {o.lTimNadDoMod, o.WartTimNadDoMod, o.lRetrans, o.WartRetrans});
    o.WartTimNadDoMod->setValueProp(p.TimeoutModem);
    o.WartRetrans->setValueProp(p.Retransmisji);
    o.GrupaWybieranie->setItemIndex(p.TypWybierania == P ? 1 : 0);
  } else if (p.NrMux == kLAN) {
    o.rIP->setVisible(true);
    o.rIP->setTextProp(p.NrTelefonu);
    o.LiniaNrTel->setVisible(false);
    o.LiniaHasloAutor1->setVisible(true);
    o.LiniaHasloAutor1->setTextProp(p.Haslo);
    Pokaz(true, {o.lTimNadDoMod, o.WartTimNadDoMod, o.lRetrans, o.WartRetrans});
    o.WartTimNadDoMod->setValueProp(p.TimeoutModem);
    o.WartRetrans->setValueProp(p.Retransmisji);
    o.sePortTCP->setValueProp(p.PortTCP);
  }
  // The result is true on every path.
  return true;
}

void TOknoGlowne::cbWyborKasyChange(TObject*) {
  const int i = cbWyborKasy->ItemIndex();
  if (i < 0) return;
  // List items store their tabs as '\xFF' (see tsKomunikacjaShow), so the tabs are restored here
  // before the line is parsed.
  WyciagnijParametryKomunikacji(PrzetworzLinie(cbWyborKasy->Items().Get(i), '\xFF', '\t'));
  UstawParametryKomunikacjiWOknieGlownym();
  // A register picked is asked its number by the next action, as a typed port is.
  StronaKomunikacjiZmieniona(cbWyborKasy);
}

void TOknoGlowne::PolaczenieWpisane(TObject* Sender) {
  const auto* e = dynamic_cast<const TEdit*>(Sender);
  // Only an edit control triggers this, and only when its trimmed text differs from the text on
  // entry.
  if (!e || Trim(e->Text()) == PolaczeniePrzyWejsciu_) return;
  // The stored text is updated first, so leaving the same control again without a change does
  // nothing.
  PolaczeniePrzyWejsciu_ = Trim(e->Text());
  const std::string Linia = LiniaKonfigStrony();
  // An empty line from LiniaKonfigStrony leaves the page unchanged.
  if (!Linia.empty()) PokazLinieKonfig(Linia);
}

void TOknoGlowne::PokazLinieKonfig(const std::string& Linia) {
  try {
    WyciagnijParametryKomunikacji(Linia);
  } catch (const Exception&) {
    // a line the parser cannot read leaves the page as it is
    return;
  }
  // The controls are filled only after the whole line has been parsed.
  UstawParametryKomunikacjiWOknieGlownym();
  StronaKomunikacjiZmieniona(nullptr);
}

void TOknoGlowne::tsKomunikacjaShow(TObject*) {
  // The page is filled from KONFIG.TXT only on its first showing. Later showings keep whatever the
  // user set.
  if (!PierwszyRaz) return;
  PierwszyRaz = false;
  // Selecting the kind below and back again applies its layout even when it did not change.
  auto wybierzRodzajPonownie = [this] {
    const int rodzaj = GrupaMux->ItemIndex();
    GrupaMux->setItemIndex(rodzaj - 1);
    GrupaMux->setItemIndex(rodzaj);
  };
  const std::vector<std::string> linie = LinieKonfigTxt();
  if (!linie.empty()) {
    cbWyborKasy->Items().Clear();
    for (const std::string& l : linie) {
      try {
        // Tabs are swapped for '\xFF' while the line sits in the list, and cbWyborKasyChange swaps
        // them back.
        cbWyborKasy->Items().Add(PrzetworzLinie(l, '\t', '\xFF'));
      } catch (const ERangeError&) {
        // a line too long for the list is left out
      }
    }
    // The first register line becomes the page's parameters.
    cbWyborKasy->setItemIndex(0);
    try {
      cbWyborKasyChange(cbWyborKasy);
    } catch (const Exception&) {
      // at start a line the parser cannot read leaves the page's defaults
    }
    wybierzRodzajPonownie();
  }
  if (GrupaMux->ItemIndex() > 0) {
    GrupaKanal->setVisible(true);
    wybierzRodzajPonownie();
    // This is set after the layout is reapplied, because GrupaMuxClick resets the channel to the
    // first one for non-modem kinds.
    GrupaKanal->setItemIndex(ParametryKomunikacji.NrKanal - 1);
  }
  StronaWypelniona();
  tsKomunikacja->update();
  pcGlowna->update();
}

void TOknoGlowne::UstawPoczatkoweParametryStrony() {
  // These defaults serve the first showing and every directory change through PolaczenieZKatalogu.
  // They also empty the register list.
  GrupaMux->setItemIndex(0);
  UstawKanaly(GrupaKanal, 8, 2);
  // Channel 1 is index 0, so a modem or LAN line chosen first still names channel 1.
  GrupaKanal->setItemIndex(0);  // a modem or LAN line chosen first still names channel 1
  GrupaKanal->setVisible(false);
  GrupaKanal->setEnabled(false);
  GrupaSzybkosc->setItemIndex(0);
  sePortSzeregowy->setValueProp(1);
  sePortTCP->setValueProp(1001);
  WartoscTimeout->setValueProp(5);
  mePin->setTextProp("    ");
  LiniaNrTel->setTextProp("");
  rIP->setTextProp("");
  LiniaHasloAutor->setTextProp(DomyslneHasloModemu());
  LiniaHasloAutor1->setTextProp(DomyslneHasloLAN());
  GrupaWybieranie->setItemIndex(0);
  WartTimSekwAT->setValueProp(50);
  WartTimNadDoMod->setValueProp(10);
  WartRetrans->setValueProp(3);
  cbWyborKasy->Items().Clear();
}

void TOknoGlowne::PolaczenieZKatalogu() {
  ZapomnijKaseStrony();
  // The register of the directory left is not this one's: it is disconnected, and the library
  // lets its port go, so the next call opens the port this directory names.
  TypINrKasy = {};
  // All connection parameters are dropped together, so nothing from the old register's line
  // remains when the new directory's line is read.
  ParametryKomunikacji = TParametryKomunikacji{};
  PolaczenieModemowe = false;
  ObslugiwanaKasa1Generacji = false;
  // Nor is its header: the header window must not offer it to this directory's file.
  DaneNaglowkaZKasy = TDaneNaglowkaZKasy{};
  // Turning the option off and then on again is what makes the library release the old port.
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  _UstawieniePozostawiacOtwartyPortSzeregowy(true);
  UstawStanNiepolaczony();
  MaksymalnaIloscPLUWKasie = 0;
  tsStatus->setTabVisible(false);
  tsDane->setTabVisible(true);
  tsZapisRownolegly->setTabVisible(false);
  // The connection page is brought to the front, and only the data tab stays with it until a
  // connection is made.
  pcGlowna->setActivePage(tsKomunikacja);
  // Defaults come before WczytajPolaczenieKatalogu, so anything the directory's line does not set
  // keeps its default.
  UstawPoczatkoweParametryStrony();
  WczytajPolaczenieKatalogu();
}

void TOknoGlowne::Button2Click(TObject*) {
  // The page's parameters are saved as its register's, never over another register's line.
  TCelCzynnosci Cel;
  // With no register named by TCelCzynnosci, nothing is written.
  if (Cel) TworzInIKonfigTxt1(Cel.NrKasy(), 5);
}

// A short request file and KONFIG.TXT line of the first program versions; no control calls it.
void TOknoGlowne::KlawZapisClick(TObject*) {
  const uint8_t nr = TypINrKasy[2];
  // The number is written as two digits: 0 gives "01", 7 gives "07" and 12 gives "12".
  const std::string nrTekst = nr == 0 ? "01" : nr < 10 ? "0" + IntToStr(nr) : IntToStr(nr);
  // If the request file cannot be written, no KONFIG.TXT line is written either.
  if (!ZapiszPlikParametrow(NazwyPlikow[1], {"#" + nrTekst, "#", "#"},
                            RodzajPlikuParametrow::Naglowek, 6))
    return;
  // With no kind chosen (-1), MUX0 is written. In that case, and for MUX0 in general, the channel
  // written is 1.
  const int mux = std::max(0, GrupaMux->ItemIndex());
  const int szybkosc = GrupaSzybkosc->ItemIndex();
  // For example, register 7, port 3, 19200, MUX1, channel index 2 and timeout 5 give
  // "$07\tCOM3:19200:MUX1:3\t5".
  const std::string linia = "$" + nrTekst + "\tCOM" + IntToStr(sePortSzeregowy->Value()) + ":" +
                            (szybkosc == 3   ? "57600"
                             : szybkosc == 2 ? "28800"
                             : szybkosc == 1 ? "19200"
                                             : "9600") +
                            ":MUX" + IntToStr(mux) + ":" +
                            IntToStr(mux == 0 ? 1 : GrupaKanal->ItemIndex() + 1) + "\t" +
                            IntToStr(WartoscTimeout->Value());
  ZapiszKonfigTxt(linia);
}
