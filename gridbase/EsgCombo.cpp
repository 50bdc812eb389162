/*
 * Implements the flat combo box. The setters store each look option and then re-place the edit
 * field, recolour or repaint. Hover and focus are tracked to choose between a thin frame and a
 * sunken one. In flat mode, paintEvent draws the background, the drop-down button, any
 * non-editable text and the frames itself instead of leaving them to the base painting. When a
 * flat combo is disabled it takes the parent's colour, and it restores its saved colour and
 * ParentColor setting once it is enabled again.
 */
#include "gridbase/EsgCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

#include "gridbase/themes.h"
#include "platform/canvas.h"

namespace {
// Bounds for the button width: the constructor clamps the style-derived width into them, and
// setButtonWidth rejects any value outside them.
constexpr int kMinButtonWidth = 14;
constexpr int kMaxButtonWidth = 32;
}  // namespace

TESGCustomCombo::TESGCustomCombo(QWidget* parent)
    : TComboBox(parent),
      FOldColor(clWindow),
      FButtonWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4) {
  // For example, a scroll bar extent of 16 gives 20 and is kept, while an extent of 30 gives 34
  // and is cut to 32.
  FButtonWidth = std::clamp(FButtonWidth, kMinButtonWidth, kMaxButtonWidth);
  ApplyColor();
}

void TESGCustomCombo::setButtonWidth(int v) {
  // Out-of-range and unchanged values return before any relayout or repaint.
  if (v < kMinButtonWidth || v > kMaxButtonWidth || v == FButtonWidth) return;
  FButtonWidth = v;
  PlaceEditField();
  update();
}

void TESGCustomCombo::setFlat(bool v) {
  if (v == FFlat) return;
  FFlat = v;
  // Ctl3D is kept as the opposite of Flat.
  FCtl3D = !v;
  // The platform's own look places the edit field again.
  QResizeEvent again(size(), size());
  // QComboBox's handler is called directly with an unchanged size, and PlaceEditField then
  // overrides the result only when flat.
  QComboBox::resizeEvent(&again);
  PlaceEditField();
  update();
}

void TESGCustomCombo::setEtched(bool v) {
  if (v == FEtched) return;
  FEtched = v;
  update();
}

void TESGCustomCombo::setDropWidth(int v) {
  FDropWidth = v;
  // Only a positive width reaches the list view; any other value only changes the stored field.
  if (v > 0) view()->setMinimumWidth(v);
}

void TESGCustomCombo::setIsWinXP(bool v) {
  FIsWinXP = v;
  update();
}

void TESGCustomCombo::setColor(TColor c) {
  FColor = c;
  // An explicit colour ends the link to the parent's colour.
  FParentColor = false;
  ApplyColor();
}

void TESGCustomCombo::setParentColor(bool v) {
  FParentColor = v;
  // The parent's window colour is copied at this call; without a parent, the current colour stays.
  if (v && parentWidget()) FColor = fromQColor(parentWidget()->palette().color(QPalette::Window));
  ApplyColor();
}

void TESGCustomCombo::ApplyColor() {
  QPalette p = palette();
  // The line edit gets the same Base colour, so an editable field matches the box.
  p.setColor(QPalette::Base, toQColor(FColor));
  setPalette(p);
  if (lineEdit()) lineEdit()->setPalette(p);
  update();
}

std::string TESGCustomCombo::Version() const {
  const std::uint32_t v = GetVersionNr();
  return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." +
         std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
}

std::uint32_t TESGCustomCombo::GetVersionNr() const {
  return (1u << 24) | (2u << 16) | (0u << 8) | 1u;
}

// ---- states ----

bool TESGCustomCombo::IsActive() const {
  const QWidget* f = QApplication::focusWidget();
  // Active includes focus on a child such as the line edit, not only on the combo itself.
  return f != nullptr && (f == this || isAncestorOf(f));
}

bool TESGCustomCombo::Is3DBorderControl() const {
  // Differs from Is3DBorderButton only by also needing FocusBorder.
  return (FMouseInControl || IsActive()) && FFocusBorder;
}

bool TESGCustomCombo::Is3DBorderButton() const {
  return FMouseInControl || IsActive();
}

void TESGCustomCombo::enterEvent(QEnterEvent* e) {
  TComboBox::enterEvent(e);
  // A disabled combo keeps its hover state unchanged, so its frame does not react to the mouse.
  if (!isEnabled()) return;
  FMouseInControl = true;
  if (FAutoFocus) setFocus(Qt::MouseFocusReason);
  update();
}

void TESGCustomCombo::leaveEvent(QEvent* e) {
  TComboBox::leaveEvent(e);
  if (!isEnabled()) return;
  FMouseInControl = false;
  update();
}

void TESGCustomCombo::focusInEvent(QFocusEvent* e) {
  TComboBox::focusInEvent(e);
  update();
}

void TESGCustomCombo::focusOutEvent(QFocusEvent* e) {
  TComboBox::focusOutEvent(e);
  update();
}

void TESGCustomCombo::changeEvent(QEvent* e) {
  TComboBox::changeEvent(e);
  // Only flat combos swap colours. FDisabledLook stops a repeated change event from overwriting
  // the saved colours.
  if (e->type() != QEvent::EnabledChange || !FFlat) return;
  if (!isEnabled() && !FDisabledLook) {
    FOldColor = FColor;
    FOldParentColor = FParentColor;
    FDisabledLook = true;
    setParentColor(true);
  } else if (isEnabled() && FDisabledLook) {
    FDisabledLook = false;
    FColor = FOldColor;
    FParentColor = FOldParentColor;
    // The saved fields are restored directly, not through setColor, so that ParentColor comes back
    // as it was before.
    ApplyColor();
  }
}

void TESGCustomCombo::showPopup() {
  TComboBox::showPopup();
  // Repaints so that the highlight of non-editable text follows whether the list is shown.
  update();
}

void TESGCustomCombo::hidePopup() {
  TComboBox::hidePopup();
  update();
}

// ---- layout and painting ----

void TESGCustomCombo::resizeEvent(QResizeEvent* e) {
  TComboBox::resizeEvent(e);
  PlaceEditField();
}

void TESGCustomCombo::PlaceEditField() {
  if (!FFlat || lineEdit() == nullptr) return;
  // The field sits inside a 3-pixel frame, left of the button; for example, 100x22 with a 20-pixel
  // button gives (3,3) and a size of 73x16.
  lineEdit()->setGeometry(3, 3, std::max(0, width() - FButtonWidth - 7), std::max(0, height() - 6));
}

void TESGCustomCombo::paintEvent(QPaintEvent* e) {
  if (!FFlat) {
    TComboBox::paintEvent(e);
    return;
  }
  TCanvas canvas(this);
  // A csSimple combo gets neither the background fill nor the button.
  if (Style() != csSimple) {
    canvas.Brush()->setColor(FColor);
    canvas.FillRect({0, 0, width(), height()});
    DrawButton(canvas);
  }
  if (!isEditable()) {
    QPainter* p = canvas.Painter();
    const QRect text(3, 3, std::max(0, width() - FButtonWidth - 7), std::max(0, height() - 6));
    QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole role = QPalette::Text;
    // The text is highlighted only while the box has focus and its list is closed.
    if (hasFocus() && !view()->isVisible()) {
      p->fillRect(text, palette().color(group, QPalette::Highlight));
      role = QPalette::HighlightedText;
    }
    p->setPen(palette().color(group, role));
    p->setFont(font());
    // With no item chosen the placeholder stands in, as in the platform's own painting.
    const QString shown = currentIndex() < 0 ? placeholderText() : currentText();
    p->drawText(text.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
  // The clip is removed so the borders can be drawn over the whole rectangle.
  canvas.RemoveClip();
  DrawBorders(canvas);
}

void TESGCustomCombo::DrawButton(TCanvas& canvas) {
  TRect r{width() - FButtonWidth, 0, width(), height()};
  if (FIsWinXP) {
    TRect t = r;
    InflateRect(t, -1, -1);
    // "Pressed" follows the application-wide state of the left or right mouse button, not just
    // presses over the button.
    const bool pressed =
        (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)) != Qt::NoButton;
    // The themed part is tried first; if it cannot be drawn, the code falls through to the plain
    // frame control.
    if (DrawThemedPart(this, u"combobox", &canvas, CP_DROPDOWNBUTTON,
                       pressed ? CBXS_PRESSED : CBXS_NORMAL, t))
      return;
  }
  InflateRect(r, 0, -1);
  OffsetRect(r, -2, 1);
  canvas.DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
  // Keeps the button strip, plus 4 pixels to its left, out of later painting.
  canvas.ExcludeClipRect({width() - FButtonWidth - 4, 0, width() + 2, height()});
}

void TESGCustomCombo::DrawBorders(TCanvas& canvas) {
  const bool frame3D = Is3DBorderControl();
  const TColor parentColor =
      parentWidget() ? fromQColor(parentWidget()->palette().color(QPalette::Window)) : clBtnFace;
  // The sunken frame uses a button-face outer ring and an inner ring in the box colour; otherwise
  // both rings take the parent's colour.
  const TColor outer = frame3D ? clBtnFace : parentColor;
  TRect r{0, 0, width(), height()};
  if (frame3D) {
    canvas.DrawEdge(r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    canvas.Brush()->setColor(outer);
    canvas.FrameRect(r);
    InflateRect(r, -1, -1);
    canvas.Brush()->setColor(FColor);
    canvas.FrameRect(r);
  } else {
    canvas.Brush()->setColor(outer);
    canvas.FrameRect(r);
    // Current common controls draw their own inner frame in the visual style.
    if (!FIsWinXP) {
      InflateRect(r, -1, -1);
      canvas.FrameRect(r);
    }
  }
  // csSimple and themed combos get no raised edge around the button.
  if (Style() == csSimple || FIsWinXP) return;
  // The inner face is clipped out first, so the edge drawing leaves the arrow untouched.
  canvas.ExcludeClipRect({width() - FButtonWidth + 4, 4, width() - 4, height() - 4});
  TRect b{width() - FButtonWidth - 4, 0, width(), height()};
  InflateRect(b, -2, -2);
  b.Bottom += 2;
  // For example, 100x22 with a 20-pixel button: {76,0,100,22} shrinks to {78,2,98,20}, then
  // becomes {78,2,99,22}.
  b.Right += 1;
  canvas.DrawEdge(b, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT);
  canvas.ExcludeClipRect(b);
}
