/*
 * Keeps the single registered main window in a file-local pointer and routes status-bar, button
 * and beep requests to it. Each helper does nothing (or gives an empty text) while no window is
 * registered.
 */
#include "devicelink/okno_glowne.h"

#include "devicelink/cel_czynnosci.h"
#include "platform/beep.h"

namespace {
TUslugiOknaGlownego* Zarejestrowane = nullptr;
}

// The register known to be on the page's connection is the page's: a new window knows none.
void TUslugiOknaGlownego::Zarejestruj() {
  Zarejestrowane = this;
  ZapomnijKaseStrony();
}

void TUslugiOknaGlownego::Wyrejestruj() {
  // Only the window that is registered may clear the pointer, so an old window going away after a
  // new one registered leaves the new one in place.
  if (Zarejestrowane != this) return;
  Zarejestrowane = nullptr;
  ZapomnijKaseStrony();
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
// Passes 1000 and 20 to Beep through Sound; NoSound does nothing here.
void Dzwiek() {
  Sound(1000, 20);
  NoSound();
}
