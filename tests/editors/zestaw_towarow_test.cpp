// The goods save writes TOWARY.TXT, wiaz.txt and twaga.txt as one set: after any failure, and
// after a kill at any instant, the three are as before or all new, never new goods with old links
// or scale numbers.
#include <gtest/gtest.h>

#include "editors/s_e_wyb_plik.h"
#include "tests/editors/goods_support.h"
#include "tests/support/zestaw.h"

namespace {

// Version 1 changes every file: a name, a link and a scale number.
void Towary(int wersja) {
  BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
  for (uint16_t plu = 1; plu <= 300; ++plu) {
    PojedynczyTowar t;
    t.PLU = plu;
    t.Nazwa = (wersja ? "NOWY " : "STARY ") + std::to_string(plu);
    t.Stawka = 1;
    t.Grupa = 1;
    t.JM = 1;
    t.BKOD = "0000000000000";
    t.cena = 150;
    t.PLUTowaruZwiazanego = static_cast<uint16_t>(plu % 2 ? 0 : wersja + 1);
    t.Waga = static_cast<uint8_t>(wersja + 1);
    BazaTowarowaWPamieci1[plu] = t;
  }
}

// The goods file is always the largest of the three: no file-size limit falls between them.
const Zestaw kTowary = {"Towary",
                        {"TOWARY.TXT", "wiaz.txt", "twaga.txt"},
                        Towary,
                        [] {
                          uint16_t ile = 0;
                          ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile);
                        },
                        0};

using ZestawTowarow = GoodsTest;

TEST_F(ZestawTowarow, AFailureAtAnyFileLeavesAllThreeAsBefore) {
  SprawdzAwarieZestawu(kTowary);
}

TEST_F(ZestawTowarow, AKilledSaveLeavesTheOldOrTheNewThreeWhole) {
  SprawdzZabityZapisZestawu(kTowary, 30);
}

}  // namespace
