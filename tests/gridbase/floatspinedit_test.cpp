// The floating-point spin edit of the currency rates: value and limits, typed characters,
// stepping and what leaving the edit or Enter does to its text.
#include "gridbase/FloatSpinEdit.h"

#include <QClipboard>

#include "tests/gridbase/edit_host.h"

namespace {

class FloatSpinEditTest : public EditHostTest {
 protected:
  // Each test gets a fresh edit placed inside the host, and the helpers drive it with QTest key
  // events.
  void SetUp() override {
    EditHostTest::SetUp();
    edit = new TFloatSpinEdit(host.get());
    edit->setGeometry(10, 10, 120, 30);
  }
  void type(const char* keys) { QTest::keyClicks(edit, keys); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(edit, k, m); }
  void retype(const char* keys) {
    // Clearing first makes the typed keys replace the value rather than join the old text.
    edit->setTextProp("");
    type(keys);
  }
  // The settings window's currency-rate field.
  void asCurrencyRate() {
    edit->setMaxLength(9);
    edit->setMaxValue(99999999);
    edit->setIncrement(1);
  }
  TFloatSpinEdit* edit = nullptr;
};

TEST_F(FloatSpinEditTest, StartsUnlimitedWithTextZeroPointZero) {
  // Minimum and maximum both 0 mean no limits: a negative value and 1e20 are shown as set, the
  // large one in exponent form.
  EXPECT_EQ(edit->Text(), "0.0");
  EXPECT_DOUBLE_EQ(edit->MinValue(), 0);
  EXPECT_DOUBLE_EQ(edit->MaxValue(), 0);
  EXPECT_DOUBLE_EQ(edit->Increment(), 1);
  edit->setValue(-123456.25);
  EXPECT_EQ(edit->Text(), "-123456,25");
  edit->setValue(1e20);
  EXPECT_EQ(edit->Text(), "1E20");
}

TEST_F(FloatSpinEditTest, ValueIsClampedToItsLimits) {
  asCurrencyRate();
  struct Case {
    double value;
    const char* shown;
  } cases[] = {{123456789, "99999999"}, {-1, "0"}, {4.2500, "4,25"}, {0.1 + 0.2, "0,3"}};
  for (const auto& c : cases) {
    edit->setValue(c.value);
    EXPECT_EQ(edit->Text(), c.shown) << c.value;
  }
}

TEST_F(FloatSpinEditTest, TypingOverTheMaximumIsClampedOnLeaving) {
  asCurrencyRate();
  showAndFocus(edit);
  // Typed text past the maximum is kept as typed until focus leaves.
  retype("123456789");
  EXPECT_EQ(edit->Text(), "123456789");
  leave();
  EXPECT_EQ(edit->Text(), "99999999");
}

TEST_F(FloatSpinEditTest, MaximumLengthLimitsTypingButNotTheValueSetByTheProgram) {
  asCurrencyRate();
  showAndFocus(edit);
  // The tenth digit is refused by the maximum length of 9, while setValue shows all twelve
  // characters.
  retype("1234567890");
  EXPECT_EQ(edit->Text(), "123456789");
  edit->setValue(12345678.125);
  EXPECT_EQ(edit->Text(), "12345678,125");
  EXPECT_DOUBLE_EQ(edit->Value(), 12345678.125);
}

TEST_F(FloatSpinEditTest, LettersReadAsTheMinimumAndAreReplacedOnLeaving) {
  edit->setMinValue(2);
  edit->setMaxValue(10);
  // Text with no number reads as the minimum 2.
  edit->setTextProp("abc");
  EXPECT_DOUBLE_EQ(edit->Value(), 2);
  showAndFocus(edit);
  leave();
  EXPECT_EQ(edit->Text(), "2");
}

TEST_F(FloatSpinEditTest, TakesSignsDigitsAndTheLocalSeparatorOnly) {
  showAndFocus(edit);
  // 'x' and '.' are refused with a beep each, giving 2 beeps; '+' is accepted even at the end.
  retype("-1x2.3,5+");
  EXPECT_EQ(edit->Text(), "-123,5+");
  EXPECT_EQ(beeps(), 2);
  // With the global separator switched to '.', ',' becomes the refused character.
  DecimalSeparator = '.';
  retype("4,5.5");
  EXPECT_EQ(edit->Text(), "45.5");
  EXPECT_DOUBLE_EQ(edit->Value(), 45.5);
}

TEST_F(FloatSpinEditTest, EnterNormalisesTheText) {
  showAndFocus(edit);
  retype("007,50");
  key(Qt::Key_Return);
  EXPECT_EQ(edit->Text(), "7,5");
}

TEST_F(FloatSpinEditTest, ArrowsAndButtonsStepByTheIncrement) {
  showAndFocus(edit);
  // Steps by increment 1 go 0,1 to 1,1 to 2,1. With 0,5, the key and button steps bring it back to
  // 1,1. Read-only refuses the step with the single beep.
  edit->setValue(0.1);
  key(Qt::Key_Up);
  EXPECT_EQ(edit->Text(), "1,1");
  QTest::mouseClick(edit->Button()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(edit->Text(), "2,1");
  edit->setIncrement(0.5);
  key(Qt::Key_Down);
  QTest::mouseClick(edit->Button()->DownButton(), Qt::LeftButton);
  EXPECT_EQ(edit->Text(), "1,1");
  edit->setReadOnly(true);
  key(Qt::Key_Up);
  EXPECT_EQ(edit->Text(), "1,1");
  EXPECT_EQ(beeps(), 1);
}

TEST_F(FloatSpinEditTest, EditorNotEnabledRefusesTypingAndPasting) {
  showAndFocus(edit);
  edit->setValue(5);
  // With the editor disabled, typing and Backspace each beep and a paste changes nothing, yet the
  // arrow still steps 5 to 6.
  edit->setEditorEnabled(false);
  edit->setCursorPosition(1);
  type("1");
  key(Qt::Key_Backspace);
  EXPECT_EQ(beeps(), 2);
  QApplication::clipboard()->setText("9");
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), "5");
  key(Qt::Key_Up);
  EXPECT_EQ(edit->Text(), "6");
}

TEST_F(FloatSpinEditTest, KeyboardEntrySelectsTheText) {
  edit->setValue(3.5);
  showAndFocus(other);
  // Entering by Tab selects the whole text.
  edit->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(edit->selectedText().toStdString(), "3,5");
}

TEST_F(FloatSpinEditTest, ButtonSitsInsideTheRightEdge) {
  host->show();
  edit->resize(120, 40);
  // The button is 15 wide, 3 pixels inside the right edge at x 102, 2 from the top, and 40 - 5 =
  // 35 high.
  EXPECT_EQ(edit->Button()->geometry(), QRect(120 - 15 - 3, 2, 15, 35));
  // A height of 3 is raised by the edit, and the button still keeps the edit's height minus 5.
  edit->resize(120, 3);
  EXPECT_GT(edit->height(), 3);
  EXPECT_EQ(edit->Button()->height(), edit->height() - 5);
}

}  // namespace
