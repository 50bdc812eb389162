#include "devicelink/katalog_danych.h"

#include <utility>

#include "platform/application.h"
#include "platform/dirlock.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

namespace {
// Only the GUI thread changes the data directory.
DirectoryLock& Blokada() {
  static DirectoryLock blokada;
  return blokada;
}

TUnendedSets& Niedokonczone() {
  static TUnendedSets niedokonczone;
  return niedokonczone;
}

TDeviceChanges& NiepotwierdzoneZmiany() {
  static TDeviceChanges zmiany;
  return zmiany;
}
}  // namespace

TWynikZmianyKatalogu PrzejdzDoKataloguDanych(const std::string& Katalog) {
  const std::string sciezka = NativePath(Katalog);
  DirectoryLock nowa;
  const bool juzNasz = Blokada().Holds(sciezka);
  if (!juzNasz && nowa.Lock(sciezka) == DirectoryLock::Result::Busy)
    return TWynikZmianyKatalogu::Uzywany;
  if (!SetCurrentDir(Katalog)) return TWynikZmianyKatalogu::NieUstawiony;
  if (!juzNasz) {
    Blokada() = std::move(nowa);
    // What a program killed here left: a set half put in place is finished, temporaries go; what
    // cannot be ended is for the user to hear of.
    Niedokonczone() = RemoveStaleTemporaries(".", &NiepotwierdzoneZmiany());
  }
  return TWynikZmianyKatalogu::Ustawiony;
}

std::string KomunikatOdmowyKatalogu(TWynikZmianyKatalogu Wynik, const std::string& Katalog) {
  switch (Wynik) {
    case TWynikZmianyKatalogu::Uzywany:
      // As written: an upper-cased Linux path names another directory.
      return "Katalog " + Katalog + " jest używany przez inny program MarBOLInex.";
    case TWynikZmianyKatalogu::NieUstawiony:
      return "Nie udało się ustawić " + UpperCase(Katalog) + " jako bieżącego katalogu.";
    case TWynikZmianyKatalogu::Ustawiony:
      break;
  }
  return {};
}

std::string KomunikatNiedokonczonychZapisow() {
  const TUnendedSets zestawy = std::exchange(Niedokonczone(), {});
  if (zestawy.empty()) return {};
  std::string tekst;
  for (const auto& zestaw : zestawy) {
    const auto& pliki = zestaw.names;
    tekst += pliki.size() == 1 && zestaw.whole ? "Zapis pliku " : "Zapis plików ";
    for (size_t i = 0; i < pliki.size(); ++i) tekst += (i ? ", " : "") + ProgramPath(pliki[i]);
    if (!zestaw.whole)
      tekst += pliki.size() == 1 ? " (i plików zapisywanych razem z nim)"
                                 : " (i plików zapisywanych razem z nimi)";
    tekst += " nie został dokończony.\r\n";
  }
  return tekst +
         "\r\nProgram przerwano w trakcie zapisu, a tego, co zostało, nie da się bezpiecznie "
         "dokończyć ani cofnąć. Pliki zostawiono bez zmian, a ich poprzednie wersje i nowe "
         "kopie zachowano obok nich jako pliki ukryte z oznaczeniem \".~marbolinex~.\".\r\n\r\n"
         "Sprawdź te pliki, zanim zostaną odczytane lub wysłane do kasy.";
}

std::string KomunikatNiepotwierdzonychZmian() {
  std::string tekst;
  for (const std::string& zmiana : std::exchange(NiepotwierdzoneZmiany(), {}))
    tekst += (tekst.empty() ? "" : "\r\n\r\n") + zmiana;
  return tekst;
}

void PokazNiedokonczoneZapisy() {
  if (const std::string tekst = KomunikatNiepotwierdzonychZmian(); !tekst.empty())
    Application->MessageBox(tekst, "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  if (const std::string tekst = KomunikatNiedokonczonychZapisow(); !tekst.empty())
    Application->MessageBox(tekst, "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

void ZwolnijKatalogDanych() {
  Blokada().Unlock();
}
