#pragma once
// Conversion of a first-generation goods file for the newer registers: names cleaned to the
// characters and length those registers take, and names that would collide there made comment
// lines. Works on BazaTowarowa1_2Generacja and BazaTowarowa1_BezSpacji only.
#include <cstdint>
#include <string>

#include "platform/unreadtail.h"

// Loads the source as the goods-file loader does, every name whole into Nazwa; false when a
// line was bad (each one reported) or the file could not be read ("Nie można odczytać pliku").
// A Ctrl-Z that ended the read is told in the load's box and given in Niedoczytane.
bool LadujBazeTowarowa1GeneracjiZPlikuDoPamieci(const std::string& NazwaPliku,
                                                uint16_t& IleBlednych,
                                                TCtrlZTail* Niedoczytane = nullptr);
// Cleans the names of slots 1..IleNazwSprawdzac and fills BazaTowarowa1_BezSpacji.
bool PrzetworzBazeNaIIGeneracje(uint16_t IleNazwSprawdzac);
// Code page 852: ą ć ę ł ń ó ś ź ż to their capitals; every other byte unchanged.
char ZamienMalaLatin2NaDuzaLatin2(uint8_t Znak);
// Marks the later of two equal names (spaces counting, or not for III/IV) with
// RemowacPowtarzajceSieNazwy; true when a duplicate was found.
bool NazwaIstniejeWBazie(uint16_t IleNazwSprawdzac, bool RemowacPowtarzajceSieNazwy);
bool NazwaIstniejeWBazieIIIIV(uint16_t IleNazwSprawdzac, bool RemowacPowtarzajceSieNazwy);
// Writes the converted base in the short line form; a marked item becomes a comment line. A
// target in doubt is asked about first (ConsentToReplace): false, nothing written, when the user
// keeps it. EInOutError when the file or its backup cannot be written.
bool ZapiszBazePoKonwersjiZPamieciDoPliku(const std::string& NazwaPliku, uint16_t& Ile);
