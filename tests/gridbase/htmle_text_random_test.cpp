// Stripping and search highlighting give, on many random markups, what a plain reference gives:
// stripping as the first one-tag-at-a-time routine did, highlighting as written out from its
// behaviour, byte by byte.
#include <gtest/gtest.h>

#include <map>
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

// ---- the reference of highlighting, written from what a user sees ----
//
// The search looks through the text a user reads: the markup without its tags, where a "<" that
// no ">" follows is text with all behind it. Hits are taken left to right, none inside another,
// upper and lower case alike unless case counts. A mark opens right behind the text character
// before the hit, in front of the tags there (behind an end mark of its own tag standing right
// there), and closes right behind the hit's last character, in front of the tags there. Only
// characters outside every "<...", closed or not, have such places: marking ends at the first
// hit that needs one it has not (an open mark placed already stays).

// Whether each byte of a markup is text for the places of the marks.
std::vector<bool> PlaceText(const std::string& x) {
  std::vector<bool> text(x.size());
  bool inTag = false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] == '<') inTag = true;
    text[i] = !inTag;
    if (x[i] == '>') inTag = false;
  }
  return text;
}

// The place behind each text character of x (the first one, 0, is in front of them all).
std::vector<size_t> PlacesBehind(const std::string& x) {
  const std::vector<bool> text = PlaceText(x);
  std::vector<size_t> behind{0};
  for (size_t i = 0; i < x.size(); ++i)
    if (text[i]) behind.push_back(i + 1);
  return behind;
}

// The text the search looks through.
std::string SearchText(const std::string& s) {
  std::string t;
  bool inTag = false;
  size_t opened = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!inTag && s[i] == '<') {
      inTag = true;
      opened = i;
    }
    if (!inTag) t += s[i];
    if (s[i] == '>') inTag = false;
  }
  if (inTag) t += s.substr(opened);
  return t;
}

// A byte as the search compares it: in upper case unless case counts.
char Fold(char c, bool doCase) {
  static const std::vector<char> upper = [] {
    std::vector<char> t(256);
    for (int b = 0; b < 256; ++b) {
      const std::string u = UpperCase(std::string(1, static_cast<char>(b)));
      t[static_cast<size_t>(b)] = u.size() == 1 ? u[0] : static_cast<char>(b);
    }
    return t;
  }();
  return doCase ? c : upper[static_cast<unsigned char>(c)];
}

// Where each hit starts in the search text.
std::vector<size_t> Hits(const std::string& text, const std::string& h, bool doCase) {
  std::vector<size_t> hits;
  size_t at = 0;
  while (at + h.size() <= text.size()) {
    size_t k = 0;
    while (k < h.size() && Fold(text[at + k], doCase) == Fold(h[k], doCase)) ++k;
    if (k == h.size()) {
      hits.push_back(at);
      at += h.size();
    } else {
      ++at;
    }
  }
  return hits;
}

// The marks of a tag with no "<" or ">" in its name change no place: they are gathered by the
// place they stand at, and the markup written out once, byte by byte, with them.
std::string MarkedInOnePass(const std::string& s, const std::string& h, const std::string& tag,
                            bool doCase) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  const std::vector<size_t> behind = PlacesBehind(s);
  std::map<size_t, std::string> marks;
  for (const size_t hit : Hits(SearchText(s), h, doCase)) {
    if (hit >= behind.size()) break;
    size_t at = behind[hit];
    if (marks[at].empty() && s.compare(at, close.size(), close) == 0) at += close.size();
    marks[at] += open;
    if (hit + h.size() >= behind.size()) break;
    marks[behind[hit + h.size()]] += close;
  }
  std::string r;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (const auto m = marks.find(i); m != marks.end()) r += m->second;
    if (i < s.size()) r += s[i];
  }
  return r;
}

// Those of a tag holding "<" or ">" can: "<a>b>" is a tag followed by the text "b>". Each mark
// then goes in where the markup marked so far has its place.
std::string MarkedOneByOne(const std::string& s, const std::string& h, const std::string& tag,
                           bool doCase) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  std::string r = s;
  for (const size_t hit : Hits(SearchText(s), h, doCase)) {
    std::vector<size_t> behind = PlacesBehind(r);
    if (hit >= behind.size()) break;
    size_t at = behind[hit];
    if (r.compare(at, close.size(), close) == 0) at += close.size();
    r.insert(at, open);
    behind = PlacesBehind(r);
    if (hit + h.size() >= behind.size()) break;
    r.insert(behind[hit + h.size()], close);
  }
  return r;
}

std::string RefHiLight(const std::string& s, const std::string& h, const std::string& tag,
                       bool DoCase) {
  if (h.empty()) return s;
  return tag.find_first_of("<>") == std::string::npos ? MarkedInOnePass(s, h, tag, DoCase)
                                                      : MarkedOneByOne(s, h, tag, DoCase);
}

// The reference itself on markups whose marking was worked out by hand.
TEST(HtmlTextRandom, TheReferenceMarksAsWorkedOutByHand) {
  struct Przypadek {
    const char *s, *h, *tag;
    bool doCase;
    const char* marked;
  };
  const Przypadek cases[] = {
      {"abab", "ab", "HI", true, "<HI>ab</HI><HI>ab</HI>"},
      {"xABx", "ab", "HI", false, "x<HI>AB</HI>x"},
      {"xABx", "ab", "HI", true, "xABx"},
      {"a<B>b</B>", "ab", "HI", true, "<HI>a<B>b</HI></B>"},
      {"x<B>ab", "ab", "HI", true, "x<HI><B>ab</HI>"},
      {"<HI>ab</HI>ab", "ab", "HI", true, "<HI><HI>ab</HI><HI></HI>ab</HI>"},
      {"ab</HI>ab", "b", "HI", true, "a<HI>b</HI></HI>a<HI>b</HI>"},
      {"x</hi>ab", "a", "HI", true, "x<HI></hi>a</HI>b"},
      {"x</HI>ab", "a", "HI", true, "x</HI><HI>a</HI>b"},
      {"a&amp;b", "&a", "HI", true, "a<HI>&a</HI>mp;b"},
      {"ab<x", "b<", "HI", true, "a<HI>b<x"},
      {"ab<x", "x", "HI", true, "ab<x"},
      {"ab", "ab", "<x", true, "<<x>ab</<x>"},
      {"abab", "b", "a>b", true, "a<a>b</a>b<a>b</a>b>>>>bab"},
      {"\xB9\xB9", "\xA5", "HI", false, "<HI>\xB9</HI><HI>\xB9</HI>"},
  };
  for (const Przypadek& c : cases)
    EXPECT_EQ(RefHiLight(c.s, c.h, c.tag, c.doCase), c.marked)
        << "markup " << c.s << ", search " << c.h << ", tag " << c.tag;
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
