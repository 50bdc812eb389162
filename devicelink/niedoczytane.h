#pragma once
// Data files read in part: a file that is there but could not be read at all, and a Ctrl-Z that
// ended the read before the file's lines did. The load tells the user; the save that would drop
// what was not read asks first (ConsentToReplace, in every writer of a user's file).
#include <string>
#include <vector>

#include "platform/datafiletext.h"
#include "platform/regularfile.h"
#include "platform/unreadtail.h"

class TextFileReader;

// A missing file gives Brak quietly; one that is there but is no regular file of a data file's
// size shows "Nie można odczytać pliku <name>" and gives Blad; a read that a Ctrl-Z cut short
// shows where and how much was left, and gives Otwarty.
enum class OtwarciePliku { Otwarty, Brak, Blad };
OtwarciePliku OtworzPlikListy(TextFileReader& Plik, const std::string& Nazwa);
// The same for a reader that takes the file's lines whole.
OtwarciePliku OdczytajLiniePliku(const std::string& Nazwa, std::vector<std::string>& Linie);
// The same boxes for a read already made (the file's own reader of bytes). A file written in
// another encoding whose letters the data files' code page lacks says which and what became of
// them (platform/datafiletext.h).
OtwarciePliku ZglosOdczyt(const std::string& Nazwa, TRegularFileRead Wynik,
                          const TCtrlZTail& Niedoczytane, const TDataFileText& Kodowanie = {});
