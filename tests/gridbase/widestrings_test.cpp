// Wide string lists: text in and out, lookup without regard to case, moves, the 8-bit view and
// the wide buffers.
#include "gridbase/WideStrings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/sysutils.h"

namespace {

// Copies the list's lines in order so a whole list can be compared in one EXPECT_EQ.
std::vector<std::u16string> lines(const TWideStrings& l) {
  std::vector<std::u16string> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l.Get(i));
  return v;
}

struct TextCase {
  const char* name;
  std::u16string text;
  std::vector<std::u16string> lines;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class WideTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(WideTextTest, TextSplitsIntoLines) {
  TWideStringList l;
  l.SetTextStr(GetParam().text);
  EXPECT_EQ(lines(l), GetParam().lines);
}

// CR LF and LF each end a line and a final break adds no empty line, two CRs give an empty line
// between them, U+2028 separates lines, and an embedded nul ends the text, so r is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideTextTest,
    ::testing::Values(TextCase{"CrLfAndLf", u"a\r\nb\n", {u"a", u"b"}},
                      TextCase{"TwoCr", u"a\r\rb", {u"a", u"", u"b"}}, TextCase{"Empty", u"", {}},
                      TextCase{"LineSeparator", u"x\u2028y", {u"x", u"y"}},
                      TextCase{"StopsAtNul", std::u16string(u"p\nq\0r", 5), {u"p", u"q"}}),
    [](const ::testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

// The text has six characters, omega, CR, LF, b, CR, LF; the expected buffer size is seven 2-byte
// units, counting the terminating nul, plus 4.
TEST(WideStrings, TextOfAListEndsEachLineWithCrLf) {
  TWideStringList l;
  EXPECT_EQ(l.GetTextStr(), u"");
  l.Add(u"\u03a9");
  l.Add(u"b");
  EXPECT_EQ(l.GetTextStr(), u"\u03a9\r\nb\r\n");
  char16_t* buf = l.GetText();
  EXPECT_EQ(StrLenW(buf), 6u);
  EXPECT_EQ(StrBufSizeW(buf), 7u * 2 + 4);
  StrDisposeW(buf);
}

TEST(WideStrings, IndexOfIgnoresCase) {
  TWideStringList l;
  l.Add(u"xyz");
  l.Add(u"abc");
  EXPECT_EQ(l.IndexOf(u"ABC"), 1);
  EXPECT_EQ(l.IndexOf(u"abd"), -1);
}

// Counts the update states a list goes through.
class CountingList : public TWideStringList {
 public:
  // Records each update-state change instead of passing it on, so the test can see how Move and
  // Exchange bracket their work.
  void SetUpdateState(bool updating) override { states.push_back(updating); }
  std::vector<bool> states;
};

TEST(WideStrings, MoveAndExchangeKeepObjectsAndMoveToItselfChangesNothing) {
  CountingList l;
  TObject a;
  TObject b;
  l.AddObject(u"a", &a);
  l.AddObject(u"b", &b);
  l.Add(u"c");
  // Moving an item to its own index makes no update-state call; Move(0, 2) then takes a out and
  // puts it last, giving b, c, a, and its object moves with it.
  l.Move(2, 2);
  EXPECT_TRUE(l.states.empty());
  l.Move(0, 2);
  EXPECT_EQ(lines(l), (std::vector<std::u16string>{u"b", u"c", u"a"}));
  EXPECT_EQ(l.GetObject(2), &a);
  l.Exchange(0, 2);
  EXPECT_EQ(lines(l), (std::vector<std::u16string>{u"a", u"c", u"b"}));
  EXPECT_EQ(l.GetObject(0), &a);
  EXPECT_EQ(l.GetObject(2), &b);
  // Move and Exchange each turn updating on and then off once.
  EXPECT_EQ(l.states, (std::vector<bool>{true, false, true, false}));
}

TEST(WideStrings, EightBitViewConvertsBothWays) {
  TWideStringList l;
  l.Add(u"\u0105b");  // a with ogonek is a letter of the code page
  TStrings& view = l.AnsiStrings();
  EXPECT_EQ(view.Count(), 1);
  EXPECT_EQ(view.Get(0),
            "\xb9"
            "b");
  // An insert through the 8-bit view adds the converted wide line at the same index of the list.
  view.Insert(1, "\xea");
  EXPECT_EQ(l.Get(1), u"\u0119");
  TStringList plain;
  l.AssignTo(plain);
  EXPECT_EQ(plain.Count(), 2);
  TWideStringList back;
  back.Assign(plain);
  EXPECT_TRUE(back.Equals(l));
}

TEST(WideStrings, OutOfRangeIndexRaises) {
  TWideStringList l;
  EXPECT_THROW(l.Get(0), Exception);
  EXPECT_THROW(l.Delete(0), Exception);
}

TEST(WideStrings, BuffersCopyOverlappingRanges) {
  char16_t* b = StrNewW(u"abcdef");
  // Copies three characters from b to b + 1 across overlapping ranges, so abc lands at index 1 and
  // the text reads a, abc, ef.
  StrMoveW(b + 1, b, 3);
  EXPECT_EQ(std::u16string(b), u"aabcef");
  EXPECT_EQ(StrNewW(nullptr), nullptr);
  StrDisposeW(b);
}

// With no ancestor a list is stored when it has lines; with an ancestor it is stored when the
// lines differ; a second argument of true makes even an empty list stored.
TEST(WideStrings, FormPropertyIsWrittenOnlyWhenItDiffersFromWhatItInherits) {
  TWideStringList empty;
  TWideStringList one;
  one.Add(u"a");
  TWideStringList same;
  same.Add(u"a");
  EXPECT_FALSE(empty.StoresWideStrings(nullptr));
  EXPECT_TRUE(one.StoresWideStrings(nullptr));
  EXPECT_FALSE(one.StoresWideStrings(&same));
  EXPECT_TRUE(one.StoresWideStrings(&empty));
  EXPECT_TRUE(empty.StoresWideStrings(nullptr, true));
}

TEST(WideStrings, FormPropertyReadsBackWideAndEightBitValues) {
  TWideStringList l;
  l.Add(u"\u03a9mega");
  l.Add(u"");
  l.Add(u"\u0142\u00f3d\u017a");
  std::string stream = "x";
  l.WriteWideStrings(stream);
  TWideStringList back;
  back.Add(u"old");
  std::size_t pos = 1;
  // Reading from pos 1 skips the x written before, replaces the old line rather than adding to it,
  // and leaves pos at the stream's end with the update count back at 0.
  back.ReadWideStrings(stream, pos);
  EXPECT_TRUE(back.Equals(l));
  EXPECT_EQ(pos, stream.size());
  EXPECT_EQ(back.UpdateCount(), 0);

  // A short string and a long string value, in the program's code page.
  const std::string eight = std::string(
                                "\x01\x06\x03"
                                "abc"
                                "\x0c\x02\0\0\0",
                                11) +
                            "ął" + '\0';
  pos = 0;
  back.ReadWideStrings(eight, pos);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Get(0), u"abc");
  EXPECT_EQ(back.Get(1), u"\u0105\u0142");
  EXPECT_EQ(pos, eight.size());

  // Cutting the last 4 bytes makes the read throw, and the update count is still 0 afterwards.
  stream.resize(stream.size() - 4);
  pos = 1;
  EXPECT_THROW(back.ReadWideStrings(stream, pos), Exception);
  EXPECT_EQ(back.UpdateCount(), 0);
}

}  // namespace
