#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "mainwindow/dorvik.h"
#include "platform/application.h"
#include "platform/beep.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

namespace fuzz {
namespace {
constexpr unsigned kGridUses = 128;

std::string TempDir(const char* tag) {
  // Memory-backed where there is one: the harnesses write a file per input.
  const QString base = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
  QTemporaryDir t(base + "/marbolinex-fuzz-" + tag + "-XXXXXX");
  t.setAutoRemove(false);
  return t.path().toStdString();
}
}  // namespace

void Start(bool windows) {
  static bool started = false;
  if (started) return;
  started = true;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("ZORPI_SIM_DIR", TempDir("sim").c_str(), 1);
  // The program's memories of the user (files written in 852, the sets' key) stay with the run.
  setenv("XDG_STATE_HOME", TempDir("state").c_str(), 1);
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the windows and the forms list must not outlive them at exit.
  new QApplication(argc, argv);
  static const std::string data = TempDir("data");
  QDir::setCurrent(QString::fromStdString(data));
  new TApplication;
  BeepSilenced = true;
  DecimalSeparator = ',';
  SetMessageBoxHandler([](const MessageBoxRequest& r) {
    switch (r.flags & 0x0F) {
      case MB_YESNOCANCEL:
      case MB_YESNO:
        return IDNO;
      case MB_RETRYCANCEL:
        return IDCANCEL;
      default:
        return IDOK;
    }
  });
  SetModalHandler([](TForm&) { return mrCancel; });
  if (windows) {
    static std::string dir = data;
    static char* args[] = {name, dir.data(), nullptr};
    SetCommandLine(2, args);
    UtworzOknaProgramu();
    QDir::setCurrent(QString::fromStdString(data));
  }
}

void Put(const std::string& name, std::string_view bytes) {
  // No stdio: its buffer would be one more allocation per input.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

unsigned Choice(std::string_view& bytes, unsigned count) {
  if (bytes.empty()) return 0;
  const unsigned c = static_cast<unsigned char>(bytes.front()) % count;
  bytes.remove_prefix(1);
  return c;
}
TExtStringGrid& EmptyGrid() {
  Start();
  // Never destroyed at exit: the grid must not outlive the application.
  static auto* holder = new std::unique_ptr<TExtStringGrid>;
  static unsigned uses = 0;
  // Emptying keeps what a grid stores past its counts (it shows again when the grid grows) and
  // the width of every row it wrote, so over a long run one grid would gather gigabytes: a fresh
  // one now and then bounds that.
  if (uses++ % kGridUses == 0) *holder = std::make_unique<TExtStringGrid>(nullptr);
  TExtStringGrid* grid = holder->get();
  static const int cols = grid->ColCount(), rows = grid->RowCount();
  static const int fixedCols = grid->GetFixedColsEx(), fixedRows = grid->GetFixedRowsEx();
  grid->Clear();
  grid->ClearProps();
  // the counts first: fixed rows and columns need rows and columns after them
  grid->SetColCountEx(cols);
  grid->SetRowCountEx(rows);
  grid->SetFixedColsEx(fixedCols);
  grid->SetFixedRowsEx(fixedRows);
  return *grid;
}
}  // namespace fuzz
