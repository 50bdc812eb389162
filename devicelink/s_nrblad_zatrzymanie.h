#pragma once
// Where a library call that handed the register a file of records stopped, as raport.txt tells
// it, and the error box that says so.
#include <string>

// Lines 7 and 8 of raport.txt (or the report file a cash-server file named) after a call: the
// line of the input file where processing stopped (or the last one) and the number of records
// written. False when the report does not tell.
bool PrzetworzoneIZapisane(unsigned long& Przetworzone, unsigned long& Zapisane,
                           const std::string& Raport = "raport.txt");
// ObslugaNumeruBledu's box with Dopisek at its end: what the caller knows of what was done
// before the stop.
void ObslugaNumeruBleduZDopiskiem(const std::string& NazwaPlikuWejsciowego,
                                  const std::string& NazwaPlikuWyjsciowego, bool InfoOLiniach,
                                  const std::string& Dopisek);
