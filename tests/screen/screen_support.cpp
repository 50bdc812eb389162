/*
 * Gives each screen test a fresh TApplication, and skips the test when HaveDisplay() is false.
 * ScreenPixels reads a widget's area back from the screen, ShareOf measures how much of it matches
 * a colour, and WaitUntilPainted polls both until the background covers most of the window.
 * WhenModal queues a callback that waits for the next visible modal widget.
 */
#include "tests/screen/screen_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "platform/forms.h"
#include "platform/messagebox.h"
#include "tests/screen/virtual_display.h"

void ScreenTest::SetUp() {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display could be started (is Xvfb installed?)";
  app_ = std::make_unique<TApplication>();
  SetMessageBoxHandler(nullptr);
  SetModalHandler(nullptr);
}

void ScreenTest::TearDown() {
  app_.reset();
  // Handles the events still queued once the application object is gone, before the next test
  // starts.
  QApplication::processEvents();
}

QImage ScreenPixels(const QWidget& w) {
  const QPoint at = w.mapToGlobal(QPoint(0, 0));
  QScreen* screen = QGuiApplication::primaryScreen();
  // Window id 0 grabs from the whole screen, so the rectangle is given in the global coordinates
  // that mapToGlobal returns.
  return screen->grabWindow(0, at.x(), at.y(), w.width(), w.height()).toImage();
}

double ShareOf(const QImage& img, QColor colour) {
  // An empty image yields 0 instead of a division by zero.
  if (img.isNull() || img.width() == 0 || img.height() == 0) return 0;
  long long same = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      // Each channel may differ by up to 8, so (250,250,250) counts as white (255,255,255).
      if (std::abs(c.red() - colour.red()) <= 8 && std::abs(c.green() - colour.green()) <= 8 &&
          std::abs(c.blue() - colour.blue()) <= 8)
        ++same;
    }
  return static_cast<double>(same) / (static_cast<double>(img.width()) * img.height());
}

bool WaitUntilPainted(const QWidget& w) {
  if (!QTest::qWaitForWindowExposed(const_cast<QWidget*>(&w))) return false;
  const QColor background = w.palette().color(QPalette::Window);
  return QTest::qWaitFor([&] { return ShareOf(ScreenPixels(w), background) > 0.5; });
}

void WhenModal(std::function<void(QWidget& modal)> f) {
  // The zero timer runs f once the caller's modal call starts its event loop, and the wait inside
  // keeps handling events.
  QTimer::singleShot(0, [f = std::move(f)] {
    QWidget* modal = nullptr;
    const bool up = QTest::qWaitFor([&] {
      modal = QApplication::activeModalWidget();
      return modal && modal->isVisible();
    });
    // A failed ASSERT returns from the lambda, so f is never called with a null modal.
    ASSERT_TRUE(up) << "no modal window came up";
    f(*modal);
  });
}
