/*
 * Holds the working-file name tables that the library calls use, numbered from 1, and the flags
 * shared by the run. NazwyPlikowTymczasowych is built from NazwyPlikow during static
 * initialisation by replacing each name's last character with an underscore, so the two tables
 * match index for index.
 */
#include "devicelink/s_ozk.h"

namespace {
std::array<std::string, 42> backupNames(const std::array<std::string, 42>& names) {
  std::array<std::string, 42> out;
  // Entries 0 to 2 are skipped and stay empty: entry 0 is unused, and "in" and "out" get no backup
  // name. For example, "towary.txt" at index 3 gives "towary.tx_".
  for (size_t i = 3; i < names.size(); ++i) {
    const std::string& n = names[i];
    out[i] = n.substr(0, n.size() - 1) + "_";  // "txt" -> "tx_"
  }
  return out;
}
}  // namespace

const std::array<std::string, 42> NazwyPlikow = {
    "",
    "in",
    "out",
    "towary.txt",
    "grupa.txt",
    "jednost.txt",
    "plat.txt",
    "klawisz.txt",
    "wiaz.txt",
    "dodatki.txt",
    "barkod.txt",
    "sprzedaw.txt",
    "bajty.txt",
    "vat.txt",
    "dbajty.txt",
    "dkbajty.txt",
    "dnbajty.txt",
    "statusy.txt",
    "kasjer.txt",
    "uprkas.txt",
    "nrkasy.txt",
    "rabat.txt",
    "narzut.txt",
    "wiersz.txt",
    "pbarkod.txt",
    "kartrab.txt",
    "taviklaw.txt",
    "waluta.txt",
    "twaga.txt",
    "kartust.txt",
    "krabmax.txt",
    "out1.txt",
    "sreklam.txt",
    "halo.txt",
    "szufmax.txt",
    "xeqklaw.txt",
    "ustlan.txt",
    "rngrupa.txt",
    "ustdod.txt",
    "rodzaje.txt",
    "rkasjer.txt",
    "sygpar.txt",
};

// This must stay below NazwyPlikow, because objects in one file are initialised in order of
// definition and backupNames reads that table.
const std::array<std::string, 42> NazwyPlikowTymczasowych = backupNames(NazwyPlikow);

const std::array<std::string, 9> NazwyPlikowSpecjalnych = {
    "",       "konfig.txt", "koment.txt", "modkonf.txt", "raport.txt",
    "serwer", "x14.in",     "x14.out",    "typ.out"};

std::atomic<bool> WlaczKomunikaty{false};
// Indexed by the Numer given to TworzKonfigDlaSerweraKasowego, so only 0 to 4 are used.
std::array<uint32_t, 5> NumerKomunikatu{};
uint8_t CzyOLubZLubK = 0;
