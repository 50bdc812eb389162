// Keys with one meaning in every window, pressed through the X server as a user's: Esc ends an
// open cell editor (its typing dropped) and closes no window that holds edits; Ctrl+Tab leaves a
// grid or a memo for the buttons, and the groups are saved by keys alone; Tab moves on from the
// cashier message's memo; an Alt chord that is no accelerator types nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>

#include "editors/fWiadomosc.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw.h"
#include "editors/uTekstyReklamowe.h"
#include "extgrid/ExtGrid.h"
#include "gridbase/ColStringGrid.h"
#include "mainwindow/serwis_00.h"
#include "platform/forms.h"
#include "platform/memo.h"
#include "platform/stdctrls.h"
#include "settings/fUqi.h"
#include "settings/uIlDzw.h"
#include "settings/uUstawZegar.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/screen/program_on_screen.h"

namespace {
using on_screen::Chord;
using on_screen::kAlt;
using on_screen::kCtrl;
using on_screen::kEscape;
using on_screen::kQ;
// The server's key codes of the letters typed into a cell.
constexpr int kShift = 50;
constexpr int kS = 39;
constexpr int kE = 26;
constexpr int kR = 27;
constexpr int kY = 29;

class WindowKeysOnScreen : public ProgramOnScreen {
 protected:
  void SetUp() override {
    ProgramOnScreen::SetUp();
    // The windows run their own modal loops, as the program shows them.
    SetModalHandler(nullptr);
  }
  // Shows w modally, runs body once it is active, and closes it if it is still open.
  static void WhileModal(TForm* w, const std::function<void()>& body) {
    QTimer::singleShot(0, w, [w, &body] {
      if (QTest::qWaitForWindowActive(w))
        body();
      else
        ADD_FAILURE() << "the window did not become active";
      w->Hide();
    });
    w->ShowModal();
  }
  // Shown and not ending its modal loop: a modal result set here hides the window only once the
  // test's step is done.
  static bool StaysOpen(const TForm* w) { return w->isVisible() && w->ModalResult() == mrNone; }
  static bool FocusOn(QWidget* w) {
    return QTest::qWaitFor([w] { return w->hasFocus(); });
  }
};

struct ListWindow {
  const char* name;
  std::function<TForm*()> open;
  std::function<TColStringGrid*()> grid;
  std::function<QWidget*()> save;
};
void PrintTo(const ListWindow& c, std::ostream* os) {
  *os << c.name;
}
const ListWindow kListWindows[] = {
    {"Groups",
     [] {
       PokazOknoGrup("GRUPA.TXT");
       return static_cast<TForm*>(OknoEdGrup);
     },
     [] { return OknoEdGrup->sgGrupy; }, [] { return OknoEdGrup->KlawZapisz; }},
    {"Units",
     [] {
       PokazOknoJednostek("JEDNOST.TXT");
       return static_cast<TForm*>(OknoEdJednost);
     },
     [] { return OknoEdJednost->sgJedn; }, [] { return OknoEdJednost->KlawZapisz; }},
};

class GridWindowKeys : public WindowKeysOnScreen,
                       public ::testing::WithParamInterface<ListWindow> {};

// Esc with the cell editor open drops what was typed and leaves the focus in the grid; Esc on
// the grid then does nothing: the window stays open with its edits.
TEST_P(GridWindowKeys, EscapeEndsTheCellEditOnlyAndKeepsTheWindow) {
  TForm* w = GetParam().open();
  TColStringGrid* g = GetParam().grid();
  WhileModal(w, [&] {
    g->SetFocus();
    ASSERT_TRUE(FocusOn(g));
    g->MoveColRow(1, 3, true, true);
    const std::string before = g->Cells(1, 3);
    for (int code : {kS, kE, kR, kY}) on_screen::PressKey(code);
    ASSERT_TRUE(QTest::qWaitFor([g] { return !g->hasFocus(); })) << "no cell editor opened";
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    const QString typed = editor->text();
    Chord(kAlt, kQ);
    Settle();
    EXPECT_EQ(editor->text().toStdString(), typed.toStdString()) << "Alt+Q typed in the cell";
    on_screen::PressKey(kEscape);
    EXPECT_TRUE(FocusOn(g));
    Settle();
    EXPECT_TRUE(StaysOpen(w)) << "Esc in the cell editor closed the window";
    EXPECT_EQ(g->Cells(1, 3), before);
    on_screen::PressKey(kEscape);
    Settle();
    EXPECT_TRUE(StaysOpen(w)) << "Esc on the grid closed the window";
    EXPECT_TRUE(g->hasFocus());
  });
}

// Ctrl+Tab leaves the grid for the buttons (Ctrl+Shift+Tab back), and the save is reached and
// pressed by keys: the file is written.
TEST_P(GridWindowKeys, CtrlTabLeavesTheGridAndTheSaveIsPressedByKeys) {
  TForm* w = GetParam().open();
  TColStringGrid* g = GetParam().grid();
  const auto before = EntriesOf(dataDir());
  WhileModal(w, [&] {
    g->SetFocus();
    ASSERT_TRUE(FocusOn(g));
    g->MoveColRow(1, 2, true, true);
    on_screen::PressKey(kS);
    ASSERT_TRUE(QTest::qWaitFor([g] { return !g->hasFocus(); })) << "no cell editor opened";
    // Ctrl+Shift+Tab leaves the cell editor backwards; the grid is entered again.
    const auto outside = [g] {
      QWidget* f = QApplication::focusWidget();
      return f && f != g && !g->isAncestorOf(f);
    };
    fake_input::Key(kCtrl, true);
    Chord(kShift, on_screen::kTab);
    fake_input::Key(kCtrl, false);
    ASSERT_TRUE(QTest::qWaitFor(outside)) << "Ctrl+Shift+Tab kept the focus in the grid";
    g->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outside(); }));
    // From the grid and then from control to control (as Tab there) to the save.
    QWidget* save = GetParam().save();
    for (int i = 0; i < 12 && !save->hasFocus(); ++i) {
      QWidget* was = QApplication::focusWidget();
      Chord(kCtrl, on_screen::kTab);
      ASSERT_TRUE(QTest::qWaitFor([was] { return QApplication::focusWidget() != was; }))
          << "Ctrl+Tab kept the focus";
      EXPECT_FALSE(g->isAncestorOf(QApplication::focusWidget()));
    }
    ASSERT_TRUE(save->hasFocus());
    on_screen::PressKey(on_screen::kReturn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return EntriesOf(dataDir()) != before; }));
    // What the editor held when Ctrl+Tab left it went into the cell and the file.
    EXPECT_EQ(g->Cells(1, 2).substr(0, 1), "s");
  });
}

INSTANTIATE_TEST_SUITE_P(ListWindows, GridWindowKeys, ::testing::ValuesIn(kListWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab in the cashier message's memo moves on and types nothing; Esc there closes nothing.
TEST_F(WindowKeysOnScreen, TabMovesOnFromTheCashierMessageAndEscClosesNothing) {
  TMemo* m = fWiadomosci->eWiadomosc;
  WhileModal(fWiadomosci, [&] {
    m->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusOn(m));
    const std::string text = m->Text();
    on_screen::PressKey(on_screen::kTab);
    EXPECT_TRUE(QTest::qWaitFor([m] { return !m->hasFocus(); })) << "Tab stayed in the memo";
    EXPECT_EQ(m->Text(), text);
    on_screen::PressKey(kEscape);
    Settle();
    EXPECT_TRUE(StaysOpen(fWiadomosci)) << "Esc closed the window";
  });
}

// Alt+Q is no accelerator of the label texts: the field reached by Tab, its text selected, keeps
// it; Esc on the field closes nothing.
TEST_F(WindowKeysOnScreen, AltChordTypesNothingAndEscOnAFieldClosesNothing) {
  PrzygotujOknoTekstowUqi();
  TEdit* e = fTekstyUqi->e2;
  WhileModal(fTekstyUqi, [&] {
    e->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusOn(e));
    e->selectAll();
    const std::string text = e->Text();
    Chord(kAlt, kQ);
    Settle();
    EXPECT_EQ(e->Text(), text);
    on_screen::PressKey(kEscape);
    Settle();
    EXPECT_TRUE(StaysOpen(fTekstyUqi)) << "Esc closed the window";
  });
}

struct EditWindow {
  const char* name;
  std::function<TForm*()> window;
};
void PrintTo(const EditWindow& c, std::ostream* os) {
  *os << c.name;
}
const EditWindow kEditWindows[] = {
    {"KeyWindow", [] { return static_cast<TForm*>(OknoEdKlawTow); }},
    {"NewerSettings", [] { return static_cast<TForm*>(fUstawieniaKestrNowa); }},
    {"Ads", [] { return static_cast<TForm*>(fTekstyReklamowe); }},
    {"RingCount", [] { return static_cast<TForm*>(fIlDzw); }},
};

class EscOnAButton : public WindowKeysOnScreen, public ::testing::WithParamInterface<EditWindow> {};

// Esc with a button of a window that holds edits focused closes nothing.
TEST_P(EscOnAButton, ClosesNothing) {
  TForm* w = GetParam().window();
  WhileModal(w, [&] {
    TButton* b = nullptr;
    for (auto* c : w->findChildren<QPushButton*>())
      if (!b && c->isVisible() && c->isEnabled()) b = dynamic_cast<TButton*>(c);
    ASSERT_TRUE(b);
    b->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusOn(b));
    on_screen::PressKey(kEscape);
    Settle();
    EXPECT_TRUE(StaysOpen(w)) << "Esc closed the window";
  });
}

INSTANTIATE_TEST_SUITE_P(EditWindows, EscOnAButton, ::testing::ValuesIn(kEditWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter in the key window's kind list ends the choice and leaves the focus in the definition
// grid: never on a button that reads data over the user's edits.
TEST_F(WindowKeysOnScreen, EnterInTheKindListKeepsTheFocusInTheGrid) {
  constexpr int kDown = 116;
  TExtStringGrid* g = OknoEdKlawTow->esgDefinicja;
  WhileModal(OknoEdKlawTow, [&] {
    OknoEdKlawTow->pcMain->setActivePage(OknoEdKlawTow->tsXeq);
    g->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusOn(g));
    // The kind row is entered by a key, as a user enters it; the grid opens its list there.
    g->FocusCell(1, 0);
    on_screen::PressKey(kDown);
    ASSERT_TRUE(QTest::qWaitFor([g] { return !g->hasFocus() && g->EditMode(); }))
        << "the kind list did not open";
    // The list drops down as the row is entered; the user walks it by keys.
    QComboBox* list = nullptr;
    for (QWidget* f = QApplication::focusWidget(); f && !list; f = f->parentWidget())
      list = qobject_cast<QComboBox*>(f);
    ASSERT_TRUE(list);
    const QString kind = list->currentText();
    on_screen::PressKey(kDown);
    on_screen::PressKey(on_screen::kReturn);
    ASSERT_TRUE(QTest::qWaitFor([list, &kind] { return list->currentText() != kind; }))
        << "Down and Enter chose no other kind";
    const std::string chosen = list->currentText().toStdString();
    Settle();
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f == g || g->isAncestorOf(f))
        << "Enter moved the focus to "
        << (qobject_cast<QPushButton*>(f) ? qobject_cast<QPushButton*>(f)->text().toStdString()
                                          : std::string(f ? f->metaObject()->className() : "none"));
    on_screen::PressKey(on_screen::kReturn);
    Settle();
    EXPECT_TRUE(StaysOpen(OknoEdKlawTow));
    EXPECT_EQ(g->Cells(1, 1), chosen);
    ASSERT_GT(GlobalIndex, 0);
    EXPECT_EQ(
        TablicaTypow.at(TablicaDefinicjiXeq[GlobalARow][GlobalACol][GlobalIndex].RodzajKlawisza),
        chosen)
        << "the chosen kind did not stay in the key level";
  });
}

class ClosedAfterAVisit : public WindowKeysOnScreen,
                          public ::testing::WithParamInterface<on_screen::Elsewhere> {};

// A window closed by its key after the user came back from another program gives the keyboard
// back to the program's main window, not to the other program.
TEST_P(ClosedAfterAVisit, TheMainWindowHasTheKeyboard) {
  ASSERT_TRUE(ShownActive(OknoGlowne));
  WhileModal(fUstawZegar, [&] {
    ASSERT_TRUE(on_screen::AwayAndBack(fUstawZegar, GetParam()));
    on_screen::PressKey(kEscape);
    EXPECT_TRUE(QTest::qWaitFor([] { return !fUstawZegar->isVisible(); }));
  });
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == OknoGlowne; }));
}

INSTANTIATE_TEST_SUITE_P(Elsewhere, ClosedAfterAVisit,
                         ::testing::Values(on_screen::Elsewhere::ForeignWindow),
                         [](const auto& info) {
                           return std::string(on_screen::NameOf(info.param));
                         });
}  // namespace
