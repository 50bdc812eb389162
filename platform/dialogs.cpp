#include "platform/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/fileutils.h"

namespace {
FileDialogHandler& Handler() {
  static FileDialogHandler h;
  return h;
}

// "txt|*.txt|All|*.*" -> "txt (*.txt);;All (*.*)"
QString QtFilter(const std::string& filter) {
  QStringList parts = toQ(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return out.join(";;");
}

// Every column as wide as its widest value and its title: Qt's default widths cut the size, type
// and date ("120…KiB"). When opening, the dialog grows to show them all, within the screen; later
// it keeps the size its user gave it.
void FitColumns(QFileDialog& d, QTreeView& view, bool opening) {
  const int columns = view.header()->count();
  int wanted = 0;
  for (int c = 0; c < columns; ++c) {
    if (view.isColumnHidden(c)) continue;
    view.resizeColumnToContents(c);
    wanted += view.columnWidth(c);
  }
  const int missing = wanted - view.viewport()->width();
  if (!opening || missing <= 0) return;
  const QScreen* screen = d.screen() ? d.screen() : QGuiApplication::primaryScreen();
  const int most = screen ? screen->availableGeometry().width() : d.width() + missing;
  d.resize(std::min(d.width() + missing, most), d.height());
}

bool RealDialog(FileDialogRequest& r) {
  const QString dir = toQ(r.initialDir.empty() ? GetCurrentDir() : r.initialDir);
  QFileDialog d(nullptr, QString(), dir, QtFilter(r.filter));
  // Qt's own dialog on every desktop: it speaks the program's language and its columns are sized.
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setViewMode(QFileDialog::Detail);
  auto* view = d.findChild<QTreeView*>();
  auto* model = d.findChild<QFileSystemModel*>();
  if (view && model) {
    // The listing comes from Qt's own thread, the shown folder's among others.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &d,
                     [&d, view, model, opening = true](const QString& path) mutable {
                       if (QDir(path) != QDir(model->rootPath())) return;
                       FitColumns(d, *view, opening);
                       opening = false;
                     });
  }
  d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!r.defaultExt.empty()) d.setDefaultSuffix(toQ(r.defaultExt));
  if (!r.fileName.empty()) d.selectFile(toQ(r.fileName));
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
  r.fileName = fromQ(d.selectedFiles().first());
  return true;
}
}  // namespace

void SetFileDialogHandler(FileDialogHandler handler) {
  Handler() = std::move(handler);
}

bool TFileDialog::Execute() {
  FileDialogRequest r{save_, initialDir_, defaultExt_, filter_, fileName_};
  const bool ok = Handler() ? Handler()(r) : RealDialog(r);
  if (ok) fileName_ = r.fileName;
  return ok;
}
