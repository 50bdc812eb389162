// The tax-rate dialog under the X server's own input: a rate its check reports is left where the
// user went (by Tab or by a click, which is carried out), the box is shown after the focus has
// moved and once only, Escape closes without a box, and Enter in any rate field presses "Tak".
// With MARBOLINEX_SHOTS naming a directory, the screen with each box and after it is kept there.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/sysutils.h"
#include "settings/ustawkipodatkowe.h"
#include "tests/screen/fake_input.h"
#include "tests/screen/screen_support.h"

namespace {

// The server's key codes on the virtual display's keyboard.
constexpr int kTab = 23;
constexpr int kReturn = 36;
constexpr int kEscape = 9;

void KeepShot(const std::string& name) {
  const char* dir = std::getenv("MARBOLINEX_SHOTS");
  if (!dir || !*dir) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) + "/stawki_" +
                                                       QString::fromStdString(name) + ".png");
}

void PressKey(int code) {
  fake_input::Key(code, true);
  fake_input::Key(code, false);
}

// Each box as it comes up: its text and the dialog's focused control then; the box is answered
// with Enter by the server, as a user would.
class Boxes : public QObject {
 public:
  explicit Boxes(QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
  ~Boxes() override { qApp->removeEventFilter(this); }
  struct Seen {
    std::string text;
    QWidget* focus;
  };
  std::vector<Seen> seen;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* box = qobject_cast<QMessageBox*>(o);
    if (!box || e->type() != QEvent::Show) return false;
    seen.push_back({fromQ(box->text()), dialog_->focusWidget()});
    QPointer<QMessageBox> b = box;
    QTimer::singleShot(0, box, [b] {
      b->activateWindow();
      if (QTest::qWaitFor([&] { return !b || b->isActiveWindow(); }) && b) {
        KeepShot(::testing::UnitTest::GetInstance()->current_test_info()->name() +
                 std::string("_box"));
        PressKey(kReturn);
      } else if (b)
        b->done(0);
    });
    return false;
  }

 private:
  QWidget* dialog_;
};

class StawkiNaEkranie : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (IsSkipped()) return;
    if (!fake_input::Available()) GTEST_SKIP() << "the display has no XTEST";
    DecimalSeparator = ',';
    okno = std::make_unique<TfStawkiPodatkowe>();
    okno->UstawStawki({2300, 800, 500, 0x8000, 0x8000, 0x8000, 0x4000});
    okno->move(100, 100);
    okno->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno->me[0]->hasFocus(); }));
    boxes = std::make_unique<Boxes>(okno.get());
  }
  void TearDown() override {
    boxes.reset();
    okno.reset();
    ScreenTest::TearDown();
  }
  // Waits for one box to come and go; the dialog is active again, as a window manager makes it
  // (the virtual display has none).
  bool boxAnswered() {
    if (!QTest::qWaitFor(
            [&] { return boxes->seen.size() == 1 && !QApplication::activeModalWidget(); }))
      return false;
    okno->activateWindow();
    if (!QTest::qWaitForWindowActive(okno.get())) return false;
    settle();
    KeepShot(::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("_po"));
    return true;
  }
  // Lets the server's input and what it leads to run its course.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      QTest::qWait(0);
      QCoreApplication::processEvents();
    }
  }
  std::unique_ptr<TfStawkiPodatkowe> okno;
  std::unique_ptr<Boxes> boxes;
};

const char kPozaZakresem[] = "Błąd w stawce podatkowej: 99,84 (stawka poza zakresem)";

TEST_F(StawkiNaEkranie, TabLeavesAReportedRateForTheNextControlWithOneBox) {
  okno->me[0]->setTextProp("99,84");
  PressKey(kTab);
  ASSERT_TRUE(boxAnswered());
  settle();
  ASSERT_EQ(boxes->seen.size(), 1u);
  EXPECT_EQ(boxes->seen[0].text, kPozaZakresem);
  EXPECT_EQ(boxes->seen[0].focus, okno->cbR[0]);  // shown after the focus moved
  EXPECT_EQ(okno->focusWidget(), okno->cbR[0]);
  PressKey(kTab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return okno->cbZ[0]->hasFocus(); }));
  settle();
  EXPECT_EQ(boxes->seen.size(), 1u);
  EXPECT_EQ(okno->me[0]->Text(), "99,84");  // the check only informs
}

TEST_F(StawkiNaEkranie, AClickOnAnotherControlLandsAndTheBoxFollows) {
  okno->me[0]->setTextProp("99,84");
  fake_input::MoveTo(okno->cbR[0]->mapToGlobal(QPoint(8, okno->cbR[0]->height() / 2)));
  fake_input::Click(1);
  ASSERT_TRUE(boxAnswered());
  settle();
  ASSERT_EQ(boxes->seen.size(), 1u);
  EXPECT_EQ(boxes->seen[0].text, kPozaZakresem);
  EXPECT_TRUE(okno->cbR[0]->Checked());
  EXPECT_FALSE(okno->me[0]->isVisible());  // "REZERWA" hides the rate's field
  EXPECT_EQ(okno->focusWidget(), okno->cbR[0]);
}

TEST_F(StawkiNaEkranie, EscapeClosesWithoutABox) {
  okno->me[0]->setTextProp("99,84");
  PressKey(kEscape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !okno->isVisible(); }));
  settle();
  EXPECT_TRUE(boxes->seen.empty());
}

TEST_F(StawkiNaEkranie, EnterInEachRateFieldPressesTak) {
  for (int n = 0; n < 7; ++n) {
    SCOPED_TRACE("Stawka " + std::string(1, static_cast<char>('A' + n)));
    for (int k = 0; k < 7; ++k) {
      okno->cbR[k]->setCheckedProp(false);
      okno->cbZ[k]->setCheckedProp(false);
    }
    okno->setModalResult(mrNone);
    okno->me[n]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno->me[n]->hasFocus(); }));
    PressKey(kReturn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno->ModalResult() == mrYes; }));
    EXPECT_EQ(AA, 2300);
    EXPECT_TRUE(boxes->seen.empty());
  }
}

}  // namespace
