// The card settings byte taken from a DK settings answer into kartust.txt.
#include <gtest/gtest.h>

#include "devicelink/s_nrblad.h"
#include "editors/edycjakartyrab_bity.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"

using PrzepiszBityTest = MarbolTest;

// Each case writes an "out" answer and expects kartust.txt to hold its three header lines and only
// the $15 line. Other $ lines and the ";uwaga" line are dropped. Headers "#12" and "#3" come
// through as they are, while "#0" comes out as "#01".
TEST_F(PrzepiszBityTest, Byte15GoesIntoKartust) {
  struct Przypadek {
    const char* out;
    const char* kartust;
  } przypadki[] = {
      {"#12\r\n#\r\n#\r\n$14\t0\r\n$15\t1\r\n$16\t0\r\n", "#12\r\n#\r\n#\r\n$15\t1\r\n"},
      {"#0\r\n#\r\n#\r\n$15\t0\r\n", "#01\r\n#\r\n#\r\n$15\t0\r\n"},
      {"#3\r\n#\r\n#\r\n;uwaga\r\n$15\t1\r\n", "#3\r\n#\r\n#\r\n$15\t1\r\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.out);
    writeFile("out", p.out);
    EXPECT_TRUE(PrzepiszBity());
    EXPECT_EQ(readFile("kartust.txt"), p.kartust);
  }
  // The cases run in order, so the backup kartust.tx_ holds the second case's file, replaced by
  // the third case's write.
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(readFile("kartust.tx_"), "#01\r\n#\r\n#\r\n$15\t0\r\n");  // the previous one
}

TEST_F(PrzepiszBityTest, AMalformedAnswerWritesNothing) {
  const char* const odpowiedzi[] = {
      "#1\r\n#\r\n#\r\n$14\t0\r\n",      // no byte 15
      "#1\r\n#\r\n#\r\n$15\r\n",         // no value
      "#1\r\n#\r\n#\r\n\r\n$15\t1\r\n",  // a line without field 1
  };
  const std::string kartust = "#1\r\n#\r\n#\r\n$15\t1\r\n";
  writeFile("kartust.txt", kartust);
  for (const char* out : odpowiedzi) {
    SCOPED_TRACE(out);
    // Boxes are cleared on each pass so that the size check counts only this answer's box.
    boxes.clear();
    writeFile("out", out);
    // The kartust.txt written before the loop must come through every failure byte for byte.
    EXPECT_FALSE(PrzepiszBity());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "niepoprawny format pliku wejściowego");
    EXPECT_EQ(readFile("kartust.txt"), kartust);
  }
}

TEST_F(PrzepiszBityTest, WithoutAnAnswerNothingHappens) {
  // No "out" file is written in this test, so the call fails without a box and creates no
  // kartust.txt.
  EXPECT_FALSE(PrzepiszBity());
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(FileExists("kartust.txt"));
}
