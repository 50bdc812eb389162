// The one-line fields whose text goes to a data file, one of each window: "€", which 852 lacks,
// is refused at the key with the notice and the field keeps its text.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "editors/edycjakartyrab.h"
#include "editors/s_e_przed.h"
#include "settings/s_e_ust_okno.h"
#include "settings/uZmianaHasla.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"

namespace {
// Pairs a trace label with a getter; the getter is called only inside the loop, after `SetUp` has
// created the windows it reaches.
struct PoleOkna {
  const char* opis;
  std::function<QLineEdit*()> pole;
};

// Builds the newer settings window and an older `TOknoEdUstawienia` held in `stare`. `TearDown`
// closes any notices before destroying `stare`.
class PolaDanych852 : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    PrzygotujOknoUstawienKestrNowa();
    stare = std::make_unique<TOknoEdUstawienia>(nullptr);
  }
  void TearDown() override {
    CloseInputNotices();
    stare.reset();
    ProgramTest::TearDown();
  }
  std::unique_ptr<TOknoEdUstawienia> stare;
};

TEST_F(PolaDanych852, ACharacterThe852LacksIsRefusedAtTheKeyInEveryDataField) {
  const PoleOkna pola[] = {
      {"przedrostki", [] { return OknoEdPrzed->meIlosc1; }},
      {"karta rabatowa", [] { return OknoKartaRabatowa->eIdentyfikator; }},
      {"zmiana hasła", [] { return fZmianaHasla->meNowe1; }},
      {"karta w starszym oknie ustawień", [this] { return stare->eIdentyfikator; }},
      {"waluta", [] { return fUstawieniaKestrNowa->eWaluta[1]; }},
      {"nazwa waluty", [] { return fUstawieniaKestrNowa->eNazwaWaluty; }},
      {"przedrostek kodu", [] { return fUstawieniaKestrNowa->I1; }},
      {"nazwa konfiguracji modemu", [] { return fUstawieniaKestrNowa->eNazwaKonfiguracji; }},
  };
  for (const PoleOkna& p : pola) {
    SCOPED_TRACE(p.opis);
    QLineEdit* e = p.pole();
    // Each field's window is shown and activated so that the key events reach a focused edit.
    QWidget* okno = e->window();
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    e->setFocus(Qt::TabFocusReason);
    const QString przed = e->text();
    // Notices are cleared before the key, so `ShownInputNotice` reflects only this key.
    CloseInputNotices();
    // Both the press and the release are sent, as a real keystroke would send them.
    QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"));
    QApplication::sendEvent(e, &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"));
    QApplication::sendEvent(e, &puszczony);
    // The text must be unchanged and the notice must name the character with its code point.
    EXPECT_EQ(e->text().toStdString(), przed.toStdString());
    EXPECT_TRUE(ShownInputNotice().contains(QStringLiteral("„€” (U+20AC)")))
        << ShownInputNotice().toStdString();
    // Hiding the window lets the next field's window become active.
    okno->hide();
  }
}
}  // namespace
