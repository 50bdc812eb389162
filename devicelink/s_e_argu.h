#pragma once
// Code pages: 1250 (user interface) <-> 852 (data files), and the label printer's own code page.
#include <cstdint>
#include <string>

// Register number from the first header line of the last data-set file read ("1" by default).
extern std::string NrKasy;

unsigned char NaLatin2(unsigned char znak);
unsigned char ZLatin2(unsigned char znak);
unsigned char NaStroneKodowaDrukarkiUqi(unsigned char znak, int biezacaStronaKodowa);
unsigned char NaUproszczonaStroneKodowaDrukarkiUqi(unsigned char znak, int biezacaStronaKodowa);
unsigned char ZeStronyKodowejDrukarkiUqi(unsigned char znak, int& biezacaStronaKodowa);

std::string PrzerobNapisNaLatin2(const std::string& napis);
std::string PrzerobNapisZLatin2(const std::string& napis);
std::string PrzerobNapisNaStroneKodowaUqi(const std::string& napis, int stronaKodowa);
std::string PrzerobNapisNaUproszczonaStroneKodowaUqi(const std::string& napis, int stronaKodowa);
std::string PrzerobNapisZeStronyKodowejUqi(const std::string& napis, int& stronaKodowa);

// The label printer's tables, position k of one matching position k of its partners.
extern const unsigned char Latin1[71];
extern const unsigned char Latin1WUqi[71];
extern const unsigned char Latin1WUqiUproszczone[71];
extern const unsigned char Latin2[57];
extern const unsigned char Latin2WUqi[57];
extern const unsigned char Latin2WUqiUproszczone[57];
