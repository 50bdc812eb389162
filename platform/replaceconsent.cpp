#include "platform/replaceconsent.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QThread>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/beep.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/sysutils.h"

namespace {

enum class TAction { Replace, Send };

// A file as it stands: an answer holds only while the file is the one the user was asked about,
// and for what was asked.
using TIdentity = std::tuple<dev_t, ino_t, off_t, long long, TAction>;

bool IdentityOf(const std::string& name, TAction action, TIdentity& id) {
  struct stat st {};
  if (::stat(NativePath(name).c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino, st.st_size,
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec, action};
  return true;
}

std::mutex g_agreedMutex;
std::set<TIdentity> g_agreed;
thread_local bool g_declined = false;

bool Agreed(const std::string& name, TAction action) {
  TIdentity id;
  if (!IdentityOf(name, action, id)) return false;
  const std::lock_guard<std::mutex> lock(g_agreedMutex);
  return g_agreed.count(id) > 0;
}

void RememberAgreed(const std::string& name, TAction action) {
  TIdentity id;
  if (!IdentityOf(name, action, id)) return;
  const std::lock_guard<std::mutex> lock(g_agreedMutex);
  // A handful at a time is all a save asks about; old answers are of replaced files.
  if (g_agreed.size() >= 64) g_agreed.clear();
  g_agreed.insert(id);
}

bool OnWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

bool Ask(const std::string& name, TAction action, const std::string& text) {
  if (Agreed(name, action)) return true;
  if (!OnWindowThread()) return false;
  Beep(1000, 20);
  const bool yes =
      MessageBoxPoint(
          {"Pytanie", text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL}) == IDYES;
  if (yes) RememberAgreed(name, action);
  g_declined = !yes;
  return yes;
}

}  // namespace

TFileDoubt DoubtOf(const std::string& name) {
  TFileDoubt d;
  std::string bytes;
  switch (ReadRegularFile(name, kMaxDataFileBytes, bytes)) {
    case TRegularFileRead::Missing:
      break;
    case TRegularFileRead::Refused:
      d.Kind = TFileDoubtKind::Unreadable;
      break;
    case TRegularFileRead::Read:
      d.Tail = FindCtrlZTail(bytes);
      if (d.Tail.Lines > 0) d.Kind = TFileDoubtKind::CutByCtrlZ;
      break;
  }
  return d;
}

std::string UnreadLinesText(const std::string& shownName, std::size_t line, std::size_t lines) {
  return "Odczyt pliku " + shownName + " przerwał znak Ctrl+Z w wierszu " + std::to_string(line) +
         "; nie odczytano " + std::to_string(lines) + " wiersz(y) od tego miejsca do końca pliku";
}

bool ConsentDeclined() {
  return g_declined;
}

bool ConsentToReplace(const std::string& name) {
  g_declined = false;
  const TFileDoubt d = DoubtOf(name);
  const std::string shown = UpperCase(name);
  switch (d.Kind) {
    case TFileDoubtKind::None:
      return true;
    case TFileDoubtKind::Unreadable:
      return Ask(name, TAction::Replace,
                 "Nie można odczytać pliku " + shown + ".\rZapis zastąpi całą jego zawartość." +
                     "\rCzy nadpisać plik " + shown + "?");
    case TFileDoubtKind::CutByCtrlZ:
      return Ask(name, TAction::Replace,
                 UnreadLinesText(shown, d.Tail.Line, d.Tail.Lines) + ".\rZapis usunie je z pliku " +
                     shown + ".\rCzy nadpisać plik " + shown + "?");
  }
  return false;
}

bool ConsentToSend(const std::string& name) {
  g_declined = false;
  const TFileDoubt d = DoubtOf(name);
  if (d.Kind != TFileDoubtKind::CutByCtrlZ) return true;
  const std::string shown = UpperCase(name);
  return Ask(name, TAction::Send,
             UnreadLinesText(shown, d.Tail.Line, d.Tail.Lines) +
                 ".\rNie zostaną one wysłane.\rCzy mimo to wysłać plik " + shown + "?");
}
