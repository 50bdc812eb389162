// What the formatted-text renderer measures, strips and hit-tests, with a fixed-pitch font so
// that every width reads as a number of characters.
#include <gtest/gtest.h>

#include "tests/gridbase/htmle_support.h"

namespace {

// One row of the measuring table. Widths are given in characters of the fixed font plus extra
// pixels, so the expected numbers hold for any size of that font.
struct MeasureCase {
  const char* name;
  const char* markup;
  bool wrap;
  int areaChars;   // width of the area in characters; 0 for a wide area
  int widthChars;  // expected widest line, in characters ...
  int widthExtra;  // ... plus these pixels
  int lines;
  const char* strip;
};

// Printing the name makes a failing parameter show as its case name rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const MeasureCase& c) {
  return os << c.name;
}

class HtmlMeasure : public HtmlCanvasTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(HtmlMeasure, SizeAndPlainText) {
  const MeasureCase& k = GetParam();
  // One pixel is added because text starts at x 1, as the hover rect further down shows, so
  // exactly areaChars characters fit.
  const TRect fr = k.areaChars ? Rect(0, 0, k.areaChars * cw + 1, 280) : Rect(0, 0, 590, 280);
  const HtmlRun m = run(k.markup, fr, HtmlMode::Measure, -1, -1, k.wrap);
  EXPECT_EQ(m.xsize, k.widthChars * cw + k.widthExtra);
  // Each line is lh high, so the height checks the number of lines.
  EXPECT_EQ(m.ysize, k.lines * lh);
  EXPECT_EQ(m.strip, k.strip);
  // Drawing lays the text out the same way.
  const HtmlRun d = run(k.markup, fr, HtmlMode::Draw, -1, -1, k.wrap);
  EXPECT_EQ(d.xsize, m.xsize);
  EXPECT_EQ(d.ysize, m.ysize);
}

// The trailing blank is kept in the strip but not measured (11 characters, width 10). BR and CR LF
// give a CR in the strip, while HR breaks the line without one. Hidden text stays in the strip but
// takes no width. Without wrap, a word after a blank that overruns 10 characters ends the text,
// losing "next"; a glued word overruns and the next line survives. Empty text is still one line
// high.
const MeasureCase kMeasureCases[] = {
    {"bold_then_plain_without_final_blank", "<B>bold</B> plain ", false, 0, 10, 0, 1,
     "bold plain "},
    {"amp_entity", "a&amp;b", false, 0, 3, 0, 1, "a&b"},
    {"permil_entity", "x&permil;", false, 0, 2, 0, 1, "x\x89"},
    {"lt_gt_any_case", "&LT;b&gt;", false, 0, 3, 0, 1, "<b>"},
    {"nbsp", "a&nbsp;b", false, 0, 3, 0, 1, "a b"},
    {"escaped_entity_once", "&amp;lt;", false, 0, 1, 0, 1, "<"},
    {"br_two_lines", "line1<BR>line2", false, 0, 5, 0, 2, "line1\rline2"},
    {"cr_lf_is_a_break", "ab\r\ncd", false, 0, 2, 0, 2, "ab\rcd"},
    {"hr_ends_line", "abc<HR>d", false, 0, 3, 0, 2, "abcd"},
    {"open_lt_dropped", "a<b", false, 0, 1, 0, 1, "a"},
    {"unterminated_tag_drops_rest", "ab<B nope", false, 0, 2, 0, 1, "ab"},
    {"unknown_tags_skipped", "<BIG>x</BIG><!-- c -->y<TABLE>", false, 0, 2, 0, 1, "xy"},
    {"invisible_text_takes_no_room", "a<Z>hidden</Z>b", false, 0, 2, 0, 1, "ahiddenb"},
    {"db_tag", "<#NAME>", false, 0, 5, 0, 1, "#NAME"},
    {"indent_tag", "<IND x=\"40\">z", false, 0, 1, 40, 1, "z"},
    {"list_items_indented", "<UL><LI>one</LI><LI>two</LI></UL>", false, 0, 3, 12, 4, "onetwo"},
    {"wrap_at_blank", "aaa bbb", true, 5, 3, 0, 2, "aaa bbb"},
    {"wrap_never_inside_glued_word", "aaa<B>bbb</B>", true, 5, 6, 0, 1, "aaabbb"},
    {"overflow_after_blank_ends_text", "aaa <B>bbbbbbbb</B><BR>next", false, 10, 12, 0, 1,
     "aaa bbbbbbbb"},
    {"glued_overflow_keeps_next_line", "aaa<B>bbbbbbbb</B><BR>next", false, 10, 11, 0, 2,
     "aaabbbbbbbb\rnext"},
    {"empty_text_one_line_high", "", false, 0, 0, 0, 1, ""},
};

// The lambda names each instance after its case, so results read as Texts/<name>.
INSTANTIATE_TEST_SUITE_P(Texts, HtmlMeasure, ::testing::ValuesIn(kMeasureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  const char* markup;
  // mouseLink is the 1-based number of the link under the mouse, or -1 when there is none.
  int mouseChar;  // the mouse over the middle of this character ...
  int mouseLine;  // ... of this line
  bool result;
  const char* anchor;
  int mouseLink;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) {
  return os << c.name;
}

class HtmlHit : public HtmlCanvasTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HtmlHit, AnchorUnderMouse) {
  const HitCase& k = GetParam();
  // The 1 matches the left text offset, and half of cw and lh aim at the middle of the character
  // cell so the point stays clear of its neighbours.
  const int x = 1 + k.mouseChar * cw + cw / 2;
  const int y = k.mouseLine * lh + lh / 2 + 1;
  const HtmlRun h = run(k.markup, Rect(0, 0, 590, 280), HtmlMode::HitTest, x, y);
  EXPECT_EQ(h.result, k.result);
  EXPECT_EQ(h.anchor, k.anchor);
  EXPECT_EQ(h.mouseLink, k.mouseLink);
}

// In second_link, character 2 is 'b' after "a" and a blank, so the second link is hit. The href
// keeps its case.
const HitCase kHitCases[] = {
    {"on_link_word", "<A HREF=\"page1\">go</A>", 1, 0, true, "page1", 1},
    {"before_link", "ab<A HREF=\"p\">go</A>", 0, 0, false, "", -1},
    {"second_link", "<A HREF=\"one\">a</A> <A HREF=\"two\">b</A>", 2, 0, true, "two", 2},
    {"link_on_second_line", "x<BR><A HREF=\"down\">yy</A>", 1, 1, true, "down", 1},
    {"past_end_of_text", "<A HREF=\"p\">go</A>", 5, 0, false, "", -1},
    {"href_keeps_case", "<a href=\"MixedCase.html\">m</a>", 0, 0, true, "MixedCase.html", 1},
};

INSTANTIATE_TEST_SUITE_P(Points, HtmlHit, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

using HtmlRender = HtmlCanvasTest;

TEST_F(HtmlRender, LinkHitGivesHoverRectTitleAndCount) {
  // x = 1 + 2 * cw + 2 falls just inside 'c'. The hover rect spans characters 2 to 4, "cd", over
  // the full line height.
  const HtmlRun h = run("ab<A HREF=\"u\" TITLE=\"tip\">cd</A>", Rect(0, 0, 590, 280),
                        HtmlMode::HitTest, 1 + 2 * cw + 2, lh / 2);
  EXPECT_TRUE(h.result);
  EXPECT_EQ(h.hint, "tip");
  EXPECT_EQ(h.links, 1);
  EXPECT_EQ(h.hover, Rect(1 + 2 * cw, 0, 1 + 4 * cw, lh));
}

TEST_F(HtmlRender, CheckControlUnderMouseReportsItself) {
  const std::string s = "<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"true\" WIDTH=\"16\">";
  const HtmlRun m = run(s, Rect(0, 0, 590, 280), HtmlMode::Measure);
  EXPECT_EQ(m.xsize, 16);
  // The mouse at x 8 and 4 above the bottom falls inside the 16-pixel control, which sits at the
  // bottom of the line from x 1.
  const HtmlRun h = run(s, Rect(0, 0, 590, 280), HtmlMode::HitTest, 8, m.ysize - 4);
  EXPECT_TRUE(h.result);
  EXPECT_EQ(h.anchor, "ctrl");
  EXPECT_EQ(h.cid, "c1");
  EXPECT_EQ(h.ct, "CHECK");
  EXPECT_EQ(h.cv, "true");
  EXPECT_EQ(h.control, Rect(1, m.ysize - 16, 17, m.ysize));
  // The control named by the caller is found wherever the mouse is.
  const HtmlRun byId = run(s, Rect(0, 0, 590, 280), HtmlMode::HitTest, 400, 200, false, nullptr,
                           nullptr, nullptr, "c1");
  EXPECT_EQ(byId.ct, "CHECK");
  EXPECT_EQ(byId.control, h.control);
}

TEST_F(HtmlRender, FontSizesAndColours) {
  // Measures "xxxx" at the given size and then restores the canvas font, so later runs use the
  // original font.
  auto widthAt = [&](int points) {
    TFont keep;
    keep.Assign(*c->Font());
    c->Font()->setSize(points);
    const int w = c->TextWidth("xxxx");
    c->Font()->Assign(keep);
    return w;
  };
  const TRect wide = Rect(0, 0, 590, 280);
  // SIZE 3 measures like 12 points, while SIZE 20 measures like 20 points.
  EXPECT_EQ(run("<FONT SIZE=\"3\">xxxx</FONT>", wide, HtmlMode::Measure).xsize, widthAt(12));
  EXPECT_EQ(run("<FONT SIZE=\"20\">xxxx</FONT>", wide, HtmlMode::Measure).xsize, widthAt(20));

  const TRect area = Rect(0, 0, 200, 40);
  run("<FONT COLOR=\"#FF0000\">xxxx</FONT>", area, HtmlMode::Draw);
  EXPECT_GT(like(area, clRed), 0) << "#RRGGBB is red, green, blue";
  // The area is filled white again so that like() counts only red from the next run.
  c->Brush()->setColor(clWhite);
  c->FillRect(area);
  run("<font color=\"clred\">xxxx</font>", area, HtmlMode::Draw);
  EXPECT_GT(like(area, clRed), 0);
  c->Brush()->setColor(clWhite);
  c->FillRect(area);
  // An unknown colour name draws no red, yet the text is still drawn.
  run("<FONT COLOR=\"nothing\">xxxx</FONT>", area, HtmlMode::Draw);
  EXPECT_EQ(like(area, clRed), 0);
  EXPECT_GT(ink(area), 0);
}

TEST_F(HtmlRender, BoldInksMoreThanPlainAndStateCarriesToNextLine) {
  const TRect top = Rect(0, 0, 200, lh);
  const TRect second = Rect(0, lh, 200, 2 * lh);
  run("xxxx<BR>xxxx", Rect(0, 0, 200, 100), HtmlMode::Draw);
  const int plainTop = ink(top);
  const int plainSecond = ink(second);
  c->Brush()->setColor(clWhite);
  c->FillRect(Rect(0, 0, 600, 300));
  run("<B>xxxx<BR>xxxx</B>", Rect(0, 0, 200, 100), HtmlMode::Draw);
  // The second-line check shows the bold state survives the BR.
  EXPECT_GT(ink(top), plainTop);
  EXPECT_GT(ink(second), plainSecond) << "bold goes on after the line break";
}

TEST_F(HtmlRender, TextBelowTheAreaIsNotDrawn) {
  // The area holds one and a half lines, so drawing stops after the first line while Measure still
  // reports all three.
  const TRect fr = Rect(0, 0, 200, lh + lh / 2);
  const HtmlRun d = run("one<BR>two<BR>three", fr, HtmlMode::Draw);
  EXPECT_EQ(d.ysize, lh) << "the second line would not fit";
  EXPECT_EQ(ink(Rect(0, lh, 200, 3 * lh)), 0);
  EXPECT_EQ(run("one<BR>two<BR>three", fr, HtmlMode::Measure).ysize, 3 * lh);
}

TEST_F(HtmlRender, RightAndCentredParagraphs) {
  const TRect fr = Rect(0, 0, 101 + 10 * cw, 100);
  run("<P ALIGN=\"RIGHT\">ab", fr, HtmlMode::Draw);
  const int w = fr.Right;
  // With right alignment, all ink lies within the last two character widths.
  EXPECT_EQ(ink(Rect(0, 0, w - 2 * cw - 1, lh)), 0);
  EXPECT_GT(ink(Rect(w - 2 * cw, 0, w, lh)), 0);
  c->Brush()->setColor(clWhite);
  c->FillRect(Rect(0, 0, 600, 300));
  run("<P ALIGN=\"CENTER\">ab", fr, HtmlMode::Draw);
  // Taken from x 1: with Right = 101 + 10 * cw, mid is 51 + 5 * cw, and the two centred characters
  // fill mid - cw to mid + cw.
  const int mid = 1 + (fr.Right - 1) / 2;
  EXPECT_EQ(ink(Rect(0, 0, mid - cw - 1, lh)), 0);
  EXPECT_EQ(ink(Rect(mid + cw + 1, 0, w, lh)), 0);
  EXPECT_GT(ink(Rect(mid - cw, 0, mid + cw, lh)), 0);
}

TEST_F(HtmlRender, ImageListPicturesTakeRoomOnlyWhenTheIndexExists) {
  TImageList list(16, 16);
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas()->Brush()->setColor(clRed);
  red.Canvas()->FillRect(Rect(0, 0, 16, 16));
  list.Add(&red);
  list.Add(&red);
  const TRect fr = Rect(0, 0, 590, 280);
  // With two entries IDX:2 takes no room. A third entry makes it 16 wide and as high as the taller
  // of the picture and the line.
  EXPECT_EQ(run("<IMG SRC=\"IDX:2\">", fr, HtmlMode::Measure, -1, -1, false, &list).xsize, 0);
  list.Add(&red);
  const HtmlRun m = run("<IMG SRC=\"IDX:2\">", fr, HtmlMode::Measure, -1, -1, false, &list);
  EXPECT_EQ(m.xsize, 16);
  EXPECT_EQ(m.ysize, std::max(16, lh));
  // Lower-case "idx:" works too. The pixel 8 above the bottom is red, showing the picture sits on
  // the bottom of the line.
  run("<IMG SRC=\"idx:2\">", fr, HtmlMode::Draw, -1, -1, false, &list);
  EXPECT_EQ(px(8, m.ysize - 8), clRed);
}

TEST_F(HtmlRender, ContainerAndFilePicturesAreDrawnAndCached) {
  QImage green(10, 6, QImage::Format_RGB32);
  green.fill(QColor(0, 255, 0));
  ASSERT_TRUE(green.save(QString::fromStdString(dataDir() + "/pic.png")));
  TPictureContainer pc;
  TPictureItem* item = pc.Items()->Add();
  item->setName("Logo");
  item->Picture()->LoadFromFile("pic.png");
  THTMLPictureCache cache;
  const TRect fr = Rect(0, 0, 590, 280);

  // SRC "logo" finds the item named "Logo".
  EXPECT_EQ(
      run("<IMG SRC=\"logo\">", fr, HtmlMode::Measure, -1, -1, false, nullptr, &cache, &pc).xsize,
      10);
  run("a<IMG SRC=\"file://pic.png\">", fr, HtmlMode::Draw, -1, -1, false, nullptr, &cache, &pc);
  // The pixel lies inside the picture drawn after "a".
  EXPECT_EQ(px(1 + cw + 5, lh - 3), clLime);
  EXPECT_EQ(cache.Count(), 1);
  // The upper-case path reuses the cache entry made for the lower-case one.
  run("<IMG SRC=\"FILE://PIC.PNG\" WIDTH=\"20\" HEIGHT=\"20\">", fr, HtmlMode::Draw, -1, -1, false,
      nullptr, &cache, &pc);
  EXPECT_EQ(cache.Count(), 1) << "the picture is loaded once";
  EXPECT_EQ(px(19, 18), clLime) << "stretched to 20 x 20";
  // A web picture is never fetched: it takes no room.
  EXPECT_EQ(run("<IMG SRC=\"http://example.org/a.png\">", fr, HtmlMode::Measure, -1, -1, false,
                nullptr, &cache, &pc)
                .xsize,
            0);
}

}  // namespace
