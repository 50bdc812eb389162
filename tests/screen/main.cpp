// The tests of this program look at windows on a real X display: a virtual one of their own, so
// they run alike on a desktop, a headless machine and CI. Without Xvfb they skip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/screenfont.h"
#include "tests/screen/virtual_display.h"
#include "tests/support/simregister.h"

namespace {
bool g_haveDisplay = false;

bool ListingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}
}  // namespace

bool HaveDisplay() {
  return g_haveDisplay;
}

int main(int argc, char** argv) {
  std::unique_ptr<VirtualDisplay> display;
  // MARBOLINEX_TEST_DISPLAY names a display to use instead (one with a window manager, say).
  const char* given = std::getenv("MARBOLINEX_TEST_DISPLAY");
  if (!ListingOnly(argc, argv) && !(given && *given)) display = std::make_unique<VirtualDisplay>();
  if (given && *given) {
    setenv("DISPLAY", given, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    g_haveDisplay = true;
  } else if (display && display->Started()) {
    setenv("DISPLAY", display->Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    g_haveDisplay = true;
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  SimRegister sim;
  int status = 0;
  {
    QApplication app(argc, argv);
    UseScreenFont();
    ::testing::InitGoogleMock(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  return status;
}
