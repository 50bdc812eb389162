// The flat combo box: button width limits, hot and focused frame states, colour kept while
// disabled, version, drop-down width; and the pass-through cell checker.
#include "gridbase/EsgCombo.h"

#include <QAbstractItemView>
#include <QEnterEvent>

#include "gridbase/EsgCheck.h"
#include "tests/gridbase/edit_host.h"

namespace {

class EsgComboTest : public EditHostTest {
 protected:
  void SetUp() override {
    EditHostTest::SetUp();
    combo = new TESGComboBox(host.get());
    combo->setGeometry(10, 10, 150, 24);
  }
  // Sends the enter event straight to the box, with no real cursor moved: local and window point
  // (5, 5), screen point (15, 15).
  void enter() {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QApplication::sendEvent(combo, &e);
  }
  void leaveMouse() {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(combo, &e);
  }
  TESGComboBox* combo = nullptr;
};

TEST_F(EsgComboTest, StartsFlatWithAScrollBarWideButton) {
  EXPECT_TRUE(combo->Flat());
  EXPECT_FALSE(combo->Ctl3D());
  EXPECT_FALSE(combo->Etched());
  EXPECT_FALSE(combo->FocusBorder());
  EXPECT_FALSE(combo->AutoFocus());
  EXPECT_EQ(combo->DropWidth(), 0);
  EXPECT_GE(combo->ButtonWidth(), 14);
  EXPECT_LE(combo->ButtonWidth(), 32);
  combo->setFlat(false);
  EXPECT_TRUE(combo->Ctl3D());
}

// Values below 14 or above 32 are clamped to the nearer end, but 0 is ignored. So the last case
// keeps the 20 set by the case before it, and the order of the cases matters.
TEST_F(EsgComboTest, ButtonWidthTakesOnly14To32) {
  struct Case {
    int set, kept;
  } cases[] = {{14, 14}, {13, 14}, {32, 32}, {33, 32}, {20, 20}, {0, 20}};
  for (const auto& c : cases) {
    combo->setButtonWidth(c.set);
    EXPECT_EQ(combo->ButtonWidth(), c.kept) << c.set;
  }
}

TEST_F(EsgComboTest, VersionReadsOnePointTwo) {
  EXPECT_EQ(combo->Version(), "1.2.0.1");
  combo->setVersion("9.9.9.9");
  EXPECT_EQ(combo->Version(), "1.2.0.1");
  EXPECT_EQ(combo->GetVersionNr(), 0x01020001u);
}

// Hot alone raises only the button. The whole frame follows once FocusBorder is on, and then only
// while the mouse is over the box or the box holds the focus.
TEST_F(EsgComboTest, MouseOverMakesItHotAndTheFrameFollowsFocusBorder) {
  enter();
  EXPECT_TRUE(combo->MouseInControl());
  EXPECT_TRUE(combo->Is3DBorderButton());
  EXPECT_FALSE(combo->Is3DBorderControl());
  combo->setFocusBorder(true);
  EXPECT_TRUE(combo->Is3DBorderControl());
  leaveMouse();
  EXPECT_FALSE(combo->Is3DBorderControl());
  showAndFocus(combo);
  EXPECT_TRUE(combo->Is3DBorderControl());
  combo->grab();  // paints the sunken frame without trouble
}

// The focus is put elsewhere first, so the check shows enter moving it; it may land on a child of
// the box.
TEST_F(EsgComboTest, AutoFocusTakesTheFocusOnMouseEnter) {
  showAndFocus(other);
  combo->setAutoFocus(true);
  enter();
  EXPECT_TRUE(combo->hasFocus() || combo->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(EsgComboTest, DisabledBoxIsNotHot) {
  combo->setEnabled(false);
  enter();
  EXPECT_FALSE(combo->MouseInControl());
}

// While disabled, the flat box reports the host's window colour. Enabling it brings back clYellow,
// and the borrowed colour never sets ParentColor.
TEST_F(EsgComboTest, DisabledFlatBoxTakesTheParentsColourAndGetsItsOwnBack) {
  combo->setColor(clYellow);
  combo->setEnabled(false);
  EXPECT_EQ(combo->Color(), fromQColor(host->palette().color(QPalette::Window)));
  combo->setEnabled(true);
  EXPECT_EQ(combo->Color(), clYellow);
  EXPECT_FALSE(combo->ParentColor());
}

TEST_F(EsgComboTest, DropWidthWidensTheList) {
  combo->setDropWidth(300);
  EXPECT_EQ(combo->view()->minimumWidth(), 300);
}

TEST_F(EsgComboTest, ItemsAndTextAsAComboBox) {
  combo->Items().Add("KL1");
  combo->Items().Add("KL2");
  combo->setStyle(csDropDownList);
  combo->setItemIndex(1);
  EXPECT_EQ(combo->Text(), "KL2");
  combo->setEtched(true);
  combo->setIsWinXP(true);
  combo->grab();
}

// Correct and MarkError both hand the value back unchanged.
TEST(ExtStringGridCheck, PassesValuesThrough) {
  TExtStringGridCheck check;
  EXPECT_EQ(check.Correct(1, 2, "abc"), "abc");
  EXPECT_EQ(check.MarkError(1, 2, "abc"), "abc");
  EXPECT_FALSE(check.AutoCorrect());
  check.setAutoMarkError(true);
  EXPECT_TRUE(check.AutoMarkError());
}

}  // namespace
