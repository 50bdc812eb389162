#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "platform/application.h"
#include "platform/keyboard.h"

namespace {
ModalHandler g_modal;
}

void SetModalHandler(ModalHandler handler) {
  g_modal = std::move(handler);
}

TForm::TForm(QWidget* parent) : TControlT<QDialog>(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TForm::setModalResult(int r) {
  modalResult_ = r;
  if (r != mrNone && inModal_ && !g_modal) QDialog::done(r);
}

void TForm::done(int r) {
  modalResult_ = r == QDialog::Rejected && modalResult_ == mrNone ? mrCancel : r;
  QDialog::done(modalResult_);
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
  inModal_ = true;
  exec();
  inModal_ = false;
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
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

void TForm::showEvent(QShowEvent* e) {
  if (!centred_ && position_ == poScreenCenter) {
    centred_ = true;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect a = s->availableGeometry();
      move(a.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::showEvent(e);
  Application->Invoke(this, [this] { FormShow(this); });
}

bool TForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate)
    Application->Invoke(this, [this] { FormActivate(this); });
  else if (e->type() == QEvent::WindowDeactivate)
    Application->Invoke(this, [this] { FormDeactivate(this); });
  return QDialog::event(e);
}

void TForm::closeEvent(QCloseEvent* e) {
  bool canClose = true;
  Application->Invoke(this, [&] { FormCloseQuery(this, canClose); });
  if (!canClose) {
    e->ignore();
    return;
  }
  TCloseAction action = caHide;
  Application->Invoke(this, [&] { FormClose(this, action); });
  if (action == caNone) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
  if (Application->MainForm() == this) QCoreApplication::quit();
}

void TForm::keyPressEvent(QKeyEvent* e) {
  // Escape closes modal windows only; the main window stays.
  if (e->key() == Qt::Key_Escape && !inModal_) {
    e->ignore();
    return;
  }
  QDialog::keyPressEvent(e);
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
  if (e->type() != QEvent::KeyPress || e == lastPreviewed_ || !keyPreview_)
    return QDialog::eventFilter(watched, e);
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this) return QDialog::eventFilter(watched, e);
  // A key the control ignores travels on to its parents as the same event; see it once.
  lastPreviewed_ = e;
  uint16_t key = VirtualKeyOf(static_cast<QKeyEvent*>(e));
  if (key == 0) return false;
  Application->Invoke(this, [&] { FormKeyDown(this, key); });
  return key == 0;
}
