#pragma once
// Helpers of the data-exchange run that the editors share: goods count of a goods file, the
// request file of a PLU range, the register number in a data file's header, the stop message.
#include <cstdint>
#include <string>

// Lines of the file minus the three header lines; 0 for a missing, unreadable or short file.
uint32_t IloscTowarowWPliku(const std::string& NazwaPliku);
// Writes the request file "in" for a read of PLUs OdTowaru..DoTowaru from the register
// NrKasyDoWywolania names. ERangeError for a bound
// above 65535, EInOutError when the file cannot be written.
void TworzPlikInZNumeramiPLU(uint32_t OdTowaru, uint32_t DoTowaru);
// Puts "#" + NowyNumer in place of the file's first line, every byte after it kept; nothing for
// a missing or unreadable file, a file that does not start with a header line, a header already
// right or a number outside 1..99. A file whose last lines a Ctrl-Z hides is sent only when the
// user agrees (the send gate, asked before the file is touched): a No gives false without a box,
// and a Yes serves the call that sends the stamped file. The file is replaced in one step:
// a failure leaves it untouched, is shown, and gives false. False: the file is not to be sent.
bool ZmienNumerKasyWPliku(const std::string& NazwaPlik, uint8_t NowyNumer);
// The same header change without the send question: for a file whose lines are not sent (an
// erase that names it).
bool WpiszNumerKasyDoPliku(const std::string& NazwaPlik, uint8_t NowyNumer);
// The stop message of a read (1), write (2) or erase (3); nothing for any other value.
void PokazOkno(uint8_t CzyOLubZLubK);
// The goods count of the device's answer: field 1 of its first data line, a decimal number
// after the data-line "$". False when it is not one.
bool IloscTowarowZPolaOdpowiedzi(const std::string& Pole, uint32_t& Ilosc);
