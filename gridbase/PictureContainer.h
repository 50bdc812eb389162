#pragma once
// Pictures of formatted cell text: THTMLPicture keeps an image file's bytes and its decoded
// picture (GIF frames selectable); THTMLPictureCache holds the pictures the renderer loaded from
// "RES://" and "FILE://" sources; TPictureContainer holds named pictures.
// Decoding is bounded: data over 32 MiB or an image over 8,192 x 8,192 pixels is not decoded.
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/freenotify.h"
#include "platform/graphics.h"

constexpr std::size_t MaxPictureBytes = 32u * 1024 * 1024;
constexpr int MaxPictureSide = 8192;

class THTMLPicture : public TObject {
 public:
  THTMLPicture();
  ~THTMLPicture() override;
  THTMLPicture(const THTMLPicture&) = delete;
  THTMLPicture& operator=(const THTMLPicture&) = delete;

  // Any error (missing, not a regular file, unreadable, too large, not a picture) leaves the
  // picture empty.
  void LoadFromFile(const std::string& FileName);
  // Nothing for no stream; a picture that cannot be decoded raises Exception.
  void LoadFromStream(const std::string* Stream);
  void SaveToStream(std::string* Stream) const;
  void ReadData(const std::string* Stream);
  void WriteData(std::string* Stream) const { SaveToStream(Stream); }
  // A raw-data resource of the program (":/rcdata/<Name>", the name in any case).
  void LoadFromResourceName(const std::string& Name);
  // "res://", "file://"; any other URL is only noted (nothing is fetched from the network).
  void LoadFromURL(const std::string& url);
  void Assign(const TObject* Source);

  void Draw(TCanvas* ACanvas, const TRect& Rect) const;
  bool GetEmpty() const { return FIsEmpty; }
  bool Empty() const { return FIsEmpty; }
  int GetWidth() const;
  int GetHeight() const;
  int GetMaxWidth() const;
  int GetMaxHeight() const;
  int GetFrameCount();
  int FrameCount() { return GetFrameCount(); }
  bool IsGIFFile() const;
  bool IsGIF() const { return IsGIFFile(); }
  int Frame() const { return FFrame; }
  void SetFrame(int Value);
  int FrameXPos() const { return FFrameXPos; }
  int FrameYPos() const { return FFrameYPos; }
  int FrameXSize() const { return FFrameXSize; }
  int FrameYSize() const { return FFrameYSize; }
  bool Stretch() const { return FStretched; }
  void setStretch(bool v) { FStretched = v; }
  const std::string& ID() const { return FID; }
  void setID(const std::string& v) { FID = v; }
  bool IsDB() const { return FIsDB; }
  void setIsDB(bool v) { FIsDB = v; }
  bool Asynch() const { return FAsynch; }
  void setAsynch(bool v) { FAsynch = v; }
  bool Busy() const { return FThreadBusy; }
  // The decoded picture (null when none).
  const QImage& Image() const { return gpPicture; }

  TNotifyEvent OnChange;
  TNotifyEvent OnFrameChange;

 private:
  // Decodes FDatastream for the selected frame; raises Exception when it cannot.
  void LoadPicture();
  void Changed();

  std::string FDatastream;
  bool FIsEmpty = true;
  bool FStretched = false;
  QImage gpPicture;
  int FLogPixX = 96;
  int FLogPixY = 96;
  std::string FURL;
  std::string FID;
  bool FIsDB = false;
  bool FAsynch = true;
  bool FThreadBusy = false;
  int FFrame = 1;
  int FFrameCount = -1;
  std::uint16_t FFrameXPos = 0;
  std::uint16_t FFrameYPos = 0;
  std::uint16_t FFrameXSize = 0;
  std::uint16_t FFrameYSize = 0;
  std::uint16_t FAnimMaxX = 0;
  std::uint16_t FAnimMaxY = 0;
  int FNextCount = -1;
  int FTimerCount = -1;
};

class THTMLPictureCache {
 public:
  THTMLPictureCache() = default;
  ~THTMLPictureCache() { ClearPictures(); }
  THTMLPictureCache(const THTMLPictureCache&) = delete;
  THTMLPictureCache& operator=(const THTMLPictureCache&) = delete;

  THTMLPicture* AddPicture();
  // The first picture whose ID equals ID exactly; null when none.
  THTMLPicture* FindPicture(const std::string& ID) const;
  THTMLPicture* GetPicture(int Index) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  void ClearPictures() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<THTMLPicture>> FItems;
};

class TPictureContainer;

class TPictureItem : public TObject {
 public:
  TPictureItem() : FPicture(std::make_unique<THTMLPicture>()) {}
  THTMLPicture* Picture() const { return FPicture.get(); }
  void SetPicture(const THTMLPicture* Value) { FPicture->Assign(Value); }
  const std::string& Name() const { return FName; }
  void setName(const std::string& v) { FName = v; }
  int Tag() const { return FTag; }
  void setTag(int v) { FTag = v; }
  // Copies name, tag and picture of another item; any other class raises EInvalidCast.
  void Assign(const TObject* Source);

 private:
  std::unique_ptr<THTMLPicture> FPicture;
  int FTag = 0;
  std::string FName;
};

class TPictureCollection {
 public:
  explicit TPictureCollection(TPictureContainer* Owner) : FOwner(Owner) {}
  TPictureItem* Add();
  int Count() const { return static_cast<int>(FItems.size()); }
  TPictureItem* GetItem(int Index) const;
  TPictureContainer* GetOwner() const { return FOwner; }
  void Clear() { FItems.clear(); }

 private:
  TPictureContainer* FOwner;
  std::vector<std::unique_ptr<TPictureItem>> FItems;
};

class TPictureContainer : public TComponent {
 public:
  TPictureContainer() : FItems(std::make_unique<TPictureCollection>(this)) {}
  TPictureCollection* Items() const { return FItems.get(); }
  // Copies the given items; the container keeps owning its one collection.
  void SetItems(const TPictureCollection* Value);
  // The picture of the first item whose name equals Name without regard to case; null when none.
  virtual THTMLPicture* FindPicture(const std::string& Name) const;
  int GetVersionNr() const { return 0x01000000; }
  std::string GetVersion() const;
  void SetVersion(const std::string&) {}
  // Those that keep a reference to the container forget it when it goes.
  TFreeNotifier FreeNotifier;

 private:
  std::unique_ptr<TPictureCollection> FItems;
};
