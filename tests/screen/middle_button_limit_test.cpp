// The middle button's paste of the X selection into the cashier message on a real display: a
// text longer than the register takes is refused with the notice, and the register and the list
// then hold what the field holds.
#include <QClipboard>
#include <QTest>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "editors/fWiadomosc.h"
#include "tests/screen/program_on_screen.h"
#include "tests/support/input_notice.h"
#include "zorpi/simcontrol.h"

namespace {
std::string WithoutTrailingBlanks(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// Gives the text after the last TAB. With no TAB, rfind returns npos, and npos + 1 wraps to 0, so
// the whole line is returned.
std::string LastField(const std::string& line) {
  return line.substr(line.rfind('\t') + 1);
}

class MiddleButtonLimit : public ProgramOnScreen {};

TEST_F(MiddleButtonLimit, ASelectionOverTheMessagesLimitIsRefusedWithTheNotice) {
  if (!QApplication::clipboard()->supportsSelection()) GTEST_SKIP() << "no X selection";
  TypINrKasy[2] = 1;
  writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  TfWiadomosci* o = fWiadomosci;
  QString text;
  // Each piece such as "001-WIADOMOSC-" is 14 characters, so 20 of them make 280. The 11 of
  // "KONIEC-2026" bring the total to 291, well past the 240 the notice names.
  for (int i = 1; i <= 20; ++i) text += QStringLiteral("%1-WIADOMOSC-").arg(i, 3, 10, QChar(u'0'));
  text += QStringLiteral("KONIEC-2026");
  ASSERT_EQ(text.size(), 291);
  o->eWiadomosc->Lines().SetText("Start ");
  o->cbPoZalogowaniu->setCheckedProp(true);
  ASSERT_TRUE(ShownActive(o));
  ASSERT_TRUE(Focused(o->eWiadomosc));
  CloseInputNotices();
  QApplication::clipboard()->setText(text, QClipboard::Selection);
  // The click goes to the viewport, the widget of the text edit that receives the mouse, at its
  // centre.
  QWidget* page = o->eWiadomosc->viewport();
  fake_input::MoveTo(page->mapToGlobal(page->rect().center()));
  fake_input::Click(2);
  // Waits for either outcome, a notice or a changed text. Waiting for only one of them could time
  // out on the other.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !ShownInputNotice().isEmpty() || o->eWiadomosc->toPlainText() != u"Start "; }));
  Settle();
  const QString held = o->eWiadomosc->toPlainText();
  // The trailing blanks are dropped so that the field, the register's stored line and the list's
  // last item are compared without their padding.
  const std::string sent = WithoutTrailingBlanks(held.toStdString());
  EXPECT_LE(held.size(), 240);
  EXPECT_TRUE(ShownInputNotice().contains(QStringLiteral("najwyżej 240 zn.")))
      << ShownInputNotice().toStdString();
  CloseInputNotices();

  // Clearing boxes first leaves only the save's box in boxTexts().
  boxes.clear();
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Przesłano wiadomość do kasy"});
  const std::vector<std::string> stored = zorpisim::StoredLines("wiad");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(WithoutTrailingBlanks(LastField(stored.back())), sent);
  const int n = o->mWiadomosciOdczytane->Items().Count();
  ASSERT_GT(n, 0);
  EXPECT_EQ(WithoutTrailingBlanks(o->mWiadomosciOdczytane->Items()[n - 1]), sent);
  o->hide();
}
}  // namespace
