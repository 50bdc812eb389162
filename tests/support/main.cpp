#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

#include "platform/forms.h"
#include "tests/support/kill_steps.h"
#include "tests/support/simregister.h"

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
  return RUN_ALL_TESTS();
}
