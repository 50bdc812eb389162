// The serial reader and scale test against a pseudo-terminal standing for the device (which
// keeps no parity of its own, so only the chosen item tells the parity asked for).
#include <gtest/gtest.h>

#include <memory>

#include "devicelink/D2BCKonw.h"
#include "settings/testczytnikawagi.h"
#include "tests/settings/pty.h"
#include "tests/support/fixture.h"

namespace {
// Each test gets a fresh TfTestCzytnikaWagi on top of the MarbolTest setup, and the teardown
// undoes both in reverse order.
class TestCzytnika : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    okno = std::make_unique<TfTestCzytnikaWagi>();
  }
  void TearDown() override {
    // The port is closed on every teardown, so a test that opened it with InitializePort and then
    // stopped at a failed ASSERT still leaves it closed for the next test.
    UnInitializePort();
    okno.reset();
    MarbolTest::TearDown();
  }
  std::unique_ptr<TfTestCzytnikaWagi> okno;
};
}  // namespace

// Each pair is a byte and the text shown for it: printable bytes and bytes from 0x80 up show as
// themselves, LF and CR by name, and other control bytes as two hex digits, so 0x1F gives
// "<0x1F>". The unary plus makes a failure print the byte as a number.
TEST_F(TestCzytnika, BytesShowAsCharactersOrNamedCodes) {
  const std::pair<uint8_t, std::string> przypadki[] = {
      {'1', "1"},       {' ', " "},       {10, "<LF>"},   {13, "<CR>"},
      {0x02, "<0x02>"}, {0x1F, "<0x1F>"}, {0xB3, "\xB3"}, {0xFF, "\xFF"},
  };
  for (const auto& [bajt, tekst] : przypadki) EXPECT_EQ(ZnakDoWyswietlenia(bajt), tekst) << +bajt;
}

TEST_F(TestCzytnika, ReaderDataAccumulatesOneByteATick) {
  Pty czytnik(1);
  ASSERT_TRUE(czytnik.ok());
  ASSERT_EQ(InitializePort(1, 9600, 1, 1), 0);
  ASSERT_TRUE(czytnik.send("12345\r\n\x02"));
  // Eight bytes are sent and there are eight ticks, so the full text only appears if each tick
  // takes exactly one byte.
  for (int i = 0; i < 8; ++i) okno->Timer1->Tick();
  EXPECT_EQ(okno->eDane->Text(), "12345<CR><LF><0x02>");
  okno->Button1->Click();
  EXPECT_EQ(okno->eDane->Text(), "");
}

// Each query button first selects the transmission item its scale needs: 1 for the first button, 0
// for the second. It then sends that scale's request bytes and clears the old text.
TEST_F(TestCzytnika, WeightQueriesSetTheParityFirst) {
  Pty waga(1);
  ASSERT_TRUE(waga.ok());
  ASSERT_EQ(InitializePort(1, 9600, 1, 1), 0);
  okno->eDane->setTextProp("stare");
  okno->bPytajOWageAngel->Click();
  EXPECT_EQ(okno->rgParametryTransmisji->ItemIndex(), 1);
  EXPECT_EQ(okno->eDane->Text(), "");
  EXPECT_EQ(waga.received(2), std::string("\x05\x11"));

  okno->bPytajOWageNelbo->Click();
  EXPECT_EQ(okno->rgParametryTransmisji->ItemIndex(), 0);
  EXPECT_EQ(waga.received(5), std::string("\x1B\x4D\x03\x62\x0A"));
}

TEST_F(TestCzytnika, ShowingAppliesTheFirstChoiceAndReceivesUntilClosed) {
  Pty waga(1);
  ASSERT_TRUE(waga.ok());
  ASSERT_EQ(InitializePort(1, 9600, 1, 1), 0);
  okno->rgParametryTransmisji->setItemIndex(1);
  // The answer runs while the window is modal: by then showing it has put item 1 back to 0 and
  // started the timer. Returning mrCancel closes the window, and the timer must be off once
  // ShowModal returns.
  modalAnswers.push_back([this](TForm&) {
    EXPECT_EQ(okno->rgParametryTransmisji->ItemIndex(), 0);
    EXPECT_TRUE(okno->Timer1->Enabled());
    return mrCancel;
  });
  okno->ShowModal();
  EXPECT_EQ(modals, std::vector<std::string>{"fTestCzytnikaWagi"});
  EXPECT_FALSE(okno->Timer1->Enabled());
}
