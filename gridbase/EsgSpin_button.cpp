// The auto-repeating speed button and the button pair of the spin edit.
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "gridbase/EsgSpin.h"
#include "gridbase/themes.h"
#include "platform/canvas.h"

namespace {
// The wait before the first repeat, in ms. After that, TimerExpired switches the timer to
// kRepeatMs. For example, a button held for 650 ms gets repeat clicks at 400, 500 and 600 ms.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;
}  // namespace

TExtTimerSpeedButton::TExtTimerSpeedButton(QWidget* parent) : TControlT<QAbstractButton>(parent) {
  setFocusPolicy(Qt::NoFocus);
  // A mouse click runs through Click(), the same call that the keys of
  // TEsgSpinButton::keyPressEvent use.
  QObject::connect(this, &QAbstractButton::clicked, [this] { Click(); });
}

// These setters only store the value and repaint, because paintEvent reads all four flags on each
// paint.
void TExtTimerSpeedButton::setButtonDirection(TButtonDirection d) {
  FButtonDirection = d;
  update();
}
void TExtTimerSpeedButton::setIsWinXP(bool v) {
  FIsWinXP = v;
  update();
}
void TExtTimerSpeedButton::setFlat(bool v) {
  FFlat = v;
  update();
}
void TExtTimerSpeedButton::setTransparent(bool v) {
  FTransparent = v;
  update();
}

void TExtTimerSpeedButton::mousePressEvent(QMouseEvent* e) {
  // The base handler runs first so that isDown() already holds when the timer starts.
  QAbstractButton::mousePressEvent(e);
  // Only left presses repeat, and only while tbAllowTimer is in the state set. TEsgSpinButton sets
  // it on both of its buttons.
  if (e->button() == Qt::LeftButton && FTimeBtnState.Contains(tbAllowTimer)) {
    // The timer is made on the first press and reused. start() resets it to the first delay on
    // every press.
    if (FRepeatTimer == nullptr) {
      FRepeatTimer = new QTimer(this);
      QObject::connect(FRepeatTimer, &QTimer::timeout, [this] { TimerExpired(); });
    }
    FRepeatTimer->start(kFirstRepeatMs);
  }
  if (parentWidget()) parentWidget()->update();
}

void TExtTimerSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
  // Stopping first ends the repeating. The base release then still emits clicked when the pointer
  // is over the button, which gives one last click through Click().
  if (FRepeatTimer) FRepeatTimer->stop();
  QAbstractButton::mouseReleaseEvent(e);
  if (parentWidget()) parentWidget()->update();
}

void TExtTimerSpeedButton::TimerExpired() {
  // Each expiry sets the short interval, so only the first wait is long. The timer keeps running
  // while the mouse is away, so clicking resumes if the button is pressed down again.
  FRepeatTimer->setInterval(kRepeatMs);
  // A button that lost the mouse pops up; it clicks only while it is held down.
  if (!isDown() || !OnClick) return;
  // An exception stops the repeat so that the error is not raised again on every tick. It goes to
  // the application handler when there is one and is not rethrown.
  try {
    OnClick(this);
  } catch (const std::exception& ex) {
    FRepeatTimer->stop();
    if (Application) Application->HandleException(this, ex);
  }
}

void TExtTimerSpeedButton::enterEvent(QEnterEvent* e) {
  QAbstractButton::enterEvent(e);
  FHasMouse = true;
  update();
}
void TExtTimerSpeedButton::leaveEvent(QEvent* e) {
  QAbstractButton::leaveEvent(e);
  FHasMouse = false;
  update();
}

void TExtTimerSpeedButton::paintEvent(QPaintEvent*) {
  TCanvas canvas(this);
  TRect r{0, 0, width(), height()};
  if (FIsWinXP) {
    static constexpr int kParts[] = {4, 3, 1, 2};  // bdLeft, bdRight, bdUp, bdDown
    // The theme state is 3 when pressed, 2 when hovered and 1 otherwise. If DrawThemedPart returns
    // false, the classic drawing below is used.
    const int state = isDown() ? 3 : FHasMouse ? 2 : 1;
    if (DrawThemedPart(this, u"spin", &canvas, kParts[FButtonDirection], state, r)) return;
  }
  // Up and down buttons draw a push-button face with the glyph. Left and right buttons draw a
  // scroll-arrow frame control and no glyph.
  if (FButtonDirection == bdUp || FButtonDirection == bdDown) {
    if (FFlat) {
      if (!FTransparent) canvas.Brush()->setColor(clBtnFace);
      // A flat button is sunken while down and raised otherwise. A transparent one leaves its
      // middle unfilled.
      canvas.DrawEdge(r, isDown() ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                      BF_RECT | (FTransparent ? 0 : BF_MIDDLE));
    } else {
      canvas.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | (isDown() ? DFCS_PUSHED : 0));
    }
    FGlyph.Draw(canvas, r, isDown(), isEnabled());
    return;
  }
  static constexpr unsigned kArrows[] = {DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT, DFCS_SCROLLUP,
                                         DFCS_SCROLLDOWN};
  // kArrows, like kParts, is indexed by FButtonDirection, so both tables depend on the enum order.
  // For example, bdRight pressed on a flat button gives DFCS_SCROLLRIGHT | DFCS_PUSHED |
  // DFCS_FLAT.
  unsigned state = kArrows[FButtonDirection];
  if (isDown()) state |= DFCS_PUSHED;
  if (FFlat) state |= DFCS_FLAT;
  if (!isEnabled()) state |= DFCS_INACTIVE;
  canvas.DrawFrameControl(r, DFC_SCROLL, state);
}

TEsgSpinButton::TEsgSpinButton(QWidget* parent) : TControlT<QWidget>(parent) {
  setFocusPolicy(Qt::NoFocus);
  auto make = [this](TButtonDirection d) {
    auto* b = new TExtTimerSpeedButton(this);
    b->setButtonDirection(d);
    b->setTimeBtnState({tbAllowTimer});
    // Called directly, so that an error reaches the repeat timer of the button.
    b->OnClick = [this, b](TObject*) {
      // The handler is picked by comparing with FUpButton when the click happens. FUpButton is
      // assigned only after make returns, which is before any click can occur.
      const TNotifyEvent& ev = b == FUpButton ? OnUpClick : OnDownClick;
      if (ev) ev(this);
    };
    // Focus moves on press rather than on click, so the focus control gets focus as soon as the
    // button goes down.
    QObject::connect(b, &QAbstractButton::pressed, [this, b] { BtnMouseDown(b); });
    return b;
  };
  FUpButton = make(bdUp);
  FDownButton = make(bdDown);
  // FFocusedButton is the button that Space clicks. Arrow keys and presses change it.
  FFocusedButton = FUpButton;
  // A null glyph loads the named default images.
  setUpGlyph(nullptr);
  setDownGlyph(nullptr);
  // The default is 15 by 25. The resize event that follows lays out the two buttons.
  resize(15, 25);
}

void TEsgSpinButton::setUpGlyph(const TBitmap* b) {
  // A null or empty bitmap falls back to the named default glyph instead of leaving the button
  // blank.
  if (b && !b->Empty())
    FUpButton->Glyph().setGlyph(b);
  else
    FUpButton->Glyph().LoadNamed("EsgSpinUp");
  FUpButton->update();
}

void TEsgSpinButton::setDownGlyph(const TBitmap* b) {
  if (b && !b->Empty())
    FDownButton->Glyph().setGlyph(b);
  else
    FDownButton->Glyph().LoadNamed("EsgSpinDown");
  FDownButton->update();
}

void TEsgSpinButton::setUpNumGlyphs(int n) {
  FUpButton->Glyph().setNumGlyphs(n);
  FUpButton->update();
}

void TEsgSpinButton::setDownNumGlyphs(int n) {
  FDownButton->Glyph().setNumGlyphs(n);
  FDownButton->update();
}

void TEsgSpinButton::setDirection(TSpinDirection d) {
  if (d == FDirection) return;
  FDirection = d;
  // In horizontal mode, "up" is the right button and "down" the left one. The minimum width
  // changes from 15 to 20, matching AdjustButtons.
  if (d == spHorizontal) {
    FUpButton->setButtonDirection(bdRight);
    FDownButton->setButtonDirection(bdLeft);
    resize(20, height());
  } else {
    FUpButton->setButtonDirection(bdUp);
    FDownButton->setButtonDirection(bdDown);
    resize(15, height());
  }
  AdjustButtons();
}

void TEsgSpinButton::setIsWinXP(bool v) {
  FIsWinXP = v;
  FUpButton->setIsWinXP(v);
  FDownButton->setIsWinXP(v);
}

void TEsgSpinButton::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  AdjustButtons();
}

void TEsgSpinButton::AdjustButtons() {
  const int minWidth = FDirection == spVertical ? 15 : 20;
  // A width below the minimum is widened, and the method returns. The resulting resize event calls
  // back here with the new width.
  if (width() < minWidth) {
    resize(minWidth, height());
    return;
  }
  const int w = width();
  const int h = height();
  if (FDirection == spVertical) {
    // For example, with h = 25 the up button gets rows 0 to 11 and the down button starts at row
    // 11 with height 14. The two overlap by one row.
    const int upHeight = h / 2;
    FUpButton->setGeometry(0, 0, w, upHeight);
    FDownButton->setGeometry(0, upHeight - 1, w, h - upHeight + 1);
  } else {
    // For example, with w = 20 the down button is at x 0 with width 10 and the up button at x 11
    // with width 10.
    FDownButton->setGeometry(0, 0, w / 2, h);
    FUpButton->setGeometry(w / 2 + 1, 0, w / 2, h);
  }
}

void TEsgSpinButton::setFocusBtn(TExtTimerSpeedButton* b) {
  FFocusedButton = b;
  // The widget repaints only when it is a focused tab stop, the only case where a change of
  // focused button needs a repaint.
  if (TabStop() && hasFocus()) update();
}

void TEsgSpinButton::BtnMouseDown(TExtTimerSpeedButton* b) {
  setFocusBtn(b);
  QWidget* fc = FFocusControl;
  // A press hands focus to FFocusControl when that control can take it. Otherwise this widget
  // takes focus itself, but only if it is a tab stop.
  if (fc && fc->focusPolicy() != Qt::NoFocus && fc->isEnabled() && fc->isVisible()) {
    if (!fc->hasFocus()) fc->setFocus(Qt::MouseFocusReason);
  } else if (TabStop() && !hasFocus()) {
    setFocus(Qt::MouseFocusReason);
  }
}

void TEsgSpinButton::keyPressEvent(QKeyEvent* e) {
  // Up and Down click the matching button and make it the focused one. Space clicks the focused
  // button. Any other key goes to the base class unaccepted.
  switch (e->key()) {
    case Qt::Key_Up:
      setFocusBtn(FUpButton);
      FUpButton->Click();
      break;
    case Qt::Key_Down:
      setFocusBtn(FDownButton);
      FDownButton->Click();
      break;
    case Qt::Key_Space:
      FFocusedButton->Click();
      break;
    default:
      QWidget::keyPressEvent(e);
      return;
  }
  e->accept();
}
