// Every button of a window can be reached by the mouse on the screens users have: a window the
// screen's area cannot hold with its title bar is shown smaller, its controls scrolled, the
// title bar on the screen; a window that fits stays as it was laid out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <memory>

#include "editors/s_e_gru.h"
#include "editors/s_e_klaw.h"
#include "editors/s_e_wyb_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"

namespace {
class OknaNaEkranie : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    przed = ScreenArea();
  }
  void TearDown() override {
    SetScreenAreaForTests(przed);
    ProgramTest::TearDown();
  }
  QRect przed;
};

// Where the user finds the button once the window is scrolled to it, on the screen.
QRect NaEkranie(QWidget* okno, QWidget* b) {
  if (auto* s = okno->findChild<QScrollArea*>(QStringLiteral("marbolinex.scroll")))
    s->ensureWidgetVisible(b, 0, 0);
  const QRect w(b->mapTo(okno, QPoint(0, 0)), b->size());
  // Only a button the window's client area shows whole.
  if (!okno->rect().contains(w)) return QRect();
  return w.translated(okno->geometry().topLeft());
}
}  // namespace

TEST_F(OknaNaEkranie, EveryButtonOfAWindowIsReachableOnCommonScreens) {
  auto towary = std::make_unique<TOknoWyborTowaru>(nullptr);
  struct Okno {
    const char* nazwa;
    TForm* okno;
    bool przyciski;  // every button checked once scrolled to
  };
  const Okno okna[] = {{"Edycja klawiszy", OknoEdKlawTow, true},
                       {"Ustawienia", fUstawieniaKestrNowa, true},
                       {"goods", towary.get(), true},
                       {"groups", OknoEdGrup, true}};
  const QRect ekrany[] = {QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 768), QRect(0, 0, 800, 600)};
  for (const QRect& ekran : ekrany) {
    for (const Okno& o : okna) {
      SCOPED_TRACE(std::string(o.nazwa) + " on " + std::to_string(ekran.width()) + "x" +
                   std::to_string(ekran.height()));
      SetScreenAreaForTests(ekran);
      o.okno->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(o.okno));
      QApplication::processEvents();  // laid out, as before any click of the user
      EXPECT_GE(o.okno->frameGeometry().top(), ekran.top());
      EXPECT_TRUE(ekran.contains(o.okno->frameGeometry()))
          << o.okno->frameGeometry().x() << "," << o.okno->frameGeometry().y() << " "
          << o.okno->frameGeometry().width() << "x" << o.okno->frameGeometry().height();
      int przyciski = 0;
      // The window's own buttons; Qt's own (a tab bar's arrows) move with their control.
      for (TButton* b : o.okno->findChildren<TButton*>()) {
        if (!b->isVisible() || !o.przyciski) continue;
        ++przyciski;
        const QRect r = NaEkranie(o.okno, b);
        EXPECT_TRUE(!r.isEmpty() && ekran.contains(r)) << b->Name();
      }
      EXPECT_TRUE(przyciski > 0 || !o.przyciski);
      o.okno->hide();
    }
  }
}

TEST_F(OknaNaEkranie, AWindowThatFitsStaysAsItWasLaidOut) {
  SetScreenAreaForTests(QRect(0, 0, 1024, 768));
  OknoEdGrup->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(OknoEdGrup));
  EXPECT_EQ(OknoEdGrup->size(), QSize(690, 420));
  EXPECT_EQ(OknoEdGrup->findChild<QScrollArea*>(), nullptr);
  EXPECT_EQ(OknoEdGrup->KlawZapisz->parentWidget(), OknoEdGrup);
  OknoEdGrup->hide();
}
