// What the device core and the other windows ask of the main window.
#include "devicelink/s_komunik.h"
#include "mainwindow/serwis_00.h"

// Panel indices go straight to the status bar with no range check here.
void TOknoGlowne::UstawStatusBar(int Panel, const std::string& Napis) {
  StatusBar->setPanelText(Panel, Napis);
}

std::string TOknoGlowne::TekstStatusBar(int Panel) const {
  return StatusBar->PanelText(Panel);
}

// Enables or disables every button indexed from 0 to IloscKlawiszySerwisowych - 1, as
// KlawiszeSerwisowe returns them.
void TOknoGlowne::WlaczKlawiszeSerwisowe(bool Wlaczone) {
  for (int i = 0; i < IloscKlawiszySerwisowych; ++i) KlawiszeSerwisowe(i)->setEnabled(Wlaczone);
}

void TOknoGlowne::WlaczKlawiszPolacz() {
  KlawPolacz->setEnabled(true);
}

void TOknoGlowne::WlaczWyborOperacji() {
  // Does nothing while rgOperacja is null.
  if (rgOperacja) rgOperacja->setEnabled(true);
}

// Other windows start the main window's actions by clicking its buttons, so the buttons' own
// handlers run. The Naglowek case is skipped while bNaglowek is null.
void TOknoGlowne::Kliknij(TKlawiszOknaGlownego Klawisz) {
  switch (Klawisz) {
    case TKlawiszOknaGlownego::Zegar:
      bZegar->Click();
      break;
    case TKlawiszOknaGlownego::Naglowek:
      if (bNaglowek) bNaglowek->Click();
      break;
    case TKlawiszOknaGlownego::OdczytZapisKasowanie:
      KlawOZK->Click();
      break;
  }
}

void TOknoGlowne::UstawKursor(TCursor Kursor) {
  setCursorProp(Kursor);
}

QCursor TOknoGlowne::Kursor() const {
  return cursor();
}

void TOknoGlowne::Aktywuj() {
  SetFocus();
}

// Copies the communication page's current choices into a plain struct. Changing the widgets
// afterwards does not alter the returned value.
TStronaKomunikacji TOknoGlowne::StronaKomunikacji() const {
  TStronaKomunikacji s;
  s.Mux = GrupaMux->ItemIndex();
  s.Kanal = GrupaKanal->ItemIndex();
  s.Szybkosc = GrupaSzybkosc->ItemIndex();
  s.PortSzeregowy = sePortSzeregowy->Value();
  s.Timeout = WartoscTimeout->Value();
  s.Wybieranie = GrupaWybieranie->ItemIndex();
  s.NrTelefonu = LiniaNrTel->Text();
  s.HasloModemu = LiniaHasloAutor->Text();
  s.TimeoutAT = WartTimSekwAT->Value();
  s.TimeoutModemu = WartTimNadDoMod->Value();
  s.Retransmisje = WartRetrans->Value();
  s.AdresIP = rIP->Text();
  s.PortTCP = sePortTCP->Value();
  s.HasloLAN = LiniaHasloAutor1->Text();
  s.RodzajModemu = cbModkonf->ItemIndex();
  s.PINWidoczny = mePin->Visible();
  s.PIN = mePin->Text();
  return s;
}

// Selects the speed item that equals Predkosc. A speed outside the four listed, such as 38400,
// leaves the selection as it was.
void TOknoGlowne::PokazSzybkosc(uint32_t Predkosc) {
  const uint32_t Szybkosci[] = {9600, 19200, 28800, 57600};
  for (int i = 0; i < 4; ++i)
    if (Szybkosci[i] == Predkosc) GrupaSzybkosc->setItemIndex(i);
  // The bar names the register and the connection the next action reaches; a serial line by its
  // port and the speed it now uses, a modem or LAN line by where it dials.
  PokazKaseNastepnejCzynnosci();
  const int Rodzaj = GrupaMux->ItemIndex();
  // For Mux items 2 and 5 panel 2 keeps what PokazKaseNastepnejCzynnosci wrote. For the others,
  // port 3 at 19200 gives "COM3,  19200".
  if (Rodzaj != 2 && Rodzaj != 5)
    StatusBar->setPanelText(
        2, "COM" + std::to_string(sePortSzeregowy->Value()) + ",  " + std::to_string(Predkosc));
}

// Both password fields get the new password, so the serial and LAN paths use the same one. For a
// modem, bRozlacz is clicked first so that the connect starts from a dropped line. repaint draws
// the page switch and hourglass before the clicks run.
void TOknoGlowne::PolaczZNowymHaslem(bool Modem, const std::string& Haslo) {
  pcGlowna->setActivePageIndex(0);
  LiniaHasloAutor->setTextProp(Haslo);
  LiniaHasloAutor1->setTextProp(Haslo);
  setCursorProp(crHourGlass);
  repaint();
  if (Modem) bRozlacz->Click();
  KlawPolacz->Click();
  setCursorProp(crDefault);
}

// The returned text is read back from the field after PolaczenieZKatalogu, not taken from Katalog.
std::string TOknoGlowne::PokazBiezacyKatalog(const std::string& Katalog) {
  eBiezacyKatalog->setTextProp(Katalog);
  // Every directory change takes its connection here: nothing goes out over the port of the
  // directory left.
  PolaczenieZKatalogu();
  return eBiezacyKatalog->Text();
}

std::string TOknoGlowne::NazwaPlikuDanych(int Wiersz) const {
  // Rows are numbered from 1 to IloscWierszyDanych. Row 0, a row past the end, or a row whose
  // NazwaPliku gives null all return an empty string.
  TEdit* e = Wiersz >= 1 && Wiersz <= IloscWierszyDanych ? NazwaPliku(Wiersz) : nullptr;
  return e ? e->Text() : std::string();
}

TWyborDanych TOknoGlowne::WyborDanych() const {
  TWyborDanych w;
  // Index 0 of Wiersze is never written; rows use indices 1 to IloscWierszyDanych.
  for (int i = 1; i <= IloscWierszyDanych; ++i) w.Wiersze[i] = Check(i)->Checked();
  w.Ostrzegaj = cbOstrzegaj->Checked();
  w.Operacja = rgOperacja->ItemIndex();
  return w;
}

// The inverse of WyborDanych: it sets the same rows, the warning box and the operation index.
void TOknoGlowne::UstawWyborDanych(const TWyborDanych& Wybor) {
  for (int i = 1; i <= IloscWierszyDanych; ++i) Check(i)->setCheckedProp(Wybor.Wiersze[i]);
  cbOstrzegaj->setCheckedProp(Wybor.Ostrzegaj);
  rgOperacja->setItemIndex(Wybor.Operacja);
}
