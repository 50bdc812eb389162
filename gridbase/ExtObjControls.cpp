/*
 * Implements the grid's floating arrow markers, the caption button that follows a dragged header,
 * a flat or framed push/check button, and the gradient and colour-scheme helpers. TExtGridButton
 * keeps its look in FState, FDown and FMouseInControl. The mouse handlers and setDown change these
 * and request a repaint, and paintEvent reads them to pick colours, offsets and the glyph through
 * chosenGlyph and CalcLayout. Buttons that share a parent and a nonzero group index coordinate
 * through broadcast, which calls buttonPressed on each sibling. setLook copies one row of kLooks
 * into the colour fields, and themeAdapt picks that row from ExtObj::CurrentXPTheme.
 */
#include "gridbase/ExtObjControls.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "gridbase/EsgHTMLE.h"
#include "gridbase/drawutil.h"
#include "gridbase/themes.h"
#include "platform/codepage.h"
#include "platform/menus.h"

// ---- arrow windows ----

namespace {
// Returns a seven-point outline inside an 11 x 11 box for each direction; arrRight and any other
// value take the default branch.
std::vector<TPoint> arrowOutline(TArrowDirection d) {
  switch (d) {
    case arrUp:
      return {{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}};
    case arrDown:
      return {{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}};
    case arrLeft:
      return {{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}};
    default:
      return {{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}};
  }
}
}  // namespace

TArrowWindow::TArrowWindow(QWidget* Owner, TArrowDirection Direction)
    : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint),
      FDir(Direction),
      FArrow(arrowOutline(Direction)) {
  // The window shows without being activated, so the widget under it keeps focus.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(11, 11);
  QPolygon poly;
  for (const TPoint& p : FArrow) poly << QPoint(p.X, p.Y);
  // The mask clips the window to the arrow polygon, so the full-rectangle fill in paintEvent is
  // visible only inside the outline.
  setMask(QRegion(poly, Qt::WindingFill));
  hide();
}

void TArrowWindow::paintEvent(QPaintEvent*) {
  TCanvas cv(this);
  cv.Brush()->setColor(clLime);
  cv.Pen()->setColor(clLime);
  // The whole client area is filled; the mask set in the constructor gives the arrow its shape.
  cv.FillRect(Rect(0, 0, width(), height()));
  cv.Release();
}

// ---- the button that follows a dragged column header ----

TPopupButton::TPopupButton(QWidget* Owner)
    : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // A disabled widget receives no mouse input, so the button cannot be clicked while it follows
  // the drag.
  setEnabled(false);
  hide();
}

void TPopupButton::setCaption(const std::string& v) {
  FCaption = v;
  update();
}

void TPopupButton::setFlat(bool v) {
  FFlat = v;
  update();
}

void TPopupButton::paintEvent(QPaintEvent*) {
  TCanvas cv(this);
  TRect r = Rect(0, 0, width(), height());
  cv.Brush()->setColor(clBtnFace);
  cv.FillRect(r);
  // A framed button gets a one-pixel raised edge, white at top-left and grey at bottom-right; r
  // then shrinks by one so the gradient stays inside that edge.
  if (!FFlat) {
    cv.Pen()->setColor(clWhite);
    cv.MoveTo(r.Left, r.Bottom - 1);
    cv.LineTo(r.Left, r.Top);
    cv.LineTo(r.Right - 1, r.Top);
    cv.Pen()->setColor(clGray);
    cv.LineTo(r.Right - 1, r.Bottom - 1);
    cv.LineTo(r.Left, r.Bottom - 1);
    InflateRect(r, -1, -1);
  }
  DrawVistaGradient(&cv, r, GradFrom, GradTo, GradMirrorFrom, GradMirrorTo, true, clNone, false,
                    true);
  cv.Brush()->setStyle(bsClear);
  // A caption with no closing tag is drawn as plain centred text, cut with an ellipsis. Any "</"
  // sends it to the HTML renderer together with the image list.
  if (FCaption.find("</") == std::string::npos) {
    TRect t = r;
    cv.DrawText(FCaption, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  } else {
    // These out-values of HTMLDrawEx are required by its signature; this caller reads none of
    // them.
    std::string anchor, strip, focusAnchor, hint, cid, cv2, ct;
    int xs = 0, ys = 0, links = 0, ml = -1;
    TRect hover, control;
    HTMLDrawEx(&cv, FCaption, r, FImages, -1, -1, -1, -1, 1, false, false, false, false, true,
               false, true, false, 1.0, clBlue, clNone, clNone, clGray, anchor, strip, focusAnchor,
               hint, xs, ys, links, ml, hover, control, cid, cv2, ct, nullptr, nullptr, this);
  }
  cv.Release();
}

// ---- the grid button ----

namespace {
// One colour preset; setLook copies each field into the button member of the matching name.
struct LookColours {
  TColor color, colorTo, hot, hotTo, down, downTo, checked, checkedTo, borderDown, borderHot;
};

// Seven presets indexed by Look; setLook rejects indexes outside 0..6 before it reads this table.
const LookColours kLooks[7] = {
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A,
     0xC3CECE},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000,
     0x000000},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000,
     0x000000},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000,
     0x000000},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080,
     0x808080},
};

// Fills R in Color, or in 16 horizontal bands to ColorTo; an outline in Border unless clNone.
void fillButton(TCanvas* c, const TRect& r, TColor from, TColor to, TColor border) {
  // With no end colour the fill is solid, and the border is drawn by FrameRect in the brush
  // colour. Otherwise DrawGradient paints 16 horizontal bands top to bottom (Direction false) and
  // outlines them in border.
  if (to == clNone) {
    c->Brush()->setStyle(bsSolid);
    c->Brush()->setColor(from);
    c->FillRect(r);
    if (border != clNone) {
      c->Brush()->setColor(border);
      c->FrameRect(r);
    }
    return;
  }
  ExtObj::DrawGradient(c, from, to, border, 16, r, false);
}

// Grows r by one so the outline lands on the pixel ring that paintEvent removed. The clear brush
// makes RoundRect stroke only, and the solid brush is restored for later fills.
void roundedBorder(TCanvas* c, TRect r, TColor border) {
  if (border == clNone) return;
  InflateRect(r, 1, 1);
  c->Brush()->setStyle(bsClear);
  c->Pen()->setColor(border);
  c->RoundRect(r.Left, r.Top, r.Right, r.Bottom, 8, 8);
  c->Brush()->setStyle(bsSolid);
}
}  // namespace

TExtGridButton::TExtGridButton(QWidget* Owner) : QWidget(Owner) {
  // Default size; a later resize by the owner overrides it.
  resize(23, 22);
  setMouseTracking(true);
}

TExtGridButton::~TExtGridButton() = default;

bool TExtGridButton::inside(int X, int Y) const {
  return X >= 0 && X < width() && Y >= 0 && Y <= height();
}

void TExtGridButton::setCaption(const std::string& v) {
  FCaption = v;
  update();
}

void TExtGridButton::setMargin(int Value) {
  // -1 is accepted and tells CalcLayout to compute the margin itself.
  if (Value < -1) return;
  FMargin = Value;
  update();
}

void TExtGridButton::setSpacing(int Value) {
  FSpacing = Value;
  update();
}

void TExtGridButton::setLayout(TButtonLayout Value) {
  FLayout = Value;
  update();
}

void TExtGridButton::setGlyph(const TBitmap& Value) {
  FGlyph.Assign(Value);
  // The disabled glyph is derived only when none exists. Each pixel becomes grey: the average of
  // its channels halved, plus 96, so every value lies in 96..223. For example, black gives 96, and
  // white gives 765/3 = 255, then 127 + 96 = 223.
  if (FGlyphDisabled.Empty() && !FGlyph.Empty()) {
    FGlyphDisabled.Assign(FGlyph);
    QImage img = FGlyph.image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        const int g = ((qRed(p) + qGreen(p) + qBlue(p)) / 3) / 2 + 96;
        img.setPixel(x, y, qRgb(g, g, g));
      }
    FGlyphDisabled.setImage(img);
  }
  // The shade is rebuilt so it matches the new glyph.
  if (FShaded) makeShade();
  update();
}

void TExtGridButton::setGlyphHot(const TBitmap& Value) {
  FGlyphHot.Assign(Value);
  update();
}

void TExtGridButton::setGlyphDown(const TBitmap& Value) {
  FGlyphDown.Assign(Value);
  update();
}

void TExtGridButton::setGlyphDisabled(const TBitmap& Value) {
  FGlyphDisabled.Assign(Value);
  update();
}

void TExtGridButton::setShaded(bool Value) {
  FShaded = Value;
  if (Value) makeShade();
  update();
}

// A grey silhouette of the glyph: its opaque pixels grey, the key colour kept.
void TExtGridButton::makeShade() {
  if (FGlyph.Empty()) return;
  const QImage src = FGlyph.image().convertToFormat(QImage::Format_RGB32);
  // The bottom-left pixel is the key colour. Pixels equal to it are kept, and every other pixel
  // becomes 0x808080.
  const QRgb key = src.pixel(0, src.height() - 1);
  QImage img = src;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (src.pixel(x, y) != key) img.setPixel(x, y, qRgb(0x80, 0x80, 0x80));
  FGlyphShade.setImage(img);
}

void TExtGridButton::setLook(int Value) {
  // Only preset 0 is rounded. Every preset clears BorderColor and forces Flat on.
  if (Value < 0 || Value > 6) return;
  const LookColours& l = kLooks[Value];
  FLook = Value;
  Color = l.color;
  ColorTo = l.colorTo;
  ColorHot = l.hot;
  ColorHotTo = l.hotTo;
  ColorDown = l.down;
  ColorDownTo = l.downTo;
  ColorChecked = l.checked;
  ColorCheckedTo = l.checkedTo;
  BorderDownColor = l.borderDown;
  BorderHotColor = l.borderHot;
  BorderColor = clNone;
  Rounded = Value == 0;
  Flat = true;
  update();
}

void TExtGridButton::themeAdapt() {
  switch (ExtObj::CurrentXPTheme()) {
    case ExtObj::xpBlue:
      setLook(2);
      break;
    case ExtObj::xpGreen:
      setLook(3);
      break;
    case ExtObj::xpGray:
      setLook(4);
      break;
    // xpNone and any scheme not listed here fall back to preset 1.
    default:
      setLook(1);
      break;
  }
}

void TExtGridButton::setAutoThemeAdapt(bool Value) {
  FAutoThemeAdapt = Value;
  // Switching on applies the scheme at once; switching off keeps the current colours.
  if (Value) themeAdapt();
}

void TExtGridButton::setDown(bool Value) {
  // An ungrouped push button cannot stay down, so the request becomes false. Check buttons only
  // toggle, without touching the group.
  if (FGroupIndex == 0 && FStyle != tasCheck) Value = false;
  if (FStyle == tasCheck) {
    FDown = Value;
    update();
    return;
  }
  if (Value == FDown) return;
  // A grouped button that is down cannot release itself unless FAllowAllUp is set; otherwise it is
  // released only by a sibling's buttonPressed.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  if (Value) {
    if (FState == bsUp) update();
    FState = bsExclusive;
    // Going down broadcasts so that a sibling that is already down releases.
    broadcast();
  } else {
    FState = bsUp;
    update();
  }
}

void TExtGridButton::setGroupIndex(int Value) {
  FGroupIndex = Value;
  // Siblings get the new group. buttonPressed copies the sender's FAllowAllUp, so the whole group
  // takes the latest value.
  broadcast();
}

void TExtGridButton::setAllowAllUp(bool Value) {
  FAllowAllUp = Value;
  broadcast();
}

// The other buttons of the group under the same parent hear of this one.
void TExtGridButton::broadcast() {
  // Group 0 means no group. Only direct children of the parent are visited, and dynamic_cast skips
  // widgets that are not grid buttons.
  if (FGroupIndex == 0 || !parentWidget()) return;
  for (QObject* o : parentWidget()->children())
    if (auto* b = dynamic_cast<TExtGridButton*>(o); b && b != this) b->buttonPressed(this);
}

void TExtGridButton::buttonPressed(TExtGridButton* Sender) {
  // A button in a different group ignores the call. FAllowAllUp is copied even when nothing is
  // released.
  if (Sender->FGroupIndex != FGroupIndex) return;
  if (Sender->FDown && FDown) {
    FDown = false;
    FState = bsUp;
    update();
  }
  FAllowAllUp = Sender->FAllowAllUp;
}

void TExtGridButton::Click() {
  if (OnClick) OnClick(this);
}

void TExtGridButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  const QPoint p = e->position().toPoint();
  // The rightmost 12 pixels are the drop-down part. A press there resets the look, fires
  // OnDropDown and pops the menu at the bottom-left corner. FDragging stays false, so the matching
  // release does nothing.
  if (DropDownButton && p.x() >= width() - 12) {
    FState = bsUp;
    FMouseInControl = false;
    repaint();
    if (OnDropDown) OnDropDown(this);
    if (DropDownMenu) {
      const QPoint at = mapToGlobal(QPoint(0, height()));
      DropDownMenu->Popup(at.x(), at.y());
    }
    return;
  }
  // A grouped button that is already down keeps bsExclusive, while a check button always shows
  // pressed.
  if (!FDown || FStyle == tasCheck) {
    FState = bsDown;
    update();
  }
  // Marks a press in progress, which mouseMoveEvent and mouseReleaseEvent require.
  FDragging = true;
}

void TExtGridButton::mouseMoveEvent(QMouseEvent* e) {
  if (!FDragging) return;
  const QPoint p = e->position().toPoint();
  // While held, a down button shows exclusive; otherwise it shows pressed only while the pointer
  // is inside. A check button that is down stays bsDown.
  TButtonState s = FDown ? bsExclusive : (inside(p.x(), p.y()) ? bsDown : bsUp);
  if (FStyle == tasCheck && FDown) s = bsDown;
  if (s != FState) {
    FState = s;
    update();
  }
}

void TExtGridButton::mouseReleaseEvent(QMouseEvent* e) {
  if (!FDragging || e->button() != Qt::LeftButton) return;
  FDragging = false;
  const QPoint p = e->position().toPoint();
  const bool in = inside(p.x(), p.y());
  // An ungrouped check button toggles only when released inside, and a push button simply returns
  // to up.
  if (FGroupIndex == 0) {
    FState = bsUp;
    FMouseInControl = false;
    if (FStyle == tasCheck && in) FDown = !FDown;
    if (in) update();
  } else {
    // setDown(!FDown) does nothing for a down button without FAllowAllUp, so such a button stays
    // down. A release outside restores the look from FDown.
    if (in)
      setDown(!FDown);
    else
      FState = FDown ? bsExclusive : bsUp;
    update();
  }
  if (in) Click();
  // The hot flag is refreshed from the real pointer position, because enter and leave did not
  // update it during the drag.
  FMouseInControl = underMouse();
}

void TExtGridButton::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click is reported only while the button is down.
  if (FDown && OnDblClick) OnDblClick(this);
  QWidget::mouseDoubleClickEvent(e);
}

void TExtGridButton::enterEvent(QEnterEvent*) {
  // Hot tracking applies only to flat, enabled buttons that are not being dragged; OnMouseEnter
  // fires in every case.
  if (Flat && isEnabled() && !FDragging) {
    FMouseInControl = true;
    repaint();
  }
  if (OnMouseEnter) OnMouseEnter(this);
}

void TExtGridButton::leaveEvent(QEvent*) {
  if (!FDragging) {
    FMouseInControl = false;
    update();
  }
  if (OnMouseLeave) OnMouseLeave(this);
}

void TExtGridButton::changeEvent(QEvent* e) {
  // Enabled state and font change the glyph, the colours and the text size, so the button
  // repaints.
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
  QWidget::changeEvent(e);
}

// Glyph priority is disabled, then pressed (down or exclusive), then hot, then normal. Each falls
// back to FGlyph when its own glyph is empty, and the result is nullptr when that is empty too.
const TBitmap* TExtGridButton::chosenGlyph() const {
  const TBitmap* g = &FGlyph;
  if (!isEnabled()) {
    if (!FGlyphDisabled.Empty()) g = &FGlyphDisabled;
  } else if (FState == bsDown || FState == bsExclusive) {
    if (!FGlyphDown.Empty()) g = &FGlyphDown;
  } else if (FMouseInControl && !FGlyphHot.Empty()) {
    g = &FGlyphHot;
  }
  return g->Empty() ? nullptr : g;
}

// The cross axis is centred, and margin and spacing are placed along the layout axis. For example,
// with glyph-left, width 23, a 16-pixel glyph, no caption and margin -1: spacing becomes 0, margin
// becomes (23 - 16 + 1) / 2 = 4, and the glyph sits at x = 4.
void TExtGridButton::CalcLayout(const TRect& R, TPoint& GlyphPos, TRect& TextBounds) {
  const int cx = R.Right - R.Left;
  const int cy = R.Bottom - R.Top;
  const TBitmap* glyph = chosenGlyph();
  const int gx = glyph ? glyph->Width() : 0;
  const int gy = glyph ? glyph->Height() : 0;
  const bool text = !FCaption.empty() && ShowCaption;
  const QFontMetrics fm(font());
  // Text width is clipped to the rectangle so that a long caption cannot push the glyph out.
  const int tx = text ? std::min(cx, fm.horizontalAdvance(toQ(FCaption))) : 0;
  const int ty = text ? fm.height() : 0;
  const bool across = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  TPoint g{0, 0}, t{0, 0};
  if (across) {
    g.Y = (cy - gy + 1) / 2;
    t.Y = (cy - ty + 1) / 2;
  } else {
    g.X = (cx - gx + 1) / 2;
    t.X = (cx - tx + 1) / 2;
  }
  // Spacing only separates two things, so it is 0 when either the glyph or the text is missing.
  int spacing = (tx == 0 || gx == 0) ? 0 : FSpacing;
  int margin = FMargin;
  const int c = across ? cx : cy;
  const int gl = across ? gx : gy;
  const int tl = across ? tx : ty;
  if (margin == -1 && spacing == -1) {
    margin = spacing = (c - gl - tl) / 3;
  } else if (margin == -1) {
    margin = (c - (gl + spacing + tl) + 1) / 2;
  } else if (spacing == -1) {
    spacing = (c - margin - gl - tl) / 2;
  }
  int gpos = 0, tpos = 0;
  // Glyph-left and glyph-top count from the start. The other layouts put the glyph margin pixels
  // from the end, with the text spacing pixels before it.
  if (FLayout == blGlyphLeft || FLayout == blGlyphTop) {
    gpos = margin;
    tpos = gpos + gl + spacing;
  } else {
    gpos = c - margin - gl;
    tpos = gpos - spacing - tl;
  }
  if (across) {
    g.X = gpos;
    t.X = tpos;
  } else {
    g.Y = gpos;
    t.Y = tpos;
  }
  GlyphPos = TPoint{g.X + R.Left, g.Y + R.Top};
  TextBounds = Rect(t.X + R.Left, t.Y + R.Top, t.X + R.Left + tx, t.Y + R.Top + ty);
}

void TExtGridButton::paintEvent(QPaintEvent*) {
  // Coming back from disabled restores the state: exclusive if grouped and down, up otherwise.
  if (isEnabled() && FState == bsDisabled) FState = (FDown && FGroupIndex) ? bsExclusive : bsUp;
  if (!isEnabled()) {
    FState = bsDisabled;
    FDragging = false;
  }
  // A check button that is down is always drawn pressed, whatever FState holds.
  const TButtonState drawn = (FStyle == tasCheck && FDown) ? bsDown : FState;
  TCanvas cv(this);
  TRect r = Rect(0, 0, width(), height());
  const bool hot = FMouseInControl && isEnabled();
  if (Flat) {
    // A flat button is inset by one unless it is square and has a down-border colour.
    if (BorderDownColor == clNone || Rounded) InflateRect(r, -1, -1);
    if (!hot) {
      if (FStyle == tasCheck && FDown) {
        // When not hot, a check button that is down uses the checked colours; every other button
        // uses the normal colours, with the down border while pressed.
        fillButton(&cv, r, ColorChecked, ColorCheckedTo,
                   BorderDownColor != clNone ? BorderDownColor : ColorChecked);
      } else {
        fillButton(&cv, r, Color, ColorTo,
                   Rounded ? clNone : (drawn == bsDown ? BorderDownColor : BorderColor));
        if (BorderColor != clNone) {
          if (Rounded) {
            roundedBorder(&cv, r, BorderColor);
          } else {
            cv.Brush()->setColor(BorderColor);
            cv.FrameRect(r);
          }
        }
      }
    } else {
      // When hot, the hot colours apply, replaced by the down colours while pressed or by the
      // checked colours for a check button that is down.
      TColor from = ColorHot, to = ColorHotTo, border = BorderHotColor;
      if (drawn == bsDown) {
        from = ColorDown;
        to = ColorDownTo;
        border = BorderDownColor;
      } else if (FStyle == tasCheck && FDown) {
        from = ColorChecked;
        to = ColorCheckedTo;
        border = BorderDownColor;
      }
      fillButton(&cv, r, from, to, Rounded ? clNone : border);
      if (Rounded) roundedBorder(&cv, r, border);
      // A separator line sits 12 pixels from the right edge, matching the drop-down hit area in
      // mousePressEvent.
      if (DropDownButton && border != clNone) {
        cv.Pen()->setColor(border);
        cv.MoveTo(r.Right - 12, r.Top);
        cv.LineTo(r.Right - 12, r.Bottom);
      }
    }
    InflateRect(r, -1, -1);
  } else {
    TRect f = r;
    const bool pressed = drawn == bsDown || drawn == bsExclusive;
    // A framed button uses the themed push-button part when IsWinXP, AutoXPStyle and
    // DrawThemedPart all succeed; otherwise it draws the classic frame control.
    if (!(ExtObj::IsWinXP() && AutoXPStyle &&
          DrawThemedPart(this, u"button", &cv, BP_PUSHBUTTON,
                         pressed ? PBS_PRESSED : (hot ? PBS_HOT : PBS_NORMAL), f)))
      cv.DrawFrameControl(f, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
  TPoint offset{0, 0};
  if (drawn == bsDown || drawn == bsExclusive) {
    // An exclusive button that is not hot-flat is refilled with the checked colours over the
    // one-pixel inset.
    if (drawn == bsExclusive && !(Flat && hot)) {
      TRect c = r;
      InflateRect(c, 1, 1);
      fillButton(&cv, c, ColorChecked, ColorCheckedTo, clNone);
    }
    // Framed pressed content moves by (1, 1). Flat hot shaded content lifts by (-1, -1) above its
    // shade.
    if (!Flat) offset = TPoint{1, 1};
  } else if (Flat && hot && FShaded) {
    offset = TPoint{-1, -1};
  }
  if (DropDownButton) {
    // The triangle is centred vertically in the 12-pixel part, and r is then narrowed so the
    // layout ignores that part.
    const int mid = r.Top + (r.Bottom - r.Top) / 2;
    cv.Brush()->setColor(cv.Font()->Color());
    cv.Pen()->setColor(cv.Font()->Color());
    cv.Polygon({{r.Right - 8, mid - 1}, {r.Right - 4, mid - 1}, {r.Right - 6, mid + 1}});
    r.Right -= 12;
  }
  TPoint gp;
  TRect tb;
  CalcLayout(r, gp, tb);
  gp.X += offset.X;
  gp.Y += offset.Y;
  OffsetRect(tb, offset.X, offset.Y);
  if (const TBitmap* g = chosenGlyph()) {
    // Without a caption the glyph goes to the top-left of r, replacing the position from
    // CalcLayout.
    if (FCaption.empty()) gp = TPoint{r.Left, r.Top};
    // The shade is drawn first so the glyph covers it, shifted 2 pixels when there is a caption.
    if (hot && FShaded && isEnabled() && drawn != bsDown && !FGlyphShade.Empty()) {
      TBitmap shade;
      shade.Assign(FGlyphShade);
      shade.setTransparent(true);
      const int d = FCaption.empty() ? 0 : 2;
      cv.Draw(gp.X + d, gp.Y + d, &shade);
    }
    TBitmap see;
    see.Assign(*g);
    see.setTransparent(true);
    cv.Draw(gp.X, gp.Y, &see);
  }
  if (ShowCaption && !FCaption.empty()) {
    // Cancels the (-1, -1) lift for the text, so only the glyph rises: the net shift is 0.
    if (Flat && hot && FShaded && drawn == bsUp) OffsetRect(tb, 1, 1);
    cv.Brush()->setStyle(bsClear);
    // Disabled text is embossed: a highlight copy shifted by (1, 1), then the main text in the
    // shadow colour.
    if (!isEnabled()) {
      TRect h = tb;
      OffsetRect(h, 1, 1);
      cv.Font()->setColor(clBtnHighlight);
      cv.DrawText(FCaption, h, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      cv.Font()->setColor(clBtnShadow);
    }
    cv.DrawText(FCaption, tb, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  cv.Release();
}

// ---- support routines ----

namespace ExtObj {

bool IsWinXP() {
  // Every platform the program runs on has the newer look.
  return true;
}

XPColorScheme CurrentXPTheme() {
  // Returns xpNone when there is no theme support or the name query fails. Only the colour-scheme
  // name is compared.
  if (!IsWinXP() || !ThemesActive() || !GetCurrentThemeName) return xpNone;
  char16_t file[256] = {}, colour[256] = {}, size[256] = {};
  // 255 is passed for 256-element zeroed buffers, so each buffer keeps a terminating zero.
  if (GetCurrentThemeName(file, 255, colour, 255, size, 255) != S_OK) return xpNone;
  const std::u16string name(colour);
  if (name == u"NormalColor") return xpBlue;
  if (name == u"HomeStead") return xpGreen;
  if (name == u"Metallic") return xpGray;
  return xpNone;
}

void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, TColor PenColor, int Steps,
                  const TRect& R, bool Direction) {
  // Steps of 0 are treated as 1 to avoid dividing by zero.
  if (Steps == 0) Steps = 1;
  const TColor from = ColorToRGB(FromColor);
  const TColor to = ColorToRGB(ToColor);
  // TColor holds red in the low byte, then green, then blue.
  const int fr = from & 0xFF, fg = (from >> 8) & 0xFF, fb = (from >> 16) & 0xFF;
  const double dr = static_cast<double>((to & 0xFF) - fr) / Steps;
  const double dg = static_cast<double>(((to >> 8) & 0xFF) - fg) / Steps;
  const double db = static_cast<double>(((to >> 16) & 0xFF) - fb) / Steps;
  const double band = static_cast<double>(Direction ? R.Right - R.Left : R.Bottom - R.Top) / Steps;
  Canvas->Brush()->setStyle(bsSolid);
  for (int i = 0; i < Steps; ++i) {
    // Band i takes from plus i steps, so the last band stops one step short of ToColor. For
    // example, red from 0 to 160 in 16 steps gives dr = 10, and the last band is 150.
    const int r = fr + static_cast<int>(std::lround(i * dr));
    const int g = fg + static_cast<int>(std::lround(i * dg));
    const int b = fb + static_cast<int>(std::lround(i * db));
    const TColor c = static_cast<TColor>(r | (g << 8) | (b << 16));
    Canvas->Pen()->setColor(c);
    Canvas->Brush()->setColor(c);
    const int start = static_cast<int>(std::lround(i * band));
    // Each band is one pixel longer than its share, so bands overlap and rounding leaves no gaps.
    // For example, a height of 32 with 16 steps gives band 2.0 and 3-pixel rectangles.
    const int len = static_cast<int>(std::lround(band)) + 1;
    if (Direction)
      Canvas->Rectangle(R.Left + start, R.Top, R.Left + start + len, R.Bottom);
    else
      Canvas->Rectangle(R.Left, R.Top + start, R.Right, R.Top + start + len);
  }
  if (PenColor != clNone) {
    Canvas->Pen()->setColor(PenColor);
    // A clear brush makes Rectangle stroke only, and solid is restored afterwards.
    Canvas->Brush()->setStyle(bsClear);
    Canvas->Rectangle(R);
    Canvas->Brush()->setStyle(bsSolid);
  }
}

}  // namespace ExtObj
