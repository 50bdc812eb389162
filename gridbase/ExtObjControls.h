#pragma once
// Support controls of the advanced grid: the arrows that mark the target of a column or row
// move, the floating button that follows a dragged column header, the flat or framed push and
// check button of the search panel, the list of controls placed on cells, and the banded
// gradient fill with the colour-scheme test.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/graphics.h"

class TCustomImageList;
class TPopupMenu;

// ---- arrow windows ----

enum TArrowDirection { arrUp, arrDown, arrLeft, arrRight };

// A small lime arrow-shaped window over the grid, hidden until the grid shows it.
class TArrowWindow : public QWidget {
 public:
  TArrowWindow(QWidget* Owner, TArrowDirection Direction);
  TArrowDirection Dir() const { return FDir; }
  // The outline in client coordinates.
  const std::vector<TPoint>& Arrow() const { return FArrow; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TArrowDirection FDir;
  std::vector<TPoint> FArrow;
};

// ---- the button that follows a dragged column header ----

class TPopupButton : public QWidget {
 public:
  explicit TPopupButton(QWidget* Owner);
  const std::string& Caption() const { return FCaption; }
  void setCaption(const std::string& v);
  TCustomImageList* Images() const { return FImages; }
  void setImages(TCustomImageList* v) { FImages = v; }
  bool Flat() const { return FFlat; }
  void setFlat(bool v);
  TColor GradFrom = clNone;
  TColor GradTo = clNone;
  TColor GradMirrorFrom = 0;
  TColor GradMirrorTo = 0;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::string FCaption;
  TCustomImageList* FImages = nullptr;
  bool FFlat = false;
};

// ---- the grid button ----

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TExtGridButtonStyle { tasButton, tasCheck };

class TExtGridButton : public QWidget, public TComponent {
 public:
  explicit TExtGridButton(QWidget* Owner);
  ~TExtGridButton() override;

  bool Down() const { return FDown; }
  void setDown(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void setGroupIndex(int Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void setAllowAllUp(bool Value);
  TExtGridButtonStyle Style() const { return FStyle; }
  void setStyle(TExtGridButtonStyle Value) { FStyle = Value; }
  TButtonState State() const { return FState; }
  bool Hot() const { return FMouseInControl; }
  const std::string& Caption() const { return FCaption; }
  void setCaption(const std::string& v);
  int Margin() const { return FMargin; }
  // Values below -1 are ignored.
  void setMargin(int Value);
  int Spacing() const { return FSpacing; }
  void setSpacing(int Value);
  TButtonLayout Layout() const { return FLayout; }
  void setLayout(TButtonLayout Value);
  // The glyphs are copied; a new glyph makes the disabled glyph when there is none.
  const TBitmap& Glyph() const { return FGlyph; }
  void setGlyph(const TBitmap& Value);
  void setGlyphHot(const TBitmap& Value);
  void setGlyphDown(const TBitmap& Value);
  void setGlyphDisabled(const TBitmap& Value);
  const TBitmap& GlyphDisabled() const { return FGlyphDisabled; }
  const TBitmap& GlyphShade() const { return FGlyphShade; }
  int Look() const { return FLook; }
  // A colour preset 0 .. 6; other values change nothing.
  void setLook(int Value);
  bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
  void setAutoThemeAdapt(bool Value);
  bool Shaded() const { return FShaded; }
  void setShaded(bool Value);
  void Click();

  bool Flat = true;
  bool Rounded = false;
  bool ShowCaption = true;
  bool Transparent = true;
  bool DropDownButton = false;
  bool AutoXPStyle = false;
  TColor Color = clBtnFace;
  TColor ColorTo = clNone;
  TColor ColorHot = 0xCAC7C7;
  TColor ColorHotTo = clNone;
  TColor ColorDown = 0xD8D3D2;
  TColor ColorDownTo = clNone;
  TColor ColorChecked = clGray;
  TColor ColorCheckedTo = clNone;
  TColor BorderColor = clNone;
  TColor BorderDownColor = clNone;
  TColor BorderHotColor = clNone;
  TPopupMenu* DropDownMenu = nullptr;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnDropDown;

  // Where glyph and caption go in R for the given state (exposed for the layout's users).
  void CalcLayout(const TRect& R, TPoint& GlyphPos, TRect& TextBounds);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void makeShade();
  void themeAdapt();
  void buttonPressed(TExtGridButton* Sender);
  void broadcast();
  bool inside(int X, int Y) const;
  const TBitmap* chosenGlyph() const;
  TButtonState FState = bsUp;
  bool FDown = false;
  bool FDragging = false;
  bool FMouseInControl = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  TExtGridButtonStyle FStyle = tasButton;
  std::string FCaption;
  int FMargin = -1;
  int FSpacing = 4;
  TButtonLayout FLayout = blGlyphLeft;
  TBitmap FGlyph;
  TBitmap FGlyphHot;
  TBitmap FGlyphDown;
  TBitmap FGlyphDisabled;
  TBitmap FGlyphShade;
  int FLook = 0;
  bool FShaded = true;
  bool FAutoThemeAdapt = false;
};

// ---- controls placed on cells ----

class TControlList {
 public:
  struct TControlItem {
    int X = 0;
    int Y = 0;
    QWidget* Object = nullptr;
  };
  int Count() const { return static_cast<int>(items_.size()); }
  QWidget* Control(int i) const { return items_.at(static_cast<size_t>(i)).Object; }
  void RemoveControl(int i) { items_.erase(items_.begin() + i); }

 private:
  std::vector<TControlItem> items_;
};

// ---- support routines ----

// The unit's own routines, qualified by its name as the grid's HTML unit has a flag of the
// same name.
namespace ExtObj {
enum XPColorScheme { xpNone, xpBlue, xpGreen, xpGray };

// The platform has the look of version 5.1 and later.
bool IsWinXP();
// The colour scheme of the running visual style; xpNone without one.
XPColorScheme CurrentXPTheme();
// Steps bands from FromColor to ToColor across R (Direction: vertical bands left to right,
// else horizontal bands top to bottom); an outline in PenColor unless that is clNone.
void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, TColor PenColor, int Steps,
                  const TRect& R, bool Direction);
}  // namespace ExtObj
