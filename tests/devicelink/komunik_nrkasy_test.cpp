// The register-number query that keeps KONFIG.TXT and the request file in step with the device.
#include <gtest/gtest.h>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk_pliki.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
class KomunikNrKasy : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    // SetUp starts the program before each test, so the main window exists; o keeps it for the LAN
    // test, which sets fields on the connection page.
    o = OknoGlowne;
  }
  TOknoGlowne* o = nullptr;
};
}  // namespace

TEST_F(KomunikNrKasy, ANewNumberGoesIntoKonfigTheRequestFileAndTheSharedState) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 5));
  // Zeroed first, so the test sees the query itself put 5 into the shared state.
  TypINrKasy[2] = 0;
  ASSERT_TRUE(OdczytajNrKasyZKasyIZmienKonfigTxt());
  EXPECT_EQ(TypINrKasy[2], 5);
  // KONFIG.TXT is rewritten whole, with the new number in its first field.
  EXPECT_EQ(readFile("KONFIG.TXT"), "$5\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  // The request file is written again as the three-line header naming 5.
  EXPECT_EQ(readFile("in"), "#5\r\n#\r\n#\r\n");
  EXPECT_TRUE(boxes.empty());

  // Asked again, the same number changes nothing.
  writeFile("in", "#5\r\n#\r\n#\r\n$x\r\n");
  // The request now carries an extra $x line; the call must still succeed and leave the number at
  // 5.
  ASSERT_TRUE(OdczytajNrKasyZKasyIZmienKonfigTxt());
  EXPECT_EQ(TypINrKasy[2], 5);
}

TEST_F(KomunikNrKasy, LANRegisterIsReachedThroughItsLine) {
  const std::string lan = "LAN-10.0.0.5-1001";
  ASSERT_TRUE(zorpisim::SetRegister(126, 7, lan));
  // Item 5 of the group appears as MUX5 in KONFIG.TXT, and the address matches the one in the
  // simulated line's name.
  o->GrupaMux->setItemIndex(5);
  o->rIP->setTextProp("10.0.0.5");
  // The password set on the line reappears in the LAN field written to KONFIG.TXT.
  ASSERT_TRUE(zorpisim::SetRegisterValue("password", "PIRXENKA", lan));
  TypINrKasy[2] = 1;
  // When the call fails, the first box's text is printed with the assertion.
  ASSERT_TRUE(OdczytajNrKasyZKasyIZmienKonfigTxt()) << (boxes.empty() ? "" : boxes[0].text);
  EXPECT_EQ(TypINrKasy[2], 7);
  EXPECT_EQ(readFile("KONFIG.TXT"),
            "$7\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:10.0.0.5:1001:PIRXENKA:10:3\r\n");
}

TEST_F(KomunikNrKasy, ADeviceErrorIsShownAndTheNumberStays) {
  TypINrKasy[2] = 3;
  ASSERT_TRUE(zorpisim::SetRegister(126, 3));
  // Only the query call fails, with 21, which the box shows as a receive timeout.
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ONrKasy"));
  EXPECT_FALSE(OdczytajNrKasyZKasyIZmienKonfigTxt());
  EXPECT_EQ(NumerBledu, 21);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  // rfind from position 0 checks that the text begins with the timeout words.
  EXPECT_EQ(boxes[0].text.rfind("TIMEOUT ODBIERANIA", 0), 0u);
  EXPECT_EQ(TypINrKasy[2], 3);
}

TEST_F(KomunikNrKasy, ANumberOutside1To99IsRefusedAsError11) {
  // 0 and 100 lie just outside 1 to 99.
  for (const char* number : {"0", "100"}) {
    SCOPED_TRACE(number);
    boxes.clear();
    ASSERT_TRUE(zorpisim::SetRegisterValue("number", number));
    TypINrKasy[2] = 4;
    EXPECT_FALSE(OdczytajNrKasyZKasyIZmienKonfigTxt());
    EXPECT_EQ(TypINrKasy[2], 4);
    EXPECT_EQ(NumerBledu, 11);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"niepoprawny format pliku wejściowego"});
  }
}

TEST_F(KomunikNrKasy, AFailedRewriteOfKonfigIsAFailure) {
  ASSERT_TRUE(CreateDir("KONFIG.TXT"));
  TypINrKasy[2] = 2;
  answers = {IDYES};  // the file there that cannot be read is asked about first
  EXPECT_FALSE(OdczytajNrKasyZKasyIZmienKonfigTxt());
  // Three boxes come in order: the question about the unreadable file, the open failure, and the
  // note that nothing was saved.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Nie można odczytać pliku KONFIG.TXT.\rZapis "
                                                  "zastąpi całą jego zawartość, a kopii zapasowej "
                                                  "nie da się utworzyć.\rCzy nadpisać "
                                                  "plik KONFIG.TXT?",
                                                  "nie można otworzyć pliku konfiguracji",
                                                  "Nie zapamiętano parametrów komunikacji."}));
  // No logged call reaches the device query, because the failure on KONFIG.TXT ends the call
  // without asking the register.
  for (const auto& call : zorpisim::LoggedCalls()) EXPECT_NE(call.function, "__ONrKasy");
}
