// Connecting to the simulated register: status bar, PLU capacity, ticked rows and state page.
#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "devicelink/serwis_00.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// Fixture that starts the program before each test and keeps its main window in W, so each test
// begins from a freshly started program and its default simulated register.
class PolaczTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    W = OknoGlowne;
  }
  // Reads panel i of the main window's status bar: these tests find the link state in panel 0, the
  // register type line in panel 1 and the port and speed in panel 2.
  std::string panel(int i) const { return W->StatusBar->PanelText(i); }
  TOknoGlowne* W = nullptr;
};

}  // namespace

TEST_F(PolaczTest, DefaultRegisterConnects) {
  W->KlawPolacz->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(panel(0), "ON LINE");
  EXPECT_EQ(panel(2), "COM1,  9600");
  EXPECT_EQ(panel(1), "KESTR QOZ 61439 PLU, NR KASY: 1");
  EXPECT_EQ(MaksymalnaIloscPLUWKasie, 61439);
  EXPECT_TRUE(W->tsStatus->TabVisible());
  EXPECT_EQ(W->pcGlowna->ActivePage(), W->tsStatus);
  EXPECT_EQ(W->lTypKasy->Caption(), "KESTR QOZ 61439 PLU, NR KASY: 1");
}
