// Cell-text kinds, wide text, line-break encodings, characters, case and tokens.
#include <gtest/gtest.h>

#include "gridbase/ExtUtil.h"

namespace {
const std::string CRLF = "\r\n";

TEST(ExtUtilTextType, KindsOfCellText) {
  struct Case {
    std::string text;
    bool html;
    TTextType want;
  };
  // '=' first is a formula even with html off. A packed wide text starting "|\\" is ttUnicode, or
  // ttFormula if its first character is '='. With html on, an upper-case <B> or <I> opening
  // suffices, but a lower-case tag needs its closing tag. With html off none of these is ttHTML.
  const Case cases[] = {
      {"", true, ttText},
      {"x", true, ttText},
      {"=", false, ttFormula},
      {"=A1", true, ttFormula},
      {"|\\", true, ttUnicode},
      {std::string("|\\\0A", 4), true, ttUnicode},
      {std::string("|\\\0=\0"
                   "1",
                   6),
       true, ttFormula},
      {"{\\rtf1 x}", true, ttRTF},
      {"<b>x</b>", true, ttHTML},
      {"<B>x", true, ttHTML},
      {"<I>x", true, ttHTML},
      {"<b>x", true, ttText},
      {"<b>x</b>", false, ttText},
      {"<B>x", false, ttText},
      {"http://x.pl", true, ttText},
  };
  for (const Case& c : cases) EXPECT_EQ(TextType(c.text, c.html), c.want) << c.text;
}

TEST(ExtUtilWide, EncodeAndDecode) {
  const std::u16string wide = u"A\u20AC";
  // The packed form is "|\\" followed by two bytes per character, high byte first.
  const std::string packed = EncodeWideStr(wide);
  EXPECT_EQ(packed, std::string("\x7C\x5C\x00\x41\x20\xAC", 6));
  EXPECT_EQ(DecodeWideStr(packed), wide);
  // an odd last byte is ignored
  EXPECT_EQ(DecodeWideStr(std::string("|\\\x01\x04\x05", 5)), std::u16string(1, u'\u0104'));
  EXPECT_EQ(DecodeWideStr("|\\"), u"");
  // ordinary one-byte text goes through the ANSI code page
  EXPECT_EQ(DecodeWideStr("Łódź"), u"Łódź");
  EXPECT_EQ(EncodeWideStr(u""), "|\\");
}

TEST(ExtUtilWide, Positions) {
  // StrPosWide takes the needle first and returns a 1-based position, or 0 when it is missing,
  // empty or longer than the text. StrPosW takes the text first and returns a pointer, or nullptr
  // for a null text or empty needle.
  EXPECT_EQ(StrPosWide(u"b", u"abc"), 2);
  EXPECT_EQ(StrPosWide(u"bc", u"abcbc"), 2);
  EXPECT_EQ(StrPosWide(u"x", u"abc"), 0);
  EXPECT_EQ(StrPosWide(u"", u"abc"), 0);
  EXPECT_EQ(StrPosWide(u"abcd", u"abc"), 0);
  EXPECT_EQ(StrPosW(nullptr, u"a"), nullptr);
  EXPECT_EQ(StrPosW(u"a", u""), nullptr);
  const char16_t* text = u"xyz";
  EXPECT_EQ(StrPosW(text, u"yz"), text + 1);
}

TEST(ExtUtilUrl, RecognisedAndStripped) {
  EXPECT_TRUE(IsURL("http://www.x.pl"));
  EXPECT_TRUE(IsURL("mailto:a@b.pl"));
  EXPECT_FALSE(IsURL("www.x.pl"));
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {{"http://www.x.pl", "www.x.pl"},
                        {"mailto:a@b.pl", "a@b.pl"},
                        {"abc", "abc"},
                        {"mailto:x://y", "y"}};
  // Each case is taken by value because StripURLProtocol rewrites its argument in place.
  for (Case c : cases) {
    StripURLProtocol(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}

TEST(ExtUtilCellName, ParsesRowAndColumn) {
  struct Case {
    std::string name;
    bool ok;
    int col, row;
  };
  // Names are R<row>C<col> in either case, with X receiving the column and Y the row. A missing
  // number, another letter or trailing text fails.
  const Case cases[] = {{"R12C3", true, 3, 12}, {"r1c1", true, 1, 1},  {"R1C", false, 0, 0},
                        {"RC12", false, 0, 0},  {"A1C2", false, 0, 0}, {"R1X2", false, 0, 0},
                        {"R1C2x", false, 0, 0}, {"R1", false, 0, 0}};
  for (const Case& c : cases) {
    // The -7 sentinel shows that a failed parse leaves the point untouched.
    TPoint p{-7, -7};
    EXPECT_EQ(NameToCell(c.name, p), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(p.X, c.col) << c.name;
      EXPECT_EQ(p.Y, c.row) << c.name;
    } else {
      EXPECT_EQ(p, (TPoint{-7, -7})) << c.name;
    }
  }
}

TEST(ExtUtilLines, FileRecordsRoundTrip) {
  // A CR LF is stored as TAB followed by character 8. Decoding with false keeps only the text
  // before the first stored break.
  EXPECT_EQ(LfToFile("a" + CRLF + "b"), "a\t\bb");
  EXPECT_EQ(FileToLf("a\t\bb", true), "a" + CRLF + "b");
  EXPECT_EQ(FileToLf("a\t\bb", false), "a");
  // without a CR nothing is encoded, without a character 8 nothing is decoded
  EXPECT_EQ(LfToFile("a\tb\nc"), "a\tb\nc");
  EXPECT_EQ(FileToLf("a\tb", true), "a\tb");
  // CRs without LFs come back as TABs; a real TAB next to a CR LF comes back as a CR
  EXPECT_EQ(FileToLf(LfToFile("a\rb"), true), "a\tb");
  EXPECT_EQ(FileToLf(LfToFile("x\ty" + CRLF + "z"), true), "x\ry" + CRLF + "z");
}

TEST(ExtUtilLines, ClipboardAndCsv) {
  std::string s = "a" + CRLF + "b\rc\nd\"e";
  // The whole text is quoted and each CR LF becomes character 11, while a lone CR, a lone LF and
  // an inner quote stay. CSVToLineFeeds restores the CR LF but keeps the added quotes.
  LineFeedsToCSV(s);
  EXPECT_EQ(s,
            "\"a\x0B"
            "b\rc\nd\"e\"");
  CSVToLineFeeds(s);
  EXPECT_EQ(s, "\"a" + CRLF + "b\rc\nd\"e\"");
  std::string j = "a~b";
  // '~' becomes CR LF and '^' is removed.
  JavaToLineFeeds(j);
  EXPECT_EQ(j, "a" + CRLF + "b");
  std::string caret = "^";
  JavaToLineFeeds(caret);
  EXPECT_EQ(caret, "");
  // CLFToLF turns each backslash-n pair into a CR. CRToLF turns CR LF into LF and drops the final
  // lone CR.
  EXPECT_EQ(CLFToLF("a\\nb\\n"), "a\rb\r");
  EXPECT_EQ(CRToLF("a" + CRLF + "b\r"), "a\nb");
}

TEST(ExtUtilLines, NextLineAndCount) {
  std::string s = "one" + CRLF + "two\rthree";
  // With true a line ends at CR LF or a lone CR, and the line with its break is cut from s. With
  // false the first line is returned and the rest of s is discarded.
  EXPECT_EQ(GetNextLine(s, true), "one");
  EXPECT_EQ(s, "two\rthree");
  EXPECT_EQ(GetNextLine(s, true), "two");
  EXPECT_EQ(s, "three");
  EXPECT_EQ(GetNextLine(s, true), "three");
  EXPECT_EQ(s, "");
  std::string t = "a" + CRLF + "b";
  EXPECT_EQ(GetNextLine(t, false), "a");
  EXPECT_EQ(t, "");
  // Lines are split at CR only with true. Empty text still counts as one line.
  EXPECT_EQ(LinesInText("a\rb\rc", true), 3);
  EXPECT_EQ(LinesInText("a\rb\rc", false), 1);
  EXPECT_EQ(LinesInText("", true), 1);
}

TEST(ExtUtilChars, QuotesAndRuns) {
  struct Case {
    std::string s;
    std::string single;
    int singlePos;
    int numSingle;
  };
  const Case cases[] = {
      {"abc", "abc", 0, 0}, {"ab\"\"c\"", "ab\"c", 6, 1}, {"\"\"", "\"", 2, 1},
      {"\"a\"", "a", 1, 2}, {"\"\"\"x", "\"x", 3, 1},     {"", "", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleToSingleChar('"', c.s), c.single) << c.s;
    // Starting at -1 shows that SinglePos writes pos even when it returns 0.
    int pos = -1;
    EXPECT_EQ(SinglePos('"', c.s, pos), c.singlePos) << c.s;
    EXPECT_EQ(pos, c.singlePos) << c.s;
    EXPECT_EQ(NumSingleChar('"', c.s), c.numSingle) << c.s;
  }
  EXPECT_EQ(NumChar('a', "banana"), 3);
  std::string pw = "tajne";
  StringToPassword(pw, '*');
  EXPECT_EQ(pw, "*****");
}

TEST(ExtUtilChars, OemToAnsi) {
  // "Żółć" and box corners in code page 852
  std::string s = "\xBD\xA2\x88\x86 \xDA\xC4\xB3";
  // The conversion maps both letters and box-drawing characters, the latter to plain +, - and |.
  OemToString(s);
  EXPECT_EQ(s, "Żółć +-|");
}

TEST(ExtUtilCase, ProperCase) {
  struct Case {
    std::string in, out;
  };
  // "Mc" capitalises the letter after it, and the numerals II and III stay capital. A letter after
  // an apostrophe or hyphen starts with a capital.
  const Case cases[] = {
      {"JOHN MCDONALD III", "John McDonald III"},
      {"o'neil-smith", "O'Neil-Smith"},
      {"jan kowalski", "Jan Kowalski"},
      {"mcx", "McX"},
      {"LOUIS II", "Louis II"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftCase(c.in), c.out) << c.in;
  // Only the ASCII letter changes; a digit and the byte 0xA3 come back unchanged.
  EXPECT_EQ(LowCase('Q'), 'q');
  EXPECT_EQ(LowCase('1'), '1');
  EXPECT_EQ(LowCase('\xA3'), '\xA3');
}

TEST(ExtUtilSearch, Positions) {
  EXPECT_EQ(CharPos('b', "abc"), 2);
  EXPECT_EQ(CharPos('x', "abc"), 0);
  // On a miss VarCharPos leaves pos at 9, whereas VarPos below resets it to 0.
  int pos = 9;
  EXPECT_EQ(VarCharPos('x', "abc", pos), 0);
  EXPECT_EQ(pos, 9);
  EXPECT_EQ(VarCharPos('c', "abc", pos), 3);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(VarPos("bc", "abcbc", pos), 2);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(VarPos("x", "abc", pos), 0);
  EXPECT_EQ(pos, 0);
  // The upper-case needle "BC" is found in lower-case text, but "bc" is not.
  EXPECT_EQ(FIPos("BC", "abc"), 2);
  EXPECT_EQ(FIPos("bc", "abc"), 0);
  // Returns the 1-based place of the ')' that closes the first '(', skipping the inner pair, so
  // "(a(b)c)d" gives 7. It returns 0 when the '(' is never closed or when there is no '('.
  EXPECT_EQ(ClosingParenthesis("(a(b)c)d"), 7);
  EXPECT_EQ(ClosingParenthesis("(a"), 0);
  EXPECT_EQ(ClosingParenthesis("a)"), 0);
  // Blanks outside quotes go, while the blank inside "b c" stays.
  EXPECT_EQ(StripLogicSpaces(" a & \"b c\" "), "a&\"b c\"");
  EXPECT_TRUE(IsInGridRect(TRect{1, 2, 3, 4}, 3, 2));
  EXPECT_FALSE(IsInGridRect(TRect{1, 2, 3, 4}, 0, 2));
  EXPECT_FALSE(IsInGridRect(TRect{1, 2, 3, 4}, 2, 5));
}

TEST(ExtUtilSearch, FirstCharOutsideQuotes) {
  const TCharSet ops = CharSetOf("&|");
  struct Case {
    std::string s;
    char c;
    int pos;
  };
  const Case cases[] = {
      {"a&b", '&', 2}, {"\"a&b\"|c", '|', 6}, {"\"a&b", null, -1}, {"", null, -1}};
  for (const Case& c : cases) {
    int pos = 0;
    EXPECT_EQ(FirstChar(ops, c.s, pos), c.c) << c.s;
    EXPECT_EQ(pos, c.pos) << c.s;
  }
}

TEST(ExtUtilSearch, Tokens) {
  struct Case {
    std::string s, sep, token, rest;
  };
  // The token before the separator is returned and cut from s with one following character, so
  // ";;" leaves ";b". No separator gives "" and s unchanged. A leading separator gives "" and is
  // dropped.
  const Case cases[] = {{"a;b;c", ";", "a", "b;c"},
                        {"a;;b", ";;", "a", ";b"},
                        {"abc", ";", "", "abc"},
                        {";x", ";", "", "x"}};
  for (const Case& c : cases) {
    std::string s = c.s;
    EXPECT_EQ(GetToken(s, c.sep), c.token) << c.s;
    EXPECT_EQ(s, c.rest) << c.s;
  }
}
}  // namespace
