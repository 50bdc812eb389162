#pragma once
// File open and save dialogs. Every dialog goes through one replaceable point, so a test can
// answer it and read back what was asked.
#include <functional>
#include <string>

#include "platform/component.h"

struct FileDialogRequest {
  bool save = false;
  std::string initialDir;  // Windows-1250
  std::string defaultExt;  // without the dot
  std::string filter;      // "description|pattern|..."
  std::string fileName;    // in: proposed name; out: the chosen name
};
// Returns true and sets fileName for OK, false for Cancel. An empty handler restores the real
// dialog.
using FileDialogHandler = std::function<bool(FileDialogRequest&)>;
void SetFileDialogHandler(FileDialogHandler handler);

class TFileDialog : public TComponent {
 public:
  const std::string& InitialDir() const { return initialDir_; }
  void setInitialDir(const std::string& d) { initialDir_ = d; }
  const std::string& DefaultExt() const { return defaultExt_; }
  void setDefaultExt(const std::string& e) { defaultExt_ = e; }
  const std::string& Filter() const { return filter_; }
  void setFilter(const std::string& f) { filter_ = f; }
  const std::string& FileName() const { return fileName_; }
  void setFileName(const std::string& n) { fileName_ = n; }
  bool Execute();

 protected:
  explicit TFileDialog(bool save) : save_(save) {}

 private:
  bool save_;
  std::string initialDir_, defaultExt_, filter_, fileName_;
};

class TOpenDialog : public TFileDialog {
 public:
  TOpenDialog() : TFileDialog(false) {}
};

class TSaveDialog : public TFileDialog {
 public:
  TSaveDialog() : TFileDialog(true) {}
};
