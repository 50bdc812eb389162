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
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "devicelink/katalog_danych.h"
#include "platform/fileutils.h"
#include "platform/ownfile.h"
#include "tests/editors/okno_towarow_kasa_support.h"
#include "tests/support/envvar.h"
#include "tests/support/kill_steps.h"
#include "tests/support/zwykly_uzytkownik.h"

namespace {
const char* const kPlikiBazy[] = {"TOWARY.TXT", "wiaz.txt", "twaga.txt"};
const char* const kKopie[] = {"TOWARY.TX_", "wiaz.tx_", "twaga.tx_"};
// The ctest entries each user's steps of the closed-box test take: each part must still meet one
// of the few steps after the register has deleted.
constexpr int kCzesciDoZamkniecia = 2;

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
  // Whether a box tells the goods marked for deleting as ones the register may have dropped.
  bool powiedzianoOTowarach() const {
    for (const std::string& t : boxTexts())
      if (t.find("Kasa mogła już skasować towary") != std::string::npos &&
          t.find("PLU 1  MLEKO") != std::string::npos &&
          t.find("PLU 2  CHLEB") != std::string::npos)
        return true;
    return false;
  }
  // The program started again in the data directory, its boxes shown.
  void start() {
    ZwolnijKatalogDanych();
    ASSERT_EQ(PrzejdzDoKataloguDanych(dataDir()), TWynikZmianyKatalogu::Ustawiony);
    PokazNiedokonczoneZapisy();
  }
  // The program's own files of the data directory removed, as the user may once told.
  void usunUkryte() {
    for (const auto& e : std::filesystem::directory_iterator(dataDir()))
      if (ParseOwnFileName(e.path().filename().string(), nullptr, nullptr))
        std::filesystem::remove(e.path());
  }
  void powtarzaneDoZamkniecia(const KillPart& czesc);
  std::map<std::string, std::string> przed;
  std::vector<std::string> wKasiePrzed;
};

// The delete killed at its steps, a fork each: the family the whole program's run leaves out.
class KasowanieTowarowZabite : public KasowanieTowarow {
  SyncsSkipped bezSynchronizacji;
};

void KasowanieTowarow::powtarzaneDoZamkniecia(const KillPart& czesc) {
  int przerwanych = 0;
  for (int krok = czesc.first();; krok = czesc.next(krok)) {
    ASSERT_LT(krok, 1000);
    ustaw();
    if (!KilledAtStep(krok, [&] { okno->bKasujTowary->Click(); })) break;
    if (kasaMaKasowane() || readFile("TOWARY.TXT") != przed.at("TOWARY.TXT")) {
      start();
      continue;
    }
    for (int krokStartu = 0;; ++krokStartu) {
      SCOPED_TRACE("the delete killed at step " + std::to_string(krok) + ", the start at step " +
                   std::to_string(krokStartu));
      ASSERT_LT(krokStartu, 1000);
      if (krokStartu > 0) {
        ustaw();
        ASSERT_TRUE(KilledAtStep(krok, [&] { okno->bKasujTowary->Click(); }));
      }
      ZwolnijKatalogDanych();
      const bool zabity = KilledAtStep(krokStartu, [&] { start(); });
      boxes.clear();
      start();
      if (!zabity) {
        // Closed: told once, not again.
        EXPECT_FALSE(powiedzianoOTowarach()) << testing::PrintToString(boxTexts());
        break;
      }
      ++przerwanych;
      EXPECT_TRUE(powiedzianoOTowarach()) << testing::PrintToString(boxTexts());
      EXPECT_EQ(readFile("TOWARY.TXT"), przed.at("TOWARY.TXT"));
      boxes.clear();
      start();
      EXPECT_FALSE(powiedzianoOTowarach()) << testing::PrintToString(boxTexts());
    }
  }
  EXPECT_GT(przerwanych, 0) << "no step of this part came after the register had deleted";
}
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

// A folder at each backup's name: the register has deleted, so the files are put in place all
// the same and say so, the backup named; the other older backups stay, and the next start has
// nothing to tell.
TEST_F(KasowanieTowarow, ABackupThatCannotBeMadeKeepsNoFileOutOfPlace) {
  for (size_t i = 0; i < std::size(kKopie); ++i) {
    SCOPED_TRACE(kKopie[i]);
    ustaw();
    ASSERT_TRUE(DeleteFile(kKopie[i]));
    ASSERT_TRUE(CreateDir(kKopie[i]));
    boxes.clear();
    okno->bKasujTowary->Click();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Nie można utworzyć kopii zapasowej pliku " +
                                                        std::string(kPlikiBazy[i]) + ".",
                                                    "Skasowano 2 towar(y)"}));
    EXPECT_FALSE(kasaMaKasowane());
    auto po = pliki();
    EXPECT_EQ(po.at("TOWARY.TXT").find("MLEKO"), std::string::npos);
    EXPECT_NE(po.at("TOWARY.TXT").find("SER"), std::string::npos);
    EXPECT_NE(po.at("wiaz.txt"), przed.at("wiaz.txt"));
    EXPECT_NE(po.at("twaga.txt"), przed.at("twaga.txt"));
    for (const char* k : kKopie) {
      if (k != kKopie[i]) {
        EXPECT_EQ(po.at(k), przed.at(k)) << k;
      }
    }
    EXPECT_FALSE(DaneTowarowBylyModyfikowane);
    ZwolnijKatalogDanych();
    boxes.clear();
    ASSERT_EQ(PrzejdzDoKataloguDanych(dataDir()), TWynikZmianyKatalogu::Ustawiony);
    PokazNiedokonczoneZapisy();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    ASSERT_TRUE(std::filesystem::remove(kKopie[i]));
  }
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
TEST_F(KasowanieTowarowZabite, AKillBetweenItsStepsIsToldByTheNextStart) {
  int powiedziano = 0, ukonczono = 0;
  for (int krok = 1;; ++krok) {
    ASSERT_LT(krok, 1000);
    ustaw();
    if (!KilledAtStep(krok, [&] { okno->bKasujTowary->Click(); })) {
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

// Killed at every step after the register has deleted, the files left as before; then the start
// killed at every step before its box is closed, and while the box is up; then a third start:
// the goods are told until a box that tells them has been closed, and then no more. As root and
// as a plain user with a key folder of its own, each user's steps in parts of their own.
namespace {
struct KrokiUzytkownika {
  bool zwykly;  // a plain user, or root
  KillPart czesc;
};

void PrintTo(const KrokiUzytkownika& k, std::ostream* os) {
  *os << (k.zwykly ? "PlainUser" : "Root") << "_";
  PrintTo(k.czesc, os);
}

class KasowanieTowarowZabiteDoZamkniecia : public KasowanieTowarowZabite,
                                           public testing::WithParamInterface<KrokiUzytkownika> {};
}  // namespace

TEST_P(KasowanieTowarowZabiteDoZamkniecia, TheGoodsAreToldUntilTheirBoxHasBeenClosed) {
  const KrokiUzytkownika& k = GetParam();
  if (!k.zwykly) {
    powtarzaneDoZamkniecia(k.czesc);
    return;
  }
  const std::string stan = dataDir() + "/stan";
  ASSERT_TRUE(CreateDir(stan));
  const char* sim = std::getenv("ZORPI_SIM_DIR");
  ASSERT_NE(sim, nullptr);
  ASSERT_TRUE(zwykly_uzytkownik::Oddaj(sim, ::geteuid() == 0 ? 65534 : ::geteuid()));
  // The lock is the plain user's program's to take.
  ZwolnijKatalogDanych();
  JakoZwyklyUzytkownik(dataDir(), [&] {
    EnvVar xdg("XDG_STATE_HOME", stan.c_str());
    powtarzaneDoZamkniecia(k.czesc);
  });
  zwykly_uzytkownik::Oddaj(sim, 0);
}

namespace {
std::vector<KrokiUzytkownika> krokiUzytkownikow() {
  std::vector<KrokiUzytkownika> kroki;
  for (bool zwykly : {false, true})
    for (const KillPart& czesc : KillParts(kCzesciDoZamkniecia)) kroki.push_back({zwykly, czesc});
  return kroki;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(, KasowanieTowarowZabiteDoZamkniecia,
                         testing::ValuesIn(krokiUzytkownikow()),
                         [](const testing::TestParamInfo<KrokiUzytkownika>& i) {
                           return testing::PrintToString(i.param);
                         });

// With no folder for the key, a delete the register carried out is kept and told at every start.
TEST_F(KasowanieTowarowZabite, WithoutAKeyADeleteTheRegisterCarriedOutIsTold) {
  const std::string wspolny = startDir() + "/wspolny";
  ASSERT_TRUE(CreateDir(wspolny));
  ASSERT_EQ(::chmod(wspolny.c_str(), 0777), 0);
  EnvVar xdg("XDG_STATE_HOME", wspolny.c_str());
  int powiedziano = 0;
  for (int krok = 1;; ++krok) {
    ASSERT_LT(krok, 1000);
    ustaw();
    if (!KilledAtStep(krok, [&] { okno->bKasujTowary->Click(); })) break;
    SCOPED_TRACE("killed at step " + std::to_string(krok));
    const bool poKasowaniu = !kasaMaKasowane() && readFile("TOWARY.TXT") == przed.at("TOWARY.TXT");
    for (int raz = 0; raz < 2 && poKasowaniu; ++raz) {
      boxes.clear();
      start();
      bool slowo = false;
      for (const std::string& t : boxTexts())
        slowo = slowo || t.find("kasa mogła już skasować towary") != std::string::npos ||
                t.find("Kasa mogła już skasować towary") != std::string::npos;
      EXPECT_TRUE(slowo) << testing::PrintToString(boxTexts());
      powiedziano += slowo;
    }
    usunUkryte();
  }
  EXPECT_GT(powiedziano, 0);
}

// The note of a delete the register carried out lost (a cleaner of hidden files took it): the
// start's box of the traces says an erase may have been under way.
TEST_F(KasowanieTowarowZabite, ALostNotesTracesSayAnEraseMayHaveBeenUnderWay) {
  int sprawdzono = 0;
  for (int krok = 1;; ++krok) {
    ASSERT_LT(krok, 1000);
    ustaw();
    if (!KilledAtStep(krok, [&] { okno->bKasujTowary->Click(); })) break;
    SCOPED_TRACE("killed at step " + std::to_string(krok));
    const bool poKasowaniu = !kasaMaKasowane() && readFile("TOWARY.TXT") == przed.at("TOWARY.TXT");
    bool slady = false;
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) {
      std::string rodzaj;
      if (!ParseOwnFileName(e.path().filename().string(), nullptr, &rodzaj)) continue;
      if (poKasowaniu && IsSetNoteKind(rodzaj)) std::filesystem::remove(e.path());
      slady = slady || rodzaj == "new" || rodzaj == "old";
    }
    boxes.clear();
    start();
    if (poKasowaniu && slady) {
      ++sprawdzono;
      ASSERT_FALSE(boxes.empty());
      const std::string& tekst = boxes.back().text;
      EXPECT_NE(tekst.find("Jeśli przerwano kasowanie towarów, kasa mogła już skasować towary, "
                           "które te pliki nadal zawierają"),
                std::string::npos)
          << tekst;
    }
    usunUkryte();
  }
  EXPECT_GT(sprawdzono, 0);
}
