#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {
bool JestLinkiem(const std::string& Nazwa) {
  struct stat st;
  return ::lstat(Nazwa.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
}  // namespace

// A read undone: the bytes its own copy took go back where the user's link points, even when a
// later part of the same read backed the file up again; a file the read made is removed where
// the link points, and the link stays.
TEST_F(PlikiTest, AReadUndoneKeepsTheUsersLinkAndPutsBackItsOwnCopy) {
  const std::string Cel = startDir() + "/grupy_sklepu.txt";
  const std::string Stare = "#1\r\n#\r\n#\r\n$1\tSTARA\r\n";
  ASSERT_TRUE(ReplaceFileBytes(Cel, Stare));
  ASSERT_EQ(::chmod(Cel.c_str(), 0640), 0);
  ASSERT_EQ(::symlink(Cel.c_str(), "GRUPA.TXT"), 0);
  writeFile("grupa.tx_", "#1\r\n#\r\n#\r\n$1\tSTARSZA KOPIA\r\n");
  TKopiaOdczytu Pierwsza, Druga;
  ASSERT_TRUE(Pierwsza.Zrob("grupa.txt"));
  ASSERT_TRUE(ReplaceFileBytes("GRUPA.TXT", "czesc pierwsza"));
  ASSERT_TRUE(Druga.Zrob("GRUPA.TXT"));
  ASSERT_TRUE(ReplaceFileBytes("GRUPA.TXT", "czesc druga"));
  Druga.Przywroc();
  EXPECT_EQ(readFile(Cel), "czesc pierwsza");
  Pierwsza.Przywroc();
  EXPECT_TRUE(JestLinkiem("GRUPA.TXT"));
  EXPECT_EQ(readFile(Cel), Stare);
  struct stat st;
  ASSERT_EQ(::stat(Cel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  Pierwsza.Przywroc();  // once only
  EXPECT_EQ(readFile(Cel), Stare);

  // A link to a file not there yet: the file the read made goes, the link stays.
  const std::string Nowy = startDir() + "/jednostki_sklepu.txt";
  ASSERT_EQ(::symlink(Nowy.c_str(), "JEDNOST.TXT"), 0);
  TKopiaOdczytu Kopia;
  ASSERT_TRUE(Kopia.Zrob("JEDNOST.TXT"));
  ASSERT_TRUE(ReplaceFileBytes("JEDNOST.TXT", "z kasy"));
  ASSERT_EQ(readFile(Nowy), "z kasy");
  Kopia.Przywroc();
  EXPECT_TRUE(JestLinkiem("JEDNOST.TXT"));
  EXPECT_FALSE(FileExists(Nowy));
  EXPECT_EQ(FilesUnder(startDir()),
            (std::map<std::string, std::string>{{"grupy_sklepu.txt", Stare}}));
}

// Killed at any instant while it undoes a failed read, the name is there, still the user's link,
// and the file it points to holds the old bytes or those of the read, whole.
TEST_F(PlikiTest, AReadUndoneWhileKilledNeverLeavesTheNameMissing) {
  const std::string Cel = startDir() + "/grupy_sklepu.txt";
  const std::string Stare = "#1\r\n#\r\n#\r\n" + std::string(1 << 16, 's') + "\r\n";
  const std::string ZKasy = "#1\r\n#\r\n#\r\n" + std::string(1 << 16, 'k') + "\r\n";
  ASSERT_TRUE(ReplaceFileBytes(Cel, Stare));
  ASSERT_EQ(::symlink(Cel.c_str(), "GRUPA.TXT"), 0);
  KillWhileSaving(
      [&](int) {
        TKopiaOdczytu Kopia;
        if (!Kopia.Zrob("GRUPA.TXT")) return;
        ReplaceFileBytes("GRUPA.TXT", ZKasy);  // what the failed read brought
        Kopia.Przywroc();
      },
      50,
      [&](int Zabicie) {
        EXPECT_TRUE(JestLinkiem("GRUPA.TXT")) << "kill " << Zabicie;
        std::string Teraz;
        EXPECT_TRUE(ReadFileBytes(Cel, Teraz)) << "kill " << Zabicie;
        EXPECT_TRUE(Teraz == Stare || Teraz == ZKasy) << "kill " << Zabicie << ": " << Teraz.size();
      });
}

// The bytes a failed read's undo could not put back are in the backup: the user is told which.
TEST_F(PlikiTest, AnUndoThatFailsNamesTheBackupThatHoldsTheOldBytes) {
  struct Przypadek {
    const char* opis;
    const char* kopiaPotem;  // the backup made again before the undo (nullptr: not)
    std::string tekst;
  } przypadki[] = {
      {"backup as the read made it", nullptr,
       "Nie można przywrócić pliku grupa.txt.\rJego poprzednia zawartość jest w pliku grupa.tx_."},
      // Written again by a later part of the read, and no file can be made: only the file named.
      {"backup made again", "inne", "Nie można przywrócić pliku grupa.txt."},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    writeFile("grupa.txt", "stare");
    TKopiaOdczytu Kopia;
    ASSERT_TRUE(Kopia.Zrob("grupa.txt"));
    writeFile("grupa.txt", "z kasy");
    if (p.kopiaPotem) writeFile("grupa.tx_", p.kopiaPotem);
    boxes.clear();
    {
      FrozenDir Zamrozony;
      ASSERT_TRUE(Zamrozony.ok());
      EXPECT_FALSE(Kopia.Przywroc());
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].text, p.tekst);
    if (!p.kopiaPotem) {
      EXPECT_EQ(readFile("grupa.tx_"), "stare");
    }
  }
}

// Only header lines are taken, up to three: any other line is the loader's, given back to it.
TEST_F(PlikiTest, HeaderReaderOnTextFile) {
  const struct {
    std::string tresc;
    bool wynik;
    const char* nrKasy;
    const char* nastepna;  // what the loader reads next; null at the end
  } przypadki[] = {
      {"#12\r\n#\r\n#\r\n$1\r\n", true, "12", "$1"},
      {"#123\r\n#\r\n#\r\n", true, "12", nullptr},
      {"#7\r\n#\r\n#\r\n", true, "7", nullptr},
      {"#7\n#\n#\n", true, "7", nullptr},
      {"#7\r\nx\r\ny\r\n", true, "7", "x"},
      {"#7\r\n#\r\n$77\r\n", true, "7", "$77"},
      {"#7\r\n$77\r\n", true, "7", "$77"},
      {"#7\r\n#\r\n#\r\n#\r\n", true, "7", "#"},
      {"#ab\r\n#\r\n#\r\n", true, "ab", nullptr},
      {std::string("#5\0\r\n#\r\n#\r\n", 9), true, "5", nullptr},
      {std::string("#\0\x35\r\n#\r\n#\r\n", 9), false, "1", nullptr},
      {"#\r\n#\r\n#\r\n", false, "1", nullptr},
      {"12\r\n#\r\n#\r\n", false, "1", "12"},
      {"$1\tA\r\n$2\tB\r\n$3\tC\r\n", false, "1", "$1\tA"},
      {"#12\r\n#\r\n", true, "12", nullptr},
      {"#12\r\n#\r\n\x1A#\r\n", true, "12", nullptr},
      {"", false, "1", nullptr},
  };
  for (const auto& p : przypadki) {
    writeFile("grupa.txt", p.tresc);
    NrKasy = "99";
    TextFileReader plik;
    ASSERT_TRUE(plik.Open("grupa.txt"));
    EXPECT_EQ(OdczytajNaglowekTxt(plik), p.wynik) << p.tresc;
    EXPECT_EQ(NrKasy, p.nrKasy) << p.tresc;
    std::string l;
    EXPECT_EQ(plik.ReadLn(l), p.nastepna != nullptr) << p.tresc;
    if (p.nastepna) {
      EXPECT_EQ(l, p.nastepna) << p.tresc;
    }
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
