// Truncated and malformed markup and pictures go through the renderer and the picture decoder
// without a crash, an endless loop or an escaping error.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <climits>
#include <random>

#include "tests/gridbase/htmle_support.h"

namespace {

// Each fragment covers a group of tags and attributes, including oversized numbers, a negative
// height and a colour with non-hex bytes, so cuts and mutations start from markup the renderer
// parses.
const char* const kMarkup[] = {
    "<B>bold</B> <I>it</I> <U>u</U> <S>s</S><BR><FONT COLOR=\"#FF0000\" SIZE=\"3\" "
    "FACE=\"Arial\" BGCOLOR=\"clyellow\">red</FONT>&amp;&lt;&gt;&nbsp;&euro;",
    "<A HREF=\"x\" TITLE=\"t\">link <IMG SRC=\"IDX:0\" ALIGN=\"TOP\"></A><HR><UL><LI>one<LI>two"
    "</UL><P ALIGN=\"CENTER\" INDENT=\"10\" BGCOLOR=\"#00FF00\">para</P>",
    "<CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"v\" WIDTH=\"60\"><CONTROL TYPE=\"COMBO\" ID=\"c\" "
    "WIDTH=\"70\" VALUE=\"x\"><CONTROL TYPE=\"BUTTON\" WIDTH=\"40\" VALUE=\"ok\"><CONTROL "
    "TYPE=\"RADIO\" WIDTH=\"16\" VALUE=\"true\">",
    "<SUB>lo</SUB><SUP>hi</SUP><SHAD>sh</SHAD><Z>inv</Z><E>err</E><HI>mark</HI><BLINK>b</BLINK>"
    "<R a=\"90\">rot</R><IND x=\"30\">i<BODY BGCOLOR=\"clinfobk\" BACKGROUND=\"file://no.png\">",
    "<IMG SRC=\"file://pic.png\" WIDTH=\"9999999\" HEIGHT=\"-5\"><IMG SRC=\"SSYS:.txt\"><IMG "
    "SRC=\"pic\" ALT=\"IDX:1\"><FONT SIZE=\"99999\">huge</FONT><FONT COLOR=\"#\x01\xff\">c</FONT>",
};

// Mostly markup characters, so edits tend to leave half-formed tags, attributes and entities.
const char kPieces[] = {'<', '>', '"', '&', ';', '/', ' ', '\r', '\n', '=', 'B', 'I', '#', 'x'};

// Makes 1 to 6 edits, each overwriting, inserting or erasing up to 4 characters at a random place;
// a third of the chosen characters are any byte. erase shortens a count that runs past the end,
// and an empty string only takes inserts at 0.
std::string mutate(std::string s, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 6);
  for (int i = 0; i < edits; ++i) {
    const size_t at = s.empty() ? 0 : rng() % s.size();
    const char c =
        rng() % 3 == 0 ? static_cast<char>(rng() % 256) : kPieces[rng() % sizeof(kPieces)];
    switch (rng() % 3) {
      case 0:
        if (!s.empty()) s[at] = c;
        break;
      case 1:
        s.insert(at, 1, c);
        break;
      default:
        if (!s.empty()) s.erase(at, 1 + rng() % 4);
        break;
    }
  }
  return s;
}

// Returns the image as it would be stored in the given format, built in memory so no file is
// needed.
std::string encoded(const QImage& img, const char* format) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

class HtmlFuzz : public HtmlCanvasTest {
 protected:
  // Runs the markup through three areas, one of them empty, both wrap settings and all three
  // modes, 18 runs in all. ASSERT stops at the first negative size and prints the markup.
  void every(const std::string& s) {
    // One 8 x 8 entry, so IDX:0 in the markup has a picture and IDX:1 points past the list.
    TImageList list(8, 8);
    TBitmap b;
    b.SetSize(8, 8);
    list.Add(&b);
    THTMLPictureCache cache;
    for (const TRect fr : {Rect(0, 0, 300, 120), Rect(5, 5, 12, 10), Rect(0, 0, 0, 0)}) {
      for (const bool wrap : {false, true}) {
        for (const HtmlMode mode : {HtmlMode::Draw, HtmlMode::Measure, HtmlMode::HitTest}) {
          const HtmlRun r = run(s, fr, mode, 20, 8, wrap, &list, &cache, nullptr);
          ASSERT_GE(r.xsize, 0) << s;
          ASSERT_GE(r.ysize, 0) << s;
        }
      }
    }
  }
};

TEST_F(HtmlFuzz, TruncatedMarkup) {
  // pic.png is written so the file picture in the last fragment loads.
  writeFile("pic.png", encoded(QImage(3, 3, QImage::Format_RGB32), "PNG"));
  for (const char* m : kMarkup) {
    const std::string s = m;
    // Every prefix from empty to the full text is run, so each tag is cut at each character.
    for (size_t n = 0; n <= s.size(); ++n) every(s.substr(0, n));
  }
}

TEST_F(HtmlFuzz, MutatedMarkup) {
  // The fixed seed makes the same mutations, and so any failure, repeat on every run.
  std::mt19937 rng(17);
  for (const char* m : kMarkup)
    for (int i = 0; i < 120; ++i) every(mutate(m, rng));
}

TEST_F(HtmlFuzz, RotationByAnyAngleTurnsByItsRemainderOfAWholeTurn) {
  // The angle keeps its remainder of 360 with its sign and is then given in tenths. 450 leaves 90,
  // giving 900; INT_MAX leaves 127, giving 1270; INT_MIN leaves -128, giving -1280.
  const std::pair<int, int> cases[] = {
      {90, 900}, {450, 900}, {-90, -900}, {INT_MAX, 1270}, {INT_MIN, -1280}};
  for (const auto& [angle, tenths] : cases) {
    StartRotated(c, angle);
    EXPECT_EQ(c->Font()->Orientation(), tenths) << angle;
    EndRotated(c);
  }
  // The same extremes go through the markup attribute, one of them beyond the range of int.
  every("<R a=\"2147483647\">x</R><R a=\"-2147483648\">y</R><R a=\"99999999999\">z</R>");
}

TEST_F(HtmlFuzz, TruncatedAndMutatedPictures) {
  QImage img(24, 16, QImage::Format_RGB32);
  img.fill(QColor(10, 200, 30));
  std::vector<std::string> files = {encoded(img, "PNG"), encoded(img, "BMP"), encoded(img, "JPEG")};
  // A GIF of two frames.
  std::string gif = "GIF89a";
  gif += std::string("\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 13);
  for (int n = 0; n < 2; ++n)
    gif += std::string(
        "\x21\xF9\x04\x00\x0A\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"
        "\x02\x02\x44\x01\x00",
        23);
  gif += '\x3B';
  files.push_back(gif);
  std::mt19937 rng(5);
  for (const std::string& full : files) {
    std::vector<std::string> variants;
    // Files over 400 bytes are cut every 13 bytes to keep the number of prefixes down; smaller
    // ones are cut at each byte.
    const size_t step = full.size() > 400 ? 13 : 1;
    for (size_t n = 0; n <= full.size(); n += step) variants.push_back(full.substr(0, n));
    for (int i = 0; i < 40; ++i) {
      std::string m = full;
      // Four random bytes are overwritten, giving 40 such variants per file.
      for (int k = 0; k < 4; ++k) m[rng() % m.size()] = static_cast<char>(rng() % 256);
      variants.push_back(m);
    }
    for (const std::string& v : variants) {
      THTMLPicture p;
      // Loading and choosing frame 2 may throw Exception, but Draw and GetFrameCount have no
      // catch, so a throw from them fails the test.
      try {
        p.LoadFromStream(&v);
      } catch (const Exception&) {
      }
      p.Draw(c, Rect(0, 0, 30, 30));
      p.GetFrameCount();
      try {
        p.SetFrame(2);
      } catch (const Exception&) {
      }
      p.Draw(c, Rect(0, 0, 30, 30));
      writeFile("f.img", v);
      THTMLPictureCache cache;
      const HtmlRun r = run("a<IMG SRC=\"file://f.img\">b<BODY BACKGROUND=\"file://f.img\">",
                            Rect(0, 0, 200, 60), HtmlMode::Draw, -1, -1, false, nullptr, &cache);
      // Whatever the picture does, "a" and "b" still take room, so the width is at least 2 * cw.
      ASSERT_GE(r.xsize, 2 * cw);
    }
  }
}

}  // namespace
