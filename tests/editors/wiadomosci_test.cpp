// Cashier messages: the message line, the checks before a send, and send, read and delete
// against the simulated register.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "editors/fWiadomosc.h"
#include "platform/dateutils.h"
#include "platform/editmenu.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"
#include "zorpi/simcontrol.h"

namespace {
// Fixes the date at 2026-03-05 and the time at 424/1440 of a day, which is 07:04, so the date and
// time fields of the message line are known.
class WiadomosciTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fWiadomosci;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    o->dtDate->setDate(EncodeDate(2026, 3, 5));
    o->dtTime->setTime((7 * 60 + 4) / 1440.0);
  }
  // Splits on tabs and keeps empty fields: k tabs give k+1 fields, and "a\t\tb" gives "a", "",
  // "b".
  std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    size_t s = 0;
    for (size_t t; (t = line.find('\t', s)) != std::string::npos; s = t + 1)
      f.push_back(line.substr(s, t - s));
    f.push_back(line.substr(s));
    return f;
  }
  TfWiadomosci* o = nullptr;
};
}  // namespace

TEST_F(WiadomosciTest, TheMessageLineCarriesTheControlsInTheirFields) {
  o->eWiadomosc->Lines().SetText("Zażółć ją");
  o->seIdentyfikator->setValueProp(513);
  o->cbPrzedZamknieciem->setCheckedProp(true);
  o->cbPotwierdzenie->setCheckedProp(true);
  auto f = fields(LiniaWiadomosci());
  // 12 fields: number, date, time, identifier, seven flags and the text.
  ASSERT_EQ(f.size(), 12u);
  EXPECT_EQ(f[0], "$255");
  EXPECT_EQ(f[1], "26.03.05");
  EXPECT_EQ(f[2], "07:04");
  EXPECT_EQ(f[3], "513");
  EXPECT_EQ(f[4] + f[5] + f[6], "000");
  EXPECT_EQ(f[7] + f[8] + f[9] + f[10], "1001");
  // Each of the 9 typed characters becomes one byte, and 231 spaces pad the text to 240.
  EXPECT_EQ(f[11], "Za\xbe\xa2\x88\x86 j\xa5" + std::string(231, ' '));

  o->seNrKasjera->setValueProp(30);
  // Without a time limit the date field is hidden and the line carries zero date and time.
  o->cbBezterminowo->setCheckedProp(true);
  EXPECT_FALSE(o->dtDate->Visible());
  o->eWiadomosc->Lines().SetText("dwie\nlinie");
  f = fields(LiniaWiadomosci());
  EXPECT_EQ(f[0], "$30");
  EXPECT_EQ(f[1], "00.00.00");
  EXPECT_EQ(f[2], "00:00");
  // The line break comes out as two spaces, and the text is still padded to 240.
  EXPECT_EQ(f[11].substr(0, 12), "dwie  linie ");
  EXPECT_EQ(f[11].size(), 240u);
  o->cbBezterminowo->setCheckedProp(false);
  EXPECT_TRUE(o->dtTime->Visible());
}

// The first click has a display option but no text; the second has text but only confirmation,
// which is not a display option.
TEST_F(WiadomosciTest, AnEmptyTextOrNoDisplayOptionIsRefusedBeforeAnythingIsWritten) {
  zorpisim::ClearCallLog();
  o->cbPoZalogowaniu->setCheckedProp(true);
  o->bZapisDoKasy->Click();
  o->cbPoZalogowaniu->setCheckedProp(false);
  o->cbPotwierdzenie->setCheckedProp(true);
  o->eWiadomosc->Lines().SetText("Tekst");
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Wiadomość jest pusta i nie zostanie zapisana do kasy",
                                      "Należy zaznaczyć przynajmniej jedną z opcji wyświetlania"}));
  // Neither refusal leaves an "in" file or a call to the simulated register.
  EXPECT_FALSE(FileExists("in"));
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
}

TEST_F(WiadomosciTest, SentMessagesAreListedAndTheSelectedOneIsDeleted) {
  o->cbPrzedParagonem->setCheckedProp(true);
  for (int id : {1, 2}) {
    o->eWiadomosc->Lines().SetText("Wiadomość " + std::to_string(id));
    o->seNrKasjera->setValueProp(id);
    o->seIdentyfikator->setValueProp(id);
    o->bZapisDoKasy->Click();
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Przesłano wiadomość do kasy",
                                                  "Przesłano wiadomość do kasy"}));
  ASSERT_EQ(o->mWiadomosciOdczytane->Items().Count(), 2);
  // Listed messages keep their 240-character padding: 11 characters plus 229 spaces.
  EXPECT_EQ(o->mWiadomosciOdczytane->Items()[1], "Wiadomość 2" + std::string(229, ' '));

  boxes.clear();
  o->mWiadomosciOdczytane->setItemIndex(1);
  o->bKasuj->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Skasowano wiadomość"});
  ASSERT_EQ(o->mWiadomosciOdczytane->Items().Count(), 1);
  EXPECT_EQ(o->mWiadomosciOdczytane->Items()[0].substr(0, 11), "Wiadomość 1");

  // Without a selection the first goes; then there is nothing left to delete.
  boxes.clear();
  // With no row selected, the first message is deleted; the second click finds the list empty.
  o->mWiadomosciOdczytane->setItemIndex(-1);
  o->bKasuj->Click();
  o->bKasuj->Click();
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Skasowano wiadomość", "Brak wiadomości do skasowania"}));
  EXPECT_TRUE(zorpisim::StoredLines("wiad").empty());
}

TEST_F(WiadomosciTest, TheReadAfterASendOrADeleteSendsItsOwnRequest) {
  o->cbPrzedParagonem->setCheckedProp(true);
  o->eWiadomosc->Lines().SetText("Wiadomość");
  zorpisim::ClearCallLog();
  o->bZapisDoKasy->Click();
  o->mWiadomosciOdczytane->setItemIndex(0);
  o->bKasuj->Click();
  int odczyty = 0;
  for (const auto& c : zorpisim::LoggedCalls()) {
    if (c.function != "__OWiad") continue;
    ++odczyty;
    ASSERT_EQ(c.files.count("in"), 1u);
    // Each read builds its own "in" file of 3 lines, instead of reusing the one from the send or
    // the delete.
    EXPECT_EQ(c.files.at("in").size(), 3u) << c.files.at("in").back();
  }
  EXPECT_EQ(odczyty, 2);
}

TEST_F(WiadomosciTest, AnswerLinesWithoutTextTakeNoTableEntry) {
  writeFile("out",
            "#1\r\n#\r\n#\r\n$1\t26.01.01\t10:00\t5\t0\t0\t0\t1\t0\t0\t0\tA\r\n"
            "$2\t26.01.01\t10:00\t6\t0\t0\t0\t1\t0\t0\t0\r\n"
            "$3\t26.01.01\t10:00\t7\t0\t0\t0\t1\t0\t0\t0\tC\r\n");
  // The $2 line has no twelfth field and is skipped, so 2 of the 3 lines are taken.
  EXPECT_EQ(OdczytajWiadomosci(), 2);
  ASSERT_EQ(o->mWiadomosciOdczytane->Items().Count(), 2);
  EXPECT_EQ(o->mWiadomosciOdczytane->Items()[1], "C");
  // The second taken line sits at index 2 and index 3 stays empty.
  EXPECT_EQ(TablicaWiadomosciOdczytanych[2], "$3\t26.01.01\t10:00\t7\t0\t0\t0\t1\t0\t0\t0\tC");
  EXPECT_EQ(TablicaWiadomosciOdczytanych[3], "");
}

TEST_F(WiadomosciTest, ADeviceErrorIsShownAndTheListStays) {
  o->mWiadomosciOdczytane->Items().Add("STARA");
  // The simulated register fails the next read with error 21, which ends up in NumerBledu.
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__OWiad"));
  o->bOdczytZKasy->Click();
  EXPECT_EQ(NumerBledu, 21);
  EXPECT_EQ(boxes.size(), 1u);
  // The failed read leaves the earlier list as it was.
  EXPECT_EQ(o->mWiadomosciOdczytane->Items().Count(), 1);
}

TEST_F(WiadomosciTest, TypingStopsAt240Characters) {
  // With 239 characters in the field only one more fits, so of "bcd" only "b" is kept.
  o->eWiadomosc->Lines().SetText(std::string(239, 'a'));
  o->eWiadomosc->moveCursor(QTextCursor::End);
  QTest::keyClicks(o->eWiadomosc, "bcd");
  EXPECT_EQ(o->eWiadomosc->toPlainText().size(), 240);
  EXPECT_TRUE(o->eWiadomosc->toPlainText().endsWith("ab"));
}

namespace {
// The register and the list pad the text with spaces, so trailing spaces are cut before comparing.
std::string BezBlankowNaKoncu(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// 291 characters: twenty numbered words and an end.
QString DlugiTekst() {
  QString t;
  // Each piece such as "001-WIADOMOSC-" is 14 characters: 20 pieces make 280, and "KONIEC-2026"
  // adds 11 for 291.
  for (int i = 1; i <= 20; ++i)
    t += QStringLiteral("%1-WIADOMOSC-").arg(i, 3, 10, QLatin1Char('0'));
  return t + QStringLiteral("KONIEC-2026");
}

struct DrogaTekstu {
  const char* nazwa;
  // Brings the text into the focused message field.
  std::function<void(TMemo*, const QString&)> wnies;
  bool zUwaga;  // a drag is refused while it moves, by its cursor
};

// Sends enter, move and drop to the viewport in turn and stops at the first one not accepted, so a
// refused drag never reaches the drop.
void Upusc(TMemo* m, const QString& t) {
  QMimeData dane;
  dane.setText(t);
  const QPoint w(5, 5);
  QDragEnterEvent wejscie(w, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m->viewport(), &wejscie);
  if (!wejscie.isAccepted()) return;
  QDragMoveEvent ruch(w, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m->viewport(), &ruch);
  if (!ruch.isAccepted()) return;
  QDropEvent upuszczenie(QPointF(w), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m->viewport(), &upuszczenie);
}

const DrogaTekstu kDrogi[] = {
    {"Ctrl+V",
     [](TMemo* m, const QString& t) {
       QApplication::clipboard()->setText(t);
       QTest::keyClick(m, Qt::Key_V, Qt::ControlModifier);
     },
     true},
    {"Shift+Insert",
     [](TMemo* m, const QString& t) {
       QApplication::clipboard()->setText(t);
       QTest::keyClick(m, Qt::Key_Insert, Qt::ShiftModifier);
     },
     true},
    {"Wklej",
     [](TMemo* m, const QString& t) {
       QApplication::clipboard()->setText(t);
       // Uses the window's own edit menu and triggers the entry whose text starts with "&Wklej".
       QMenu* menu = PopupEditMenu(m, m->mapToGlobal(QPoint(5, 5)));
       ASSERT_NE(menu, nullptr);
       for (QAction* a : menu->actions())
         if (a->text().startsWith(QStringLiteral("&Wklej"))) a->trigger();
       menu->close();
       // Closing and then running deferred deletes disposes of the menu before the next way
       // starts.
       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
     },
     true},
    {"Drop", Upusc, false},
};
}  // namespace

// However a text longer than the register takes comes in, the field holds at most 240 with a
// word, and the register and the list get what the field holds.
TEST_F(WiadomosciTest, ATextOverTheLimitIsRefusedByEveryWayIn) {
  const QString dlugi = DlugiTekst();
  ASSERT_EQ(dlugi.size(), 291);
  o->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  o->cbPoZalogowaniu->setCheckedProp(true);
  for (const DrogaTekstu& d : kDrogi) {
    SCOPED_TRACE(d.nazwa);
    o->eWiadomosc->Lines().SetText("Start ");
    o->eWiadomosc->setFocus(Qt::TabFocusReason);
    o->eWiadomosc->moveCursor(QTextCursor::End);
    // Closes notices left by the previous way, so the check below only sees a notice from this
    // one.
    CloseInputNotices();
    d.wnies(o->eWiadomosc, dlugi);
    const QString w_polu = o->eWiadomosc->toPlainText();
    EXPECT_LE(w_polu.size(), 240);
    if (d.zUwaga) {
      EXPECT_TRUE(ShownInputNotice().contains(QStringLiteral("240"))) << d.nazwa;
    }
    boxes.clear();
    o->bZapisDoKasy->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Przesłano wiadomość do kasy"});
    const std::vector<std::string> w_kasie = zorpisim::StoredLines("wiad");
    ASSERT_FALSE(w_kasie.empty());
    // What the field kept, up to 240 characters after "Start ", is what must reach the register's
    // last line and the list's last item.
    const std::string oczekiwany = BezBlankowNaKoncu(w_polu.toStdString());
    EXPECT_EQ(BezBlankowNaKoncu(fields(w_kasie.back()).back()), oczekiwany);
    const int n = o->mWiadomosciOdczytane->Items().Count();
    ASSERT_GT(n, 0);
    EXPECT_EQ(BezBlankowNaKoncu(o->mWiadomosciOdczytane->Items()[n - 1]), oczekiwany);
  }
  o->hide();
}

// A text longer than the register takes, put in by the program, is never cut at the send.
TEST_F(WiadomosciTest, ASendOfALongerTextIsRefusedNotCut) {
  o->cbPoZalogowaniu->setCheckedProp(true);
  // setPlainText goes around the typing limit and puts all 291 characters into the field.
  o->eWiadomosc->setPlainText(DlugiTekst());
  zorpisim::ClearCallLog();
  o->bZapisDoKasy->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Nic nie zostało przesłane do kasy"), std::string::npos);
  // The refusal comes before any register call, so the call log and the stored messages stay
  // empty.
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
  EXPECT_TRUE(zorpisim::StoredLines("wiad").empty());
}
