// Formatted cell text, pictures and image-list images as the grid draws and measures them.
#include <QBuffer>

#include "extgrid/display/FooterPanel.h"
#include "extgrid/display/HintWindow.h"
#include "gridbase/ExtObj.h"
#include "platform/imglist.h"
#include "tests/extgrid/paint_support.h"

namespace {

// Sums the three channels against 3*128 = 384, so a pixel counts as dark when its channels average
// below 128, which takes in black or near-black text ink.
bool dark(TColor p) {
  return GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 128;
}
// Pure red font ink passes, because red is over 150 while green and blue are both under 110. Black
// and white pixels fail.
bool reddish(TColor p) {
  return GetRValue(p) > 150 && GetGValue(p) < 110 && GetBValue(p) < 110;
}

// Encodes a w×h picture of one flat colour as PNG bytes held in a std::string, ready to load as a
// picture or write to a file.
std::string png(int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

class DisplayHtml : public ExtGridPaintTest {
 protected:
  // Shortcut for the grid's pixel rectangle of column c, row r.
  TRect cell(int c, int r) { return grid->CellRect(c, r); }
};

// "<B>XXXX</B>" must leave more dark pixels than the plain XXXX beside it, and the clred font must
// give red pixels where the plain cell has none. The 48-pixel row gives "<I>a</I><BR>b" room for
// two lines.
TEST_F(DisplayHtml, HtmlCellsAreDrawnFormattedNotAsTags) {
  grid->setCells(1, 1, "<B>XXXX</B>");
  grid->setCells(2, 1, "XXXX");
  grid->setCells(1, 2, "<FONT COLOR=\"clred\">XXXX</FONT>");
  grid->setCells(2, 2, "<I>a</I><BR>b");
  grid->setRowHeights(2, 48);
  const QImage img = shot();
  EXPECT_GT(count(img, cell(1, 1), dark), count(img, cell(2, 1), dark));
  EXPECT_GT(count(img, cell(1, 2), reddish), 0);
  EXPECT_EQ(count(img, cell(2, 1), reddish), 0);
  // The line break puts "b" on a second line.
  const TRect two = cell(2, 2);
  // One line's height (TextHeight of "gh") plus 2 pixels below the cell top. Any dark pixel under
  // it belongs to the second line, "b".
  const int mid = two.Top + grid->Canvas()->TextHeight("gh") + 2;
  EXPECT_GT(count(img, Rect(two.Left, mid, two.Right, two.Bottom), dark), 0);

  // With EnableHTML off the tags are drawn as characters, so the first cell's text is expected to
  // reach more than 50 pixels in from the cell's left edge.
  grid->EnableHTML = false;
  const QImage plain = shot();
  EXPECT_GT(
      count(plain, Rect(cell(1, 1).Left + 50, cell(1, 1).Top, cell(1, 1).Right, cell(1, 1).Bottom),
            dark),
      0)
      << "without HTML the tags are text";
}

TEST_F(DisplayHtml, PictureImageListAndFilePictureAttachments) {
  // The list holds two red 12×12 images, so index 1 in cell (1,1) exists and index 5 in cell (1,2)
  // lies past the end.
  TImageList list(12, 12);
  TBitmap red;
  red.SetSize(12, 12);
  red.Canvas()->Brush()->setColor(clRed);
  red.Canvas()->FillRect(Rect(0, 0, 12, 12));
  list.Add(&red);
  list.Add(&red);
  grid->SetGridImages(&list);

  TCellGraphic* img = grid->CreateCellGraphic(1, 1);
  img->CellType = ctImageList;
  img->CellIndex = 1;

  auto* pic = new THTMLPicture;
  const std::string bytes = png(10, 8, QColor(0, 255, 0));
  pic->LoadFromStream(&bytes);
  TCellGraphic* g = grid->CreateCellGraphic(2, 1);
  g->CellType = ctPicture;
  g->SetBitmapObject(pic, true);

  // The file is written before TFilePicture is given its name, so the picture can be read from it.
  writeFile("blue.png", png(6, 6, QColor(0, 0, 255)));
  auto* file = new TFilePicture;
  file->SetFilename("blue.png");
  TCellGraphic* f = grid->CreateCellGraphic(3, 1);
  f->CellType = ctFilePicture;
  f->SetBitmapObject(file, true);

  TCellGraphic* missing = grid->CreateCellGraphic(1, 2);
  missing->CellType = ctImageList;
  missing->CellIndex = 5;

  const QImage shotImg = shot();
  // Each threshold sits under the picture's own area: 12×12 = 144 against 100, 10×8 = 80 against
  // 60, 6×6 = 36 against 30. This leaves room for edges the cell clips.
  EXPECT_GE(count(shotImg, cell(1, 1), clRed), 100);
  EXPECT_GE(count(shotImg, cell(2, 1), clLime), 60);
  EXPECT_GE(count(shotImg, cell(3, 1), clBlue), 30);
  EXPECT_EQ(count(shotImg, cell(1, 2), clRed), 0) << "an index beyond the list draws nothing";
  // Leaves the grid with no image list before the local one goes out of scope.
  grid->SetGridImages(nullptr);
}

TEST_F(DisplayHtml, HtmlCellsAreMeasuredByTheRenderer) {
  grid->setCells(1, 1, "ab");
  grid->setCells(2, 1, "ab<BR>cd<BR>ef");
  // The canvas takes the grid's font so that TextHeight and TextWidth below measure with the same
  // font as the cells.
  grid->Canvas()->Font()->Assign(*grid->Font());
  const TSize one = grid->GetCellTextSize(1, 1, false);
  const TSize three = grid->GetCellTextSize(2, 1, false);
  const int lh = grid->Canvas()->TextHeight("gh");
  // Three lines plus the offset on both sides plus 2. With lh 16 and XYOffset.Y 2 that is 48 + 4 +
  // 2 = 54. The width is the widest line, "ab", padded the same way across.
  EXPECT_EQ(three.cy, 3 * lh + 2 * grid->XYOffset.Y + 2);
  EXPECT_GT(three.cy, one.cy);
  EXPECT_EQ(three.cx, grid->Canvas()->TextWidth("ab") + 2 * grid->XYOffset.X + 2);
  grid->setCells(1, 2, "a<br>b");
  // The stripped text drops the tags and turns <br> into CR LF.
  EXPECT_EQ(grid->GetStrippedCell(1, 2), "a\r\nb");
}

TEST_F(DisplayHtml, HtmlHintIsMeasuredFormatted) {
  THTMLHintWindow hint;
  // A bigger font size must grow the rect in both directions.
  const TRect small = hint.CalcHintRect(1000, "<B>big</B>");
  const TRect large = hint.CalcHintRect(1000, "<FONT SIZE=\"20\">big</FONT>");
  EXPECT_GT(large.Bottom, small.Bottom);
  EXPECT_GT(large.Right, small.Right);
  const std::string word(80, 'w');
  const TRect one = hint.CalcHintRect(1000, "<B>" + word + "</B>");
  // The two 80-character words can break only at the blank between them. The width stays that of
  // one word, and a second line adds height.
  const TRect wrapped = hint.CalcHintRect(1000, "<B>" + word + " " + word + "</B>");
  EXPECT_EQ(wrapped.Right, one.Right) << "hint text wraps at blanks";
  EXPECT_GT(wrapped.Bottom, one.Bottom);
}

TEST_F(DisplayHtml, CustomFooterDrawsTheFilledTemplateFormatted) {
  grid->setCells(2, 2, "B2");
  grid->setRow(2);
  grid->FloatingFooter.Height = 25;
  // With the current row set to 2, the <#2> placeholder is expected to be filled with "B2" from
  // cell (2,2). The red bold value should fall in the panel's first 60 pixels and the plain " zl"
  // within 120.
  grid->FloatingFooter.CustomTemplate = "<FONT COLOR=\"clred\"><B><#2></B></FONT> zl";
  grid->SetFooterStyle(fsCustomPreview);
  grid->SetFloatingFooterVisible(true);
  // A zero wait lets pending events run, so the footer panel is shown and painted before it is
  // grabbed.
  QTest::qWait(0);
  const QImage img = grid->FooterPanel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(count(img, Rect(0, 0, 60, img.height()), reddish), 5);
  EXPECT_GT(count(img, Rect(0, 0, 120, img.height()), dark), 5) << "the plain part";
  grid->SetFloatingFooterVisible(false);
}

}  // namespace
