// The hint window: measuring, placing and painting formatted hint text.
#include "extgrid/display/HintWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "extgrid/ExtGrid.h"
#include "gridbase/EsgHTMLE.h"
#include "gridbase/ExtUtil.h"

namespace {
// Hint text through the formatted-text renderer, without pictures.
int hintText(TCanvas* cv, const std::string& hint, const TRect& r, bool measure, int& height) {
  // HTMLDrawEx fills all of these outputs, but only the width and the height are used.
  std::string anchor, strip, focus, title, cid, cv_, ct;
  int w = 0, links = 0, mouseLink = -1;
  TRect hover, control;
  // The call gets no picture list, renders links in blue and returns the width it reports; the
  // height comes back through the reference.
  HTMLDrawEx(cv, hint, r, nullptr, -1, -1, -1, -1, 1, false, measure, false, false, true, false,
             true, false, 1.0, clBlue, clNone, clNone, clGray, anchor, strip, focus, title, w,
             height, links, mouseLink, hover, control, cid, cv_, ct, nullptr, nullptr, nullptr);
  return w;
}
}  // namespace

THTMLHintWindow::THTMLHintWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
}

TSize THTMLHintWindow::measure(int maxWidth, const std::string& hint) {
  TBitmap scratch;
  // A 1x1 bitmap only provides a canvas with font metrics to measure against.
  scratch.SetSize(1, 1);
  TCanvas* cv = scratch.Canvas();
  TRect r = Rect(0, 0, maxWidth, 0);
  if (TextType(hint, true) == ttUnicode) {
    cv->Font()->setName(WideHintFontName);
    // Unicode hints are measured as one line, and only their height is used; the width is always
    // reported as maxWidth.
    cv->DrawTextW(DecodeWideStr(hint), r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return {maxWidth, r.Bottom - r.Top};
  }
  // A rect 0x3FFF tall keeps the measured height from being capped.
  r.Bottom = 0x3FFF;
  int h = 0;
  const int w = hintText(cv, hint, r, true, h);
  return {w, h};
}

void THTMLHintWindow::ActivateHint(const TRect& Rect, const std::string& AHint) {
  FCaption = AHint;
  const TSize s = measure(1008, AHint);
  FTextWidth = s.cx;
  FTextHeight = s.cy;
  // 16 px of width and 4 px of height are added around the text.
  const int w = FTextWidth + 16;
  const int h = FTextHeight + 4;
  int left = Rect.Left;
  int top = Rect.Top;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    const int right = desk.x() + desk.width();
    const int bottom = desk.y() + desk.height();
    // The window is kept inside the primary screen's right and bottom edges with 2 px to spare; it
    // is never moved at the left or top.
    if (left + w > right) left = right - w - 2;
    if (top + h > bottom) top = bottom - h - 2;
  }
  setGeometry(left, top, w, h);
  show();
  raise();
  update();
}

TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const std::string& AHint) {
  const TSize s = measure(MaxWidth, AHint);
  return {0, 0, s.cx, s.cy};
}

void THTMLHintWindow::paintEvent(QPaintEvent*) {
  TCanvas cv(this);
  const TRect r = Rect(0, 0, width(), height());
  cv.Brush()->setColor(FColor);
  cv.FillRect(r);
  cv.Pen()->setColor(clBtnHighlight);
  cv.MoveTo(r.Left, r.Bottom - 2);
  cv.LineTo(r.Left, r.Top);
  cv.LineTo(r.Right - 1, r.Top);
  cv.Pen()->setColor(clBtnShadow);
  cv.MoveTo(r.Left, r.Bottom - 1);
  cv.LineTo(r.Right - 1, r.Bottom - 1);
  cv.LineTo(r.Right - 1, r.Top - 1);
  const int th = FTextHeight + 8;
  // The text rect is centred vertically. For example, a height of 24 with text 20 tall gives th =
  // 28 and top = (24 - 28) / 2 + 4 = 2.
  TRect t = Rect(4, (r.Bottom - th) / 2 + 4, r.Right - 4, (r.Bottom - th) / 2 + 4 + FTextHeight);
  cv.Brush()->setStyle(bsClear);
  cv.Font()->setColor(clInfoText);
  if (TextType(FCaption, true) == ttUnicode) {
    cv.Font()->setName(WideHintFontName);
    cv.DrawTextW(DecodeWideStr(FCaption), t, DT_SINGLELINE | DT_NOPREFIX);
  } else {
    int h = 0;
    hintText(&cv, FCaption, t, false, h);
  }
  cv.Release();
}
