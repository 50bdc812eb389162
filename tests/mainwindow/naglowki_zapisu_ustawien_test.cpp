// The newer settings window's "ZAPIS do pliku" in a shop whose only register is 2: every file it
// writes names register 2 in its first header line, at a start and after a restart following a
// connect; with a typed port whose register does not tell its number, nothing is written.
#include <gtest/gtest.h>

#include <QTest>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "tests/support/inny_przebieg.h"
#include "zorpi/simcontrol.h"

namespace {

const char* const kKonfig = "$2\tCOM2:9600:MUX0:1\t5\tNelbo\r\n";

// Every file the save writes.
const char* const kPliki[] = {"bajty.txt",  "dodatki.txt", "halo.txt",   "narzut.txt",
                              "nrkasy.txt", "pbarkod.txt", "rabat.txt",  "rngrupa.txt",
                              "sygpar.txt", "szufmax.txt", "ustdod.txt", "ustlan.txt",
                              "waluta.txt"};

enum class Przebieg { PoStarcie, PoRestarcie, WpisanyPortBezOdpowiedzi };

struct Przypadek {
  const char* nazwa;
  Przebieg przebieg;
};

const Przypadek kPrzypadki[] = {
    {"AfterStart", Przebieg::PoStarcie},
    {"AfterRestartFollowingAConnect", Przebieg::PoRestarcie},
    {"TypedPortNotAnswering", Przebieg::WpisanyPortBezOdpowiedzi},
};
void PrintTo(const Przypadek& p, std::ostream* os) {
  *os << p.nazwa;
}

class NaglowkiZapisuUstawien : public ProgramTest, public testing::WithParamInterface<Przypadek> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(zorpisim::SetRegister(126, 2, "COM2"));
    writeFile("KONFIG.TXT", kKonfig);
    // The settings bits as a read from register 2 left them.
    std::string bajty = "#2\r\n#\r\n#\r\n";
    for (int i = 1; i <= 192; ++i) bajty += "$" + std::to_string(i) + "\t0\r\n";
    writeFile("bajty.txt", bajty);
  }

  void uruchom() {
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
  }

  // The window opened from the service page and its "ZAPIS do pliku" clicked.
  void zapiszDoPliku() {
    W->pcGlowna->setActivePage(W->tsEdycja);
    modalAnswers.push_back([](TForm& f) {
      f.show();
      QTest::mouseClick(fUstawieniaKestrNowa->KlawZapisz, Qt::LeftButton);
      f.hide();
      return mrCancel;
    });
    W->bUstawieniaNowaKestr->Click();
    ASSERT_TRUE(modalAnswers.empty()) << "the window did not open";
  }

  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> w;
    for (const char* p : kPliki) w[p] = FileExists(p) ? readFile(p) : "<none>";
    return w;
  }

  TOknoGlowne* W = nullptr;
};

}  // namespace

TEST_P(NaglowkiZapisuUstawien, EveryFileNamesThePagesRegister) {
  const Przebieg p = GetParam().przebieg;
  if (p == Przebieg::PoRestarcie) {
    WInnymPrzebiegu([this] {
      uruchom();
      QTest::mouseClick(W->KlawPolacz, Qt::LeftButton);
      EXPECT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
    });
  }
  ASSERT_NO_FATAL_FAILURE(uruchom());
  if (p == Przebieg::WpisanyPortBezOdpowiedzi) {
    QTest::mouseClick(W->sePortSzeregowy, Qt::LeftButton);
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W->sePortSzeregowy, "3");
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_Tab);
    ASSERT_TRUE(zorpisim::SetRegister(126, 3, "COM3"));
    ASSERT_TRUE(zorpisim::FailNextCall(21, "__ONrKasy"));
  }
  const std::map<std::string, std::string> przed = pliki();
  const std::string konfig = readFile("KONFIG.TXT");
  boxes.clear();

  ASSERT_NO_FATAL_FAILURE(zapiszDoPliku());
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  if (p == Przebieg::WpisanyPortBezOdpowiedzi) {
    // The register's own box alone, and every file as it was.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(pliki(), przed);
    EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
    return;
  }
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia  do pliku."});
  for (const char* plik : kPliki) {
    std::vector<std::string> linie;
    ASSERT_TRUE(ReadTextLines(plik, linie)) << plik;
    ASSERT_GE(linie.size(), 3u) << plik;
    EXPECT_EQ(linie[0], "#2") << plik;
  }
  EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
}

INSTANTIATE_TEST_SUITE_P(Przebiegi, NaglowkiZapisuUstawien, testing::ValuesIn(kPrzypadki),
                         [](const testing::TestParamInfo<Przypadek>& i) { return i.param.nazwa; });
