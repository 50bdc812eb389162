// Enter on a focused button of the program's windows presses that button, whatever the window's
// default button is, and so does Space; the keys come from the X server, as a user's.
#include <QTest>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "editors/s_e_zakres.h"
#include "editors/uKonwersja.h"
#include "mainwindow/serwis_00.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "settings/fchangedir.h"
#include "settings/uUstawZegar.h"
#include "settings/ustawkipodatkowe.h"
#include "tests/screen/program_on_screen.h"
#include "zorpi/simcontrol.h"

namespace {
// One parameter case. window shows the window in the state the case needs. button names the
// control expected to hold the focus once the window is shown, and done polls for that button's
// own effect.
struct ButtonCase {
  const char* name;
  std::function<TForm*()> window;
  std::function<TButton*()> button;
  // The pressed button's own action has been carried out.
  std::function<bool()> done;
};

// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

// Counts a row only when its check is enabled. Returns false when no row is enabled at all, so a
// page with nothing to choose does not pass as "all chosen".
bool EnterAllDataRowsChosen() {
  int chosen = 0;
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
    if (!OknoGlowne->Check(i)->Enabled()) continue;
    if (!OknoGlowne->Check(i)->Checked()) return false;
    ++chosen;
  }
  return chosen > 0;
}

// Set by the file dialog handler installed in SetUp and reset before every test, so one case's
// request cannot satisfy another's check.
bool g_enterFileAsked = false;

// Loads a fixed set of rates before returning the window. Two button cases and the check box test
// share it, so all of them see the same window contents.
TForm* EnterTaxRates() {
  fStawkiPodatkowe->UstawStawki({2300, 800, 500, 0x8000, 0x8000, 0x8000, 0x4000});
  return fStawkiPodatkowe;
}

const ButtonCase kEnterButtons[] = {
    {"TaxRatesNie", EnterTaxRates, [] { return fStawkiPodatkowe->Button2; },
     [] { return fStawkiPodatkowe->ModalResult() == mrNo; }},
    {"TaxRatesTak", EnterTaxRates, [] { return fStawkiPodatkowe->Button1; },
     [] { return fStawkiPodatkowe->ModalResult() == mrYes; }},
    {"ClockNie", [] { return static_cast<TForm*>(fUstawZegar); },
     [] { return fUstawZegar->Button2; },
     [] { return fUstawZegar->ModalResult() == mrNo && !fUstawZegar->isVisible(); }},
    {"WorkingDirectoryCofnij", [] { return static_cast<TForm*>(fChangeDirectory); },
     [] { return fChangeDirectory->bCofnij; },
     [] { return fChangeDirectory->ModalResult() == mrCancel; }},
    {"GoodsRangeCofnij", [] { return static_cast<TForm*>(OknoZakresTowarow); },
     [] { return OknoZakresTowarow->bCofnij; },
     [] { return OknoZakresTowarow->ModalResult() == mrCancel; }},
    {"DataPageZaznaczWszystkie",
     [] {
       // The choose-all button and the row checks live on the data page, so that page must be
       // current before the window is shown.
       OknoGlowne->pcGlowna->setActivePage(OknoGlowne->tsDane);
       return static_cast<TForm*>(OknoGlowne);
     },
     [] { return OknoGlowne->bWybierz; }, EnterAllDataRowsChosen},
    {"GoodsConversionSourceFile", [] { return static_cast<TForm*>(fKonwersjaBazy); },
     [] { return fKonwersjaBazy->sbBaza1; }, [] { return g_enterFileAsked; }},
};

// The server's key codes of Enter and Space.
struct KeyCase {
  const char* name;
  int code;
};
void PrintTo(const KeyCase& k, std::ostream* os) {
  *os << k.name;
}
// Enter uses the shared constant. Space is given by its raw server key code.
const KeyCase kButtonKeys[] = {{"Enter", on_screen::kReturn}, {"Space", 65}};

class EnterOnAButton : public ProgramOnScreen,
                       public ::testing::WithParamInterface<std::tuple<ButtonCase, KeyCase>> {
 protected:
  void SetUp() override {
    ProgramOnScreen::SetUp();
    g_enterFileAsked = false;
    // Instead of opening a file dialog, the handler only records that one was requested and
    // answers false.
    SetFileDialogHandler([](FileDialogRequest&) {
      g_enterFileAsked = true;
      return false;
    });
  }
  void TearDown() override {
    // Removes the handler so tests outside this suite get the normal file dialog again.
    SetFileDialogHandler(nullptr);
    ProgramOnScreen::TearDown();
  }
};

TEST_P(EnterOnAButton, PressesThatButtonAndNothingElse) {
  const auto& [c, key] = GetParam();
  TForm* w = c.window();
  ASSERT_TRUE(ShownActive(w));
  TButton* b = c.button();
  ASSERT_TRUE(Focused(b));
  Settle();
  // Clearing the boxes and the call log here, and taking the directory listings just before the
  // key, leaves only the key press's effects to be compared below.
  boxes.clear();
  zorpisim::ClearCallLog();
  const auto dataBefore = EntriesOf(dataDir());
  const auto startBefore = EntriesOf(startDir());
  on_screen::PressKey(key.code);
  // qWaitFor polls done, processing events between polls, until it holds or the wait times out.
  EXPECT_TRUE(QTest::qWaitFor(c.done)) << "the focused button's action did not run";
  Settle();
  // gtest evaluates the streamed message only on failure, so front() is read only when the list is
  // not empty.
  EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
  EXPECT_TRUE(zorpisim::LoggedCalls().empty()) << "the register was called";
  EXPECT_EQ(EntriesOf(dataDir()), dataBefore);
  EXPECT_EQ(EntriesOf(startDir()), startBefore);
}

// 7 buttons times 2 keys give 14 tests, named like "ClockNie_Space".
INSTANTIATE_TEST_SUITE_P(ProgramWindows, EnterOnAButton,
                         ::testing::Combine(::testing::ValuesIn(kEnterButtons),
                                            ::testing::ValuesIn(kButtonKeys)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace

namespace {
// A control that does not use Enter leaves it to the window's default button.
TEST_F(ProgramOnScreen, EnterOnACheckBoxPressesTheDefaultButton) {
  TForm* w = EnterTaxRates();
  ASSERT_TRUE(ShownActive(w));
  TCheckBox* reserve = fStawkiPodatkowe->cbR[1];
  // The check box must hold the focus first, or the Enter would go to another control.
  ASSERT_TRUE(Focused(reserve));
  const bool checked = reserve->Checked();
  on_screen::PressKey(on_screen::kReturn);
  // mrYes is the result of Button1, the button pressed in the TaxRatesTak case.
  EXPECT_TRUE(QTest::qWaitFor([] { return fStawkiPodatkowe->ModalResult() == mrYes; }));
  // Enter must not toggle the check box on its way to the default button.
  EXPECT_EQ(reserve->Checked(), checked);
}
}  // namespace
