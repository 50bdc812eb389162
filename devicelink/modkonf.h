#pragma once
// modkonf.txt: the AT commands the device library sends to the PC-side modem before it dials,
// from the PSTN or the GSM table, and the SIM card's PIN in its "+CPIN" line.
#include <string>
#include <vector>

// Modem kinds of the connection page's combo box.
constexpr int ModemPSTN = 0;
constexpr int ModemGSM = 1;
constexpr int ModemInny = 2;

extern const std::vector<std::string> TablicaModkonfProlink;  // 35 lines
// The 17 lines of the GSM table; its "+CPIN" line carries the configured default PIN.
std::vector<std::string> TablicaModkonfSiemens();

// modkonf.txt anew for the PSTN or GSM kind, under a dated comment line.
bool ZapiszModkonf(int Rodzaj);
// modkonf.txt with the PSTN table, only when there is none.
bool ZapiszModkonfGdyBrak();

// The PIN of the first "+CPIN" line, appended to Pin; false when there is none. A line with
// fewer than four characters at the PIN position raises ERangeError.
bool PINZPliku(std::string& Pin);
// Puts the four characters of Pin into every "+CPIN" line; the rest of the file is kept as it is.
bool PINDoPliku(const std::string& Pin);
