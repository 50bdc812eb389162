#pragma once
// Factory passwords and the SIM PIN offered when nothing else is known. They live in the settings
// file (section "settings"), so a site can change them without a new program.
#include <string>

std::string DomyslneHasloModemu();  // key ModemPassword, default "TRAMSOLD"
std::string DomyslneHasloLAN();     // key LanPassword, default "PIRXENKA"
std::string DomyslnyPinSIM();       // key SimPin, default "6815"
