#pragma once
// The application object: title, main form, message loop and the idle, message and exception
// hooks. Every event handler runs through Invoke, so an exception that no handler catches reaches
// the exception hook with its sender.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/messages.h"

class TForm;
class QApplication;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  const std::string& Title() const { return title_; }
  void setTitle(const std::string& t);
  const std::string& HelpFile() const { return helpFile_; }
  void setHelpFile(const std::string& h) { helpFile_ = h; }
  HWND Handle() const { return 1; }

  TForm* MainForm() const { return mainForm_; }
  // Creates a form once; the first form created becomes the main form. Its FormCreate runs before
  // the call returns.
  template <class T>
  void CreateForm(T*& ref) {
    auto* f = new T();
    ref = f;
    registerForm(f);
  }

  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  void ProcessMessages();

  // Hooks, named as in the window-class library.
  std::function<void(TObject* sender, bool& done)> OnIdle;
  std::function<void(TMsg& msg, bool& handled)> OnMessage;
  std::function<void(TObject* sender, const std::exception& e)> OnException;

  void DispatchMessage(TMsg& msg);
  void HandleException(TObject* sender, const std::exception& e);
  void ShowException(const std::exception& e);
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

  // Runs an event handler with the exception hook around it.
  template <class F>
  void Invoke(TObject* sender, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      HandleException(sender, e);
    }
  }

  // Forms that want to see messages posted to their handle.
  void AddMessageTarget(HWND hwnd, std::function<void(TMsg&)> handler);
  void RemoveMessageTarget(HWND hwnd);
  const std::vector<TForm*>& Forms() const { return forms_; }
  void ReleaseForms();  // destroys every form created through CreateForm (tests)

 private:
  void registerForm(TForm* f);
  std::string title_;
  std::string helpFile_;
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;
  bool terminated_ = false;
  struct Target {
    HWND hwnd;
    std::function<void(TMsg&)> handler;
  };
  std::vector<Target> targets_;
  bool idleConnected_ = false;
};

extern TApplication* Application;
