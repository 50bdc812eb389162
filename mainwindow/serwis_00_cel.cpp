// The register the next action reaches, as the status bar names it.
#include "devicelink/cel_czynnosci.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "mainwindow/serwis_00.h"
#include "platform/sysutils.h"

namespace {
const char* const kNumerDoOdczytu = "NR KASY: ? (numer zostanie odczytany z kasy)";

std::string PortZeStrony(const TStronaKomunikacji& s) {
  static const char* const Szybkosci[] = {"9600", "19200", "28800", "57600"};
  return "COM" + IntToStr(s.PortSzeregowy) + ",  " +
         (s.Szybkosc >= 0 && s.Szybkosc < 4 ? Szybkosci[s.Szybkosc] : "9600");
}
}  // namespace

void TOknoGlowne::StronaKomunikacjiZmieniona(TObject*) {
  if (StronaPokazujeZnanaKase()) {
    // Back on the register the bar named before.
    if (!PasekKasyDoZapytania_) return;
    PasekKasyDoZapytania_ = false;
    for (int i = 0; i < 2; ++i) StatusBar->setPanelText(i + 1, PasekPrzedZmiana_[i]);
    return;
  }
  // The next action asks the register on the page's connection its number first.
  if (!PasekKasyDoZapytania_) {
    for (int i = 0; i < 2; ++i) PasekPrzedZmiana_[i] = StatusBar->PanelText(i + 1);
    PasekKasyDoZapytania_ = true;
  }
  StatusBar->setPanelText(1, kNumerDoOdczytu);
  StatusBar->setPanelText(2, PortZeStrony(StronaKomunikacji()));
}

void TOknoGlowne::KasaStronyZmieniona() {
  // A connect or refresh writes its own texts after this; an action's question leaves these.
  if (!PasekKasyDoZapytania_) return;
  PasekKasyDoZapytania_ = false;
  StatusBar->setPanelText(1, "NR KASY: " + IntToStr(NrKasyStronyKomunikacji()));
  StatusBar->setPanelText(2, PortZeStrony(StronaKomunikacji()));
}

void TOknoGlowne::StronaWypelniona() {
  PasekKasyDoZapytania_ = false;
  ZapamietajKaseStrony(NrKasyStronyKomunikacji());
}
