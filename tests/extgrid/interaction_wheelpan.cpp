// Wheel panning as the user sees it: the cursor that shows where the grid moves and the mark
// left at the point where the middle button was pressed.
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <vector>

#include "tests/extgrid/interaction_support.h"

namespace {

class WheelPanTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->SetRowCountEx(40);
    TGridOptions o = grid->Options();
    o.Exclude(goEditing);
    grid->setOptions(o);
    QApplication::processEvents();
  }
  const QPoint origin{150, 60};
  void press() { QTest::mousePress(grid->viewport(), Qt::MiddleButton, {}, origin); }
  // The mouse held where the user moved it, then one beat of the panning timer.
  void holdAt(QPoint offset) {
    QCursor::setPos(grid->viewport()->mapToGlobal(origin + offset));
    QTest::mouseMove(grid->viewport(), origin + offset);
    grid->Perform(WM_TIMER, 999, 0);
  }
  QImage shown() const { return cursorImage(grid->viewport()->cursor()); }
  static QImage cursorImage(const QCursor& c) { return c.pixmap().toImage(); }
  QImage screen() const {
    return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(WheelPanTest, EachDirectionHasACursorOfItsOwn) {
  for (int a = 8000; a <= 8008; ++a) {
    EXPECT_EQ(GridCursor(a).pixmap().size(), QSize(32, 32)) << a;
    EXPECT_EQ(GridCursor(a).hotSpot(), QPoint(16, 16)) << a;
    for (int b = a + 1; b <= 8008; ++b)
      EXPECT_NE(cursorImage(GridCursor(a)), cursorImage(GridCursor(b))) << a << " " << b;
  }
}

struct PanCase {
  TIntelliPan pan;
  QPoint offset;
  int cursor;
};

TEST_F(WheelPanTest, CursorShowsTheDirectionOfTheMouseFromTheOrigin) {
  const std::vector<PanCase> cases = {
      {ipBoth, {0, 0}, 8000},          {ipBoth, {5, -5}, 8000},
      {ipBoth, {0, 20}, 8001},         {ipBoth, {-20, 0}, 8002},
      {ipBoth, {20, 0}, 8003},         {ipBoth, {0, -20}, 8004},
      {ipBoth, {20, -20}, 8005},       {ipBoth, {-20, -20}, 8006},
      {ipBoth, {20, 20}, 8007},        {ipBoth, {-20, 20}, 8008},
      {ipVertical, {20, 0}, 8000},     {ipVertical, {20, 20}, 8001},
      {ipVertical, {-20, -20}, 8004},  {ipHorizontal, {0, 20}, 8000},
      {ipHorizontal, {-20, 20}, 8002}, {ipHorizontal, {20, -20}, 8003},
  };
  for (const PanCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "pan " << c.pan << " offset " << c.offset.x() << "," << c.offset.y());
    grid->IntelliPan = c.pan;
    setCur(2, 20);
    press();
    ASSERT_TRUE(grid->WheelPanning());
    EXPECT_EQ(shown(), cursorImage(GridCursor(8000)));
    holdAt(c.offset);
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown(), cursorImage(GridCursor(c.cursor)));
    // Moving on between two beats leaves the cursor alone.
    QTest::mouseMove(grid->viewport(), origin + c.offset + QPoint(1, 1));
    EXPECT_EQ(shown(), cursorImage(GridCursor(c.cursor)));
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->WheelPanning());
    EXPECT_NE(grid->viewport()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, origin);
  }
}

struct MarkCase {
  TIntelliPan pan;
  const char* mark;
};

// ctest lists the case by its mark instead of its bytes.
void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.mark;
}

class WheelPanMarkTest : public WheelPanTest, public ::testing::WithParamInterface<MarkCase> {
 protected:
  // The grid's picture with the mark put over `under` at the origin: the mark's key colour (its
  // top-left pixel) lets the cells show through.
  QImage withMark(const QImage& under) const {
    const QImage mark = GridBitmap(GetParam().mark).image().convertToFormat(QImage::Format_RGB32);
    QImage out = under;
    for (int y = 0; y < mark.height(); ++y)
      for (int x = 0; x < mark.width(); ++x)
        if (mark.pixel(x, y) != mark.pixel(0, 0))
          out.setPixel(origin.x() + x, origin.y() + y, mark.pixel(x, y));
    return out;
  }
};

TEST_P(WheelPanMarkTest, MarkShowsAtThePressUntilPanningEnds) {
  grid->IntelliPan = GetParam().pan;
  setCur(2, 2);
  const QImage before = screen();
  press();
  ASSERT_TRUE(grid->WheelPanning());
  EXPECT_EQ(screen(), withMark(before));
  // The mouse at rest at the origin moves nothing: the mark stays as it was.
  holdAt({0, 0});
  EXPECT_EQ(screen(), withMark(before));
  key(Qt::Key_Escape);
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, origin);
  EXPECT_EQ(screen(), before);
}

TEST_P(WheelPanMarkTest, MarkStaysAtTheOriginWhileTheRowsScrollUnderIt) {
  grid->IntelliPan = GetParam().pan;
  grid->MouseActions.SetWheelAction(waScroll);
  press();
  holdAt({30, 30});
  holdAt({30, 30});
  const int top = grid->TopRow();
  EXPECT_EQ(top, GetParam().pan == ipHorizontal ? 1 : 3);
  key(Qt::Key_Escape);
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, origin);
  const QImage scrolled = screen();
  // The same scroll again, now with the mark over the cells.
  grid->setTopRow(1);
  press();
  holdAt({30, 30});
  holdAt({30, 30});
  ASSERT_EQ(grid->TopRow(), top);
  EXPECT_EQ(screen(), withMark(scrolled));
  key(Qt::Key_Escape);
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, origin);
}

INSTANTIATE_TEST_SUITE_P(Modes, WheelPanMarkTest,
                         ::testing::Values(MarkCase{ipVertical, "INTLI3"},
                                           MarkCase{ipHorizontal, "INTLI2"},
                                           MarkCase{ipBoth, "INTLI1"}),
                         [](const auto& info) { return std::string(info.param.mark); });

}  // namespace
