#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/forms.h"
#include "tests/support/kill_steps.h"
#include "tests/support/simregister.h"

namespace {
std::optional<QByteArray> FileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Tests never touch a user's simulated registers, also outside the fixture.
  SimRegister sim;
  // Nor the user's own state (the key the sets' notes are signed with).
  QTemporaryDir state(QDir::tempPath() + "/marbolinex-state-XXXXXX");
  setenv("XDG_STATE_HOME", state.path().toLocal8Bit().constData(), 1);
  // The plain tree's whole runs (tests/CMakeLists.txt) skip the syncs to disk: each test has run
  // on its own with them, and a whole run looks at what the tests leave one another.
  std::optional<SyncsSkipped> syncsSkipped;
  if (std::getenv("MARBOLINEX_WHOLE_SKIPS_SYNCS") != nullptr) syncsSkipped.emplace();
  QApplication app(argc, argv);
  // The offscreen screen is 800 x 600: the windows meet a desktop of a size users have, and the
  // tests of small screens give theirs.
  SetScreenAreaForTests(QRect(0, 0, 1920, 1160));
  ::testing::InitGoogleMock(&argc, argv);
  // No test leaves a settings file in the folder the tests were started from (a tree's root): a
  // program started there would take it.
  const QString startIni = QDir::current().absoluteFilePath(QStringLiteral("marbolinex.ini"));
  const std::optional<QByteArray> iniBefore = FileBytes(startIni);
  int result = RUN_ALL_TESTS();
  if (FileBytes(startIni) != iniBefore) {
    std::fprintf(stderr, "A test wrote %s, in the folder the tests started in.\n",
                 startIni.toLocal8Bit().constData());
    result = 1;
  }
  return result;
}
