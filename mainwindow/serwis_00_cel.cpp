// The register the next action reaches, as the status bar names it, and the state and data
// pages' word when they show another.
#include "devicelink/cel_czynnosci.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "mainwindow/serwis_00.h"
#include "platform/sysutils.h"

namespace {
const char* const kNumerDoOdczytu = "NR KASY: ? (numer zostanie odczytany z kasy)";
constexpr int kModem = 2;
constexpr int kLANStrony = 5;

// A modem line is told apart by the number it dials, a LAN one by its address, any other by its
// port.
std::string PolaczenieZeStrony(const TStronaKomunikacji& s) {
  if (s.Mux == kModem) return "TEL. " + Trim(s.NrTelefonu);
  if (s.Mux == kLANStrony) return "LAN " + Trim(s.AdresIP) + ":" + IntToStr(s.PortTCP);
  static const char* const Szybkosci[] = {"9600", "19200", "28800", "57600"};
  return "COM" + IntToStr(s.PortSzeregowy) + ",  " +
         (s.Szybkosc >= 0 && s.Szybkosc < 4 ? Szybkosci[s.Szybkosc] : "9600");
}

TLabel* Uwaga(QWidget* Strona, const char* Nazwa, int x, int y, int w, int h) {
  auto* l = new TLabel(Strona);
  l->setName(Nazwa);
  l->SetBounds(x, y, w, h);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setVisible(false);
  return l;
}
}  // namespace

void TOknoGlowne::UtworzUwagiOInnejKasie() {
  lInnaKasaStanu = Uwaga(tsStatus, "lInnaKasaStanu", 438, 360, 290, 70);
  lInnaKasaDanych = Uwaga(tsDane, "lInnaKasaDanych", 584, 234, 152, 210);
}

void TOknoGlowne::PokazKaseNastepnejCzynnosci() {
  // Changes the page's own making sets are not the user's.
  if (!lInnaKasaStanu) return;
  const bool Znana = StronaPokazujeZnanaKase();
  const uint8_t Nr = NrZnanejKasyStrony() ? NrZnanejKasyStrony() : NrKasyStronyKomunikacji();
  const std::string Kasa = !Znana              ? kNumerDoOdczytu
                           : Nr == KasaStanow_ ? TekstKasyStanow_
                                               : "NR KASY: " + IntToStr(Nr);
  const std::string Polaczenie = PolaczenieZeStrony(StronaKomunikacji());
  StatusBar->setPanelText(1, Kasa);
  StatusBar->setPanelText(2, Polaczenie);

  // What the pages show was read from the connected register; the next action goes elsewhere.
  const bool Inna = KasaStanow_ != 0 && (!Znana || Nr != KasaStanow_);
  const std::string Dalej =
      " Następna czynność trafi do kasy: " + Kasa + ", " + Polaczenie + " (pasek stanu).";
  const std::string Stanow = "NR KASY: " + IntToStr(KasaStanow_) + ".";
  lInnaKasaStanu->setCaption("Pokazano stan kasy " + Stanow + Dalej);
  lInnaKasaDanych->setCaption("Wiersze dobrano dla kasy " + Stanow + Dalej);
  lInnaKasaStanu->setVisible(Inna);
  lInnaKasaDanych->setVisible(Inna);
}

void TOknoGlowne::StanyZKasyStrony(const std::string& Tekst) {
  KasaStanow_ = TypINrKasy[2];
  TekstKasyStanow_ = Tekst;
  PokazKaseNastepnejCzynnosci();
}

void TOknoGlowne::StronaKomunikacjiZmieniona(TObject*) {
  PokazKaseNastepnejCzynnosci();
}

void TOknoGlowne::KasaStronyZmieniona() {
  PokazKaseNastepnejCzynnosci();
}

void TOknoGlowne::StronaWypelniona() {
  ZapamietajKaseStrony(NrKasyStronyKomunikacji());
  PokazKaseNastepnejCzynnosci();
}
