#pragma once
// The gate every library call that hands a data file to the device passes: the link step routes
// the program's calls of the library's write functions through it (see wysylka.cpp), so a send
// meets the question whoever makes it, stamped or not. A file whose last lines a Ctrl-Z hides is
// sent only when the user agrees (ConsentToSend, No the default), once per file per send.
#include <string>

// Whether the file may go to the device as it is now: nothing would be left out, the user has
// agreed to this file, or the stamp rewrote the header of a file the user agreed to. Asks when
// none of these holds.
bool ZgodaNaWyslanie(const std::string& Plik);
// The stamp put the register's number into a file the user had agreed to send: the stamped file
// is the one agreed to, and the call that sends it does not ask again.
void ZapamietajStempel(const std::string& Plik);
// Whether the last send through the gate was stopped by the user's No (its result is
// NieMoznaOtworzycPlikuWejsciowego): the caller shows no error box. Taking it clears it.
bool PrzejmijOdmoweWyslania();
