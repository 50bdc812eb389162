/*
 * Shows a directory tree as a flat list, paired with a one-entry drive box that stands for the
 * file-system root. setDirectory makes the path absolute, and fill rebuilds the rows. paths_ keeps
 * each row's full path at the same index, so ItemPath and OpenItem map a row back to its
 * directory. Activating the drive box sends its linked list back to the root.
 */
#include "platform/filectrl.h"

#include <QDir>
#include <QFileInfo>

#include "platform/codepage.h"

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : TControlT<QListWidget>(parent) {
  QObject::connect(this, &QListWidget::itemDoubleClicked,
                   [this](QListWidgetItem* it) { OpenItem(row(it)); });
}

void TDirectoryListBox::setDirectory(const std::string& dir) {
  // Backslashes become slashes before cleaning, so "a\\b/../c" gives "a/c", which is then made
  // absolute from the current directory.
  QString p = QDir::cleanPath(toQ(dir).replace(QLatin1Char('\\'), QLatin1Char('/')));
  if (p.isEmpty()) p = QDir::currentPath();
  p = QDir(p).absolutePath();
  const std::string now = fromQ(p);
  // The list is refilled every time, but OnChange fires only when the absolute path really
  // differs.
  const bool changed = now != directory_;
  directory_ = now;
  fill();
  if (changed) Fire(OnChange, this);
}

std::string TDirectoryListBox::ItemPath(int i) const {
  return i >= 0 && i < static_cast<int>(paths_.size()) ? paths_[i] : std::string();
}

void TDirectoryListBox::OpenItem(int i) {
  if (i >= 0 && i < static_cast<int>(paths_.size())) setDirectory(paths_[i]);
}

void TDirectoryListBox::fill() {
  clear();
  paths_.clear();
  const QString cur = toQ(directory_);
  // The root, each directory on the way down, then the current one.
  QStringList parts = cur.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString path = QStringLiteral("/");
  addItem(path);
  paths_.push_back("/");
  int depth = 1;
  for (const QString& part : parts) {
    // Avoids a double slash after the root.
    path = path.endsWith(QLatin1Char('/')) ? path + part : path + QLatin1Char('/') + part;
    addItem(QString(depth * 2, QLatin1Char(' ')) + part);
    paths_.push_back(fromQ(path));
    ++depth;
  }
  // Selects the current directory, which is the last path row, before the subdirectories are
  // added.
  setCurrentRow(static_cast<int>(paths_.size()) - 1);
  // Case-insensitive name order, without . and ..; a missing or unreadable directory adds no rows.
  const QStringList subdirs =
      QDir(cur).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& s : subdirs) {
    addItem(QString(depth * 2, QLatin1Char(' ')) + s);
    paths_.push_back(fromQ(cur.endsWith(QLatin1Char('/')) ? cur + s : cur + QLatin1Char('/') + s));
  }
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : TControlT<QComboBox>(parent) {
  addItem(QStringLiteral("/"));
  QObject::connect(this, &QComboBox::activated, [this](int) {
    if (list_) list_->setDirectory("/");
  });
}
