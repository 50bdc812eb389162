// The IP-address edit: dotted text in and out, typing that moves between the octet fields,
// octets over 255, pasting and refused characters.
#include "gridbase/IPAddrEdit.h"

#include <QClipboard>

#include "platform/sysutils.h"
#include "tests/gridbase/edit_host.h"

namespace {

class IPAddrEditTest : public EditHostTest {
 protected:
  void SetUp() override {
    EditHostTest::SetUp();
    ip = new TIPAddrEdit(host.get());
    ip->move(10, 10);
  }
  QWidget* focused() const { return QApplication::focusWidget(); }
  void type(int field, const char* keys) { QTest::keyClicks(ip->IpEdit(field), keys); }
  // Each key goes where the focus is then, as a keyboard's would.
  void typeAtFocus(const std::string& keys) {
    for (char c : keys) QTest::keyClick(focused(), c);
  }
  TIPAddrEdit* ip = nullptr;
};

TEST_F(IPAddrEditTest, BuildsFourFieldsAndThreeDots) {
  EXPECT_EQ(ip->size(), QSize(120, 20));
  EXPECT_EQ(ip->IPString(), "0.0.0.0");
  const int lefts[] = {3, 33, 63, 93};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(ip->IpEdit(i)->Name(), "inIPAddr" + std::to_string(i));
    // Inside the panel's frame, so the frame is drawn whole.
    EXPECT_EQ(ip->IpEdit(i)->geometry(), QRect(lefts[i - 1], 3, 25, 15));
    EXPECT_TRUE(ip->contentsRect().contains(ip->IpEdit(i)->geometry()));
  }
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ip->PointLabel(i)->Caption(), ".");
    EXPECT_EQ(ip->PointLabel(i)->x(), i * 30 - 5);
  }
}

TEST_F(IPAddrEditTest, FrameIsDrawnOnEverySide) {
  const QImage shot = ip->grab().toImage();
  const QRgb white = qRgb(255, 255, 255);
  // Both lines of the frame, also under a field (x 40) and beside the last one (y 10).
  const QPoint frame[] = {{40, 0},  {40, 1},  {0, 10},   {1, 10},
                          {40, 18}, {40, 19}, {118, 10}, {119, 10}};
  for (const QPoint& at : frame) EXPECT_NE(shot.pixel(at), white) << at.x() << "," << at.y();
}

TEST_F(IPAddrEditTest, DottedTextShowsEachOctetAndReadsBack) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"192.168.1.200", "192.168.1.200"},
      {"0.0.0.0", "0.0.0.0"},
      {"255.255.255.255", "255.255.255.255"},
      {"10.1", "10.0.0.1"},
      // Leading zeros are no octal mark.
      {"192.019.1.020", "192.19.1.20"},
      {"192.012.1.20", "192.12.1.20"},
      {"010.1", "10.0.0.1"},
  };
  for (const auto& c : cases) {
    ip->setIPString(c.text);
    EXPECT_EQ(ip->IPString(), c.shown);
  }
  ip->setIPString("192.168.1.200");
  EXPECT_EQ(ip->IP1Sec(), 192);
  EXPECT_EQ(ip->IP4Sec(), 200);
  EXPECT_EQ(ip->IPAddress(), 0xC0A801C8u);
}

TEST_F(IPAddrEditTest, TextThatIsNoAddressIsRefusedAndChangesNothing) {
  ip->setIPString("10.0.0.1");
  for (const char* bad : {"", "abc", "1.2.3.256", "1.2.3.4.5", "192.168.1.x"}) {
    EXPECT_THROW(ip->setIPString(bad), EConvertError) << bad;
    EXPECT_EQ(ip->IPString(), "10.0.0.1");
  }
}

TEST_F(IPAddrEditTest, SettingTheAddressAgainAfterTypingShowsItAgain) {
  ip->setIPString("10.0.0.1");
  showAndFocus(ip->IpEdit(4));
  ip->IpEdit(4)->selectAll();
  QTest::keyClick(ip->IpEdit(4), Qt::Key_Backspace);
  EXPECT_EQ(ip->IPString(), "10.0.0.");
  ip->setIPString("10.0.0.1");
  EXPECT_EQ(ip->IPString(), "10.0.0.1");
}

TEST_F(IPAddrEditTest, ThreeDigitsMoveOnAndTheLastFieldGoesBackToTheFirst) {
  showAndFocus(ip->IpEdit(1));
  type(1, "192");
  EXPECT_EQ(focused(), ip->IpEdit(2));
  QTest::keyClicks(focused(), "168");
  QTest::keyClicks(focused(), "1");
  QTest::keyClick(focused(), '.');
  EXPECT_EQ(focused(), ip->IpEdit(4));
  QTest::keyClicks(focused(), "200");
  EXPECT_EQ(focused(), ip->IpEdit(1));
  EXPECT_EQ(ip->IPString(), "192.168.1.200");
  EXPECT_EQ(ip->IPAddress(), 0xC0A801C8u);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(IPAddrEditTest, AddressTypedAfterAClickReadsBackAsTyped) {
  struct Case {
    const char* keys;
    bool home;  // Home before typing: the caret stands before the field's 0
    const char* read;
  } cases[] = {
      {"192.168.1.10", false, "192.168.1.10"}, {"255.255.255.0", true, "255.255.255.0"},
      {"192.168.1.10", true, "192.168.1.10"},  {"255.255.255.0", false, "255.255.255.0"},
      {"10.0.0.1", false, "10.0.0.1"},         {"10.0.0.1", true, "10.0.0.1"},
  };
  showAndFocus(other);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + (c.home ? " after Home" : ""));
    ip->setIPString("0.0.0.0");
    leave();
    // A click beside the 0, where the caret lands after it.
    QTest::mouseClick(ip->IpEdit(1), Qt::LeftButton, {}, QPoint(ip->IpEdit(1)->width() - 3, 5));
    ASSERT_EQ(focused(), ip->IpEdit(1));
    if (c.home) QTest::keyClick(focused(), Qt::Key_Home);
    typeAtFocus(c.keys);
    EXPECT_EQ(ip->IPString(), c.read);
  }
  EXPECT_EQ(beeps(), 0);
}

TEST_F(IPAddrEditTest, ADotMovesOnOnlyAfterDigitsAndIsNeverStored) {
  ip->setIPString("1.2.3.4");
  showAndFocus(ip->IpEdit(1));
  // Entering by key selects the field: the first digit replaces it.
  QTest::keyClick(focused(), Qt::Key_Tab);
  ASSERT_EQ(focused(), ip->IpEdit(2));
  QTest::keyClick(focused(), '.');  // nothing typed here yet
  EXPECT_EQ(focused(), ip->IpEdit(2));
  typeAtFocus("7.");
  EXPECT_EQ(focused(), ip->IpEdit(3));
  typeAtFocus("..8");
  EXPECT_EQ(focused(), ip->IpEdit(3));
  // The keypad's decimal key, which a Polish layout makes a comma.
  QTest::keyClick(focused(), Qt::Key_Comma, Qt::KeypadModifier);
  EXPECT_EQ(focused(), ip->IpEdit(4));
  typeAtFocus("9..");
  EXPECT_EQ(focused(), ip->IpEdit(4));
  EXPECT_EQ(ip->IPString(), "1.7.8.9");
}

TEST_F(IPAddrEditTest, OctetOver255IsSelectedAndBecomes255OnLeaving) {
  showAndFocus(ip->IpEdit(2));
  ip->IpEdit(2)->selectAll();
  type(2, "300");
  EXPECT_EQ(focused(), ip->IpEdit(2));
  EXPECT_EQ(ip->IpEdit(2)->selectedText().toStdString(), "300");
  leave();
  EXPECT_EQ(ip->IpEdit(2)->Text(), "255");
  EXPECT_EQ(ip->IPString(), "0.255.0.0");
}

TEST_F(IPAddrEditTest, EmptiedOctetBecomesZeroOnLeaving) {
  ip->setIPString("192.168.1.1");
  showAndFocus(ip->IpEdit(2));
  ip->IpEdit(2)->selectAll();
  QTest::keyClick(ip->IpEdit(2), Qt::Key_Backspace);
  EXPECT_EQ(ip->IPString(), "192..1.1");
  leave();
  EXPECT_EQ(ip->IpEdit(2)->Text(), "0");
  EXPECT_EQ(ip->IPString(), "192.0.1.1");
}

TEST_F(IPAddrEditTest, ZeroTypedBeforeTheNumberIsGoneOnLeaving) {
  ip->setIPString("192.168.1.20");
  showAndFocus(ip->IpEdit(3));
  QTest::keyClick(focused(), Qt::Key_Home);
  QTest::keyClick(focused(), '0');
  EXPECT_EQ(ip->IPString(), "192.168.01.20");
  leave();
  EXPECT_EQ(ip->IPString(), "192.168.1.20");
}

TEST_F(IPAddrEditTest, OctetSetterKeepsAt255) {
  ip->setIP2Sec(300);
  EXPECT_EQ(ip->IP2Sec(), 255);
  ip->IpEdit(3)->setTextProp("");
  EXPECT_THROW(ip->IP3Sec(), EConvertError);
}

TEST_F(IPAddrEditTest, OnlyDigitsAreTyped) {
  showAndFocus(ip->IpEdit(1));
  ip->IpEdit(1)->selectAll();
  type(1, "1a-2");
  EXPECT_EQ(ip->IpEdit(1)->Text(), "12");
  EXPECT_EQ(beeps(), 2);
}

// A paste is taken when its first up to three characters read as an octet (blanks and a line end
// around a copied number ignored): that number goes in as a plain edit would put it, in place of
// the selection or at the caret, a lone 0 counting as no text; what that makes must be an octet
// (its leading zeros dropped), else nothing changes and a beep. Never a number cut from or joined
// to what was pasted. Ctrl+Z takes the paste back whole.
TEST_F(IPAddrEditTest, PasteTakesOnlyAnOctet) {
  showAndFocus(ip->IpEdit(3));
  struct Case {
    const char* text;
    int anchor;  // the selection from anchor to caret; none when they are equal
    int caret;
    const char* clip;
    const char* shown;
  } cases[] = {
      {"", 0, 0, "12", "12"},
      {"", 0, 0, "abc", ""},
      {"", 0, 0, "300", ""},
      {"", 0, 0, "2555", "255"},
      {"", 0, 0, "019", "19"},
      {"", 0, 0, "000", "0"},
      {"25", 2, 2, "5", "255"},
      {"0", 1, 1, "168", "168"},
      {"0", 0, 0, "168", "168"},
      {"0", 0, 1, "168", "168"},
      {"0", 1, 1, "192.168", "192"},
      {"200", 1, 1, "5", "200"},
      {"1", 1, 1, "234", "1"},
      {"1", 1, 1, "68", "168"},
      {"1", 0, 0, "68", "1"},
      {"25", 2, 2, "6", "25"},
      {"192", 3, 3, "1", "192"},
      {"192", 3, 3, "10", "192"},
      {"12", 2, 2, "12abc", "12"},
      {"12", 0, 2, "7", "7"},
      {"12", 1, 1, "0", "102"},
      {"0", 1, 1, "0", "0"},
      {"255", 1, 2, "0", "205"},
      {"10", 1, 1, "00", "100"},
      {"5", 0, 0, "0", "5"},
      {"", 0, 0, "1.2", ""},
      {"", 0, 0, "192.168.1.1", "192"},
      {"10", 0, 2, "192.168.1.1", "192"},
      {"", 0, 0, " 12 ", "12"},
      {"", 0, 0, "12\r\n", "12"},
      {"4", 0, 1, "\t007\n", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " [" + std::to_string(c.anchor) + "," +
                 std::to_string(c.caret) + ") + " + c.clip);
    TIPMaskEdit* e = ip->IpEdit(3);
    e->setTextProp(c.text);
    e->setSelection(c.anchor, c.caret - c.anchor);
    QApplication::clipboard()->setText(c.clip);
    const int beepsBefore = beeps();
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), c.shown);
    const bool refused = e->Text() == c.text && std::string(c.clip) != "0";
    EXPECT_EQ(beeps() - beepsBefore, refused ? 1 : 0);
    EXPECT_EQ(ip->IPString(), "0.0." + std::string(c.shown) + ".0");
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), c.text) << "after Ctrl+Z";
  }
}

}  // namespace
