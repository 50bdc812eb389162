#pragma once
// Real texts of data files in 852 as the register, the program and its earlier versions write
// them: Czech, Slovak, German and Hungarian names, temperatures, quotes, signs in texts, frames
// touching their text, no Polish letter or a single such word, the byte an earlier version wrote
// for a typed degree sign, a currency name. Each is 852 and stays byte for byte.
#include <string>
#include <vector>

struct TTeksty852 {
  const char* nazwa;
  std::vector<std::string> linie;  // the names, as 852 holds them
};

inline const std::vector<TTeksty852>& Teksty852() {
  static const std::vector<TTeksty852> t = {
      {"Skoda", {"\xE6KODA"}},
      {"PiwoZatec",
       {"PIWO \xA6"
        "ATEC"}},
      {"KozelCerny",
       {"KOZEL \xAC"
        "ERN\xED"}},
      {"TokajiAszu", {"TOKAJI ASZ\xE9"}},
      {"Grosse",
       {"GRO\xE1"
        "E BREZEL"}},
      {"LodyStopnie",
       {"LODY -18\xF8"
        "C"}},
      {"MlekoStopnie",
       {"MLEKO 4\xF8"
        "C"}},
      {"CudzyslowyKawa", {"\xAEKAWA\xAF"}},
      {"CudzyslowyLosos", {"\xAE\x9DOSO\x97\xAF"}},
      {"NowoscWCudzyslowach", {"\xAFNOWOSC\xAE"}},
      {"RamkaPrzyTekscie",
       {"\xC9\xCD\xCD\xCD\xCD\xCD\xBB", "\xBASKLEP\xBA", "\xC8\xCD\xCD\xCD\xCD\xCD\xBC"}},
      {"RamkaZOdstepami",
       {"\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", "\xBA SKLEP    \xBA",
        "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC"}},
      {"Paragraf",
       {"\xF5 5 UST. 2",
        "ZESTAW 2\x9E"
        "3"}},
      {"ZnakiWTekstach",
       {"CENA\xF6"
        "2",
        "KAWA\xCF", "SER\xAA", "50\xEF",
        "A\xF1"
        "B",
        "X\xF2Y", "\xF3Z",
        "\xF4"
        "A",
        "B\xF9",
        "\xFA"
        "C"}},
      {"Czeski",
       {"Pivo \xA6"
        "atec",
        "Kozel \x9F"
        "ern\xEC",
        "\xE6unka",
        "\xAC"
        "ESNEK",
        "\xFC\xA1zek"}},
      {"Slowacki",
       {"\x95"
        "ADOV\xED \xAC"
        "AJ",
        "PA\xE6T\x90TA",
        "\x9B"
        "AHAN\x90",
        "\xD2umbier"}},
      {"Wegierski", {"T\xE9R\xE0 RUDI", "P\xB5LINKA \x8ASZI", "GY\xEBM\x99LCS", "Tokaji Asz\xA3"}},
      {"Niemiecki",
       {"K\x8ESE", "W\x9ARSTCHEN",
        "Wei\xE1"
        "bier",
        "GRO\xE1"
        "E"}},
      {"BezPolskiejLitery",
       {"K\xB5VA \xAC"
        "ERN\xB5",
        "\xAC"
        "AJ ZELEN\xED"}},
      {"JednoPolskieSlowo", {"KAWA", "HERBATA", "\xBDUBR", "MLEKO"}},
      {"SklepZeStopniami",
       {"CHLEB ZWYK\x9DY", "JAB\x9DKA", "M\xA4KA PSZENNA 1KG",
        "LODY -18\xF8"
        "C",
        "MLEKO 4\xF8"
        "C",
        "SER 8\xF8"
        "C"}},
      {"PolskieLitery",
       {"ZA\xBD\xE0\x9D\x8F G\xA8\x97L\xA4 JA\x8D\xE3",
        "za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4", "\xBD\xA2\x88ty ser", "Mas\x88o extra"}},
      {"StopienDawnychWersji",
       {"LODY -18\xB0"
        "C",
        "A\xB0"
        "B"}},
      {"WalutaKc", {"K\x9F"}},
      // Bytes that are also a UTF-8 pair, of a mark of another script (U+07A6).
      {"SerTvaruzky",
       {"TVAR\xDE\xA6"
        "KY"}},
  };
  return t;
}
