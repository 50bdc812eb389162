/*
 * A fixture for renderer tests: SetUp paints a 600 by 400 bitmap white, sets a black fixed-pitch
 * font, and measures one character's width into cw and one line's height into lh. run sends a
 * markup, a frame and a mode through HTMLDrawEx and returns its results in an HtmlRun. ink and
 * like then count the pixels it drew.
 */
#pragma once
// Runs the formatted-text renderer on a bitmap with a fixed-pitch font, so sizes read as
// character counts.
#include <string>

#include "gridbase/EsgHTMLE.h"
#include "gridbase/PictureContainer.h"
#include "platform/imglist.h"
#include "tests/support/fixture.h"

struct HtmlRun {
  bool result = false;
  std::string anchor, strip, focus, hint;
  int xsize = 0, ysize = 0, links = 0, mouseLink = -1;
  TRect hover, control;
  std::string cid, cv, ct;
};

enum class HtmlMode { Draw, Measure, HitTest };

class HtmlCanvasTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    bmp.SetSize(600, 400);
    c = bmp.Canvas();
    c->Brush()->setColor(clWhite);
    c->FillRect(Rect(0, 0, 600, 400));
    c->Font()->setName("Liberation Mono");
    // 20 pixels high: every character 12 pixels wide.
    c->Font()->setSize(15);
    c->Font()->setColor(clBlack);
    // Measured after the font is set, so they match it; "gh" spans both ascender and descender.
    cw = c->TextWidth("x");
    lh = c->TextHeight("gh");
  }

  HtmlRun run(const std::string& s, TRect fr, HtmlMode mode, int x = -1, int y = -1,
              bool wrap = false, TCustomImageList* images = nullptr,
              THTMLPictureCache* cache = nullptr, TPictureContainer* pc = nullptr,
              const std::string& cid = {}) {
    HtmlRun o;
    o.cid = cid;
    // mode sets at most one of the two flags: HitTest sets the first, Measure the second, and Draw
    // neither.
    o.result =
        HTMLDrawEx(c, s, fr, images, x, y, -1, -1, 1, mode == HtmlMode::HitTest,
                   mode == HtmlMode::Measure, false, false, true, false, wrap, false, 1.0, clBlue,
                   clNone, clNone, clGray, o.anchor, o.strip, o.focus, o.hint, o.xsize, o.ysize,
                   o.links, o.mouseLink, o.hover, o.control, o.cid, o.cv, o.ct, cache, pc, nullptr);
    return o;
  }

  TColor px(int x, int y) { return c->Pixels(x, y); }
  // Pixels in r darker than mid grey (text ink on white).
  int ink(const TRect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const TColor p = px(x, y);
        // A sum below 384 means a mean below 128, so black counts while white and exact mid grey
        // do not.
        if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 128) ++n;
      }
    return n;
  }
  // Pixels in r whose colour is near col.
  int like(const TRect& r, TColor col) {
    int n = 0;
    // Strict on both sides, so a channel counts when it is within 69 of col's: against 255, a
    // value of 186 counts and 185 does not.
    auto near = [](int a, int b) { return a > b - 70 && a < b + 70; };
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const TColor p = px(x, y);
        if (near(GetRValue(p), GetRValue(col)) && near(GetGValue(p), GetGValue(col)) &&
            near(GetBValue(p), GetBValue(col)))
          ++n;
      }
    return n;
  }

  TBitmap bmp;
  TCanvas* c = nullptr;
  int cw = 0;
  int lh = 0;
};
