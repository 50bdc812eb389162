#pragma once
// The simulated register's state folder: when the stand-in library refuses it, every call answers
// 62, whose text names a busy port, and a folder that fails a write later answers 8 or 17, whose
// texts name an answer file; the user is told the folder and the reason instead.
#include <string>

// The folder the library refused and why (Polish text); false when it keeps its state (or the
// library is the maker's, without the query).
bool OdmowaFolderuStanu(std::string& Folder, std::string& Powod);

// After error 62 (a refused folder), 8 or 17 (a folder the register's memory could not be made or
// written in): shows the box of the state folder, once in each action of the user
// (platform/useraction.h); true when there is a refusal (told now or earlier in the action), false
// when there is none (the caller shows the error as usual).
bool PokazOdmoweFolderuStanu();

// Forgets what was told (a test starts the program afresh).
void ZapomnijOdmoweFolderuStanu();
