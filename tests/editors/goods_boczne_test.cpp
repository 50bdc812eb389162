// Side files of the goods base: links, scales, article.mod, article.clr and article.out.
#include <gtest/gtest.h>

#include "devicelink/s_e_argu.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "tests/editors/goods_support.h"

// Header "#12" sets NrKasy to "12". Slot 10 takes the link to 20 even though its PLU is still 0,
// so a link line needs no defined goods item in its slot.
TEST_F(GoodsTest, LinksFileLinksEvenAnUndefinedSlot) {
  writeFile("wiaz.txt", "#12\r\n#\r\n#\r\n$00010\t00020\r\n$00011\t\r\n");
  // Set beforehand so the test shows the empty number field really writes 0 instead of leaving the
  // old link in place.
  BazaTowarowaWPamieci1[11].PLUTowaruZwiazanego = 5;
  EXPECT_TRUE(LadujWiazaniaZPlikuDoPamieci("wiaz.txt"));
  EXPECT_EQ(BazaTowarowaWPamieci1[10].PLUTowaruZwiazanego, 20);
  EXPECT_EQ(BazaTowarowaWPamieci1[10].PLU, 0);
  EXPECT_EQ(BazaTowarowaWPamieci1[11].PLUTowaruZwiazanego, 0);  // an empty number reads as 0
  EXPECT_EQ(NrKasy, "12");
  EXPECT_TRUE(boxes.empty());
}

// Each line is bad through a zero or non-numeric PLU, a value past its range (65536 and 70000 for
// links, 256 or -1 for scales) or a 260-digit field. Each gives exactly one box with the file's
// fixed message and no line number, and the load still returns true.
TEST_F(GoodsTest, BadLinesOfTheLinksAndScaleFilesGiveTheirPlainMessage) {
  struct Case {
    bool wagi;
    std::string linia;
  } cases[] = {
      {false, "$00000\t00020"}, {false, "$ABC\t00020"},   {false, "$00010\t65536"},
      {false, "$00010\tx"},     {false, "$70000\t00001"}, {false, "$1\t" + std::string(260, '1')},
      {true, "$00010\t00256"},  {true, "$00000\t00001"},  {true, "$00010\t-1"},
  };
  for (const auto& c : cases) {
    boxes.clear();
    const std::string plik = c.wagi ? "twaga.txt" : "wiaz.txt";
    // A good line "$00007\t00003" follows the bad one, so the check below shows the load carries
    // on past a bad line.
    writeFile(plik, naglowek() + c.linia + "\r\n$00007\t00003\r\n");
    EXPECT_TRUE(c.wagi ? LadujWagiZPlikuDoPamieci(plik) : LadujWiazaniaZPlikuDoPamieci(plik));
    ASSERT_EQ(boxes.size(), 1u) << c.linia;
    EXPECT_EQ(boxes[0].text, c.wagi ? "Błędny format pliku z wiązaniami do wag"
                                    : "Błędny format pliku z wiązaniami")
        << c.linia;
    // The next line still counts.
    EXPECT_EQ(c.wagi ? BazaTowarowaWPamieci1[7].Waga : BazaTowarowaWPamieci1[7].PLUTowaruZwiazanego,
              3);
  }
}

// Both loaders return true with no box when their file does not exist.
TEST_F(GoodsTest, MissingSideFilesAreNoError) {
  EXPECT_TRUE(LadujWiazaniaZPlikuDoPamieci("wiaz.txt"));
  EXPECT_TRUE(LadujWagiZPlikuDoPamieci("twaga.txt"));
  EXPECT_TRUE(boxes.empty());
}

// Item a has link 3 and weight 2, b has no link, and c links to 1. b and c are marked as modified.
TEST_F(GoodsTest, LinkAndScaleWritersTakeAllOrOnlyTheMarkedItems) {
  PojedynczyTowar a = towar(1, "A"), b = towar(2, "B"), c = towar(3, "C");
  a.PLUTowaruZwiazanego = 3;
  a.Waga = 2;
  b.Modyfikowany = true;
  c.Modyfikowany = true;
  c.PLUTowaruZwiazanego = 1;
  for (const auto& t : {a, b, c}) wstaw(t);
  // Marked but never filled, so it shows that the writers skip empty slots whatever their mark.
  BazaTowarowaWPamieci1[4].Modyfikowany = true;  // an empty slot is never written

  // false writes every item. wiaz.txt gets a and c in PLU order, b (link 0) appears only in
  // kwiaz.txt, and twaga.txt lists all three (b and c with weight 1 from towar()).
  ASSERT_TRUE(ZapiszWiazaniaDoPliku(false));
  ASSERT_TRUE(ZapiszWagiDoPliku(false));
  EXPECT_EQ(readFile("wiaz.txt"), naglowek() + "$00001\t00003\r\n$00003\t00001\r\n");
  EXPECT_EQ(readFile("kwiaz.txt"), naglowek() + "$00002\t00000\r\n");
  EXPECT_EQ(readFile("twaga.txt"),
            naglowek() + "$00001\t00002\r\n$00002\t00001\r\n$00003\t00001\r\n");

  // true keeps only the marked b and c. The kwiaz.txt contents are the same as before, and no
  // wiaz.tx_ file is left behind.
  ASSERT_TRUE(ZapiszWiazaniaDoPliku(true));
  ASSERT_TRUE(ZapiszWagiDoPliku(true));
  EXPECT_EQ(readFile("wiaz.txt"), naglowek() + "$00003\t00001\r\n");
  EXPECT_EQ(readFile("kwiaz.txt"), naglowek() + "$00002\t00000\r\n");
  EXPECT_EQ(readFile("twaga.txt"), naglowek() + "$00002\t00001\r\n$00003\t00001\r\n");
  EXPECT_FALSE(FileExists("wiaz.tx_"));
}

// a and c are marked and a's name changed. The request file gets their lines in the same form
// DopiszLinieTowaru writes with false.
TEST_F(GoodsTest, WriteRequestHoldsTheMarkedItemsAndListsThem) {
  PojedynczyTowar a = towar(5, "A"), b = towar(9, "B"), c = towar(12, "C");
  a.Modyfikowany = true;
  a.NazwaZostalaZmieniona = true;
  c.Modyfikowany = true;
  for (const auto& t : {a, b, c}) wstaw(t);
  TablicaNumerowModyfikowanychTowarow[3] = 44;  // left from an earlier request
  uint16_t ile = 0;
  // stawki starts true so the test proves the call assigns it (false here, since no rate changed)
  // rather than leaving it.
  bool nazwy = false, stawki = true;
  ZapiszModyfikacjeBazyTowarowejZPamieciDoPliku("article.mod", ile, nazwy, stawki);
  EXPECT_EQ(ile, 2);
  EXPECT_TRUE(nazwy);
  EXPECT_FALSE(stawki);
  std::string oczekiwany = naglowek();
  DopiszLinieTowaru(oczekiwany, a, false);
  DopiszLinieTowaru(oczekiwany, c, false);
  EXPECT_EQ(readFile("article.mod"), oczekiwany);
  // The PLU list starts at index 1 and a 0 follows the last entry. That 0 overwrites the stale 44
  // at index 3.
  EXPECT_EQ(TablicaNumerowModyfikowanychTowarow[1], 5);
  EXPECT_EQ(TablicaNumerowModyfikowanychTowarow[2], 12);
  EXPECT_EQ(TablicaNumerowModyfikowanychTowarow[3], 0);

  // Marking slot 9 with a rate change raises the count to 3 and turns stawki true.
  BazaTowarowaWPamieci1[9].Modyfikowany = true;
  BazaTowarowaWPamieci1[9].StawkaZostalaZmieniona = true;
  ZapiszModyfikacjeBazyTowarowejZPamieciDoPliku("article.mod", ile, nazwy, stawki);
  EXPECT_EQ(ile, 3);
  EXPECT_TRUE(stawki);
}

// Both slot 3 and the never-defined top slot 65535 are listed in ascending order. Slot 4 is
// defined but unmarked, so it is left out.
TEST_F(GoodsTest, DeleteRequestListsEveryMarkedSlotDefinedOrNot) {
  wstaw(towar(3, "A"));
  BazaTowarowaWPamieci1[3].DoSkasowania = true;
  BazaTowarowaWPamieci1[65535].DoSkasowania = true;
  wstaw(towar(4, "B"));
  uint16_t ile = 0;
  ZapiszKasowaniaBazyTowarowejZPamieciDoPliku("article.clr", ile);
  EXPECT_EQ(ile, 2);
  EXPECT_EQ(readFile("article.clr"), naglowek() + "$00003\r\n$65535\r\n");
  EXPECT_EQ(TablicaNumerowModyfikowanychTowarow[1], 3);
  EXPECT_EQ(TablicaNumerowModyfikowanychTowarow[2], 65535);
  EXPECT_EQ(TablicaNumerowModyfikowanychTowarow[3], 0);
}

// Comment and zero or non-numeric PLU lines pass without a box. Code 0 leaves slot 1 at 0, even
// with the later "300" line for it. Code 222 stores its second field (7), and a non-numeric second
// field gives 0.
TEST_F(GoodsTest, WriteAnswerIsAppliedToTheSlots) {
  for (uint16_t p : {1, 2, 3}) wstaw(towar(p, "T"));
  BazaTowarowaWPamieci1[3].BladPrzyZapisieTowaruDoKasy = 200;
  writeFile("article.out", naglowek() +
                               ";komentarz\r\n"
                               "$00001\t0\r\n"
                               "$00002\t222\t00007\r\n"
                               "$00003\t221\tx\r\n"
                               "$00000\t200\r\n"
                               "$ABC\t200\r\n"
                               "$00001\t300\r\n");
  EXPECT_TRUE(AnalizujPlikWyjsciowyZPBTowar("article.out"));
  EXPECT_EQ(BazaTowarowaWPamieci1[1].BladPrzyZapisieTowaruDoKasy, 0);
  EXPECT_EQ(BazaTowarowaWPamieci1[2].BladPrzyZapisieTowaruDoKasy, 222);
  EXPECT_EQ(BazaTowarowaWPamieci1[2].PLUTowaruBlad222, 7);
  EXPECT_EQ(BazaTowarowaWPamieci1[3].BladPrzyZapisieTowaruDoKasy, 221);
  EXPECT_EQ(BazaTowarowaWPamieci1[3].PLUTowaruBlad222, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GoodsTest, AMalformedWriteAnswerStopsTheAnalysis) {
  for (const std::string zla : {"$00002", "$\t221", "X00002\t221", "$00002\t\t5"}) {
    boxes.clear();
    BazaTowarowaWPamieci1[1].BladPrzyZapisieTowaruDoKasy = 0;
    BazaTowarowaWPamieci1[3].BladPrzyZapisieTowaruDoKasy = 0;
    writeFile("article.out", naglowek() + "$00001\t221\r\n" + zla + "\r\n$00003\t221\r\n");
    const int before = beeps();
    EXPECT_FALSE(AnalizujPlikWyjsciowyZPBTowar("article.out")) << zla;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].text, "Błędny format pliku article.out, wiersz 5 (" + zla + ")");
    EXPECT_EQ(beeps() - before, 1);
    EXPECT_EQ(BazaTowarowaWPamieci1[1].BladPrzyZapisieTowaruDoKasy, 221);
    EXPECT_EQ(BazaTowarowaWPamieci1[3].BladPrzyZapisieTowaruDoKasy, 0);
  }
}

// With no answer file there is nothing to apply, and the result is still success.
TEST_F(GoodsTest, AMissingWriteAnswerIsNoError) {
  EXPECT_TRUE(AnalizujPlikWyjsciowyZPBTowar("article.out"));
}

// The outputs are filled even on failure: "00002" still yields its PLU. A fourth field is dropped,
// not joined to the third.
TEST(GoodsSplitters, WriteAnswerLinePieces) {
  struct Case {
    std::string linia, plu, kod, drugie;
    bool wynik;
  } cases[] = {
      {"00002\t222\t00007", "00002", "222", "00007", true},
      {"00002\t0", "00002", "0", "", true},
      {"00002", "00002", "", "", false},
      {"\t5", "", "5", "", false},
      {"1\t2\t3\t4", "1", "2", "3", true},
  };
  for (const auto& c : cases) {
    std::string plu, kod, drugie;
    EXPECT_EQ(ZBPTowarNapisZawieraPodnapisy(c.linia, plu, kod, drugie), c.wynik) << c.linia;
    EXPECT_EQ(plu, c.plu);
    EXPECT_EQ(kod, c.kod);
    EXPECT_EQ(drugie, c.drugie);
  }
}

// Only 9 tabs (ten fields, short form) or 14 and more (long form) are accepted. Fields count from
// 1, and field 15 keeps any tabs after it: 16 tabs give "15\t16\t17".
TEST(GoodsSplitters, GoodsLineFormsByTabCount) {
  for (int taby = 0; taby <= 16; ++taby) {
    std::string linia = "1";
    for (int i = 0; i < taby; ++i) linia += "\t" + std::to_string(i + 2);
    PolaLiniiTowaru p;
    const bool ok = NapisZawieraPodnapisy1(linia, p);
    EXPECT_EQ(ok, taby == 9 || taby >= 14) << taby;
    if (!ok) continue;
    EXPECT_EQ(p.DlugaForma, taby >= 14);
    EXPECT_EQ(p.Pole[1], "1");
    EXPECT_EQ(p.Pole[9], "9");
    const std::string_view ostatnie = taby == 9 ? p.Pole[10] : p.Pole[15];
    EXPECT_EQ(ostatnie, taby == 9    ? "10"
                        : taby == 14 ? "15"
                        : taby == 15 ? "15\t16"
                                     : "15\t16\t17");
  }
}
