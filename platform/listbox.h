#pragma once
// List box: a column of text items of which one can be selected.
#include <QListWidget>
#include <memory>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/strings.h"

class TListBox : public TControlT<QListWidget> {
 public:
  explicit TListBox(QWidget* parent);
  ~TListBox() override;
  TStrings& Items() { return *items_; }
  const TStrings& Items() const { return *items_; }
  int ItemIndex() const { return currentRow(); }
  void setItemIndex(int i);  // -1 selects nothing
  void Clear() { items_->Clear(); }
  TNotifyEvent OnClick;

 private:
  std::unique_ptr<TStrings> items_;
};
