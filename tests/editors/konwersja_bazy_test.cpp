// Goods-base conversion from a first-generation file to the newer registers' names.
#include <gtest/gtest.h>

#include <memory>

#include "editors/s_e_wyb_baza.h"
#include "editors/s_e_wyb_plik.h"
#include "editors/uKonwersja.h"
#include "editors/uKonwersja_baza.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {
const std::string Naglowek = "#1\r\n#\r\n#\r\n";

// Builds one source goods line: "$", the PLU unpadded, the name, the rate (default "1"), then
// fixed fields, ending in CRLF. The bad-line test passes "8" as the rate to get a line the
// converter rejects.
std::string Linia(int plu, const std::string& nazwa, const std::string& stawka = "1") {
  return "$" + std::to_string(plu) + "\t" + nazwa + "\t" + stawka + "\t2\t0\t1\t0\t590\t150\t0\r\n";
}
// Builds the expected converted line, whose PLU is zero-padded to five digits (7 gives "$00007").
// It has no CRLF because cel() returns lines as read, and nr holds five digits plus the
// terminator.
std::string Wynik(int plu, const std::string& nazwa) {
  char nr[6];
  std::snprintf(nr, sizeof nr, "%05d", plu);
  return std::string("$") + nr + "\t" + nazwa + "\t1\t2\t0\t1\t0\t590\t150\t0";
}

// Empties both global goods arrays before each test, so entries left by earlier tests cannot meet
// the expectations.
class KonwersjaBazyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fKonwersjaBazy;
    BazaTowarowa1_2Generacja.fill(PojedynczyTowar{});
    BazaTowarowa1_BezSpacji.fill(PojedynczyTowar{});
  }
  // Returns the converted file's lines after the three header lines, or an empty vector when there
  // are three or fewer. A read failure is recorded but still returns.
  std::vector<std::string> cel() {
    std::vector<std::string> l;
    EXPECT_TRUE(ReadTextLines("TOWARY2G.TXT", l));
    return l.size() > 3 ? std::vector<std::string>(l.begin() + 3, l.end())
                        : std::vector<std::string>{};
  }
  TfKonwersjaBazy* o = nullptr;
};
}  // namespace

// Each case goes to PLU 1, 2 and so on. The spaced copy is uppercased, each run of '%', '-' and
// spaces becomes one space, and it is cut to 18 characters plus a trailing space: the 26-letter
// alphabet keeps 18 letters. The copy without spaces drops every space, and "%%%" leaves " " and
// "".
TEST_F(KonwersjaBazyTest, NamesAreCleanedToNineteenCharactersEndingInOneSpace) {
  struct Przypadek {
    std::string Nazwa, ZeSpacjami, BezSpacji;
  } przypadki[] = {
      {"mleko%  2l", "MLEKO 2L ", "MLEKO2L"},
      {"   chleb", "CHLEB ", "CHLEB"},
      {"%abc", " ABC ", "ABC"},
      {"a.b,c/d\\e-f", "A.B,C/D\\E F ", "A.B,C/D\\EF"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQR ", "ABCDEFGHIJKLMNOPQR"},
      {"\xa5\x86\xa9\x88\xe4\xa2\x98\xab\xbe", "\xa4\x8f\xa8\x9d\xe3\xe0\x97\x8d\xbd ",
       "\xa4\x8f\xa8\x9d\xe3\xe0\x97\x8d\xbd"},  // ąćęłńóśźż in code page 852
      {"%%%", " ", ""},
  };
  int plu = 1;
  for (const auto& c : przypadki) {
    BazaTowarowa1_2Generacja[plu].PLU = static_cast<uint16_t>(plu);
    BazaTowarowa1_2Generacja[plu].Nazwa = c.Nazwa;
    BazaTowarowa1_2Generacja[plu].ZaremowacPrzyZapisie = true;
    ++plu;
  }
  // The entry after the cases has only spaces for a name, and its PLU (8) is the number passed to
  // the processing call.
  BazaTowarowa1_2Generacja[plu].PLU = static_cast<uint16_t>(plu);  // no name at all
  BazaTowarowa1_2Generacja[plu].Nazwa = "  ";
  BazaTowarowa1_BezSpacji[plu].Nazwa = "STARA";
  PrzetworzBazeNaIIGeneracje(static_cast<uint16_t>(plu));
  plu = 1;
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.Nazwa);
    EXPECT_EQ(BazaTowarowa1_2Generacja[plu].Nazwa.str(), c.ZeSpacjami);
    EXPECT_EQ(BazaTowarowa1_BezSpacji[plu].Nazwa.str(), c.BezSpacji);
    EXPECT_EQ(BazaTowarowa1_BezSpacji[plu].PLU, plu);
    // Processing clears this flag on every named entry, although each was set to true above.
    EXPECT_FALSE(BazaTowarowa1_2Generacja[plu].ZaremowacPrzyZapisie);
    ++plu;
  }
  // A name of only spaces is left as it was, while its copy without spaces is reset to PLU 0 and
  // an empty name, replacing "STARA".
  EXPECT_EQ(BazaTowarowa1_2Generacja[plu].Nazwa.str(), "  ");
  EXPECT_EQ(BazaTowarowa1_BezSpacji[plu].PLU, 0);
  EXPECT_EQ(BazaTowarowa1_BezSpacji[plu].Nazwa.str(), "");
}

// Walks all 256 byte values: each byte in Male must map to the byte at the same index in Duze, and
// every other byte, ASCII lowercase included, must come back unchanged.
TEST_F(KonwersjaBazyTest, OnlyTheNinePolishSmallLettersAreCapitalised) {
  const uint8_t Male[] = {165, 134, 169, 136, 228, 162, 152, 171, 190};
  const uint8_t Duze[] = {164, 143, 168, 157, 227, 224, 151, 141, 189};
  for (int z = 0; z < 256; ++z) {
    uint8_t oczekiwany = static_cast<uint8_t>(z);
    for (int i = 0; i < 9; ++i)
      if (Male[i] == z) oczekiwany = Duze[i];
    EXPECT_EQ(static_cast<uint8_t>(ZamienMalaLatin2NaDuzaLatin2(static_cast<uint8_t>(z))),
              oczekiwany);
  }
}

// In the default mode only names equal after uppercasing collide: "ab c" at PLU 5 equals "AB C" at
// PLU 1, so it is written commented out with ';'. "ABC" stays because its spaces differ. Each name
// is padded to 19 characters, e.g. "AB C" plus 15 spaces.
TEST_F(KonwersjaBazyTest, NamesDifferingInSpacesCollideOnlyForTheThirdGeneration) {
  writeFile("TOWARY.TXT",
            Naglowek + Linia(1, "AB C") + Linia(3, "ABC") + Linia(5, "ab c") + Linia(7, "inny"));
  o->bKonwersja->Click();
  EXPECT_EQ(cel(), (std::vector<std::string>{Wynik(1, "AB C" + std::string(15, ' ')),
                                             Wynik(3, "ABC" + std::string(16, ' ')),
                                             ";" + Wynik(5, "AB C" + std::string(15, ' ')),
                                             Wynik(7, "INNY" + std::string(15, ' '))}));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Konwersja bazy zakończona"});
  EXPECT_EQ(boxes[0].title, "Informacja");
  EXPECT_TRUE(o->bKonwersja->Enabled());

  // The second conversion type compares names without spaces, so PLU 3 and 5 are both commented
  // out and only PLU 1, the first of the three, stays.
  o->rgTypKonwersji->setItemIndex(1);
  o->bKonwersja->Click();
  const auto l = cel();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], ";" + Wynik(3, "ABC" + std::string(16, ' ')));
  EXPECT_EQ(l[2], ";" + Wynik(5, "AB C" + std::string(15, ' ')));
  // The target written by the previous click is kept as TOWARY2G.TX_, header intact.
  EXPECT_EQ(readFile("TOWARY2G.TX_").substr(0, Naglowek.size()), Naglowek);

  // With the duplicate box unchecked, no line is commented out, even in the mode that compares
  // without spaces.
  o->cbKasujZdublowaneNazwy->setCheckedProp(false);
  o->bKonwersja->Click();
  for (const auto& w : cel()) EXPECT_EQ(w.substr(0, 1), "$");
}

// The rate "8" makes the second line bad, so no target file appears. The message names the file in
// uppercase, counts the line from the file start and quotes it without its CRLF. Entry 2 is
// flagged as bad and its PLU stays 0.
TEST_F(KonwersjaBazyTest, ABadSourceLineStopsBeforeTheTargetIsWritten) {
  writeFile("towary.txt", Naglowek + Linia(1, "DOBRY") + Linia(2, "ZLY", "8"));
  o->bKonwersja->Click();
  EXPECT_FALSE(FileExists("TOWARY2G.TXT"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text,
            "Błędny format pliku TOWARY.TXT, wiersz 5 ($2\tZLY\t8\t2\t0\t1\t0\t590\t150\t0)");
  EXPECT_TRUE(BazaTowarowa1_2Generacja[2].CzyBylBlednyFormat);
  EXPECT_EQ(BazaTowarowa1_2Generacja[2].PLU, 0);
  EXPECT_TRUE(o->bKonwersja->Enabled());
}

// The ';' line is skipped, and the 34-character name is loaded whole, not cut to 19. The PLU 12
// line carries extra fields yet still loads. Zlych starts at 7 to show the loader overwrites it
// with 0, and the highest PLU (12) and the count of goods lines (2) are recorded.
TEST_F(KonwersjaBazyTest, TheLoaderTakesTheWholeNameAndCountsTheLines) {
  const std::string Dluga = std::string(18, 'A') + std::string(16, 'B');
  writeFile("TOWARY.TXT", Naglowek + ";uwaga\r\n" + Linia(9, Dluga) +
                              "$12\tX\t1\t2\t0\t1\t0\t1\t5\t0\t1\t1\t1\t3\t0\r\n");
  uint16_t Zlych = 7;
  EXPECT_TRUE(LadujBazeTowarowa1GeneracjiZPlikuDoPamieci("towary.txt", Zlych));
  EXPECT_EQ(Zlych, 0);
  EXPECT_EQ(BazaTowarowa1_2Generacja[9].Nazwa.str(), Dluga);
  EXPECT_TRUE(BazaTowarowa1_2Generacja[9].Opis.empty());
  EXPECT_EQ(BazaTowarowa1_2Generacja[12].ZabronionyRabatNarzut, 0);
  EXPECT_EQ(BazaTowarowa1_2Generacja[12].TowarNaLisciePodrecznej, 0);
  EXPECT_EQ(MaksymalnyNumerPLUWPliku, 12);
  EXPECT_EQ(IleTowarowWPlikuKonwersji, 2);
  EXPECT_EQ(BazaTowarowaWPamieci1[9].PLU, 0);  // the goods window's base is not touched
}

// The source edit is trimmed before lookup, so the message names "brak.txt", and the existing
// target is not replaced.
TEST_F(KonwersjaBazyTest, AMissingSourceIsReportedAndNothingIsWritten) {
  writeFile("TOWARY2G.TXT", "stara");
  o->eBaza1->setTextProp(" brak.txt ");
  o->bKonwersja->Click();
  EXPECT_EQ(readFile("TOWARY2G.TXT"), "stara");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie znaleziono pliku brak.txt"});
  EXPECT_TRUE(o->bKonwersja->Enabled());
}

// A directory under the target's name cannot be read: the first box says so, the answer is yes,
// and the failed write then gives a box other than the success message.
TEST_F(KonwersjaBazyTest, ATargetThatCannotBeWrittenGivesNoSuccessMessage) {
  writeFile("TOWARY.TXT", Naglowek + Linia(1, "A"));
  ASSERT_TRUE(CreateDir("TOWARY2G.TXT"));
  // The user agrees to replace what cannot be read; the write then fails.
  answers = {IDYES};
  o->bKonwersja->Click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.rfind("Nie można odczytać pliku TOWARY2G.TXT.", 0), 0u);
  EXPECT_NE(boxes[1].text, "Konwersja bazy zakończona");
  EXPECT_TRUE(o->bKonwersja->Enabled());
}

// Both spellings name the source, so the check ignores case, surrounding spaces and a leading
// "./". The message quotes the trimmed edit text, and the source is left unchanged.
TEST_F(KonwersjaBazyTest, ATargetThatIsTheSourceIsRefused) {
  const std::string zrodlo = Naglowek + Linia(1, "mleko 3,2%");
  writeFile("TOWARY.TXT", zrodlo);
  for (const char* cel : {"towary.txt", " ./Towary.Txt "}) {
    boxes.clear();
    o->eBaza2->setTextProp(cel);
    o->bKonwersja->Click();
    EXPECT_EQ(readFile("TOWARY.TXT"), zrodlo) << cel;
    ASSERT_EQ(boxes.size(), 1u) << cel;
    EXPECT_EQ(boxes[0].text,
              "Baza docelowa nie może być bazą źródłową (" + Trim(std::string(cel)) + ")");
    EXPECT_TRUE(o->bKonwersja->Enabled());
  }
}

namespace {
// Zamrozony answers yes while the data folder is frozen, so the write cannot happen. PrintTo and
// NazwaOdpowiedzi turn the value into readable gtest output and instance names.
enum class TOdpowiedz { Tak, Nie, Zamrozony };
void PrintTo(TOdpowiedz o, std::ostream* os) {
  constexpr const char* nazwy[] = {"Tak", "Nie", "Zamrozony"};
  *os << nazwy[static_cast<int>(o)];
}

class KonwersjaPytanieTest : public KonwersjaBazyTest,
                             public testing::WithParamInterface<TOdpowiedz> {};

std::string NazwaOdpowiedzi(const testing::TestParamInfo<TOdpowiedz>& i) {
  constexpr const char* nazwy[] = {"Tak", "Nie", "Zamrozony"};
  return nazwy[static_cast<int>(i.param)];
}
}  // namespace

// A target the goods window loaded, with a line its load left: the conversion's question is made
// of what the conversion writes, its PLU 1 quoted by the converted name, not of the goods save.
TEST_P(KonwersjaPytanieTest, TheTargetsQuestionQuotesWhatTheConversionWrites) {
  const std::string plik = Naglowek + Wynik(1, "STARA" + std::string(14, ' ')) + "\r\n" +
                           Wynik(2, "DRUGA" + std::string(14, ' ')) + "\r\n$00009\tZLY\r\n";
  writeFile("TOWARY2G.TXT", plik);
  uint16_t bledne = 0;
  LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1("TOWARY2G.TXT", true, bledne);
  writeFile("TOWARY.TXT", Naglowek + Linia(1, "NOWA") + Linia(2, "DRUGA"));
  boxes.clear();
  // Nie answers IDNO; Tak and Zamrozony both answer IDYES.
  answers = {GetParam() == TOdpowiedz::Nie ? IDNO : IDYES};
  {
    // The frozen folder lives only for this block, so it is released before the file is read back.
    std::unique_ptr<FrozenDir> zamrozony;
    if (GetParam() == TOdpowiedz::Zamrozony) zamrozony = std::make_unique<FrozenDir>(dataDir());
    o->bKonwersja->Click();
  }
  ASSERT_FALSE(boxes.empty());
  const std::string& q = boxes[0].text;
  EXPECT_NE(q.find("wiersz 6 „$00009 ZLY”"), std::string::npos) << q;
  EXPECT_NE(q.find("Zapis zmieni w pliku TOWARY2G.TXT 1 wiersz(y)"), std::string::npos) << q;
  EXPECT_NE(
      q.find("wiersz 4 „$00001 STARA 1 2 0 1 0 590 150 0” zapisze jako „$00001 NOWA 1 2 0 1 0 "
             "590 150 0”"),
      std::string::npos)
      << q;
  // Only Tak rewrites the target; a refusal and a frozen folder both leave it byte for byte.
  if (GetParam() == TOdpowiedz::Tak)
    EXPECT_EQ(cel()[0], Wynik(1, "NOWA" + std::string(15, ' ')));
  else
    EXPECT_EQ(readFile("TOWARY2G.TXT"), plik);
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, KonwersjaPytanieTest,
                         testing::Values(TOdpowiedz::Tak, TOdpowiedz::Nie, TOdpowiedz::Zamrozony),
                         NazwaOdpowiedzi);
