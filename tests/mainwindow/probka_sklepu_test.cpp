// A register met for the first time holds a small sample shop: a first read shows real data and
// everything read can be written back.
#include <QTest>
#include <string>
#include <vector>

#include "settings/ustawieniakestrnowa.h"
#include "tests/mainwindow/wymiana_support.h"

namespace {
class SampleShopTest : public WymianaTest {
 protected:
  // The register is made on the first connect.
  void SetUp() override {
    ProgramTest::SetUp();
    zorpisim::SetSampleShop(true);
    startProgram();
    W = OknoGlowne;
    polacz();
  }
};
}  // namespace

TEST_F(SampleShopTest, FirstReadShowsTheShopAndWritesBackWithoutErrors) {
  W->Check(15)->setCheckedProp(true);  // the scale assignments too
  zakres();
  answers.push_back(IDNO);  // skip the long scale read? no
  uruchom(Odczyt);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text,
            "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)");
  EXPECT_EQ(dane("GRUPA.TXT").size(), 4u);
  EXPECT_GE(dane("TOWARY.TXT").size(), 5u);
  EXPECT_FALSE(dane("WIAZ.TXT").empty());
  EXPECT_FALSE(dane("TWAGA.TXT").empty());

  boxes.clear();
  answers.push_back(IDNO);  // skip the long scale write? no
  uruchom(Zapis);
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes.back().text, "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)");
}

// The newer registers' settings window on the fresh register: its read finds every data set the
// register's type holds (the LAN settings among them) and shows no box.
TEST_F(SampleShopTest, TheSettingsWindowsReadShowsNoBox) {
  PrzygotujOknoUstawienKestrNowa();
  TfUstawieniaKestrNowa* o = fUstawieniaKestrNowa;
  boxes.clear();
  zorpisim::ClearCallLog();
  o->show();
  QTest::mouseClick(o->bOdczytZKasy, Qt::LeftButton);
  o->hide();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  int lan = 0;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    if (c.function != "__OUstLAN") continue;
    ++lan;
    EXPECT_EQ(c.result, 0);
  }
  EXPECT_EQ(lan, 1);
}
