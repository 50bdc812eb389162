// The register's answer to each goods record, well formed or damaged in one field: the write with
// an answer gives every record's error number in one call.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

namespace {

class GoodsRecordTest : public ZorpiTest {};

// One row of the table: a record body and the answer the register must give it.
struct Case {
  const char* what;
  // The fields after the PLU; the PLU is the case's place in the table, from 1.
  std::string fields;
  // 0 for an accepted record, otherwise the error number of the first bad field read left to
  // right, so the row with a bad group and a bad price gets 110, not 109.
  int expected;
};

// Row 3, for example, gets the name "TOWAR 3".
std::string Name(int n) {
  return "TOWAR " + std::to_string(n);
}

// All rows go into a single goods file and one __ZBPTowar call, and the answer file must hold one
// line per input line, in the same order.
TEST_F(GoodsRecordTest, EachRecordGetsTheErrorNumberOfItsFirstBadField) {
  const Case cases[] = {
      {"full form", "@\t1\t1\t0\t1\t0\t590123\t100\t0\t0\t0\t0\t1\t0", 0},
      {"short form", "@\t1\t1\t0\t1\t0\t590123\t100\t0", 0},
      {"sixteen fields", "@\t1\t1\t0\t1\t0\t590123\t100\t0\t0\t0\t0\t1\t0\tX", 0},
      {"eleven fields", "@\t1\t1\t0\t1\t0\t590123\t100\t0\t0", 11},
      {"fourteen fields", "@\t1\t1\t0\t1\t0\t590123\t100\t0\t0\t0\t0\t1", 11},
      {"nine fields", "@\t1\t1\t0\t1\t0\t590123\t100", 11},
      {"blanks around numbers", "@\t 7 \t 99\t3 \t16\t 1\t 590123 \t 2147483647\t1", 0},
      {"leading zeros", "@\t01\t099\t00\t016\t00\t0\t000000000000000100\t0", 0},
      {"empty tax rate", "@\t\t1\t0\t1\t0\t\t100\t0", 103},
      {"tax rate 0", "@\t0\t1\t0\t1\t0\t\t100\t0", 103},
      {"tax rate 8", "@\t8\t1\t0\t1\t0\t\t100\t0", 103},
      {"tax rate with a letter", "@\t1a\t1\t0\t1\t0\t\t100\t0", 103},
      {"tax rate of 19 digits", "@\t0000000000000000001\t1\t0\t1\t0\t\t100\t0", 103},
      {"blank inside the tax rate", "@\t1 1\t1\t0\t1\t0\t\t100\t0", 103},
      {"group 0", "@\t1\t0\t0\t1\t0\t\t100\t0", 110},
      {"group 100", "@\t1\t100\t0\t1\t0\t\t100\t0", 110},
      {"decimals 4", "@\t1\t1\t4\t1\t0\t\t100\t0", 112},
      {"negative decimals", "@\t1\t1\t-1\t1\t0\t\t100\t0", 112},
      {"unit 0", "@\t1\t1\t0\t0\t0\t\t100\t0", 111},
      {"unit 17", "@\t1\t1\t0\t17\t0\t\t100\t0", 111},
      {"block 2", "@\t1\t1\t0\t1\t2\t\t100\t0", 113},
      {"barcode of 18 digits", "@\t1\t1\t0\t1\t0\t123456789012345678\t100\t0", 0},
      {"barcode of 19 digits", "@\t1\t1\t0\t1\t0\t1234567890123456789\t100\t0", 108},
      {"barcode with a letter", "@\t1\t1\t0\t1\t0\t59A\t100\t0", 108},
      {"barcode with a blank inside", "@\t1\t1\t0\t1\t0\t590 123\t100\t0", 108},
      {"price 2147483648", "@\t1\t1\t0\t1\t0\t\t2147483648\t0", 109},
      {"empty price", "@\t1\t1\t0\t1\t0\t\t\t0", 109},
      {"negative price", "@\t1\t1\t0\t1\t0\t\t-1\t0", 109},
      {"package 2", "@\t1\t1\t0\t1\t0\t\t100\t2", 114},
      {"package with a TAB after it in the short form", "@\t1\t1\t0\t1\t0\t\t100\t0\t", 11},
      {"field 11 of 256", "@\t1\t1\t0\t1\t0\t\t100\t0\t256\t0\t0\t1\t0", 12},
      {"field 13 empty", "@\t1\t1\t0\t1\t0\t\t100\t0\t0\t0\t\t1\t0", 12},
      {"field 14 unchecked", "@\t1\t1\t0\t1\t0\t\t100\t0\t0\t0\t0\tX\tY", 0},
      {"bad group before a bad price", "@\t1\t0\t0\t1\t0\t\t-1\t0", 110},
      {"blank name", "\t1\t1\t0\t1\t0\t\t100\t0", 220},
      {"name of blanks", "     \t1\t1\t0\t1\t0\t\t100\t0", 220},
      {"name of 40 letters and blanks", std::string(40, 'N') + "   \t1\t1\t0\t1\t0\t\t100\t0", 0},
      {"name of 41 letters", std::string(41, 'M') + "\t1\t1\t0\t1\t0\t\t100\t0", 102},
      {"control character in the name", "@\x01\t1\t1\t0\t1\t0\t\t100\t0", 206},
      {"control character in a long name", std::string(50, 'K') + "\x1f\t1\t1\t0\t1\t0\t\t100\t0",
       206},
      {"Polish letters in the name", "@ \xa3\xa5\xca\t1\t1\t0\t1\t0\t\t100\t0", 0},
  };
  // Three header lines open the goods file and the answer repeats them. So expected starts as a
  // copy, and the final loop skips them while the size check still counts them.
  std::vector<std::string> lines = {"#1", "#", "#"};
  std::vector<std::string> expected = lines;
  int plu = 0;
  for (const auto& c : cases) {
    ++plu;
    std::string fields = c.fields;
    // "@" stands for a name of the record's own, so that no two records share one.
    if (const size_t at = fields.find('@'); at != std::string::npos)
      fields.replace(at, 1, Name(plu));
    char number[16];
    // The PLU is zero-padded to five digits, so row 7 gives "$00007", which is also how the answer
    // echoes it.
    std::snprintf(number, sizeof number, "$%05d", plu);
    lines.push_back(number + ("\t" + fields));
    // An answer line is the PLU, a TAB and the error number alone; the record's other fields are
    // not echoed.
    expected.push_back(number + ("\t" + std::to_string(c.expected)));
  }
  // Four extra lines test the PLU field itself. PLU 0 and an empty PLU are refused with 105 and
  // echoed as $00000. Blanks around 00099 are trimmed and that record is accepted. 99999 is
  // refused with 105 but echoed as given.
  lines.push_back("$0\tZERO\t1\t1\t0\t1\t0\t\t100\t0");
  expected.push_back("$00000\t105");
  lines.push_back("$\tPUSTY\t1\t1\t0\t1\t0\t\t100\t0");
  expected.push_back("$00000\t105");
  lines.push_back("$ 00099 \tODSTEPY\t1\t1\t0\t1\t0\t\t100\t0");
  expected.push_back("$00099\t0");
  lines.push_back("$99999\tZA DUZY\t1\t1\t0\t1\t0\t\t100\t0");
  expected.push_back("$99999\t105");
  writeFile("towary.txt", Lines(lines));
  Call(__ZBPTowar, "towary.txt", "odp.txt");
  const auto answer = fileLines("odp.txt");
  ASSERT_EQ(expected.size(), answer.size());
  for (size_t i = 3; i < expected.size(); ++i) {
    // Rows past the table are the four PLU lines, which have no Case label.
    SCOPED_TRACE(i - 3 < std::size(cases) ? cases[i - 3].what : "PLU field");
    EXPECT_EQ(expected[i], answer[i]);
  }
}

// Lines are checked a few records ahead of storing them: a line the register holds, replaced by a
// record just before it and then sent again, is checked and stored again.
TEST_F(GoodsRecordTest, ALineReplacedAndSentAgainWithinOneCallIsStoredAgain) {
  // The first call stores salt alone at PLU 5 with __ZTowar, so the register already holds that
  // line when the second call runs.
  const std::string salt = GoodsLine(5, "SOL");
  writeFile("towary.txt", Lines({"#1", "#", "#", salt}));
  ASSERT_EQ(0, Call(__ZTowar, "towary.txt"));
  const std::string pepper = GoodsLine(5, "PIEPRZ");
  const std::string sugar = GoodsLine(6, "CUKIER");
  // PLU 5 is replaced by pepper and then sent again as salt, and sugar at PLU 6 comes twice. PLU 8
  // reuses the name PIEPRZ after PLU 5 has given it up, and every record is expected to be
  // accepted.
  writeFile("towary.txt",
            Lines({"#1", "#", "#", pepper, sugar, sugar, salt, GoodsLine(8, "PIEPRZ")}));
  EXPECT_EQ(0, Call(__ZBPTowar, "towary.txt", "odp.txt"));
  EXPECT_EQ((std::vector<std::string>{"#1", "#", "#", "$00005\t0", "$00006\t0", "$00006\t0",
                                      "$00005\t0", "$00008\t0"}),
            fileLines("odp.txt"));
  // Only the last record for each PLU stays stored: PLU 5 holds salt again and the repeated sugar
  // is kept once.
  EXPECT_EQ((std::vector<std::string>{salt, sugar, GoodsLine(8, "PIEPRZ")}),
            zorpisim::StoredLines("towary"));
}

}  // namespace
