// The picture of a speed button.
#include "gridbase/SpeedGlyph.h"

#include <QtGlobal>

#include "platform/canvas.h"

// Makes the pictures of the static library's resources known to Qt.
static void initGridbaseResources() {
  Q_INIT_RESOURCE(gridbase);
}

void TButtonGlyph::setGlyph(const TBitmap* b) {
  if (!b || b->Empty()) {
    FBitmap.reset();
    return;
  }
  // An existing bitmap object is reused and the source is copied into it with Assign, so the
  // caller keeps b and can change or free it afterwards.
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  FBitmap->Assign(*b);
}

void TButtonGlyph::LoadNamed(const std::string& name) {
  initGridbaseResources();
  // Loading goes into a separate bitmap first, so the current picture is replaced only after a
  // successful load; a missing resource clears it, and any other exception leaves the old picture
  // in place.
  auto b = std::make_unique<TBitmap>();
  try {
    b->LoadFromResourceName(name);
  } catch (const EResNotFound&) {
    FBitmap.reset();
    return;
  }
  FBitmap = std::move(b);
}

void TButtonGlyph::Draw(TCanvas& canvas, const TRect& r, bool down, bool enabled) const {
  if (Empty()) return;
  const int w = FBitmap->Width() / FNumGlyphs;
  const int h = FBitmap->Height();
  // Chooses the strip cell: 0 normally, 1 when disabled and there are at least two cells, 2 when
  // down and there are at least three. Example: a 48-pixel-wide strip with FNumGlyphs 3, disabled,
  // gives w 16 and source pixels 16 to 32.
  int index = 0;
  if (!enabled && FNumGlyphs > 1)
    index = 1;
  else if (down && FNumGlyphs > 2)
    index = 2;
  const int rw = r.Right - r.Left;
  const int rh = r.Bottom - r.Top;
  int x = r.Left + (w < rw ? (rw - w) / 2 : 0);
  int y = r.Top + (h < rh ? (rh - h) / 2 : 0);
  if (down) {
    ++x;
    ++y;
  }
  canvas.DrawPart(TRect{x, y, x + w, y + h}, FBitmap.get(), TRect{index * w, 0, index * w + w, h});
}
