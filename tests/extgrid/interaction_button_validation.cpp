// A button of the window clicked while the grid's text editor is open, by the mouse or by its
// accelerator: the editor is left as leaving the cell leaves it, its text meets the grid's
// validation once, and a refused text stops the click.
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "platform/stdctrls.h"
#include "tests/extgrid/interaction_support.h"

namespace {

struct Press {
  const char* name;
  void (*press)(TButton* b, QWidget* focus);
  friend void PrintTo(const Press& p, std::ostream* os) { *os << p.name; }
};

class ButtonOverEditor : public ExtGridInputTest, public ::testing::WithParamInterface<Press> {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    button = new TButton(host.get());
    button->setCaption("&Zapisz");
    button->SetBounds(10, 320, 100, 28);
    button->show();
    button->OnClick = [this](TObject*) { clicked.push_back(grid->Cells(2, 2)); };
    grid->OnCellValidate = [this](TObject*, int c, int r, std::string& v, bool& ok) {
      seen.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + v);
      ok = accept;
      if (accept) v = "[" + v + "]";
    };
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorShown());
    grid->InplaceEditor()->setCursorPosition(2);
    type("x");
    ASSERT_EQ(editorText(), "b2x");
  }
  void pressButton() {
    GetParam().press(button, focus());
    // The accelerator's click comes after the button's short press is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty() || !clicked.empty(); }));
    QApplication::processEvents();
  }
  TButton* button = nullptr;
  bool accept = true;
  std::vector<std::string> seen;
  std::vector<std::string> clicked;
};

TEST_P(ButtonOverEditor, AcceptedTextReachesTheCellBeforeTheClick) {
  pressButton();
  EXPECT_EQ(seen, (std::vector<std::string>{"2,2:b2x"}));
  EXPECT_EQ(clicked, (std::vector<std::string>{"[b2x]"}));
  EXPECT_EQ(grid->Cells(2, 2), "[b2x]");
  EXPECT_FALSE(grid->EditMode());
}

TEST_P(ButtonOverEditor, RefusedTextStopsTheClick) {
  accept = false;
  pressButton();
  EXPECT_EQ(seen, (std::vector<std::string>{"2,2:b2x"}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(grid->Cells(2, 2), "b2");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonOverEditor,
    ::testing::Values(Press{"Mouse",
                            [](TButton* b, QWidget*) {
                              QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
                            }},
                      Press{"Accelerator",
                            [](TButton*, QWidget* focus) {
                              QTest::keyClick(focus, Qt::Key_Z, Qt::AltModifier);
                            }}),
    [](const ::testing::TestParamInfo<Press>& i) { return std::string(i.param.name); });

}  // namespace
