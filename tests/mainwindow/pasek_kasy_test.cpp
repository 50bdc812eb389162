// The status bar names the register the next action reaches in every state of the connection
// page: by number, by port and "?" while its number is still to be asked, by the phone number
// for a modem line; the state and data pages say when they show another register.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/raporty.h"
#include "mainwindow/serwis_00.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/mainwindow/kasy_na_portach_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

using kasy_na_portach::LiniaKasy;
using kasy_na_portach::Port;

const char* const kDoOdczytu = "NR KASY: ? (numer zostanie odczytany z kasy)";
// The connect's text of the simulated type 126.
std::string Polaczona(int nr) {
  return "KESTR QOZ 61439 PLU, NR KASY: " + std::to_string(nr);
}
std::string Nr(int nr) {
  return "NR KASY: " + std::to_string(nr);
}
std::string Com(int port) {
  return Port(port) + ",  9600";
}

enum class Stan {
  JakWypelniona,
  WpisanyPort,
  WybranaKasa,
  WpisanyZPowrotem,
  Polaczona,
  PolaczonaPotemWpisany,
  WpisanyPotemPolaczona,
  BezOdpowiedzi,
};

struct Przypadek {
  const char* nazwa;
  Stan stan;
  std::array<std::string, 3> pasek;
};

const Przypadek kPrzypadki[] = {
    {"AsFilled", Stan::JakWypelniona, {"OFF LINE", Nr(1), Com(1)}},
    {"TypedPort", Stan::WpisanyPort, {"OFF LINE", kDoOdczytu, Com(2)}},
    {"PickedRegister", Stan::WybranaKasa, {"OFF LINE", kDoOdczytu, Com(2)}},
    {"TypedBack", Stan::WpisanyZPowrotem, {"OFF LINE", Nr(1), Com(1)}},
    {"Connected", Stan::Polaczona, {"ON LINE", Polaczona(1), Com(1)}},
    {"ConnectedThenTyped", Stan::PolaczonaPotemWpisany, {"ON LINE", kDoOdczytu, Com(2)}},
    {"TypedThenConnected", Stan::WpisanyPotemPolaczona, {"ON LINE", Polaczona(2), Com(2)}},
    {"NotAnswering", Stan::BezOdpowiedzi, {"OFF LINE", kDoOdczytu, Com(2)}},
};
void PrintTo(const Przypadek& p, std::ostream* os) {
  *os << p.nazwa;
}

class PasekKasy : public ProgramTest {
 protected:
  void TearDown() override {
    PrzerwaMiedzyOdczytamiStatusuMs = 200;
    ProgramTest::TearDown();
  }

  void uruchom(const std::string& konfig) {
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    writeFile("KONFIG.TXT", konfig);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
  }
  void sklep() {
    for (int nr : {1, 2}) ASSERT_TRUE(zorpisim::SetRegister(126, nr, Port(nr)));
    uruchom(LiniaKasy(1, 1) + "\r\n" + LiniaKasy(2, 2) + "\r\n");
  }

  void polacz() {
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    QTest::mouseClick(W->KlawPolacz, Qt::LeftButton);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
    W->pcGlowna->setActivePage(W->tsKomunikacja);
  }
  void wpiszPort(int port) { kasy_na_portach::WpiszPort(*W, port); }
  void wybierzNastepnaKase() { kasy_na_portach::WybierzNastepnaKase(*W); }
  // The clock of the service page: the page's register is asked its number first.
  void zegar() {
    W->pcGlowna->setActivePage(W->tsEdycja);
    modalAnswers.push_back(kasy_na_portach::ZegarOK);
    QTest::mouseClick(W->bZegar, Qt::LeftButton);
    W->pcGlowna->setActivePage(W->tsKomunikacja);
  }

  std::array<std::string, 3> pasek() const {
    return {W->StatusBar->PanelText(0), W->StatusBar->PanelText(1), W->StatusBar->PanelText(2)};
  }
  // The texts shown on a page that name both registers.
  static std::vector<std::string> oDwochKasach(QWidget* strona, int a, int b) {
    std::vector<std::string> w;
    for (QLabel* l : strona->findChildren<QLabel*>()) {
      const std::string t = l->text().toStdString();
      if (l->isVisibleTo(strona) && t.find(Nr(a)) != std::string::npos &&
          t.find(Nr(b)) != std::string::npos)
        w.push_back(t);
    }
    return w;
  }

  TOknoGlowne* W = nullptr;
};

class PasekKasyWStanie : public PasekKasy, public testing::WithParamInterface<Przypadek> {};

}  // namespace

TEST_P(PasekKasyWStanie, NamesTheRegisterTheNextActionReaches) {
  ASSERT_NO_FATAL_FAILURE(sklep());
  switch (GetParam().stan) {
    case Stan::JakWypelniona:
      break;
    case Stan::WpisanyPort:
      ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
      break;
    case Stan::WybranaKasa:
      ASSERT_NO_FATAL_FAILURE(wybierzNastepnaKase());
      break;
    case Stan::WpisanyZPowrotem:
      ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
      ASSERT_NO_FATAL_FAILURE(wpiszPort(1));
      break;
    case Stan::Polaczona:
      ASSERT_NO_FATAL_FAILURE(polacz());
      break;
    case Stan::PolaczonaPotemWpisany:
      ASSERT_NO_FATAL_FAILURE(polacz());
      ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
      break;
    case Stan::WpisanyPotemPolaczona:
      ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
      ASSERT_NO_FATAL_FAILURE(polacz());
      break;
    case Stan::BezOdpowiedzi:
      ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
      ASSERT_TRUE(zorpisim::FailNextCall(21, "__ONrKasy"));
      zegar();
      ASSERT_FALSE(boxes.empty());
      break;
  }
  EXPECT_EQ(pasek(), GetParam().pasek);
}

INSTANTIATE_TEST_SUITE_P(Stany, PasekKasyWStanie, testing::ValuesIn(kPrzypadki),
                         [](const testing::TestParamInfo<Przypadek>& i) { return i.param.nazwa; });

// A modem line is named by the number it dials, also after another number typed.
TEST_F(PasekKasy, AModemLineIsNamedByItsPhoneNumber) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, "MODEM-551"));
  ASSERT_NO_FATAL_FAILURE(uruchom("$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT551:TRAMSOLD:10:20:3\r\n"));
  EXPECT_EQ(pasek(), (std::array<std::string, 3>{"OFF LINE", Nr(1), "TEL. 551"}));
  QTest::mouseClick(W->LiniaNrTel, Qt::LeftButton);
  QTest::keyClick(W->LiniaNrTel, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W->LiniaNrTel, "552");
  QTest::keyClick(W->LiniaNrTel, Qt::Key_Tab);
  EXPECT_EQ(pasek(), (std::array<std::string, 3>{"OFF LINE", kDoOdczytu, "TEL. 552"}));
}

// Connected to register 1, then register 2 asked its number: the bar names register 2, and the
// state page and the data page, filled from register 1, say so; once register 1 has told its number
// again they say nothing more.
TEST_F(PasekKasy, StateAndDataPagesSayTheyShowAnotherRegister) {
  ASSERT_NO_FATAL_FAILURE(sklep());
  ASSERT_NO_FATAL_FAILURE(polacz());
  EXPECT_EQ(W->lTypKasy->Caption(), Polaczona(1));
  ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
  zegar();
  SCOPED_TRACE(testing::PrintToString(boxTexts()));
  EXPECT_EQ(pasek(), (std::array<std::string, 3>{"ON LINE", Nr(2), Com(2)}));
  EXPECT_EQ(W->lTypKasy->Caption(), Polaczona(1));
  EXPECT_EQ(oDwochKasach(W->tsStatus, 1, 2).size(), 1u);
  EXPECT_EQ(oDwochKasach(W->tsDane, 1, 2).size(), 1u);

  ASSERT_NO_FATAL_FAILURE(wpiszPort(1));
  EXPECT_EQ(pasek(), (std::array<std::string, 3>{"ON LINE", kDoOdczytu, Com(1)}));
  zegar();
  EXPECT_EQ(pasek(), (std::array<std::string, 3>{"ON LINE", Polaczona(1), Com(1)}));
  EXPECT_TRUE(oDwochKasach(W->tsStatus, 1, 2).empty());
  EXPECT_TRUE(oDwochKasach(W->tsDane, 1, 2).empty());
}

// The newer settings window's write tells the bar the speed the register now uses: a modem line
// is still named by the number it dials, never by a port.
TEST_F(PasekKasy, AModemLineKeepsItsNameAfterTheSettingsWrite) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, "MODEM-551"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", "MODEM-551"));
  std::vector<std::string> bity;
  for (int i = 1; i <= 192; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
  ASSERT_TRUE(zorpisim::StoreLines("bajty", bity, "MODEM-551"));
  ASSERT_NO_FATAL_FAILURE(uruchom("$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT551:TRAMSOLD:10:20:3\r\n"));
  PrzygotujOknoUstawienKestrNowa();
  TfUstawieniaKestrNowa* o = fUstawieniaKestrNowa;
  o->show();
  QTest::mouseClick(o->bOdczytZKasy, Qt::LeftButton);
  QTest::mouseClick(o->bZapisDoKasy, Qt::LeftButton);
  o->hide();
  SCOPED_TRACE(testing::PrintToString(boxTexts()));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Zapisano ustawienia do kasy i plików.");
  EXPECT_EQ(W->StatusBar->PanelText(2), "TEL. 551");
  EXPECT_NE(W->StatusBar->PanelText(1).find(Nr(1)), std::string::npos);
}
