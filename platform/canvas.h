#pragma once
// TCanvas: the drawing surface of a control or bitmap, with the pen, brush and font of the
// window-class library and the coordinate rules of the platform it was written for (right and
// bottom edges exclusive, LineTo leaves out its end point, DrawText flags).
// The canvas draws on a Qt paint device through a painter it begins when first needed; the owner
// ends it with Release() before it reads or shows the pixels.
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

// DrawText flags.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_TABSTOP = 0x80;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_EXTERNALLEADING = 0x200;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_INTERNAL = 0x1000;
constexpr unsigned DT_EDITCONTROL = 0x2000;
constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_MODIFYSTRING = 0x10000;
constexpr unsigned DT_RTLREADING = 0x20000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;
constexpr unsigned DT_NOFULLWIDTHCHARBREAK = 0x80000;
constexpr unsigned DT_HIDEPREFIX = 0x100000;
constexpr unsigned DT_PREFIXONLY = 0x200000;

// DrawEdge edges and sides.
constexpr unsigned BDR_RAISEDOUTER = 0x1;
constexpr unsigned BDR_SUNKENOUTER = 0x2;
constexpr unsigned BDR_RAISEDINNER = 0x4;
constexpr unsigned BDR_SUNKENINNER = 0x8;
constexpr unsigned BDR_OUTER = 0x3;
constexpr unsigned BDR_INNER = 0xC;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr unsigned BF_LEFT = 0x1;
constexpr unsigned BF_TOP = 0x2;
constexpr unsigned BF_RIGHT = 0x4;
constexpr unsigned BF_BOTTOM = 0x8;
constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr unsigned BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr unsigned BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr unsigned BF_MIDDLE = 0x800;
constexpr unsigned BF_SOFT = 0x1000;
constexpr unsigned BF_ADJUST = 0x2000;
constexpr unsigned BF_FLAT = 0x4000;
constexpr unsigned BF_MONO = 0x8000;

// DrawFrameControl kinds and states.
constexpr unsigned DFC_CAPTION = 1;
constexpr unsigned DFC_MENU = 2;
constexpr unsigned DFC_SCROLL = 3;
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFCS_BUTTONCHECK = 0x0;
constexpr unsigned DFCS_BUTTONRADIOIMAGE = 0x1;
constexpr unsigned DFCS_BUTTONRADIOMASK = 0x2;
constexpr unsigned DFCS_BUTTONRADIO = 0x4;
constexpr unsigned DFCS_BUTTON3STATE = 0x8;
constexpr unsigned DFCS_BUTTONPUSH = 0x10;
constexpr unsigned DFCS_SCROLLUP = 0x0;
constexpr unsigned DFCS_SCROLLDOWN = 0x1;
constexpr unsigned DFCS_SCROLLLEFT = 0x2;
constexpr unsigned DFCS_SCROLLRIGHT = 0x3;
constexpr unsigned DFCS_SCROLLCOMBOBOX = 0x5;
constexpr unsigned DFCS_SCROLLSIZEGRIP = 0x8;
constexpr unsigned DFCS_INACTIVE = 0x100;
constexpr unsigned DFCS_PUSHED = 0x200;
constexpr unsigned DFCS_CHECKED = 0x400;
constexpr unsigned DFCS_TRANSPARENT = 0x800;
constexpr unsigned DFCS_HOT = 0x1000;
constexpr unsigned DFCS_ADJUSTRECT = 0x2000;
constexpr unsigned DFCS_FLAT = 0x4000;
constexpr unsigned DFCS_MONO = 0x8000;

// How Draw, StretchDraw and CopyRect combine the source with the canvas.
enum TCopyMode { cmSrcCopy, cmSrcAnd, cmSrcPaint, cmSrcInvert, cmNotSrcCopy, cmDstInvert };

class TCanvas : public TObject {
 public:
  TCanvas();
  explicit TCanvas(QPaintDevice* device);
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // ---- binding ----
  void SetDevice(QPaintDevice* device);
  QPaintDevice* Device() const { return device_; }
  // Ends the painter (pen, brush, font and clipping are kept for the next drawing).
  void Release();
  bool Drawing() const { return painter_ != nullptr; }
  // The region the owner allows drawing in (a paint's update region); drawing is always clipped
  // to it, whatever the clipping calls below do. An empty optional lifts it.
  void SetSystemClip(const std::optional<QRegion>& r);
  // The painter, begun on the device when needed and set up with the canvas state; nullptr when
  // the canvas has no device to draw on.
  QPainter* Painter();

  // ---- drawing tools ----
  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }
  TFont* Font() { return &font_; }
  void setPen(const TPen* p) { pen_.Assign(*p); }
  void setBrush(const TBrush* b) { brush_.Assign(*b); }
  void setFont(const TFont* f) { font_.Assign(*f); }
  TCopyMode CopyMode() const { return copyMode_; }
  void setCopyMode(TCopyMode m) { copyMode_ = m; }

  // ---- lines and shapes ----
  TPoint PenPos() const { return penPos_; }
  void setPenPos(TPoint p) { penPos_ = p; }
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  void LineTo(int x, int y);
  void Polyline(const std::vector<TPoint>& points);
  void Polygon(const std::vector<TPoint>& points);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  // The arc runs counter-clockwise from the radial through (x3, y3) to the radial through
  // (x4, y4); equal radials give the whole ellipse.
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  // Dotted rectangle drawn by inverting pixels: drawing it twice removes it.
  void DrawFocusRect(const TRect& r);
  void InvertRect(const TRect& r);
  TColor Pixels(int x, int y);
  void setPixels(int x, int y, TColor c);

  // ---- text ----
  // Text with its top-left corner at (x, y), on the brush colour unless the brush is clear;
  // the pen position moves to the end of the text.
  void TextOut(int x, int y, const std::string& text);
  void TextOutW(int x, int y, const std::u16string& text);
  // Text at (x, y) clipped to r; r is filled with the brush first unless the brush is clear.
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  void TextRectW(const TRect& r, int x, int y, const std::u16string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  TSize TextExtent(const std::string& text);
  TSize TextExtentW(const std::u16string& text);
  // Ascent, descent and external leading of the current font.
  int TextAscent();
  int TextDescent();
  int TextLeading();
  // DrawText with DT_ flags; returns the height of the text. With DT_CALCRECT nothing is drawn and
  // r's right and bottom are set to the text's extent.
  int DrawText(const std::string& text, TRect& r, unsigned flags);
  int DrawTextW(const std::u16string& text, TRect& r, unsigned flags);

  // ---- bitmaps ----
  void Draw(int x, int y, const TBitmap* bmp);
  void StretchDraw(const TRect& r, const TBitmap* bmp);
  // The part source of bmp drawn unscaled at dest.
  void DrawPart(const TRect& dest, const TBitmap* bmp, const TRect& source);
  void CopyRect(const TRect& dest, TCanvas* src, const TRect& source);
  // Copies source of bmp to dest, the pixels of colour c replaced by the brush colour.
  void BrushCopy(const TRect& dest, const TBitmap* bmp, const TRect& source, TColor c);
  // Plain QImage drawing for callers that hold one (pictures of the program's resources).
  void DrawImage(const TRect& dest, const QImage& img);

  // ---- clipping ----
  // The clipping rectangle in effect (the device's size when nothing clips).
  TRect ClipRect();
  void SelectClipRect(const TRect& r);
  void SelectClipRegion(const QRegion& r);
  void IntersectClipRect(const TRect& r);
  void ExcludeClipRect(const TRect& r);
  void RemoveClip();
  bool HasClip() const { return userClip_.has_value(); }
  QRegion ClipRegion() const;

  // ---- coordinate mapping ----
  // Mirrors x in a width (right-to-left drawing): device x = width - x. Width 0 switches it off.
  void SetMirrorX(int width);
  int MirrorWidth() const { return mirrorWidth_; }

  // ---- frame controls ----
  bool DrawEdge(TRect& r, unsigned edge, unsigned flags);
  bool DrawFrameControl(TRect& r, unsigned type, unsigned state);

  // Called after each drawing operation.
  std::function<void(TObject*)> OnChange;

 private:
  friend class TCanvasStateSaver;
  enum class Use { Pen, Brush, PenBrush, Text, None };
  QPainter* prepare(Use use);
  void applyPen();
  void applyBrush();
  void applyClip();
  void changed();
  const QFontMetrics& metrics();
  int drawTextQ(const QString& text, TRect& r, unsigned flags);
  bool drawFittingLine(const std::string& text, const TRect& r, unsigned flags);
  void textOutQ(int x, int y, const QString& text);
  void textRectQ(const TRect& r, int x, int y, const QString& text);
  void arcShape(int kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void line(int x1, int y1, int x2, int y2, bool lastPoint);
  void drawImageMode(const QRect& dest, const QImage& img, const QRect& src, bool transparent,
                     TColor transColor);

  QPaintDevice* device_ = nullptr;
  std::unique_ptr<QPainter> painter_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
  TCopyMode copyMode_ = cmSrcCopy;
  std::optional<QRegion> systemClip_;
  std::optional<QRegion> userClip_;
  int mirrorWidth_ = 0;
  std::uint32_t penVersion_ = 0;
  std::uint32_t brushVersion_ = 0;
  bool clipDirty_ = true;
  bool transformDirty_ = true;
  Use lastUse_ = Use::None;
  std::uint32_t metricsVersion_ = 0;
  std::optional<QFontMetrics> metrics_;
  QFont metricsFont_;
  // The glyph-run text path: the font's raw form and buffers kept from line to line.
  std::optional<QRawFont> rawFont_;
  QFont rawFontSource_;
  std::vector<QChar> textChars_;
  std::vector<quint32> glyphs_;
  std::vector<QPointF> advances_;
  QGlyphRun glyphRun_;
  QPen scratchPen_;
  QBrush scratchBrush_{Qt::SolidPattern};
};

// Saves pen, brush, font and clipping of a canvas and puts them back when it goes out of scope.
class TCanvasStateSaver {
 public:
  explicit TCanvasStateSaver(TCanvas* c);
  ~TCanvasStateSaver();
  TCanvasStateSaver(const TCanvasStateSaver&) = delete;
  TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

 private:
  TCanvas* canvas_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  std::optional<QRegion> clip_;
};

// The platform's free functions on a canvas, for code written against them.
inline int DrawText(TCanvas* c, const std::string& s, int len, TRect& r, unsigned flags) {
  return c->DrawText(len < 0 ? s : s.substr(0, static_cast<size_t>(len)), r, flags);
}
inline int DrawTextW(TCanvas* c, const std::u16string& s, int len, TRect& r, unsigned flags) {
  return c->DrawTextW(len < 0 ? s : s.substr(0, static_cast<size_t>(len)), r, flags);
}
inline bool DrawEdge(TCanvas* c, TRect& r, unsigned edge, unsigned flags) {
  return c->DrawEdge(r, edge, flags);
}
inline bool DrawFrameControl(TCanvas* c, TRect& r, unsigned type, unsigned state) {
  return c->DrawFrameControl(r, type, state);
}
inline void DrawFocusRect(TCanvas* c, const TRect& r) {
  c->DrawFocusRect(r);
}
