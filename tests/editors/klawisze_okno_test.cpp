// The key button of the main window fills the key tables from xeqklaw.txt before the key window
// shows.
#include <gtest/gtest.h>

#include "editors/s_e_klaw_tablice.h"
#include "mainwindow/serwis_00.h"
#include "tests/support/fixture.h"

namespace {
class KlawiszeOknoTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};
}  // namespace

TEST_F(KlawiszeOknoTest, KeyButtonReadsTheFileIntoAllThreeTables) {
  writeFile("XEQKLAW.TXT", "#1\r\n#\r\n#\r\n$65\t1\t42\t0\t0\t0\r\n$200\t2\t31\r\n");
  PojedynczaDefinicjaKlawisza* Pokazany[3] = {};
  modalAnswers.push_back([&](TForm&) {
    Pokazany[0] = &TablicaDefinicjiXeq[2][0][1];
    Pokazany[1] = &TablicaDefinicjiKestr[2][0][1];
    Pokazany[2] = &TablicaDefinicjiNuvoQoz[0][4][1];
    for (auto* p : Pokazany) EXPECT_EQ(p->PLU, 42);
    return mrCancel;
  });
  OknoGlowne->bEdycjaKlawisz->Click();
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdKlawTow"});
  ASSERT_NE(Pokazany[0], nullptr);
  for (auto* p : Pokazany) EXPECT_EQ(p->RodzajKlawisza, KL_PLU);
  // Code 200 is a Nuvo key only, and its function 31 is known there.
  EXPECT_EQ(TablicaDefinicjiNuvoQoz[0][3][3].RodzajKlawisza, KL_FUNKCJA);
  EXPECT_EQ(TablicaDefinicjiNuvoQoz[0][3][3].Funkcja, 6);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KlawiszeOknoTest, WithoutTheFileTheTablesKeepTheirContent) {
  TablicaDefinicjiKestr[2][0][1].RodzajKlawisza = KL_RABAT_KW;
  OknoGlowne->bEdycjaKlawisz->Click();
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].RodzajKlawisza, KL_RABAT_KW);
}
