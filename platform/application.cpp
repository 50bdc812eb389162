/*
 * Keeps the single application object, reached through the global Application, which owns every
 * form made by CreateForm and runs the Qt event loop. Forms are registered in creation order, and
 * the first one becomes the main form that Run shows. Idle, message and message-target handlers
 * all run through Invoke, so their exceptions reach HandleException, which passes them to
 * OnException or shows them in a stop box.
 */
#include "platform/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "platform/editmenu.h"
#include "platform/forms.h"
#include "platform/messagebox.h"

TApplication* Application = nullptr;

namespace {
// Owns the forms through unique_ptr in a function-local static, so they are destroyed by
// ReleaseForms or at program exit; forms_ only points at them.
std::vector<std::unique_ptr<TForm>>& ownedForms() {
  static std::vector<std::unique_ptr<TForm>> forms;
  return forms;
}
}  // namespace

TApplication::TApplication() {
  setName("Application");
  Application = this;
  UseEditMenus();
}

TApplication::~TApplication() {
  ReleaseForms();
  if (Application == this) Application = nullptr;
}

void TApplication::setTitle(const std::string& t) {
  title_ = t;
}

void TApplication::registerForm(TForm* f) {
  ownedForms().emplace_back(f);
  forms_.push_back(f);
  if (!mainForm_) mainForm_ = f;
  Invoke(f, [f] { f->FormCreate(f); });
  f->TakeStartValues();
}

// mainForm_ and targets_ are cleared as well, so nothing keeps pointing at a destroyed form or its
// handler.
void TApplication::ReleaseForms() {
  auto& owned = ownedForms();
  while (!owned.empty()) owned.pop_back();  // later forms go first
  forms_.clear();
  mainForm_ = nullptr;
  targets_.clear();
}

void TApplication::Run() {
  if (terminated_ || !mainForm_) return;
  if (!idleConnected_) {
    idleConnected_ = true;
    if (auto* d = QAbstractEventDispatcher::instance()) {
      // Connected once per object: each time the event loop is about to wait, OnIdle runs if it is
      // set.
      QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] {
        if (!OnIdle) return;
        bool done = true;
        Invoke(this, [&] { OnIdle(this, done); });
      });
    }
  }
  mainForm_->Show();
  if (terminated_) return;
  QApplication::exec();
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents();
}

void TApplication::DispatchMessage(TMsg& msg) {
  bool handled = false;
  if (OnMessage) Invoke(this, [&] { OnMessage(msg, handled); });
  if (handled) return;
  for (auto& t : targets_)
    if (t.hwnd == msg.hwnd) {
      Invoke(this, [&] { t.handler(msg); });
      return;
    }
}

void TApplication::AddMessageTarget(HWND hwnd, std::function<void(TMsg&)> handler) {
  // Removing first keeps one handler per handle; DispatchMessage calls only the first match
  // anyway.
  RemoveMessageTarget(hwnd);
  targets_.push_back({hwnd, std::move(handler)});
}

void TApplication::RemoveMessageTarget(HWND hwnd) {
  std::erase_if(targets_, [hwnd](const Target& t) { return t.hwnd == hwnd; });
}

void TApplication::HandleException(TObject* sender, const std::exception& e) {
  if (OnException) {
    try {
      OnException(sender, e);
    } catch (const std::exception& inner) {
      ShowException(inner);
    }
  } else {
    ShowException(e);
  }
}

void TApplication::ShowException(const std::exception& e) {
  std::string msg = e.what();
  // Adds a full stop when the last byte sorts above '.', so "Disk full" becomes "Disk full." while
  // "Saved." is left alone.
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
  MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return MessageBoxPoint({caption, text, flags});
}
