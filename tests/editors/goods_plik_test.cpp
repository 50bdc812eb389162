// TOWARY.TXT: lines as written, loading with every field rule, and the round trip.
#include <gtest/gtest.h>

#include <type_traits>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "tests/editors/goods_support.h"

namespace {

const std::string kTab = "\t";
// The tail of a long-form line after the name: tax, group, decimals, unit, block, barcode,
// price, package, the three option bytes, scale and the constant 0.
const std::string kOgon = "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0";

// Builds one long-form goods line: "$", the PLU text as given, a TAB, the name unpadded, the tail
// and CR LF. For example, linia("00004", "A", kOgon) gives "$00004\tA\t1\t1\t0…\t1\t0\r\n". The
// PLU is text so that a test can put any string in that place.
std::string linia(const std::string& plu, const std::string& nazwa, const std::string& ogon) {
  return "$" + plu + "\t" + nazwa + ogon + "\r\n";
}

}  // namespace

// The table has 65536 entries so a PLU indexes it directly. Each entry from 1 up is the number
// zero-padded to five digits, the form the save writes after "$".
TEST(GoodsNames, TableOfPluTextsRunsFrom00001To65535) {
  TworzTabliceNazwPLU();
  ASSERT_EQ(TablicaNazwPLU.size(), 65536u);
  EXPECT_EQ(TablicaNazwPLU[1], "00001");
  EXPECT_EQ(TablicaNazwPLU[12], "00012");
  EXPECT_EQ(TablicaNazwPLU[65535], "65535");
}

// Assigning a longer text to a record field keeps only as many characters as the field holds: 34
// for Nazwa, 16 for Opis, 18 for BKOD.
TEST(GoodsRecord, ShortTextsAreCutToTheirLength) {
  PojedynczyTowar t;
  t.Nazwa = std::string(40, 'A');
  t.Opis = "0123456789ABCDEFGH";
  t.BKOD = "12345678901234567890";
  EXPECT_EQ(t.Nazwa.size(), 34u);
  EXPECT_EQ(t.Opis.str(), "0123456789ABCDEF");
  EXPECT_EQ(t.BKOD.str(), "123456789012345678");
}

// The base holds 65536 records, one per possible PLU, so a record must stay small and hold its
// texts inline; 112 bytes is the bound checked here.
TEST(GoodsRecord, AFullBaseNeedsNoHeapPerItem) {
  // Copyable as plain bytes: every text lives inside the record.
  EXPECT_TRUE(std::is_trivially_copyable_v<PojedynczyTowar>);
  EXPECT_LE(sizeof(PojedynczyTowar), 112u);
  EXPECT_EQ(BazaTowarowaWPamieci1.size(), 65536u);
}

// Checks every byte value from 0 to 255. Only eight codes count as goods-base errors: 200, 209 and
// 221 to 226.
TEST(GoodsRecord, ResultCodesOfAGoodsWrite) {
  for (int k = 0; k < 256; ++k) {
    const bool jest = k == 200 || k == 209 || (k >= 221 && k <= 226);
    EXPECT_EQ(JestBledemZwiazanymZBazaTowarowa(static_cast<uint8_t>(k)), jest) << k;
  }
}

// The register number 7 goes into the header of each of the three files. "ABCDE" is padded with 29
// blanks to the 34-character field. wiaz.txt gets only its header because the item has no linked
// PLU, while twaga.txt gets a line for the item with weight 00001.
TEST_F(GoodsTest, TheExampleLineIsWrittenExactly) {
  TypINrKasy[2] = 7;
  wstaw(towar(12, "ABCDE"));
  uint16_t ile = 0;
  ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  EXPECT_EQ(ile, 1);
  EXPECT_EQ(readFile("TOWARY.TXT"),
            naglowek("7") + "$00012\tABCDE" + std::string(29, ' ') + kOgon + "\r\n");
  EXPECT_EQ(readFile("wiaz.txt"), naglowek("7"));
  EXPECT_EQ(readFile("twaga.txt"), naglowek("7") + "$00012\t00001\r\n");
}

// Register numbers 0, 100 and 255 are all written as "1" in the header, but the global itself
// keeps the value it was given.
TEST_F(GoodsTest, RegisterNumberZeroOrAbove99IsWrittenAs1AndKept) {
  for (uint8_t nr : {0, 100, 255}) {
    TypINrKasy[2] = nr;
    uint16_t ile = 0;
    ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile);
    EXPECT_EQ(readFile("TOWARY.TXT"), naglowek("1")) << int(nr);
    // The page's register is not taken for one that told its number.
    EXPECT_EQ(TypINrKasy[2], nr);
  }
}

// Without n34 the field is an 18-character name followed by a 16-character description, each
// padded. For example, "ABCDE" plus 13 blanks plus "OPIS" plus 12 blanks makes 34. With n34 the
// name and the description are joined and cut to 34, so 33 N's plus "OPIS" keep only the "O". A
// description of blanks adds nothing.
TEST_F(GoodsTest, NameFieldFollowsTheNameLengthChoice) {
  struct Case {
    bool n34;
    std::string nazwa, opis, pole;
  } cases[] = {
      {false, "ABCDE", "", "ABCDE" + std::string(29, ' ')},
      {false, "ABCDE", "OPIS", "ABCDE" + std::string(13, ' ') + "OPIS" + std::string(12, ' ')},
      {false, std::string(20, 'N'), "0123456789ABCDEF", std::string(18, 'N') + "0123456789ABCDEF"},
      {false, std::string(34, 'N'), "", std::string(18, 'N') + std::string(16, ' ')},
      {true, "ABCDE", "", "ABCDE" + std::string(29, ' ')},
      {true, "ABCDE", "    ", "ABCDE" + std::string(29, ' ')},
      {true, "ABCDE", "OPIS", "ABCDEOPIS" + std::string(25, ' ')},
      {true, std::string(30, 'N'), "OPIS", std::string(30, 'N') + "OPIS"},
      {true, std::string(33, 'N'), "OPIS", std::string(33, 'N') + "O"},
  };
  for (const auto& c : cases) {
    std::string out;
    // DopiszLinieTowaru appends one line for the record to out, in the layout that c.n34 picks.
    DopiszLinieTowaru(out, towar(1, c.nazwa, c.opis), c.n34);
    EXPECT_EQ(out, "$00001\t" + c.pole + kOgon + "\r\n") << c.nazwa << "/" << c.opis << c.n34;
  }
}

// A name past 18 characters is the 34-character field whatever a spreadsheet trimmed of it: its
// two parts are kept as the save writes them, so no part of it is cut by the save.
TEST_F(GoodsTest, NameFieldPast18CharactersIsSplitAsTheSaveWritesIt) {
  // The loader splits a field longer than 18 characters at 18: the first 18 characters become the
  // name and up to 16 more become the description. For example, 40 W's load as 18 W's and 16 W's,
  // and the last 6 are dropped. A field that is exactly 18 characters or empty leaves the
  // description empty.
  struct Case {
    std::string pole, nazwa, opis;
  } cases[] = {
      {"ABCDE" + std::string(29, ' '), "ABCDE" + std::string(13, ' '), std::string(16, ' ')},
      {std::string(33, 'X'), std::string(18, 'X'), std::string(15, 'X')},
      {std::string(34, 'Y').replace(18, 16, std::string(16, 'Z')), std::string(18, 'Y'),
       std::string(16, 'Z')},
      {std::string(40, 'W'), std::string(18, 'W'), std::string(16, 'W')},
      {std::string(18, 'V'), std::string(18, 'V'), ""},
      {"", "", ""},
  };
  std::string plik;
  int plu = 1;
  for (const auto& c : cases) {
    char nr[12];
    // "%05d" turns PLUs 1 to 6 into "00001" to "00006". The buffer of 12 also holds any int.
    std::snprintf(nr, sizeof nr, "%05d", plu++);
    plik += linia(nr, c.pole, kOgon);
  }
  plikTowarow(plik);
  ASSERT_EQ(laduj(), 0);
  plu = 1;
  for (const auto& c : cases) {
    const PojedynczyTowar& t = BazaTowarowaWPamieci1[plu++];
    EXPECT_EQ(t.Nazwa.str(), c.nazwa) << c.pole;
    EXPECT_EQ(t.Opis.str(), c.opis) << c.pole;
  }
}

// The values sit at the edges that the loader accepts: a price of 2147483647 (one more is a bad
// line in the test below), PLU 65535, and a linked PLU of 65535. The Polish letters are converted
// to the program's Latin-2 form first.
TEST_F(GoodsTest, SavedAndLoadedBaseGivesTheSameFilesByteForByte) {
  PojedynczyTowar a =
      towar(1, PrzerobNapisNaLatin2("ŻÓŁTY SER ŚWIEŻY"), PrzerobNapisNaLatin2("GĘŚ"));
  a.Stawka = 7;
  a.Grupa = 99;
  a.MP = 3;
  a.JM = 16;
  a.BLOK = 1;
  a.BKOD = "5901234123457";
  a.cena = 2147483647;
  a.OP = 1;
  a.ZabronionyRabatNarzut = 1;
  a.DozwolonaZmiennaCena = 1;
  a.TowarNaLisciePodrecznej = 1;
  a.Waga = 4;
  a.PLUTowaruZwiazanego = 65535;
  PojedynczyTowar b = towar(300, "MLEKO");
  b.Waga = 2;
  PojedynczyTowar c = towar(65535, std::string(18, 'K'), "0123456789ABCDEF");
  c.PLUTowaruZwiazanego = 300;
  c.Waga = 3;
  for (const auto& t : {a, b, c}) wstaw(t);

  // Both name layouts are run on the same three records. Since the names of a, b and c fit 18 and
  // 16 characters, the file is expected to round-trip in both layouts.
  for (bool n34 : {false, true}) {
    NazwaTowaru34Znaki = n34;
    uint16_t ile = 0;
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    EXPECT_EQ(ile, 3);
    const std::string towary = readFile("TOWARY.TXT"), wiaz = readFile("wiaz.txt"),
                      twaga = readFile("twaga.txt");
    // wiaz.txt lists only the records that have a linked PLU (a to 65535 and c to 300), while
    // twaga.txt lists every record with its weight, in PLU order.
    EXPECT_EQ(wiaz, naglowek() + "$00001\t65535\r\n$65535\t00300\r\n");
    EXPECT_EQ(twaga, naglowek() + "$00001\t00004\r\n$00300\t00002\r\n$65535\t00003\r\n");

    bool wynik = false;
    // laduj returns the number of bad lines, and through wynik it reports whether the load went
    // through without them.
    ASSERT_EQ(laduj("TOWARY.TXT", &wynik), 0);
    EXPECT_TRUE(wynik);
    EXPECT_EQ(IleTowarowWPliku, 3);
    EXPECT_EQ(MaksymalnyNumerPLUWPliku, 65535);
    const PojedynczyTowar& r = BazaTowarowaWPamieci1[1];
    EXPECT_EQ(r.Stawka, 7);
    EXPECT_EQ(r.JM, 16);
    EXPECT_EQ(r.cena, 2147483647u);
    EXPECT_EQ(r.Waga, 4);
    EXPECT_EQ(r.PLUTowaruZwiazanego, 65535);
    EXPECT_EQ(r.TowarNaLisciePodrecznej, 1);
    EXPECT_EQ(BazaTowarowaWPamieci1[300].Waga, 2);
    EXPECT_FALSE(r.CzyBylBlednyFormat);

    // A second save of what was just loaded must give the same bytes in all three files. This
    // shows that load followed by save loses and adds nothing.
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    EXPECT_EQ(readFile("TOWARY.TXT"), towary) << n34;
    EXPECT_EQ(readFile("wiaz.txt"), wiaz);
    EXPECT_EQ(readFile("twaga.txt"), twaga);
  }
  // Neither layout may raise a message box during saving or loading.
  EXPECT_TRUE(boxes.empty());
}

// Before writing, each of the three files keeps its old content in a backup whose name ends in "_"
// in place of the last letter, with the case of the original kept.
TEST_F(GoodsTest, SavingMakesBackupsOfTheThreeFiles) {
  writeFile("TOWARY.TXT", "old goods");
  writeFile("wiaz.txt", "old links");
  writeFile("twaga.txt", "old scales");
  wstaw(towar(1, "A"));
  uint16_t ile = 0;
  ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile);
  EXPECT_EQ(readFile("TOWARY.TX_"), "old goods");
  EXPECT_EQ(readFile("wiaz.tx_"), "old links");
  EXPECT_EQ(readFile("twaga.tx_"), "old scales");
}

// A directory at the file's path makes the write throw. The count passed in stays at 77, so it is
// set only after a successful write.
TEST_F(GoodsTest, AFileThatCannotBeWrittenRaisesAndKeepsTheCount) {
  ASSERT_TRUE(CreateDir("TOWARY.TXT"));
  wstaw(towar(1, "A"));
  uint16_t ile = 77;
  EXPECT_ANY_THROW(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  EXPECT_EQ(ile, 77);
}

// One malformed or doubtful goods line and what the load must make of it.
struct BadLineCase {
  const char* opis;
  std::string linia;       // without CR LF
  bool zapisana;           // the item is stored
  uint16_t slotOznaczony;  // slot marked CzyBylBlednyFormat (0: none)
};

TEST_F(GoodsTest, EachBadOrFlaggedLineGivesItsBoxAndCountsOnce) {
  const std::string n = "ABCDE" + std::string(29, ' ');
  auto l = [&](const std::string& plu, const std::string& pola) {
    return "$" + plu + "\t" + n + pola;
  };
  const BadLineCase cases[] = {
      {"tax 8", l("00005", "\t8\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0"), false, 5},
      {"tax x", l("00005", "\tx\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0"), false, 5},
      {"group 0", l("00006", "\t1\t0\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0"), false, 6},
      {"decimals 4", l("00007", "\t1\t1\t4\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0"), false, 7},
      {"unit 17", l("00008", "\t1\t1\t0\t17\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0"), false, 8},
      {"block 2", l("00009", "\t1\t1\t0\t1\t2\t0000000000000\t150\t0\t0\t0\t0\t1\t0"), false, 9},
      {"price too big", l("00010", "\t1\t1\t0\t1\t0\t0000000000000\t2147483648\t0\t0\t0\t0\t1\t0"),
       false, 10},
      {"package 2", l("00011", "\t1\t1\t0\t1\t0\t0000000000000\t150\t2\t0\t0\t0\t1\t0"), false, 11},
      {"option x", l("00012", "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\tx\t0\t0\t1\t0"), false, 12},
      {"option 256", l("00013", "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t256\t0\t1\t0"), false,
       13},
      {"option empty", l("00014", "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t\t1\t0"), false,
       14},
      {"plu not a number", l("ABCDE", kOgon), false, 0},
      {"plu 0", l("00000", kOgon), false, 0},
      {"plu 65536", l("65536", kOgon), false, 0},
      {"12 TABs", l("00015", "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0"), false, 0},
      {"no dollar", "00016\t" + n + kOgon, false, 0},
      {"barcode of 19 digits",
       l("00020", "\t1\t1\t0\t1\t0\t5901234567890123456\t150\t0\t0\t0\t0\t1\t0"), false, 20},
      {"barcode of 20 blanks and digits",
       l("00021", "\t1\t1\t0\t1\t0\t      59012345678901\t150\t0\t0\t0\t0\t1\t0"), false, 21},
      {"unit x", l("00017", "\t1\t1\t0\tx\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0"), true, 17},
      {"barcode x", l("00018", "\t1\t1\t0\t1\t0\t59012x\t150\t0\t0\t0\t0\t1\t0"), true, 18},
      {"price x", l("00019", "\t1\t1\t0\t1\t0\t0000000000000\t1x\t0\t0\t0\t0\t1\t0"), true, 19},
      // kept cut to 18 blanks it would lose the price on the next load
      {"barcode of 19",
       l("00020", "\t1\t1\t0\t1\t0\t" + std::string(18, ' ') + "5\t150\t0\t0\t0\t0\t1\t0"), false,
       20},
  };
  for (const auto& c : cases) {
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    boxes.clear();
    const int beepsBefore = beeps();
    // A good line before the bad one shows that reading goes on around it.
    plikTowarow(l("00001", kOgon) + "\r\n" + c.linia + "\r\n" + l("00002", kOgon) + "\r\n");
    bool wynik = true;
    // The file name is passed in lower case, yet the box names TOWARY.TXT in upper case.
    EXPECT_EQ(laduj("towary.txt", &wynik), 1) << c.opis;
    EXPECT_FALSE(wynik) << c.opis;
    ASSERT_EQ(boxes.size(), 1u) << c.opis;
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].text, "Błędny format pliku TOWARY.TXT, wiersz 5 (" + c.linia + ")")
        << c.opis;
    // The mask 0xF0 keeps only the icon bits of the message-box flags.
    EXPECT_EQ(boxes[0].flags & 0xF0, MB_ICONERROR);
    EXPECT_EQ(beeps() - beepsBefore, 1) << c.opis;
    // The two good lines always count. The tested line adds one only when it is stored.
    EXPECT_EQ(IleTowarowWPliku, c.zapisana ? 3 : 2) << c.opis;
    EXPECT_NE(BazaTowarowaWPamieci1[1].PLU, 0);
    EXPECT_NE(BazaTowarowaWPamieci1[2].PLU, 0);
    int oznaczone = 0;
    // Every slot is scanned, so a mark in any slot other than the expected one fails the case.
    for (uint32_t p = 1; p <= MaxNrPLU; ++p)
      if (BazaTowarowaWPamieci1[p].CzyBylBlednyFormat) {
        ++oznaczone;
        EXPECT_EQ(p, c.slotOznaczony) << c.opis;
        EXPECT_EQ(BazaTowarowaWPamieci1[p].PLU != 0, c.zapisana) << c.opis;
      }
    EXPECT_EQ(oznaczone, c.slotOznaczony ? 1 : 0) << c.opis;
  }
}

TEST_F(GoodsTest, FlaggedFieldsStoreTheirFixedValues) {
  const std::string n = "ABCDE" + std::string(29, ' ');
  plikTowarow("$00001\t" + n +
              "\t1\t1\t0\t1\t0\t123\t999\t0\t0\t0\t0\t1\t0\r\n"
              "$00002\t" +
              n +
              "\t1\t1\t0\tx\t0\t59A\t999\t0\t0\t0\t0\t1\t0\r\n"
              "$00003\t" +
              n + "\t1\t1\t0\t1\t0\t123\t\t0\t0\t0\t0\t1\t0\r\n");
  EXPECT_EQ(laduj(), 2);
  EXPECT_EQ(BazaTowarowaWPamieci1[1].cena, 999u);
  EXPECT_EQ(BazaTowarowaWPamieci1[2].JM, 16);
  EXPECT_EQ(BazaTowarowaWPamieci1[2].BKOD.str(), "59A");
  EXPECT_EQ(BazaTowarowaWPamieci1[2].cena, 0u);  // not the previous line's price
  EXPECT_EQ(BazaTowarowaWPamieci1[3].cena, 0u);
  EXPECT_EQ(IleTowarowWPliku, 3);
}

TEST_F(GoodsTest, CommentsAndEmptyLinesArePassedOver) {
  // The comment line and the empty line are neither counted as goods nor reported. Only the one
  // real line is loaded.
  plikTowarow(";komentarz\r\n\r\n" + linia("00004", "A", kOgon) + "\r\n");
  EXPECT_EQ(laduj(), 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(IleTowarowWPliku, 1);
}

// An empty line or a comment before the header leaves its lines header lines, not bad goods.
TEST_F(GoodsTest, AnEmptyLineBeforeTheHeaderKeepsItAHeader) {
  // The leading empty line and the ";" line are passed over, so "#1" and the next two lines are
  // still read as the header, not as three bad goods lines.
  writeFile("TOWARY.TXT", "\r\n;uwaga\r\n#1\r\n#\r\n#\r\n" + linia("00004", "A", kOgon));
  EXPECT_EQ(laduj(), 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(IleTowarowWPliku, 1);
}

// A spreadsheet's export in UTF-8: its letters read in the file's code page, its quotes no part
// of the name.
TEST_F(GoodsTest, AFileInUtf8IsReadAsUtf8) {
  // The name is in UTF-8 and wrapped in quotes. The quotes are removed and the letters are stored
  // in Latin-2, so they are converted back before the comparison.
  writeFile("TOWARY.TXT",
            naglowek() + "$00005\t\"\xC5\xBBUREK \xC5\x9AL\xC4\x84SKI\"" + kOgon + "\r\n");
  EXPECT_EQ(laduj(), 0);
  EXPECT_EQ(PrzerobNapisZLatin2(BazaTowarowaWPamieci1[5].Nazwa.str()), "ŻUREK ŚLĄSKI");
}

// A name that fills its field and begins and ends with a quote is the save's own, not a
// spreadsheet's quoting: it loads and saves back as it was, in both layouts.
TEST_F(GoodsTest, QuotesAroundAFullNameStayAndASpreadsheetsQuotesGo) {
  // Item 1 is an 18-character name with a quote at each end. Item 2 is a 34-character quoted name.
  // Item 3 starts the 34-character field with a quote in its name and ends it with a quote in its
  // description.
  const PojedynczyTowar pelne[] = {
      towar(1, "\"" + std::string(16, 'M') + "\"", "OPIS          \"\""),
      towar(2, "\"" + std::string(32, 'N') + "\""),
      towar(3, "\"" + std::string(17, 'K'), std::string(15, 'O') + "\""),
  };
  for (bool n34 : {false, true}) {
    NazwaTowaru34Znaki = n34;
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    // A name past 18 characters fills the field only in the 34-character layout.
    for (const auto& t : pelne)
      if (n34 || t.Nazwa.size() <= 18) wstaw(t);
    uint16_t ile = 0;
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    const std::string zapisany = readFile("TOWARY.TXT");
    ASSERT_EQ(laduj(), 0) << n34;
    for (const auto& t : pelne) {
      if (!n34 && t.Nazwa.size() > 18) continue;
      const PojedynczyTowar& r = BazaTowarowaWPamieci1[t.PLU];
      EXPECT_EQ(r.Nazwa.str() + r.Opis.str(), t.Nazwa.str() + t.Opis.str()) << n34;
    }
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    EXPECT_EQ(readFile("TOWARY.TXT"), zapisany) << n34;
  }
  // A spreadsheet's quotes, around a name shorter or longer than the field: no part of it.
  plikTowarow(linia("00004", "\"MLEKO\"", kOgon) +
              linia("00005", "\"SER" + std::string(34, ' ') + "\"", kOgon));
  ASSERT_EQ(laduj(), 0);
  EXPECT_EQ(BazaTowarowaWPamieci1[4].Nazwa.str(), "MLEKO");
  EXPECT_EQ(BazaTowarowaWPamieci1[5].Nazwa.str() + BazaTowarowaWPamieci1[5].Opis.str(),
            "SER" + std::string(31, ' '));
  EXPECT_TRUE(boxes.empty());
}

// A name a spreadsheet or a CSV writer quoted has each quote inside it doubled: one quote of the
// name. The save writes the name as the program does, padded and unquoted, and that reads back
// as the same name, in both layouts.
TEST_F(GoodsTest, ASpreadsheetsDoubledQuotesAreOneQuoteOfTheName) {
  // The case with four quotes shows the rule: the outer pair is removed and the inner doubled pair
  // becomes one quote. The last case has no outer quotes, so its doubled quotes are kept as typed.
  struct Przypadek {
    std::string pole, nazwa;  // the name's field and the whole name it holds (name and rest)
  };
  const Przypadek przypadki[] = {
      {"\"MLEKO \"\"EXTRA\"\"\"", "MLEKO \"EXTRA\""},
      {"\"\"\"KUBUS\"\" SOK\"", "\"KUBUS\" SOK"},
      {"\"\"\"\"", "\""},
      // Past 18 characters: the name's two parts.
      {"\"SOK \"\"A\"\" 1L KARTON \"\"B\"\" 20 SZTUK\"", "SOK \"A\" 1L KARTON \"B\" 20 SZTUK"},
      // No quotes around: a doubled quote is as the user typed it.
      {"SER \"\"Z\"\"", "SER \"\"Z\"\""},
  };
  const auto bezOdstepow = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  for (bool n34 : {false, true}) {
    SCOPED_TRACE(n34);
    NazwaTowaru34Znaki = n34;
    std::string linie;
    for (std::size_t i = 0; i < std::size(przypadki); ++i)
      linie += linia("0000" + std::to_string(i + 1), przypadki[i].pole, kOgon);
    plikTowarow(linie);
    ASSERT_EQ(laduj(), 0);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    const auto sprawdz = [&](const char* kiedy) {
      for (std::size_t i = 0; i < std::size(przypadki); ++i) {
        const PojedynczyTowar& t = BazaTowarowaWPamieci1[i + 1];
        EXPECT_EQ(bezOdstepow(t.Nazwa.str() + t.Opis.str()), przypadki[i].nazwa)
            << kiedy << " " << i;
      }
    };
    sprawdz("loaded");
    // A Yes is queued for any question the save asks.
    answers = {IDYES};
    uint16_t ile = 0;
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    const std::string zapisany = readFile("TOWARY.TXT");
    // The program's own form: the name as it is, padded to its field.
    EXPECT_NE(zapisany.find("$00001\tMLEKO \"EXTRA\"" + std::string(21, ' ') + "\t"),
              std::string::npos)
        << zapisany;
    boxes.clear();
    ASSERT_EQ(laduj(), 0);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    sprawdz("saved and loaded again");
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    // A save after the reload writes the file unchanged, so the unquoted padded form is stable.
    EXPECT_EQ(readFile("TOWARY.TXT"), zapisany);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  }
}

// The short form has ten fields: PLU, name, tax, group, decimals, unit, block, barcode, price and
// package. It has no option bytes, which load as 0, and no weight, so the weight 4 comes from
// twaga.txt.
TEST_F(GoodsTest, ShortFormLoadsWithOptionBytesZeroAndReadsTheScaleFile) {
  writeFile("twaga.txt", naglowek() + "$00003\t00004\r\n");
  plikTowarow("$00003\tKROTKA\t2\t3\t1\t4\t1\t111\t222\t1\r\n");
  EXPECT_EQ(laduj(), 0);
  const PojedynczyTowar& t = BazaTowarowaWPamieci1[3];
  EXPECT_EQ(t.PLU, 3);
  EXPECT_EQ(t.Nazwa.str(), "KROTKA");
  EXPECT_EQ(t.Stawka, 2);
  EXPECT_EQ(t.Grupa, 3);
  EXPECT_EQ(t.MP, 1);
  EXPECT_EQ(t.JM, 4);
  EXPECT_EQ(t.BLOK, 1);
  EXPECT_EQ(t.BKOD.str(), "111");
  EXPECT_EQ(t.cena, 222u);
  EXPECT_EQ(t.OP, 1);
  EXPECT_EQ(t.ZabronionyRabatNarzut + t.DozwolonaZmiennaCena + t.TowarNaLisciePodrecznej, 0);
  EXPECT_EQ(t.Waga, 4);
}

// twaga.txt gives weight 4 to PLUs 1 and 2, but long-form lines ignore it. A weight field of 7 or
// "x" loads as 1, and extra fields after it do not make a bad line, so the load returns 0.
TEST_F(GoodsTest, LongFormTakesTheScaleFromItsLineAndNotFromTheScaleFile) {
  writeFile("twaga.txt", naglowek() + "$00001\t00004\r\n$00002\t00004\r\n");
  plikTowarow(linia("00001", "A", "\t1\t1\t0\t1\t0\t1\t1\t0\t1\t0\t1\t3\t0") +
              linia("00002", "B", "\t1\t1\t0\t1\t0\t1\t1\t0\t0\t0\t0\t7\t0") +
              linia("00003", "C", "\t1\t1\t0\t1\t0\t1\t1\t0\t0\t0\t0\tx\tREST\tMORE"));
  EXPECT_EQ(laduj(), 0);
  EXPECT_EQ(BazaTowarowaWPamieci1[1].Waga, 3);
  EXPECT_EQ(BazaTowarowaWPamieci1[1].ZabronionyRabatNarzut, 1);
  EXPECT_EQ(BazaTowarowaWPamieci1[1].TowarNaLisciePodrecznej, 1);
  EXPECT_EQ(BazaTowarowaWPamieci1[2].Waga, 1);
  EXPECT_EQ(BazaTowarowaWPamieci1[3].Waga, 1);
  EXPECT_EQ(BazaTowarowaWPamieci1[3].PLU, 3);
}

// The link, the modified flag and the register error set before the load are all gone from slot 9,
// and slot 10's delete mark is cleared even though the file does not mention PLU 10.
TEST_F(GoodsTest, ALoadClearsEverySlotFirst) {
  PojedynczyTowar t = towar(9, "STARY");
  t.PLUTowaruZwiazanego = 3;
  t.Modyfikowany = true;
  t.BladPrzyZapisieTowaruDoKasy = 222;
  wstaw(t);
  BazaTowarowaWPamieci1[10].DoSkasowania = true;
  plikTowarow(linia("00009", "NOWY", kOgon));
  EXPECT_EQ(laduj(), 0);
  const PojedynczyTowar& r = BazaTowarowaWPamieci1[9];
  EXPECT_EQ(r.Nazwa.str(), "NOWY");
  EXPECT_EQ(r.PLUTowaruZwiazanego, 0);
  EXPECT_FALSE(r.Modyfikowany);
  EXPECT_EQ(r.BladPrzyZapisieTowaruDoKasy, 0);
  EXPECT_FALSE(BazaTowarowaWPamieci1[10].DoSkasowania);
}

// With the flag true the missing file makes the call return false and leaves the count as passed.
// With the flag false it returns true, empties memory (PLU 4 is gone), sets the count to 0 and
// shows no box.
TEST_F(GoodsTest, AMissingFileGivesAnEmptyBaseWithoutAMessage) {
  wstaw(towar(4, "A"));
  uint16_t zle = 5;
  EXPECT_FALSE(LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1("TOWARY.TXT", true, zle));
  EXPECT_EQ(zle, 5);  // left as passed
  zle = 0;
  EXPECT_TRUE(LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1("TOWARY.TXT", false, zle));
  EXPECT_EQ(BazaTowarowaWPamieci1[4].PLU, 0);
  EXPECT_EQ(IleTowarowWPliku, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GoodsTest, TheGoodsWindowHearsOfTheLoad) {
  std::string tytul;
  std::vector<std::pair<uint16_t, std::string>> statusy;
  OknoTowarowUstawTytul = [&](const std::string& t) { tytul = t; };
  OknoTowarowUstawStatus = [&](uint16_t w, const std::string& s) { statusy.emplace_back(w, s); };
  plikTowarow(linia("00005", "A", "\t8\t1\t0\t1\t0\t1\t1\t0\t0\t0\t0\t1\t0"));
  laduj("towary.txt");
  OknoTowarowUstawTytul = nullptr;
  OknoTowarowUstawStatus = nullptr;
  EXPECT_EQ(tytul, "Baza towarowa z pliku TOWARY.TXT");
  ASSERT_EQ(statusy.size(), 1u);
  EXPECT_EQ(statusy[0].first, 5);
  EXPECT_EQ(statusy[0].second, "BŁĄD W PLIKU");
}

// Both the load of an empty file and a save reset NumerBledu from 21 to 0, so a code left by
// earlier work does not carry over.
TEST_F(GoodsTest, ReadersAndWritersStartWithErrorNumberZero) {
  NumerBledu = 21;
  plikTowarow("");
  laduj();
  EXPECT_EQ(NumerBledu, 0);
  NumerBledu = 21;
  uint16_t ile = 0;
  ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile);
  EXPECT_EQ(NumerBledu, 0);
}
