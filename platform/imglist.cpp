/*
 * Holds images of one fixed size as transparent premultiplied QImages; Add scales a bitmap into
 * that size, Draw paints one by index, greyed when disabled, and GetBitmap gives one back as a
 * bitmap.
 */
#include "platform/imglist.h"

#include <QPainter>

void TCustomImageList::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  // Stored images keep the old size, so they are dropped.
  images_.clear();
}

int TCustomImageList::Add(const TBitmap* image) {
  QImage img(width_, height_, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  if (image && !image->Empty()) {
    QImage src = image->image().convertToFormat(QImage::Format_ARGB32);
    if (image->Transparent()) {
      // Only the colour channels are compared, so a pixel matching the key is cleared to fully
      // transparent whatever its alpha.
      const QRgb key = toQColor(image->TransparentColor()).rgb() & 0xFFFFFF;
      for (int y = 0; y < src.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(src.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
          if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
      }
    }
    QPainter p(&img);
    // The source is stretched over the whole cell; an empty or missing bitmap still adds a blank,
    // transparent image.
    p.drawImage(QRect(0, 0, width_, height_), src);
  }
  images_.push_back(img);
  return Count() - 1;
}

void TCustomImageList::Delete(int index) {
  if (index >= 0 && index < Count()) images_.erase(images_.begin() + index);
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
  if (!canvas || index < 0 || index >= Count()) return;
  QImage img = images_[static_cast<size_t>(index)];
  if (!enabled) {
    QImage grey = img.convertToFormat(QImage::Format_Grayscale8).convertToFormat(img.format());
    // The grey copy takes back the original's alpha, so transparent parts stay transparent.
    grey.setAlphaChannel(img.convertToFormat(QImage::Format_Alpha8));
    img = grey;
  }
  canvas->DrawImage(Rect(x, y, x + width_, y + height_), img);
}

bool TCustomImageList::GetBitmap(int index, TBitmap* bitmap) const {
  if (!bitmap || index < 0 || index >= Count()) return false;
  bitmap->setImage(images_[static_cast<size_t>(index)]);
  return true;
}
