#pragma once
// A combo box with a flat look of its own: a thin frame that turns into a sunken 3-D frame while
// the mouse is over the box or it has the focus, and a drop-down button it draws itself.
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/stdctrls.h"

class TCanvas;

class TESGCustomCombo : public TComboBox {
 public:
  explicit TESGCustomCombo(QWidget* parent);

  bool Flat() const { return FFlat; }
  void setFlat(bool v);
  bool Etched() const { return FEtched; }
  void setEtched(bool v);
  bool FocusBorder() const { return FFocusBorder; }
  void setFocusBorder(bool v) { FFocusBorder = v; }
  bool AutoFocus() const { return FAutoFocus; }
  void setAutoFocus(bool v) { FAutoFocus = v; }
  // Width of the drop-down list; 0 leaves the list as wide as the box.
  int DropWidth() const { return FDropWidth; }
  void setDropWidth(int v);
  bool IsWinXP() const { return FIsWinXP; }
  void setIsWinXP(bool v);
  bool Ctl3D() const { return FCtl3D; }
  void setCtl3D(bool v) { FCtl3D = v; }
  TColor Color() const { return FColor; }
  void setColor(TColor c);
  bool ParentColor() const { return FParentColor; }
  void setParentColor(bool v);
  std::string Version() const;
  void setVersion(const std::string&) {}
  // Major, minor, release and build, packed high to low.
  virtual std::uint32_t GetVersionNr() const;

  bool MouseInControl() const { return FMouseInControl; }
  // The sunken frame is shown: hot or active, with FocusBorder.
  bool Is3DBorderControl() const;
  // The drop-down button looks raised: hot or active.
  bool Is3DBorderButton() const;
  void showPopup() override;
  void hidePopup() override;

 protected:
  int ButtonWidth() const { return FButtonWidth; }
  void setButtonWidth(int v);  // 14 to 32; other values are ignored

  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool IsActive() const;
  void ApplyColor();
  void PlaceEditField();
  void DrawButton(TCanvas& canvas);
  void DrawBorders(TCanvas& canvas);

  bool FAutoFocus = false;
  bool FFlat = true;
  bool FEtched = false;
  TColor FOldColor;
  bool FOldParentColor = false;
  int FButtonWidth;
  bool FFocusBorder = false;
  bool FMouseInControl = false;
  int FDropWidth = 0;
  bool FIsWinXP = false;
  bool FCtl3D = false;
  TColor FColor = clWindow;
  bool FParentColor = false;
  bool FDisabledLook = false;  // the colours above are kept while disabled
};

class TESGComboBox : public TESGCustomCombo {
 public:
  using TESGCustomCombo::ButtonWidth;
  using TESGCustomCombo::setButtonWidth;
  using TESGCustomCombo::TESGCustomCombo;
};
