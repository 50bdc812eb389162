// The program's own main window with a real message box and a real small window over it: what
// the X server holds on the screen at their place is what they paint themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "editors/s_e_jedn.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "platform/messagebox.h"
#include "tests/screen/screen_support.h"
#include "tests/screen/virtual_display.h"
#include "tests/support/fixture.h"

namespace {
// Share of the pixels of the window's client area on the screen that equal its own rendering.
double ShareAsRendered(QWidget& w) {
  const QImage screen = ScreenPixels(w);
  const QImage own = w.grab().toImage();
  if (screen.size() != own.size() || screen.isNull()) return 0;
  long long same = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) {
      const QColor a = screen.pixelColor(x, y), b = own.pixelColor(x, y);
      if (std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
          std::abs(a.blue() - b.blue()) <= 8)
        ++same;
    }
  return static_cast<double>(same) / (static_cast<double>(own.width()) * own.height());
}

class OverTheMainWindow : public ProgramTest {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display could be started (is Xvfb installed?)";
    ProgramTest::SetUp();
    startProgram();
    SetMessageBoxHandler(nullptr);
    SetModalHandler(nullptr);
    OknoGlowne->Show();
    ASSERT_TRUE(WaitUntilPainted(*OknoGlowne));
  }
  // Waits until the window is painted on the screen as it renders itself; its share.
  static double Painted(QWidget& w) {
    double share = 0;
    (void)QTest::qWaitFor([&] { return (share = ShareAsRendered(w)) > 0.97; });
    return share;
  }
};
}  // namespace

TEST_F(OverTheMainWindow, AMessageBoxShowsItsText) {
  double share = 0;
  bool inside = false;
  WhenModal([&](QWidget& box) {
    inside = OknoGlowne->frameGeometry().contains(box.frameGeometry());
    share = Painted(box);
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  Application->MessageBox("!!! FISKALIZACJA JEST OPERACJĄ NIEODWRACALNĄ !!!", "Pytanie",
                          MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(inside) << "the box should lie wholly over the main window";
  EXPECT_GT(share, 0.97) << "the screen does not show the box as it paints itself";
}

TEST_F(OverTheMainWindow, ASmallWindowShowsItsControls) {
  double share = 0;
  bool inside = false;
  WhenModal([&](QWidget& w) {
    inside = OknoGlowne->frameGeometry().contains(w.frameGeometry());
    share = Painted(w);
    OknoEdJednost->setModalResult(mrCancel);
  });
  OknoEdJednost->ShowModal();
  EXPECT_TRUE(inside) << "the window should lie wholly over the main window";
  EXPECT_GT(share, 0.97) << "the screen does not show the window as it paints itself";
}
