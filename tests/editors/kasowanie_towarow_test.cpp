// The goods delete's files and backups: the backups are taken only once the register has deleted,
// a Yes over a side file the user cannot read holds across the delete's own steps, and a program
// killed between its steps leaves files and a register the next start never records apart
// without telling the user which goods.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "devicelink/katalog_danych.h"
#include "platform/fileutils.h"
#include "platform/ownfile.h"
#include "tests/editors/okno_towarow_kasa_support.h"
#include "tests/support/zwykly_uzytkownik.h"

namespace {
const char* const kPlikiBazy[] = {"TOWARY.TXT", "wiaz.txt", "twaga.txt"};
const char* const kKopie[] = {"TOWARY.TX_", "wiaz.tx_", "twaga.tx_"};

class KasowanieTowarow : public GoodsTransferTest {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    ASSERT_TRUE(zorpisim::SetRegister(103, 1));
    ustaw();
  }
  // Goods 1 and 2 marked for deleting, 10 kept; the files hold all three, their backups are
  // older, and the register holds the three.
  void ustaw() {
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    slot(1) = towar(1, "MLEKO");
    slot(2) = towar(2, "CHLEB");
    slot(10) = towar(10, "SER");
    slot(2).PLUTowaruZwiazanego = 10;
    for (int plu : {1, 2}) slot(plu).DoSkasowania = true;
    okno->WypelnijStringGridTowarami(1, 26);
    std::vector<std::string> wKasie;
    std::string towary = "#1\r\n#\r\n#\r\n";
    for (int plu : {1, 2, 10}) {
      std::string linia;
      DopiszLinieTowaru(linia, slot(plu), false);
      towary += linia;
      wKasie.push_back(linia.substr(0, linia.size() - 2));
    }
    writeFile("TOWARY.TXT", towary);
    writeFile("wiaz.txt", "#1\r\n#\r\n#\r\n$00002\t00010\r\n");
    writeFile("twaga.txt", "#1\r\n#\r\n#\r\n$00001\t00001\r\n$00002\t00001\r\n$00010\t00001\r\n");
    for (const char* k : kKopie) writeFile(k, std::string("starsza kopia ") + k + "\r\n");
    ASSERT_TRUE(zorpisim::StoreLines("towary", wKasie));
    przed = pliki();
    wKasiePrzed = wKasie;
  }
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> m;
    for (const char* p : kPlikiBazy) m[p] = FileExists(p) ? readFile(p) : "<brak>";
    for (const char* p : kKopie) m[p] = FileExists(p) ? readFile(p) : "<brak>";
    return m;
  }
  // Whether the register still holds the goods marked for deleting.
  bool kasaMaKasowane() {
    const auto linie = zorpisim::StoredLines("towary");
    return linie.size() == wKasiePrzed.size();
  }
  std::map<std::string, std::string> przed;
  std::vector<std::string> wKasiePrzed;
};
}  // namespace

// Refused by the register, the delete leaves the files and every older backup byte for byte;
// carried out, the backups are the files as they were before it.
TEST_F(KasowanieTowarow, TheBackupsAreTakenOnlyOnceTheRegisterHasDeleted) {
  for (bool odmowa : {true, false}) {
    SCOPED_TRACE(odmowa ? "the register refuses" : "the register deletes");
    ustaw();
    if (odmowa) {
      ASSERT_TRUE(zorpisim::FailNextCall(20, "__KTowar"));
    }
    boxes.clear();
    okno->bKasujTowary->Click();
    const auto po = pliki();
    if (odmowa) {
      EXPECT_EQ(po, przed);
      EXPECT_TRUE(kasaMaKasowane());
      continue;
    }
    EXPECT_EQ(boxTexts().back(), "Skasowano 2 towar(y)");
    EXPECT_EQ(po.at("TOWARY.TX_"), przed.at("TOWARY.TXT"));
    EXPECT_EQ(po.at("wiaz.tx_"), przed.at("wiaz.txt"));
    EXPECT_EQ(po.at("twaga.tx_"), przed.at("twaga.txt"));
    EXPECT_EQ(po.at("TOWARY.TXT").find("MLEKO"), std::string::npos);
    EXPECT_NE(po.at("TOWARY.TXT").find("SER"), std::string::npos);
    EXPECT_FALSE(kasaMaKasowane());
  }
}

// A backup that cannot be made stops the files before any is replaced, and says so; the base
// stays marked changed, so that closing still offers to save it.
TEST_F(KasowanieTowarow, ABackupThatCannotBeMadeLeavesTheFiles) {
  ASSERT_TRUE(DeleteFile("twaga.tx_"));
  ASSERT_TRUE(CreateDir("twaga.tx_"));
  okno->bKasujTowary->Click();
  EXPECT_EQ(boxTexts().back(), "Nie można utworzyć kopii zapasowej pliku twaga.txt.");
  for (const char* p : kPlikiBazy) EXPECT_EQ(readFile(p), przed.at(p)) << p;
  EXPECT_TRUE(DaneTowarowBylyModyfikowane);
}

// As a plain user with the links file at mode 000: a Yes to replacing it unread is carried out.
// The delete's own second name of the file changes its time of change, which must not turn the
// Yes into a refusal; the file has no backup (its older one stays), the others have theirs.
TEST_F(KasowanieTowarow, AYesOverAnUnreadableSideFileHoldsAcrossTheDeletesSteps) {
  ASSERT_EQ(::chmod("wiaz.txt", 0), 0);
  const char* sim = std::getenv("ZORPI_SIM_DIR");
  ASSERT_NE(sim, nullptr);
  ASSERT_TRUE(zwykly_uzytkownik::Oddaj(sim, ::geteuid() == 0 ? 65534 : ::geteuid()));
  JakoZwyklyUzytkownik(dataDir(), [&] {
    answers = {IDYES};
    boxes.clear();
    okno->bKasujTowary->Click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text.rfind("Nie można odczytać pliku WIAZ.TXT.", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxTexts().back(), "Skasowano 2 towar(y)") << testing::PrintToString(boxTexts());
    EXPECT_FALSE(kasaMaKasowane());
    const auto po = pliki();
    EXPECT_EQ(po.at("TOWARY.TX_"), przed.at("TOWARY.TXT"));
    EXPECT_EQ(po.at("wiaz.tx_"), przed.at("wiaz.tx_"));
    EXPECT_EQ(po.at("twaga.tx_"), przed.at("twaga.txt"));
    EXPECT_EQ(po.at("wiaz.txt"), "#1\r\n#\r\n#\r\n");
    EXPECT_EQ(po.at("TOWARY.TXT").find("MLEKO"), std::string::npos);
  });
  zwykly_uzytkownik::Oddaj(sim, 0);
}

// Killed at every step of the delete, then started again in the directory: the files hold the
// goods the register holds, or the start names the goods they may disagree on before anything
// is read; the files are the old set or the new one, whole.
TEST_F(KasowanieTowarow, AKillBetweenItsStepsIsToldByTheNextStart) {
  int powiedziano = 0, ukonczono = 0;
  for (int krok = 1;; ++krok) {
    ASSERT_LT(krok, 1000);
    ustaw();
    std::map<std::string, std::string> po;
    const pid_t dziecko = ::fork();
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
      KillAtOwnFileStep(static_cast<unsigned long>(krok));
      okno->bKasujTowary->Click();
      ::_exit(0);
    }
    int stan = 0;
    ASSERT_EQ(::waitpid(dziecko, &stan, 0), dziecko);
    const bool zabity = WIFSIGNALED(stan) && WTERMSIG(stan) == SIGKILL;
    if (!zabity) {
      ASSERT_TRUE(WIFEXITED(stan) && WEXITSTATUS(stan) == 0) << "step " << krok;
      ASSERT_FALSE(kasaMaKasowane());
      break;
    }
    SCOPED_TRACE("killed at step " + std::to_string(krok));
    ZwolnijKatalogDanych();
    boxes.clear();
    ASSERT_EQ(PrzejdzDoKataloguDanych(dataDir()), TWynikZmianyKatalogu::Ustawiony);
    PokazNiedokonczoneZapisy();
    const std::string towary = readFile("TOWARY.TXT");
    const bool plikiNowe = towary.find("MLEKO") == std::string::npos;
    EXPECT_TRUE(plikiNowe || towary == przed.at("TOWARY.TXT"));
    EXPECT_EQ(readFile("wiaz.txt") == przed.at("wiaz.txt"), !plikiNowe);
    bool nazwane = false;
    for (const std::string& t : boxTexts())
      nazwane = nazwane || (t.find("Kasa mogła już skasować towary") != std::string::npos &&
                            t.find("PLU 1  MLEKO") != std::string::npos &&
                            t.find("PLU 2  CHLEB") != std::string::npos);
    powiedziano += nazwane;
    ukonczono += plikiNowe;
    // The files never drop goods the register may still hold unless the user is told.
    if (plikiNowe) {
      EXPECT_FALSE(kasaMaKasowane());
    }
    if (kasaMaKasowane() == plikiNowe) {
      EXPECT_TRUE(nazwane) << testing::PrintToString(boxTexts());
    }
  }
  EXPECT_GT(powiedziano, 0);
  EXPECT_GT(ukonczono, 0);
}
