#include "platform/dialogs.h"

#include <QFileDialog>
#include <QStringList>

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

bool RealDialog(FileDialogRequest& r) {
  const QString dir = toQ(r.initialDir.empty() ? GetCurrentDir() : r.initialDir);
  QFileDialog d(nullptr, QString(), dir, QtFilter(r.filter));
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
