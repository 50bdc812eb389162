// The connection page: layout per connection kind, the speed check, the start-up load.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "devicelink/s_komunik.h"
#include "mainwindow/s_komunik_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"

namespace {
// Starts the program once per test but neither shows the main window nor runs its activation, so
// KONFIG.TXT is loaded at start-up only where a test calls FormActivate or tsKomunikacjaShow
// itself.
class KomunikStrona : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoGlowne;
  }
  TOknoGlowne* o = nullptr;
};
}  // namespace

TEST_F(KomunikStrona, LayoutOfEachConnectionKind) {
  // One row per connection kind: kind is the GrupaMux index; buttons is the Top shared by the
  // connect, disconnect and save buttons; channels and columns are the GrupaKanal item count and
  // column count, and 0 channels means the channel group is not checked.
  struct Case {
    int kind;
    std::vector<QWidget*> shown, hidden;
    std::vector<TButton*> enabled, disabled;
    const char* speed;
    int bevel, buttons, channels, columns;
  };
  TOknoGlowne& w = *o;
  const std::vector<QWidget*> modemFields = {w.LiniaNrTel,    w.LiniaHasloAutor,
                                             w.WartRetrans,   w.GrupaWybieranie,
                                             w.WartTimSekwAT, w.WartTimNadDoMod};
  // Takes a by value, so each case gets its own copy of modemFields plus its extra widgets, and
  // the shared list stays unchanged.
  auto with = [](std::vector<QWidget*> a, std::initializer_list<QWidget*> b) {
    a.insert(a.end(), b);
    return a;
  };
  const std::vector<TButton*> modemButtons = {w.bZmianaDzwonkow, w.bModemHaslo, w.bNumerWersji,
                                              w.btestat};
  // The direct kind 0 hides every modem field and the channel group; kinds 1, 3 and 4 add the
  // channel group (4 channels in 1 column for kind 1, 8 in 2 for kinds 3 and 4); kind 2 shows the
  // modem fields and enables the modem buttons under a 320-high bevel; kind 5 shows the TCP port,
  // the address and the second password.
  const Case cases[] = {
      {0,
       {w.sePortSzeregowy},
       with(modemFields, {w.GrupaKanal, w.sePortTCP, w.mePin, w.cbModkonf, w.rIP,
                          w.LiniaHasloAutor1, w.lTimSekwAT}),
       {},
       modemButtons,
       "Szy&bkość transmisji",
       169,
       193,
       0,
       0},
      {1,
       {w.sePortSzeregowy, w.GrupaKanal},
       with(modemFields, {w.sePortTCP, w.cbModkonf, w.rIP}),
       {},
       modemButtons,
       "Szy&bkość transmisji",
       169,
       193,
       4,
       1},
      {3,
       {w.sePortSzeregowy, w.GrupaKanal},
       with(modemFields, {w.sePortTCP, w.cbModkonf, w.rIP}),
       {},
       modemButtons,
       "Szy&bkość transmisji",
       169,
       193,
       8,
       2},
      {4,
       {w.sePortSzeregowy, w.GrupaKanal},
       with(modemFields, {w.sePortTCP, w.cbModkonf, w.rIP}),
       {},
       modemButtons,
       "Szy&bkość transmisji",
       169,
       193,
       8,
       2},
      {2,
       with(modemFields, {w.sePortSzeregowy, w.cbModkonf, w.lTypModemu, w.lTimSekwAT}),
       {w.sePortTCP, w.rIP, w.LiniaHasloAutor1, w.mePin},
       modemButtons,
       {},
       "Szy&bkość transmisji z kasą",
       320,
       336,
       8,
       2},
      {5,
       {w.sePortTCP, w.rIP, w.LiniaHasloAutor1, w.WartRetrans, w.WartTimNadDoMod},
       {w.sePortSzeregowy, w.LiniaNrTel, w.LiniaHasloAutor, w.GrupaWybieranie, w.WartTimSekwAT,
        w.lTimSekwAT, w.mePin, w.cbModkonf},
       {w.bModemHaslo, w.bNumerWersji},
       {w.bZmianaDzwonkow, w.btestat},
       "Szy&bkość transmisji z kasą",
       306,
       336,
       4,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Moving first to another index (1 before kind 0, otherwise 0) means each case reaches its
    // kind by a change, not from wherever the previous case left the group.
    w.GrupaMux->setItemIndex(c.kind == 0 ? 1 : 0);
    w.GrupaMux->setItemIndex(c.kind);
    for (QWidget* x : c.shown) EXPECT_FALSE(x->isHidden()) << x->objectName().toStdString();
    for (QWidget* x : c.hidden) EXPECT_TRUE(x->isHidden()) << dynamic_cast<TComponent*>(x)->Name();
    for (TButton* b : c.enabled) EXPECT_TRUE(b->Enabled()) << b->Name();
    for (TButton* b : c.disabled) EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_EQ(w.GrupaSzybkosc->Caption(), c.speed);
    EXPECT_EQ(w.Bevel1->Height(), c.bevel);
    for (TButton* b : {w.KlawPolacz, w.bRozlacz, w.Button2}) EXPECT_EQ(b->Top(), c.buttons);
    if (c.channels == 0) continue;  // a direct line keeps its hidden channels as they are
    EXPECT_EQ(w.GrupaKanal->Items().Count(), c.channels);
    EXPECT_EQ(w.GrupaKanal->Columns(), c.columns);
  }
  // Kinds 5 and 2 share these two labels but caption them differently, so switching between the
  // kinds renames both.
  w.GrupaMux->setItemIndex(5);
  EXPECT_EQ(w.lNrTelefonu->Caption(), "Adres IP/Nazwa symboliczna");
  EXPECT_EQ(w.lTimNadDoMod->Caption(), "Timeout komunikacji z multiplekserem");
  w.GrupaMux->setItemIndex(2);
  EXPECT_EQ(w.lNrTelefonu->Caption(), "Nr telefonu");
  EXPECT_EQ(w.lTimNadDoMod->Caption(), "Timeout komunikacji z modemem");
  EXPECT_EQ(w.cbModkonf->ItemIndex(), 0);  // PSTN when nothing was chosen
}

// These are the values the page holds straight after start, before any KONFIG.TXT line is applied;
// speed item 2 is the 28800 entry that the refusal tests use.
TEST_F(KomunikStrona, DefaultsAndPasswordEcho) {
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 0);
  EXPECT_EQ(o->GrupaSzybkosc->ItemIndex(), 0);
  EXPECT_EQ(o->GrupaSzybkosc->Items().Get(2), "28800 ");
  EXPECT_EQ(o->sePortSzeregowy->Value(), 1);
  EXPECT_EQ(o->WartoscTimeout->Value(), 5);
  EXPECT_TRUE(o->WartoscTimeout->isHidden());
  EXPECT_EQ(o->sePortTCP->Value(), 1001);
  EXPECT_EQ(o->WartRetrans->Value(), 3);
  EXPECT_EQ(o->WartTimNadDoMod->Value(), 10);
  EXPECT_EQ(o->WartTimSekwAT->Value(), 50);
  EXPECT_EQ(o->LiniaHasloAutor->Text(), "TRAMSOLD");
  EXPECT_EQ(o->LiniaHasloAutor1->Text(), "PIRXENKA");
  EXPECT_EQ(o->LiniaHasloAutor->echoMode(), QLineEdit::Password);
  EXPECT_EQ(o->LiniaHasloAutor1->echoMode(), QLineEdit::Password);
  EXPECT_EQ(o->mePin->Text(), "    ");
  EXPECT_TRUE(o->rIP->isHidden());
  EXPECT_TRUE(o->cbWyborKasy->isHidden());
  EXPECT_EQ(o->KlawPolacz->Caption(), "&Połącz z kasą");
  EXPECT_EQ(o->bRozlacz->Caption(), "&Rozłącz poł. modemowe");
  EXPECT_EQ(o->Button2->Caption(), "&Zapis parametrów połączenia");
  EXPECT_EQ(o->SpeedButton1->Caption(), "Zmień");
}

// A modem chosen at 28800 b/s, by a click or by an arrow key, is refused and the choice set back
// to the direct connection: the focus goes with the choice, so the next arrow moves on from it.
TEST_F(KomunikStrona, TheFocusIsOnTheChoiceSetBackAfterTheRefusal) {
  // 28800 is allowed while the kind is direct; the window must be active for the focus checks
  // below to mean anything.
  o->GrupaSzybkosc->setItemIndex(2);
  o->GrupaMux->setItemIndex(0);
  o->pcGlowna->setActivePage(o->tsKomunikacja);
  o->show();
  o->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  // One round clicks modem button 2; the other focuses button 1 and presses Down, which moves the
  // choice on from kind 1 into a refused kind.
  for (bool klawiszem : {false, true}) {
    SCOPED_TRACE(klawiszem ? "Down" : "click");
    boxes.clear();
    if (klawiszem) {
      o->GrupaMux->Button(1)->setFocus(Qt::TabFocusReason);
      o->GrupaMux->setItemIndex(1);
      QTest::keyClick(o->GrupaMux->Button(1), Qt::Key_Down);
    } else {
      ASSERT_TRUE(o->GrupaMux->Button(2)->isVisible());
      // On its round mark, where the button takes a click.
      QTest::mouseClick(o->GrupaMux->Button(2), Qt::LeftButton, {},
                        QPoint(8, o->GrupaMux->Button(2)->height() / 2));
    }
    // Lets the events of the click or key settle before the box, the index and the focus are read.
    QApplication::processEvents();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{
                              "Połączenie modemowe przy szybkości 28800 b/s nie jest możliwe"});
    EXPECT_EQ(o->GrupaMux->ItemIndex(), 0);
    // The focus follows the choice back to button 0, so a Down on the focused widget moves to kind
    // 1, as the next check shows; the index is then reset to 0 for the next round.
    EXPECT_EQ(QApplication::focusWidget(), o->GrupaMux->Button(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(o->GrupaMux->ItemIndex(), 1);
    o->GrupaMux->setItemIndex(0);
  }
  o->hide();
}

// Choosing kind 2 at 28800 shows one "Uwaga" box, beeps once and restores the direct layout with
// its 169-high bevel.
TEST_F(KomunikStrona, ModemAndMultiplexerSwitchRefuse28800) {
  const std::string refusal = "Połączenie modemowe przy szybkości 28800 b/s nie jest możliwe";
  o->GrupaSzybkosc->setItemIndex(2);
  o->GrupaMux->setItemIndex(2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text, refusal);
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 0);
  EXPECT_EQ(o->Bevel1->Height(), 169);
  EXPECT_EQ(beeps(), 1);

  // In the reverse order the result is the same: kind 2 or 3 is chosen at the first speed, then
  // choosing 28800 is refused and the kind is set back to 0.
  for (int kind : {2, 3}) {
    boxes.clear();
    o->GrupaSzybkosc->setItemIndex(0);
    o->GrupaMux->setItemIndex(kind);
    o->GrupaSzybkosc->setItemIndex(2);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{refusal}) << kind;
    EXPECT_EQ(o->GrupaMux->ItemIndex(), 0);
  }
  // Kind 4 is accepted at 28800, both when the kind is chosen after the speed and when the speed
  // is chosen after the kind: no box appears.
  boxes.clear();
  o->GrupaMux->setItemIndex(4);
  o->GrupaSzybkosc->setItemIndex(0);
  o->GrupaSzybkosc->setItemIndex(2);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KomunikStrona, OnlyTheFirstKonfigLineIsAppliedAtStart) {
  writeFile("KONFIG.TXT",
            "$3\tCOM4:19200:MUX5:2\t9\tNelbo\tAnyString:3001:192.168.0.7:4001:LANHASLO:12:4\r\n"
            "$4\tCOM2:9600:MUX0:1\t5\tNelbo\r\n");
  o->FormActivate(o);
  EXPECT_FALSE(PierwszyRaz);
  ASSERT_EQ(o->cbWyborKasy->Items().Count(), 2);
  // The box item is the line with each tab turned into the 0xFF byte.
  EXPECT_EQ(o->cbWyborKasy->Items().Get(1),
            "$4\xFF"
            "COM2:9600:MUX0:1\xFF"
            "5\xFF"
            "Nelbo");
  EXPECT_TRUE(o->cbWyborKasy->isHidden());
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 5);
  EXPECT_EQ(o->GrupaKanal->ItemIndex(), 1);
  EXPECT_FALSE(o->GrupaKanal->isHidden());
  EXPECT_EQ(o->GrupaSzybkosc->ItemIndex(), 1);
  EXPECT_EQ(o->sePortSzeregowy->Value(), 4);
  EXPECT_EQ(o->WartoscTimeout->Value(), 9);
  EXPECT_EQ(o->rIP->Text(), "192.168.0.7");
  EXPECT_FALSE(o->rIP->isHidden());
  EXPECT_TRUE(o->LiniaNrTel->isHidden());
  EXPECT_EQ(o->sePortTCP->Value(), 4001);
  EXPECT_EQ(o->LiniaHasloAutor1->Text(), "LANHASLO");
  EXPECT_EQ(o->WartTimNadDoMod->Value(), 12);
  EXPECT_EQ(o->WartRetrans->Value(), 4);
  // NrKasy is taken from the first line's $3, not from the second line's 4.
  EXPECT_EQ(ParametryKomunikacji.NrKasy, 3);

  // The page's own first showing does nothing more once the flag is cleared.
  o->tsKomunikacjaShow(o->tsKomunikacja);
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 5);
  // Switching away from LAN hides the address.
  o->GrupaMux->setItemIndex(0);
  EXPECT_TRUE(o->rIP->isHidden());
}

// With the first-run flag still set, showing the page loads the line: "P0601" gives dialing item 1
// and number 0601, followed by the password, AT timeout 40, modem timeout 20 and retries 5, under
// the modem layout's 320-high bevel.
TEST_F(KomunikStrona, PageShowLoadsAModemLineWhenItRunsFirst) {
  writeFile("KONFIG.TXT", "$2\tCOM3:9600:MUX2:1\t5\tNelbo\tP0601:HASLO123:40:20:5\r\n");
  o->tsKomunikacjaShow(o->tsKomunikacja);
  EXPECT_FALSE(PierwszyRaz);
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 2);
  EXPECT_EQ(o->Bevel1->Height(), 320);
  EXPECT_EQ(o->LiniaNrTel->Text(), "0601");
  EXPECT_EQ(o->LiniaHasloAutor->Text(), "HASLO123");
  EXPECT_EQ(o->GrupaWybieranie->ItemIndex(), 1);
  EXPECT_EQ(o->WartTimSekwAT->Value(), 40);
  EXPECT_EQ(o->WartTimNadDoMod->Value(), 20);
  EXPECT_EQ(o->WartRetrans->Value(), 5);
  EXPECT_EQ(o->sePortSzeregowy->Value(), 3);
  // The activation then leaves the page as it is.
  o->GrupaMux->setItemIndex(0);
  o->FormActivate(o);
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 0);
}

// COMx and "wolno" cannot be read as a port and a speed, so the line is passed over with no box
// and the kind stays direct.
TEST_F(KomunikStrona, ABadKonfigLineIsSkippedAtStart) {
  writeFile("KONFIG.TXT", "$1\tCOMx:wolno:MUX0:1\t5\tNelbo\r\n");
  o->FormActivate(o);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 0);
}

// The saved line keeps timeout 5 and register 1 whatever the timeout field holds, but takes the
// port from its field; "in" gets the three lines naming register 1.
TEST_F(KomunikStrona, SaveButtonWritesRegisterOneWithTimeoutFive) {
  o->WartoscTimeout->setValueProp(12);
  o->sePortSzeregowy->setValueProp(3);
  o->Button2->Click();
  EXPECT_EQ(readFile("in"), "#1\r\n#\r\n#\r\n");
  EXPECT_EQ(readFile("KONFIG.TXT"), "$1\tCOM3:9600:MUX0:1\t5\tNelbo\r\n");
}

// The connection window exists from start but is never shown; its modem box switches the window's
// height between 394 and 250.
TEST_F(KomunikStrona, HiddenCommunicationWindowIsCreatedWithItsCaptionsAndNeverShown) {
  ASSERT_NE(OknoKomunik, nullptr);
  EXPECT_EQ(OknoKomunik->Caption(), "Parametry komunikacji");
  EXPECT_EQ(OknoKomunik->GrupaMux->Caption(), "Typ multipleksera");
  EXPECT_EQ(OknoKomunik->GrupaMux->Items().Get(3), "MUX3 (przełącznik multplekserów)");
  EXPECT_EQ(OknoKomunik->GrupaSzybkosc->Caption(), "Szybkość transmisji");
  EXPECT_EQ(OknoKomunik->GrupaSzybkosc->Items().Count(), 2);
  EXPECT_EQ(OknoKomunik->GrupaKanal->Caption(), "Kanał");
  EXPECT_EQ(OknoKomunik->lTimeout->Caption(), "Timeout");
  EXPECT_EQ(OknoKomunik->KlawPolacz->Caption(), "Połącz");
  EXPECT_EQ(OknoKomunik->KlawZapis->Caption(), "Zapisz");
  EXPECT_EQ(OknoKomunik->KlawAnuluj->Caption(), "Anuluj");
  EXPECT_FALSE(OknoKomunik->isVisible());
  OknoKomunik->cbModem->setCheckedProp(true);
  EXPECT_EQ(OknoKomunik->height(), 394);
  OknoKomunik->cbModem->setCheckedProp(false);
  EXPECT_EQ(OknoKomunik->height(), 250);
}

// With TypINrKasy[2] at 7, the register number is written with two digits and speed item 3 is
// written as 57600; the line ends after the timeout, with no fourth field.
TEST_F(KomunikStrona, ShortWritersOfTheFirstVersionsWriteThreeFields) {
  TypINrKasy[2] = 7;
  o->GrupaSzybkosc->setItemIndex(3);
  o->KlawZapisClick(o);
  EXPECT_EQ(readFile("in"), "#07\r\n#\r\n#\r\n");
  EXPECT_EQ(readFile("KONFIG.TXT"), "$07\tCOM1:57600:MUX0:1\t5\r\n");

  // With 0, the window writes register 01; its speed item 1 is written as 19200, kind 1 as MUX1,
  // and channel item 3 as channel 4.
  TypINrKasy[2] = 0;
  OknoKomunik->GrupaSzybkosc->setItemIndex(1);
  OknoKomunik->GrupaMux->setItemIndex(1);
  OknoKomunik->GrupaKanal->setItemIndex(3);
  OknoKomunik->KlawZapisClick(OknoKomunik);
  EXPECT_EQ(readFile("in"), "#01\r\n#\r\n#\r\n");
  // Register 7's line is another register's: it stays, and the new register's goes last.
  EXPECT_EQ(readFile("KONFIG.TXT"), "$07\tCOM1:57600:MUX0:1\t5\r\n$01\tCOM1:19200:MUX1:4\t5\r\n");
}

// The first line's speed cannot be read, and the second line is 300 bytes of x; neither raises a
// box, the register box ends with one item, and the first-run flag is still cleared.
TEST_F(KomunikStrona, PageShowSkipsLinesItCannotUse) {
  writeFile("KONFIG.TXT",
            "$1\tCOM1:wolno:MUX1:1\t5\tNelbo\r\n$2\t" + std::string(300, 'x') + "\r\n");
  o->tsKomunikacjaShow(o->tsKomunikacja);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(o->cbWyborKasy->Items().Count(), 1);
  EXPECT_FALSE(PierwszyRaz);
}

// The connection window reads KONFIG.TXT as the page does: no error box for either line.
TEST_F(KomunikStrona, WindowShowSkipsLinesItCannotUse) {
  // The lines come in the reverse order of the page test, so the check does not depend on which
  // bad line comes first.
  writeFile("KONFIG.TXT",
            "$2\t" + std::string(300, 'x') + "\r\n$1\tCOM1:wolno:MUX1:1\t5\tNelbo\r\n");
  OknoKomunik->FormShow(OknoKomunik);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(OknoKomunik->cbWyborKasy->Items().Count(), 1);
  EXPECT_FALSE(PierwszyRaz);
}
