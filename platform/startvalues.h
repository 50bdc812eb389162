#pragma once
// The values a form's controls were made with, and putting them back: a window that shows a
// file starts each load from them, so no control keeps what an earlier opening, data directory,
// file or abandoned edit put there where the file gives nothing.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class TStartValues {
 public:
  // Every value control under the root (the root's caption too), as it is now.
  void Take(QWidget& root);
  bool Taken() const { return taken_; }
  // The controls back at the values taken; their change events run as a loader's would.
  void Restore() const;

 private:
  struct Control {
    QPointer<QWidget> widget;
    int number = 0;                  // a spin's value, an item index, a check box's state
    int low = 0, high = 0;           // a spin's range, an edit's maximum length
    std::string text;                // an edit's or a label's text, a combo box's text
    std::vector<std::string> cells;  // a grid's cells, row after row
    int cols = 0, rows = 0;
  };
  void restoreLimits(const Control& c) const;
  void restoreValue(const Control& c) const;
  std::vector<Control> controls_;
  bool taken_ = false;
};
