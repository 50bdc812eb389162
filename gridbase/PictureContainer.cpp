/*
 * Loads an image file's bytes into THTMLPicture from a regular file, a program resource or a
 * stream, keeps them in FDatastream and decodes them with QImageReader into gpPicture. Data or
 * images above the size limits are refused before or after decoding. For a GIF with frame markers,
 * LoadPicture builds a byte stream that leaves out the frames before the selected one, so SetFrame
 * reloads and the decoder shows that frame. The frame count is cached in FFrameCount until new
 * bytes arrive. The cache and the collection own their pictures and items through unique_ptr; the
 * container finds pictures by name regardless of case.
 */
#include "gridbase/PictureContainer.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/sysutils.h"

namespace {
unsigned byteAt(const std::string& s, size_t i) {
  return static_cast<unsigned char>(s[i]);
}

// Little-endian, as GIF stores sizes: bytes 0x40 0x01 give 320. A pair that runs past the end
// reads as 0.
std::uint16_t word16(const std::string& s, size_t i) {
  if (i + 1 >= s.size()) return 0;
  return static_cast<std::uint16_t>(byteAt(s, i) | (byteAt(s, i + 1) << 8));
}

// A graphic control extension of 4 bytes followed by an image descriptor starts a frame.
bool frameMarker(const std::string& s, size_t i) {
  // The check on i + 8 keeps the read of the image-descriptor byte inside the data.
  return i + 8 < s.size() && byteAt(s, i) == 0x21 && byteAt(s, i + 1) == 0xF9 &&
         byteAt(s, i + 2) == 0x04 && byteAt(s, i + 8) == 0x2C;
}

bool upperStarts(const std::string& s, const std::string& prefix) {
  return UpperCase(s.substr(0, prefix.size())) == prefix;
}
}  // namespace

// ---- THTMLPicture ----

THTMLPicture::THTMLPicture() = default;
THTMLPicture::~THTMLPicture() = default;

void THTMLPicture::Changed() {
  Fire(OnChange, this);
}

void THTMLPicture::LoadFromFile(const std::string& FileName) {
  try {
    // Cell texts may name any path: a device or a FIFO must neither hang the paint nor fill
    // the memory.
    std::string bytes;
    // On failure FDatastream keeps its old bytes; the catch below still marks the picture empty.
    if (!ReadRegularFileBytes(FileName, MaxPictureBytes, bytes))
      throw Exception("Could not open " + FileName);
    FDatastream = std::move(bytes);
    FIsEmpty = false;
    FFrameCount = -1;
    LoadPicture();
    Changed();
  } catch (...) {
    FIsEmpty = true;
    gpPicture = QImage();
  }
}

void THTMLPicture::LoadFromStream(const std::string* Stream) {
  if (!Stream) return;
  FDatastream = *Stream;
  FIsEmpty = false;
  FFrameCount = -1;
  // Unlike LoadFromFile, a decode exception reaches the caller, and OnChange is not fired.
  LoadPicture();
  Changed();
}

void THTMLPicture::ReadData(const std::string* Stream) {
  if (!Stream) return;
  FDatastream = *Stream;
  FIsEmpty = false;
  FFrameCount = -1;
  // The same as LoadFromStream, but without firing OnChange.
  LoadPicture();
}

void THTMLPicture::SaveToStream(std::string* Stream) const {
  if (Stream) *Stream = FDatastream;
}

void THTMLPicture::LoadFromResourceName(const std::string& Name) {
  const QString wanted = toQ(Name).toUpper();
  QDirIterator it(":/rcdata", QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    // Matches the full file name or the name without its extensions, so "logo" finds "logo.png";
    // the first match found is loaded.
    if (it.fileInfo().fileName().toUpper() != wanted &&
        it.fileInfo().completeBaseName().toUpper() != wanted)
      continue;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    const std::string data(bytes.constData(), static_cast<size_t>(bytes.size()));
    LoadFromStream(&data);
    return;
  }
}

void THTMLPicture::LoadFromURL(const std::string& url) {
  if (upperStarts(url, "RES://")) {
    FID = url;
    if (url.size() > 6) LoadFromResourceName(url.substr(6));
    return;
  }
  if (upperStarts(url, "FILE://")) {
    FID = url;
    if (url.size() > 7) LoadFromFile(url.substr(7));
    return;
  }
  // Web pictures are never fetched: a synchronous picture only keeps its URL, and a background
  // one stays busy and empty.
  if (!FAsynch) {
    FURL = url;
    FID = url;
  } else if (!FThreadBusy) {
    FURL = url;
    FThreadBusy = true;
  }
}

void THTMLPicture::Assign(const TObject* Source) {
  gpPicture = QImage();
  FFrameCount = -1;
  FNextCount = -1;
  FTimerCount = -1;
  FFrame = 1;
  if (!Source) {
    FDatastream.clear();
    FIsEmpty = true;
    return;
  }
  // Any source of another class leaves the frame state reset but keeps this picture's bytes.
  if (const auto* p = dynamic_cast<const THTMLPicture*>(Source)) {
    if (p == this) return;
    FDatastream = p->FDatastream;
    FIsEmpty = p->FIsEmpty;
    if (!FIsEmpty) LoadPicture();
    Changed();
  }
}

bool THTMLPicture::IsGIFFile() const {
  return FDatastream.size() > 4 && FDatastream.compare(0, 4, "GIF8") == 0;
}

int THTMLPicture::GetFrameCount() {
  if (FFrameCount != -1) return FFrameCount;
  // A non-GIF is not cached, so each call rescans nothing and returns -1.
  if (!IsGIFFile()) return -1;
  int n = 0;
  for (size_t i = 0; i < FDatastream.size(); ++i)
    if (frameMarker(FDatastream, i)) ++n;
  FFrameCount = n;
  // The count stays cached until LoadFromFile, LoadFromStream, ReadData or Assign sets it back to
  // -1.
  return n;
}

void THTMLPicture::LoadPicture() {
  gpPicture = QImage();
  FFrameXPos = FFrameYPos = FFrameXSize = FFrameYSize = 0;
  FAnimMaxX = FAnimMaxY = 0;
  if (FDatastream.size() > MaxPictureBytes) throw Exception("Could not load image");
  std::string bytes;
  if (IsGIFFile() && GetFrameCount() > 0) {
    // The GIF logical screen size at header offsets 6 and 8, read before any frame is chosen.
    FAnimMaxX = word16(FDatastream, 6);
    FAnimMaxY = word16(FDatastream, 8);
    bytes.reserve(FDatastream.size());
    int counter = 1;
    bool skip = false;
    for (size_t i = 0; i < FDatastream.size(); ++i) {
      if (frameMarker(FDatastream, i)) {
        if (counter == FFrame) {
          // The image descriptor starts 8 bytes after the marker; its left, top, width and height
          // follow its separator byte.
          FFrameXPos = word16(FDatastream, i + 9);
          FFrameYPos = word16(FDatastream, i + 11);
          FFrameXSize = word16(FDatastream, i + 13);
          FFrameYSize = word16(FDatastream, i + 15);
        }
        ++counter;
        // With FFrame 2, the first marker makes counter 2 and skip true, dropping frame 1; the
        // second makes counter 3 and skip false, so frame 2 and later frames are kept. With FFrame
        // 1 nothing is ever skipped.
        skip = FFrame >= counter;
      }
      if (!skip) bytes += FDatastream[i];
    }
  } else {
    bytes = FDatastream;
  }
  if (bytes.empty()) throw Exception("Empty image stream created");
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // The size comes from the header, so an oversized image is refused before its pixels are
  // allocated.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide))
    throw Exception("Could not load image");
  QImage img;
  if (!reader.read(&img)) throw Exception("Could not load image. Invalid format");
  if (img.isNull()) throw Exception("Could not load image");
  // Checked again because a reader that cannot tell the size in advance gives an invalid size
  // above.
  if (img.width() > MaxPictureSide || img.height() > MaxPictureSide)
    throw Exception("Could not load image");
  gpPicture = img;
}

void THTMLPicture::Draw(TCanvas* ACanvas, const TRect& Rect) const {
  if (!ACanvas || FIsEmpty || gpPicture.isNull()) return;
  if (FStretched) {
    ACanvas->DrawImage(Rect, gpPicture);
    return;
  }
  // Scales from 96 dots per inch: at 144 a picture 100 pixels wide is drawn 150 wide.
  const int w = gpPicture.width() * FLogPixX / 96;
  const int h = gpPicture.height() * FLogPixY / 96;
  ACanvas->DrawImage(Bounds(Rect.Left, Rect.Top, w, h), gpPicture);
}

int THTMLPicture::GetWidth() const {
  return gpPicture.isNull() ? 0 : gpPicture.width();
}

int THTMLPicture::GetHeight() const {
  return gpPicture.isNull() ? 0 : gpPicture.height();
}

int THTMLPicture::GetMaxWidth() const {
  if (gpPicture.isNull()) return 0;
  // An animated GIF reports its logical screen size, which can exceed the current frame's.
  return FAnimMaxX != 0 ? FAnimMaxX : GetWidth();
}

int THTMLPicture::GetMaxHeight() const {
  if (gpPicture.isNull()) return 0;
  return FAnimMaxY != 0 ? FAnimMaxY : GetHeight();
}

void THTMLPicture::SetFrame(int Value) {
  FFrame = Value;
  // LoadPicture may throw here, and then OnFrameChange is not fired.
  if (!FDatastream.empty()) LoadPicture();
  Fire(OnFrameChange, this);
}

// ---- THTMLPictureCache ----

THTMLPicture* THTMLPictureCache::AddPicture() {
  FItems.push_back(std::make_unique<THTMLPicture>());
  return FItems.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const std::string& ID) const {
  for (const auto& p : FItems)
    if (p->ID() == ID) return p.get();
  return nullptr;
}

THTMLPicture* THTMLPictureCache::GetPicture(int Index) const {
  // Out of range gives null here, whereas TPictureCollection::GetItem throws.
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(Index)].get();
}

// ---- items and container ----

void TPictureItem::Assign(const TObject* Source) {
  const auto* item = dynamic_cast<const TPictureItem*>(Source);
  if (!item) throw EInvalidCast();
  if (item == this) return;
  FName = item->FName;
  FTag = item->FTag;
  FPicture->Assign(item->FPicture.get());
}

TPictureItem* TPictureCollection::Add() {
  FItems.push_back(std::make_unique<TPictureItem>());
  return FItems.back().get();
}

TPictureItem* TPictureCollection::GetItem(int Index) const {
  if (Index < 0 || Index >= Count()) throw ERangeError("List index out of bounds");
  return FItems[static_cast<size_t>(Index)].get();
}

void TPictureContainer::SetItems(const TPictureCollection* Value) {
  // Comparing with its own collection keeps Clear from emptying the source before it is copied.
  if (!Value || Value == FItems.get()) return;
  FItems->Clear();
  for (int i = 0; i < Value->Count(); ++i) FItems->Add()->Assign(Value->GetItem(i));
}

THTMLPicture* TPictureContainer::FindPicture(const std::string& Name) const {
  const std::string wanted = UpperCase(Name);
  for (int i = 0; i < FItems->Count(); ++i) {
    TPictureItem* item = FItems->GetItem(i);
    if (UpperCase(item->Name()) == wanted) return item->Picture();
  }
  return nullptr;
}

std::string TPictureContainer::GetVersion() const {
  const unsigned v = static_cast<unsigned>(GetVersionNr());
  return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." +
         std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
}
