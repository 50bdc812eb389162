/*
 * Writes and edits modkonf.txt, the modem command file named by NazwyPlikowSpecjalnych[3]. A new
 * file is a comment line followed by the PSTN or the GSM table. Every write goes through
 * ZapiszPlikParametrow with this file's own error number. PIN reading and writing find "+CPIN"
 * lines without regard to case and work on the four characters after the last "=", or after "='".
 * A missing file reads as empty, but an existing file that cannot be read throws EInOutError.
 */
#include "devicelink/modkonf.h"

#include "devicelink/s_komunik_pliki.h"
#include "devicelink/s_komunik_ustawienia.h"
#include "devicelink/s_ozk.h"
#include "platform/fileutils.h"
#include "platform/localeformat.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
// Error number given to ZapiszPlikParametrow for this file.
constexpr uint16_t kNieMoznaOtworzycPlikuKonfiguracjiModemu = 27;

const std::string& NazwaModkonf() {
  return NazwyPlikowSpecjalnych[3];
}

bool Zapisz(const std::vector<std::string>& linie) {
  return ZapiszPlikParametrow(NazwaModkonf(), linie, RodzajPlikuParametrow::Konfiguracja,
                              kNieMoznaOtworzycPlikuKonfiguracjiModemu);
}

// Where the PIN starts in a "+CPIN" line: after the last "=", or after "='"; npos for any other
// line.
size_t PozycjaPIN(const std::string& linia) {
  // The match is case-insensitive and anywhere in the line, so a ";" comment line holding "+CPIN"
  // and a "=" also matches.
  if (UpperCase(linia).find("+CPIN") == std::string::npos) return std::string::npos;
  const size_t rowna = linia.rfind('=');
  if (rowna == std::string::npos) return std::string::npos;
  size_t poz = rowna + 1;
  // In "$AT+CPIN=1234" the last "=" is at index 8, so the PIN starts at 9; in "$AT+CPIN='1234'" it
  // starts after the quote, at 10.
  if (poz < linia.size() && linia[poz] == '\'') ++poz;
  return poz;
}

std::vector<std::string> CzytajModkonf() {
  std::vector<std::string> linie;
  // A missing file gives no lines rather than an error.
  if (FileExists(NazwaModkonf()) && !ReadTextLines(NazwaModkonf(), linie))
    throw EInOutError("Nie można odczytać pliku " + NazwaModkonf());
  return linie;
}
}  // namespace

const std::vector<std::string> TablicaModkonfProlink = {
    ";plik konfiguracji dla modemu Prolink/ActionTec/GVC400",
    ";load factory default configuration",
    "$AT&F0",
    ";set country code = Poland",
    "$AT+GCI=8A",
    ";set no auto answer",
    "$ATS0=0",
    ";set escape character guard time",
    "$ATS12=0",
    ";set volume speaker level",
    "$ATL1",
    ";set automatic rate negotiation",
    "$ATN1",
    ";set speaker on until carrier detected",
    "$ATM1",
    ";result message all responses + dial tone + busy signal detection",
    "$ATX4",
    ";set V.42 data link",
    "$AT&Q5",
    ";force CTS on",
    "$AT&R1",
    ";set DSR always on",
    "$AT&S0",
    ";result codes enable",
    "$ATQ0",
    ";command echo enable",
    "$ATE1",
    ";set text responses",
    "$ATV1",
    ";enable RTS/CTS hardware flow control",
    "$AT&K3",
    ";DTR signal ignored",
    "$AT&D0",
    ";turn on Carrier Detect (CD) when remote carrier is present",
    "$AT&C1",
};

std::vector<std::string> TablicaModkonfSiemens() {
  // Built on each call because the "+CPIN" line takes DomyslnyPinSIM() at that moment.
  return {
      ";konfiguracja dla SIEMENS TC35iTerminal",
      ";load factory configuration",
      "$AT&F0",
      ";enter PIN",
      "$AT+CPIN=" + DomyslnyPinSIM(),
      ";enable answer to command",
      "$ATQ0",
      ";set echo",
      "$ATE1",
      ";set RTS-CTS flow control",
      "$AT\\Q3",
      ";set communication paramiters",
      "$AT+CBST=0,0,1",
      ";ignore DTR",
      "$AT&D0",
      ";set DCD if carier present",
      "$AT&C1",
  };
}

bool ZapiszModkonf(int Rodzaj) {
  // The dated comment line tells apart files written by this call; ZapiszModkonfGdyBrak writes an
  // undated one.
  std::vector<std::string> linie = {";plik stworzony automatycznie przez program serwisowy (" +
                                    NowShortDateLongTime() + ")"};
  const std::vector<std::string> tablica =
      Rodzaj == ModemGSM ? TablicaModkonfSiemens() : TablicaModkonfProlink;
  linie.insert(linie.end(), tablica.begin(), tablica.end());
  return Zapisz(linie);
}

bool ZapiszModkonfGdyBrak() {
  // An existing file is left as it is, whatever it holds.
  if (FileExists(NazwaModkonf())) return true;
  std::vector<std::string> linie = {";plik tworzony automatycznie przez program serwisowy"};
  linie.insert(linie.end(), TablicaModkonfProlink.begin(), TablicaModkonfProlink.end());
  return Zapisz(linie);
}

bool PINZPliku(std::string& Pin) {
  for (const std::string& linia : CzytajModkonf()) {
    const size_t poz = PozycjaPIN(linia);
    if (poz == std::string::npos) continue;
    // Only the first matching line is used; fewer than four characters after the PIN position
    // throws.
    if (linia.size() < poz + 4) throw ERangeError();
    // Appended, so whatever Pin already held stays in front.
    Pin += linia.substr(poz, 4);
    return true;
  }
  return false;
}

bool PINDoPliku(const std::string& Pin) {
  if (Pin.size() < 4) throw ERangeError();
  // Without a file there is nothing to update, and success is reported without creating one.
  if (!FileExists(NazwaModkonf())) return true;
  std::vector<std::string> linie = CzytajModkonf();
  for (std::string& linia : linie) {
    const size_t poz = PozycjaPIN(linia);
    if (poz == std::string::npos) continue;
    // A short line is padded with spaces so all four characters fit. Characters past the four
    // stay, so "=12345" with PIN "9876" becomes "=98765".
    if (linia.size() < poz + 4) linia.resize(poz + 4, ' ');
    // Every matching line is changed, where PINZPliku stops at the first.
    linia.replace(poz, 4, Pin.substr(0, 4));
  }
  return Zapisz(linie);
}
