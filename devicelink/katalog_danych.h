#pragma once
// The data directory is one program's at a time: while MarBOLInex works in a directory it holds
// an advisory lock on it (platform/dirlock.h), so a second copy started there, or turned to it,
// is refused instead of sharing the request files and the data files.
#include <string>

enum class TWynikZmianyKatalogu {
  Ustawiony,    // the directory is current and locked by this program
  Uzywany,      // another MarBOLInex holds it: nothing changed
  NieUstawiony  // it cannot be made current: nothing changed
};

// Makes Katalog the current data directory and moves this program's lock to it; the directory and
// the lock held so far stay when it is refused. Where the file system cannot lock, the directory
// is set without a lock.
TWynikZmianyKatalogu PrzejdzDoKataloguDanych(const std::string& Katalog);

// Why Katalog was refused, for the user: "Katalog ... jest używany przez inny program
// MarBOLInex." or "Nie udało się ustawić ... jako bieżącego katalogu."; empty when it was set.
std::string KomunikatOdmowyKatalogu(TWynikZmianyKatalogu Wynik, const std::string& Katalog);

// The box text naming the sets the last directory's start could not end ("Zapis plików …
// nie został dokończony …"), shown before anything of the directory is read or sent, with their
// hidden files and what each holds, that it returns until they are removed, and the missing key
// folder when that made the program keep them; empty when every set was ended. Given once.
std::string KomunikatNiedokonczonychZapisow();
// The box text of what a register may have done that the start found its files not to record
// (a change the register was asked for when the program was stopped), each as its writer told
// it; empty when there is none. Given once; a start tells it again until PokazNiedokonczoneZapisy
// has shown it.
std::string KomunikatNiepotwierdzonychZmian();
// Shows them in boxes, the register's changes first, when there are any; once the changes' box is
// closed, no later start tells them again.
void PokazNiedokonczoneZapisy();

// Gives the lock up (the program's end; tests).
void ZwolnijKatalogDanych();
