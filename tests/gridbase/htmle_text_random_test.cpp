// Stripping and search highlighting give, on many random markups, what the first one-tag-at-a-time
// routines gave: a copy of those is kept here as the reference.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gridbase/EsgHTMLE.h"
#include "platform/sysutils.h"

namespace {

// ---- the reference: each line-break tag and each mark replaced one at a time ----

std::string RefHTMLStrip(const std::string& s) {
  std::string r = s;
  while (TagReplaceString("<BR>", "\r\n", r)) {
  }
  while (TagReplaceString("<HR>", "\r\n", r)) {
  }
  return HTMLStripAll(r);
}

std::string RefHiLight(const std::string& s, const std::string& h, const std::string& tag,
                       bool DoCase) {
  if (h.empty()) return s;
  const std::string plain = HTMLStripAll(s);
  const int n = static_cast<int>(h.size());
  std::string r = s;
  int k = 0;
  PosFrom(h, plain, 0, DoCase, k);
  while (k > 0) {
    int open = StripPos2HTMLPos(r, k);
    if (open <= 0) break;
    const std::string closeTag = "</" + tag + ">";
    if (r.compare(static_cast<size_t>(open - 1), closeTag.size(), closeTag) == 0)
      open += static_cast<int>(closeTag.size());
    r.insert(static_cast<size_t>(open - 1), "<" + tag + ">");
    const int close = StripPos2HTMLPos(r, k + n);
    if (close <= 0) break;
    r.insert(static_cast<size_t>(close - 1), "</" + tag + ">");
    PosFrom(h, plain, k + n - 1, DoCase, k);
  }
  return r;
}

std::string RefUnHiLight(const std::string& s, const std::string& tag) {
  const std::string t = UpperCase(tag);
  std::string r = s;
  while (TagReplaceString("<" + t + ">", "", r)) {
  }
  while (TagReplaceString("</" + t + ">", "", r)) {
  }
  return r;
}

// ---- random markups ----

// Pieces a markup is made of: text (Polish letters in Windows-1250 among them), tags, line
// breaks in any case, entities, the marks of earlier searches, and halves of tags.
const std::vector<std::string> kPieces = {
    "a",        "b",         "ab",     "A",        "B",
    "r",        "h",         "i",      " ",        "\xB9",
    "\xA5",     "\xEA",      "\xCA",   "\xB5",     "x",
    "<",        ">",         "/",      "<B>",      "</B>",
    "<br>",     "<BR>",      "<Hr>",   "<hR>",     "<b",
    "r>",       "<HI>",      "</HI>",  "<hi>",     "</hi>",
    "<H",       "I>",        "<MARK>", "</MARK>",  "&amp;",
    "&lt;",     "&gt;",      "&quot;", "<P>",      "<FONT color=\"red\">",
    "</FONT>",  "<<",        ">>",     "<HI><HI>", "</HI></HI>",
    "<H<HI>I>", "</H</HI>I>"};

const std::vector<std::string> kNeedles = {"a", "ab", "b", "aba", "\xB9", "\xA5", "A",
                                           " ", "bb", "i", "r",   "&",    "&a",   "\xB5"};
const std::vector<std::string> kTags = {"HI", "hi", "MARK", "B", "a>b", "<x"};

std::string RandomMarkup(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(0, 40);
  std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1);
  std::string s;
  for (int n = len(rng); n > 0; --n) s += kPieces[piece(rng)];
  return s;
}

TEST(HtmlTextRandom, StripAndHighlightAgreeWithTheReference) {
  std::mt19937 rng(20261213);
  std::uniform_int_distribution<size_t> needle(0, kNeedles.size() - 1);
  std::uniform_int_distribution<size_t> tag(0, kTags.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    const std::string s = RandomMarkup(rng);
    const std::string h = kNeedles[needle(rng)];
    const std::string t = kTags[tag(rng)];
    const bool doCase = round % 2 == 0;
    ASSERT_EQ(HTMLStrip(s), RefHTMLStrip(s)) << "markup " << s;
    const std::string marked = HiLight(s, h, t, doCase);
    ASSERT_EQ(marked, RefHiLight(s, h, t, doCase))
        << "markup " << s << ", search " << h << ", tag " << t << ", case " << doCase;
    ASSERT_EQ(UnHiLight(s, t), RefUnHiLight(s, t)) << "markup " << s << ", tag " << t;
    ASSERT_EQ(UnHiLight(marked, t), RefUnHiLight(marked, t)) << "markup " << marked;
  }
}

// A long markup of many hits, some right behind each other, and of marks left by an earlier search.
TEST(HtmlTextRandom, LongMarkupAgreesWithTheReference) {
  std::string s;
  for (int i = 0; i < 400; ++i) s += i % 3 ? "ab<B>a</B>b <br>" : "<HI>abab</HI>&amp;<hr>";
  EXPECT_EQ(HTMLStrip(s), RefHTMLStrip(s));
  for (const bool doCase : {true, false}) {
    const std::string marked = HiLight(s, "AB", "HI", doCase);
    EXPECT_EQ(marked, RefHiLight(s, "AB", "HI", doCase));
    EXPECT_EQ(UnHiLight(marked, "hi"), RefUnHiLight(marked, "hi"));
  }
}

}  // namespace
