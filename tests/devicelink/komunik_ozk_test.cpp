// Request files and the cash-server file.
#include <gtest/gtest.h>

#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/messages.h"
#include "platform/sysutils.h"
#include "tests/support/fixture.h"

using KomunikOzk = ProgramTest;

TEST_F(KomunikOzk, RequestFileHeaders) {
  // Each case names itself, writes the request file through one function, and gives the exact
  // bytes expected.
  struct Case {
    const char* name;
    std::function<void()> write;
    const char* bytes;
  };
  // TworzIn keeps 7 and 99 but writes 1 for 0 and 100. TworzSpecjalnyIn puts '2 ' on the second
  // line. Mode 3 writes two digits (07) where mode 1 writes 7.
  const Case cases[] = {
      {"TworzIn 7", [] { TworzIn(7); }, "#7\r\n#\r\n#\r\n"},
      {"TworzIn 0", [] { TworzIn(0); }, "#1\r\n#\r\n#\r\n"},
      {"TworzIn 100", [] { TworzIn(100); }, "#1\r\n#\r\n#\r\n"},
      {"TworzIn 99", [] { TworzIn(99); }, "#99\r\n#\r\n#\r\n"},
      {"special 12", [] { TworzSpecjalnyIn(12); }, "#12\r\n#2 \r\n#\r\n"},
      {"erase 7",
       [] {
         TypINrKasy[2] = 7;
         TworzeniePlikuWejsciowegoDlaOZK(3, "in");
       },
       "#07\r\n#\r\n#\r\n"},
      // No register told its number yet: the one the connection page names.
      {"erase 0",
       [] {
         TypINrKasy[2] = 0;
         // Mode 3 pads this fallback number too, so 4 becomes 04.
         ParametryKomunikacji.NrKasy = 4;
         TworzeniePlikuWejsciowegoDlaOZK(3, "in");
       },
       "#04\r\n#\r\n#\r\n"},
      {"erase 23",
       [] {
         TypINrKasy[2] = 23;
         TworzeniePlikuWejsciowegoDlaOZK(3, "in");
       },
       "#23\r\n#\r\n#\r\n"},
      {"read 7",
       [] {
         TypINrKasy[2] = 7;
         TworzeniePlikuWejsciowegoDlaOZK(1, "in");
       },
       "#7\r\n#\r\n#\r\n"},
      {"read 0",
       [] {
         TypINrKasy[2] = 0;
         ParametryKomunikacji.NrKasy = 2;
         TworzeniePlikuWejsciowegoDlaOZK(1, "in");
       },
       "#2\r\n#\r\n#\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleted first, so each case's bytes come from its own call alone.
    DeleteFile("in");
    c.write();
    EXPECT_EQ(readFile("in"), c.bytes);
  }
}

// A request an earlier call left names whatever register that call reached.
TEST_F(KomunikOzk, ReadWritesTheRequestAnewAndWriteTouchesNothing) {
  writeFile("IN", "#42\r\n#\r\n#\r\n$1\r\n");
  TypINrKasy[2] = 3;
  // Mode 1 drops the old header and the $1 line and writes the header for 3.
  EXPECT_TRUE(TworzeniePlikuWejsciowegoDlaOZK(1, "in"));
  EXPECT_EQ(readFile("in"), "#3\r\n#\r\n#\r\n");
  writeFile("in", "#42\r\n#\r\n#\r\n$1\r\n");
  // Mode 2 returns true and leaves the file byte for byte.
  EXPECT_TRUE(TworzeniePlikuWejsciowegoDlaOZK(2, "in"));
  EXPECT_EQ(readFile("in"), "#42\r\n#\r\n#\r\n$1\r\n");
  // Mode 4 is refused with false.
  EXPECT_FALSE(TworzeniePlikuWejsciowegoDlaOZK(4, "in"));
  EXPECT_TRUE(TworzeniePlikuWejsciowegoDlaOZK(3, "in"));
  EXPECT_EQ(readFile("in"), "#03\r\n#\r\n#\r\n");
  // A path under a missing folder gives false, not an exception.
  EXPECT_FALSE(TworzeniePlikuWejsciowegoDlaOZK(3, "brak/in"));
}

TEST_F(KomunikOzk, RequestForSpecialReadOneStartsWithTheReportsFirstLine) {
  writeFile("raport.txt", "#5 abc\r\n#\r\n");
  // The first line is copied from raport.txt, and the second becomes '#1 '.
  TworzInDlaX01(0);
  EXPECT_EQ(readFile("in"), "#5 abc\r\n#1 \r\n#\r\n");
  DeleteFile("raport.txt");
  // Without raport.txt the call throws EInOutError instead of returning.
  EXPECT_THROW(TworzInDlaX01(0), EInOutError);
}

TEST_F(KomunikOzk, CashServerFile) {
  struct Case {
    uint32_t plu;
    const char* step;
  };
  // PLU values 0 and 100 give $1, 101 and 200 give $2, and 250 gives $3.
  for (const Case c : {Case{0, "$1"}, {100, "$1"}, {101, "$2"}, {200, "$2"}, {250, "$3"}}) {
    SCOPED_TRACE(c.plu);
    OstatniePLUWKasie = c.plu;
    ASSERT_TRUE(TworzKonfigDlaSerweraKasowego("serwer", "TXT", 0));
    // Registering the same name returns the same id, so the test can match the one the call
    // stored.
    const UINT id = RegisterWindowMessage("NELBOMESSAGE0");
    EXPECT_EQ(NumerKomunikatu[0], id);
    EXPECT_EQ(readFile("serwer"),
              "$0dh:0ah\r\n$KONFIG.TXT\r\n$RAPORT.TXT\r\n$KOMENT.TXT\r\n"
              "$MODKONF.TXT\r\n$ECRTBUF.TXT\r\n$" +
                  IntToStr(id) + ":123456\r\n$0\r\n$0\r\n$1\r\n" + c.step + "\r\n$0\r\n$0\r\n");
  }
  OstatniePLUWKasie = 0;
  ASSERT_TRUE(TworzKonfigDlaSerweraKasowego("serwer3", "TX3", 3));
  const UINT id3 = RegisterWindowMessage("NELBOMESSAGE3");
  EXPECT_EQ(NumerKomunikatu[3], id3);
  // A different index registers a different name, so its id differs from index 0's.
  EXPECT_NE(id3, NumerKomunikatu[0]);
  const std::string f = readFile("serwer3");
  EXPECT_NE(f.find("$KONFIG.TX3\r\n"), std::string::npos);
  EXPECT_NE(f.find("$ECRTBUF.TX3\r\n"), std::string::npos);
  // The number after the id follows the index: 123456 for 0, 123459 for 3.
  EXPECT_NE(f.find("$" + IntToStr(id3) + ":123459\r\n"), std::string::npos);

  // Index 5 throws ERangeError rather than returning false.
  EXPECT_THROW(TworzKonfigDlaSerweraKasowego("serwer", "TXT", 5), ERangeError);
  EXPECT_FALSE(TworzKonfigDlaSerweraKasowego("brak/serwer", "TXT", 0));
}
