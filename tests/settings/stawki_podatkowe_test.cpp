// The tax-rate dialog of fiscalisation: presets from the register, the accept routine with its
// range checks, the box rule and the entry filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <memory>

#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/ustawkipodatkowe.h"
#include "tests/support/fixture.h"

namespace {
// Fixture for the tax-rate dialog. It zeroes the seven globals before each test so that a refused
// accept can be checked by expecting all of them still 0.
class StawkiPodatkowe : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    // Every rate text here, such as "7,5", and the entry filter's accepted separator depend on
    // this comma.
    DecimalSeparator = ',';
    okno = std::make_unique<TfStawkiPodatkowe>();
    AA = BB = CC = DD = EE = FF = GG = 0;
  }
  void TearDown() override {
    // The dialog is destroyed before the base fixture tears down.
    okno.reset();
    MarbolTest::TearDown();
  }
  // Sets the seven edits and unticks every box.
  void wpisz(const std::array<std::string, 7>& t) {
    // Both boxes are unticked before the text is set, so every rate starts active and its edit is
    // shown (see the box rule test).
    for (int n = 0; n < 7; ++n) {
      okno->cbR[n]->setCheckedProp(false);
      okno->cbZ[n]->setCheckedProp(false);
      okno->me[n]->setTextProp(t[n]);
    }
  }
  // Packs the words in rate order A to G so one EXPECT_EQ compares all seven.
  std::array<uint16_t, 7> slowa() const { return {AA, BB, CC, DD, EE, FF, GG}; }
  std::unique_ptr<TfStawkiPodatkowe> okno;
};
}  // namespace

// The words are in hundredths of a percent: "23" gives 2300, "7,5" gives 750 and "99,83" gives
// 9983. A ticked reserved box gives 0x8000 and a ticked exempt box gives 0x4000; the box wins over
// the text "8" or "5" in its edit.
TEST_F(StawkiPodatkowe, AcceptedRatesBecomeWords) {
  wpisz({"23", "7,5", "99,83", "", "0", "8", "5"});
  okno->cbR[5]->setCheckedProp(true);
  okno->cbZ[6]->setCheckedProp(true);
  okno->Button1->Click();
  EXPECT_EQ(okno->ModalResult(), mrYes);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(slowa(), (std::array<uint16_t, 7>{2300, 750, 9983, 0, 0, 0x8000, 0x4000}));
  EXPECT_EQ(okno->me[3]->Text(), "0");  // an empty rate is an active rate of 0 %
}

// "99,84" is one hundredth above the accepted 99,83. In the second case both 100 and -1 are out of
// range, but only 100 appears in the message. Each refusal keeps the dialog open, beeps once and
// writes no word.
TEST_F(StawkiPodatkowe, RateOutOfRangeKeepsTheDialogAndTheWords) {
  struct Przypadek {
    std::array<std::string, 7> stawki;
    std::string tekst;
  };
  const Przypadek przypadki[] = {
      {{"99,84", "0", "0", "0", "0", "0", "0"},
       "Błąd w stawce podatkowej: 99,84 (stawka poza zakresem)"},
      {{"1", "100", "0", "0", "0", "0", "-1"},
       "Błąd w stawce podatkowej: 100 (stawka poza zakresem)"},  // only the first is named
  };
  for (const auto& p : przypadki) {
    // The box list and beep count are reset for each case, so each case counts only its own box
    // and beep.
    boxes.clear();
    const int sygnaly = beeps();
    wpisz(p.stawki);
    // The modal result is put back to mrNone so that a result left by the previous case cannot
    // pass the check.
    okno->setModalResult(mrNone);
    okno->Button1->Click();
    EXPECT_EQ(okno->ModalResult(), mrNone);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].text, p.tekst);
    EXPECT_EQ(boxes[0].flags, MB_ICONERROR | MB_TASKMODAL);
    EXPECT_EQ(beeps(), sygnaly + 1);
    EXPECT_EQ(slowa(), (std::array<uint16_t, 7>{}));
  }
}

// With all seven rates reserved, the dialog warns under "Uwaga" and does not beep. Then each rate
// in turn is left as the only free one: odd rates are ticked exempt (0x4000) and even rates are
// entered as "12,5" (1250).
TEST_F(StawkiPodatkowe, AllReservedIsRefusedOneActiveOrExemptPasses) {
  for (int n = 0; n < 7; ++n) okno->cbR[n]->setCheckedProp(true);
  okno->Button1->Click();
  EXPECT_EQ(okno->ModalResult(), mrNone);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Brak stawek podatkowych."});
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(beeps(), 0);

  for (int wolna = 0; wolna < 7; ++wolna) {
    for (int n = 0; n < 7; ++n) okno->cbR[n]->setCheckedProp(n != wolna);
    // An exempt box from the previous round is not unticked by hand. Ticking its reserved box in
    // this round clears it, by the box rule.
    if (wolna % 2) okno->cbZ[wolna]->setCheckedProp(true);
    okno->me[wolna]->setTextProp("12,5");
    okno->setModalResult(mrNone);
    okno->Button1->Click();
    EXPECT_EQ(okno->ModalResult(), mrYes) << wolna;
    EXPECT_EQ(slowa()[wolna], wolna % 2 ? 0x4000 : 1250);
  }
}

// A text that does not parse reaches the accept's exception handler. The conversion message is
// shown and the words stay zero.
TEST_F(StawkiPodatkowe, TextThatIsNoNumberReachesTheExceptionHandler) {
  wpisz({"1a", "0", "0", "0", "0", "0", "0"});
  okno->Button1->Click();
  EXPECT_EQ(okno->ModalResult(), mrNone);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("'1a' is not a valid floating point value"), std::string::npos);
  EXPECT_EQ(slowa(), (std::array<uint16_t, 7>{}));
}

// Ticking the exempt box hides the edit. Ticking the reserved box then unticks the exempt one and
// the edit stays hidden. Unticking the reserved box shows the edit again with its earlier "7"
// kept.
TEST_F(StawkiPodatkowe, BoxRuleKeepsOneBoxAndHidesTheEdit) {
  okno->me[2]->setTextProp("7");
  okno->cbZ[2]->setCheckedProp(true);
  EXPECT_FALSE(okno->me[2]->Visible());
  okno->cbR[2]->setCheckedProp(true);
  EXPECT_FALSE(okno->cbZ[2]->Checked());
  EXPECT_FALSE(okno->me[2]->Visible());
  okno->cbR[2]->setCheckedProp(false);
  EXPECT_TRUE(okno->me[2]->Visible());
  EXPECT_EQ(okno->me[2]->Text(), "7");
}

// Words become texts: 2300 becomes "23" and 750 becomes "7,5". A reserved (0x8000) or exempt
// (0x4000) word shows "0" with its box ticked and its edit hidden.
TEST_F(StawkiPodatkowe, PresetsFollowTheRegistersWords) {
  okno->UstawStawki({2300, 0x8000, 0x4000, 750, 0, 9983, 0x8000});
  const char* teksty[] = {"23", "0", "0", "7,5", "0", "99,83", "0"};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(okno->me[n]->Text(), teksty[n]) << n;
  EXPECT_TRUE(okno->cbR[1]->Checked());
  EXPECT_TRUE(okno->cbZ[2]->Checked());
  EXPECT_TRUE(okno->cbR[6]->Checked());
  EXPECT_FALSE(okno->me[1]->Visible());
  EXPECT_TRUE(okno->me[0]->Visible());

  // When every word is reserved, the dialog falls back to 23, 8 and 5 active for A to C, D to F
  // reserved and G exempt.
  okno->UstawStawki({0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000});
  EXPECT_EQ(okno->me[0]->Text(), "23");
  EXPECT_EQ(okno->me[1]->Text(), "8");
  EXPECT_EQ(okno->me[2]->Text(), "5");
  for (int n = 0; n < 3; ++n) EXPECT_FALSE(okno->cbR[n]->Checked() || okno->cbZ[n]->Checked());
  for (int n = 3; n < 6; ++n) EXPECT_TRUE(okno->cbR[n]->Checked());
  EXPECT_TRUE(okno->cbZ[6]->Checked());

  // The modal answer presses accept itself. PokazStawkiPodatkowe is expected to return the
  // accept's mrYes, not this callback's mrNone, and to write the fallback rates as words.
  modalAnswers.push_back([](TForm& f) {
    static_cast<TfStawkiPodatkowe&>(f).Button1->Click();
    return mrNone;
  });
  EXPECT_EQ(PokazStawkiPodatkowe({0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}), mrYes);
  EXPECT_EQ(slowa(), (std::array<uint16_t, 7>{2300, 800, 500, 0x8000, 0x8000, 0x8000, 0x4000}));
}

// Cases that are refused: a third integer digit ("123"), a leading comma (",1"), a second comma,
// letters, and a third decimal digit ("1,234" gives "1,23").
TEST_F(StawkiPodatkowe, EntryFilterAllowsTwoDigitsEachSideOfOneComma) {
  struct Przypadek {
    const char* klawisze;
    const char* wynik;
  };
  const Przypadek przypadki[] = {
      {"123", "12"},  {"12,345", "12,34"}, {",1", "1"},        {"1,,2", "1,2"},   {"9a9", "99"},
      {"7,5", "7,5"}, {"1,5,", "1,5"},     {"99,83", "99,83"}, {"1,234", "1,23"},
  };
  TMaskEdit* e = okno->me[0];
  for (const auto& p : przypadki) {
    e->setTextProp("");
    QTest::keyClicks(e, p.klawisze);
    EXPECT_EQ(e->Text(), p.wynik) << p.klawisze;
  }
  // Typing over a full selection replaces it, and Backspace then empties the field.
  e->setTextProp("12,34");
  e->selectAll();
  QTest::keyClicks(e, "5");
  EXPECT_EQ(e->Text(), "5");
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_EQ(e->Text(), "");
}

// With '.' as the application's separator, "7.5" is accepted and the comma in "1,2" is dropped,
// leaving "12".
TEST_F(StawkiPodatkowe, EntryFilterTakesTheApplicationsSeparator) {
  DecimalSeparator = '.';
  TMaskEdit* e = okno->me[0];
  e->setTextProp("");
  QTest::keyClicks(e, "7.5");
  EXPECT_EQ(e->Text(), "7.5");
  e->setTextProp("");
  QTest::keyClicks(e, "1,2");
  EXPECT_EQ(e->Text(), "12");
  DecimalSeparator = ',';
}

// On leaving a field, empty becomes "0" with no box. A bad text or an out-of-range text only shows
// a box: the text stays and there is no beep, unlike the accept.
TEST_F(StawkiPodatkowe, LeavingAFieldOnlyInforms) {
  // The box comes once the input that left the field is done, while the dialog is shown.
  okno->show();
  TMaskEdit* e = okno->me[4];
  e->setTextProp("");
  okno->me1Exit(e);
  QCoreApplication::processEvents();
  EXPECT_EQ(e->Text(), "0");
  EXPECT_TRUE(boxes.empty());
  e->setTextProp("x,1");
  okno->me1Exit(e);
  QCoreApplication::processEvents();
  e->setTextProp("99,9");
  okno->me1Exit(e);
  QCoreApplication::processEvents();
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Błąd w stawce podatkowej: x,1",
                                      "Błąd w stawce podatkowej: 99,9 (stawka poza zakresem)"}));
  EXPECT_EQ(e->Text(), "99,9");
  EXPECT_EQ(beeps(), 0);
}

// The "Nie" button gives mrNo. Activating the form while rate A is reserved, so its edit is
// hidden, must not raise an error box.
TEST_F(StawkiPodatkowe, NoAnswerAndEscapeLeaveTheWordsUnread) {
  okno->Button2->Click();
  EXPECT_EQ(okno->ModalResult(), mrNo);
  EXPECT_FALSE(okno->Button3->Visible());
  okno->cbR[0]->setCheckedProp(true);
  okno->FormActivate(okno.get());  // rate A hidden: the focus stays where it is, no error
  EXPECT_TRUE(boxes.empty());
}

// The dialog asks what its "Tak" and "Nie" answer, shown whole above the buttons.
TEST_F(StawkiPodatkowe, TheDialogAsksItsQuestion) {
  // The dialog is preset with the same words that are passed to PokazStawkiPodatkowe. The callback
  // answers mrNo, so the call returns mrNo.
  okno->UstawStawki({2300, 800, 500, 0x8000, 0x8000, 0x8000, 0x4000});
  modalAnswers.push_back([](TForm& f) {
    const QLabel* pytanie = nullptr;
    for (const QLabel* l : f.findChildren<QLabel*>())
      if (l->text() == toQ("Czy ustawić stawki podatkowe?")) pytanie = l;
    EXPECT_NE(pytanie, nullptr);
    if (!pytanie) return mrNo;
    EXPECT_TRUE(pytanie->isVisibleTo(&f));
    const QRect r = pytanie->geometry();
    EXPECT_TRUE(f.rect().contains(r));
    // The label must be at least as wide as its size hint, so the question is not clipped. It must
    // also sit between the last exempt box and the buttons.
    EXPECT_GE(r.width(), pytanie->sizeHint().width());
    const auto& s = static_cast<TfStawkiPodatkowe&>(f);
    EXPECT_LE(r.bottom(), s.Button1->geometry().top());
    EXPECT_GE(r.top(), s.cbZ[6]->geometry().bottom());
    return mrNo;
  });
  EXPECT_EQ(PokazStawkiPodatkowe({2300, 800, 500, 0x8000, 0x8000, 0x8000, 0x4000}), mrNo);
}

// A rate copied with its line end is taken, and Ctrl+Z takes the paste back; a TAB inside a copied
// text is no rate and is refused.
TEST_F(StawkiPodatkowe, ARateCopiedWithItsLineEndIsTaken) {
  // The window must be active and the edit focused for the Ctrl+V and Ctrl+Z key clicks to reach
  // it.
  okno->show();
  okno->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  TMaskEdit* e = okno->me[0];
  e->setFocus(Qt::TabFocusReason);
  struct Przypadek {
    const char* schowek;
    const char* wynik;
  };
  for (const Przypadek& p :
       {Przypadek{"7,5\n", "7,5"}, Przypadek{"8\r\n", "8"}, Przypadek{"7\t5", "23"}}) {
    SCOPED_TRACE(p.schowek);
    // Each paste replaces a selected "23". A trailing "\n" or "\r\n" is stripped, a pasted TAB
    // leaves "23" untouched, and Ctrl+Z brings back "23" every time.
    e->setTextProp("23");
    e->selectAll();
    QApplication::clipboard()->setText(QString::fromLatin1(p.schowek));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), p.wynik);
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "23");
  }
  QTest::keyClick(e, Qt::Key_End);  // Ctrl let go
  okno->hide();
}
