#include "devicelink/katalog_danych.h"

#include "platform/dirlock.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"

namespace {
// Only the GUI thread changes the data directory.
DirectoryLock& Blokada() {
  static DirectoryLock blokada;
  return blokada;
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
    // What a program killed here left: a set half put in place is finished, temporaries go.
    RemoveStaleTemporaries(".");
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

void ZwolnijKatalogDanych() {
  Blokada().Unlock();
}
