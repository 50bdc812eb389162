/*
 * Draws on a Qt paint device through a QPainter that is begun lazily and ended by Release,
 * SetDevice or pixel reads. Pen, brush and font carry version numbers; prepare compares them, and
 * the kind of use last seen, so the painter's pen and brush are set again only when something
 * changed. The effective clip is a system region intersected with a user region, applied in device
 * pixels under an optional horizontal mirror. Recent pens, brushes and font measures are shared by
 * all canvases in small rings. Each drawing call ends by firing OnChange, and TCanvasStateSaver
 * puts pen, brush, font and user clip back on destruction.
 */
#include "platform/canvas.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/codepage.h"

namespace {

// TRect's Right and Bottom are exclusive: {2,3,10,8} becomes QRect(2,3,8,5), whose own right() is
// 9.
QRect qrect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

QString wideToQ(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Each listed pen mode maps to a raster op; pmCopy and every unlisted mode, such as pmBlack,
// pmWhite and pmNop, paint normally, and applyPen supplies their colour or drops the pen.
QPainter::CompositionMode penComposition(TPenMode m) {
  switch (m) {
    case pmXor:
      return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    case pmNot:
      return QPainter::RasterOp_NotDestination;
    case pmNotCopy:
      return QPainter::RasterOp_NotSource;
    case pmMerge:
      return QPainter::RasterOp_SourceOrDestination;
    case pmMask:
      return QPainter::RasterOp_SourceAndDestination;
    case pmNotMerge:
      return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmNotMask:
      return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmMaskPenNot:
      return QPainter::RasterOp_SourceAndNotDestination;
    case pmMaskNotPen:
      return QPainter::RasterOp_NotSourceAndDestination;
    case pmMergePenNot:
      return QPainter::RasterOp_SourceOrNotDestination;
    case pmMergeNotPen:
      return QPainter::RasterOp_NotSourceOrDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

// Plain copy and any unlisted copy mode paint with ordinary source-over.
QPainter::CompositionMode copyComposition(TCopyMode m) {
  switch (m) {
    case cmSrcAnd:
      return QPainter::RasterOp_SourceAndDestination;
    case cmSrcPaint:
      return QPainter::RasterOp_SourceOrDestination;
    case cmSrcInvert:
      return QPainter::RasterOp_SourceXorDestination;
    case cmNotSrcCopy:
      return QPainter::RasterOp_NotSource;
    case cmDstInvert:
      return QPainter::RasterOp_NotDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

// bsSolid and any unlisted style give a solid fill; only bsClear gives no brush.
Qt::BrushStyle qBrushStyle(TBrushStyle s) {
  switch (s) {
    case bsClear:
      return Qt::NoBrush;
    case bsHorizontal:
      return Qt::HorPattern;
    case bsVertical:
      return Qt::VerPattern;
    case bsFDiagonal:
      return Qt::FDiagPattern;
    case bsBDiagonal:
      return Qt::BDiagPattern;
    case bsCross:
      return Qt::CrossPattern;
    case bsDiagCross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::SolidPattern;
  }
}

}  // namespace

TCanvas::TCanvas() = default;
// Painting does not begin here; the painter is made on the first Painter call.
TCanvas::TCanvas(QPaintDevice* device) : device_(device) {}
TCanvas::~TCanvas() {
  Release();
}

// The open painter is ended first, so it is never left bound to the previous device.
void TCanvas::SetDevice(QPaintDevice* device) {
  Release();
  device_ = device;
}

// After this the next Painter call begins again and reapplies clip and transform.
void TCanvas::Release() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

// Only marks the clip stale; it reaches the painter on the next Painter call.
void TCanvas::SetSystemClip(const std::optional<QRegion>& r) {
  systemClip_ = r;
  clipDirty_ = true;
}

// Returns null when there is no device, the device has no area, or begin fails; every drawing call
// checks for that. A fresh painter starts with lastUse_ None, so the next shape call reapplies pen
// and brush, and clip and transform are marked stale.
QPainter* TCanvas::Painter() {
  if (!painter_) {
    if (!device_ || device_->width() <= 0 || device_->height() <= 0) return nullptr;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
      painter_.reset();
      return nullptr;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    penVersion_ = 0;
    brushVersion_ = 0;
    clipDirty_ = true;
    transformDirty_ = true;
    lastUse_ = Use::None;
  }
  if (clipDirty_) applyClip();
  if (transformDirty_) {
    // The mirror maps x to mirrorWidth_ - x: with a width of 100, x = 10 lands at 90.
    if (mirrorWidth_ > 0) {
      painter_->setTransform(QTransform(-1, 0, 0, 1, mirrorWidth_, 0));
    } else {
      painter_->resetTransform();
    }
    transformDirty_ = false;
  }
  return painter_.get();
}

namespace {
// Pens and brushes made lately: a canvas that switches colours cell after cell hands the painter
// a pen or brush it already has instead of making a new one.
struct PenKey {
  // The pen properties that decide the QPen; equality is memberwise.
  TColor color;
  int width;
  TPenStyle style;
  TPenMode mode;
  bool operator==(const PenKey&) const = default;
};
// A ring of N entries: find scans the filled slots, put overwrites the oldest one. A reference
// from put or a pointer from find stays valid until that slot is reused N puts later, for example
// by the 17th put when N is 16.
template <class Key, class Value, size_t N>
class RecentCache {
 public:
  const Value* find(const Key& k) const {
    for (size_t i = 0; i < used_; ++i)
      if (items_[i].first == k) return &items_[i].second;
    return nullptr;
  }
  const Value& put(const Key& k, Value v) {
    auto& slot = items_[next_];
    slot = {k, std::move(v)};
    next_ = (next_ + 1) % N;
    used_ = std::min(used_ + 1, N);
    return slot.second;
  }

 private:
  std::array<std::pair<Key, Value>, N> items_{};
  size_t used_ = 0;
  size_t next_ = 0;
};
// Shared by every canvas and every painter.
RecentCache<PenKey, QPen, 16> g_pens;
RecentCache<std::pair<TColor, TBrushStyle>, QBrush, 16> g_brushes;
}  // namespace

// A cached pen is handed over as it is; otherwise a plain solid pen of width 0 or 1 is built
// quickly, and any other pen takes the full path below. Every path records the pen's version so
// prepare can skip this next time.
void TCanvas::applyPen() {
  const PenKey key{pen_.Color(), pen_.Width(), pen_.Style(), pen_.Mode()};
  if (const QPen* cached = g_pens.find(key)) {
    painter_->setPen(*cached);
    penVersion_ = pen_.Version();
    return;
  }
  // A plain solid pen joins the recent pens, so that lines that keep to a few colours cell after
  // cell find their pen made already.
  if (pen_.Style() == psSolid && pen_.Mode() == pmCopy && pen_.Width() <= 1) {
    QPen solid(toQColor(pen_.Color()));
    solid.setWidth(pen_.Width());
    solid.setCosmetic(true);
    solid.setCapStyle(Qt::FlatCap);
    solid.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(g_pens.put(key, std::move(solid)));
    penVersion_ = pen_.Version();
    return;
  }
  QPen p;
  // A clear style or the no-op mode draws no line at all.
  if (pen_.Style() == psClear || pen_.Mode() == pmNop) {
    p.setStyle(Qt::NoPen);
  } else {
    TColor c = pen_.Color();
    // pmBlack and pmWhite replace the colour; their composition stays normal in penComposition.
    if (pen_.Mode() == pmBlack) c = clBlack;
    if (pen_.Mode() == pmWhite) c = clWhite;
    p.setColor(toQColor(c));
    int w = pen_.Width();
    p.setWidth(w);
    // A cosmetic pen stays one device pixel wide whatever the transform.
    p.setCosmetic(w <= 1);
    if (w <= 1) {
      p.setCapStyle(Qt::FlatCap);
      p.setJoinStyle(Qt::MiterJoin);
      switch (pen_.Style()) {
        case psDash:
          // Dash lengths are in pen widths, so with a one-pixel pen they are pixels: psDash is 18
          // on, 6 off.
          p.setDashPattern({18, 6});
          break;
        case psDot:
          p.setDashPattern({3, 3});
          break;
        case psDashDot:
          p.setDashPattern({9, 6, 3, 6});
          break;
        case psDashDotDot:
          p.setDashPattern({9, 3, 3, 3, 3, 3});
          break;
        default:
          p.setStyle(Qt::SolidLine);
          break;
      }
    } else {
      // Wide pens are solid with round ends, as the platform draws them.
      p.setStyle(Qt::SolidLine);
      p.setCapStyle(Qt::RoundCap);
      p.setJoinStyle(Qt::RoundJoin);
    }
  }
  // Non-plain pens join the same ring, so a repeated dashed or wide pen is found next time.
  painter_->setPen(g_pens.put(key, p));
  penVersion_ = pen_.Version();
}

// Solid brushes are never put in the ring: they go through scratchBrush_, recoloured in place,
// while hatched brushes are cached by colour and style.
void TCanvas::applyBrush() {
  const std::pair<TColor, TBrushStyle> key{brush_.Color(), brush_.Style()};
  if (const QBrush* b = g_brushes.find(key)) {
    painter_->setBrush(*b);
  } else if (brush_.Style() == bsSolid) {
    painter_->setBrush(Qt::NoBrush);
    scratchBrush_.setStyle(Qt::SolidPattern);
    scratchBrush_.setColor(toQColor(brush_.Color()));
    painter_->setBrush(scratchBrush_);
  } else {
    painter_->setBrush(
        g_brushes.put(key, QBrush(toQColor(brush_.Color()), qBrushStyle(brush_.Style()))));
  }
  brushVersion_ = brush_.Version();
}

// An empty region is returned when neither clip is set; applyClip tests the optionals themselves
// and turns clipping off in that case.
QRegion TCanvas::ClipRegion() const {
  if (systemClip_ && userClip_) return systemClip_->intersected(*userClip_);
  if (systemClip_) return *systemClip_;
  if (userClip_) return *userClip_;
  return QRegion();
}

// The stale flag is cleared even when there is no painter yet; Painter marks it again when it
// begins.
void TCanvas::applyClip() {
  clipDirty_ = false;
  if (!painter_) return;
  // Clip regions are in device pixels; the mirror transform must not move them.
  QTransform t = painter_->transform();
  painter_->resetTransform();
  if (systemClip_ || userClip_) {
    painter_->setClipRegion(ClipRegion());
  } else {
    painter_->setClipping(false);
  }
  // The mirror transform is put back after the clip has been set in untransformed pixels.
  painter_->setTransform(t);
}

// Pen use turns the brush off and Brush use turns the pen off, while PenBrush keeps both. A shape
// call reapplies pen or brush when its version or the use changed. Pen raster modes apply to lines
// and to PenBrush fills; brush-only fills always paint normally. Text and None zero both
// remembered versions, and because lastUse_ changes, the next shape call sets both again.
QPainter* TCanvas::prepare(Use use) {
  QPainter* p = Painter();
  if (!p) return nullptr;
  bool shapes = use == Use::Pen || use == Use::PenBrush || use == Use::Brush;
  if (shapes) {
    if (penVersion_ != pen_.Version() || lastUse_ != use) applyPen();
    if (use == Use::Pen) {
      p->setBrush(Qt::NoBrush);
      brushVersion_ = 0;
    } else if (brushVersion_ != brush_.Version() || lastUse_ != use) {
      applyBrush();
    }
    if (use == Use::Brush) {
      p->setPen(Qt::NoPen);
      penVersion_ = 0;
    }
    p->setCompositionMode(use == Use::Brush ? QPainter::CompositionMode_SourceOver
                                            : penComposition(pen_.Mode()));
  } else {
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    penVersion_ = 0;
    brushVersion_ = 0;
  }
  lastUse_ = use;
  return p;
}

// Called at the end of each drawing call, even when nothing was painted, as in Polyline with one
// point.
void TCanvas::changed() {
  if (OnChange) OnChange(this);
}

// ---- lines and shapes ----

void TCanvas::line(int x1, int y1, int x2, int y2, bool lastPoint) {
  // Wide pens, or a request for the last point, draw the whole line; a zero-length one becomes a
  // single point.
  QPainter* p = prepare(Use::Pen);
  if (!p || pen_.Style() == psClear) return;
  if (pen_.Width() > 1 || lastPoint) {
    if (x1 == x2 && y1 == y2) {
      p->drawPoint(x1, y1);
    } else {
      p->drawLine(x1, y1, x2, y2);
    }
    return;
  }
  // With flat caps a thin line leaves out its last pixel, as the platform's lines do.
  if (x1 == x2 && y1 == y2) return;
  p->drawLine(x1, y1, x2, y2);
}

// The pen position moves even when there is no painter.
void TCanvas::LineTo(int x, int y) {
  line(penPos_.X, penPos_.Y, x, y, false);
  penPos_ = {x, y};
  changed();
}

// Each segment draws without its end pixel; the pen position is left unchanged, and an empty list
// skips OnChange.
void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  for (size_t i = 1; i < points.size(); ++i) {
    line(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y, false);
  }
  changed();
}

// Fewer than two points draw nothing. Odd-even filling leaves self-overlapping parts hollow.
void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  QPainter* p = prepare(Use::PenBrush);
  if (!p) return;
  QPolygon poly;
  for (const TPoint& pt : points) poly << QPoint(pt.X, pt.Y);
  p->drawPolygon(poly, Qt::OddEvenFill);
  changed();
}

// Corners are put in order first, and a rectangle with no width or height draws nothing. With a
// pen, the brush fills x1..x2-1 by y1..y2-1 and the outline covers the same area. A wide pen's
// path is inset: for w = 3 on (0,0,10,5) the path rectangle is (1,1,7,2).
void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  QPainter* p = prepare(Use::Brush);
  if (!p) return;
  bool noPen = pen_.Style() == psClear || pen_.Mode() == pmNop;
  if (brush_.Style() != bsClear) {
    // Without a pen the filled area is one pixel smaller, as on the platform.
    if (noPen) {
      if (x2 - x1 > 1 && y2 - y1 > 1)
        p->fillRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), p->brush());
    } else {
      // prepare(Use::Brush) chose normal painting, so the pen's raster mode is set again for the
      // fill beside the outline.
      p->setCompositionMode(penComposition(pen_.Mode()));
      p->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), p->brush());
    }
  }
  if (!noPen) {
    // The switch to pen use turns the brush off, so the outline is not filled over the first fill.
    p = prepare(Use::Pen);
    int w = pen_.Width();
    if (w <= 1) {
      p->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    } else {
      double h = w / 2.0;
      p->drawRect(QRectF(x1 + h - 0.5, y1 + h - 0.5, x2 - x1 - w, y2 - y1 - w));
    }
  }
  changed();
}

// x3 and y3 are the full width and height of the corner ellipse, halved into radii.
void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  QPainter* p = prepare(Use::PenBrush);
  if (!p) return;
  p->drawRoundedRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), x3 / 2.0, y3 / 2.0);
  changed();
}

// The box leaves out the right column and bottom row, like every other shape here.
void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  QPainter* p = prepare(Use::PenBrush);
  if (!p) return;
  p->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  changed();
}

// Kind 0 is an arc, 1 a pie and 2 a chord. Angles run from the centre to (x3,y3) and (x4,y4), with
// y flipped because screen y grows downwards, and the figure goes counter-clockwise from the first
// to the second. Qt takes sixteenths of a degree: for box (0,0,100,100), a start at (100,50) gives
// 0 and an end at (50,0) gives 90, so s = 0 and l = 1440, the upper-right quarter.
void TCanvas::arcShape(int kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  QPainter* p = prepare(kind == 0 ? Use::Pen : Use::PenBrush);
  if (!p) return;
  QRectF box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  double cx = (x1 + x2) / 2.0;
  double cy = (y1 + y2) / 2.0;
  double a1 = std::atan2(cy - y3, x3 - cx) * 180.0 / std::numbers::pi;
  double a2 = std::atan2(cy - y4, x4 - cx) * 180.0 / std::numbers::pi;
  double span = a2 - a1;
  while (span <= 0) span += 360.0;
  // The two radials lie on one line when their cross product is zero; if they point the same way
  // (dot product not below zero) the span becomes a full turn, otherwise the computed half stays.
  if (std::abs(span - 360.0) < 1e-9 || (x3 - cx) * (y4 - cy) == (x4 - cx) * (y3 - cy)) {
    // Radials in one direction: the platform draws the whole figure.
    double dot = (x3 - cx) * (x4 - cx) + (y3 - cy) * (y4 - cy);
    if (dot >= 0) span = 360.0;
  }
  int s = static_cast<int>(std::lround(a1 * 16));
  int l = static_cast<int>(std::lround(span * 16));
  if (kind == 0)
    p->drawArc(box, s, l);
  else if (kind == 1)
    p->drawPie(box, s, l);
  else
    p->drawChord(box, s, l);
  changed();
}

// Arc, Pie and Chord differ only in the kind they pass to arcShape.
void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  arcShape(0, x1, y1, x2, y2, x3, y3, x4, y4);
}
void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  arcShape(1, x1, y1, x2, y2, x3, y3, x4, y4);
}
void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  arcShape(2, x1, y1, x2, y2, x3, y3, x4, y4);
}

// Fills with the painter's brush, so hatched styles fill as a pattern. The pen mode is ignored.
void TCanvas::FillRect(const TRect& r) {
  if (IsRectEmpty(r) || brush_.Style() == bsClear) return;
  QPainter* p = prepare(Use::Brush);
  if (!p) return;
  p->fillRect(qrect(r), p->brush());
  changed();
}

// Four one-pixel strips inside r: for {0,0,10,5} they are row 0, row 4, column 0 and column 9.
void TCanvas::FrameRect(const TRect& r) {
  if (IsRectEmpty(r) || brush_.Style() == bsClear) return;
  QPainter* p = prepare(Use::Brush);
  if (!p) return;
  QBrush b = p->brush();
  p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), b);
  p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), b);
  p->fillRect(QRect(r.Left, r.Top, 1, r.Height()), b);
  p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), b);
  changed();
}

// Every other pixel along the border is XORed with white, so drawing the same rectangle twice
// restores it. The side columns start at Top + 2 to skip the corner dot that the top row already
// set.
void TCanvas::DrawFocusRect(const TRect& r) {
  if (IsRectEmpty(r)) return;
  QPainter* p = prepare(Use::None);
  if (!p) return;
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p->setPen(QPen(Qt::white, 1));
  QPolygon pts;
  for (int x = r.Left; x < r.Right; x += 2) {
    pts << QPoint(x, r.Top);
    if (r.Bottom - 1 > r.Top) pts << QPoint(x, r.Bottom - 1);
  }
  for (int y = r.Top + 2; y < r.Bottom - 1; y += 2) {
    pts << QPoint(r.Left, y);
    if (r.Right - 1 > r.Left) pts << QPoint(r.Right - 1, y);
  }
  p->drawPoints(pts);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The pen was set directly, so the next shape call must reapply its own pen.
  lastUse_ = Use::None;
  changed();
}

// XOR with white flips every colour channel; a second call restores the pixels.
void TCanvas::InvertRect(const TRect& r) {
  if (IsRectEmpty(r)) return;
  QPainter* p = prepare(Use::None);
  if (!p) return;
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p->fillRect(qrect(r), Qt::white);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  changed();
}

// Only image devices can be read; outside the image the result is clNone. The painter is ended
// first so everything drawn so far is in the image, and x is mirrored like the drawing transform.
TColor TCanvas::Pixels(int x, int y) {
  auto* img = dynamic_cast<QImage*>(device_);
  if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return clNone;
  Release();
  if (mirrorWidth_ > 0) x = mirrorWidth_ - x;
  return fromQColor(QColor::fromRgb(img->pixel(x, y)));
}

// Sets the pen directly; prepare(Use::None) already left lastUse_ None, so shape calls reapply
// their pen. Coordinates are not range-checked.
void TCanvas::setPixels(int x, int y, TColor c) {
  QPainter* p = prepare(Use::None);
  if (!p) return;
  p->setPen(QPen(toQColor(c), 1));
  p->drawPoint(x, y);
  changed();
}

// ---- text ----

namespace {
// The measures and the raw form of the fonts used lately, shared by every canvas: a grid switches
// between its fixed and its normal font on every row, and a font's measures made afresh cost the
// font engine a search with several allocations each time.
struct FontFacts {
  // The font these facts are for, its metrics, and its raw form, made only when the glyph path
  // needs it.
  QFont font;
  QFontMetrics metrics;
  std::optional<QRawFont> raw;
};
// Six slots reused round-robin through g_nextFontFacts.
std::array<std::optional<FontFacts>, 6> g_fontFacts;
size_t g_nextFontFacts = 0;

// Whether dropFontFacts is registered to run at application shutdown.
bool g_fontFactsKept = false;

// The font engines behind the facts must go while the application still exists.
void dropFontFacts() {
  for (std::optional<FontFacts>& e : g_fontFacts) e.reset();
  g_fontFactsKept = false;
}

FontFacts& factsOf(const QFont& f) {
  for (std::optional<FontFacts>& e : g_fontFacts)
    if (e && e->font == f) return *e;
  // Registration happens only while a QCoreApplication exists. dropFontFacts clears the flag, so
  // the next lookup after it registers again.
  if (!g_fontFactsKept && QCoreApplication::instance()) {
    qAddPostRoutine(dropFontFacts);
    g_fontFactsKept = true;
  }
  // The oldest slot is replaced, so a reference held across six new fonts may show another font;
  // TCanvas copies the metrics and raw font it takes.
  std::optional<FontFacts>& slot = g_fontFacts[g_nextFontFacts];
  g_nextFontFacts = (g_nextFontFacts + 1) % g_fontFacts.size();
  slot.emplace(FontFacts{f, QFontMetrics(f), std::nullopt});
  return *slot;
}
}  // namespace

// A changed version only costs a QFont comparison; the shared cache is consulted only when the
// font itself differs.
const QFontMetrics& TCanvas::metrics() {
  if (!metrics_ || metricsVersion_ != font_.Version()) {
    const QFont& f = font_.qfont();
    if (!metrics_ || metricsFont_ != f) {
      metrics_ = factsOf(f).metrics;
      metricsFont_ = f;
    }
    metricsVersion_ = font_.Version();
  }
  return *metrics_;
}

// The text goes through toQ before measuring, so widths match what TextOut draws.
int TCanvas::TextWidth(const std::string& text) {
  return metrics().horizontalAdvance(toQ(text));
}
int TCanvas::TextHeight(const std::string&) {
  return metrics().height();
}
TSize TCanvas::TextExtent(const std::string& text) {
  return {metrics().horizontalAdvance(toQ(text)), metrics().height()};
}
TSize TCanvas::TextExtentW(const std::u16string& text) {
  return {metrics().horizontalAdvance(wideToQ(text)), metrics().height()};
}
int TCanvas::TextAscent() {
  return metrics().ascent();
}
int TCanvas::TextDescent() {
  return metrics().descent();
}
// Leading can be negative; it is clamped to 0.
int TCanvas::TextLeading() {
  return std::max(0, metrics().leading());
}

// The width is measured even without a painter, so the pen position advances either way.
// Orientation is in tenths of a degree counter-clockwise: 900 becomes rotate(-90). The background
// box and the baseline at ascent are placed in the translated and rotated frame, so (x,y) is the
// top-left of the text cell. lastUse_ is reset because the pen was set directly.
void TCanvas::textOutQ(int x, int y, const QString& text) {
  QPainter* p = prepare(Use::Text);
  const QFontMetrics& fm = metrics();
  int w = fm.horizontalAdvance(text);
  if (p) {
    p->setFont(font_.qfont());
    p->save();
    p->translate(x, y);
    if (font_.Orientation() != 0) p->rotate(-font_.Orientation() / 10.0);
    if (brush_.Style() != bsClear)
      p->fillRect(QRect(0, 0, w, fm.height()), toQColor(brush_.Color()));
    p->setPen(toQColor(font_.Color()));
    p->drawText(QPoint(0, fm.ascent()), text);
    p->restore();
    lastUse_ = Use::None;
  }
  penPos_ = {x + w, y};
  changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  textOutQ(x, y, toQ(text));
}
void TCanvas::TextOutW(int x, int y, const std::u16string& text) {
  textOutQ(x, y, wideToQ(text));
}

// The whole of r is filled, not just the text, and drawing is clipped to r together with any
// existing clip; (x,y) is the top-left of the text cell.
void TCanvas::textRectQ(const TRect& r, int x, int y, const QString& text) {
  QPainter* p = prepare(Use::Text);
  if (!p) return;
  p->save();
  p->setClipRect(qrect(r), Qt::IntersectClip);
  if (brush_.Style() != bsClear) p->fillRect(qrect(r), toQColor(brush_.Color()));
  p->setFont(font_.qfont());
  p->setPen(toQColor(font_.Color()));
  p->drawText(QPoint(x, y + metrics().ascent()), text);
  p->restore();
  lastUse_ = Use::None;
  changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  textRectQ(r, x, y, toQ(text));
}
void TCanvas::TextRectW(const TRect& r, int x, int y, const std::u16string& text) {
  textRectQ(r, x, y, wideToQ(text));
}

namespace {

struct TextLine {
  QString text;
  // -1 when no character is marked.
  int underline = -1;  // index of the character marked by "&"
};

// Removes the "&" prefixes: "&&" is one "&", "&x" underlines x.
TextLine stripPrefix(const QString& s, bool underline) {
  TextLine out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != u'&' && underline && out.underline < 0) {
        out.underline = static_cast<int>(out.text.size());
      }
    } else if (s[i] == u'&') {
      continue;
    }
    out.text += s[i];
  }
  return out;
}

// Tab stops are every 8 characters of the output: "ab\tc" becomes "ab" followed by six blanks and
// "c".
QString expandTabs(const QString& s) {
  QString out;
  for (QChar c : s) {
    if (c == u'\t') {
      out += QString(8 - out.size() % 8, u' ');
    } else {
      out += c;
    }
  }
  return out;
}

// The largest n in [lo, hi] for which fits(n) holds, lo when none does, for a fits that holds up
// to some length and not after it (widths grow with the length). Short lengths are tried first,
// doubling, then halving: a long text costs about as much as the part of it that fits.
template <class Fits>
qsizetype longestFitting(qsizetype lo, qsizetype hi, const Fits& fits) {
  // For lo = 0, hi = 100 and a fit up to 40: the probe at 16 fits and the probe at 48 fails, so hi
  // becomes 47, and the halving between 16 and 47 ends at 40.
  for (qsizetype step = 16; lo < hi; step *= 2) {
    const qsizetype probe = std::min(hi, lo + step);
    if (!fits(probe)) {
      hi = probe - 1;
      break;
    }
    lo = probe;
  }
  while (lo < hi) {
    const qsizetype mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

QString elide(const QFontMetrics& fm, const QString& s, int width) {
  // A start wider than the width shows that the whole is, without measuring all of a long text.
  bool wider = false;
  // Prefixes of 64, 128, 256 characters are measured until one is too wide or the text is
  // exhausted.
  for (qsizetype n = 64; n < s.size() && !wider; n *= 2)
    wider = fm.horizontalAdvance(s.left(n)) > width;
  if (!wider && fm.horizontalAdvance(s) <= width) return s;
  const QString dots = QStringLiteral("...");
  // The longest start that fits with the dots.
  const qsizetype n = longestFitting(0, s.size() - 1, [&](qsizetype m) {
    return fm.horizontalAdvance(s.left(m) + dots) <= width;
  });
  return s.left(n) + dots;
}

// Breaks one paragraph at blanks so that each line fits; a single word wider than the width stays
// whole unless the edit-control rule breaks it by characters.
void wrap(const QFontMetrics& fm, const TextLine& para, int width, bool breakWords,
          std::vector<TextLine>& out) {
  // An empty paragraph still takes one empty line.
  const QString& s = para.text;
  if (s.isEmpty()) {
    out.push_back({});
    return;
  }
  qsizetype start = 0;
  while (start < s.size()) {
    // The most characters that fit, at least one.
    const qsizetype end = start + longestFitting(1, s.size() - start, [&](qsizetype m) {
                            return fm.horizontalAdvance(s.mid(start, m)) <= width;
                          });
    // The last blank up to and with the first character that does not fit.
    const qsizetype blank = s.lastIndexOf(u' ', std::min(end, s.size() - 1));
    const qsizetype lastBreak = blank >= start ? blank : -1;
    qsizetype lineEnd = end;
    qsizetype next = end;
    // end short of the text means a character did not fit. A blank there breaks right at it;
    // otherwise the line breaks at the last blank. With no blank, the edit-control rule cuts the
    // word at end, and otherwise the word runs on. With room for 10 characters, "hello world" fits
    // "hello worl", s[10] is 'd', and the line ends at the blank at index 5, with the next line
    // starting at 6.
    if (end < s.size()) {
      if (s[end] == u' ') {
        lineEnd = end;
        next = end + 1;
      } else if (lastBreak >= start) {
        lineEnd = lastBreak;
        next = lastBreak + 1;
      } else if (!breakWords) {
        // The word runs on to the next blank.
        qsizetype b = s.indexOf(u' ', end);
        lineEnd = b < 0 ? s.size() : b;
        next = b < 0 ? s.size() : b + 1;
      }
    }
    TextLine line;
    line.text = s.mid(start, lineEnd - start);
    // The mark is carried into the line that holds it, relative to that line; a mark on a dropped
    // blank is lost.
    if (para.underline >= start && para.underline < lineEnd) {
      line.underline = static_cast<int>(para.underline - start);
    }
    out.push_back(line);
    start = next;
    // After a break at a blank, any further blanks are skipped so the next line does not start
    // with them.
    while (start < s.size() && s[start] == u' ' && start > 0 && next == lineEnd + 1 &&
           s[start - 1] == u' ') {
      ++start;
    }
  }
}

}  // namespace

// Builds lines, then either measures them or draws them. A single line loses its CR and LF
// characters, with no blank put in their place; otherwise CRLF and lone CR become LF, each
// paragraph has its prefixes stripped, and it is wrapped when DT_WORDBREAK is set, using a width
// of at least 1. Each line is drawn at ascent below its top.
int TCanvas::drawTextQ(const QString& text, TRect& r, unsigned flags) {
  const QFontMetrics& fm = metrics();
  bool usePrefix = !(flags & DT_NOPREFIX);
  QString src = (flags & DT_EXPANDTABS) ? expandTabs(text) : text;

  std::vector<TextLine> lines;
  if (flags & DT_SINGLELINE) {
    QString one = src;
    one.remove(u'\r');
    one.remove(u'\n');
    lines.push_back(usePrefix ? stripPrefix(one, !(flags & DT_HIDEPREFIX)) : TextLine{one, -1});
  } else {
    QString norm = src;
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    norm.replace(u'\r', u'\n');
    const QStringList paras = norm.split(u'\n');
    for (const QString& para : paras) {
      TextLine tl = usePrefix ? stripPrefix(para, !(flags & DT_HIDEPREFIX)) : TextLine{para, -1};
      if (flags & DT_WORDBREAK) {
        wrap(fm, tl, std::max(1, r.Width()), (flags & DT_EDITCONTROL) != 0, lines);
      } else {
        lines.push_back(tl);
      }
    }
  }

  // DT_EXTERNALLEADING adds the font's leading, never a negative amount.
  int lineHeight = fm.height() + ((flags & DT_EXTERNALLEADING) ? std::max(0, fm.leading()) : 0);
  int total = lineHeight * static_cast<int>(lines.size());

  // Measuring draws nothing: r keeps Left and Top and gets the widest line and the total height.
  // Widths are taken after prefixes are stripped and before any eliding.
  if (flags & DT_CALCRECT) {
    int maxw = 0;
    for (const TextLine& l : lines) maxw = std::max(maxw, fm.horizontalAdvance(l.text));
    r.Right = r.Left + maxw;
    r.Bottom = r.Top + total;
    return total;
  }

  // Vertical centring and bottom alignment apply only to single lines; multi-line text always
  // starts at the top.
  int y = r.Top;
  if (flags & DT_SINGLELINE) {
    if (flags & DT_VCENTER)
      y = r.Top + (r.Height() - lineHeight) / 2;
    else if (flags & DT_BOTTOM)
      y = r.Bottom - lineHeight;
  }
  // The offset from the top plus the text height: a 20-pixel r, a 14-pixel line and DT_VCENTER
  // give y = Top + 3 and 17. The same value is returned when there is no painter.
  int result = (y - r.Top) + total;

  QPainter* p = prepare(Use::Text);
  if (!p) return result;
  p->save();
  // Drawing is clipped to r unless DT_NOCLIP is set.
  if (!(flags & DT_NOCLIP)) p->setClipRect(qrect(r), Qt::IntersectClip);
  p->setFont(font_.qfont());
  QColor fore = toQColor(font_.Color());
  bool opaque = brush_.Style() != bsClear;
  QColor back = toQColor(brush_.Color());
  for (TextLine& l : lines) {
    // All three ellipsis flags shorten each line at its end. A mark that falls on the dots or
    // beyond is dropped.
    if (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
      QString e = elide(fm, l.text, r.Width());
      if (e != l.text) {
        l.text = e;
        if (l.underline >= e.size() - 3) l.underline = -1;
      }
    }
    int w = fm.horizontalAdvance(l.text);
    int x = r.Left;
    // Alignment is worked out per line; a line wider than r starts left of r.Left when centred or
    // right-aligned.
    if (flags & DT_CENTER)
      x = r.Left + (r.Width() - w) / 2;
    else if (flags & DT_RIGHT)
      x = r.Right - w;
    // Only the box behind each line is filled, not the whole rectangle.
    if (opaque && w > 0) p->fillRect(QRect(x, y, w, lineHeight), back);
    p->setPen(fore);
    p->drawText(QPoint(x, y + fm.ascent()), l.text);
    if (l.underline >= 0 && l.underline < l.text.size()) {
      // The mark is a one-pixel bar one pixel below the baseline, as wide as the marked character
      // and at least 1.
      int ux = x + fm.horizontalAdvance(l.text.left(l.underline));
      int uw = fm.horizontalAdvance(l.text.at(l.underline));
      p->fillRect(QRect(ux, y + fm.ascent() + 1, std::max(1, uw), 1), fore);
    }
    y += lineHeight;
  }
  p->restore();
  lastUse_ = Use::None;
  changed();
  return result;
}

// One line that fits its rectangle, drawn as a run of glyphs from buffers the canvas keeps, so
// that painting a cell's text makes nothing on the heap. False when the text needs the full
// layout (line breaks, tabs, prefixes, wrapping, eliding, measuring).
bool TCanvas::drawFittingLine(const std::string& text, const TRect& r, unsigned flags) {
  // A line that needs measuring, has a prefix "&" while prefixes are on, or breaks or tabs goes to
  // the full layout.
  if (flags & DT_CALCRECT) return false;
  if (!(flags & DT_NOPREFIX) && text.find('&') != std::string::npos) return false;
  if (text.find_first_of("\r\n\t") != std::string::npos) return false;
  QPainter* p = Painter();
  if (!p) return false;
  const QFont& f = font_.qfont();
  if (f.underline() || f.strikeOut()) return false;
  // The raw font is built once per font in the shared facts and kept with the QFont it came from,
  // so a repeated font needs only a comparison.
  if (!rawFont_ || rawFontSource_ != f) {
    FontFacts& facts = factsOf(f);
    if (!facts.raw) facts.raw = QRawFont::fromFont(f);
    rawFont_ = facts.raw;
    rawFontSource_ = f;
  }
  // An invalid raw font falls back to the full layout.
  if (!rawFont_->isValid()) return false;
  const int n = static_cast<int>(text.size());
  // The buffers only grow, so a shorter text later reuses them without allocating.
  if (textChars_.size() < text.size()) {
    textChars_.resize(text.size());
    glyphs_.resize(text.size());
    advances_.resize(text.size());
  }
  // Each byte is one code-page character, so n characters should give n glyphs.
  for (int i = 0; i < n; ++i)
    textChars_[static_cast<size_t>(i)] = cp1250ToUnicode(text[static_cast<size_t>(i)]);
  int count = n;
  // A count that differs from n means the characters did not map one to one onto glyphs; the full
  // layout handles such text.
  if (!rawFont_->glyphIndexesForChars(textChars_.data(), n, glyphs_.data(), &count) || count != n)
    return false;
  if (!rawFont_->advancesForGlyphIndexes(glyphs_.data(), advances_.data(), count)) return false;
  qreal width = 0;
  for (int i = 0; i < count; ++i) width += advances_[static_cast<size_t>(i)].x();
  const QFontMetrics& fm = metrics();
  // The summed advance is rounded up, so a width of 40.2 counts as 41.
  const int w = static_cast<int>(std::ceil(width));
  const int lineHeight = fm.height();
  // Text that would be cut, either wider or taller than r, goes to the full layout, which clips
  // and elides.
  if (w > r.Width() || lineHeight > r.Height()) return false;
  int x = r.Left;
  if (flags & DT_CENTER)
    x = r.Left + (r.Width() - w) / 2;
  else if (flags & DT_RIGHT)
    x = r.Right - w;
  int y = r.Top;
  if (flags & DT_VCENTER)
    y = r.Top + (r.Height() - lineHeight) / 2;
  else if (flags & DT_BOTTOM)
    y = r.Bottom - lineHeight;
  // Resets the composition to normal; the painter pointer is already in p.
  prepare(Use::Text);
  if (brush_.Style() != bsClear && w > 0)
    p->fillRect(QRect(x, y, w, lineHeight), toQColor(brush_.Color()));
  // Positions run from the pen point along the advances.
  qreal pos = 0;
  // The advances are rewritten in place into positions: advances 7, 5 and 6 become 0, 7 and 12.
  // The next call refills the buffer from the raw font.
  for (int i = 0; i < count; ++i) {
    const qreal a = advances_[static_cast<size_t>(i)].x();
    advances_[static_cast<size_t>(i)] = QPointF(pos, 0);
    pos += a;
  }
  // The text colour's pen is taken from the shared ring under a solid one-pixel copy key, so
  // repeated colours need no new pen.
  const PenKey key{font_.Color(), 1, psSolid, pmCopy};
  const QPen* pen = g_pens.find(key);
  if (!pen) {
    QPen np(toQColor(font_.Color()));
    pen = &g_pens.put(key, np);
  }
  p->setPen(*pen);
  // The pen was set directly, so the next shape call must reapply its own pen.
  penVersion_ = 0;
  // The glyph run is reused, and setRawData makes it refer to the canvas's buffers without copying
  // them.
  glyphRun_.setRawFont(*rawFont_);
  glyphRun_.setRawData(glyphs_.data(), advances_.data(), count);
  p->drawGlyphRun(QPointF(x, y + fm.ascent()), glyphRun_);
  lastUse_ = Use::None;
  changed();
  return true;
}

// The fast path's result matches what drawTextQ returns for one line: the offset from the top plus
// the line height. A 20-pixel r with a 14-pixel line and DT_BOTTOM gives 6 + 14 = 20. DrawTextW
// always uses the full layout.
int TCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
  if (drawFittingLine(text, r, flags)) {
    int y = 0;
    if ((flags & DT_VCENTER) || (flags & DT_BOTTOM)) {
      const int lh = metrics().height();
      y = (flags & DT_VCENTER) ? (r.Height() - lh) / 2 : r.Height() - lh;
    }
    return y + metrics().height();
  }
  return drawTextQ(toQ(text), r, flags);
}
int TCanvas::DrawTextW(const std::u16string& text, TRect& r, unsigned flags) {
  return drawTextQ(wideToQ(text), r, flags);
}

// ---- bitmaps ----

void TCanvas::drawImageMode(const QRect& dest, const QImage& img, const QRect& src,
                            bool transparent, TColor transColor) {
  // Without transparency, the source part is scaled onto dest through the copy mode's raster op,
  // with no smoothing. With transparency, the part is copied to ARGB32, every pixel whose RGB
  // equals transColor's (alpha ignored) is made fully transparent, and the result is drawn
  // normally, so the copy mode does not apply.
  QPainter* p = prepare(Use::None);
  if (!p || img.isNull() || dest.isEmpty()) return;
  if (!transparent) {
    p->setCompositionMode(copyComposition(copyMode_));
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(dest, img, src);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    changed();
    return;
  }
  QImage part = img.copy(src);
  if (transparent) {
    QImage masked = part.convertToFormat(QImage::Format_ARGB32);
    QRgb key = toQColor(transColor).rgb() & 0x00FFFFFF;
    for (int y = 0; y < masked.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
      for (int x = 0; x < masked.width(); ++x) {
        if ((line[x] & 0x00FFFFFF) == key) line[x] = 0;
      }
    }
    part = std::move(masked);
  }
  p->setCompositionMode(transparent ? QPainter::CompositionMode_SourceOver
                                    : copyComposition(copyMode_));
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->drawImage(dest, part);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  changed();
}

// Drawn at the bitmap's own size with its top-left at (x,y).
void TCanvas::Draw(int x, int y, const TBitmap* bmp) {
  if (!bmp || bmp->Empty()) return;
  const QImage& img = bmp->image();
  drawImageMode(QRect(x, y, img.width(), img.height()), img, img.rect(), bmp->Transparent(),
                bmp->TransparentColor());
}

// The source part is scaled to fit dest.
void TCanvas::DrawPart(const TRect& dest, const TBitmap* bmp, const TRect& source) {
  if (!bmp || bmp->Empty()) return;
  drawImageMode(qrect(dest), bmp->image(), qrect(source), bmp->Transparent(),
                bmp->TransparentColor());
}

// The whole bitmap is scaled to r.
void TCanvas::StretchDraw(const TRect& r, const TBitmap* bmp) {
  if (!bmp || bmp->Empty()) return;
  const QImage& img = bmp->image();
  drawImageMode(qrect(r), img, img.rect(), bmp->Transparent(), bmp->TransparentColor());
}

// Always an opaque copy through the copy mode; no colour is keyed out.
void TCanvas::DrawImage(const TRect& dest, const QImage& img) {
  drawImageMode(qrect(dest), img, img.rect(), false, clNone);
}

// Only a canvas backed by an image can be a source. Its painter is ended first so the copy
// includes everything drawn on it; copying from this canvas itself ends and later restarts this
// painter. The source rectangle is taken in raw image pixels, without any mirroring.
void TCanvas::CopyRect(const TRect& dest, TCanvas* src, const TRect& source) {
  if (!src) return;
  auto* img = dynamic_cast<QImage*>(src->Device());
  if (!img) return;
  src->Release();
  QImage copy = img->copy(qrect(source));
  drawImageMode(qrect(dest), copy, copy.rect(), false, clNone);
}

// Pixels of colour c in the source part (alpha ignored through RGB32) become the brush colour,
// then the part is copied opaquely.
void TCanvas::BrushCopy(const TRect& dest, const TBitmap* bmp, const TRect& source, TColor c) {
  if (!bmp || bmp->Empty()) return;
  QImage part = bmp->image().copy(qrect(source)).convertToFormat(QImage::Format_RGB32);
  QRgb key = toQColor(c).rgb() & 0x00FFFFFF;
  QRgb fill = toQColor(brush_.Color()).rgb();
  for (int y = 0; y < part.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < part.width(); ++x) {
      if ((line[x] & 0x00FFFFFF) == key) line[x] = fill;
    }
  }
  drawImageMode(qrect(dest), part, part.rect(), false, clNone);
}

// ---- clipping ----

TRect TCanvas::ClipRect() {
  // The bounding box of the combined clip within the device, or the whole device when there is no
  // clip, mapped back through the mirror: with a width of 100, a clip over x 10..30 reports
  // 70..90.
  QRect full = device_ ? QRect(0, 0, device_->width(), device_->height()) : QRect();
  QRect r = full;
  if (systemClip_ || userClip_) r = ClipRegion().boundingRect().intersected(full);
  if (mirrorWidth_ > 0 && !r.isEmpty()) {
    r = QRect(mirrorWidth_ - (r.x() + r.width()), r.y(), r.width(), r.height());
  }
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Replaces the user clip; any system clip still intersects it.
void TCanvas::SelectClipRect(const TRect& r) {
  SelectClipRegion(QRegion(qrect(r)));
}

void TCanvas::SelectClipRegion(const QRegion& r) {
  userClip_ = r;
  clipDirty_ = true;
}

// Without a user clip, the device bounds are the starting region, so the result never reaches
// beyond the device.
void TCanvas::IntersectClipRect(const TRect& r) {
  QRegion add(qrect(r));
  if (userClip_) {
    userClip_ = userClip_->intersected(add);
  } else if (device_) {
    userClip_ = add.intersected(QRegion(0, 0, device_->width(), device_->height()));
  } else {
    userClip_ = add;
  }
  clipDirty_ = true;
}

// Without a user clip, the whole device is the base the rectangle is cut from.
void TCanvas::ExcludeClipRect(const TRect& r) {
  QRegion base =
      userClip_ ? *userClip_
                : QRegion(0, 0, device_ ? device_->width() : 0, device_ ? device_->height() : 0);
  userClip_ = base.subtracted(QRegion(qrect(r)));
  clipDirty_ = true;
}

// Only the user clip goes; the system clip stays in force.
void TCanvas::RemoveClip() {
  userClip_.reset();
  clipDirty_ = true;
}

// Zero or a negative width turns the mirror off.
void TCanvas::SetMirrorX(int width) {
  mirrorWidth_ = std::max(0, width);
  transformDirty_ = true;
}

// ---- frame controls ----

namespace {

// Top and left stop one pixel short, so the bottom and right colour owns the two far corners: with
// a width of 10, the top row covers x 0..8 and the right column x = 9 at full height.
void edgeLines(QPainter* p, const TRect& r, TColor topLeft, TColor bottomRight, unsigned sides) {
  QColor tl = toQColor(topLeft);
  QColor br = toQColor(bottomRight);
  if (sides & BF_TOP) p->fillRect(QRect(r.Left, r.Top, r.Width() - 1, 1), tl);
  if (sides & BF_LEFT) p->fillRect(QRect(r.Left, r.Top, 1, r.Height() - 1), tl);
  if (sides & BF_BOTTOM) p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), br);
  if (sides & BF_RIGHT) p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), br);
}

// Each drawn side moves in by one pixel, ready for the next ring.
void shrinkSides(TRect& r, unsigned sides) {
  if (sides & BF_LEFT) ++r.Left;
  if (sides & BF_TOP) ++r.Top;
  if (sides & BF_RIGHT) --r.Right;
  if (sides & BF_BOTTOM) --r.Bottom;
}

}  // namespace

// Draws up to two rings, outer then inner, each one pixel wide on the chosen sides and shrinking
// the working rectangle. Mono and flat styles change only the colours. Without a painter, only the
// shrinking is done. BF_ADJUST hands the inner rectangle back to the caller, and the result is
// always true.
bool TCanvas::DrawEdge(TRect& r, unsigned edge, unsigned flags) {
  QPainter* p = prepare(Use::None);
  TRect work = r;
  if (p) {
    unsigned sides = flags & BF_RECT;
    unsigned outer = edge & BDR_OUTER;
    unsigned inner = edge & BDR_INNER;
    if (flags & BF_MONO) {
      if (outer || inner) {
        edgeLines(p, work, clWindowFrame, clWindowFrame, sides);
        shrinkSides(work, sides);
      }
    } else if (flags & BF_FLAT) {
      if (outer) {
        edgeLines(p, work, clBtnShadow, clBtnShadow, sides);
        shrinkSides(work, sides);
      }
      if (inner) {
        edgeLines(p, work, clBtnFace, clBtnFace, sides);
        shrinkSides(work, sides);
      }
    } else {
      if (outer) {
        if (outer & BDR_RAISEDOUTER)
          edgeLines(p, work, cl3DLight, cl3DDkShadow, sides);
        else
          edgeLines(p, work, clBtnShadow, clBtnHighlight, sides);
        shrinkSides(work, sides);
      }
      if (inner) {
        if (inner & BDR_RAISEDINNER)
          edgeLines(p, work, clBtnHighlight, clBtnShadow, sides);
        else
          edgeLines(p, work, cl3DDkShadow, cl3DLight, sides);
        shrinkSides(work, sides);
      }
    }
    // BF_MIDDLE fills what is left inside the rings with the button face colour.
    if ((flags & BF_MIDDLE) && !IsRectEmpty(work)) p->fillRect(qrect(work), toQColor(clBtnFace));
    changed();
  } else {
    if (edge & BDR_OUTER) shrinkSides(work, flags & BF_RECT);
    if (edge & BDR_INNER) shrinkSides(work, flags & BF_RECT);
  }
  if (flags & BF_ADJUST) r = work;
  return true;
}

// False only when there is no painter. The state bits choose flat, pushed and inactive looks;
// inactive glyphs use the grey text colour.
bool TCanvas::DrawFrameControl(TRect& r, unsigned type, unsigned state) {
  QPainter* p = prepare(Use::None);
  if (!p) return false;
  bool flat = (state & (DFCS_FLAT | DFCS_MONO)) != 0;
  bool pushed = (state & DFCS_PUSHED) != 0;
  bool inactive = (state & DFCS_INACTIVE) != 0;
  QColor glyph = toQColor(inactive ? clGrayText : clBtnText);

  // The triangle is an odd width of at least 3, a third of the smaller side, narrowing by 2 on
  // each row: a 12-pixel square gives 4, made 3, so rows of 3 and 1. Pushed shifts it by one pixel
  // right and down.
  auto arrowDown = [&](const TRect& a) {
    int w = std::max(3, std::min(a.Width(), a.Height()) / 3);
    if (w % 2 == 0) --w;
    int cx = a.Left + a.Width() / 2 + (pushed ? 1 : 0);
    int cy = a.Top + (a.Height() - (w + 1) / 2) / 2 + (pushed ? 1 : 0);
    for (int i = 0; i <= w / 2; ++i)
      p->fillRect(QRect(cx - w / 2 + i, cy + i, w - 2 * i, 1), glyph);
  };

  if (type == DFC_BUTTON) {
    // The low five bits of the state choose push button, radio or check box.
    unsigned kind = state & 0x1F;
    if (kind == DFCS_BUTTONPUSH) {
      TRect e = r;
      p->fillRect(qrect(r), toQColor(clBtnFace));
      DrawEdge(e, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | (flat ? BF_FLAT : 0u));
    } else if (kind & DFCS_BUTTONRADIO) {
      int s = std::min(r.Width(), r.Height());
      QRect box(r.Left, r.Top, s - 1, s - 1);
      p->save();
      p->setRenderHint(QPainter::Antialiasing, true);
      p->setPen(QPen(toQColor(flat ? clBtnShadow : clBtnShadow), 1));
      p->setBrush(toQColor(pushed || inactive ? clBtnFace : clWindow));
      p->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
      if (state & DFCS_CHECKED) {
        p->setPen(Qt::NoPen);
        p->setBrush(glyph);
        double d = s / 3.0;
        p->drawEllipse(QRectF(r.Left + (s - d) / 2.0, r.Top + (s - d) / 2.0, d, d));
      }
      p->restore();
    } else {
      // Check box: a sunken square, white inside, with a tick when checked.
      int s = std::min(r.Width(), r.Height());
      TRect b{r.Left, r.Top, r.Left + s, r.Top + s};
      TRect inside = b;
      if (flat) {
        p->fillRect(qrect(b), toQColor(clBtnShadow));
        InflateRect(inside, -1, -1);
      } else {
        // The sunken edge draws two rings and, through BF_ADJUST, leaves inside two pixels in from
        // each side.
        DrawEdge(inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      }
      p->fillRect(qrect(inside), toQColor(pushed || inactive ? clBtnFace : clWindow));
      if (state & DFCS_CHECKED) {
        int cx = inside.Left + (inside.Width() - 7) / 2;
        int cy = inside.Top + (inside.Height() - 7) / 2;
        // Seven one-pixel columns, each 3 pixels tall, whose tops dip and rise to form the tick
        // inside a 7-pixel box centred in the square.
        static const int tick[7] = {2, 3, 4, 3, 2, 1, 0};  // top row of each 3-pixel column
        for (int i = 0; i < 7; ++i) p->fillRect(QRect(cx + i, cy + tick[i] + 1, 1, 3), glyph);
      }
    }
  } else if (type == DFC_SCROLL) {
    TRect e = r;
    p->fillRect(qrect(r), toQColor(clBtnFace));
    if (flat) {
      edgeLines(p, e, clBtnShadow, clBtnShadow, BF_RECT);
    } else {
      DrawEdge(e, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    // The low four bits of the state choose the arrow; down and combo-box draw the same down
    // arrow.
    unsigned kind = state & 0xF;
    TRect a = r;
    InflateRect(a, -2, -2);
    if (kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX) {
      arrowDown(a);
    } else if (kind == DFCS_SCROLLUP) {
      // The up arrow widens by 2 per row: 1, 3, 5 pixels.
      int w = std::max(3, std::min(a.Width(), a.Height()) / 3);
      if (w % 2 == 0) --w;
      int cx = a.Left + a.Width() / 2;
      int cy = a.Top + (a.Height() - (w + 1) / 2) / 2;
      for (int i = 0; i <= w / 2; ++i) {
        p->fillRect(QRect(cx - i, cy + i, 2 * i + 1, 1), glyph);
      }
    } else if (kind == DFCS_SCROLLLEFT || kind == DFCS_SCROLLRIGHT) {
      int h = std::max(3, std::min(a.Width(), a.Height()) / 3);
      if (h % 2 == 0) --h;
      int cy = a.Top + a.Height() / 2;
      int cx = a.Left + (a.Width() - (h + 1) / 2) / 2;
      for (int i = 0; i <= h / 2; ++i) {
        // Columns shrink from the arrow's base towards its point, which faces the chosen side.
        int x = kind == DFCS_SCROLLRIGHT ? cx + i : cx + h / 2 - i;
        p->fillRect(QRect(x, cy - (h / 2 - i), 1, 2 * (h / 2 - i) + 1), glyph);
      }
    }
  } else {
    // Any other control type only gets the button face.
    p->fillRect(qrect(r), toQColor(clBtnFace));
  }
  // The radio path set pen and brush directly, so shape calls must reapply theirs.
  lastUse_ = Use::None;
  changed();
  return true;
}

// ---- state saver ----

TCanvasStateSaver::TCanvasStateSaver(TCanvas* c) : canvas_(c), clip_(c->userClip_) {
  // Pen, brush, font and user clip are saved; the system clip, pen position and mirror are not.
  pen_.Assign(*c->Pen());
  brush_.Assign(*c->Brush());
  font_.Assign(*c->Font());
}

// Pen, brush and font are put back through Assign, in that order.
TCanvasStateSaver::~TCanvasStateSaver() {
  canvas_->Pen()->Assign(pen_);
  canvas_->Brush()->Assign(brush_);
  canvas_->Font()->Assign(font_);
  // An unchanged clip is not handed to the painter again.
  if (canvas_->userClip_ != clip_) {
    canvas_->userClip_ = clip_;
    canvas_->clipDirty_ = true;
  }
}
