#pragma once
// Base of a cell-value checker that the advanced grid can call while editing; a descendant
// supplies the checking, this one passes every value through.
#include <string>

#include "platform/component.h"
#include "platform/freenotify.h"

class TExtStringGridCheck : public TComponent {
 public:
  bool GotoCell() const { return FGotoCell; }
  void setGotoCell(bool v) { FGotoCell = v; }
  bool AutoCorrect() const { return FAutoCorrect; }
  void setAutoCorrect(bool v) { FAutoCorrect = v; }
  bool AutoMarkError() const { return FAutoMarkError; }
  void setAutoMarkError(bool v) { FAutoMarkError = v; }
  bool UseCorrect() const { return FUseCorrect; }
  void setUseCorrect(bool v) { FUseCorrect = v; }
  bool UseMarkError() const { return FUseMarkError; }
  void setUseMarkError(bool v) { FUseMarkError = v; }

  // The value with its errors marked up.
  virtual std::string MarkError(int /*ACol*/, int /*ARow*/, const std::string& Value) {
    return Value;
  }
  // The value corrected.
  virtual std::string Correct(int /*ACol*/, int /*ARow*/, const std::string& Value) {
    return Value;
  }
  // Those that keep a reference to the checker forget it when it goes.
  TFreeNotifier FreeNotifier;
  virtual void StartCheck() {}
  virtual void StopCheck() {}

 private:
  bool FGotoCell = false;
  bool FAutoCorrect = false;
  bool FAutoMarkError = false;
  bool FUseCorrect = false;
  bool FUseMarkError = false;
};
