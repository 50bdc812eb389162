/*
 * Moves the program's working directory together with an advisory lock on it, and reports what an
 * interrupted earlier run left there. The lock, the unfinished sets and the unconfirmed device
 * changes live in function-local statics. PrzejdzDoKataloguDanych fills the sets and the changes
 * when it first takes a directory. The message functions hand each of them out once, swapping in
 * an empty value. PokazNiedokonczoneZapisy shows the changes and then the sets, and marks the
 * changes as told.
 */
#include "devicelink/katalog_danych.h"

#include <utility>

#include "platform/application.h"
#include "platform/dirlock.h"
#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileset_key.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/ownfile.h"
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
  // The new lock is taken into a local so a refused directory leaves the held lock as it was. It
  // replaces the held one only after SetCurrentDir succeeds.
  DirectoryLock nowa;
  // Returning to the directory already held skips locking and the stale-file pass, which run only
  // when a directory is first taken.
  const bool juzNasz = Blokada().Holds(sciezka);
  // Only Busy refuses the directory; any other lock result still lets it be set.
  if (!juzNasz && nowa.Lock(sciezka) == DirectoryLock::Result::Busy)
    return TWynikZmianyKatalogu::Uzywany;
  // When the change fails, nowa is not kept and Blokada is untouched.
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

namespace {
// What a hidden file of a set holds, by its kind.
std::string CoZawiera(const std::string& Ukryty) {
  std::string plik, rodzaj;
  // A name that does not parse gives an empty description, so its line shows only the path and ":
  // ".
  if (!ParseOwnFileName(BaseOf(Ukryty), &plik, &rodzaj)) return {};
  if (rodzaj == "old") return "poprzednia wersja pliku " + ProgramPath(plik);
  if (rodzaj == "new") return "nowa wersja pliku " + ProgramPath(plik);
  // Any kind other than "old" or "new" is taken to be the set's note.
  return "opis przerwanego zapisu";
}

// Why the program could not tell its own hidden files from planted ones: no private folder for
// its key.
std::string BrakKlucza() {
  // A non-empty key means the files could be checked, so there is nothing to add.
  if (!SetNoteKey().empty()) return {};
  const std::string folder = SetNoteKeyFolder();
  return "\r\n\r\nProgram nie ma prywatnego folderu na swój klucz (" +
         (folder.empty() ? std::string("nie wskazują go zmienne XDG_STATE_HOME ani HOME")
                         : ProgramPath(folder)) +
         "): folder musi należeć do użytkownika, a nikt inny nie może w nim ani w folderach "
         "nad nim zapisywać. Bez klucza program nie może sprawdzić, że pliki ukryte zostawił on "
         "sam, dlatego każdy przerwany zapis zostawia bez zmian.";
}
}  // namespace

std::string KomunikatNiedokonczonychZapisow() {
  // Emptying the store means a second call returns empty until a directory is taken again.
  const TUnendedSets zestawy = std::exchange(Niedokonczone(), {});
  if (zestawy.empty()) return {};
  std::string tekst, ukryte;
  bool slady = false;
  for (const auto& zestaw : zestawy) {
    const auto& pliki = zestaw.names;
    // The singular wording is used only for a whole set of one file; a partial set also mentions
    // the files written along with it.
    tekst += pliki.size() == 1 && zestaw.whole ? "Zapis pliku " : "Zapis plików ";
    for (size_t i = 0; i < pliki.size(); ++i) tekst += (i ? ", " : "") + ProgramPath(pliki[i]);
    if (!zestaw.whole)
      tekst += pliki.size() == 1 ? " (i plików zapisywanych razem z nim)"
                                 : " (i plików zapisywanych razem z nimi)";
    tekst += " nie został dokończony.\r\n";
    slady = slady || !zestaw.whole;
    for (const std::string& u : zestaw.hidden)
      ukryte += "\r\n" + ProgramPath(u) + ": " + CoZawiera(u);
  }
  tekst +=
      "\r\nProgram przerwano w trakcie zapisu, a tego, co zostało, nie da się bezpiecznie "
      "dokończyć ani cofnąć. Pliki zostawiono bez zmian, a ich poprzednie wersje i nowe "
      "kopie zachowano obok nich jako pliki ukryte z oznaczeniem \".~marbolinex~.\".\r\n\r\n"
      "Sprawdź te pliki, zanim zostaną odczytane lub wysłane do kasy.";
  // The hidden files are listed after the general paragraph, each with what it holds.
  if (!ukryte.empty()) tekst += "\r\n\r\nPliki ukryte:" + ukryte;
  tekst +=
      "\r\n\r\nTen komunikat pojawi się przy każdym uruchomieniu programu w tym katalogu, "
      "dopóki te pliki ukryte nie zostaną usunięte. Po sprawdzeniu plików (i zastąpieniu ich w "
      "razie potrzeby poprzednią lub nową wersją) usuń pliki ukryte.";
  // A set whose note is gone may have waited for the register's answer.
  if (slady)
    tekst +=
        "\r\n\r\nJeśli przerwano kasowanie towarów, kasa mogła już skasować towary, które te "
        "pliki nadal zawierają: odczytaj bazę towarową z kasy albo powtórz kasowanie, zanim "
        "pliki zostaną wysłane do kasy.";
  // The key-folder paragraph comes last and is empty when a key exists.
  return tekst + BrakKlucza();
}

namespace {
std::string TekstZmian(const TDeviceChanges& Zmiany) {
  std::string tekst;
  for (const TDeviceChange& zmiana : Zmiany)
    tekst += (tekst.empty() ? "" : "\r\n\r\n") + zmiana.text;
  return tekst;
}
}  // namespace

std::string KomunikatNiepotwierdzonychZmian() {
  return TekstZmian(std::exchange(NiepotwierdzoneZmiany(), {}));
}

void PokazNiedokonczoneZapisy() {
  // The changes are taken out before showing, so KomunikatNiepotwierdzonychZmian returns empty
  // afterwards.
  const TDeviceChanges zmiany = std::exchange(NiepotwierdzoneZmiany(), {});
  if (const std::string tekst = TekstZmian(zmiany); !tekst.empty()) {
    Application->MessageBox(tekst, "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    // Read: no later start need tell it again.
    for (const TDeviceChange& zmiana : zmiany) DeviceChangeTold(zmiana);
  }
  // The unfinished-sets box comes second and is built only here, which empties its store.
  if (const std::string tekst = KomunikatNiedokonczonychZapisow(); !tekst.empty())
    Application->MessageBox(tekst, "Uwaga", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

void ZwolnijKatalogDanych() {
  Blokada().Unlock();
}
