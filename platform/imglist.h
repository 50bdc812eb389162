#pragma once
// TImageList: a list of equally sized images drawn by index, as grids and formatted text use
// for their small pictures.
#include <QImage>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/freenotify.h"
#include "platform/graphics.h"

class TCustomImageList : public TComponent {
 public:
  explicit TCustomImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changing the size empties the list.
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }
  // Adds the bitmap, scaled to the list's size; its transparent colour (when set) becomes
  // transparent. Returns the new image's index.
  int Add(const TBitmap* image);
  void Delete(int index);
  void Clear() { images_.clear(); }
  // Draws image index with its top-left corner at (x, y); a disabled image is drawn greyed.
  // An index outside the list draws nothing.
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
  // The image as a bitmap of the list's size; false for an index outside the list.
  bool GetBitmap(int index, TBitmap* bitmap) const;
  // Those that keep a reference to the list forget it when it goes.
  TFreeNotifier FreeNotifier;

 private:
  int width_;
  int height_;
  std::vector<QImage> images_;
};

class TImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
};
