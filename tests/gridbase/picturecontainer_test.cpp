// Pictures of formatted text: decoding, GIF frames, the cache and the named container.
#include "gridbase/PictureContainer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "tests/support/fixture.h"

namespace {

// A GIF of a 4 x 4 screen holding three 1 x 1 frames, frame n at (n - 1, 2 n - 2).
std::string threeFrameGif() {
  std::string g = "GIF89a";
  g += std::string("\x04\x00\x04\x00\x80\x00\x00", 7);  // screen, 2-colour global table
  g += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  for (int n = 1; n <= 3; ++n) {
    g += std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);  // graphic control extension
    g += '\x2C';
    // Each position is written as a 16-bit little-endian value, a low byte then a zero high byte;
    // for n up to 3 every coordinate fits in the low byte.
    g += static_cast<char>(n - 1);
    g += '\0';
    g += static_cast<char>(2 * n - 2);
    g += '\0';
    g += std::string("\x01\x00\x01\x00\x00", 5);  // 1 x 1, no local table
    g += std::string("\x02\x02\x44\x01\x00", 5);  // LZW data of one pixel
  }
  g += '\x3B';
  return g;
}

// Encodes a w x h red image as PNG into memory through a QBuffer and returns the bytes, so a test
// can load them as a stream or write them out as a file.
std::string pngBytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

using PictureTest = MarbolTest;

// Frames count from 1: SetFrame(2) picks the frame threeFrameGif placed at (1, 2) and fires
// OnFrameChange once; the maximum size is the 4 x 4 screen, not the 1 x 1 frame, and saving
// returns the loaded bytes unchanged.
TEST_F(PictureTest, GifFramesAreCountedAndSelected) {
  THTMLPicture p;
  const std::string gif = threeFrameGif();
  p.LoadFromStream(&gif);
  EXPECT_TRUE(p.IsGIF());
  EXPECT_EQ(p.FrameCount(), 3);
  EXPECT_FALSE(p.Empty());
  EXPECT_EQ(p.GetMaxWidth(), 4);
  EXPECT_EQ(p.GetMaxHeight(), 4);
  int changes = 0;
  p.OnFrameChange = [&](TObject*) { ++changes; };
  p.SetFrame(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(p.FrameXPos(), 1);
  EXPECT_EQ(p.FrameYPos(), 2);
  EXPECT_EQ(p.FrameXSize(), 1);
  EXPECT_FALSE(p.Image().isNull());
  std::string saved;
  p.SaveToStream(&saved);
  EXPECT_EQ(saved, gif) << "the bytes stay as loaded";
}

// A picture that is not a GIF reports -1 frames, and SetFrame leaves its decoded size alone, with
// the maximum width equal to the width.
TEST_F(PictureTest, OtherFormatsHaveNoFrames) {
  THTMLPicture p;
  const std::string png = pngBytes(7, 5);
  p.LoadFromStream(&png);
  EXPECT_FALSE(p.IsGIF());
  EXPECT_EQ(p.FrameCount(), -1);
  p.SetFrame(2);
  EXPECT_EQ(p.GetWidth(), 7);
  EXPECT_EQ(p.GetHeight(), 5);
  EXPECT_EQ(p.GetMaxWidth(), 7);
}

// A missing file leaves the picture empty without throwing, but a stream that is not a picture
// throws with the message checked below; a null stream must not throw, an image one pixel wider
// than MaxPictureSide stays empty, and a name in other case still loads ok.png.
TEST_F(PictureTest, BadOrMissingDataLeavesThePictureEmpty) {
  THTMLPicture p;
  p.LoadFromFile("missing.jpg");
  EXPECT_TRUE(p.Empty());
  const std::string text = "this is not a picture";
  try {
    p.LoadFromStream(&text);
    FAIL() << "no error for a text stream";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Could not load image. Invalid format");
  }
  p.LoadFromStream(nullptr);
  writeFile("big.png", pngBytes(MaxPictureSide + 1, 1));
  THTMLPicture big;
  big.LoadFromFile("big.png");
  EXPECT_TRUE(big.Empty()) << "wider than the decoding bound";
  writeFile("ok.png", pngBytes(3, 2));
  THTMLPicture ok;
  ok.LoadFromFile("OK.PNG");
  EXPECT_FALSE(ok.Empty());
  EXPECT_EQ(ok.GetWidth(), 3);
}

TEST_F(PictureTest, UrlsLoadLocalSourcesOnly) {
  writeFile("logo.png", pngBytes(2, 2));
  THTMLPicture file;
  file.LoadFromURL("file://logo.png");
  EXPECT_EQ(file.ID(), "file://logo.png");
  EXPECT_EQ(file.GetWidth(), 2);
  THTMLPicture res;
  res.LoadFromURL("res://NOSUCH");
  EXPECT_EQ(res.ID(), "res://NOSUCH");
  EXPECT_TRUE(res.Empty());
  THTMLPicture web;
  web.setAsynch(false);
  web.LoadFromURL("http://example.org/a.png");
  EXPECT_EQ(web.ID(), "http://example.org/a.png");
  EXPECT_TRUE(web.Empty());
  THTMLPicture background;
  background.LoadFromURL("http://example.org/a.png");
  EXPECT_TRUE(background.Busy());
  EXPECT_TRUE(background.Empty());
}

// The cache matches IDs exactly, so the lower-case ID misses, but the container matches item names
// in any case; SetVersion leaves the version at 1.0.0.0.
TEST_F(PictureTest, CacheFindsByExactIdContainerByNameInAnyCase) {
  THTMLPictureCache cache;
  cache.AddPicture()->setID("FILE://A.PNG");
  EXPECT_NE(cache.FindPicture("FILE://A.PNG"), nullptr);
  EXPECT_EQ(cache.FindPicture("file://a.png"), nullptr);
  cache.ClearPictures();
  EXPECT_EQ(cache.Count(), 0);

  TPictureContainer pc;
  TPictureItem* item = pc.Items()->Add();
  item->setName("LOGO");
  EXPECT_EQ(pc.FindPicture("logo"), item->Picture());
  EXPECT_EQ(pc.FindPicture("other"), nullptr);
  EXPECT_EQ(pc.GetVersion(), "1.0.0.0");
  pc.SetVersion("2.0");
  EXPECT_EQ(pc.GetVersion(), "1.0.0.0");
}

// Assign copies name, tag and picture from an item and throws EInvalidCast for any other object;
// SetItems gives the target an item of its own, not the source's pointer, still found by name in
// other case.
TEST_F(PictureTest, ItemsCopyFromItemsOnly) {
  const std::string png = pngBytes(4, 3);
  TPictureItem a;
  a.setName("a");
  a.setTag(7);
  a.Picture()->LoadFromStream(&png);
  TPictureItem b;
  b.Assign(&a);
  EXPECT_EQ(b.Name(), "a");
  EXPECT_EQ(b.Tag(), 7);
  EXPECT_EQ(b.Picture()->GetWidth(), 4);
  THTMLPicture notAnItem;
  EXPECT_THROW(b.Assign(&notAnItem), EInvalidCast);

  TPictureContainer target;
  TPictureContainer source;
  source.Items()->Add()->Assign(&a);
  target.SetItems(source.Items());
  ASSERT_EQ(target.Items()->Count(), 1);
  EXPECT_NE(target.Items()->GetItem(0), source.Items()->GetItem(0));
  EXPECT_EQ(target.FindPicture("A")->GetHeight(), 3);
}

}  // namespace
