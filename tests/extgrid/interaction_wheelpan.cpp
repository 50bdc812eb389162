// Wheel panning as the user sees it: the cursor that shows where the grid moves and the mark
// left at the point where the middle button was pressed.
#include <QCursor>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <functional>
#include <memory>
#include <vector>

#include "extgrid/display/HintWindow.h"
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

// Beside the grid (500 x 300 at the window's top left): a button and an edit under it, and a
// second grid to its right.
class WheelPanEndTest : public WheelPanTest {
 protected:
  void SetUp() override {
    WheelPanTest::SetUp();
    button = new QPushButton(QStringLiteral("Przycisk"), host.get());
    button->setGeometry(10, 320, 120, 30);
    QObject::connect(button, &QPushButton::pressed, [this] { ++buttonPresses; });
    edit = new QLineEdit(host.get());
    edit->setGeometry(150, 320, 120, 30);
    other = new TExtStringGrid(host.get());
    other->SetBounds(505, 0, 95, 300);
    other->SetColCountEx(2);
    other->SetRowCountEx(8);
    other->setDefaultColWidth(40);
    other->setDefaultRowHeight(20);
    button->show();
    edit->show();
    other->show();
    QApplication::processEvents();
  }
  // The mouse rests over a widget outside the grid while the panning timer beats.
  void restOver(QWidget* w) {
    QCursor::setPos(w->mapToGlobal(w->rect().center()));
    for (int i = 0; i < 5; ++i) grid->Perform(WM_TIMER, 999, 0);
  }
  QPushButton* button = nullptr;
  QLineEdit* edit = nullptr;
  TExtStringGrid* other = nullptr;
  int buttonPresses = 0;
};

struct EndCase {
  const char* name;
  bool gridTakesFocus;  // else the focus stays in the edit beside the grid
  std::function<void()> end;
};

TEST_F(WheelPanEndTest, PanningEndsAtAPressElsewhereTheFocusLeavingOrEscape) {
  const std::vector<EndCase> cases = {
      {"left press on a button", true,
       [this] {
         restOver(button);
         QTest::mouseClick(button, Qt::LeftButton);
       }},
      {"right press on a button", true,
       [this] {
         restOver(button);
         QTest::mouseClick(button, Qt::RightButton);
       }},
      {"press on another grid's cell", true,
       [this] {
         restOver(other);
         const TRect r = other->CellRect(1, 5);
         QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
       }},
      {"focus to another widget", true,
       [this] {
         restOver(edit);
         edit->setFocus();
       }},
      {"another window active", true,
       [this] {
         restOver(edit);
         auto w = std::make_unique<QWidget>();
         w->setGeometry(700, 0, 100, 100);
         w->show();
         w->activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
       }},
      {"Escape in the grid", true,
       [this] {
         restOver(edit);
         key(Qt::Key_Escape);
       }},
      {"Escape in the edit beside", false,
       [this] {
         restOver(edit);
         EXPECT_EQ(focus(), edit);
         key(Qt::Key_Escape);
       }},
  };
  // Escape belongs to the panning: the window's own Escape does not fire.
  int escapes = 0;
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), host.get());
  QObject::connect(escape, &QShortcut::activated, [&] { ++escapes; });
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->setFocusPolicy(c.gridTakesFocus ? Qt::StrongFocus : Qt::NoFocus);
    edit->setFocus();
    setCur(2, 5);
    other->MoveColRow(1, 1, true, true);
    buttonPresses = 0;
    escapes = 0;
    press();
    ASSERT_TRUE(grid->WheelPanning());
    EXPECT_EQ(focus() == edit, !c.gridTakesFocus);
    QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, origin);
    c.end();
    QApplication::processEvents();
    EXPECT_FALSE(grid->WheelPanning());
    EXPECT_EQ(cur(), (TGridCoord{2, 5}));
    EXPECT_EQ(buttonPresses, 0);
    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(other->Row(), 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_NE(grid->viewport()->cursor().shape(), Qt::BitmapCursor);
  }
  grid->setFocusPolicy(Qt::StrongFocus);
}

// Moved over the cells the mouse pans; moved off them it holds the grid still, whatever the
// direction, until it comes back.
TEST_F(WheelPanEndTest, TheMouseOffTheCellsHoldsTheGridStill) {
  setCur(2, 5);
  press();
  holdAt({0, 20});
  EXPECT_EQ(cur(), (TGridCoord{2, 6}));
  restOver(button);
  EXPECT_EQ(cur(), (TGridCoord{2, 6}));
  EXPECT_EQ(shown(), cursorImage(GridCursor(8000)));
  holdAt({0, 20});
  EXPECT_EQ(cur(), (TGridCoord{2, 7}));
  key(Qt::Key_Escape);
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, origin);
}

TEST_F(WheelPanTest, NoHintWhilePanning) {
  grid->ShowHint = true;
  grid->OnGridHint = [](TObject*, int, int, std::string& h) { h = "<b>Cena</b> brutto"; };
  auto rest = [this] {
    QTest::mouseMove(grid->viewport(), origin);
    QHelpEvent e(QEvent::ToolTip, origin, grid->viewport()->mapToGlobal(origin));
    QApplication::sendEvent(grid->viewport(), &e);
    return grid->CellHintWindow()->isVisible();
  };
  ASSERT_TRUE(rest());
  press();
  ASSERT_TRUE(grid->WheelPanning());
  EXPECT_FALSE(grid->CellHintWindow()->isVisible());
  EXPECT_FALSE(rest());
  holdAt({0, 0});
  EXPECT_FALSE(rest());
  key(Qt::Key_Escape);
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, origin);
  EXPECT_TRUE(rest());
}

INSTANTIATE_TEST_SUITE_P(Modes, WheelPanMarkTest,
                         ::testing::Values(MarkCase{ipVertical, "INTLI3"},
                                           MarkCase{ipHorizontal, "INTLI2"},
                                           MarkCase{ipBoth, "INTLI1"}),
                         [](const auto& info) { return std::string(info.param.mark); });

}  // namespace
