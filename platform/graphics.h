#pragma once
// Colours, points and rectangles, fonts, pens, brushes and bitmaps of the window-class library.
// TColor is $00BBGGRR for RGB values, $80000000 + index for a system colour (taken from the
// application's palette) and clNone ($1FFFFFFF) for "no colour".
#include <QColor>
#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/sets.h"
#include "platform/sysutils.h"

// ---- points and rectangles (right and bottom are exclusive) ----
struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  bool operator==(const TRect&) const = default;
};

inline TPoint Point(int x, int y) {
  return {x, y};
}
inline TRect Rect(int l, int t, int r, int b) {
  return {l, t, r, b};
}
inline TRect Bounds(int l, int t, int w, int h) {
  return {l, t, l + w, t + h};
}
inline bool IsRectEmpty(const TRect& r) {
  return r.Right <= r.Left || r.Bottom <= r.Top;
}
inline bool PtInRect(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
inline void InflateRect(TRect& r, int dx, int dy) {
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
}
inline void OffsetRect(TRect& r, int dx, int dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
}
// Both return false and an empty (all zero) result when the outcome is empty.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);
bool UnionRect(TRect& dst, const TRect& a, const TRect& b);

// Horizontal alignment of text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// ---- colours ----
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clScrollBar = clSystemColor + 0;
constexpr TColor clBackground = clSystemColor + 1;
constexpr TColor clActiveCaption = clSystemColor + 2;
constexpr TColor clInactiveCaption = clSystemColor + 3;
constexpr TColor clMenu = clSystemColor + 4;
constexpr TColor clWindow = clSystemColor + 5;
constexpr TColor clWindowFrame = clSystemColor + 6;
constexpr TColor clMenuText = clSystemColor + 7;
constexpr TColor clWindowText = clSystemColor + 8;
constexpr TColor clCaptionText = clSystemColor + 9;
constexpr TColor clActiveBorder = clSystemColor + 10;
constexpr TColor clInactiveBorder = clSystemColor + 11;
constexpr TColor clAppWorkSpace = clSystemColor + 12;
constexpr TColor clHighlight = clSystemColor + 13;
constexpr TColor clHighlightText = clSystemColor + 14;
constexpr TColor clBtnFace = clSystemColor + 15;
constexpr TColor clBtnShadow = clSystemColor + 16;
constexpr TColor clGrayText = clSystemColor + 17;
constexpr TColor clBtnText = clSystemColor + 18;
constexpr TColor clInactiveCaptionText = clSystemColor + 19;
constexpr TColor clBtnHighlight = clSystemColor + 20;
constexpr TColor cl3DDkShadow = clSystemColor + 21;
constexpr TColor cl3DLight = clSystemColor + 22;
constexpr TColor clInfoText = clSystemColor + 23;
constexpr TColor clInfoBk = clSystemColor + 24;
constexpr TColor clHotLight = clSystemColor + 26;
constexpr TColor clGradientActiveCaption = clSystemColor + 27;
constexpr TColor clGradientInactiveCaption = clSystemColor + 28;
constexpr TColor clMenuHighlight = clSystemColor + 29;
constexpr TColor clMenuBar = clSystemColor + 30;

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(TColor c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(TColor c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// RGB value of a system colour index (0..30), from the application's palette when there is one.
TColor GetSysColor(int index);
// RGB value of any colour: system colours resolved, other values masked to $00BBGGRR.
TColor ColorToRGB(TColor c);
QColor toQColor(TColor c);
TColor fromQColor(const QColor& c);

// ---- graphics objects ----
// Base of font, pen and brush: a change counter that canvases compare, and OnChange.
class TGraphicsObject : public TObject {
 public:
  std::uint32_t Version() const { return version_; }
  std::function<void(TObject*)> OnChange;

 protected:
  void Changed();

 private:
  std::uint32_t version_ = 1;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;

class TFont : public TGraphicsObject {
 public:
  TFont();
  void Assign(const TFont& src);

  const std::string& Name() const { return name_; }
  void setName(const std::string& n);
  // Size in points; Height is the character height in pixels, negative, at 96 pixels per inch.
  int Size() const { return size_; }
  void setSize(int s);
  int Height() const;
  void setHeight(int h);
  TColor Color() const { return color_; }
  void setColor(TColor c);
  TFontStyles Style() const { return style_; }
  void setStyle(TFontStyles s);
  TFontCharset Charset() const { return charset_; }
  void setCharset(TFontCharset c);
  TFontPitch Pitch() const { return pitch_; }
  void setPitch(TFontPitch p);
  // Text angle in tenths of a degree, counter-clockwise.
  int Orientation() const { return orientation_; }
  void setOrientation(int o);
  int PixelsPerInch() const { return 96; }

  const QFont& qfont() const;

 private:
  std::string name_ = "MS Sans Serif";
  int size_ = 8;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontPitch pitch_ = fpDefault;
  int orientation_ = 0;
  mutable QFont qfont_;
  mutable std::uint32_t qfontVersion_ = 0;
  // What qfont_ was made from.
  mutable std::string qfontKey_;
  mutable int qfontHeight_ = 0;
  mutable TFontStyles qfontStyle_;
  mutable TFontPitch qfontPitch_ = fpDefault;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

class TPen : public TGraphicsObject {
 public:
  void Assign(const TPen& src);
  TColor Color() const { return color_; }
  void setColor(TColor c);
  int Width() const { return width_; }
  void setWidth(int w);
  TPenStyle Style() const { return style_; }
  void setStyle(TPenStyle s);
  TPenMode Mode() const { return mode_; }
  void setMode(TPenMode m);

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class TBrush : public TGraphicsObject {
 public:
  void Assign(const TBrush& src);
  TColor Color() const { return color_; }
  void setColor(TColor c);
  TBrushStyle Style() const { return style_; }
  void setStyle(TBrushStyle s);

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

// ---- bitmaps ----
class TCanvas;
enum TTransparentMode { tmAuto, tmFixed };

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TBitmap : public TObject {
 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  void Assign(const TBitmap& src);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  void setWidth(int w) { SetSize(w, Height()); }
  void setHeight(int h) { SetSize(Width(), h); }
  // New pixels are white; pixels inside both sizes are kept.
  void SetSize(int w, int h);
  bool Empty() const { return image_.isNull() || Width() == 0 || Height() == 0; }

  // Drawing on the bitmap; the canvas finishes its drawing before the pixels are read.
  TCanvas* Canvas();

  bool Transparent() const { return transparent_; }
  void setTransparent(bool t) { transparent_ = t; }
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void setTransparentMode(TTransparentMode m) { transparentMode_ = m; }
  // tmAuto: the colour of the bottom-left pixel; tmFixed: the colour that was set.
  TColor TransparentColor() const;
  void setTransparentColor(TColor c);

  // Any image format Qt reads (BMP, PNG, JPEG ...); the name goes through the file resolver.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  // The pixels as PNG bytes, and back; data that is no picture, or a picture larger than
  // 8,192 x 8,192 pixels, raises EInvalidGraphic and leaves the bitmap as it was.
  std::string SaveToData() const;
  void LoadFromData(const std::string& data);
  // A bitmap of the program's resources (Qt resource ":/bitmaps/<NAME>.bmp" or ".png", the name
  // matched without regard to case); EResNotFound when missing.
  void LoadFromResourceName(const std::string& name);
  void FreeImage() { SetSize(0, 0); }

  // The pixels, with any drawing in progress finished.
  const QImage& image() const;
  void setImage(const QImage& img);

 private:
  void finishDrawing() const;
  QImage image_;
  std::unique_ptr<TCanvas> canvas_;
  bool transparent_ = false;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
};
