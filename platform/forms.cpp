#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "platform/application.h"
#include "platform/comctrls.h"
#include "platform/defaultbutton.h"
#include "platform/focuskeep.h"
#include "platform/grids.h"
#include "platform/keyboard.h"
#include "platform/scrollsight.h"
#include "platform/stdctrls.h"
#include "platform/windowkeys.h"

namespace {
ModalHandler g_modal;
QRect g_testArea;

// The frame the window system puts around a window: the one it gives this window or another
// form shown now, else the last one it told, until then a usual title bar and border.
QMargins FrameOf(const QWidget* w) {
  static QMargins known;
  const auto told = [](const QWidget* v) {
    const QRect f = v->frameGeometry();
    const QRect g = v->geometry();
    if (!v->isVisible() || f == g) return false;
    known = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                     f.bottom() - g.bottom());
    return true;
  };
  if (!told(w))
    for (const QWidget* v : QApplication::topLevelWidgets())
      if (dynamic_cast<const TForm*>(v) && told(v)) break;
  return known.isNull() ? QMargins(4, 30, 4, 4) : known;
}
constexpr const char* kFrameChecked = "marbolinex.frameChecked";

// The first frame the window system tells: a window placed by a frame it guessed is placed again
// when the frame it got does not fit.
bool FrameLeavesScreen(QWidget* w) {
  if (w->property(kFrameChecked).toBool() || !w->isVisible() || w->frameGeometry() == w->geometry())
    return false;
  w->setProperty(kFrameChecked, true);
  return !ScreenArea().isEmpty() && !ScreenArea().contains(w->frameGeometry());
}
}  // namespace

QRect ScreenArea() {
  if (!g_testArea.isEmpty()) return g_testArea;
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

void SetScreenAreaForTests(const QRect& area) {
  g_testArea = area;
}

void SetModalHandler(ModalHandler handler) {
  g_modal = std::move(handler);
}

TForm::TForm(QWidget* parent) : TControlT<QWidget>(parent, Qt::Window) {
  UseWindowKeys();
  UseFocusKeeping();
  setCaption({});
}

void TForm::setClientSize(int w, int h) {
  designed_ = QSize(w, h);
  if (scroll_) scroll_->widget()->setFixedSize(scrolledSize());
  setFixedSize(designed_);
  if (isVisible()) fitScreen();
}

void TForm::fitScreen() {
  const QRect a = ScreenArea();
  if (a.isEmpty()) return;
  if (!designed_.isValid()) designed_ = size();
  const QMargins f = FrameOf(this);
  const QSize room(a.width() - f.left() - f.right(), a.height() - f.top() - f.bottom());
  const bool wide = designed_.width() > room.width();
  const bool tall = designed_.height() > room.height();
  if (!scroll_) {
    if (!wide && !tall) return;
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("marbolinex.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    statusBar_ = bottomStatusBar();
    auto* content = new QWidget;
    content->setFixedSize(scrolledSize());
    // In the window before the controls move into it: their Tab order stays as it was.
    scroll_->setWidget(content);
    // A copy: each control moved leaves the window's own list of children.
    const QObjectList controls = children();
    for (QObject* o : controls) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w == scroll_ || w == statusBar_ || w->isWindow()) continue;
      const QRect g = w->geometry();
      const bool shown = !w->isHidden();
      w->setParent(content);
      w->setGeometry(g);
      if (shown) w->show();
    }
    scroll_->show();
    KeepFocusInSight(scroll_);
  }
  // The bar one way takes room from the other.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize client(std::min(designed_.width() + (tall ? bar : 0), room.width()),
                     std::min(designed_.height() + (wide ? bar : 0), room.height()));
  setFixedSize(client);
  const int below = statusBar_ ? statusBar_->height() : 0;
  scroll_->setGeometry(0, 0, client.width(), client.height() - below);
  if (statusBar_) statusBar_->setGeometry(0, client.height() - below, client.width(), below);
}

// A status bar along the window's bottom stays there, out of the scrolled controls, in view.
QWidget* TForm::bottomStatusBar() const {
  for (QObject* o : children()) {
    auto* b = dynamic_cast<TStatusBar*>(o);
    if (b && !b->isHidden() && b->x() == 0 && b->y() + b->height() == designed_.height() &&
        b->height() < designed_.height())
      return b;
  }
  return nullptr;
}

QSize TForm::scrolledSize() const {
  return designed_ - QSize(0, statusBar_ ? statusBar_->height() : 0);
}

void TForm::placeOnScreen(QPoint p) {
  // The whole frame on the screen, its title bar above all: a window larger than the screen
  // was made smaller to fit.
  const QRect a = ScreenArea();
  if (a.isEmpty()) return;
  const QMargins f = FrameOf(this);
  const QSize outer = size().grownBy(f);
  p.setX(std::clamp(p.x(), a.left(), std::max(a.left(), a.left() + a.width() - outer.width())));
  p.setY(std::clamp(p.y(), a.top(), std::max(a.top(), a.top() + a.height() - outer.height())));
  // move() counts a frame only once the window system has told it: the client goes below the
  // frame as this window has or will have it.
  const QPoint told = geometry().topLeft() - frameGeometry().topLeft();
  move(p + QPoint(f.left(), f.top()) - told);
  setProperty(kFrameChecked, told != QPoint(0, 0));
}

void TForm::setCaption(const std::string& c) {
  caption_ = c;
  // A window without a title gets the program's file name from the window system; a blank
  // keeps its title bar empty.
  setWindowTitle(c.empty() ? QStringLiteral(" ") : toQ(c));
}

void TForm::TakeStartValues() {
  startValues_.Take(*this);
}

void TForm::RestoreStartValues() {
  if (!startValues_.Taken()) TakeStartValues();
  startValues_.Restore();
  StartValuesRestored();
}

void TForm::setModalResult(int r) {
  modalResult_ = r;
  if (r != mrNone && modalLoop_) modalLoop_->quit();
}

int TForm::ShowModal() {
  modalResult_ = mrNone;
  if (g_modal) {
    inModal_ = true;
    Application->Invoke(this, [this] { FormShow(this); });
    const int r = g_modal(*this);
    if (r != mrNone) modalResult_ = r;
    TCloseAction action = caHide;
    Application->Invoke(this, [&] { FormClose(this, action); });
    inModal_ = false;
    return modalResult_;
  }
  // Modality can change only while the window is hidden.
  hide();
  const Qt::WindowModality oldModality = windowModality();
  setWindowModality(Qt::ApplicationModal);
  inModal_ = true;
  QEventLoop loop;
  modalLoop_ = &loop;
  Show();
  for (;;) {
    if (modalResult_ == mrNone && isVisible()) loop.exec();
    // Closed through its close events, hidden, or the application is quitting.
    if (!isVisible() || modalResult_ == mrNone) break;
    TCloseAction action = caHide;
    if (closeQuery(action)) break;
    modalResult_ = mrNone;
  }
  modalLoop_ = nullptr;
  hide();
  inModal_ = false;
  setWindowModality(oldModality);
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

bool TForm::closeQuery(TCloseAction& action) {
  EndGridEdits(this);
  bool canClose = true;
  Application->Invoke(this, [&] { FormCloseQuery(this, canClose); });
  if (!canClose) return false;
  Application->Invoke(this, [&] { FormClose(this, action); });
  return action != caNone;
}

TWindowState TForm::WindowStateProp() const {
  if (windowState() & Qt::WindowMinimized) return wsMinimized;
  if (windowState() & Qt::WindowMaximized) return wsMaximized;
  return wsNormal;
}

void TForm::setWindowStateProp(TWindowState s) {
  setWindowState(s == wsMinimized   ? Qt::WindowMinimized
                 : s == wsMaximized ? Qt::WindowMaximized
                                    : Qt::WindowNoState);
}

void TForm::Show() {
  show();
  raise();
  activateWindow();
}

namespace {
// The program's form the user works in. Another program's window, or a box or dialog of the form's
// own (no form), taking the activation leaves it so: coming back from it is no activation, as on
// the platform, and the focus stays where it was.
QPointer<TForm> g_activeForm;
}  // namespace

void TForm::showEvent(QShowEvent* e) {
  // The program's window the user opened this one from gets the activation back at its close.
  if (!e->spontaneous() && g_activeForm != this) opener_ = g_activeForm;
  // A window sized through its bounds rather than its client size is held at that size too.
  if (minimumSize() != maximumSize()) setFixedSize(size());
  fitScreen();
  if (!centred_ && (position_ == poScreenCenter || position_ == poMainFormCenter)) {
    centred_ = true;
    const QRect a = ScreenArea();
    const TForm* m = Application ? Application->MainForm() : nullptr;
    const bool overMain = position_ == poMainFormCenter && m && m != this && m->isVisible();
    placeOnScreen((overMain ? m->geometry().center() : a.center()) -
                  QPoint(width() / 2, height() / 2));
  } else if (scroll_ || !ScreenArea().contains(frameGeometry())) {
    placeOnScreen(pos());
  }
  QWidget::showEvent(e);
  Application->Invoke(this, [this] { FormShow(this); });
}

bool TForm::event(QEvent* e) {
  if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && FrameLeavesScreen(this)) {
    fitScreen();
    placeOnScreen(frameGeometry().topLeft());
  }
  if (e->type() == QEvent::WindowActivate && g_activeForm != this) {
    if (TForm* left = std::exchange(g_activeForm, this).data())
      Application->Invoke(left, [left] { left->FormDeactivate(left); });
    Application->Invoke(this, [this] { FormActivate(this); });
  }
  return QWidget::event(e);
}

void TForm::closeEvent(QCloseEvent* e) {
  TCloseAction action = caHide;
  if (!closeQuery(action)) {
    e->ignore();
    return;
  }
  if (inModal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  QWidget::closeEvent(e);
  if (Application->MainForm() == this) QCoreApplication::quit();
}

void TForm::setVisible(bool visible) {
  // The window system takes the activation from the window as it hides it.
  if (!visible && isVisible()) activeAtHide_ = isActiveWindow();
  TControlT<QWidget>::setVisible(visible);
}

void TForm::hideEvent(QHideEvent* e) {
  // A minimised window is hidden by the window system but still shown.
  if (!e->spontaneous() && modalLoop_) modalLoop_->quit();
  // Closed while the user works in it: the activation goes back to the program's window beneath
  // it, not to whatever program the window system picks.
  if (!e->spontaneous() && std::exchange(activeAtHide_, false)) {
    TForm* back = opener_ && opener_->isVisible() ? opener_.data() : nullptr;
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!back && main && main != this && main->isVisible()) back = main;
    if (back) back->activateWindow();
  }
  // Shown again, the window is activated anew.
  if (!e->spontaneous() && g_activeForm == this) {
    g_activeForm = nullptr;
    Application->Invoke(this, [this] { FormDeactivate(this); });
  }
  QWidget::hideEvent(e);
}

QPushButton* DefaultButtonOf(QWidget* window) {
  for (auto* b : window->findChildren<QPushButton*>())
    if (b->isDefault() && b->isVisible() && b->isEnabled()) return b;
  return nullptr;
}

QPushButton* CancelButtonOf(QWidget* window) {
  for (auto* b : window->findChildren<QPushButton*>()) {
    auto* t = dynamic_cast<TButton*>(b);
    if (t && t->Cancel() && t->window() == window && t->isVisible() && t->isEnabled()) return t;
  }
  return nullptr;
}

bool IsEnterKey(const QKeyEvent* e) {
  const bool plain =
      !e->modifiers() || (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Enter);
  return plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
}

bool TForm::clickDefaultButton() {
  QPushButton* b = DefaultButtonOf(this);
  if (b) b->click();
  return b != nullptr;
}

void TForm::keyPressEvent(QKeyEvent* e) {
  const bool plain =
      !e->modifiers() || (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Enter);
  if (IsEnterKey(e) && clickDefaultButton()) return;
  // Esc presses the cancel button and does nothing else: a window that holds the user's edits
  // never closes on it (an open cell editor has taken the key already; the windows that close
  // on Esc do so in their key preview).
  if (plain && e->key() == Qt::Key_Escape) {
    if (QPushButton* b = CancelButtonOf(this)) b->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TForm::setKeyPreview(bool v) {
  if (v == keyPreview_) return;
  keyPreview_ = v;
  if (v)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyRelease) lastPreviewed_ = nullptr;
  if (e->type() != QEvent::KeyPress || !keyPreview_) return QWidget::eventFilter(watched, e);
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this) return QWidget::eventFilter(watched, e);
  // A key the control ignores travels on to its parents as the same event; see it once. The
  // next press (End after Ctrl, Ctrl still held) may be made at the same address: its key and
  // time tell it apart.
  const auto* k = static_cast<QKeyEvent*>(e);
  static int lastKey = 0;
  static quint64 lastTime = 0;
  if (e == lastPreviewed_ && k->key() == lastKey && k->timestamp() == lastTime) return false;
  lastPreviewed_ = e;
  lastKey = k->key();
  lastTime = k->timestamp();
  uint16_t key = VirtualKeyOf(k);
  if (key == 0) return false;
  Application->Invoke(this, [&] { FormKeyDown(this, key); });
  return key == 0;
}
