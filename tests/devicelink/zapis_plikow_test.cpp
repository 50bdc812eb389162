// The communication files and the backups on a disk that fills, under a writer killed mid-save
// and with links planted at the names the program makes for itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/modkonf.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_komunik_pliki.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "devicelink/zapis_rownolegly.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "tests/support/pisarz.h"

namespace {

// The KONFIG.TXT bytes in place before a writer runs. The full-disk test expects them unchanged
// afterwards.
const std::string kStaryKonfig = "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n";

class ZapisPlikowKomunikacji : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};

// Each writer has a name for the instantiation, the file it writes, and a call that returns
// whether it succeeded.
const Pisarz kPisarze[] = {
    {"Konfig", "KONFIG.TXT",
     [] {
       return ZapiszPlikParametrow(NazwaPlikuKonfig,
                                   {"$1\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:10.0.0.5:1001:"
                                    "PIRXENKA:10:3"},
                                   RodzajPlikuParametrow::Konfiguracja, 7);
     }},
    {"Modkonf", "modkonf.txt", [] { return ZapiszModkonf(ModemPSTN); }},
    {"Naglowek", "in",
     [] {
       // The 200-character line makes the file larger than the 24-byte limit below.
       return ZapiszPlikParametrow(NazwyPlikow[1], {"#1", "#", "#", std::string(200, 'x')},
                                   RodzajPlikuParametrow::Naglowek, 7);
     }},
    {"KopiaZapasowa", "grupa.tx_", [] { return KopiaZapasowa("GRUPA.TXT"); }},
};

class PelnyDysk : public ZapisPlikowKomunikacji, public ::testing::WithParamInterface<Pisarz> {};

TEST_P(PelnyDysk, TheFileStaysAsItWasAndTheFailureIsShown) {
  writeFile("KONFIG.TXT", kStaryKonfig);
  writeFile("modkonf.txt", ";stary\r\n$AT\r\n");
  writeFile("in", "#1\r\n#\r\n#\r\n");
  // More than 24 bytes, so copying it to grupa.tx_ cannot fit under the limit.
  writeFile("GRUPA.TXT", "#1\r\n#\r\n#\r\n" + std::string(300, 'g') + "\r\n");
  writeFile("grupa.tx_", "#1\r\n#\r\n#\r\n");
  const auto przed = FilesUnder(".");
  bool zapisano = true;
  {
    // The limit lasts only for the write. The checks below run without it.
    FileSizeLimit limit(24);
    zapisano = GetParam().zapisz();
  }
  EXPECT_FALSE(zapisano);
  // Every file under the data directory, including the old backup grupa.tx_, must be byte-for-byte
  // as before the failed write.
  EXPECT_EQ(FilesUnder("."), przed);
  if (std::string(GetParam().nazwa) != "KopiaZapasowa") {
    EXPECT_FALSE(boxes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, PelnyDysk, ::testing::ValuesIn(kPisarze), NazwaPisarza);

TEST_F(ZapisPlikowKomunikacji, AKilledKonfigSaveLeavesTheOldOrTheNewFileWhole) {
  std::vector<std::string> a, b;
  // 2000 lines per version make each save long. i % 99 + 1 keeps the leading number between 1 and
  // 99.
  for (int i = 1; i <= 2000; ++i) {
    a.push_back("$" + std::to_string(i % 99 + 1) + "\tCOM1:9600:MUX0:1\t5\tNelbo");
    b.push_back("$" + std::to_string(i % 99 + 1) + "\tCOM2:19200:MUX0:1\t7\tNelbo");
  }
  auto bajty = [](const std::vector<std::string>& l) {
    std::string out;
    for (const auto& x : l) out += x + "\r\n";
    return out;
  };
  ASSERT_TRUE(ZapiszPlikParametrow(NazwaPlikuKonfig, a, RodzajPlikuParametrow::Konfiguracja, 7));
  KillWhileSaving(
      [&](int runda) {
        // Odd rounds save version a and even rounds save version b.
        ZapiszPlikParametrow(NazwaPlikuKonfig, runda % 2 ? a : b,
                             RodzajPlikuParametrow::Konfiguracja, 7);
      },
      50,
      [&](int zabicie) {
        const std::string teraz = readFile("KONFIG.TXT");
        // After each of the 50 kills, KONFIG.TXT must equal one whole version, never a mix or a
        // cut-off file.
        EXPECT_TRUE(teraz == bajty(a) || teraz == bajty(b))
            << "kill " << zabicie << ": " << teraz.size();
      });
}

// Links at every name the program makes for itself point out of the data directory: no file
// there changes.
TEST_F(ZapisPlikowKomunikacji, LinksAtTheProgramsOwnNamesAreNeverFollowed) {
  const std::string obcy = startDir() + "/obcy.txt";
  // The outside file and everything else under startDir are recorded before the links are planted.
  ASSERT_TRUE(ReplaceFileBytes(obcy, "nie ruszac\r\n"));
  const auto poza = FilesUnder(startDir());
  writeFile("TOWARY.TXT", "#1\r\n#\r\n#\r\n$1\tA\r\n");
  writeFile("GRUPA.TXT", "#1\r\n#\r\n#\r\n$1\tB\r\n");
  writeFile("rkasjer.txt", "#1\r\n#\r\n#\r\n$1\tJAN\t1234\t2\r\n");
  writeFile("KONFIG.TXT", kStaryKonfig);
  // Backup names, the header file "in", and the per-register names 1 to 4 all get a link to the
  // outside file.
  std::vector<std::string> nazwy = {"TOWARY.TX_", "GRUPA.TX_", "rkasjer.tx_", "in", "KONFIG.TX_"};
  for (int n = 1; n <= 4; ++n)
    for (const char* p : {"konfig.tx", "serwer", "towary.tx", "out", "raport.tx"})
      nazwy.push_back(p + std::to_string(n));
  for (const std::string& n : nazwy) ASSERT_EQ(::symlink(obcy.c_str(), n.c_str()), 0) << n;

  EXPECT_TRUE(KopiaZapasowa("TOWARY.TXT"));
  EXPECT_TRUE(KopiaZapasowa("GRUPA.TXT"));
  EXPECT_TRUE(KopiaZapasowa("rkasjer.txt"));
  EXPECT_TRUE(KopiaZapasowa("KONFIG.TXT"));
  EXPECT_TRUE(
      ZapiszPlikParametrow(NazwyPlikow[1], {"#1", "#", "#"}, RodzajPlikuParametrow::Naglowek, 7));
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(n);
    EXPECT_TRUE(TworzKonfigDlaPracyRownoleglej(1, static_cast<uint8_t>(n), 9600, "konfig.tx" + k));
    EXPECT_TRUE(TworzKonfigDlaSerweraKasowego("serwer" + k, "TX" + k, static_cast<uint8_t>(n)));
    EXPECT_TRUE(ReplaceFileBytes("towary.tx" + k, "#1\r\n"));
    EXPECT_TRUE(ReplaceFileBytes("out" + k, "#1\r\n"));
    EXPECT_TRUE(ReplaceFileBytes("raport.tx" + k, "#1\r\n"));
  }
  EXPECT_EQ(FilesUnder(startDir()), poza);
  // The backup is a real copy in the data directory, while the outside file keeps its bytes.
  EXPECT_EQ(readFile("rkasjer.tx_"), readFile("rkasjer.txt"));
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
}

// The start makes the working files writable, and a file it should leave read-only stays so;
// links and hard links at those names are left alone: the files they are outside the data
// directory keep their bytes and their permissions.
TEST_F(ZapisPlikowKomunikacji, TheStartMakesOnlyTheDataDirectorysOwnFilesWritable) {
  // lstat reports the link itself, not its target. This lets S_ISLNK tell symbolic links from hard
  // links and own files.
  auto Tryb = [](const std::string& Sciezka) {
    struct stat st {};
    EXPECT_EQ(::lstat(Sciezka.c_str(), &st), 0) << Sciezka;
    return st.st_mode;
  };
  enum Rodzaj { Wlasny, Link, Twardy };
  struct Plik {
    const char* nazwa;
    Rodzaj rodzaj;
    bool zapisywalny;  // after the start
  };
  const Plik pliki[] = {{"KONFIG.TXT", Wlasny, true},  {"GRUPA.TXT", Wlasny, true},
                        {"sygpar.txt", Wlasny, false}, {"TOWARY.TXT", Link, false},
                        {"plat.txt", Link, false},     {"koment.txt", Link, false},
                        {"ECRTBUF.TXT", Link, false},  {"wiaz.txt", Twardy, false}};
  for (const Plik& p : pliki) {
    const std::string obcy = startDir() + "/" + p.nazwa;
    const bool poza = p.rodzaj != Wlasny;
    // Files of the Link and Twardy kinds live outside the data directory, and Wlasny files live
    // inside it. Each file gets content naming itself and is made read-only (0444) before the
    // start.
    ASSERT_TRUE(ReplaceFileBytes(poza ? obcy : p.nazwa, std::string("obcy ") + p.nazwa));
    ASSERT_EQ(::chmod((poza ? obcy : NativePath(p.nazwa)).c_str(), 0444), 0) << p.nazwa;
    if (p.rodzaj == Link) {
      ASSERT_EQ(::symlink(obcy.c_str(), p.nazwa), 0);
    } else if (p.rodzaj == Twardy) {
      ASSERT_EQ(::link(obcy.c_str(), p.nazwa), 0);
    }
  }
  const auto poza = FilesUnder(startDir());
  // The start's attribute change. Nothing outside the data directory may change.
  ZmienAtrybutyPlikow();
  EXPECT_EQ(FilesUnder(startDir()), poza);
  for (const Plik& p : pliki) {
    SCOPED_TRACE(p.nazwa);
    if (p.rodzaj != Wlasny) {
      // Links stay links, and each hard link stays an ordinary entry. Their targets keep 0444.
      EXPECT_EQ(S_ISLNK(Tryb(p.nazwa)), p.rodzaj == Link);
      EXPECT_EQ(Tryb(startDir() + "/" + p.nazwa) & 07777, 0444u);
    } else {
      // The data directory's own files become writable as the table says. sygpar.txt stays
      // read-only.
      EXPECT_EQ((Tryb(NativePath(p.nazwa)) & S_IWUSR) != 0, p.zapisywalny);
    }
  }
}

}  // namespace
