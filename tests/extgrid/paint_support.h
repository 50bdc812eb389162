#pragma once
// Offscreen rendering of the advanced grid with pixel probes. Set MARBOLINEX_GRID_PNG to a file
// name to keep the last picture.
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "tests/extgrid/support.h"

class ExtGridPaintTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 400, 200);
    grid->setBorderStyle(gbsNone);
    grid->setColor(clWhite);
    grid->setFixedColor(0xD8E9EC);
    grid->setDefaultColWidth(80);
    grid->setDefaultRowHeight(24);
    grid->setColCount(4);
    grid->setRowCount(6);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  }
  QImage shot() {
    QImage img = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* png = std::getenv("MARBOLINEX_GRID_PNG")) img.save(png);
    return img;
  }
  static TColor at(const QImage& img, int x, int y) { return fromQColor(img.pixelColor(x, y)); }
  // Pixels inside r that satisfy the test.
  static int count(const QImage& img, const TRect& r, const std::function<bool(TColor)>& test) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += test(at(img, x, y)) ? 1 : 0;
    return n;
  }
  static int count(const QImage& img, const TRect& r, TColor c) {
    return count(img, r, [c](TColor p) { return p == c; });
  }
};
