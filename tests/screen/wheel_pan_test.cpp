// Wheel panning on a real display, driven by input the X server makes: the grid holds the
// mouse, so a press anywhere else (a button beside it, the desktop) or Escape ends panning, the
// press clicks nothing, and the grid's current cell stays where panning left it.
// With MARBOLINEX_SHOTS naming a directory, the window while panning is kept there as a PNG file.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "extgrid/ExtGrid.h"
#include "tests/screen/fake_input.h"
#include "tests/screen/screen_support.h"

namespace {

void KeepPanShot(const std::string& name) {
  const char* dir = std::getenv("MARBOLINEX_SHOTS");
  if (!dir || !*dir) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) + "/" +
                                                       QString::fromStdString(name) + ".png");
}

struct PanEnd {
  const char* name;
  void (*end)(QPoint button, QPoint desktop);
  friend void PrintTo(const PanEnd& c, std::ostream* os) { *os << c.name; }
};

class WheelPanOnScreen : public ScreenTest, public ::testing::WithParamInterface<PanEnd> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (IsSkipped()) return;
    if (!fake_input::Available()) GTEST_SKIP() << "the display has no XTEST";
    host_ = std::make_unique<QWidget>();
    host_->setWindowTitle(QStringLiteral("Przewijanie"));
    host_->setGeometry(80, 80, 520, 360);
    grid = new TExtStringGrid(host_.get());
    grid->SetBounds(8, 8, 504, 300);
    grid->SetColCountEx(4);
    grid->SetRowCountEx(60);
    for (int r = 1; r < 60; ++r) grid->setCells(1, r, "wiersz " + std::to_string(r));
    button = new QPushButton(QStringLiteral("Przycisk"), host_.get());
    button->setGeometry(8, 316, 140, 32);
    QObject::connect(button, &QPushButton::pressed, [this] { ++presses; });
    host_->show();
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
  }
  void TearDown() override {
    host_.reset();
    ScreenTest::TearDown();
  }
  QPoint global(QWidget* w, QPoint p) const { return w->mapToGlobal(p); }
  std::unique_ptr<QWidget> host_;
  TExtStringGrid* grid = nullptr;
  QPushButton* button = nullptr;
  int presses = 0;
};

TEST_P(WheelPanOnScreen, PanningEndsAndTheEndingInputDoesNothingElse) {
  grid->MoveColRow(1, 3, true, true);
  const QPoint origin = global(grid->viewport(), QPoint(200, 100));
  fake_input::MoveTo(origin);
  fake_input::Button(2, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->WheelPanning(); }));
  fake_input::Button(2, false);
  // Below the origin the grid walks down; the press marks where it stood.
  fake_input::MoveTo(origin + QPoint(0, 40));
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->Row() > 4; }));
  // Over the button the grid holds still under the neutral cursor, shown there too.
  const QPoint onButton = global(button, button->rect().center());
  fake_input::MoveTo(onButton);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->pixmap().toImage() == GridCursor(8000).pixmap().toImage();
  }));
  const int row = grid->Row();
  KeepPanShot(std::string("wheelpan-") + GetParam().name);
  GetParam().end(onButton, QPoint(900, 700));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->WheelPanning(); }));
  EXPECT_EQ(grid->Row(), row);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The grid lets go: the next press on the button is the button's.
  fake_input::MoveTo(onButton);
  fake_input::Click(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return presses == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Ends, WheelPanOnScreen,
                         ::testing::Values(PanEnd{"ButtonBeside",
                                                  [](QPoint b, QPoint) {
                                                    fake_input::MoveTo(b);
                                                    fake_input::Click(1);
                                                  }},
                                           PanEnd{"Desktop",
                                                  [](QPoint, QPoint d) {
                                                    fake_input::MoveTo(d);
                                                    fake_input::Click(1);
                                                  }},
                                           PanEnd{"Escape",
                                                  [](QPoint, QPoint) {
                                                    fake_input::Key(9, true);
                                                    fake_input::Key(9, false);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
