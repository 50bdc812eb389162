#pragma once
// The picture of a speed button: NumGlyphs pictures of equal width side by side, for the button
// up, disabled, down and held down, drawn centred on the button's face.
#include <memory>
#include <string>

#include "platform/graphics.h"

class TCanvas;

class TButtonGlyph {
 public:
  // Null while no picture is set.
  const TBitmap* Glyph() const { return FBitmap.get(); }
  // A null or empty bitmap clears the picture.
  void setGlyph(const TBitmap* b);
  // A picture of the program's resources; a missing one clears the picture.
  void LoadNamed(const std::string& name);
  int NumGlyphs() const { return FNumGlyphs; }
  void setNumGlyphs(int n) { FNumGlyphs = n < 1 ? 1 : n > 4 ? 4 : n; }
  bool Empty() const { return !FBitmap || FBitmap->Empty(); }
  // Centred in r (at its left or top edge when wider or higher), one pixel right and down when
  // the button is down.
  void Draw(TCanvas& canvas, const TRect& r, bool down, bool enabled) const;

 private:
  std::unique_ptr<TBitmap> FBitmap;
  int FNumGlyphs = 1;
};
