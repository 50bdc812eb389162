// The card settings byte copied from the DK settings answer into kartust.txt.
#include <gtest/gtest.h>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "editors/edycjakartyrab_bity.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"

namespace {
class KartaBity : public MarbolTest {};
}  // namespace

// PrzepiszBity reads the answer file "out" and writes kartust.txt with the header number and only
// the $15 line; a header of "#0" is written as "#01".
TEST_F(KartaBity, Byte15OfTheAnswerGoesIntoKartust) {
  struct Case {
    std::string out;
    std::string kartust;
  } cases[] = {
      {"#7\r\n#\r\n#\r\n$14\t0\r\n$15\t1\r\n$16\t1\r\n", "#7\r\n#\r\n#\r\n$15\t1\r\n"},
      {"#0\r\n#\r\n#\r\n$15\t0\r\n", "#01\r\n#\r\n#\r\n$15\t0\r\n"},
  };
  for (auto& c : cases) {
    writeFile("out", c.out);
    EXPECT_TRUE(PrzepiszBity());
    EXPECT_EQ(readFile("kartust.txt"), c.kartust) << c.out;
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KartaBity, AMalformedAnswerIsReportedAndNothingIsWritten) {
  // Three cases: a $15 line with no value, a $15 line with no line end, and an answer with no $15
  // line at all. Each one returns false, writes no kartust.txt, sets the format error and shows
  // one box.
  for (const char* out :
       {"#7\r\n#\r\n#\r\n$15\r\n", "#7\r\n#\r\n#\r\n$15", "#7\r\n#\r\n#\r\n$1\t1\r\n"}) {
    boxes.clear();
    writeFile("out", out);
    EXPECT_FALSE(PrzepiszBity());
    EXPECT_FALSE(FileExists("kartust.txt"));
    EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
    EXPECT_EQ(boxes.size(), 1u);
  }
}
