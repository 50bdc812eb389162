#include "devicelink/katalog_danych.h"

#include "platform/dirlock.h"
#include "platform/fileutils.h"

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
  if (!juzNasz) Blokada() = std::move(nowa);
  return TWynikZmianyKatalogu::Ustawiony;
}

std::string KomunikatKatalogUzywany(const std::string& Katalog) {
  return "Katalog " + Katalog + " jest używany przez inny program MarBOLInex.";
}

void ZwolnijKatalogDanych() {
  Blokada().Unlock();
}
