// The edit with a button, its button container and speed button, and the unit edit.
#include "gridbase/EsgEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gridbase/themes.h"
#include "platform/canvas.h"
#include "platform/editinsert.h"
#include "platform/inputcommit.h"
#include "platform/keyboard.h"

// ---- speed button ----

TExtSpeedButton::TExtSpeedButton(QWidget* parent) : TControlT<QAbstractButton>(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void TExtSpeedButton::setIsWinXP(bool v) {
  FIsWinXP = v;
  update();
}

void TExtSpeedButton::setFlat(bool v) {
  FFlat = v;
  update();
}

void TExtSpeedButton::enterEvent(QEnterEvent* e) {
  QAbstractButton::enterEvent(e);
  FHot = true;
  update();
}

void TExtSpeedButton::leaveEvent(QEvent* e) {
  QAbstractButton::leaveEvent(e);
  FHot = false;
  update();
}

void TExtSpeedButton::paintEvent(QPaintEvent*) {
  TCanvas canvas(this);
  canvas.Font()->setName(fromQ(font().family()));
  TRect r{0, 0, width(), height()};
  const bool down = isDown();
  bool drawn = false;
  // Picks the themed button state: 3 while pressed, 2 while the mouse is over it (FHot), 1
  // otherwise. When IsWinXP is off or the themed draw fails, the flat or push-button drawing below
  // is used instead.
  if (FIsWinXP) drawn = DrawThemedPart(this, u"button", &canvas, 1, down ? 3 : FHot ? 2 : 1, r);
  if (!drawn) {
    if (FFlat) {
      canvas.Brush()->setColor(clBtnFace);
      canvas.DrawEdge(r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
      // The flat edge uses one pixel on each side, so the glyph and caption are drawn inside it.
      InflateRect(r, -1, -1);
    } else {
      canvas.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
    }
  }
  FGlyph.Draw(canvas, r, down, isEnabled());
  if (!text().isEmpty()) {
    TRect t = r;
    // While pressed, the caption moves one pixel right and one pixel down.
    if (down) OffsetRect(t, 1, 1);
    canvas.Brush()->setStyle(bsClear);
    canvas.DrawText(fromQ(text()), t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// ---- button container ----

TEsgEditButton::TEsgEditButton(QWidget* parent) : TControlT<QWidget>(parent) {
  setFocusPolicy(Qt::NoFocus);
  FButton = new TExtSpeedButton(this);
  // Listens to pressed, not clicked, so OnClick fires on the mouse press rather than on release.
  QObject::connect(FButton, &QAbstractButton::pressed, [this] { ButtonDown(); });
  // Default size until the owning edit resizes and places it.
  resize(20, 25);
}

void TEsgEditButton::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Keeps the speed button covering the whole container whenever the container is resized.
  FButton->setGeometry(0, 0, width(), height());
}

void TEsgEditButton::ButtonDown() {
  if (OnClick) {
    // With an Application, OnClick is run through Application->Invoke. Without one, it is called
    // here directly.
    if (Application)
      Application->Invoke(this, [this] { OnClick(this); });
    else
      OnClick(this);
  }
  // Hands focus back to the focus control after the press, but only when that control can take
  // focus, is enabled and lacks focus.
  if (FFocusControl && FFocusControl->focusPolicy() != Qt::NoFocus && FFocusControl->isEnabled() &&
      !FFocusControl->hasFocus())
    FFocusControl->setFocus(Qt::MouseFocusReason);
}

// ---- edit with button ----

TEsgEditBtn::TEsgEditBtn(QWidget* parent) : TEdit(parent) {
  FButton = new TEsgEditButton(this);
  FButton->resize(FButtonWidth, 18);
  // The edit is the focus control, so a press on the button leaves the caret in the edit.
  FButton->setFocusControl(this);
  FButton->OnClick = [this](TObject* s) { BtnClick(s); };
  setTextProp("0");
  // PlaceButton needs the edit's size. SetEditRect reserves the button's width on the right so
  // typed text never runs under it.
  PlaceButton();
  SetEditRect();
  // Text inserted from outside goes through PasteText, and the enable test matches it, so
  // read-only and disabled editors refuse it as well.
  new TEditInsert(
      this, [this](const QString& S) { PasteText(S); },
      [this] { return FEditorEnabled && !isReadOnly(); }, [this] { WMPaste(); });
}

void TEsgEditBtn::BtnClick(TObject* Sender) {
  if (OnClickBtn) OnClickBtn(Sender);
}

void TEsgEditBtn::setRightAlign(bool v) {
  FRightAlign = v;
  setAlignment((v ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TEsgEditBtn::setButtonWidth(int w) {
  FButtonWidth = w;
  // PlaceButton then gives the button the edit's height again. SetEditRect recomputes the right
  // margin for the new width.
  FButton->resize(w, FButton->height());
  PlaceButton();
  SetEditRect();
}

void TEsgEditBtn::setIsWinXP(bool v) {
  FIsWinXP = v;
  FButton->Button()->setIsWinXP(v);
}

void TEsgEditBtn::WMPaste() {
  PasteText(QGuiApplication::clipboard()->text());
}

void TEsgEditBtn::PasteText(const QString& S) {
  // With the editor disabled or read-only, the text is dropped and the edit is unchanged.
  if (!FEditorEnabled || isReadOnly()) return;
  PasteLine(this, S);
}

void TEsgEditBtn::keyPressEvent(QKeyEvent* e) {
  // Paste and Cut never reach TEdit. Paste goes through WMPaste so the enable check applies, and
  // Cut happens only when the edit is editable.
  const bool changes = e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
  if (changes) {
    if (e->matches(QKeySequence::Paste))
      WMPaste();
    else if (FEditorEnabled && !isReadOnly())
      cut();
    e->accept();
    return;
  }
  const char ch = CharOf(e);
  // With the editor disabled, printable characters (code 32 and up) are swallowed, and backspace
  // (8) is swallowed below. Other keys such as arrows and F4 still pass on.
  if (ch != 0 && static_cast<unsigned char>(ch) >= 32 && !FEditorEnabled) {
    e->accept();
    return;
  }
  if (ch == 8 && !FEditorEnabled) {
    e->accept();
    return;
  }
  TEdit::keyPressEvent(e);
  // F4 is checked after TEdit has handled the key. It acts like a button press, with the edit
  // itself as Sender.
  if (VirtualKeyOf(e) == VK_F4) {
    if (Application)
      Application->Invoke(this, [this] { BtnClick(this); });
    else
      BtnClick(this);
  }
}

void TEsgEditBtn::focusInEvent(QFocusEvent* e) {
  TEdit::focusInEvent(e);
  // Auto-select applies only to keyboard or program focus. A mouse click keeps the caret where the
  // user clicked.
  if (FAutoSelect && e->reason() != Qt::MouseFocusReason) selectAll();
}

void TEsgEditBtn::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const QFontMetrics own(font());
  const QFontMetrics system(QApplication::font());
  // The least height is the own font height plus a quarter of the smaller of the own and
  // application font heights. For example, heights 16 and 13 give 16 + 3 = 19, and a shorter edit
  // is grown to 19.
  const int least = own.height() + std::min(own.height(), system.height()) / 4;
  if (height() < least) resize(width(), least);
  PlaceButton();
  SetEditRect();
}

void TEsgEditBtn::PlaceButton() {
  const int bw = FButton->width();
  // With a frame, the button sits 2 pixels inside the right, top and bottom edges, with a height
  // of at least 1. Without a frame, it is flush with the right edge over the full height. For
  // example, width 100 with button 18 and a frame gives x = 80.
  if (hasFrame())
    FButton->setGeometry(width() - bw - 2, 2, bw, std::max(1, height() - 4));
  else
    FButton->setGeometry(width() - bw, 0, bw, height());
}

void TEsgEditBtn::SetEditRect() {
  // Right margin is the button width plus 3, and, when there is unit space, that space plus 3
  // more. For example, an 18-pixel button and 20 unit pixels give 18 + 3 + 20 + 3 = 44.
  int right = FButton->width() + 3 + FUnitSize;
  if (FUnitSize > 0) right += 3;
  setTextMargins(1, 0, right, 0);
}

// ---- unit edit ----

TEsgUnitEditBtn::TEsgUnitEditBtn(QWidget* parent) : TEsgEditBtn(parent) {
  // Reserves 20 pixels for the unit text. SetEditRect runs again because the base constructor
  // computed the margin while FUnitSize was still 0.
  FUnitSize = 20;
  setRightAlign(true);
  SetEditRect();
}

void TEsgUnitEditBtn::setUnitID(const std::string& u) {
  FUnitID = u;
  update();
}

void TEsgUnitEditBtn::setUnits(const TStrings& u) {
  // An empty list leaves the current units in place.
  if (u.Count() > 0) FUnits.Assign(u);
}

void TEsgUnitEditBtn::setUnitSpace(int s) {
  FUnitSize = s;
  SetEditRect();
  update();
}

void TEsgUnitEditBtn::BtnClick(TObject*) {
  QMenu menu(this);
  // Each action carries its index, so the choice maps back to the right entry even when two units
  // share a name.
  for (int i = 0; i < FUnits.Count(); ++i) menu.addAction(toQ(FUnits.Get(i)))->setData(i);
  // The menu opens below the edit, 15 pixels left of its right edge, near the button.
  const QPoint at = mapToGlobal(QPoint(width() - 15, height()));
  QAction* chosen = menu.exec(at);
  // Dismissing the menu returns no action and leaves UnitID unchanged.
  if (chosen) setUnitID(FUnits.Get(chosen->data().toInt()));
}

void TEsgUnitEditBtn::paintEvent(QPaintEvent* e) {
  TEsgEditBtn::paintEvent(e);
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(QPalette::Text));
  // The unit is drawn in the strip that SetEditRect keeps free, FUnitSize wide and starting just
  // left of the button and its 3-pixel gap.
  const int left = width() - Button()->width() - 3 - FUnitSize;
  p.drawText(QRect(left, 2, FUnitSize, height() - 4), Qt::AlignLeft | Qt::AlignVCenter,
             toQ(FUnitID));
}
