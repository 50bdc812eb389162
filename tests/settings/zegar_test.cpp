// The clock window: its time filter, the checks before the clock is set, and the date-time
// window that shows what the register then holds.
#include <gtest/gtest.h>

#include <QTest>

#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "settings/uDataGodzina.h"
#include "settings/uUstawZegar.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// Every test starts the program with PrzerwaMiedzyOdczytamiStatusuMs at 0, and TearDown puts back
// 200, so a later test does not inherit this fixture's 0. Z is taken only after startProgram.
class ZegarTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    startProgram();
    Z = fUstawZegar;
  }
  void TearDown() override {
    PrzerwaMiedzyOdczytamiStatusuMs = 200;
    ProgramTest::TearDown();
  }
  // Types a key at a caret position and gives back the edit's text.
  std::string wpisz(const std::string& przed, int pozycja, char klawisz) {
    // Sets the text, then the caret, then sends one key through Qt's event path, so the window's
    // own key filter decides the result. For example, "00:00" with the caret at 0 and key '1'
    // gives back "10:00".
    Z->meZegar->setEditText(przed);
    Z->meZegar->setSelStart(pozycja);
    QTest::keyClick(Z->meZegar, klawisz);
    return Z->meZegar->EditText();
  }
  // The test connects first and only then sets the simulated status. Boxes and the call log are
  // cleared last, so odczytyStatusu, zegarWyslany and boxes count only what the step under test
  // causes.
  void polacz(const std::string& status) {
    OknoGlowne->KlawPolacz->click();
    ASSERT_EQ(OknoGlowne->StatusBar->PanelText(0), "ON LINE");
    ASSERT_TRUE(zorpisim::SetRegisterValue("status", status));
    boxes.clear();
    zorpisim::ClearCallLog();
  }
  // Counts each logged __PoSekwSt call whose "in" file has exactly "$0x9B\t1\t0\t0" as its fourth
  // line. The size check keeps the [3] index within the lines.
  int odczytyStatusu() {
    int n = 0;
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == "__PoSekwSt" && c.files.at("in").size() > 3 &&
          c.files.at("in")[3] == "$0x9B\t1\t0\t0")
        ++n;
    return n;
  }
  // rfind with position 0 is a prefix test. It is true for the first __PoSekwSt call whose fourth
  // "in" line starts with "$0x34".
  bool zegarWyslany() {
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == "__PoSekwSt" && c.files.at("in").size() > 3 &&
          c.files.at("in")[3].rfind("$0x34", 0) == 0)
        return true;
    return false;
  }
  TfUstawZegar* Z = nullptr;
};

}  // namespace

TEST_F(ZegarTest, WindowAsCreated) {
  EXPECT_EQ(Z->Caption(), "Inicjowanie zegara");
  EXPECT_EQ(Z->Label1->Caption(), "Czy zainicjować zegar?");
  EXPECT_EQ(Z->Label2->Caption(), "Godzina:");
  EXPECT_EQ(Z->Label3->Caption(), "Data:");
  EXPECT_EQ(Z->Button1->Caption(), "Tak");
  EXPECT_EQ(Z->Button2->Caption(), "Nie");
  EXPECT_EQ(Z->meZegar->EditText(), "00:00");
  // These are the picker's bounds as the numbers it holds. A later test sets 37987 and reads the
  // label as 2004-01-01.
  EXPECT_EQ(Z->dtDate->MinDate(), 37987);
  EXPECT_EQ(Z->dtDate->MaxDate(), 72686);
  EXPECT_EQ(fDataGodzina->Caption(), "Data i godzina z kasy");
}

// Rows traced. At caret 0 only '1' and '2' are taken; '3' and letters leave the text as it was. A
// '2' typed before a second hour digit of 5 would make 25, so that digit is blanked and the text
// becomes "2_:30". With a second digit of 3 it stays, giving "23:30". After a leading 2, caret 1
// takes '3' but not '4'; after a 1 it takes '9'. The minute tens at caret 3 take '5' but not '6'.
// Caret 4 takes any digit.
TEST_F(ZegarTest, TimeFilter) {
  struct Case {
    const char* przed;
    int pozycja;
    char klawisz;
    const char* po;
  } cases[] = {
      {"00:00", 0, '1', "10:00"}, {"00:00", 0, '2', "20:00"}, {"00:00", 0, '3', "00:00"},
      {"00:00", 0, 'a', "00:00"}, {"15:30", 0, '2', "2_:30"}, {"13:30", 0, '2', "23:30"},
      {"20:00", 1, '3', "23:00"}, {"20:00", 1, '4', "20:00"}, {"10:00", 1, '9', "19:00"},
      {"20:00", 3, '5', "20:50"}, {"20:00", 3, '6', "20:00"}, {"20:00", 4, '9', "20:09"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wpisz(c.przed, c.pozycja, c.klawisz), c.po)
        << c.przed << " at " << c.pozycja << " key " << c.klawisz;
}

// Backspace and Ctrl+Z are editing keys the filter lets through, as in a plain edit within the
// mask, also after a leading two.
TEST_F(ZegarTest, BackspaceAfterALeadingTwoErasesAsInAPlainEdit) {
  Z->meZegar->setEditText("23:00");
  Z->meZegar->setSelStart(1);
  QTest::keyClick(Z->meZegar, Qt::Key_Backspace);
  // Only that the edit changed is checked. Ctrl+Z must then bring back exactly "23:00".
  EXPECT_NE(Z->meZegar->EditText(), "23:00");
  QTest::keyClick(Z->meZegar, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Z->meZegar->EditText(), "23:00");
}

TEST_F(ZegarTest, EscapeClosesBothWindows) {
  int zamkniete = 0;
  // The answer runs inside ShowModal while the window is shown, so the Escape reaches a visible
  // window. The visibility is read right after the key.
  modalAnswers.push_back([&](TForm& f) {
    QTest::keyClick(Z->meZegar, Qt::Key_Escape);
    zamkniete += f.isVisible() ? 0 : 1;
    return mrCancel;
  });
  Z->ShowModal();
  EXPECT_EQ(zamkniete, 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ZegarTest, EnterInTheTimeSetsTheClock) {
  polacz("33 11 00 00 00");
  Z->meZegar->setEditText("08:05");
  // This is the picker's minimum, which the label below shows as 2004-01-01.
  Z->dtDate->setDate(37987);
  modalAnswers.push_back([](TForm&) { return mrOk; });
  QTest::keyClick(Z->meZegar, Qt::Key_Return);
  // Return in the time edit goes straight to setting the clock. The only modal window is the
  // date-time window, whose answer is mrOk.
  EXPECT_EQ(modals, std::vector<std::string>{"fDataGodzina"});
  EXPECT_TRUE(ZegarUstawiony);
  EXPECT_EQ(fDataGodzina->lCzas->Caption(), "Godzina:08:05");
  EXPECT_EQ(fDataGodzina->lData->Caption(), "Data:2004-01-01");
  EXPECT_TRUE(Z->Button1->Enabled());
}

TEST_F(ZegarTest, BadTimesAreRefusedBeforeAnyDeviceTraffic) {
  polacz("33 11 00 00 00");
  // "2_:30" is unfinished, "24:00" has an hour too large and "12:60" has minutes too large. Each
  // gives one error box.
  for (const char* czas : {"2_:30", "24:00", "12:60"}) {
    boxes.clear();
    Z->meZegar->setEditText(czas);
    Z->Button1->click();
    ASSERT_EQ(boxes.size(), 1u) << czas;
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].text, "Godzina jest ustawiona niewłaściwie");
  }
  // Zero status reads shows that the time is checked before the register is asked anything.
  EXPECT_EQ(odczytyStatusu(), 0);
  EXPECT_FALSE(ZegarUstawiony);
}

TEST_F(ZegarTest, ClockAlreadySetSendsNothing) {
  // With this status the program refuses without sending the clock.
  polacz("33 01 00 00 00");
  Z->meZegar->setEditText("12:00");
  Z->Button1->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text,
            "Zainicjowanie zegara jest niemożliwe.\r     Zegar jest już zainicjowany.    ");
  EXPECT_FALSE(zegarWyslany());
  EXPECT_FALSE(ZegarUstawiony);
}

TEST_F(ZegarTest, JumperInNormalPositionIsAskedAboutAgain) {
  polacz("3B 11 00 00 00");  // fiscal mode, jumper normal
  // The first box is answered yes, so the status is read again and the same box appears. The
  // second is answered no, so it stops. That makes two boxes and two status reads.
  answers = {IDYES, IDNO};
  Z->meZegar->setEditText("12:00");
  Z->Button1->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text,
            "  Zainicjowanie zegara jest niemożliwe.  \rZwora serwisowa jest w pozycji normalnej.\r"
            "   Czy sprawdzić stan zwory ponownie?   ");
  EXPECT_EQ(odczytyStatusu(), 2);
  EXPECT_FALSE(zegarWyslany());
  EXPECT_FALSE(Z->Button1->Enabled());
}

TEST_F(ZegarTest, LowBatteryTurnsTheMainButtonsOnBeforeItsBox) {
  polacz("33 11 08 00 00");
  WylaczKlawisze();
  bool wlaczoneWTrakcie = false;
  // The handler replaces the fixture's one and records bZegar's state at the moment the box is
  // shown. WylaczKlawisze before it makes a true value mean the code turned the buttons on before
  // this box.
  SetMessageBoxHandler([&](const MessageBoxRequest& r) {
    boxes.push_back(r);
    wlaczoneWTrakcie = OknoGlowne->bZegar->Enabled();
    return IDOK;
  });
  Z->meZegar->setEditText("12:00");
  Z->Button1->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Niskie napięcie baterii na pakiecie głównym");
  EXPECT_TRUE(wlaczoneWTrakcie);
  EXPECT_FALSE(zegarWyslany());
}

TEST_F(ZegarTest, PrinterFailureStops) {
  polacz("33 11 04 00 00");
  Z->meZegar->setEditText("12:00");
  Z->Button1->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Awaria drukarki.");
  EXPECT_FALSE(zegarWyslany());
}

TEST_F(ZegarTest, AFailedReadBackIsShownAndTheClockIsNotTakenAsSet) {
  polacz("33 11 00 00 00");
  // The clock is sent, but its read-back fails with code 23. The box shows that number's text,
  // ZegarUstawiony stays false and no date-time window opens.
  ASSERT_TRUE(zorpisim::FailNextCall(23, "__OZegar"));
  Z->meZegar->setEditText("12:00");
  Z->Button1->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, TekstNumeruBledu(23));
  EXPECT_TRUE(zegarWyslany());
  EXPECT_FALSE(ZegarUstawiony);
  EXPECT_TRUE(modals.empty());
}

TEST_F(ZegarTest, AMissingReadBackShowsNoStaleLabels) {
  polacz("33 11 00 00 00");
  // The stale captions make a reset visible. After a read-back with no answer, the labels must
  // hold only their bare prefixes.
  fDataGodzina->lData->setCaption("Data:2001-01-01");
  fDataGodzina->lCzas->setCaption("Godzina:01:01");
  ASSERT_TRUE(zorpisim::FailNextCall(0, "__OZegar"));  // succeeds without an answer
  modalAnswers.push_back([](TForm&) { return mrOk; });
  Z->meZegar->setEditText("12:00");
  Z->Button1->click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(ZegarUstawiony);
  EXPECT_EQ(modals, std::vector<std::string>{"fDataGodzina"});
  EXPECT_EQ(fDataGodzina->lData->Caption(), "Data:");
  EXPECT_EQ(fDataGodzina->lCzas->Caption(), "Godzina:");
}
