// A connect or a refresh killed at each of its steps, the provisional KONFIG.TXT line written or
// not, then the next start: every other register's line is back byte for byte and no line is
// left for a register the file did not name.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/katalog_danych.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"
#include "tests/support/kill_steps.h"
#include "zorpi/simcontrol.h"

namespace {

struct KasaZabitego {
  int nr, port;
};

struct ZabityPrzypadek {
  const char* nazwa;
  std::vector<KasaZabitego> kasy;  // in the order of their lines
  KasaZabitego cel;                // the register the user connects to by its port
  bool odswiezenie;                // the refresh after a connect is killed, not the connect
};

void PrintTo(const ZabityPrzypadek& p, std::ostream* os) {
  *os << p.nazwa;
}
std::string NazwaZabitego(const testing::TestParamInfo<ZabityPrzypadek>& i) {
  return i.param.nazwa;
}

std::string LiniaZabitego(const KasaZabitego& k) {
  return "$" + std::to_string(k.nr) + "\tCOM" + std::to_string(k.port) + ":9600:MUX0:1\t5\tNelbo";
}
int NrLiniiZabitego(const std::string& l) {
  if (l.size() < 2 || l[0] != '$') return -1;
  return std::atoi(l.c_str() + 1);
}

class KonfigZabity : public ProgramTest, public testing::WithParamInterface<ZabityPrzypadek> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    for (const KasaZabitego& k : GetParam().kasy)
      ASSERT_TRUE(zorpisim::SetRegister(126, k.nr, "COM" + std::to_string(k.port)));
    for (const KasaZabitego& k : GetParam().kasy) plik += LiniaZabitego(k) + "\r\n";
  }
  void TearDown() override {
    ZwolnijKatalogDanych();
    ProgramTest::TearDown();
  }
  // The program started in the data directory, its page filled from KONFIG.TXT.
  void start() {
    ZwolnijKatalogDanych();
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
  }
  // The next start in the directory, as a change to it takes it: unfinished sets ended first,
  // then the page filled from KONFIG.TXT.
  void nastepnyStart() {
    ZwolnijKatalogDanych();
    ASSERT_EQ(PrzejdzDoKataloguDanych(dataDir()), TWynikZmianyKatalogu::Ustawiony);
    PokazNiedokonczoneZapisy();
    W->PolaczenieZKatalogu();
  }
  // The page on the register's port, and for a refresh the register connected; KONFIG.TXT and
  // the program anew when a step left the file otherwise than the shop has it.
  void ustaw() {
    if (!FileExists("KONFIG.TXT") || readFile("KONFIG.TXT") != plik) {
      writeFile("KONFIG.TXT", plik);
      ASSERT_NO_FATAL_FAILURE(nastepnyStart());
    }
    QTest::mouseClick(W->sePortSzeregowy, Qt::LeftButton);
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W->sePortSzeregowy, QString::number(GetParam().cel.port));
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_Tab);
    ASSERT_EQ(W->sePortSzeregowy->Value(), GetParam().cel.port);
    if (GetParam().odswiezenie) {
      QTest::mouseClick(W->KlawPolacz, Qt::LeftButton);
      ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
    }
  }
  void wykonaj() {
    QTest::mouseClick(GetParam().odswiezenie ? W->bOdswiez : W->KlawPolacz, Qt::LeftButton);
  }

  std::string plik;
  TOknoGlowne* W = nullptr;
  SyncsSkipped bezSynchronizacji;
};

const ZabityPrzypadek kZabite[] = {
    {"ConnectToRegister2Of1And2", {{1, 1}, {2, 2}}, {2, 2}, false},
    {"ConnectToRegister3Of2And3", {{2, 2}, {3, 3}}, {3, 3}, false},
    {"RefreshOfRegister2Of1And2", {{1, 1}, {2, 2}}, {2, 2}, true},
    {"RefreshOfRegister3Of2And3", {{2, 2}, {3, 3}}, {3, 3}, true},
};

}  // namespace

TEST_P(KonfigZabity, TheNextStartKeepsEveryOtherRegistersLine) {
  const ZabityPrzypadek& p = GetParam();
  writeFile("KONFIG.TXT", plik);
  start();
  int zabitych = 0;
  for (int krok = 1;; ++krok) {
    ASSERT_LT(krok, 1000);
    ASSERT_NO_FATAL_FAILURE(ustaw());
    if (!KilledAtStep(krok, [&] { wykonaj(); })) break;
    ++zabitych;
    SCOPED_TRACE("killed at step " + std::to_string(krok));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(nastepnyStart());
    const std::vector<std::string> teraz = SplitTextLines(readFile("KONFIG.TXT"));
    const std::vector<std::string> byly = SplitTextLines(plik);
    EXPECT_EQ(teraz.size(), byly.size()) << testing::PrintToString(teraz);
    for (const std::string& l : byly) {
      if (NrLiniiZabitego(l) == p.cel.nr) continue;
      EXPECT_NE(std::find(teraz.begin(), teraz.end(), l), teraz.end()) << "lost: " << l;
    }
    // The page is filled from the shop's first line, not from a line the run left.
    EXPECT_EQ(W->sePortSzeregowy->Value(), p.kasy.front().port);
  }
  EXPECT_GT(zabitych, 0);
}

INSTANTIATE_TEST_SUITE_P(, KonfigZabity, testing::ValuesIn(kZabite), NazwaZabitego);
