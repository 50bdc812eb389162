/*
 * Carries the window-class library's graphics objects over to Qt: rectangle arithmetic, system
 * colours read from the application palette, and fonts, pens, brushes and bitmaps. Each setter
 * compares before storing and calls Changed only on a real difference; Changed bumps a version and
 * fires OnChange. TFont::qfont uses that version to rebuild its Qt font only after a change,
 * looking first in a small ring of recent fonts shared by all TFont objects. A bitmap holds a
 * QImage that its canvas draws into; each read, resize or replacement of the image first has the
 * canvas release it, and a new image is handed back to the canvas as its device. Files and data
 * pass as bytes through the file helpers and Qt's image readers, and failures raise the library's
 * exceptions.
 */
#include "platform/graphics.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <algorithm>
#include <array>

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/screenfont.h"
#include "platform/sysutils.h"

// The overlap takes the larger left and top and the smaller right and bottom: {0,0,10,10} and
// {5,5,20,20} give {5,5,10,10}. An overlap that IsRectEmpty calls empty leaves dst zeroed and
// returns false.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (IsRectEmpty(r)) {
    dst = TRect{};
    return false;
  }
  dst = r;
  return true;
}

// An empty rectangle adds nothing, and two empty ones give a zero rectangle. Otherwise the result
// is the bounding box, gap included: {0,0,2,2} and {5,5,8,8} give {0,0,8,8}.
bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
  if (IsRectEmpty(a)) {
    dst = IsRectEmpty(b) ? TRect{} : b;
  } else if (IsRectEmpty(b)) {
    dst = a;
  } else {
    dst = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
  }
  return !IsRectEmpty(dst);
}

namespace {

// Classic defaults, used before an application (and its palette) exists.
constexpr TColor kDefaultSysColors[31] = {
    RGB(212, 208, 200), RGB(0, 78, 152),    RGB(0, 84, 227),    RGB(122, 150, 223),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
    RGB(128, 128, 128), RGB(49, 106, 197),  RGB(255, 255, 255), RGB(236, 233, 216),
    RGB(172, 168, 153), RGB(172, 168, 153), RGB(0, 0, 0),       RGB(216, 228, 248),
    RGB(255, 255, 255), RGB(113, 111, 100), RGB(241, 239, 226), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(180, 180, 180), RGB(0, 0, 128),     RGB(61, 149, 255),
    RGB(157, 185, 235), RGB(49, 106, 197),  RGB(236, 233, 216)};

struct PaletteRole {
  bool mapped;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Indexes 1, 2, 3, 9, 19, 25, 27 and 28 have no case here, so they come back unmapped and always
// take their colour from kDefaultSysColors.
PaletteRole roleOf(int index) {
  using P = QPalette;
  switch (index) {
    case 0:
      return {true, P::Active, P::Button};  // scroll bar
    case 4:
      return {true, P::Active, P::Base};  // menu
    case 5:
      return {true, P::Active, P::Base};  // window
    case 6:
      return {true, P::Active, P::WindowText};  // window frame
    case 7:
      return {true, P::Active, P::WindowText};  // menu text
    case 8:
      return {true, P::Active, P::Text};  // window text
    case 10:
    case 11:
      return {true, P::Active, P::Button};  // borders
    case 12:
      return {true, P::Active, P::Mid};  // application work space
    case 13:
      return {true, P::Active, P::Highlight};
    case 14:
      return {true, P::Active, P::HighlightedText};
    case 15:
      return {true, P::Active, P::Button};  // button face
    case 16:
      return {true, P::Active, P::Dark};  // button shadow
    case 17:
      return {true, P::Disabled, P::Text};  // grey text
    case 18:
      return {true, P::Active, P::ButtonText};
    case 20:
      return {true, P::Active, P::Light};  // button highlight
    case 21:
      return {true, P::Active, P::Shadow};  // 3-D dark shadow
    case 22:
      return {true, P::Active, P::Midlight};  // 3-D light
    case 23:
      return {true, P::Active, P::ToolTipText};
    case 24:
      return {true, P::Active, P::ToolTipBase};
    case 26:
      return {true, P::Active, P::Link};  // hot light
    case 29:
      return {true, P::Active, P::Highlight};  // menu highlight
    case 30:
      return {true, P::Active, P::Window};  // menu bar
    default:
      return {false, P::Active, P::Window};
  }
}

}  // namespace

// Indexes outside 0..30 give black. A mapped index reads the palette only when the running
// application is a QGuiApplication; with a plain QCoreApplication, or none, the cast yields null
// and the table colour is used.
TColor GetSysColor(int index) {
  if (index < 0 || index > 30) return clBlack;
  PaletteRole pr = roleOf(index);
  if (pr.mapped && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QColor c = QGuiApplication::palette().color(pr.group, pr.role);
    return RGB(c.red(), c.green(), c.blue());
  }
  return kDefaultSysColors[index];
}

// With the clSystemColor bit set, the low byte is taken as the system colour index; any other
// colour keeps only its low 24 bits, dropping the top byte.
TColor ColorToRGB(TColor c) {
  if (c & clSystemColor) return GetSysColor(static_cast<int>(c & 0xFF));
  return c & 0x00FFFFFF;
}

QColor toQColor(TColor c) {
  TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor fromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

// version_ grows on every real change; TFont::qfont compares it with the version it last built its
// Qt font from.
void TGraphicsObject::Changed() {
  ++version_;
  if (OnChange) OnChange(this);
}

// ---- TFont ----
TFont::TFont() = default;

// Equal fonts fire nothing. Otherwise every attribute is copied and Changed fires once, not once
// per attribute.
void TFont::Assign(const TFont& src) {
  if (&src == this) return;
  if (name_ == src.name_ && size_ == src.size_ && color_ == src.color_ && style_ == src.style_ &&
      charset_ == src.charset_ && pitch_ == src.pitch_ && orientation_ == src.orientation_)
    return;
  name_ = src.name_;
  size_ = src.size_;
  color_ = src.color_;
  style_ = src.style_;
  charset_ = src.charset_;
  pitch_ = src.pitch_;
  orientation_ = src.orientation_;
  Changed();
}

void TFont::setName(const std::string& n) {
  if (n == name_) return;
  name_ = n;
  Changed();
}
void TFont::setSize(int s) {
  if (s == size_) return;
  size_ = s;
  Changed();
}
// Points become pixels at 96 per inch, rounded to nearest and negated as a character height: size
// 10 gives -((960 + 36) / 72) = -13.
int TFont::Height() const {
  return -((size_ * 96 + 36) / 72);
}
void TFont::setHeight(int h) {
  // A positive height includes the internal leading; close enough to take it as the point size.
  int px = h < 0 ? -h : h;
  // Either sign converts back with rounding: -13 gives (936 + 48) / 96 = 10.
  setSize((px * 72 + 48) / 96);
}
void TFont::setColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}
void TFont::setStyle(TFontStyles s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}
void TFont::setCharset(TFontCharset c) {
  if (c == charset_) return;
  charset_ = c;
  Changed();
}
void TFont::setPitch(TFontPitch p) {
  if (p == pitch_) return;
  pitch_ = p;
  Changed();
}
void TFont::setOrientation(int o) {
  if (o == orientation_) return;
  orientation_ = o;
  Changed();
}

namespace {
// The Qt fonts made lately, so that a canvas switching between a few fonts cell after cell
// makes no new font object each time.
struct FontKey {
  std::string name;
  int height = 0;
  TFontStyles style;
  TFontPitch pitch = fpDefault;
  bool operator==(const FontKey&) const = default;
};
struct CachedFont {
  FontKey key;
  QFont font;
};
// Eight slots used as a ring: g_nextFont points at the slot written longest ago, so the ninth
// distinct font made overwrites the first.
std::array<CachedFont, 8> g_fonts;
size_t g_nextFont = 0;
}  // namespace

// The key holds only name, height, style and pitch. A change of colour, charset or orientation
// bumps the version but returns the same Qt font.
const QFont& TFont::qfont() const {
  if (qfontVersion_ == Version()) return qfont_;
  qfontVersion_ = Version();
  FontKey key{name_, Height(), style_, pitch_};
  if (qfontKey_ == key.name && qfontHeight_ == key.height && qfontStyle_ == key.style &&
      qfontPitch_ == key.pitch)
    return qfont_;  // only the colour changed
  // A font another TFont made lately is copied rather than built again, and its key is recorded as
  // this font's own.
  for (const CachedFont& c : g_fonts)
    if (c.key == key) {
      qfont_ = c.font;
      qfontKey_ = key.name;
      qfontHeight_ = key.height;
      qfontStyle_ = key.style;
      qfontPitch_ = key.pitch;
      return qfont_;
    }
  QFont f(ScreenFontFace(toQ(name_)));
  f.setStyleHint(pitch_ == fpFixed ? QFont::TypeWriter : QFont::SansSerif);
  // At least one pixel, so a size of 0 still gives a usable font.
  f.setPixelSize(std::max(1, -Height()));
  f.setBold(style_.Contains(fsBold));
  f.setItalic(style_.Contains(fsItalic));
  f.setUnderline(style_.Contains(fsUnderline));
  f.setStrikeOut(style_.Contains(fsStrikeOut));
  f.setKerning(false);
  qfont_ = f;
  qfontKey_ = key.name;
  qfontHeight_ = key.height;
  qfontStyle_ = key.style;
  qfontPitch_ = key.pitch;
  // A newly built font goes into the ring's next slot, replacing whatever was there.
  g_fonts[g_nextFont] = {std::move(key), f};
  g_nextFont = (g_nextFont + 1) % g_fonts.size();
  return qfont_;
}

// ---- TPen, TBrush ----
void TPen::Assign(const TPen& src) {
  if (&src == this) return;
  if (color_ == src.color_ && width_ == src.width_ && style_ == src.style_ && mode_ == src.mode_)
    return;
  color_ = src.color_;
  width_ = src.width_;
  style_ = src.style_;
  mode_ = src.mode_;
  Changed();
}
void TPen::setColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}
void TPen::setWidth(int w) {
  // Widths below 1 are raised to 1 before the comparison, so setWidth(0) on a pen of width 1 fires
  // nothing.
  if (w < 1) w = 1;
  if (w == width_) return;
  width_ = w;
  Changed();
}
void TPen::setStyle(TPenStyle s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}
void TPen::setMode(TPenMode m) {
  if (m == mode_) return;
  mode_ = m;
  Changed();
}

void TBrush::Assign(const TBrush& src) {
  if (&src == this) return;
  if (color_ == src.color_ && style_ == src.style_) return;
  color_ = src.color_;
  style_ = src.style_;
  Changed();
}
void TBrush::setColor(TColor c) {
  // The same colour given to a cleared brush is still a change, because the brush becomes solid.
  if (c == color_ && style_ != bsClear) return;
  color_ = c;
  // Giving a cleared brush a colour makes it solid again, as the library does.
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}
void TBrush::setStyle(TBrushStyle s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}

// ---- TBitmap ----
TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

// Has the canvas let go of the image, so image_ is complete before it is read, resized or
// replaced.
void TBitmap::finishDrawing() const {
  if (canvas_) canvas_->Release();
}

const QImage& TBitmap::image() const {
  finishDrawing();
  return image_;
}

// Drawing is finished before image_ is replaced; the canvas then gets the new image_ as its
// device.
void TBitmap::setImage(const QImage& img) {
  finishDrawing();
  // Opaque pictures stay opaque so that the raster pen modes (XOR lines) work on them.
  image_ = img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 : img.convertToFormat(QImage::Format_RGB32);
  if (canvas_) canvas_->SetDevice(&image_);
}

// src.image() finishes src's own drawing before its pixels are taken.
void TBitmap::Assign(const TBitmap& src) {
  if (&src == this) return;
  setImage(src.image());
  transparent_ = src.transparent_;
  transparentMode_ = src.transparentMode_;
  transparentColor_ = src.transparentColor_;
}

// Negative sides become 0. An unchanged size returns early only when an image exists, so a null
// image is always made, even at 0x0. The new image is white, keeps the old format, and the overlap
// is copied row by row as 32-bit pixels: going from 100x50 to 60x80 keeps the 60x50 top-left
// block.
void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height() && !image_.isNull()) return;
  finishDrawing();
  QImage img(w, h, image_.isNull() ? QImage::Format_RGB32 : image_.format());
  img.fill(Qt::white);
  if (!image_.isNull()) {
    int cw = std::min(w, Width());
    int ch = std::min(h, Height());
    for (int y = 0; y < ch; ++y) {
      std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), cw,
                  reinterpret_cast<QRgb*>(img.scanLine(y)));
    }
  }
  image_ = std::move(img);
  if (canvas_) canvas_->SetDevice(&image_);
}

// The canvas is made on first use; a bitmap without an image gets a 0x0 one so the canvas always
// has a device.
TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    if (image_.isNull()) image_ = QImage(0, 0, QImage::Format_RGB32);
    canvas_->SetDevice(&image_);
  }
  return canvas_.get();
}

// A fixed colour that is set wins. Otherwise the bottom-left pixel gives the colour, and an empty
// bitmap gives clDefault.
TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
  if (Empty()) return clDefault;
  return fromQColor(QColor::fromRgb(image().pixel(0, Height() - 1)));
}

// Setting clDefault switches back to auto mode.
void TBitmap::setTransparentColor(TColor c) {
  transparentColor_ = c;
  transparentMode_ = (c == clDefault) ? tmAuto : tmFixed;
}

// The whole file is read up to kMaxDataFileBytes and its format is told from its content. A failed
// read and undecodable bytes both raise the same EInvalidGraphic.
void TBitmap::LoadFromFile(const std::string& fileName) {
  // Through the one reader: a FIFO or a device named here must not hang the window.
  std::string bytes;
  QImage img;
  if (!ReadRegularFileBytes(fileName, kMaxDataFileBytes, bytes) ||
      !img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                        static_cast<int>(bytes.size()))) {
    throw EInvalidGraphic("Bitmap image is not valid");
  }
  setImage(img);
}

void TBitmap::SaveToFile(const std::string& fileName) const {
  // A ".png" extension in any letter case saves PNG, and any other extension saves BMP. The image
  // is encoded in memory first, so the file is replaced only once encoding succeeded; either
  // failure raises EInOutError.
  const bool png = SameText(ExtractFileExt(fileName), ".png");
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image().save(&buffer, png ? "PNG" : "BMP") ||
      !ReplaceFileBytes(
          fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    throw EInOutError("Cannot create file \"" + fileName + "\"");
  }
}

// Always PNG: LoadFromData reads it back.
std::string TBitmap::SaveToData() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image().save(&buffer, "PNG");
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TBitmap::LoadFromData(const std::string& data) {
  QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The size comes from the image header before any pixels are decoded, so a picture over 8192
  // pixels on a side, or one whose size cannot be read, is refused without decoding it.
  const QSize size = reader.size();
  constexpr int kMaxSide = 8192;
  if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
    throw EInvalidGraphic("Bitmap image is not valid");
  QImage img;
  if (!reader.read(&img)) throw EInvalidGraphic("Bitmap image is not valid");
  setImage(img);
}

// Names are matched without regard to case against the complete base names of files under
// :/bitmaps: "Arrow" finds ":/bitmaps/arrow.png". The first match that fails to decode ends the
// search with EResNotFound.
void TBitmap::LoadFromResourceName(const std::string& name) {
  QString wanted = toQ(name).toUpper();
  QDirIterator it(":/bitmaps", QDir::Files);
  while (it.hasNext()) {
    QString path = it.next();
    QString base = it.fileInfo().completeBaseName().toUpper();
    if (base == wanted) {
      QImage img(path);
      if (img.isNull()) break;
      setImage(img);
      return;
    }
  }
  throw EResNotFound("Resource " + name + " not found");
}
