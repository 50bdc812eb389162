// A character the data files' code page lacks, typed at a person's speed on a real display among
// other keys: refused with a beep and a notice, and every key typed after it reaches the field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>

#include "platform/beep.h"
#include "platform/datatext.h"
#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/stdctrls.h"
#include "tests/screen/fake_input.h"
#include "tests/screen/screen_support.h"
#include "tests/screen/virtual_display.h"
#include "tests/support/input_notice.h"

namespace {

struct Field {
  const char* name;
  // Makes the field in the form; gives the widget that takes the keys and its text.
  std::function<std::pair<QWidget*, std::function<QString()>>(TForm&)> make;
};

const Field kFields[] = {
    {"DataLine",
     [](TForm& f) {
       auto* e = new TEdit(&f);
       ShowAsDataText(e);
       e->SetBounds(10, 10, 300, 24);
       return std::pair<QWidget*, std::function<QString()>>{e, [e] { return e->text(); }};
     }},
    {"GridCellEditor",
     [](TForm& f) {
       auto* g = new TStringGrid(&f);
       g->SetBounds(10, 10, 300, 80);
       g->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                  goEditing, goAlwaysShowEditor});
       g->setColWidths(1, 200);
       ShowAsDataText(g);
       return std::pair<QWidget*, std::function<QString()>>{
           g, [g] { return g->InplaceEditor() ? g->InplaceEditor()->text() : QString(); }};
     }},
};

void PrintTo(const Field& f, std::ostream* os) {
  *os << f.name;
}

class RefusedCharacter : public ScreenTest, public ::testing::WithParamInterface<Field> {};

TEST_P(RefusedCharacter, TheKeysTypedAroundItReachTheField) {
  if (!fake_input::Available()) GTEST_SKIP() << "the display has no XTEST";
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xdotool.isEmpty()) GTEST_SKIP() << "xdotool is not installed";
  // The Polish layout has "€" (AltGr+U) as the users' keyboards do; a key xdotool maps for the
  // moment could reach the program before the new map does.
  const QString setxkbmap = QStandardPaths::findExecutable(QStringLiteral("setxkbmap"));
  if (setxkbmap.isEmpty()) GTEST_SKIP() << "setxkbmap is not installed";
  ASSERT_EQ(QProcess::execute(setxkbmap, {QStringLiteral("-layout"), QStringLiteral("pl")}), 0);
  TForm form;
  form.setClientSize(340, 110);
  const auto [keys, text] = GetParam().make(form);
  form.move(60, 60);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  keys->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }));
  const int beeps = BeepCount;
  // A box of the refusal would wait for keys that are all typed: closed, the test ends.
  QTimer::singleShot(25000, &form, [] {
    while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  // A person's typing: 40 ms a key, never waiting for what the screen shows. Keys by their
  // symbols' names: "type" reads its text in the suite's locale, and C has no "€".
  QProcess typist;
  typist.start(xdotool,
               QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")}
                   << QStringLiteral("K A W A space 5 EuroSign space Z A space K G")
                          .split(QLatin1Char(' ')));
  const QString expected = QStringLiteral("KAWA 5 ZA KG");
  QString notice;
  const bool typed = QTest::qWaitFor(
      [&] {
        if (const QString n = ShownInputNotice(); !n.isEmpty()) notice = n;
        return typist.state() == QProcess::NotRunning && text() == expected;
      },
      20000);
  // A box the refusal may have left open would hold the next test.
  while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  typist.waitForFinished();
  EXPECT_TRUE(typed) << "the field holds \"" << text().toStdString() << "\"";
  EXPECT_EQ(text().toStdString(), expected.toStdString());
  EXPECT_EQ(BeepCount - beeps, 1);
  EXPECT_TRUE(notice.contains(QString::fromUtf16(u"„€”"))) << notice.toStdString();
  CloseInputNotices();
  QProcess::execute(setxkbmap, {QStringLiteral("-layout"), QStringLiteral("us")});
}

INSTANTIATE_TEST_SUITE_P(Fields, RefusedCharacter, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
