#pragma once
// Directory list and drive box: the list shows the path down to the current directory and the
// current directory's subdirectories; a double click opens an entry. There is one drive here,
// the file-system root.
#include <QComboBox>
#include <QListWidget>
#include <string>

#include "platform/controls.h"
#include "platform/events.h"

class TDirectoryListBox : public TControlT<QListWidget> {
 public:
  explicit TDirectoryListBox(QWidget* parent);
  // Without a trailing delimiter, except for the root.
  const std::string& Directory() const { return directory_; }
  // Shows the directory as given, whether it exists or not; the list then holds what is there.
  void setDirectory(const std::string& dir);
  // The full path of entry i.
  std::string ItemPath(int i) const;
  // Opens entry i as a double click would.
  void OpenItem(int i);
  TNotifyEvent OnChange;

 private:
  void fill();
  std::string directory_;
  std::vector<std::string> paths_;
};

class TDriveComboBox : public TControlT<QComboBox> {
 public:
  explicit TDriveComboBox(QWidget* parent);
  // The list whose directory follows the chosen drive.
  void setDirList(TDirectoryListBox* list) { list_ = list; }
  std::string Drive() const { return "/"; }

 private:
  TDirectoryListBox* list_ = nullptr;
};
