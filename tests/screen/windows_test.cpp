// Message boxes and small windows shown over the main window are painted, not left black.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "platform/forms.h"
#include "platform/messagebox.h"
#include "platform/stdctrls.h"
#include "tests/screen/screen_support.h"

namespace {
// Main window with a fixed frame of 900 by 650 at 60, 60, which the tests use to check that a box
// opened later lies wholly inside it.
class MainWindow : public TForm {
 public:
  MainWindow() {
    setPosition(poDesigned);
    setCaption("MarBOLInex");
    SetBounds(60, 60, 900, 650);
  }
};

// Dialog whose OK button ends the modal loop with mrOk; its two public fields let a test count and
// veto close requests.
class SmallWindow : public TForm {
 public:
  SmallWindow() {
    setCaption("Ilość dzwonków");
    setClientSize(260, 120);
    auto* label = new TLabel(this);
    label->setCaption("Ilość dzwonków modemu kasy");
    label->SetBounds(12, 12, 230, 16);
    Ok = new TButton(this);
    Ok->setCaption("OK");
    Ok->SetBounds(90, 80, 75, 25);
    Ok->setModalResult(mrOk);
  }
  TButton* Ok;
  int closeQueries = 0;
  bool refuseClose = false;
  // Counts every close request and allows it unless refuseClose is set; the modal test expects
  // exactly one request for a single OK click.
  void FormCloseQuery(TObject*, bool& CanClose) override {
    ++closeQueries;
    CanClose = !refuseClose;
  }
};

class WindowsOverMainWindow : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A skipped test gets no main window, and TearDown then resets an empty pointer.
    if (IsSkipped()) return;
    main_ = std::make_unique<MainWindow>();
    main_->Show();
    // Each test starts only after the main window has been painted, so a box shown over it is
    // never judged against an unpainted background.
    ASSERT_TRUE(WaitUntilPainted(*main_));
  }
  void TearDown() override {
    // The main window goes before the base TearDown runs.
    main_.reset();
    ScreenTest::TearDown();
  }
  std::unique_ptr<MainWindow> main_;
};
}  // namespace

TEST_F(WindowsOverMainWindow, MessageBoxIsPaintedAndAnswered) {
  bool painted = false;
  bool inside = false;
  // The checks run inside this callback because the box exists only while it is modal; once the
  // click closes it, MessageBoxPoint returns.
  WhenModal([&](QWidget& box) {
    painted = WaitUntilPainted(box);
    inside = main_->frameGeometry().contains(box.frameGeometry());
    auto* mb = qobject_cast<QMessageBox*>(&box);
    ASSERT_NE(mb, nullptr);
    // The first button in the box's list is clicked, and the test expects that click to answer
    // IDOK.
    QTest::mouseClick(mb->buttons().front(), Qt::LeftButton);
  });
  const int answer =
      MessageBoxPoint({"Ostrzeżenie", "!!! FISKALIZACJA JEST OPERACJĄ NIEODWRACALNĄ !!!",
                       MB_OKCANCEL | MB_ICONWARNING});
  EXPECT_TRUE(inside) << "the box should lie wholly over the main window";
  EXPECT_TRUE(painted) << "the box stayed unpainted";
  EXPECT_EQ(answer, IDOK);
}

TEST_F(WindowsOverMainWindow, SmallModalWindowIsPaintedAndEndsWithItsButtonsResult) {
  SmallWindow w;
  bool painted = false;
  bool inside = false;
  bool mainBlocked = false;
  WhenModal([&](QWidget& modal) {
    // The modal widget must be this form itself, not a wrapper created around it.
    ASSERT_EQ(&modal, &w);
    painted = WaitUntilPainted(w);
    inside = main_->frameGeometry().contains(w.frameGeometry());
    // Activation reaches the window through the X server; on a loaded machine it comes later.
    (void)QTest::qWaitForWindowActive(&w);
    // Blocking is judged after activation: the form must be the application's modal widget and the
    // main window must have lost its active state.
    mainBlocked = QApplication::activeModalWidget() == &w && !main_->isActiveWindow();
    QTest::mouseClick(w.Ok, Qt::LeftButton);
  });
  EXPECT_EQ(w.ShowModal(), mrOk);
  EXPECT_TRUE(inside);
  EXPECT_TRUE(painted) << "the window stayed unpainted";
  EXPECT_TRUE(mainBlocked) << "the main window should wait while the window is open";
  // Ending the loop through the button's modal result asks FormCloseQuery once, with refuseClose
  // left false.
  EXPECT_EQ(w.closeQueries, 1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.isModal());
}

TEST_F(WindowsOverMainWindow, AWindowWithoutATitleShowsABlankTitleBar) {
  SmallWindow w;
  w.setCaption("");
  QString title;
  WhenModal([&](QWidget& modal) {
    // The window system names a window of empty title after the program's file.
    title = modal.windowHandle()->title();
    // Setting the modal result ends the loop without a click, so ShowModal returns.
    w.setModalResult(mrCancel);
  });
  w.ShowModal();
  EXPECT_FALSE(title.isEmpty());
  // A title made only of blanks passes this check; an empty title or any visible text fails.
  EXPECT_TRUE(title.trimmed().isEmpty()) << title.toStdString();
  EXPECT_EQ(w.Caption(), "");
}
