// The edit with a button and the unit edit; the date-time picker; the wide edits and combo.
#include "gridbase/EsgEdit.h"

#include <QClipboard>
#include <QPlainTextEdit>

#include "gridbase/EsgUni.h"
#include "gridbase/ExtDateTimePicker.h"
#include "platform/dateutils.h"
#include "tests/gridbase/edit_host.h"

namespace {

// Fixture: each test gets a TEsgEditBtn on the host, and its OnClickBtn handler records every
// sender in order, so a test can tell whether the button or the edit raised a click.
class EsgEditTest : public EditHostTest {
 protected:
  void SetUp() override {
    EditHostTest::SetUp();
    edit = new TEsgEditBtn(host.get());
    edit->setGeometry(10, 10, 150, 24);
    edit->OnClickBtn = [this](TObject* s) { senders.push_back(s); };
  }
  void TearDown() override {
    // The clipboard is shared by the whole process, so it is cleared here to keep text pasted in
    // one test from reaching the next.
    QApplication::clipboard()->clear();
    EditHostTest::TearDown();
  }
  TEsgEditBtn* edit = nullptr;
  std::vector<TObject*> senders;
};

// A new edit shows "0". Pressing the inner button widget reports the button object as sender,
// while F4 typed into the edit reports the edit itself, so the two entries are checked by
// position.
TEST_F(EsgEditTest, NewEditShowsZeroAndTheButtonAndF4FireTheClick) {
  EXPECT_EQ(edit->Text(), "0");
  showAndFocus(edit);
  QWidget* b = edit->Button()->Button();
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::keyClick(edit, Qt::Key_F4);
  ASSERT_EQ(senders.size(), 2u);
  EXPECT_EQ(senders[0], edit->Button());
  EXPECT_EQ(senders[1], edit);
}

// With the editor disabled, typing, Ctrl+V, Ctrl+X and Backspace all leave the text at "0", yet F4
// still fires OnClickBtn once, so the button path stays live.
TEST_F(EsgEditTest, DisabledEditorRefusesTypingPastingAndCuttingButKeepsItsButton) {
  edit->setEditorEnabled(false);
  showAndFocus(edit);
  edit->selectAll();
  QTest::keyClicks(edit, "12");
  QApplication::clipboard()->setText(QStringLiteral("99"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "0");
  QTest::keyClick(edit, Qt::Key_F4);
  EXPECT_EQ(senders.size(), 1u);
}

// A height of 3 is refused and raised. The button's x plus its width lands 2 pixels inside the
// edit's right edge.
TEST_F(EsgEditTest, TooLowAnEditIsRaisedToItsLeastHeight) {
  host->show();
  edit->resize(150, 3);
  EXPECT_GT(edit->height(), 3);
  EXPECT_EQ(edit->Button()->x() + edit->Button()->width(), edit->width() - 2);
}

// The unit edit is right-aligned with a unit space of 20. The second setUnits call passes an empty
// list, and the count stays 2, so an empty list never replaces the stored units.
TEST_F(EsgEditTest, UnitEditKeepsItsUnitsAndShowsTheChosenOne) {
  auto* unit = new TEsgUnitEditBtn(host.get());
  EXPECT_TRUE(unit->RightAlign());
  EXPECT_EQ(unit->UnitSpace(), 20);
  TStringList units;
  units.Add("kg");
  units.Add("szt");
  unit->setUnits(units);
  unit->setUnits(TStringList());  // an empty list leaves the units
  EXPECT_EQ(unit->Units().Count(), 2);
  unit->setUnitID("szt");
  EXPECT_EQ(unit->UnitID(), "szt");
}

// The picker starts as dkDateTime with a visible time picker. Switching to dkDate returns the same
// TimePicker object, now hidden, so callers holding it keep a live pointer.
TEST_F(EsgEditTest, PickerStartsAsDateAndTimeAndKeepsItsTimePickerWhenSwitched) {
  TExtDateTimePicker picker(host.get());
  EXPECT_EQ(picker.Kind(), dkDateTime);
  EXPECT_EQ(picker.Version(), "1.0.0.0");
  EXPECT_EQ(picker.GetVersionNr(), 0x01000000u);
  TCustomDateTimePicker* time = picker.TimePicker();
  ASSERT_NE(time, nullptr);
  EXPECT_FALSE(time->isHidden());
  picker.setKind(dkDate);
  EXPECT_EQ(picker.TimePicker(), time);
  EXPECT_TRUE(time->isHidden());
}

// The date part comes from SetDateTimeEx, but the time comes from the embedded time picker: its
// 0.75 of a day replaces the 0.25 that was set, and 0.75 × 24 gives "18:00:00".
TEST_F(EsgEditTest, DateTimeReadsTheDateWithTheEmbeddedTime) {
  TExtDateTimePicker picker(host.get());
  picker.SetDateTimeEx(EncodeDate(2024, 3, 1) + 0.25);
  picker.TimePicker()->setPickerDateTime(EncodeDate(2000, 1, 1) + 0.75);
  EXPECT_DOUBLE_EQ(picker.GetDateTimeEx(), EncodeDate(2024, 3, 1) + 0.75);
  EXPECT_EQ(PickerDateText(picker.GetDateTimeEx()), "01.03.2024");
  EXPECT_EQ(PickerTimeText(picker.GetTimeEx()), "18:00:00");
}

// Setting the same text a second time does not fire OnChange, so the count stays 1. The memo
// starts at 200×100 with word wrap, and the button edit starts empty.
TEST_F(EsgEditTest, WideEditKeepsTextOutsideTheCodePageAndIgnoresTheSameText) {
  TEsgUniEdit uni(host.get());
  int changes = 0;
  uni.OnChange = [&](TObject*) { ++changes; };
  uni.SetText(u"\u03a9\u4e2d");
  EXPECT_EQ(uni.GetText(), u"\u03a9\u4e2d");
  uni.SetText(u"\u03a9\u4e2d");
  EXPECT_EQ(changes, 1);
  TEsgUniMemo memo(host.get());
  EXPECT_EQ(memo.size(), QSize(200, 100));
  EXPECT_TRUE(memo.WordWrap());
  memo.SetText(u"a\nb");
  EXPECT_EQ(memo.GetText(), u"a\nb");
  TEsgUniEditBtn btn(host.get());
  EXPECT_EQ(btn.GetText(), u"");
}

// At both widths the button's geometry().right() is width − 3. The right text margin of 33 is the
// button width of 30 plus 3, so typed text never runs under the button.
TEST_F(EsgEditTest, WideEditButtonKeepsItsButtonAtTheRightEdgeAtEveryWidth) {
  host->show();
  TEsgUniEditBtn btn(host.get());
  btn.show();
  btn.setGeometry(0, 0, 120, 24);
  btn.setButtonWidth(30);
  EXPECT_EQ(btn.ButtonWidth(), 30);
  EXPECT_EQ(btn.Button()->geometry().right(), btn.width() - 3);
  EXPECT_EQ(btn.textMargins().right(), 33);
  btn.resize(200, 24);
  EXPECT_EQ(btn.Button()->geometry().right(), btn.width() - 3);
  btn.setRightAlign(true);
  EXPECT_TRUE(btn.alignment() & Qt::AlignRight);
  btn.setIsWinXP(true);
  EXPECT_TRUE(btn.Button()->Button()->IsWinXP());
}

// IndexOf ignores case, so "ABC" finds "abc" at index 1. Clearing the items of a csDropDown combo
// leaves the typed text in place.
TEST_F(EsgEditTest, WideComboFindsItemsWithoutRegardToCaseAndKeepsTextOnClear) {
  TESGUniComboBox combo(host.get());
  combo.setStyle(csDropDown);
  combo.WideItems().Add(u"\u03a9mega");
  combo.WideItems().Add(u"abc");
  EXPECT_EQ(combo.WideItems().IndexOf(u"ABC"), 1);
  EXPECT_EQ(combo.WideItems().Get(0), u"\u03a9mega");
  combo.SetText(u"typed");
  combo.WideItems().Clear();
  EXPECT_EQ(combo.WideItems().Count(), 0);
  EXPECT_EQ(combo.GetText(), u"typed");
}

}  // namespace
