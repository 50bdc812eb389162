// The progress bar's value text: a printf-like format with one number.
#include <QImage>

#include "gridbase/drawutil.h"
#include "platform/graphics.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  std::string_view in = fuzz::Bytes(data, size);
  // The first byte becomes the number and is split off, and the rest is the format text;
  // subtracting 64 below spreads the value from -64 to 191.
  const unsigned value = fuzz::Choice(in, 256);
  static TBitmap bmp;
  static bool sized = false;
  // The bitmap is static, so it is sized only on the first input.
  if (!sized) {
    bmp.setWidth(120);
    bmp.setHeight(40);
    sized = true;
  }
  DrawProgressLin(bmp.Canvas(), Rect(0, 0, 120, 40), clBlue, clWhite, clYellow, clBlack,
                  static_cast<double>(value) - 64, 0, 0, 0, 100, std::string(in), clRed, false);
  return 0;
}
