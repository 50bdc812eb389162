#include "tests/fuzz/fuzz_support.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "mainwindow/dorvik.h"
#include "platform/application.h"
#include "platform/beep.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

namespace fuzz {
namespace {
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
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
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
}  // namespace fuzz
