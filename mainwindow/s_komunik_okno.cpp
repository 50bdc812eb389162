/*
 * Edits the serial-link parameters of one register: the constructor lays out the controls with the
 * modem fields hidden, FormCreate fills in the captions and choices, and the first FormShow loads
 * the register list from the '$' lines of the configuration file. Picking a register parses its
 * line into ParametryKomunikacji, and UstawParametryKomunikacjiWOknie copies that global back onto
 * the controls. For that reason OknoKomunik must be set before either runs. KlawZapisClick goes
 * the other way and writes a header file and one configuration line.
 */
#include "mainwindow/s_komunik_okno.h"

#include <vector>

#include "devicelink/niedoczytane.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_komunik_pliki.h"
#include "devicelink/s_ozk.h"
#include "platform/datafields.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

// Set by the constructor; UstawParametryKomunikacjiWOknie dereferences it unchecked.
TOknoKomunik* OknoKomunik = nullptr;

namespace {
constexpr int kWysokoscZModemem = 394;
constexpr int kWysokoscBezModemu = 250;

// Rebuilds the list as 1..ile only when its size changes, so a repeat call keeps the pick. The old
// index is clamped: index 6 of eight becomes 3 of four.
void UstawKanaly(TRadioGroup* g, int ile) {
  if (g->Items().Count() == ile) return;
  const int kanal = g->ItemIndex();
  g->Items().Clear();
  for (int i = 1; i <= ile; ++i) g->Items().Add(IntToStr(i));
  g->setColumns(ile > 4 ? 2 : 1);
  g->setItemIndex(std::min(kanal, ile - 1));
}
}  // namespace

TOknoKomunik::TOknoKomunik() {
  OknoKomunik = this;
  setName("OknoKomunik");
  // Starts at the modem-less height; cbModemClick grows the form when the phone and password
  // fields appear.
  setClientSize(420, kWysokoscBezModemu);

  lTimeout = new TLabel(this);
  lTimeout->SetBounds(8, 8, 80, 16);
  WartoscTimeout = new TSpinEdit(this);
  WartoscTimeout->SetBounds(8, 26, 80, 22);
  WartoscTimeout->setMinValue(5);
  WartoscTimeout->setMaxValue(20);
  WartoscTimeout->setValueProp(5);
  lPort = new TLabel(this);
  lPort->SetBounds(100, 8, 100, 16);
  sePortSzeregowy = new TSpinEdit(this);
  sePortSzeregowy->SetBounds(100, 26, 80, 22);
  sePortSzeregowy->setMinValue(1);
  sePortSzeregowy->setMaxValue(99);
  sePortSzeregowy->setValueProp(1);

  GrupaMux = new TRadioGroup(this);
  GrupaMux->SetBounds(8, 56, 220, 110);
  GrupaSzybkosc = new TRadioGroup(this);
  GrupaSzybkosc->SetBounds(236, 56, 176, 50);
  GrupaKanal = new TRadioGroup(this);
  GrupaKanal->SetBounds(236, 110, 176, 96);
  UstawKanaly(GrupaKanal, 4);

  cbModem = new TCheckBox(this);
  cbModem->SetBounds(8, 172, 200, 20);
  cbWyborKasy = new TComboBox(this);
  cbWyborKasy->setStyle(csDropDownList);
  cbWyborKasy->SetBounds(212, 8, 200, 24);

  lNrTelefonu = new TLabel(this);
  lNrTelefonu->SetBounds(8, 256, 200, 16);
  LiniaNrTel = new TEdit(this);
  LiniaNrTel->SetBounds(8, 274, 200, 22);
  LiniaNrTel->setMaxLength(24);
  lHaslo = new TLabel(this);
  lHaslo->SetBounds(220, 256, 190, 16);
  LiniaHaslo = new TEdit(this);
  LiniaHaslo->SetBounds(220, 274, 120, 22);
  LiniaHaslo->setMaxLength(8);
  LiniaHaslo->setPasswordChar('*');
  for (QWidget* w : std::initializer_list<QWidget*>{lNrTelefonu, LiniaNrTel, lHaslo, LiniaHaslo})
    w->setVisible(false);

  KlawPolacz = new TButton(this);
  KlawPolacz->SetBounds(8, 212, 120, 27);
  KlawZapis = new TButton(this);
  KlawZapis->SetBounds(140, 212, 120, 27);
  KlawAnuluj = new TButton(this);
  KlawAnuluj->SetBounds(272, 212, 120, 27);

  GrupaMux->OnClick = [this](TObject* o) { GrupaMuxClick(o); };
  cbModem->OnClick = [this](TObject* o) { cbModemClick(o); };
  cbWyborKasy->OnChange = [this](TObject* o) { cbWyborKasyChange(o); };
  KlawZapis->OnClick = [this](TObject* o) { KlawZapisClick(o); };
  KlawAnuluj->OnClick = [this](TObject* o) { KlawAnulujClick(o); };
}

void TOknoKomunik::FormCreate(TObject*) {
  setCaption("Parametry komunikacji");
  lTimeout->setCaption("Timeout");
  lPort->setCaption("Port szeregowy");
  GrupaMux->setCaption("Typ multipleksera");
  GrupaMux->Items().Clear();
  for (const char* p :
       {"bez multipleksera", "MUX1", "MUX2 (modem)", "MUX3 (przełącznik multplekserów)"})
    GrupaMux->Items().Add(p);
  GrupaSzybkosc->setCaption("Szybkość transmisji");
  GrupaSzybkosc->Items().Clear();
  GrupaSzybkosc->Items().Add("9600");
  GrupaSzybkosc->Items().Add("19200");
  GrupaKanal->setCaption("Kanał");
  cbModem->setCaption("Połączenie modemowe");
  lNrTelefonu->setCaption("Nr telefonu");
  lHaslo->setCaption("Hasło autoryzacji");
  KlawPolacz->setCaption("Połącz");
  KlawZapis->setCaption("Zapisz");
  KlawAnuluj->setCaption("Anuluj");
}

void TOknoKomunik::FormShow(TObject*) {
  // Loads only on the first showing, so later showings keep the user's pick.
  if (!PierwszyRaz) return;
  PierwszyRaz = false;
  std::vector<std::string> linie;
  // The window saves KONFIG.TXT anew: what its read does not give, the user hears of first.
  if (OdczytajLiniePliku(NazwaPlikuKonfig, linie) != OtwarciePliku::Otwarty) return;
  cbWyborKasy->Items().Clear();
  for (const std::string& l : linie) {
    // Only '$' lines name a register; blank and other lines are skipped.
    if (l.empty() || l[0] != '$') continue;
    try {
      // The entry is PrzetworzLinie with tab then '\xFF'; cbWyborKasyChange applies it with the
      // two reversed before parsing.
      cbWyborKasy->Items().Add(PrzetworzLinie(l, '\t', '\xFF'));
    } catch (const ERangeError&) {
      // a line too long for the list is left out, as on the connection page
    }
  }
  // With no register lines the constructor's defaults stay.
  if (cbWyborKasy->Items().Count() == 0) return;
  cbWyborKasy->setItemIndex(0);
  try {
    cbWyborKasyChange(cbWyborKasy);
  } catch (const Exception&) {
    // a line the parser cannot read leaves the window's defaults
  }
}

void TOknoKomunik::GrupaMuxClick(TObject*) {
  const int rodzaj = GrupaMux->ItemIndex();
  // No multiplexer or no selection hides the channels; MUX1 gets four channels and any other kind
  // eight.
  GrupaKanal->setVisible(rodzaj > 0);
  UstawKanaly(GrupaKanal, rodzaj == 1 ? 4 : 8);
}

void TOknoKomunik::cbModemClick(TObject*) {
  const bool modem = cbModem->Checked();
  for (QWidget* w : std::initializer_list<QWidget*>{lNrTelefonu, LiniaNrTel, lHaslo, LiniaHaslo})
    w->setVisible(modem);
  setClientSize(width(), modem ? kWysokoscZModemem : kWysokoscBezModemu);
}

void TOknoKomunik::cbWyborKasyChange(TObject*) {
  const int i = cbWyborKasy->ItemIndex();
  if (i < 0) return;
  // Fills the global ParametryKomunikacji, which the next call copies onto the form.
  WyciagnijParametryKomunikacji(PrzetworzLinie(cbWyborKasy->Items().Get(i), '\xFF', '\t'));
  UstawParametryKomunikacjiWOknie();
}

void TOknoKomunik::KlawZapisClick(TObject*) {
  // Fields that do not fit their data lines stop the save before any file is written.
  if (!FieldsFitDataLines(this)) return;
  const uint8_t nr = TypINrKasy[2];
  // 0 becomes "01", 7 "07", 12 "12".
  const std::string nrTekst = nr == 0 ? "01" : nr < 10 ? "0" + IntToStr(nr) : IntToStr(nr);
  // A failed header write leaves KONFIG.TXT untouched.
  if (!ZapiszPlikParametrow(NazwyPlikow[1], {"#" + nrTekst, "#", "#"},
                            RodzajPlikuParametrow::Naglowek, 6))
    return;
  // No selection counts as MUX0, which always writes channel 1. Register 7, port 3, 19200, MUX2
  // sixth channel, timeout 10 give "$07", tab, "COM3:19200:MUX2:6", tab, "10".
  const int mux = std::max(0, GrupaMux->ItemIndex());
  const std::string linia = "$" + nrTekst + "\tCOM" + IntToStr(sePortSzeregowy->Value()) + ":" +
                            (GrupaSzybkosc->ItemIndex() == 1 ? "19200" : "9600") + ":MUX" +
                            IntToStr(mux) + ":" +
                            IntToStr(mux == 0 ? 1 : GrupaKanal->ItemIndex() + 1) + "\t" +
                            IntToStr(WartoscTimeout->Value());
  ZapiszKonfigTxt(linia);
}

void TOknoKomunik::KlawAnulujClick(TObject*) {
  Close();
}

// Port 0, a multiplexer index past the list and channel 0 leave their controls as they were. Any
// rate but 19200 shows as 9600. Only kind 2 ticks the modem box and copies the phone and password.
// Returns true in every case.
bool UstawParametryKomunikacjiWOknie() {
  TOknoKomunik& o = *OknoKomunik;
  const TParametryKomunikacji& p = ParametryKomunikacji;
  if (p.NrPort != 0) o.sePortSzeregowy->setValueProp(p.NrPort);
  if (p.NrMux < o.GrupaMux->Items().Count()) o.GrupaMux->setItemIndex(p.NrMux);
  if (p.NrKanal != 0) o.GrupaKanal->setItemIndex(p.NrKanal - 1);
  o.GrupaSzybkosc->setItemIndex(p.BaudRate == 19200 ? 1 : 0);
  o.WartoscTimeout->setValueProp(p.TimeO);
  const bool modem = p.NrMux == 2;
  o.cbModem->setCheckedProp(modem);
  if (modem) {
    o.LiniaNrTel->setTextProp(p.NrTelefonu);
    o.LiniaHaslo->setTextProp(p.Haslo);
  }
  return true;
}
