// The library's writers on a disk that fills and with links planted at the names they write: a
// line that does not reach the disk is reported by its writer, the old file stays whole, and a
// request or answer file is never written through a link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/montowanie.h"
#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/exports.h"
#include "zorpi/simcontrol.h"

namespace {

using ZapisPlikowBiblioteki = ZorpiTest;

TEST_F(ZapisPlikowBiblioteki, ALineThatDoesNotFitIsReportedAndTheOldFileStaysWhole) {
  const std::string stary = Lines({"#1", "#", "#", "$1\t4,0000\tEUR"});
  writeFile("waluta.txt", stary);
  const auto przed = FilesUnder(".");
  int32_t h = 0;
  TypBCString nazwa = String2BCString("WALUTA.TXT");
  ASSERT_TRUE(_OtwartoPlik(&h, nazwa.data(), 1));
  bool wszystkie = true;
  {
    FileSizeLimit limit(40);
    for (int i = 1; i <= 8; ++i) {
      TypBCString l = String2BCString(std::to_string(i) + "\t4,3210\tUSD");
      wszystkie = _ZapisanoDoPlikuLinieDanych(h, l.data()) && wszystkie;
    }
    _ZamknieciePliku(&h);
  }
  EXPECT_FALSE(wszystkie);
  EXPECT_EQ(FilesUnder("."), przed);
}

TEST_F(ZapisPlikowBiblioteki, AFileIsReplacedOnlyAtTheClose) {
  const std::string stary = Lines({"#1", "#", "#", "$stary"});
  writeFile("grupa.txt", stary);
  int32_t h = 0;
  TypBCString nazwa = String2BCString("grupa.txt");
  ASSERT_TRUE(_OtwartoPlik(&h, nazwa.data(), 1));
  TypBCString l = String2BCString("#1");
  ASSERT_TRUE(_ZapisanoDoPlikuLinie(h, l.data()));
  EXPECT_EQ(readFile("grupa.txt"), stary);
  _ZamknieciePliku(&h);
  EXPECT_EQ(readFile("grupa.txt"), "#1\r\n");
}

TEST_F(ZapisPlikowBiblioteki, AnAnswerThatDoesNotFitLeavesTheOldDataFile) {
  ASSERT_TRUE(zorpisim::StoreLines("grupa", {"$1\tNOWA GRUPA Z KASY", "$2\tDRUGA GRUPA"}));
  ASSERT_EQ(Call(__OGrupa, "in", "grupa.txt"), 0);
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tSTARA"}));
  const std::string przed = readFile("grupa.txt");
  uint8_t wynik = 0;
  {
    FileSizeLimit limit(12);
    wynik = Call(__OGrupa, "in", "grupa.txt");
  }
  EXPECT_NE(wynik, 0);
  EXPECT_EQ(readFile("grupa.txt"), przed);
}

// A write that fails for want of room is told as a write that failed (17), not as a file that
// cannot be opened (8) nor as a serial port in use (62).
TEST_F(ZapisPlikowBiblioteki, AWriteWithoutRoomIsToldAsAFailedWrite) {
  std::vector<std::string> grupy = {"#1", "#", "#"};
  for (int i = 1; i <= 200; ++i)
    grupy.push_back("$" + std::to_string(i) + "\tGRUPA NUMER " + std::to_string(i));
  writeFile("grupy_nowe.txt", Lines(grupy));
  ASSERT_TRUE(zorpisim::StoreLines("grupa", {"$1\tGRUPA Z KASY", "$2\tDRUGA GRUPA Z KASY"}));
  ASSERT_EQ(Call(__OGrupa, "in", "grupa.txt"), 0);
  struct Przypadek {
    const char* opis;
    std::function<std::optional<uint8_t>()> wywolaj;  // nullopt: not possible here
  };
  const Przypadek przypadki[] = {
      {"an answer file that does not fit",
       [] {
         FileSizeLimit limit(12);
         return std::optional<uint8_t>(Call(__OGrupa, "in", "grupa.txt"));
       }},
      // raport.txt fits; the register's copy of the 200 groups does not.
      {"a register whose memory does not fit its state folder",
       [] {
         FileSizeLimit limit(1024);
         return std::optional<uint8_t>(Call(__ZGrupa, "grupy_nowe.txt"));
       }},
      {"an answer file for which no inode is left",
       [this]() -> std::optional<uint8_t> {
         const std::string tu = dataDir();
         // Its root, KONFIG.TXT and the request file.
         const Montowanie dysk = Montowanie::MalyDysk(tu + "/maly", "1m", 3);
         if (!dysk.ok()) return std::nullopt;
         if (::chdir((tu + "/maly").c_str()) != 0) return std::nullopt;
         writeFile("KONFIG.TXT", Lines({"$1\tCOM1:9600:MUX0:1\t5\tNelbo"}));
         writeFile("in", Lines({"#1", "#", "#"}));
         const uint8_t wynik = Call(__OGrupa, "in", "grupa.txt");
         EXPECT_EQ(::chdir(tu.c_str()), 0);
         return wynik;
       }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const auto wynik = p.wywolaj();
    if (!wynik) {
      std::cout << "not run here (needs root): " << p.opis << "\n";
      continue;
    }
    EXPECT_EQ(*wynik, 17);
  }
}

TEST_F(ZapisPlikowBiblioteki, LinksAtTheRequestAndAnswerNamesAreNotFollowed) {
  const std::string obcy = startDir() + "/obcy.txt";
  ASSERT_TRUE(ReplaceFileBytes(obcy, "obcy\r\n"));
  const auto poza = FilesUnder(startDir());
  ASSERT_EQ(::symlink(obcy.c_str(), "out"), 0);
  ASSERT_EQ(::symlink(obcy.c_str(), "raport.txt"), 0);
  ASSERT_EQ(::symlink(obcy.c_str(), "konfig.tx1"), 0);
  EXPECT_EQ(Call(__ONrKasy, "in", "out"), 0);
  int32_t h = 0;
  TypBCString nazwa = String2BCString("konfig.tx1");
  ASSERT_TRUE(_OtwartoPlik(&h, nazwa.data(), 1));
  TypBCString l = String2BCString("$1\tCOM1:9600:MUX0:1\t5\tNelbo");
  ASSERT_TRUE(_ZapisanoDoPlikuLinie(h, l.data()));
  _ZamknieciePliku(&h);
  EXPECT_EQ(FilesUnder(startDir()), poza);
  EXPECT_EQ(readFile("konfig.tx1"), "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
}

}  // namespace
