#pragma once
// The one attachment a grid cell may carry (check box, radio group, node, picture ...) and the
// lists it keeps.
#include <cstdint>
#include <memory>
#include <string>

#include "extgrid/intlist.h"
#include "gridbase/BaseGrid.h"
#include "platform/strings.h"

// ---- cell attachments ----

enum TCellType : std::uint8_t {
  ctBitmap,
  ctIcon,
  ctNone,
  ctImageList,
  ctCheckBox,
  ctDataCheckBox,
  ctRotated,
  ctDataImage,
  ctNode,
  ctRadio,
  ctEmpty,
  ctImages,
  ctPicture,
  ctFilePicture,
  ctValue,
  ctProgress,
  ctComment,
  ctButton,
  ctBitButton,
  ctVirtCheckBox,
  ctRowCheckBox,
  ctProgressPie,
  ctSummary,
  ctRangeIndicator,
  ctXPProgress,
  ctInterface
};
enum TCellHAlign { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };
enum TCellVAlign { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TStretchMode { noStretch, Stretch, Shrink, StretchWithAspectRatio, ShrinkWithAspectRatio };

// Item texts of a radio group kept in an attachment.
class TRadioItems : public TObject, public TStringList {};
// Image indexes of a ctImages attachment.
class TImageIndexes : public TObject, public TIntList {};

// A picture with its size, drawn stretched into a cell.
class TCellPicture : public TObject {
 public:
  TCellPicture(int w, int h) : FWidth(w), FHeight(h) {}
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

 private:
  int FWidth;
  int FHeight;
};

// The one attachment a cell may carry: check box, radio group, node, progress, button, image,
// comment ... Kept in the graphic-object slot of the cell's property object.
class TCellGraphic : public TObject {
 public:
  TCellGraphic() = default;
  ~TCellGraphic() override = default;
  TCellGraphic(const TCellGraphic&) = delete;
  TCellGraphic& operator=(const TCellGraphic&) = delete;

  // Copies the plain fields; the objects held and CellVar stay.
  void Assign(const TCellGraphic& Source);
  void SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val);
  // The size of a picture attachment in a cell of cw x rh; Result is untouched for other kinds.
  void GetPictureSize(int cw, int rh, bool hastext, TPoint& Result) const;

  // Hands an object to the attachment; it frees it when owned.
  void SetBitmapObject(TObject* o, bool owned);
  void SetIconObject(TObject* o, bool owned);
  // The radio group's items, made (owned) on first use.
  TRadioItems* RadioItems();
  // The image indexes of a ctImages attachment, made (owned) on first use.
  TImageIndexes* ImageIndexes();

  TCellType CellType = ctNone;
  TObject* CellBitmap = nullptr;
  TObject* CellIcon = nullptr;
  // Colours that progress bars, pies and range indicators keep in place of objects.
  TColor CellBitmapColor = clNone;
  TColor CellIconColor = clNone;
  TCellVAlign CellVAlign = vaTop;
  TCellHAlign CellHAlign = haLeft;
  int CellIndex = 0;
  bool CellTransparent = false;
  bool CellCreated = false;
  bool CellBoolean = false;
  int CellAngle = 0;
  double CellValue = 0;
  int CellErrFrom = 0;
  int CellErrLen = 0;
  std::string CellText;
  int CellVar = 0;

 private:
  std::unique_ptr<TObject> ownedBitmap_;
  std::unique_ptr<TObject> ownedIcon_;
};
