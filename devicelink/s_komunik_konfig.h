#pragma once
// KONFIG.TXT: how the device library reaches each register. One line per register:
// "$"nr TAB "COM"port":"speed":MUX"kind":"channel TAB timeout TAB "Nelbo" [TAB modem or LAN part].
#include <cstdint>
#include <string>

#include "devicelink/s_komunik.h"

constexpr const char* NazwaPlikuKonfig = "KONFIG.TXT";

// The request file and KONFIG.TXT from the connection page (and modkonf.txt for a PSTN or GSM
// modem). NrKasy is clamped to 1..99; Timeout 0 takes the page's timeout.
bool TworzInIKonfigTxt1(uint8_t NrKasy, uint8_t Timeout);
// KONFIG.TXT for NrKasy with a new timeout and speed; the old timeout comes back in StaryTimeout.
bool ZmienKonfigTxt(uint8_t& StaryTimeout, uint8_t NowyTimeout, uint32_t Predkosc, uint8_t NrKasy);
// The disconnect's writer.
bool TworzInIKonfigTxt(uint8_t NrKasy);
// Parses one KONFIG.TXT line into ParametryKomunikacji; a field that is not a number raises
// EConvertError.
bool WyciagnijParametryKomunikacji(const std::string& Linia);

// The line for NrKasy from Parametry; Pole5 is appended after a TAB when not empty.
std::string LiniaKonfigTxt(uint8_t NrKasy, const TParametryKomunikacji& Parametry,
                           const std::string& Pole5);
// The modem or LAN part of a line for the connection kind, from the connection page; empty for
// the other kinds.
std::string Pole5ZeStronyKomunikacji(uint8_t NrMux);
// False, after telling the user, when the phone number, host or password of the kind would break
// the line (TAB, CR, LF or ":").
bool SprawdzPolaKomunikacji(uint8_t NrMux);
