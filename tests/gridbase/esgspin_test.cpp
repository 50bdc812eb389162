// The grids' spin edit driven by keys and its buttons: values per spin type, limits, stepping,
// refused characters, leaving the edit and the auto-repeating buttons.
#include "gridbase/EsgSpin.h"

#include <QClipboard>
#include <QTimer>

#include "platform/canvas.h"
#include "platform/datetimefmt.h"
#include "platform/sysutils.h"
#include "tests/gridbase/edit_host.h"
#include "tests/support/zegar.h"

namespace {

// Fixture: it sets the date separator and the short date format before each spin is made, so date
// tests read "dd.MM.yyyy". TearDown puts the format back because one date test switches it.
class EsgSpinTest : public EditHostTest {
 protected:
  void SetUp() override {
    EditHostTest::SetUp();
    DateSeparator = '.';
    ShortDateFormat = "dd.MM.yyyy";
    spin = new TEsgSpinEdit(host.get());
    spin->setGeometry(10, 10, 120, 24);
  }
  void TearDown() override {
    ShortDateFormat = "dd.MM.yyyy";
    EditHostTest::TearDown();
  }
  void type(const char* keys) { QTest::keyClicks(spin, keys); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(spin, k, m); }
  // Sets the text directly rather than typing it, then puts the caret at the end, so the keys that
  // follow are appended.
  void retype(const std::string& text) {
    spin->setTextProp(text);
    spin->setCursorPosition(static_cast<int>(text.size()));
  }
  TEsgSpinEdit* spin = nullptr;
};

// These are the defaults: integer type, limits 0 to 100, integer step 1, float step 0.1, and a
// 15-pixel button whose focus control is the spin.
TEST_F(EsgSpinTest, StartsAsAnIntegerSpinFromZeroToHundred) {
  EXPECT_EQ(spin->Text(), "0");
  EXPECT_EQ(spin->SpinType(), sptNormal);
  EXPECT_EQ(spin->MinValue(), 0);
  EXPECT_EQ(spin->MaxValue(), 100);
  EXPECT_EQ(spin->Increment(), 1);
  EXPECT_DOUBLE_EQ(spin->MaxFloatValue(), 100.0);
  EXPECT_DOUBLE_EQ(spin->IncrementFloat(), 0.1);
  EXPECT_TRUE(spin->EditorEnabled());
  EXPECT_EQ(spin->Button()->width(), 15);
  EXPECT_EQ(spin->Button()->FocusControl(), spin);
}

// Values outside unequal limits are clamped: 150 shows "100" and −5 shows "0". When both limits
// are equal, whether 0 and 0 or 7 and 7, no clamping applies, so 1000 and −3 show as given.
TEST_F(EsgSpinTest, IntegerValueIsClampedUnlessBothLimitsAreEqual) {
  struct Case {
    int min, max, value;
    const char* shown;
  } cases[] = {
      {0, 100, 150, "100"}, {0, 100, -5, "0"}, {0, 100, 42, "42"},
      {0, 0, 1000, "1000"}, {7, 7, -3, "-3"},
  };
  for (const auto& c : cases) {
    spin->setMinValue(c.min);
    spin->setMaxValue(c.max);
    spin->setValue(c.value);
    EXPECT_EQ(spin->Text(), c.shown) << c.value;
  }
}

// Text that cannot be read gives the lower limit for each value type: 3 as an integer, 2.5 as a
// float, and 0 as a time.
TEST_F(EsgSpinTest, UnreadableTextReadsAsTheLowerLimit) {
  spin->setMinValue(3);
  spin->setMinFloatValue(2.5);
  spin->setTextProp("abc");
  EXPECT_EQ(spin->Value(), 3);
  EXPECT_DOUBLE_EQ(spin->FloatValue(), 2.5);
  EXPECT_DOUBLE_EQ(spin->TimeValue(), 0.0);
}

// Up takes 98 to 99, and PageUp stops at the limit of 100. After the increment is set to 30, Down
// gives 70 and PageDown gives 40, so the page keys step by the same increment.
TEST_F(EsgSpinTest, ArrowAndPageKeysStepAndStopAtTheLimit) {
  showAndFocus(spin);
  spin->setValue(98);
  key(Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "99");
  key(Qt::Key_PageUp);
  EXPECT_EQ(spin->Text(), "100");
  key(Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "100");
  spin->setIncrement(30);
  key(Qt::Key_Down);
  key(Qt::Key_PageDown);
  EXPECT_EQ(spin->Text(), "40");
}

// The value goes 5 + 1 + 1 − 1 = 6, and the button clicked last becomes the focused button.
TEST_F(EsgSpinTest, ButtonsStepTheValue) {
  showAndFocus(spin);
  spin->setValue(5);
  QTest::mouseClick(spin->Button()->UpButton(), Qt::LeftButton);
  QTest::mouseClick(spin->Button()->UpButton(), Qt::LeftButton);
  QTest::mouseClick(spin->Button()->DownButton(), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), "6");
  EXPECT_EQ(spin->Button()->FocusedButton(), spin->Button()->DownButton());
}

// On a read-only spin the arrow key and the button click each beep once and change nothing, giving
// 2 beeps.
TEST_F(EsgSpinTest, ReadOnlySpinOnlyBeeps) {
  showAndFocus(spin);
  spin->setReadOnly(true);
  spin->setValue(5);
  key(Qt::Key_Up);
  QTest::mouseClick(spin->Button()->DownButton(), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), "5");
  EXPECT_EQ(beeps(), 2);
}

// Setting the maximum to 0 makes both limits equal, so typed values are not clamped. In "1a2.3,4"
// the letter, the dot and the comma are refused with 3 beeps. A minus at the end and a second
// minus at the start are refused, giving beeps 4 and 5. Typing over a full selection removes the
// old minus, so "-7" is accepted.
TEST_F(EsgSpinTest, IntegerSpinTakesDigitsAndALeadingMinusOnly) {
  showAndFocus(spin);
  spin->setMaxValue(0);
  retype("");
  type("1a2.3,4");
  EXPECT_EQ(spin->Text(), "1234");
  EXPECT_EQ(beeps(), 3);
  type("-");  // not at the start
  spin->setCursorPosition(0);
  type("-");
  spin->setCursorPosition(0);
  type("-");  // a second one
  EXPECT_EQ(spin->Text(), "-1234");
  EXPECT_EQ(beeps(), 5);
  spin->selectAll();
  type("-7");  // the selection holds the old minus
  EXPECT_EQ(spin->Text(), "-7");
}

// With precision 2, the value 1.5 shows "1,50". A digit after the second decimal is refused, and
// so is a second separator. A digit before the separator is accepted, giving "21,50", which reads
// back as 21.5.
TEST_F(EsgSpinTest, FloatSpinWithPrecisionShowsFixedDecimalsAndRefusesMore) {
  showAndFocus(spin);
  spin->setSpinType(sptFloat);
  spin->setPrecision(2);
  spin->setFloatValue(1.5);
  EXPECT_EQ(spin->Text(), "1,50");
  spin->setCursorPosition(4);
  type("7");
  EXPECT_EQ(spin->Text(), "1,50");
  EXPECT_EQ(beeps(), 1);
  spin->setCursorPosition(1);
  type(",");  // a second separator
  spin->setCursorPosition(0);
  type("2");  // before the separator
  EXPECT_EQ(spin->Text(), "21,50");
  EXPECT_EQ(beeps(), 2);
  EXPECT_DOUBLE_EQ(spin->FloatValue(), 21.5);
}

// Up adds IncrementFloat (0.1) and PageUp adds 1, so 1.5 goes to 1.6 and then 2.6. The value 250
// is clamped to MaxFloatValue, showing "100", and setting a precision rewrites it as "100,000".
TEST_F(EsgSpinTest, FloatSpinStepsByItsIncrementOrByOneAPage) {
  showAndFocus(spin);
  spin->setSpinType(sptFloat);
  spin->setFloatValue(1.5);
  key(Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "1,6");
  key(Qt::Key_PageUp);
  EXPECT_EQ(spin->Text(), "2,6");
  spin->setFloatValue(250);
  EXPECT_EQ(spin->Text(), "100");
  spin->setPrecision(3);
  EXPECT_EQ(spin->Text(), "100,000");
}

// The keypad period key inserts nothing until ExcelStyleDecimalSeparator is set. After that it
// types the separator, so "1" followed by "5" gives "1,5".
TEST_F(EsgSpinTest, KeypadDecimalKeyTypesTheSeparatorWhenAsked) {
  showAndFocus(spin);
  spin->setSpinType(sptFloat);
  spin->setMaxFloatValue(0);
  retype("1");
  key(Qt::Key_Period, Qt::KeypadModifier);  // "." is no separator here
  EXPECT_EQ(spin->Text(), "1");
  spin->setExcelStyleDecimalSeparator(true);
  key(Qt::Key_Period, Qt::KeypadModifier);
  type("5");
  EXPECT_EQ(spin->Text(), "1,5");
}

// The caret picks the part to step: position 4 steps minutes, 1 steps hours and 7 steps seconds.
// The step carries across parts and wraps at midnight, so 00:00:30 minus one minute gives
// 23:59:30, and 12:00:00 minus one second gives 11:59:59. The caret stays put after each step.
TEST_F(EsgSpinTest, TimeSpinStepsThePartUnderTheCaretAndWrapsAtMidnight) {
  showAndFocus(spin);
  spin->setSpinType(sptTime);
  EXPECT_EQ(spin->Text(), "00:00:00");
  struct Case {
    const char* start;
    int caret;
    Qt::Key k;
    const char* shown;
  } cases[] = {
      {"00:00:30", 4, Qt::Key_Down, "23:59:30"},
      {"23:10:00", 1, Qt::Key_Up, "00:10:00"},
      {"12:00:00", 7, Qt::Key_Down, "11:59:59"},
      {"12:00:00", 0, Qt::Key_Down, "11:00:00"},
  };
  // The time value is reset to 0 before each case, so every case starts from its own text only.
  for (const auto& c : cases) {
    spin->setTimeValue(0);
    spin->setTextProp(c.start);
    spin->setCursorPosition(c.caret);
    key(c.k);
    EXPECT_EQ(spin->Text(), c.shown) << c.start;
    EXPECT_EQ(spin->cursorPosition(), c.caret);
  }
  retype("12:00:00");
  // A third ":" is refused and the text stays as it was.
  type(":");  // a third separator
  EXPECT_EQ(spin->Text(), "12:00:00");
}

// In dd.MM.yyyy, caret 0 steps the day, 4 the month, and 8 or 10 the year. Stepping day 31 by a
// month lands on the last day of February, and stepping a leap day by a year lands on the 28th.
TEST_F(EsgSpinTest, DateSpinStepsDayMonthOrYearByCaret) {
  showAndFocus(spin);
  spin->setSpinType(sptDate);
  struct Case {
    const char* start;
    int caret;
    const char* shown;
  } cases[] = {
      {"15.01.2024", 0, "16.01.2024"},  {"15.01.2024", 4, "15.02.2024"},
      {"31.01.2024", 3, "29.02.2024"},  {"15.01.2024", 8, "15.01.2025"},
      {"29.02.2024", 10, "28.02.2025"},
  };
  for (const auto& c : cases) {
    spin->setTextProp(c.start);
    spin->setCursorPosition(c.caret);
    key(Qt::Key_Up);
    EXPECT_EQ(spin->Text(), c.shown) << c.start << " caret " << c.caret;
  }
  EXPECT_FALSE(spin->UsDates());
  // Once the format is MM/dd/yyyy, caret 0 steps the month and UsDates reports true, so the order
  // of the date parts is read from ShortDateFormat at use.
  ShortDateFormat = "MM/dd/yyyy";
  DateSeparator = '/';
  spin->setTextProp("01/15/2024");
  spin->setCursorPosition(0);
  key(Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "02/15/2024");
  EXPECT_TRUE(spin->UsDates());
}

// While zegar is in place, empty text reads as exactly the value passed to it, including the time
// of day. The date type shows only the date. Writing past MaxDateValue clamps to it, and
// unreadable text reads as MinDateValue.
TEST_F(EsgSpinTest, EmptyDateReadsAsNowAndWritingClampsToTheDateLimits) {
  const PrzypietyZegar zegar(EncodeDate(2024, 3, 15) + 0.4375);  // 15.03.2024 10:30
  spin->setTextProp("");
  EXPECT_DOUBLE_EQ(spin->DateValue(), EncodeDate(2024, 3, 15) + 0.4375);
  spin->setSpinType(sptDate);
  EXPECT_EQ(spin->Text(), "15.03.2024");
  spin->setMinDateValue(EncodeDate(2024, 1, 1));
  spin->setMaxDateValue(EncodeDate(2024, 12, 31));
  spin->setDateValue(EncodeDate(2030, 5, 5));
  EXPECT_EQ(spin->Text(), "31.12.2024");
  spin->setTextProp("no date");
  EXPECT_DOUBLE_EQ(spin->DateValue(), EncodeDate(2024, 1, 1));
}

// Leaving the spin rewrites a typed 500 as 100. Unreadable "x" reads as the lower limit, which
// lies inside the limits, so its text is left untouched.
TEST_F(EsgSpinTest, LeavingWritesAValueOutsideItsLimitsAgain) {
  showAndFocus(spin);
  retype("");
  type("500");
  leave();
  EXPECT_EQ(spin->Text(), "100");
  showAndFocus(spin);
  spin->setTextProp("x");
  leave();
  EXPECT_EQ(spin->Text(), "x");  // reads as the lower limit, which is inside
}

// With the editor disabled, typing, Backspace and Delete change nothing, and two beeps are counted
// over the three attempts. The Up arrow still steps to 13 and selects the new text, and a paste is
// refused.
TEST_F(EsgSpinTest, EditorNotEnabledTakesOnlyButtonsAndArrows) {
  showAndFocus(spin);
  spin->setEditorEnabled(false);
  spin->setValue(12);
  spin->setCursorPosition(2);
  type("3");
  key(Qt::Key_Backspace);
  spin->setCursorPosition(0);
  key(Qt::Key_Delete);
  EXPECT_EQ(spin->Text(), "12");
  EXPECT_EQ(beeps(), 2);
  key(Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "13");
  EXPECT_EQ(spin->selectedText().toStdString(), "13");
  QApplication::clipboard()->setText("77");
  spin->setCursorPosition(0);
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin->Text(), "13");
}

// With ReturnIsTab set, Enter moves focus away without a beep. The event loop is run once so the
// focus change can take effect.
TEST_F(EsgSpinTest, EnterWithReturnIsTabMovesToTheNextControl) {
  showAndFocus(spin);
  spin->setReturnIsTab(true);
  key(Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(spin->hasFocus());
  EXPECT_EQ(beeps(), 0);
}

// Entry by Tab selects the whole text only while AutoSelect is on.
TEST_F(EsgSpinTest, EntryByKeyboardSelectsTheText) {
  spin->setValue(42);
  showAndFocus(other);
  spin->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(spin->selectedText().toStdString(), "42");
  spin->setAutoSelect(false);
  leave();
  spin->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(spin->hasSelectedText());
}

// The events fire in the order enter, change and exit, and OnChange already sees the stepped text
// "1".
TEST_F(EsgSpinTest, EventsOfTheEditFire) {
  std::vector<std::string> seen;
  spin->OnChange = [&](TObject*) { seen.push_back("change " + spin->Text()); };
  spin->OnEnter = [&](TObject*) { seen.push_back("enter"); };
  spin->OnExit = [&](TObject*) { seen.push_back("exit"); };
  showAndFocus(spin);
  key(Qt::Key_Up);
  leave();
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "change 1", "exit"}));
}

// With a frame, the button sits at x = 120 − 15 − 3, with y = 2 and height 40 − 5. Without a frame
// it sits at x = 121 − 15 − 1, with y = 0 and height 40 − 1. The horizontal direction widens the
// pair to 20, with down on the left and up starting at 11. A height of 2 is raised, and the button
// keeps to height − 1.
TEST_F(EsgSpinTest, ButtonSitsInsideTheRightEdge) {
  host->show();
  spin->setGeometry(10, 10, 120, 40);
  EXPECT_EQ(spin->Button()->geometry(), QRect(120 - 15 - 3, 2, 15, 35));
  spin->setFrame(false);
  spin->resize(121, 40);
  EXPECT_EQ(spin->Button()->geometry(), QRect(121 - 15 - 1, 0, 15, 39));
  spin->setDirection(spHorizontal);
  EXPECT_EQ(spin->Button()->width(), 20);
  EXPECT_EQ(spin->Button()->UpButton()->ButtonDirection(), bdRight);
  EXPECT_EQ(spin->Button()->DownButton()->geometry(), QRect(0, 0, 10, 39));
  EXPECT_EQ(spin->Button()->UpButton()->geometry(), QRect(11, 0, 10, 39));
  spin->resize(121, 2);
  EXPECT_GT(spin->height(), 2);
  EXPECT_EQ(spin->Button()->height(), spin->height() - 1);
}

// How many pixels of the widget's picture have the colour.
int pixelsOf(QWidget* w, QColor c) {
  // Grabs the widget's rendering and counts exact colour matches pixel by pixel.
  const QImage img = w->grab().toImage();
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) ++n;
  return n;
}

// The built-in arrow glyphs are 7 wide and draw more than 6 black pixels. An 8×4 bitmap with a red
// left half and a blue right half, given 2 glyphs, splits into two 4×4 pictures: 16 red pixels
// when enabled and 16 blue when disabled. A null glyph with one picture brings the arrows back.
TEST_F(EsgSpinTest, ButtonsShowTheBuiltInArrowsUntilOwnGlyphsAreGiven) {
  host->show();
  TEsgSpinButton* pair = spin->Button();
  ASSERT_NE(pair->UpGlyph(), nullptr);
  ASSERT_NE(pair->DownGlyph(), nullptr);
  EXPECT_EQ(pair->UpGlyph()->Width(), 7);
  EXPECT_GT(pixelsOf(pair->UpButton(), Qt::black), 6);
  EXPECT_GT(pixelsOf(pair->DownButton(), Qt::black), 6);

  // Two pictures side by side: the first for the button up, the second while disabled.
  TBitmap own;
  own.SetSize(8, 4);
  own.Canvas()->Brush()->setColor(clRed);
  own.Canvas()->FillRect(TRect{0, 0, 4, 4});
  own.Canvas()->Brush()->setColor(clBlue);
  own.Canvas()->FillRect(TRect{4, 0, 8, 4});
  pair->setUpGlyph(&own);
  pair->setUpNumGlyphs(2);
  EXPECT_EQ(pixelsOf(pair->UpButton(), Qt::red), 16);
  EXPECT_EQ(pixelsOf(pair->UpButton(), Qt::blue), 0);
  pair->UpButton()->setEnabled(false);
  EXPECT_EQ(pixelsOf(pair->UpButton(), Qt::blue), 16);
  pair->UpButton()->setEnabled(true);

  pair->setUpGlyph(nullptr);
  pair->setUpNumGlyphs(1);
  EXPECT_EQ(pixelsOf(pair->UpButton(), Qt::red), 0);
  EXPECT_GT(pixelsOf(pair->UpButton(), Qt::black), 6);
}

// PosFrom gives 3 and 6 for the two dots, and 0 when no separator follows the start or the start
// lies past the text. IncYear keeps the time fraction, turns a leap day into the 28th, and steps
// back for negative counts.
TEST(EsgSpinHelpers, PosFromAndIncYear) {
  EXPECT_EQ(PosFrom(".", "15.01.2024", 0), 3);
  EXPECT_EQ(PosFrom(".", "15.01.2024", 3), 6);
  EXPECT_EQ(PosFrom(".", "15.01.2024", 6), 0);
  EXPECT_EQ(PosFrom(".", "15", 9), 0);
  EXPECT_DOUBLE_EQ(IncYear(EncodeDate(2024, 2, 29) + 0.5, 1), EncodeDate(2025, 2, 28) + 0.5);
  EXPECT_DOUBLE_EQ(IncYear(EncodeDate(2023, 3, 1), -3), EncodeDate(2020, 3, 1));
}

// ---- the button pair and its auto-repeat ----

class RepeatButton : public TExtTimerSpeedButton {
 public:
  using TExtTimerSpeedButton::TExtTimerSpeedButton;
  using TExtTimerSpeedButton::TimerExpired;
};

// The repeat timer is made only on the first press, with a 400 ms interval. After firing it
// switches to 100 ms. Each expiry clicks, and the release adds the final click, for 3 in all.
TEST_F(EsgSpinTest, HeldButtonRepeatsAfter400AndThenEvery100Ms) {
  RepeatButton b(host.get());
  b.setTimeBtnState({tbAllowTimer});
  b.setGeometry(0, 0, 15, 10);
  int clicks = 0;
  b.OnClick = [&](TObject*) { ++clicks; };
  EXPECT_EQ(b.RepeatTimer(), nullptr);
  QTest::mousePress(&b, Qt::LeftButton);
  ASSERT_NE(b.RepeatTimer(), nullptr);
  EXPECT_TRUE(b.RepeatTimer()->isActive());
  EXPECT_EQ(b.RepeatTimer()->interval(), 400);
  b.TimerExpired();
  b.TimerExpired();
  EXPECT_EQ(b.RepeatTimer()->interval(), 100);
  EXPECT_EQ(clicks, 2);
  QTest::mouseRelease(&b, Qt::LeftButton);
  EXPECT_FALSE(b.RepeatTimer()->isActive());
  EXPECT_EQ(clicks, 3);
}

// An exception thrown by a repeated click is handed to Application->OnException, and the timer
// stops, so one failing handler is not called again and again.
TEST_F(EsgSpinTest, AnErrorInARepeatedClickStopsTheTimer) {
  RepeatButton b(host.get());
  b.setTimeBtnState({tbAllowTimer});
  b.setGeometry(0, 0, 15, 10);
  std::string shown;
  Application->OnException = [&](TObject*, const std::exception& e) { shown = e.what(); };
  b.OnClick = [](TObject*) { throw Exception("za dużo"); };
  QTest::mousePress(&b, Qt::LeftButton);
  b.TimerExpired();
  EXPECT_FALSE(b.RepeatTimer()->isActive());
  EXPECT_EQ(shown, "za dużo");
  QTest::mouseRelease(&b, Qt::LeftButton);
}

// The 26-pixel pair splits into an up button of height 13 and a down button starting at y = 12.
// Space repeats the direction of the last arrow key, so the keys give "uudd", and OnUpClick
// receives the pair as sender. A width below 15 is raised back to 15.
TEST_F(EsgSpinTest, ButtonPairAnswersArrowAndSpaceKeys) {
  TEsgSpinButton pair(host.get());
  host->show();
  pair.setGeometry(0, 0, 15, 26);
  EXPECT_EQ(pair.UpButton()->geometry(), QRect(0, 0, 15, 13));
  EXPECT_EQ(pair.DownButton()->geometry(), QRect(0, 12, 15, 14));
  std::string seen;
  pair.OnUpClick = [&](TObject* s) {
    EXPECT_EQ(s, &pair);
    seen += "u";
  };
  pair.OnDownClick = [&](TObject*) { seen += "d"; };
  QTest::keyClick(&pair, Qt::Key_Up);
  QTest::keyClick(&pair, Qt::Key_Space);
  QTest::keyClick(&pair, Qt::Key_Down);
  QTest::keyClick(&pair, Qt::Key_Space);
  EXPECT_EQ(seen, "uudd");
  pair.resize(5, 26);
  EXPECT_EQ(pair.width(), 15);
}

}  // namespace
