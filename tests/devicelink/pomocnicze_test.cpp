// Run helpers: goods count, PLU range request, register number stamping, stop message.
#include "devicelink/pomocnicze.h"

#include <gtest/gtest.h>

#include "devicelink/s_komunik.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/written852.h"
#include "tests/support/fixture.h"
#include "tests/support/inny_przebieg.h"

namespace {

class PomocniczeTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    ResetProgramState();
  }
};

TEST_F(PomocniczeTest, GoodsCountIsTheLinesAfterTheHeader) {
  struct Case {
    const char* opis;
    std::string bajty;
    uint32_t ile;
  } cases[] = {
      {"five goods", "#1\r\n#\r\n#\r\n$1\r\n$2\r\n$3\r\n$4\r\n$5\r\n", 5},
      {"last line without end", "#1\r\n#\r\n#\r\n$1\r\n$2", 2},
      {"header only", "#1\r\n#\r\n#\r\n", 0},
      {"two lines", "#1\r\n#\r\n", 0},
      {"empty", "", 0},
  };
  for (const auto& c : cases) {
    writeFile("towary.txt", c.bajty);
    EXPECT_EQ(IloscTowarowWPliku("TOWARY.TXT"), c.ile) << c.opis;
  }
  EXPECT_EQ(IloscTowarowWPliku("brak.txt"), 0u);
}

TEST_F(PomocniczeTest, RangeRequestListsThePlusInOrder) {
  TypINrKasy[2] = 12;
  TworzPlikInZNumeramiPLU(5, 7);
  EXPECT_EQ(readFile("in"), "#12\r\n#\r\n#\r\n$5\r\n$6\r\n$7\r\n");
  TworzPlikInZNumeramiPLU(7, 5);
  EXPECT_EQ(readFile("in"), "#12\r\n#\r\n#\r\n");
  TworzPlikInZNumeramiPLU(65535, 65535);
  EXPECT_EQ(readFile("in"), "#12\r\n#\r\n#\r\n$65535\r\n");
}

// No register has told its number: the range goes to the one the connection page names, never
// to a register 1 of its own.
TEST_F(PomocniczeTest, RangeRequestWithRegisterZeroNamesThePagesRegister) {
  TypINrKasy[2] = 0;
  ParametryKomunikacji.NrKasy = 3;
  TworzPlikInZNumeramiPLU(1, 1);
  EXPECT_EQ(readFile("in"), "#3\r\n#\r\n#\r\n$1\r\n");
  // The page's register has not told its number by this.
  EXPECT_EQ(TypINrKasy[2], 0);
}

TEST_F(PomocniczeTest, RangeRequestBeyond16BitsIsARangeError) {
  EXPECT_THROW(TworzPlikInZNumeramiPLU(1, 65536), ERangeError);
  EXPECT_THROW(TworzPlikInZNumeramiPLU(65536, 1), ERangeError);
}

TEST_F(PomocniczeTest, RegisterNumberReplacesTheFirstLineOnly) {
  writeFile("towary.txt", "#1\r\n#\r\n#\r\n$00001\tA\r\n;uwaga\n$00002\tB");
  ZmienNumerKasyWPliku("TOWARY.TXT", 12);
  EXPECT_EQ(readFile("towary.txt"), "#12\r\n#\r\n#\r\n$00001\tA\r\n;uwaga\n$00002\tB");
  EXPECT_FALSE(FileExists("xyz.xyz"));
  EXPECT_EQ(ResolveFileName("TOWARY.TXT"), "towary.txt");  // the file keeps its own name
}

TEST_F(PomocniczeTest, RegisterNumberOutsideOneTo99OrAMissingFileChangesNothing) {
  const std::string bajty = "#1\r\n#\r\n#\r\n$1\n";
  writeFile("grupa.txt", bajty);
  for (uint8_t nr : {0, 100, 255}) {
    ZmienNumerKasyWPliku("grupa.txt", nr);
    EXPECT_EQ(readFile("grupa.txt"), bajty) << int(nr);
  }
  ZmienNumerKasyWPliku("brak.txt", 5);
  EXPECT_FALSE(FileExists("brak.txt"));
}

TEST_F(PomocniczeTest, OnlyAHeaderLineTakesTheRegisterNumber) {
  struct Case {
    const char* opis;
    std::string bajty;
  } cases[] = {
      {"goods without header lines", "$00001\tSOL\r\n$00002\tCUKIER\r\n"},
      {"empty first line", "\r\n#\r\n#\r\n$1\r\n"},
      {"header already right, lone LF kept", "#7\n#\n#\n$1\tA\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opis);
    writeFile("TOWARY.TXT", c.bajty);
    EXPECT_TRUE(ZmienNumerKasyWPliku("TOWARY.TXT", 7));
    EXPECT_EQ(readFile("TOWARY.TXT"), c.bajty);
  }
  EXPECT_TRUE(boxes.empty());
}

// Every send of a data file is stamped first: lines a Ctrl-Z hides would not reach the register,
// so the user is asked (No the default); No sends nothing, Yes keeps every byte after the first
// line.
TEST_F(PomocniczeTest, AStampAsksBeforeASendOfAFileCutByACtrlZAndKeepsEveryByte) {
  std::string grupy = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 16; ++i) {
    std::string l = "$" + std::to_string(i) + "\tGRUPA " + std::to_string(i);
    if (i == 8) l.insert(5, "\x1A");
    grupy += l + "\r\n";
  }
  writeFile("GRUPA.TXT", grupy);
  const std::string pytanie =
      "Odczyt pliku GRUPA.TXT przerwał znak Ctrl+Z w wierszu 11; nie odczytano 9 wiersz(y) od "
      "tego miejsca do końca pliku.\rNie zostaną one wysłane.\rCzy mimo to wysłać plik GRUPA.TXT?";
  for (uint8_t nr : {1, 7}) {  // the header already right, or to be changed
    SCOPED_TRACE(int(nr));
    boxes.clear();
    answers = {IDNO};
    EXPECT_FALSE(ZmienNumerKasyWPliku("GRUPA.TXT", nr));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].flags & 0xF00, MB_DEFBUTTON2);
    EXPECT_EQ(readFile("GRUPA.TXT"), grupy);
  }
  boxes.clear();
  answers = {IDYES};
  EXPECT_TRUE(ZmienNumerKasyWPliku("GRUPA.TXT", 7));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  EXPECT_EQ(readFile("GRUPA.TXT"), "#7" + grupy.substr(2));
}

TEST_F(PomocniczeTest, AFailedStampIsShownAndLeavesTheFileAsItWas) {
  const std::string bajty = "#1\r\n#\r\n#\r\n$1\tNABIA\x9D\r\n";  // NABIAŁ in 852
  writeFile("GRUPA.TXT", bajty);
  {
    FrozenDir zamrozony;
    ASSERT_TRUE(zamrozony.ok());
    EXPECT_TRUE(ZmienNumerKasyWPliku("GRUPA.TXT", 1));  // already right: nothing to write
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(ZmienNumerKasyWPliku("GRUPA.TXT", 7));
  }
  EXPECT_EQ(readFile("GRUPA.TXT"), bajty);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text, "Nie można zapisać pliku GRUPA.TXT.");
}

// An erase that names a data file sends none of its lines: the stamp asks nothing of a Ctrl-Z,
// keeps every byte after the header, and a write that fails leaves the file as it was and says so.
TEST_F(PomocniczeTest, AnEraseStampAsksNothingAndAFailedOneLeavesTheFile) {
  const std::string bajty = "#1\r\n#\r\n#\r\n$1\t5900000000001\r\n\x1A$2\t5900000000002\r\n";
  writeFile("barkod.txt", bajty);
  {
    FrozenDir zamrozony;
    ASSERT_TRUE(zamrozony.ok());
    EXPECT_FALSE(WpiszNumerKasyDoPliku("barkod.txt", 7));
  }
  EXPECT_EQ(readFile("barkod.txt"), bajty);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie można zapisać pliku barkod.txt."});
  boxes.clear();
  EXPECT_TRUE(WpiszNumerKasyDoPliku("barkod.txt", 7));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(readFile("barkod.txt"), "#7" + bajty.substr(2));
}

// The register's groups read into the file are the program's own 852: stamped with another
// register's number they still load as 852, in this run and the next, with no box.
TEST_F(PomocniczeTest, AStampedFileOfTheRegistersDataStaysItsOwn852) {
  const std::string grupy =
      "#1\r\n#\r\n#\r\n$1\tChu\x9C\r\n$2\tmleko\xB3ser\r\n";  // Chuť, mleko│ser
  const auto wczytany = [] {
    std::vector<std::string> linie;
    TCtrlZTail ucieta;
    TDataFileText kodowanie;
    EXPECT_EQ(ReadTextLines("GRUPA.TXT", linie, ucieta, &kodowanie), TRegularFileRead::Read);
    return kodowanie.Coding;
  };
  for (const bool wyslanie : {true, false}) {
    SCOPED_TRACE(wyslanie ? "send" : "erase");
    writeFile("GRUPA.TXT", grupy);
    RememberWrittenIn852("GRUPA.TXT");
    const uint8_t nr = wyslanie ? 2 : 3;
    EXPECT_TRUE(wyslanie ? ZmienNumerKasyWPliku("GRUPA.TXT", nr)
                         : WpiszNumerKasyDoPliku("GRUPA.TXT", nr));
    EXPECT_EQ(readFile("GRUPA.TXT"), "#" + std::to_string(nr) + grupy.substr(2));
    EXPECT_EQ(wczytany(), TDataFileCoding::Cp852);
    WInnymPrzebiegu([&] { EXPECT_EQ(wczytany(), TDataFileCoding::Cp852); });
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  }
}

TEST_F(PomocniczeTest, StopMessageOfEachOperation) {
  const char* teksty[] = {
      nullptr,
      "Nie wszystkie wybrane dane zostały odczytane - zakończono odczyt danych",
      "Nie wszystkie wybrane dane zostały zapisane - zakończono zapis danych",
      "Nie wszystkie wybrane dane zostały skasowane - zakończono kasowanie danych",
      nullptr,
  };
  for (uint8_t op = 0; op <= 4; ++op) {
    boxes.clear();
    PokazOkno(op);
    if (!teksty[op]) {
      EXPECT_TRUE(boxes.empty()) << int(op);
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Uwaga");
    EXPECT_EQ(boxes[0].text, teksty[op]);
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

TEST(GoodsCountAnswer, TheFieldIsADecimalNumberAfterTheDataMark) {
  struct Case {
    std::string pole;
    bool ok;
    uint32_t ile;
  } cases[] = {
      {"$100", true, 100},     {"$0", true, 0},
      {"$65535", true, 65535}, {" $25 ", true, 25},
      {"100", true, 100},      {"$1A", false, 0},
      {"$", false, 0},         {"", false, 0},
      {"$-1", false, 0},       {"$99999999999", false, 0},
  };
  for (const auto& c : cases) {
    uint32_t ile = 0;
    EXPECT_EQ(IloscTowarowZPolaOdpowiedzi(c.pole, ile), c.ok) << c.pole;
    EXPECT_EQ(ile, c.ile) << c.pole;
  }
}

}  // namespace
