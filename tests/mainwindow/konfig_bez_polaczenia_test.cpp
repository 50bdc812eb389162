// Paths that reach a register without a connect of their own (the clock, the price checker's
// erase, the fiscalisation's first steps, the header window's read from the register), in a shop
// whose KONFIG.TXT does not begin with register 1: every call reaches the register the
// connection page names, whose state alone changes, and no other register's line changes.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/raporty.h"
#include "mainwindow/serwis_00.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "tests/mainwindow/kasy_na_portach_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

struct KasaBezPolaczenia {
  int nr, port;
};

struct UkladKonfigu {
  const char* nazwa;
  std::vector<KasaBezPolaczenia> kasy;  // in the order of their lines; the first fills the page
  const char* koniecLinii;
};

enum class Droga { Zegar, Sprawdzarka, Fiskalizacja, NaglowekZKasy };
const char* const kDrogi[] = {"Clock", "CheckerErase", "FiscalisationFirstSteps", "HeaderRead"};

// Straight after the start, or after a connect to the page's register and a refresh that failed.
enum class Wejscie { PoStarcie, PoNieudanymOdswiezeniu };
const char* const kWejscia[] = {"AfterStart", "AfterFailedRefresh"};

struct DrogaBezPolaczenia {
  UkladKonfigu uklad;
  Droga droga;
  Wejscie wejscie;
};

void PrintTo(const DrogaBezPolaczenia& p, std::ostream* os) {
  *os << p.uklad.nazwa << "/" << kDrogi[static_cast<int>(p.droga)] << "/"
      << kWejscia[static_cast<int>(p.wejscie)];
}
std::string NazwaDrogi(const testing::TestParamInfo<DrogaBezPolaczenia>& i) {
  return std::string(i.param.uklad.nazwa) + "_" + kDrogi[static_cast<int>(i.param.droga)] + "_" +
         kWejscia[static_cast<int>(i.param.wejscie)];
}

using kasy_na_portach::NrLinii;
using kasy_na_portach::Port;
using kasy_na_portach::PortWywolania;
std::string LiniaRejestru(const KasaBezPolaczenia& k) {
  return kasy_na_portach::LiniaKasy(k.nr, k.port);
}

// Clock erased, not fiscal, service from PC, jumper in service position.
const char* const kStatus = "33 11 00 20 00";
const char* const kStatusZZegarem = "33 01 00 20 00";

class KonfigBezPolaczenia : public ProgramTest,
                            public testing::WithParamInterface<DrogaBezPolaczenia> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    const DrogaBezPolaczenia& p = GetParam();
    // The price checker's erase is offered to a price checker only.
    const int typ = p.droga == Droga::Sprawdzarka ? 109 : 126;
    for (const KasaBezPolaczenia& k : p.uklad.kasy) {
      ASSERT_TRUE(zorpisim::SetRegister(typ, k.nr, Port(k.port)));
      // A connect first meets a clock that is set.
      ASSERT_TRUE(zorpisim::SetRegisterValue(
          "status", p.wejscie == Wejscie::PoStarcie ? kStatus : kStatusZZegarem, Port(k.port)));
    }
    for (const KasaBezPolaczenia& k : p.uklad.kasy) plik += LiniaRejestru(k) + p.uklad.koniecLinii;
    writeFile("KONFIG.TXT", plik);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
    strony = p.uklad.kasy.front();
  }
  void TearDown() override {
    PrzerwaMiedzyOdczytamiStatusuMs = 200;
    ProgramTest::TearDown();
  }
  static void kliknij(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

  void wejdz() {
    ASSERT_EQ(W->sePortSzeregowy->Value(), strony.port);
    if (GetParam().wejscie == Wejscie::PoNieudanymOdswiezeniu) {
      kliknij(W->KlawPolacz);
      ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
      ASSERT_TRUE(zorpisim::FailNextCall(21, "__X000012X"));
      kliknij(W->bOdswiez);
      ASSERT_EQ(W->StatusBar->PanelText(0), "OFF LINE");
      W->pcGlowna->setActivePage(W->tsKomunikacja);
      for (const KasaBezPolaczenia& k : GetParam().uklad.kasy)
        ASSERT_TRUE(zorpisim::SetRegisterValue("status", kStatus, Port(k.port)));
    }
    przed = readFile("KONFIG.TXT");
    for (const KasaBezPolaczenia& k : GetParam().uklad.kasy)
      statusy.push_back(zorpisim::RegisterValue("status", Port(k.port)));
    zorpisim::ClearCallLog();
    boxes.clear();
  }

  void idz() {
    switch (GetParam().droga) {
      case Droga::Zegar:
        W->pcGlowna->setActivePage(W->tsEdycja);
        // "Czy zainicjować zegar?" Tak, then the register's date and time OK.
        modalAnswers.push_back(kasy_na_portach::ZegarOK);
        modalAnswers.push_back([](TForm&) { return mrOk; });
        kliknij(W->bZegar);
        break;
      case Droga::Sprawdzarka:
        W->pcGlowna->setActivePage(W->tsEdycja);
        kliknij(W->KSprawdz);
        break;
      case Droga::Fiskalizacja:
        W->pcGlowna->setActivePage(W->tsEdycja);
        answers.push_back(IDNO);
        kliknij(W->bFiskalizacja);
        break;
      case Droga::NaglowekZKasy:
        W->pcGlowna->setActivePage(W->tsEdycja);
        modalAnswers.push_back(kasy_na_portach::NaglowekZKasy);
        kliknij(W->bNaglowek);
        break;
    }
  }

  std::string plik, przed;
  std::vector<std::string> statusy;
  KasaBezPolaczenia strony{};
  TOknoGlowne* W = nullptr;
};

const UkladKonfigu kUklady[] = {
    {"Register2First", {{2, 2}, {1, 1}}, "\r\n"},
    {"Register3FirstLineFeeds", {{3, 3}, {1, 1}, {2, 2}}, "\n"},
    {"Registers2And3", {{2, 2}, {3, 3}}, "\r\n"},
};

std::vector<DrogaBezPolaczenia> DrogiBezPolaczenia() {
  std::vector<DrogaBezPolaczenia> w;
  for (const UkladKonfigu& u : kUklady) {
    for (Droga d : {Droga::Zegar, Droga::Fiskalizacja, Droga::NaglowekZKasy})
      w.push_back({u, d, Wejscie::PoStarcie});
    // The checker's erase needs the device's type, which a connect has read.
    for (Droga d : {Droga::Zegar, Droga::Sprawdzarka})
      w.push_back({u, d, Wejscie::PoNieudanymOdswiezeniu});
  }
  return w;
}

}  // namespace

TEST_P(KonfigBezPolaczenia, ReachesThePagesRegisterAndKeepsEveryOtherLine) {
  ASSERT_NO_FATAL_FAILURE(wejdz());
  ASSERT_NO_FATAL_FAILURE(idz());
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  // Every call went to the page's register.
  int wywolan = 0;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    const int port = PortWywolania(c);
    if (port == 0) continue;
    ++wywolan;
    EXPECT_EQ(port, strony.port) << c.function;
  }
  EXPECT_GT(wywolan, 0);

  // Every other register's line byte for byte, no line more, and the page's register's line
  // still names its own port.
  const std::vector<std::string> teraz = SplitTextLines(readFile("KONFIG.TXT"));
  const std::vector<std::string> byly = SplitTextLines(przed);
  EXPECT_EQ(teraz.size(), byly.size());
  for (const std::string& l : byly) {
    if (NrLinii(l) == strony.nr) continue;
    EXPECT_NE(std::find(teraz.begin(), teraz.end(), l), teraz.end()) << "lost: " << l;
  }
  int wlasne = 0;
  for (const std::string& l : teraz) {
    if (NrLinii(l) != strony.nr) continue;
    ++wlasne;
    EXPECT_EQ(l.substr(0, l.find(':')), "$" + std::to_string(strony.nr) + "\t" + Port(strony.port));
  }
  EXPECT_EQ(wlasne, 1);

  // The clock is set on the page's register alone.
  const std::vector<KasaBezPolaczenia>& kasy = GetParam().uklad.kasy;
  for (size_t i = 0; i < kasy.size(); ++i) {
    const std::string status = zorpisim::RegisterValue("status", Port(kasy[i].port));
    if (GetParam().droga == Droga::Zegar && kasy[i].nr == strony.nr)
      EXPECT_NE(status, statusy[i]) << "register " << kasy[i].nr;
    else
      EXPECT_EQ(status, statusy[i]) << "register " << kasy[i].nr;
  }
}

INSTANTIATE_TEST_SUITE_P(Uklady, KonfigBezPolaczenia, testing::ValuesIn(DrogiBezPolaczenia()),
                         NazwaDrogi);
