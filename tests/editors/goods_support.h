/*
 * GoodsTest gives each goods test a known starting state: an empty in-memory base, no modified-PLU
 * numbers, zero counted goods and zero highest PLU, short names, and device number 1. towar builds
 * a full good with fixed field values, and wstaw stores it at the index equal to its PLU.
 * plikTowarow writes a file of the given lines behind the three-line header from naglowek. laduj
 * runs the loader on that file and returns how many lines it rejected.
 */
#pragma once
// Shared helpers of the goods-base tests.
#include <string>

#include "devicelink/s_komunik.h"
#include "editors/s_e_wyb.h"
#include "tests/support/fixture.h"

class GoodsTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    ResetProgramState();
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    TablicaNumerowModyfikowanychTowarow.fill(0);
    IleTowarowWPliku = 0;
    MaksymalnyNumerPLUWPliku = 0;
    NazwaTowaru34Znaki = false;
    TypINrKasy[2] = 1;
  }

  static PojedynczyTowar towar(uint16_t plu, const std::string& nazwa,
                               const std::string& opis = "") {
    PojedynczyTowar t;
    t.PLU = plu;
    t.Nazwa = nazwa;
    t.Opis = opis;
    t.Stawka = 1;
    t.Grupa = 1;
    t.MP = 0;
    t.JM = 1;
    t.BLOK = 0;
    t.BKOD = "0000000000000";
    t.cena = 150;
    t.OP = 0;
    t.Waga = 1;
    return t;
  }
  static void wstaw(const PojedynczyTowar& t) { BazaTowarowaWPamieci1[t.PLU] = t; }

  static std::string naglowek(const std::string& nr = "1") { return "#" + nr + "\r\n#\r\n#\r\n"; }
  // A goods file of the header and the given lines, each ended with CR LF.
  void plikTowarow(const std::string& linie, const std::string& nazwa = "TOWARY.TXT") {
    writeFile(nazwa, naglowek() + linie);
  }
  // The caller gets the count of rejected lines as the result; when wynik is given, it also
  // receives the loader's own true or false.
  uint16_t laduj(const std::string& nazwa = "TOWARY.TXT", bool* wynik = nullptr) {
    uint16_t zle = 0;
    const bool w = LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1(nazwa, true, zle);
    if (wynik) *wynik = w;
    return zle;
  }
};
