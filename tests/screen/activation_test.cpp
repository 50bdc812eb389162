// Coming back from another program is no activation of the window the user left: the windows
// whose activation moves the focus or sets values keep the focus, the caret and every value, and
// no field's check is shown; the check of a field runs when the focus really leaves it.
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "editors/fWiadomosc.h"
#include "editors/s_e_klaw.h"
#include "gridbase/FloatSpinEdit.h"
#include "mainwindow/serwis_00.h"
#include "platform/datetimepicker.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"
#include "platform/timepicker.h"
#include "settings/fUqi.h"
#include "settings/uUstawZegar.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawkipodatkowe.h"
#include "tests/screen/program_on_screen.h"

namespace {

struct ActivationCase {
  const char* name;
  std::function<TForm*()> window;
  // Puts values and the focus where the activation would not leave them.
  std::function<void()> arrange;
  // What the window shows beyond its focus and the focused field's text and caret.
  std::function<std::string()> values;
};

void PrintTo(const ActivationCase& c, std::ostream* os) {
  *os << c.name;
}

std::string ComingBackNoMore() {
  return {};
}

// The focused control, and the text and caret of a focused field.
std::string ComingBackFocusOf(const TForm* w) {
  QWidget* f = w->focusWidget();
  if (!f) return "<none>";
  std::string s =
      f->objectName().toStdString() + "@" + std::to_string(reinterpret_cast<uintptr_t>(f));
  if (auto* e = qobject_cast<QLineEdit*>(f))
    s += " '" + fromQ(e->text()) + "' " + std::to_string(e->cursorPosition());
  return s;
}

void ComingBackTyped(QWidget* w, const char* text) {
  w->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
  QTest::keyClicks(w, text);
}

const ActivationCase kActivationWindows[] = {
    {"CashierMessages", [] { return static_cast<TForm*>(fWiadomosci); },
     [] {
       fWiadomosci->dtDate->setDate(fWiadomosci->dtDate->Date() + 12);
       fWiadomosci->dtTime->setTime(0.25);
       fWiadomosci->dtDate->setFocus(Qt::TabFocusReason);
     },
     [] {
       return std::to_string(fWiadomosci->dtDate->Date()) + " " +
              std::to_string(fWiadomosci->dtTime->Time());
     }},
    {"PrintableTextsUqi", [] { return static_cast<TForm*>(fTekstyUqi); },
     [] {
       ComingBackTyped(fTekstyUqi->e5, "ABCD");
       fTekstyUqi->e5->setCursorPosition(2);
       fTekstyUqi->e13a->setEnabled(!fTekstyUqi->e13a->isEnabled());
     },
     [] { return std::to_string(fTekstyUqi->e13a->isEnabled()); }},
    {"TaxRates",
     [] {
       fStawkiPodatkowe->UstawStawki({2300, 800, 500, 0x8000, 0x8000, 0x8000, 0x4000});
       return static_cast<TForm*>(fStawkiPodatkowe);
     },
     [] { ComingBackTyped(fStawkiPodatkowe->me[2], "99,84"); }, ComingBackNoMore},
    {"Clock", [] { return static_cast<TForm*>(fUstawZegar); },
     [] { fUstawZegar->Button2->setFocus(Qt::TabFocusReason); }, ComingBackNoMore},
    {"GoodsKeys", [] { return static_cast<TForm*>(OknoEdKlawTow); },
     [] { OknoEdKlawTow->esgXeqKlaw7->FocusCell(2, 1); },
     [] {
       const TExtStringGrid* g = OknoEdKlawTow->esgXeqKlaw7;
       return std::to_string(g->Col()) + "," + std::to_string(g->Row());
     }},
    {"MainWindowDataPage",
     [] {
       OknoGlowne->pcGlowna->setActivePage(OknoGlowne->tsDane);
       return static_cast<TForm*>(OknoGlowne);
     },
     [] { OknoGlowne->Check(3)->setFocus(Qt::TabFocusReason); }, ComingBackNoMore},
    {"CurrencyRate",
     [] {
       fUstawieniaKestrNowa->pcKestrNowa->setActivePage(fUstawieniaKestrNowa->tsUstawieniaWalut);
       return static_cast<TForm*>(fUstawieniaKestrNowa);
     },
     [] { ComingBackTyped(fUstawieniaKestrNowa->FSE[1], "1-2"); }, ComingBackNoMore},
};

class ComingBack
    : public ProgramOnScreen,
      public ::testing::WithParamInterface<std::tuple<ActivationCase, on_screen::Elsewhere>> {};

TEST_P(ComingBack, ChangesNothingAndShowsNoBox) {
  const auto& [c, elsewhere] = GetParam();
  TForm* w = c.window();
  ASSERT_TRUE(ShownActive(w));
  Settle();
  c.arrange();
  Settle();
  boxes.clear();
  const std::string focus = ComingBackFocusOf(w), values = c.values();
  ASSERT_TRUE(on_screen::AwayAndBack(w, elsewhere));
  EXPECT_EQ(ComingBackFocusOf(w), focus);
  EXPECT_EQ(c.values(), values);
  EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
}

INSTANTIATE_TEST_SUITE_P(
    ProgramWindows, ComingBack,
    ::testing::Combine(::testing::ValuesIn(kActivationWindows),
                       ::testing::Values(on_screen::Elsewhere::ForeignWindow,
                                         on_screen::Elsewhere::WindowOfNoForm)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             on_screen::NameOf(std::get<1>(info.param));
    });

// The rate the user left for another program is checked when the focus leaves it in the window:
// once, against the value it had when the user entered it.
TEST_F(ProgramOnScreen, ARateIsCheckedWhenTheFocusLeavesItNotWhenTheProgramDoes) {
  TfUstawieniaKestrNowa* w = fUstawieniaKestrNowa;
  w->pcKestrNowa->setActivePage(w->tsUstawieniaWalut);
  ASSERT_TRUE(ShownActive(w));
  TFloatSpinEdit* rate = w->FSE[1];
  ASSERT_TRUE(Focused(rate));
  const std::string entered = rate->Text();
  QTest::keyClicks(rate, "1-2");
  ASSERT_EQ(rate->Text(), "1-2");
  for (on_screen::Elsewhere e :
       {on_screen::Elsewhere::ForeignWindow, on_screen::Elsewhere::WindowOfNoForm})
    ASSERT_TRUE(on_screen::AwayAndBack(w, e));
  EXPECT_TRUE(boxTexts().empty());
  on_screen::PressKey(on_screen::kTab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.empty(); }));
  Settle();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"KURS WYMIANY waluty 01: „1-2” nie jest liczbą."});
  EXPECT_EQ(rate->Text(), entered);
  EXPECT_FALSE(rate->hasFocus());
}

}  // namespace
