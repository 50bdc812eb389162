#pragma once
// What the device core and the windows need of the main window, without knowing the window: the
// main window implements TUslugiOknaGlownego and registers itself while it exists.
#include <QCursor>
#include <array>
#include <cstdint>
#include <string>

#include "platform/controls.h"

// The connection page as the request files and KONFIG.TXT take it.
struct TStronaKomunikacji {
  int Mux = 0;       // connection kind, the radio group's index
  int Kanal = 0;     // channel index (channel - 1)
  int Szybkosc = 0;  // 0 9600, 1 19200, 2 28800, 3 57600
  int PortSzeregowy = 1;
  int Timeout = 0;
  int Wybieranie = 0;  // 0 tone, 1 pulse
  std::string NrTelefonu, HasloModemu;
  int TimeoutAT = 0, TimeoutModemu = 0, Retransmisje = 0;
  std::string AdresIP, HasloLAN;
  int PortTCP = 0;
  int RodzajModemu = 0;  // the modem-kind list's index
  bool PINWidoczny = false;
  std::string PIN;
};

// The main window's buttons a window or the core may press.
enum class TKlawiszOknaGlownego { Zegar, Naglowek, OdczytZapisKasowanie };

// The data page's choice: the ticks of its rows (1 = goods ... 19 = currencies), the overwrite
// warning and the operation (0 read, 1 write, 2 erase).
struct TWyborDanych {
  std::array<bool, 20> Wiersze{};
  bool Ostrzegaj = false;
  int Operacja = 0;
};

class TUslugiOknaGlownego {
 public:
  virtual ~TUslugiOknaGlownego() = default;

  // Status bar panels: 0 the link state, 1 what goes on, 2 port and speed.
  virtual void UstawStatusBar(int Panel, const std::string& Napis) = 0;
  virtual std::string TekstStatusBar(int Panel) const = 0;
  virtual void WlaczKlawiszeSerwisowe(bool Wlaczone) = 0;
  virtual void WlaczKlawiszPolacz() = 0;
  // The operation choice of the data page, after a run that switched it off.
  virtual void WlaczWyborOperacji() = 0;
  virtual void Kliknij(TKlawiszOknaGlownego Klawisz) = 0;
  virtual void UstawKursor(TCursor Kursor) = 0;
  virtual QCursor Kursor() const = 0;
  virtual void Aktywuj() = 0;  // takes the focus back

  virtual TStronaKomunikacji StronaKomunikacji() const = 0;
  // The register the next action reaches changed (a register told its number, the page was
  // changed): the status bar names it.
  virtual void KasaStronyZmieniona() {}
  // The page takes the connection of a KONFIG.TXT line (a register's line that followed it).
  virtual void PokazLinieKonfig(const std::string& /*Linia*/) {}
  // The speed the register now uses: panel 2 and the speed group follow it.
  virtual void PokazSzybkosc(uint32_t Predkosc) = 0;
  // Reconnects after a new modem or LAN password: the page takes it, then connects again (a modem
  // link is first disconnected).
  virtual void PolaczZNowymHaslem(bool Modem, const std::string& Haslo) = 0;
  // The data directory changed: the connection page shows it, and the connection is the new
  // directory's, as a start there would make it (the register of the directory left is
  // disconnected); gives back the text the field took.
  virtual std::string PokazBiezacyKatalog(const std::string& Katalog) = 0;
  // The file name of a data-page row (1 = goods ... 19 = currencies), empty when none.
  virtual std::string NazwaPlikuDanych(int Wiersz) const = 0;
  virtual TWyborDanych WyborDanych() const = 0;
  virtual void UstawWyborDanych(const TWyborDanych& Wybor) = 0;

 protected:
  // The window registers itself for its lifetime.
  void Zarejestruj();
  void Wyrejestruj();
};

// The main window when there is one, else nullptr.
TUslugiOknaGlownego* OknoGlowneUslugi();

// Status bar panel 1, the 25 service buttons and the warning beep.
void ZapiszNaStatusBar(const std::string& Napis);
std::string OdczytajZeStatusBar();
void WylaczKlawisze();
void WlaczKlawisze();
void Dzwiek();
void Sound(int aFreq, int aDelay);
void NoSound();

// Keeps status panel 1 and puts it back on every way out.
class TZachowanyPasek {
 public:
  TZachowanyPasek() : tekst_(OdczytajZeStatusBar()) {}
  ~TZachowanyPasek() { ZapiszNaStatusBar(tekst_); }
  TZachowanyPasek(const TZachowanyPasek&) = delete;
  TZachowanyPasek& operator=(const TZachowanyPasek&) = delete;

 private:
  std::string tekst_;
};
