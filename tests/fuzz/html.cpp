// Formatted cell text and its pictures. The input's last byte picks what its other bytes are:
// markup drawn, measured or hit-tested, each with or without word wrap, or a picture decoded and
// drawn. One use per input: drawing dominates, and six drawings of every input ran six times as
// slowly. The data directory holds a FIFO (pic.fifo) and a directory (pic.dir) for picture
// sources to name, as the seeds "picture-source-*" do with the zero device besides: a source that
// is no regular file must neither block nor fill the memory.
#include <sys/stat.h>

#include <string>

#include "gridbase/EsgHTMLE.h"
#include "gridbase/PictureContainer.h"
#include "platform/imglist.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void Render(TCanvas* c, const std::string& s, TRect fr, bool hit, bool measure, bool wrap,
            TCustomImageList* images, THTMLPictureCache* cache) {
  std::string anchor, strip, focus, hint, cid, cv, ct;
  int xs = 0, ys = 0, links = 0, mouseLink = -1;
  TRect hover, control;
  HTMLDrawEx(c, s, fr, images, 20, 8, 0, 1, 1, hit, measure, false, false, true, hit, wrap, hit,
             1.0, clBlue, clYellow, clRed, clGray, anchor, strip, focus, hint, xs, ys, links,
             mouseLink, hover, control, cid, cv, ct, cache, nullptr, nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::Start();
  static const bool sources = [] {
    ::mkfifo("pic.fifo", 0600);
    ::mkdir("pic.dir", 0700);
    return true;
  }();
  (void)sources;
  const unsigned mode = data[size - 1] & 7u;
  const std::string in(fuzz::Bytes(data, size - 1));
  static TBitmap bmp;
  if (bmp.Empty()) bmp.SetSize(240, 80);
  if (mode >= 6) {
    THTMLPicture picture;
    try {
      picture.LoadFromStream(&in);
      picture.SetFrame(2);
    } catch (const std::exception&) {
    }
    picture.Draw(bmp.Canvas(), Rect(0, 0, 40, 40));
    return 0;
  }
  static TImageList images(8, 8);
  if (images.Count() == 0) images.Add(&bmp);
  THTMLPictureCache cache;
  const bool wrap = (mode & 1u) != 0;
  switch (mode / 2) {
    case 0:
      Render(bmp.Canvas(), in, Rect(0, 0, 240, 80), false, false, wrap, &images, &cache);
      break;
    case 1:
      Render(bmp.Canvas(), in, Rect(2, 2, 30, 20), false, true, wrap, &images, &cache);
      break;
    default:
      Render(bmp.Canvas(), in, Rect(0, 0, 240, 80), true, false, wrap, &images, &cache);
  }
  return 0;
}
