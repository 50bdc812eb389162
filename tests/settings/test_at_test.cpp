// The modem AT-command test: the command list from at.ini, sending, the answer lines and the
// signal indicators, against a pseudo-terminal standing for the modem.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "devicelink/D2BCKonw.h"
#include "platform/commctl.h"
#include "platform/timeutil.h"
#include "settings/testat.h"
#include "tests/settings/pty.h"
#include "tests/support/fixture.h"

namespace {
// Fixture for the AT test window. The sleep handler records each pause in czekania instead of
// waiting, so tests can check the pause lengths.
class TestAT : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    SetSleepHandler([this](uint32_t ms) { czekania.push_back(ms); });
  }
  void TearDown() override {
    SetSleepHandler(nullptr);
    // The port is closed before the window is destroyed.
    UnInitializePort();
    okno.reset();
    MarbolTest::TearDown();
  }
  void utworz() {
    okno = std::make_unique<TfTestAT>();
    // FormCreate is called by hand after construction; the list is read from at.ini there.
    okno->FormCreate(okno.get());
  }
  std::vector<std::string> lista() {
    std::vector<std::string> l;
    for (int i = 0; i < okno->cbTestAT->Items().Count(); ++i)
      l.push_back(okno->cbTestAT->Items()[i]);
    return l;
  }
  std::unique_ptr<TfTestAT> okno;
  std::vector<uint32_t> czekania;
};
}  // namespace

// Only sections with a CMD line are listed; section 2 has none. The 22-digit command is cut to 20
// characters. Section 51 is not listed, although it has a command.
TEST_F(TestAT, ListHoldsTheFilledSectionsInOrder) {
  writeFile("at.ini",
            "[SekwencjaAT1]\r\nCMD=ATZ\r\nOpis1=Reset modemu\r\nOpis3=trzecia\r\n"
            "[SekwencjaAT2]\r\nOpis1=bez rozkazu\r\n"
            "[SekwencjaAT3]\r\nCMD=AT+CSQ=1234567890123456789012\r\n"
            "[SekwencjaAT50]\r\nCMD=ATZ\r\nOpis1=drugi ATZ\r\n"
            "[SekwencjaAT51]\r\nCMD=ATI\r\n");
  utworz();
  EXPECT_EQ(lista(), (std::vector<std::string>{"ATZ", "AT+CSQ=1234567890123", "ATZ"}));
  EXPECT_EQ(okno->TablicaAT[2].Sekwencja.size(), 20u);
  // The first entry is chosen at the start, with its descriptions; a same command later in the
  // file shows the first one's.
  EXPECT_EQ(okno->cbTestAT->ItemIndex(), 0);
  EXPECT_EQ(okno->opis[0]->Caption(), "Reset modemu");
  EXPECT_TRUE(okno->opis[0]->Visible());
  // Opis1 and Opis3 are shown and the missing Opis2 is hidden.
  EXPECT_FALSE(okno->opis[1]->Visible());
  EXPECT_TRUE(okno->opis[2]->Visible());
  okno->cbTestAT->setItemIndex(2);
  okno->cbTestATChange(okno->cbTestAT);
  EXPECT_EQ(okno->opis[0]->Caption(), "Reset modemu");

  // AT+CSQ has no descriptions, so every description label is cleared and hidden.
  okno->cbTestAT->setItemIndex(1);
  okno->cbTestATChange(okno->cbTestAT);
  EXPECT_EQ(okno->opis[0]->Caption(), "");
  EXPECT_FALSE(okno->opis[0]->Visible());
  EXPECT_FALSE(okno->opis[2]->Visible());
}

// A missing at.ini leaves the list empty and shows no box.
TEST_F(TestAT, MissingFileGivesAnEmptyList) {
  utworz();
  EXPECT_TRUE(lista().empty());
  EXPECT_TRUE(boxes.empty());
}

// Each send appends "\r\n", even to an empty text, and Return sends just like the button, with no
// pause. "+++" goes out on the timer with no line end, between two 1000 ms pauses, and nothing
// follows it.
TEST_F(TestAT, CommandsGoOutWithCrLfAndTheEscapeWithoutAndWithPauses) {
  Pty modem(1);
  ASSERT_TRUE(modem.ok());
  utworz();
  ASSERT_EQ(InitializePort(1, 19200, 1, 1), 0);

  okno->cbTestAT->setTextProp("ATI3");
  okno->bWyslij->Click();
  EXPECT_EQ(modem.received(6), "ATI3\r\n");
  okno->cbTestAT->setTextProp("");
  okno->bWyslij->Click();
  EXPECT_EQ(modem.received(2), "\r\n");
  okno->cbTestAT->setTextProp("AT");
  QTest::keyClick(okno->cbTestAT, Qt::Key_Return);
  EXPECT_EQ(modem.received(4), "AT\r\n");
  EXPECT_TRUE(czekania.empty());

  okno->cbTestAT->setTextProp("+++");
  okno->TimerWyslij->Tick();
  EXPECT_EQ(modem.received(3), "+++");
  EXPECT_TRUE(modem.quiet());
  EXPECT_EQ(czekania, (std::vector<uint32_t>{1000, 1000}));
}

// "OK\r\nAB" is six bytes, so six ticks take it all in. The line ends at the LF and the CR is
// dropped. "AB" stays in Linia until a LF arrives. Button1 clears the answer box.
TEST_F(TestAT, AnswerLinesEndAtLineFeed) {
  Pty modem(1);
  ASSERT_TRUE(modem.ok());
  utworz();
  ASSERT_EQ(InitializePort(1, 19200, 1, 1), 0);
  ASSERT_TRUE(modem.send("OK\r\nAB"));
  for (int i = 0; i < 6; ++i) okno->TimerOdbierz->Tick();  // one byte a tick
  EXPECT_EQ(okno->mAnswer->Lines().Count(), 1);
  EXPECT_EQ(okno->mAnswer->Lines()[0], "OK");
  EXPECT_EQ(okno->Linia, "AB");
  // No signal line exists on a pseudo-terminal: every indicator off.
  for (TRadioGroup* g : {okno->rgCTS, okno->rgCD, okno->rgDSR, okno->rgRI})
    EXPECT_EQ(g->ItemIndex(), -1);
  okno->Button1->Click();
  EXPECT_EQ(okno->mAnswer->Lines().Count(), 0);
}

// The interval follows seIle (750 ms). Closing the shown window unticks cyclic sending and stops
// both timers.
TEST_F(TestAT, CyclicSendingFollowsTheBoxAndStopsOnClose) {
  utworz();
  okno->seIle->setValueProp(750);
  okno->cbCyklicznie->setCheckedProp(true);
  EXPECT_TRUE(okno->TimerWyslij->Enabled());
  EXPECT_EQ(okno->TimerWyslij->Interval(), 750);
  modalAnswers.push_back([this](TForm&) {
    EXPECT_TRUE(okno->TimerOdbierz->Enabled());
    // No port was opened: the lines are shown down.
    EXPECT_FALSE(okno->cbDTR->Checked());
    EXPECT_FALSE(okno->cbRTS->Checked());
    return mrCancel;
  });
  okno->ShowModal();
  EXPECT_FALSE(okno->cbCyklicznie->Checked());
  EXPECT_FALSE(okno->TimerWyslij->Enabled());
  EXPECT_FALSE(okno->TimerOdbierz->Enabled());
}

// The handler is called directly while its button is hidden. Every AtTable entry goes out with
// "\r\n", with eleven 50 ms pauses; cyclic sending is unticked and the command box shows ATZ
// again.
TEST_F(TestAT, ProgrammingSendsTheWholeTable) {
  Pty modem(1);
  ASSERT_TRUE(modem.ok());
  writeFile("at.ini", "[SekwencjaAT1]\r\nCMD=ATZ\r\n");
  utworz();
  ASSERT_EQ(InitializePort(1, 19200, 1, 1), 0);
  ASSERT_TRUE(SetCommTimeouts(GetCOMHandle(1), COMMTIMEOUTS{}));  // reads return at once
  EXPECT_FALSE(okno->bActionTec->Visible());
  okno->cbCyklicznie->setCheckedProp(true);
  okno->bActionTecClick(nullptr);
  std::string wszystko;
  for (const char* r : AtTable) wszystko += std::string(r) + "\r\n";
  EXPECT_EQ(modem.received(wszystko.size()), wszystko);
  EXPECT_FALSE(okno->cbCyklicznie->Checked());
  EXPECT_EQ(czekania, std::vector<uint32_t>(11, 50));
  EXPECT_EQ(okno->cbTestAT->Text(), "ATZ");
}

// With no port open, the DTR and RTS boxes show the lines as down. Clicking DTR leaves it unticked
// and explains why in a box.
TEST_F(TestAT, WithoutAnOpenPortTheLinesShowDownAndSayWhy) {
  ASSERT_LT(GetCOMHandle(1), 0);
  utworz();
  okno->FormShow(okno.get());
  EXPECT_FALSE(okno->cbDTR->Checked());
  EXPECT_FALSE(okno->cbRTS->Checked());
  EXPECT_TRUE(boxes.empty());
  QTest::mouseClick(okno->cbDTR, Qt::LeftButton);
  EXPECT_FALSE(okno->cbDTR->Checked());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Port szeregowy nie jest otwarty: nie można ustawić linii DTR."});
  TCloseAction a = caHide;
  okno->FormClose(okno.get(), a);
}
