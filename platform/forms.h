#pragma once
// Forms: top-level windows with the creation, show, activation and close events of the
// window-class library, and modal showing with a modal result.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/startvalues.h"

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class QEventLoop;
class QScrollArea;

// A form is a plain top-level window, never a dialog: windows and message boxes over a dialog
// main window are left unpainted by the window system.
class TForm : public TControlT<QWidget> {
 public:
  explicit TForm(QWidget* parent = nullptr);

  std::string Caption() const { return caption_; }
  void setCaption(const std::string& c);
  // The window keeps the size its controls were laid out for: the window system offers no
  // resizing, so it draws no resize handle under the window and nothing can be cut off. A window
  // the screen cannot hold is shown smaller, its controls scrolled in it.
  void setClientSize(int w, int h);
  TPosition Position() const { return position_; }
  void setPosition(TPosition p) { position_ = p; }
  TWindowState WindowStateProp() const;
  void setWindowStateProp(TWindowState s);
  HWND Handle() const { return reinterpret_cast<HWND>(this); }

  int ModalResult() const { return modalResult_; }
  void setModalResult(int r);
  int ShowModal();
  void Show();
  void Close() { close(); }
  void setVisible(bool visible) override;
  void Hide() { hide(); }
  bool Showing() const { return isVisible(); }

  // The form's events; a window class overrides those it handles.
  virtual void FormCreate(TObject*) {}
  virtual void FormShow(TObject*) {}
  virtual void FormActivate(TObject*) {}
  virtual void FormDeactivate(TObject*) {}
  virtual void FormCloseQuery(TObject*, bool&) {}
  virtual void FormClose(TObject*, TCloseAction&) {}
  // With key preview the form sees each key press of its controls first; a key set to 0 there
  // goes no further.
  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool v);
  virtual void FormKeyDown(TObject*, uint16_t& /*Key*/) {}

  // The values the controls were made with, taken when the application creates the form (else
  // at the first restore): a window that shows a file puts them back before each load.
  void TakeStartValues();
  void RestoreStartValues();

 protected:
  // What the form keeps beside its controls goes back with them.
  virtual void StartValuesRestored() {}
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Asks the form whether it may close and runs its close event; false keeps it open.
  bool closeQuery(TCloseAction& action);
  bool clickDefaultButton();
  // Shrinks a window the screen's area cannot hold with its frame, its controls then scrolled;
  // a window that fits keeps its size.
  void fitScreen();
  QWidget* bottomStatusBar() const;
  QSize scrolledSize() const;  // of the scrolled controls: the design but its status bar
  void placeOnScreen(QPoint framePos);

  std::string caption_;
  int modalResult_ = mrNone;
  TPosition position_ = poScreenCenter;
  bool inModal_ = false;
  QPointer<QEventLoop> modalLoop_;
  QPointer<TForm> opener_;
  bool activeAtHide_ = false;
  bool centred_ = false;
  QSize designed_;                 // the client size the controls were laid out for
  QScrollArea* scroll_ = nullptr;  // holds the controls once the window is shown smaller
  QPointer<QWidget> statusBar_;    // kept below the scroll area, always in view
  bool keyPreview_ = false;
  const QEvent* lastPreviewed_ = nullptr;
  TStartValues startValues_;
};

// The screen area every window is fitted into: the primary screen's available area, or the one
// a test gives (an empty rectangle gives the screen's back).
QRect ScreenArea();
void SetScreenAreaForTests(const QRect& area);

// Every ShowModal goes through this point when a handler is set (tests): the form's FormShow
// runs, then the handler, whose result becomes the modal result; then FormClose runs.
using ModalHandler = std::function<int(TForm&)>;
void SetModalHandler(ModalHandler handler);
