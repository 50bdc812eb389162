#pragma once
// Common shape of a control: a Qt widget that is also a TComponent, with the geometry and state
// properties of the window-class library. The Qt parent owns the control.
#include <QWidget>
#include <string>

#include "platform/codepage.h"
#include "platform/component.h"
#include "platform/focuskeep.h"
#include "platform/screen.h"

template <class W>
class TControlT : public W, public TComponent {
 public:
  template <class... Args>
  explicit TControlT(Args&&... args) : W(std::forward<Args>(args)...) {}

  int Left() const { return this->x(); }
  int Top() const { return this->y(); }
  int Width() const { return this->width(); }
  int Height() const { return this->height(); }
  void setLeft(int v) { this->move(v, this->y()); }
  void setTop(int v) { this->move(this->x(), v); }
  void setWidth(int v) { this->resize(v, this->height()); }
  void setHeight(int v) { this->resize(this->width(), v); }
  void SetBounds(int l, int t, int w, int h) { this->setGeometry(l, t, w, h); }

  // Visible is the control's own flag: a control on a hidden page still counts as visible.
  bool Visible() const { return !this->isHidden(); }
  void setVisibleProp(bool v) { this->setVisible(v); }
  bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
  std::string Hint() const { return fromQ(this->toolTip()); }
  void setHint(const std::string& h) { this->setToolTip(toQ(h)); }
  void SetFocus() {
    FocusChosen(this);
    this->setFocus(Qt::OtherFocusReason);
  }
  bool Focused() const { return this->hasFocus(); }
  TCursor Cursor() const {
    if (!this->testAttribute(Qt::WA_SetCursor)) return crDefault;
    return this->cursor().shape() == Qt::WaitCursor ? crHourGlass : crArrow;
  }
  void setCursorProp(TCursor c) {
    if (c == crDefault)
      this->unsetCursor();
    else
      this->setCursor(c == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor);
  }
};
