#include "devicelink/okno_glowne.h"

#include "platform/beep.h"

namespace {
TUslugiOknaGlownego* Zarejestrowane = nullptr;
}

void TUslugiOknaGlownego::Zarejestruj() {
  Zarejestrowane = this;
}

void TUslugiOknaGlownego::Wyrejestruj() {
  if (Zarejestrowane == this) Zarejestrowane = nullptr;
}

TUslugiOknaGlownego* OknoGlowneUslugi() {
  return Zarejestrowane;
}

void ZapiszNaStatusBar(const std::string& Napis) {
  if (Zarejestrowane) Zarejestrowane->UstawStatusBar(1, Napis);
}
std::string OdczytajZeStatusBar() {
  return Zarejestrowane ? Zarejestrowane->TekstStatusBar(1) : std::string();
}

void WylaczKlawisze() {
  if (Zarejestrowane) Zarejestrowane->WlaczKlawiszeSerwisowe(false);
}
void WlaczKlawisze() {
  if (Zarejestrowane) Zarejestrowane->WlaczKlawiszeSerwisowe(true);
}

void Sound(int aFreq, int aDelay) {
  Beep(static_cast<unsigned>(aFreq), static_cast<unsigned>(aDelay));
}
void NoSound() {}
void Dzwiek() {
  Sound(1000, 20);
  NoSound();
}
