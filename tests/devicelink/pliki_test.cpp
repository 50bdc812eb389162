#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

using PlikiTest = MarbolTest;

TEST(Pliki, BackupNames) {
  const struct {
    const char* plik;
    const char* kopia;
  } przypadki[] = {
      {"towary.txt", "towary.tx_"},
      {"kartrab.txt", "kartrab.tx_"},
      {"out1.txt", "out1.tx_"},
      {"TOWARY.TXT", "TOWARY.TX_"},
      {"in", "in_"},
      {"serwer", "serwer_"},
      {"konfig.tx", "konfig.tx_"},
      {"modildzw.in", "modildzw.in_"},
      {"strona.html", "strona.ht_l"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(NazwaKopiiZapasowej(p.plik), p.kopia) << p.plik;
}

TEST_F(PlikiTest, BackupOverwritesAnOlderOneWithoutAsking) {
  writeFile("kartrab.txt", "#1\r\n#\r\n#\r\n$1\tnowe\r\n");
  writeFile("kartrab.tx_", "stare");
  EXPECT_TRUE(KopiaZapasowa("kartrab.txt"));
  EXPECT_EQ(readFile("kartrab.tx_"), "#1\r\n#\r\n#\r\n$1\tnowe\r\n");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PlikiTest, BackupOfAMissingFileIsNoError) {
  EXPECT_TRUE(KopiaZapasowa("grupa.txt"));
  EXPECT_FALSE(FileExists("grupa.tx_"));
}

TEST_F(PlikiTest, BackupFindsTheFileWhateverTheCase) {
  writeFile("towary.txt", "#1\r\n#\r\n#\r\n");
  EXPECT_TRUE(KopiaZapasowa("TOWARY.TXT"));
  EXPECT_EQ(readFile("towary.tx_"), "#1\r\n#\r\n#\r\n");
}

TEST_F(PlikiTest, BackupOfANameWithoutExtensionAppendsUnderscore) {
  writeFile("in", "#3\r\n#\r\n#\r\n");
  EXPECT_TRUE(KopiaZapasowa("in"));
  EXPECT_EQ(readFile("in_"), "#3\r\n#\r\n#\r\n");
}

TEST_F(PlikiTest, FailedBackupIsReportedSilentlyAndTheFileIsKept) {
  writeFile("grupa.txt", "#1\r\n#\r\n#\r\n$1\tA\r\n");
  ASSERT_TRUE(CreateDir("grupa.tx_"));  // nothing can be written under that name
  EXPECT_FALSE(KopiaZapasowa("grupa.txt"));
  EXPECT_EQ(readFile("grupa.txt"), "#1\r\n#\r\n#\r\n$1\tA\r\n");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PlikiTest, HeaderReaderOnTextFile) {
  const struct {
    std::string tresc;
    bool wynik;
    const char* nrKasy;
  } przypadki[] = {
      {"#12\r\n#\r\n#\r\n$1\r\n", true, "12"},
      {"#123\r\n#\r\n#\r\n", true, "12"},
      {"#7\r\n#\r\n#\r\n", true, "7"},
      {"#7\n#\n#\n", true, "7"},
      {"#7\r\nx\r\ny\r\n", true, "7"},  // the second and third lines are not looked at
      {"#ab\r\n#\r\n#\r\n", true, "ab"},
      {std::string("#5\0\r\n#\r\n#\r\n", 9), true, "5"},
      {std::string("#\0\x35\r\n#\r\n#\r\n", 9), false, "1"},
      {"#\r\n#\r\n#\r\n", false, "1"},
      {"12\r\n#\r\n#\r\n", false, "1"},
      {"#12\r\n#\r\n", false, "1"},
      {"#12\r\n#\r\n\x1A#\r\n", false, "1"},
      {"", false, "1"},
  };
  for (const auto& p : przypadki) {
    writeFile("grupa.txt", p.tresc);
    NrKasy = "99";
    TextFileReader plik;
    ASSERT_TRUE(plik.Open("grupa.txt"));
    EXPECT_EQ(OdczytajNaglowekTxt(plik), p.wynik) << p.tresc;
    EXPECT_EQ(NrKasy, p.nrKasy) << p.tresc;
  }
}

TEST_F(PlikiTest, HeaderReaderThroughTheLibrary) {
  const struct {
    const char* tresc;
    bool wynik;
  } przypadki[] = {
      {"#1\r\n#\r\n#\r\n$1\tA\r\n", true},
      {"#1\r\n#\r\n", false},
      {"$1\tA\r\n", false},
  };
  for (const auto& p : przypadki) {
    writeFile("jednost.txt", p.tresc);
    int32_t plik = 0;
    TypBCString nazwa = String2BCString("jednost.txt");
    ASSERT_TRUE(_OtwartoPlik(&plik, nazwa.data(), 0));
    EXPECT_EQ(OdczytajNaglowekZPliku(plik), p.wynik) << p.tresc;
    _ZamknieciePliku(&plik);
  }
}

TEST(Pliki, DodajZnaki) {
  const struct {
    char znak;
    const char* tekst;
    int zlewej, zprawej;
    const char* wynik;
  } przypadki[] = {
      {' ', "AB", 2, 3, "  AB   "}, {'0', "7", 4, 0, "00007"}, {'.', "", 1, 1, ".."},
      {' ', "AB", 0, 0, "AB"},      {' ', "AB", -2, -1, "AB"},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(DodajZnaki(p.znak, p.tekst, p.zlewej, p.zprawej), p.wynik) << p.tekst;
}

TEST(Pliki, UstawBit) {
  uint8_t bajt = 0;
  UstawBit(0, bajt);
  EXPECT_EQ(bajt, 0x01);
  UstawBit(7, bajt);
  EXPECT_EQ(bajt, 0x81);
  UstawBit(7, bajt);
  EXPECT_EQ(bajt, 0x81);
  UstawBit(3, bajt);
  EXPECT_EQ(bajt, 0x89);
  EXPECT_THROW(UstawBit(8, bajt), ERangeError);
  EXPECT_EQ(bajt, 0x89);
}
