/*
 * Reads the default modem and LAN passwords and SIM PIN from the settings file's "settings"
 * section, each falling back to its built-in value.
 */
#include "devicelink/s_komunik_ustawienia.h"

#include "devicelink/okno_glowne.h"
#include "devicelink/stan_programu.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"

namespace {
std::string Ustawienie(const char* klucz, const char* domyslna) {
  try {
    // Before the start-up has fixed the settings directory, the current one is that directory.
    const std::string plik =
        SciezkaDoPlikuExe.empty() ? ExpandFileName("marbolinex.ini") : NazwaPlikuUstawien();
    const std::string wartosc = TIniFile(plik).ReadString("settings", klucz, domyslna);
    // A key that is present but empty still yields the built-in value.
    return wartosc.empty() ? domyslna : wartosc;
  } catch (...) {
    // Any exception while locating or reading the file also yields the built-in value.
    return domyslna;
  }
}
}  // namespace

std::string DomyslneHasloModemu() {
  return Ustawienie("ModemPassword", "TRAMSOLD");
}
std::string DomyslneHasloLAN() {
  return Ustawienie("LanPassword", "PIRXENKA");
}
std::string DomyslnyPinSIM() {
  return Ustawienie("SimPin", "6815");
}
