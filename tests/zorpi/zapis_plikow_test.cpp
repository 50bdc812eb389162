// The library's writers on a disk that fills and with links planted at the names they write: a
// line that does not reach the disk is reported by its writer, the old file stays whole, and a
// request or answer file is never written through a link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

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
