// The markup helpers that work on the text alone: stripping, positions, highlighting, control
// attributes and the colour readers.
#include <gtest/gtest.h>

#include <utility>

#include "gridbase/EsgHTMLE.h"

namespace {

// strip turns BR and HR into CR LF, while stripAll drops them like any other tag, as the first two
// cases show.
struct StripCase {
  const char* name;
  const char* markup;
  const char* strip;     // HTMLStrip
  const char* stripAll;  // HTMLStripAll
};

std::ostream& operator<<(std::ostream& os, const StripCase& c) {
  return os << c.name;
}

class HtmlStripText : public ::testing::TestWithParam<StripCase> {};

TEST_P(HtmlStripText, PlainText) {
  EXPECT_EQ(HTMLStrip(GetParam().markup), GetParam().strip);
  EXPECT_EQ(HTMLStripAll(GetParam().markup), GetParam().stripAll);
}

// A tag runs from "<" to the next ">". So "<BR >" is no line break and goes whole, and a "<" with
// no ">" behind it stays, with all that follows it.
const StripCase kStripCases[] = {
    {"br_is_crlf", "a<br>b", "a\r\nb", "ab"},
    {"hr_is_crlf", "a<HR>b<Hr>c", "a\r\nb\r\nc", "abc"},
    {"bold_tags_go", "<B>x</B>", "x", "x"},
    {"lone_lt_kept", "a<b", "a<b", "a<b"},
    {"gt_outside_tag_kept", "5 > 3 <B>ok</B>", "5 > 3 ok", "5 > 3 ok"},
    {"lt_without_gt_keeps_rest", "<I>x</I> y <z", "x y <z", "x y <z"},
    {"attributes_go", "<FONT COLOR=\"clred\">r</FONT>", "r", "r"},
    {"br_with_blank_is_a_tag", "a<BR >b", "ab", "ab"},
};

// The generator names each instance after its case, so names must stay unique and be made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Markup, HtmlStripText, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions count from 1. In "<B>xy</B>" the y is byte 5 and the byte after it is 6, while plain
// position 4 lies past one-past-the-end and gives 0.
TEST(HtmlPositions, PlainPositionToMarkupPosition) {
  EXPECT_EQ(StripPos2HTMLPos("<B>xy</B>", 1), 1) << "the tag in front belongs to the first";
  EXPECT_EQ(StripPos2HTMLPos("<B>xy</B>", 2), 5);
  EXPECT_EQ(StripPos2HTMLPos("<B>xy</B>", 3), 6);
  EXPECT_EQ(StripPos2HTMLPos("<B>xy</B>", 4), 0);
  EXPECT_EQ(StripPos2HTMLPos("ab", 3), 3) << "one past the end";
}

// Results count from 1 in the whole string, with 0 for none. The third argument skips that many
// leading characters, so skipping 1 in "abab" finds the second ab at 3.
TEST(HtmlPositions, PosFromSkipsTheFirstCharacters) {
  int res = -1;
  EXPECT_EQ(PosFrom("ab", "abab", 0, true, res), 1);
  EXPECT_EQ(PosFrom("ab", "abab", 1, true, res), 3);
  EXPECT_EQ(PosFrom("AB", "xab", 0, false, res), 2);
  EXPECT_EQ(PosFrom("AB", "xab", 0, true, res), 0);
  EXPECT_EQ(res, 0);
}

struct HiLightCase {
  const char* name;
  const char* markup;
  const char* search;
  bool doCase;
  const char* result;
};

std::ostream& operator<<(std::ostream& os, const HiLightCase& c) {
  return os << c.name;
}

class HtmlHiLight : public ::testing::TestWithParam<HiLightCase> {};

// UnHiLight gets the tag in lower case, yet it must remove the "HI" marks and give back the markup
// byte for byte.
TEST_P(HtmlHiLight, MarksAndUnmarks) {
  const HiLightCase& k = GetParam();
  const std::string marked = HiLight(k.markup, k.search, "HI", k.doCase);
  EXPECT_EQ(marked, k.result);
  EXPECT_EQ(UnHiLight(marked, "hi"), k.markup);
}

// Hits are taken left to right without overlap, so "aa" in "aaa" marks two a's and leaves the
// third. A hit across a tag closes behind that tag, so the marks cross the bold tags.
const HiLightCase kHiLightCases[] = {
    {"two_hits", "ab-ab", "ab", true, "<HI>ab</HI>-<HI>ab</HI>"},
    {"across_a_tag", "<B>ab</B>c", "bc", true, "<B>a<HI>b</B>c</HI>"},
    {"no_hit", "<B>ab</B>c", "x", true, "<B>ab</B>c"},
    {"neighbouring_hits_both_marked", "abab", "ab", true, "<HI>ab</HI><HI>ab</HI>"},
    {"self_overlapping_pattern", "aaa", "aa", true, "<HI>aa</HI>a"},
    {"empty_pattern", "abc", "", true, "abc"},
    {"case_blind", "Ab", "aB", false, "<HI>Ab</HI>"},
    {"case_sensitive_miss", "Ab", "aB", true, "Ab"},
};

INSTANTIATE_TEST_SUITE_P(Search, HtmlHiLight, ::testing::ValuesIn(kHiLightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlMarkupValues, FixMarkupEscapesEveryAmpersandAndUnFixMarkupReverses) {
  // Every & is escaped, an existing entity included, so "&amp;" becomes "&amp;amp;".
  EXPECT_EQ(FixMarkup("a<b>\"c\"&d"), "a&lt;b&gt;&quot;c&quot;&amp;d");
  EXPECT_EQ(FixMarkup("x &amp; y"), "x &amp;amp; y");
  EXPECT_EQ(FixMarkup("*amp;"), "*amp;") << "a typed *amp; is no entity";
  EXPECT_EQ(UnFixMarkup("a&lt;b&gt;&quot;c&quot;&amp;d"), "a<b>\"c\"&d");
  // A value put into a control's tag is read back as it was typed.
  for (const std::string typed : {"&lt;", "a &amp; b", "&amp;lt;", "<&quot;>", "*amp;", "&"}) {
    // ParseControl must undo the escaping exactly once: "&amp;lt;" is stored as "&amp;amp;lt;" and
    // read back unchanged.
    std::string html = "<CONTROL TYPE=\"EDIT\" ID=\"e1\" WIDTH=\"80\" VALUE=\"\">";
    ASSERT_TRUE(SetControlValue(html, "e1", typed));
    std::string type, id, value, width, prop, len;
    ParseControl(html, type, id, value, width, prop, len);
    EXPECT_EQ(value, typed) << html;
  }
}

TEST(HtmlMarkupValues, ColoursAndNumbers) {
  // These numbers hold red in the low byte, so Hex2Color reverses "#102030" into 0x302010.
  EXPECT_EQ(Text2Color("clred"), 0x0000FFu);
  EXPECT_EQ(Text2Color("clbtnface"), 0x8000000Fu);
  EXPECT_EQ(Text2Color("clRed"), 0u) << "names are compared exactly";
  EXPECT_EQ(Hex2Color("#FF0000"), 0x0000FFu);
  EXPECT_EQ(Hex2Color("#102030"), 0x302010u);
  EXPECT_EQ(HexVal("A"), 0);
  EXPECT_EQ(HexVal("1F"), 31);
  // Leading blanks are skipped and the number ends at the first non-digit. "$" and "0x" read hex,
  // and no digits gives 0.
  EXPECT_EQ(IStrToInt("  42px"), 42);
  EXPECT_EQ(IStrToInt("$1F"), 31);
  EXPECT_EQ(IStrToInt("0x10"), 16);
  EXPECT_EQ(IStrToInt("px"), 0);
  // Case is ignored, and the position counts from 1.
  EXPECT_EQ(IPos("bc", "ABCD"), 2);
  EXPECT_EQ(DBTagStrip("<#NAME> and <#X>"), "#NAME and #X");
  // Field tags that nest, lack their ">" or meet where a ">" went.
  const std::pair<const char*, const char*> fieldTags[] = {
      {"<<#>", "<#"}, {"<#a<#b>c>", "#a#bc"}, {"<#<>#", "##"},  {"<#a<>#", "#a#"}, {"<#<#>>", "##"},
      {"<#", "#"},    {"x>", "x>"},           {"<#>>#", "#>#"},
  };
  for (const auto& [in, out] : fieldTags) EXPECT_EQ(DBTagStrip(in), out) << in;
  EXPECT_EQ(CRLFStrip("a\r\nb", true), "a<BR>b");
  EXPECT_EQ(CRLFStrip("a\r\nb", false), "ab");
  std::string s = "x<B>y<b>";
  // It returns true on a replacement. The lower-case "<b>" stays, so the match heeds case.
  EXPECT_TRUE(TagReplaceString("<B>", "", s));
  EXPECT_EQ(s, "xy<b>");
}

TEST(HtmlControls, FindReadAndRewrite) {
  const std::string two = "<CONTROL TYPE=\"CHECK\" ID=\"c\"><CONTROL TYPE=\"EDIT\" ID=\"e\">";
  EXPECT_TRUE(HasHTMLControl("a <control type=\"EDIT\">"));
  EXPECT_FALSE(HasHTMLControl("a <B>b</B>"));
  EXPECT_EQ(GetNextControlID(two, ""), "e");
  EXPECT_EQ(GetNextControlID(two, "e"), "");
  EXPECT_EQ(GetNextControlID(two, "c"), "e");

  const std::string edit =
      "x<CONTROL TYPE=\"MASK\" ID=\"m\" PROP=\"99-99\" MAXLEN=\"12\" WIDTH=\"40\">y";
  EXPECT_EQ(GetControlProp(edit, "m"), "99-99");
  EXPECT_EQ(GetControlMaxLen(edit, "m"), 12);
  // An ID that no control has gives 0 and an empty property.
  EXPECT_EQ(GetControlMaxLen(edit, "none"), 0);
  EXPECT_EQ(GetControlProp(edit, "none"), "");

  // SetControlValue writes the tag anew in the order ID, VALUE, WIDTH, TYPE, PROP, MAXLEN,
  // escaping the value. With an unknown ID it returns false and leaves the text alone.
  std::string s = "<CONTROL TYPE=\"EDIT\" ID=\"e1\" WIDTH=\"80\" VALUE=\"x\">";
  EXPECT_TRUE(SetControlValue(s, "e1", "a<b"));
  EXPECT_EQ(s, "<CONTROL ID=\"e1\" VALUE=\"a&lt;b\" WIDTH=\"80\" TYPE=\"EDIT\">");
  std::string t = edit;
  EXPECT_TRUE(SetControlValue(t, "m", "12-34"));
  EXPECT_EQ(t,
            "x<CONTROL ID=\"m\" VALUE=\"12-34\" WIDTH=\"40\" TYPE=\"MASK\" PROP=\"99-99\" "
            "MAXLEN=\"12\">y");
  std::string u = edit;
  EXPECT_FALSE(SetControlValue(u, "other", "v"));
  EXPECT_EQ(u, edit);

  std::string type, id, value, width, prop, maxlen;
  // ParseControl takes the attributes without the tag name, in any case. TYPE comes back
  // upper-cased, VALUE unescaped, and a missing attribute empty.
  ParseControl(" type=\"combo\" id=\"k\" value=\"a&amp;b\" width=\"50\"", type, id, value, width,
               prop, maxlen);
  EXPECT_EQ(type, "COMBO");
  EXPECT_EQ(id, "k");
  EXPECT_EQ(value, "a&b");
  EXPECT_EQ(width, "50");
  EXPECT_EQ(prop, "");
  EXPECT_EQ(ConvertToPassword("abc"), "***");
}

}  // namespace
