#pragma once
// A one-line edit with a small push button inside its right edge, and the variant whose button
// pops up a list of units and shows the chosen unit inside the edit.
#include <QAbstractButton>
#include <string>

#include "gridbase/SpeedGlyph.h"
#include "platform/events.h"
#include "platform/stdctrls.h"
#include "platform/strings.h"

// A speed button drawn flat, themed or as a push button, with a centred caption.
class TExtSpeedButton : public TControlT<QAbstractButton> {
 public:
  explicit TExtSpeedButton(QWidget* parent);
  bool IsWinXP() const { return FIsWinXP; }
  void setIsWinXP(bool v);
  bool Flat() const { return FFlat; }
  void setFlat(bool v);
  bool Hot() const { return FHot; }
  std::string Caption() const { return fromQ(text()); }
  void setCaption(const std::string& c) { setText(toQ(c)); }
  TButtonGlyph& Glyph() { return FGlyph; }
  const TButtonGlyph& Glyph() const { return FGlyph; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  TButtonGlyph FGlyph;
  bool FIsWinXP = false;
  bool FFlat = false;
  bool FHot = false;
};

// A container exactly filled by one speed button; a left press fires OnClick at once.
class TEsgEditButton : public TControlT<QWidget> {
 public:
  explicit TEsgEditButton(QWidget* parent);
  TExtSpeedButton* Button() const { return FButton; }
  QWidget* FocusControl() const { return FFocusControl; }
  void setFocusControl(QWidget* w) { FFocusControl = w; }
  std::string ButtonCaption() const { return FButton->Caption(); }
  void setButtonCaption(const std::string& c) { FButton->setCaption(c); }
  bool Flat() const { return FButton->Flat(); }
  void setFlat(bool v) { FButton->setFlat(v); }
  const TBitmap* Glyph() const { return FButton->Glyph().Glyph(); }
  void setGlyph(const TBitmap* b) {
    FButton->Glyph().setGlyph(b);
    FButton->update();
  }
  int NumGlyphs() const { return FButton->Glyph().NumGlyphs(); }
  void setNumGlyphs(int n) {
    FButton->Glyph().setNumGlyphs(n);
    FButton->update();
  }
  TNotifyEvent OnClick;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ButtonDown();
  TExtSpeedButton* FButton;  // child of the container
  QWidget* FFocusControl = nullptr;
};

class TEsgEditBtn : public TEdit {
 public:
  explicit TEsgEditBtn(QWidget* parent);
  TEsgEditButton* Button() const { return FButton; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void setEditorEnabled(bool v) { FEditorEnabled = v; }
  bool RightAlign() const { return FRightAlign; }
  void setRightAlign(bool v);
  int ButtonWidth() const { return FButtonWidth; }
  void setButtonWidth(int w);
  bool IsWinXP() const { return FIsWinXP; }
  void setIsWinXP(bool v);
  std::string ButtonCaption() const { return FButton->ButtonCaption(); }
  void setButtonCaption(const std::string& c) { FButton->setButtonCaption(c); }
  const TBitmap* Glyph() const { return FButton->Glyph(); }
  void setGlyph(const TBitmap* b) { FButton->setGlyph(b); }
  bool AutoSelect() const { return FAutoSelect; }
  void setAutoSelect(bool v) { FAutoSelect = v; }
  // The button was pressed (Sender: the button container) or F4 typed (Sender: the edit).
  virtual void BtnClick(TObject* Sender);
  // The clipboard's text goes in place of the selection, when the editor is enabled.
  virtual void WMPaste();
  // A text from outside (the clipboard, a drop) in place of the selection, when the editor is
  // enabled.
  void PasteText(const QString& S);
  TNotifyEvent OnClickBtn;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void SetEditRect();
  int FUnitSize = 0;

 private:
  void PlaceButton();
  TEsgEditButton* FButton;  // child of the edit
  bool FEditorEnabled = true;
  bool FRightAlign = false;
  int FButtonWidth = 18;
  bool FIsWinXP = false;
  bool FAutoSelect = true;
};

class TEsgUnitEditBtn : public TEsgEditBtn {
 public:
  explicit TEsgUnitEditBtn(QWidget* parent);
  const std::string& UnitID() const { return FUnitID; }
  void setUnitID(const std::string& u);
  TStringList& Units() { return FUnits; }
  void setUnits(const TStrings& u);
  int UnitSpace() const { return FUnitSize; }
  void setUnitSpace(int s);
  // Pops up the units; the chosen one becomes UnitID.
  void BtnClick(TObject* Sender) override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::string FUnitID;
  TStringList FUnits;
};
