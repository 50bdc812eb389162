#pragma once
// KONFIG.TXT: how the device library reaches each register. One line per register:
// "$"nr TAB "COM"port":"speed":MUX"kind":"channel TAB timeout TAB "Nelbo" [TAB modem or LAN part].
#include <cstdint>
#include <string>

#include "devicelink/s_komunik.h"

constexpr const char* NazwaPlikuKonfig = "KONFIG.TXT";

// The request file and KONFIG.TXT from the connection page (and modkonf.txt for a PSTN or GSM
// modem). NrKasy 0 is the action's register (NrKasyDoWywolania; nothing is written without
// one), above 99 is 99; Timeout 0 takes the page's timeout.
bool TworzInIKonfigTxt1(uint8_t NrKasy, uint8_t Timeout);
// KONFIG.TXT for NrKasy with a new timeout and speed; the old timeout comes back in StaryTimeout.
bool ZmienKonfigTxt(uint8_t& StaryTimeout, uint8_t NowyTimeout, uint32_t Predkosc, uint8_t NrKasy);
// The disconnect's writer.
bool TworzInIKonfigTxt(uint8_t NrKasy);
// Parses one KONFIG.TXT line into ParametryKomunikacji; a field that is not a number raises
// EConvertError.
bool WyciagnijParametryKomunikacji(const std::string& Linia);

// A run that reaches a register under an assumed number before the register tells its own (the
// connect, the refresh, the number query): the lines it writes meanwhile replace no other
// register's line for good. The register's told number takes the line (PotwierdzNrKasy); a run
// that ends with no number told (it failed before the register answered) leaves KONFIG.TXT as it
// found it, byte for byte, and so does a kill before the number is told (the next start puts the
// file back). Runs nest; the outermost one decides.
class TKonfigTxtDoPotwierdzenia {
 public:
  TKonfigTxtDoPotwierdzenia();
  ~TKonfigTxtDoPotwierdzenia();
  TKonfigTxtDoPotwierdzenia(const TKonfigTxtDoPotwierdzenia&) = delete;
  TKonfigTxtDoPotwierdzenia& operator=(const TKonfigTxtDoPotwierdzenia&) = delete;
};
// The register reached told its number: the line written under the assumed one is that
// register's. The connection page's parameters are that register's from now on. Lines are
// matched by number and kind of connection (serial, modem, LAN: one register may have one of
// each). When KONFIG.TXT gives that number to another connection of the same kind (another port
// or channel, another phone, another LAN address) the user is asked whether the register moved,
// No the default: on Yes that line takes the new connection in place, its other fields kept, and
// the page shows it; on No the file stays as it was and false comes back (asked once a run).
// False also when the file could not be written (told).
bool PotwierdzNrKasy(uint8_t NrKasy);
// Such a run goes on now.
bool KonfigTxtDoPotwierdzeniaTrwa();
// The register whose parameters the connection page holds: the one whose KONFIG.TXT line it was
// filled from, or the one that told its number last; 1 when none.
uint8_t NrKasyStronyKomunikacji();
// The register every call reaches, for its request file and its KONFIG.TXT line: the target of
// the action running (devicelink/cel_czynnosci.h), else the register the page shows when its
// number is known, else the one on the page's connection once it has told its number; 0 when
// it did not tell it. Within a run that asks the register itself, the number known so far. No
// path turns an unknown number into register 1 on its own, and nothing here takes the page's
// register for one that told its number.
uint8_t NrKasyDoWywolania();

// Writes one register's line: KONFIG.TXT may list other registers as well, and only the line of
// the line's register ("$"nr) is written; every other line stays byte for byte (a file's LF line
// ends become CR LF); a register with no line of the line's kind of connection gets it last. The
// library reaches a number through its first line, so the line written goes before the number's
// lines of the other kinds. False, after telling the user, when the file could not be written.
bool ZapiszKonfigTxt(const std::string& Linia);

// Where a line's register is reached, as the user names it: the port (with the multiplexer's
// channel), the phone number or the LAN address; empty for a line of no register.
std::string PolaczenieLiniiKonfig(const std::string& Linia);
// KONFIG.TXT's line of register NrKasy for the page's kind of connection; empty when it has none.
std::string LiniaKonfigKasy(uint8_t NrKasy);
// KONFIG.TXT's line for the page's connection (its kind, port, phone or address): the page's
// register's when it is there, else another number's; empty when none names it.
std::string LiniaKonfigStrony();
// The line that holds the password of the modem or LAN controller of the register the page shows:
// the page's connection's, or over a direct line that register's modem or LAN line.
std::string LiniaHaslaStrony();
// Register Stary's line of the page's kind goes on under Nowy (a line of Nowy gives way);
// every other line stays byte for byte. True when Stary has no line. False, after telling the
// user, when the file could not be written: it is then as it was.
bool PrzenumerujLinieKonfig(uint8_t Stary, uint8_t Nowy);

// The line for NrKasy from Parametry; Pole5 is appended after a TAB when not empty.
std::string LiniaKonfigTxt(uint8_t NrKasy, const TParametryKomunikacji& Parametry,
                           const std::string& Pole5);
// The modem or LAN part of a line for the connection kind, from the connection page; empty for
// the other kinds.
std::string Pole5ZeStronyKomunikacji(uint8_t NrMux);
// False, after telling the user, when the phone number, host or password of the kind would break
// the line (TAB, CR, LF or ":").
bool SprawdzPolaKomunikacji(uint8_t NrMux);
