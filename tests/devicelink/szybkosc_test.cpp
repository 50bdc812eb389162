// The register's serial speed: what a settings file sets, and the change with KONFIG.TXT.
#include "devicelink/szybkosc.h"

#include <gtest/gtest.h>

#include "devicelink/s_komunik.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// Builds a settings file: three header lines, then rows $1 to $65, each a tab and a value. Every
// value is 0 except row 6 and row 65. For example, Bajty(1, 0) gives "$6\t1" and "$65\t0".
std::string Bajty(int b6, int b65) {
  std::string s = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 65; ++i)
    s += "$" + std::to_string(i) + "\t" + std::to_string(i == 6 ? b6 : i == 65 ? b65 : 0) + "\r\n";
  return s;
}

class SzybkoscTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    W = OknoGlowne;
    // This 7 is the timeout that the finished change writes into KONFIG.TXT. The intermediate
    // steps in the logged calls carry 1 instead.
    W->WartoscTimeout->setValue(7);
  }
  // Connects at the page's speed to a register working at `speed`.
  void polacz(int speed) {
    // The simulated register is set to the target speed before the click, so the connect only
    // comes up ON LINE if the page's speed matches it. The ASSERTs leave only this helper, so a
    // caller goes on after a failure.
    ASSERT_TRUE(zorpisim::SetRegisterValue("speed", std::to_string(speed)));
    W->KlawPolacz->click();
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE");
  }
  std::string konfig() { return readFile("KONFIG.TXT"); }
  // The speed each call of `function` saw in KONFIG.TXT, in order.
  std::vector<std::string> liniePrzy(const std::string& function) {
    std::vector<std::string> out;
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == function) {
        auto it = c.files.find("KONFIG.TXT");
        // A call with no KONFIG.TXT snapshot, or an empty one, still adds an empty string, so each
        // position in the result matches a call in order.
        out.push_back(it == c.files.end() || it->second.empty() ? "" : it->second[0]);
      }
    return out;
  }
  TOknoGlowne* W = nullptr;
};

}  // namespace

TEST_F(SzybkoscTest, SpeedOfASettingsFile) {
  struct Case {
    int b6, b65;
    bool accelerated;
    uint16_t speed;
  } cases[] = {
      {0, 0, true, 9600},   {1, 0, true, 19200}, {0, 1, true, 28800}, {1, 1, true, 57600},
      {1, 1, false, 19200}, {0, 1, false, 9600}, {2, 0, true, 0},     {1, 2, true, 0},
  };
  for (const Case& c : cases) {
    writeFile("bajty.txt", Bajty(c.b6, c.b65));
    EXPECT_EQ(OdczytajSzybkoscZPliku("bajty.txt", c.accelerated), c.speed)
        << c.b6 << " " << c.b65 << " " << c.accelerated;
  }
  EXPECT_EQ(OdczytajSzybkoscZPliku("brak.txt", true), 0);
}

TEST_F(SzybkoscTest, RequestFilesForEachSpeed) {
  TypINrKasy[2] = 0;
  // Each speed is coded by two bits: row 6 of in1 and row 17 of in2. For example, 28800 is row 6 =
  // 0 and row 17 = 1.
  const std::pair<uint16_t, std::pair<const char*, const char*>> cases[] = {
      {9600, {"$6\t0", "$17\t0"}},
      {19200, {"$6\t1", "$17\t0"}},
      {28800, {"$6\t0", "$17\t1"}},
      {57600, {"$6\t1", "$17\t1"}},
  };
  for (const auto& [speed, lines] : cases) {
    TworzPlikiKOnfiguracjiSzybkosci(speed);
    EXPECT_EQ(readFile("in1"), std::string("#1\r\n#\r\n#\r\n") + lines.first + "\r\n");
    EXPECT_EQ(readFile("in2"), std::string("#1\r\n#\r\n#\r\n") + lines.second + "\r\n");
  }
  // The page's register is not taken for one that told its number.
  EXPECT_EQ(TypINrKasy[2], 0);
}

TEST_F(SzybkoscTest, To57600AndBackThroughTheIntermediateSpeeds) {
  polacz(9600);
  EXPECT_EQ(konfig(), "$1\tCOM1:9600:MUX0:1\t7\tNelbo\r\n");
  zorpisim::ClearCallLog();

  // A change that goes through returns false. EqualSpeedsDoNothing shows that equal speeds return
  // true.
  EXPECT_FALSE(ZmienSzybkoscTransmisjiWKasie(9600, 57600));
  EXPECT_EQ(konfig(), "$1\tCOM1:57600:MUX0:1\t7\tNelbo\r\n");
  EXPECT_EQ(zorpisim::RegisterValue("speed"), "57600");
  // Setting 6 at 9600, setting 17 through 19200, then again at 57600 with the kept timeout.
  EXPECT_EQ(liniePrzy("__ZBajty"), std::vector<std::string>{"$1\tCOM1:9600:MUX0:1\t1\tNelbo"});
  EXPECT_EQ(liniePrzy("__ZDNBajty"), (std::vector<std::string>{"$1\tCOM1:19200:MUX0:1\t1\tNelbo",
                                                               "$1\tCOM1:57600:MUX0:1\t7\tNelbo"}));
  // Both request files are gone once the change has finished.
  EXPECT_FALSE(FileExists("in1"));
  EXPECT_FALSE(FileExists("in2"));

  zorpisim::ClearCallLog();
  // Going down from 57600 passes through 28800 rather than 19200, as the logged calls below show.
  EXPECT_FALSE(ZmienSzybkoscTransmisjiWKasie(57600, 9600));
  EXPECT_EQ(konfig(), "$1\tCOM1:9600:MUX0:1\t7\tNelbo\r\n");
  EXPECT_EQ(zorpisim::RegisterValue("speed"), "9600");
  EXPECT_EQ(liniePrzy("__ZDNBajty"), (std::vector<std::string>{"$1\tCOM1:28800:MUX0:1\t1\tNelbo",
                                                               "$1\tCOM1:9600:MUX0:1\t7\tNelbo"}));
  // Neither direction of the change showed a message box.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SzybkoscTest, ADirectChangeNeedsNoIntermediateSpeed) {
  polacz(9600);
  zorpisim::ClearCallLog();
  EXPECT_FALSE(ZmienSzybkoscTransmisjiWKasie(9600, 19200));
  EXPECT_EQ(konfig(), "$1\tCOM1:19200:MUX0:1\t7\tNelbo\r\n");
  EXPECT_EQ(zorpisim::RegisterValue("speed"), "19200");
  std::vector<std::string> order;
  for (const auto& c : zorpisim::LoggedCalls())
    if (c.function.rfind("__", 0) == 0) order.push_back(c.function);
  EXPECT_EQ(order, (std::vector<std::string>{"__ZBajty", "__ZDNBajty", "__ZDNBajty"}));
}

TEST_F(SzybkoscTest, EqualSpeedsDoNothing) {
  polacz(9600);
  zorpisim::ClearCallLog();
  // Equal speeds return true and reach no library call at all.
  EXPECT_TRUE(ZmienSzybkoscTransmisjiWKasie(19200, 19200));
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
}

TEST_F(SzybkoscTest, AFailedRequestFileGivesThePortModeBackAndSaysSo) {
  polacz(9600);
  const std::string przed = konfig();
  // A directory at the name in2 makes the write of that file fail.
  ASSERT_TRUE(CreateDir("in2"));  // the second request file cannot be written
  zorpisim::ClearCallLog();
  try {
    ZmienSzybkoscTransmisjiWKasie(9600, 19200);
    // Reached only if the change returns without throwing.
    ADD_FAILURE() << "the failed write went unnoticed";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Nie można zapisać pliku in2");
  }
  std::vector<std::string> wywolania;
  for (const auto& c : zorpisim::LoggedCalls())
    wywolania.push_back(c.function + (c.args.empty() ? "" : "(" + c.args[0] + ")"));
  // Only the port-mode setting is called, off and then on again. No "__" call is made, so
  // KONFIG.TXT and the register's speed stay as they were.
  EXPECT_EQ(wywolania,
            (std::vector<std::string>{"_UstawieniePozostawiacOtwartyPortSzeregowy(false)",
                                      "_UstawieniePozostawiacOtwartyPortSzeregowy(true)"}));
  EXPECT_EQ(konfig(), przed);
  EXPECT_EQ(zorpisim::RegisterValue("speed"), "9600");
}
