// Every button of a window can be reached by the mouse on the screens users have: a window the
// screen's area cannot hold with its title bar is shown smaller, its controls scrolled, the
// title bar on the screen; a window that fits stays as it was laid out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <memory>

#include "editors/odrzucony_wpis.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_klaw.h"
#include "editors/s_e_wyb_okno.h"
#include "extgrid/ExtGrid.h"
#include "mainwindow/serwis_00.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/stdctrls.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"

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

// On the common 1366x768 screen without a panel each large window opens whole with its title bar:
// no scrolling, every button and every control of every page in the window as laid out.
TEST_F(OknaNaEkranie, TheLargeWindowsFitA1366x768Screen) {
  auto towary = std::make_unique<TOknoWyborTowaru>(nullptr);
  const QRect ekran(0, 0, 1366, 768);
  SetScreenAreaForTests(ekran);
  // The offscreen windows have no frame: a title bar of 30 pixels and borders of 4 counted.
  const QMargins ramka(4, 30, 4, 4);
  // Every window the program makes as it starts, as laid out.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* f = dynamic_cast<TForm*>(w);
    if (!f) continue;
    const QSize zRamka = f->size().grownBy(ramka);
    EXPECT_TRUE(zRamka.height() <= ekran.height() && zRamka.width() <= ekran.width())
        << f->Name() << " " << zRamka.width() << "x" << zRamka.height();
  }
  for (TForm* okno : {static_cast<TForm*>(OknoEdKlawTow), static_cast<TForm*>(fUstawieniaKestrNowa),
                      static_cast<TForm*>(towary.get()), static_cast<TForm*>(OknoEdGrup),
                      static_cast<TForm*>(OknoGlowne)}) {
    SCOPED_TRACE(okno->Name());
    okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno));
    QApplication::processEvents();
    EXPECT_EQ(okno->findChild<QScrollArea*>(QStringLiteral("marbolinex.scroll")), nullptr);
    const QRect zRamka = okno->geometry().marginsAdded(ramka);
    EXPECT_LE(zRamka.height(), ekran.height());
    EXPECT_LE(zRamka.width(), ekran.width());
    // The page control is no Qt class of its own: it is found among the widgets.
    for (QWidget* pc : okno->findChildren<QWidget*>()) {
      auto* strony = dynamic_cast<TPageControl*>(pc);
      if (!strony || !strony->isVisible()) continue;
      // The pages not shown are laid out as they are turned to: each gets the room under the tabs.
      const QRect obszar(0, 0, strony->width(), strony->height() - strony->TabBar()->height());
      for (int i = 0; i < strony->PageCount(); ++i) {
        QWidget* strona = strony->Pages(i);
        for (QWidget* w : strona->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (w->isHidden()) continue;
          EXPECT_TRUE(obszar.contains(w->geometry()))
              << w->objectName().toStdString() << " below or beside its page " << w->y() << "+"
              << w->height() << " in " << obszar.height();
        }
      }
    }
    for (TButton* b : okno->findChildren<TButton*>()) {
      if (!b->isVisible()) continue;
      EXPECT_TRUE(okno->rect().contains(QRect(b->mapTo(okno, QPoint(0, 0)), b->size())))
          << b->Name();
    }
    okno->hide();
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

namespace {
// The rectangle r of w, in the window's client coordinates, is whole in the part of the window's
// scroll area the user sees (or in the window, when it scrolls nothing).
::testing::AssertionResult Widoczny(QWidget* w, const QRect& r) {
  QWidget* okno = w->window();
  QRect widok = okno->rect();
  if (auto* s = okno->findChild<QScrollArea*>(QStringLiteral("marbolinex.scroll")))
    widok = QRect(s->viewport()->mapTo(okno, QPoint(0, 0)), s->viewport()->size());
  const QRect naOknie(w->mapTo(okno, r.topLeft()), r.size());
  if (widok.contains(naOknie)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << w->objectName().toStdString() << " " << naOknie.x() << "," << naOknie.y() << " "
         << naOknie.width() << "x" << naOknie.height() << " not in the view " << widok.x() << ","
         << widok.y() << " " << widok.width() << "x" << widok.height();
}

QRect BiezacaKomorka(TCustomGrid* g) {
  const TRect c = g->CellRect(g->Col(), g->Row());
  return QRect(c.Left, c.Top, c.Width(), c.Height()).translated(g->viewport()->pos());
}

QRect BiezacaZakladka(TPageControl* p) {
  QTabBar* t = p->TabBar();
  return QRect(t->mapTo(p, t->tabRect(t->currentIndex()).topLeft()),
               t->tabRect(t->currentIndex()).size());
}
}  // namespace

// A control that takes the focus is shown by its part in use, never scrolled to its middle: the
// goods grid's current cell after keys, the current tab of a window that opens on its tabs.
TEST_F(OknaNaEkranie, TheFocusedControlsPartInUseIsInView) {
  for (const QRect& ekran : {QRect(0, 0, 800, 564), QRect(0, 0, 1024, 732)}) {
    SCOPED_TRACE(ekran.width());
    SetScreenAreaForTests(ekran);
    auto towary = std::make_unique<TOknoWyborTowaru>(nullptr);
    towary->show();
    towary->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(towary.get()));
    TCustomGrid* g = towary->sgTowary;
    g->setFocus(Qt::TabFocusReason);
    const auto wSiatce = [g] {
      QWidget* f = QApplication::focusWidget();
      return f == g || g->isAncestorOf(f);
    };
    ASSERT_TRUE(wSiatce()) << (QApplication::focusWidget()
                                   ? QApplication::focusWidget()->metaObject()->className()
                                   : "none");
    EXPECT_TRUE(Widoczny(g, BiezacaKomorka(g)));
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                      Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Home}) {
      QTest::keyClick(QApplication::focusWidget(), k);
      EXPECT_TRUE(Widoczny(g, BiezacaKomorka(g))) << "col " << g->Col() << " row " << g->Row();
    }
    // Home is back on the PLU column: the grid is seen from its left edge.
    EXPECT_TRUE(Widoczny(g, QRect(0, 0, 1, g->height())));
    towary->hide();
  }
  SetScreenAreaForTests(QRect(0, 0, 800, 564));
  for (auto [okno, strony] :
       {std::pair<TForm*, TPageControl*>{OknoEdKlawTow, OknoEdKlawTow->pcMain},
        {fUstawieniaKestrNowa, fUstawieniaKestrNowa->pcKestrNowa}}) {
    SCOPED_TRACE(okno->Name());
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    QApplication::processEvents();
    EXPECT_TRUE(Widoczny(strony, BiezacaZakladka(strony)));
    EXPECT_TRUE(Widoczny(strony, QRect(0, 0, 1, strony->height() / 2)));
    strony->TabBar()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Widoczny(strony, BiezacaZakladka(strony)));
    okno->hide();
  }
}

// The main window's status bar (the connection, the register, the port) stays in view when the
// window scrolls its pages on a screen with a panel (the offscreen windows have no frame: the
// area is the screen's but the panel and a title bar).
TEST_F(OknaNaEkranie, TheMainWindowsStatusBarStaysInView) {
  OknoGlowne->hide();
  SetScreenAreaForTests(QRect(0, 0, 800, 534));
  OknoGlowne->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(OknoGlowne));
  ASSERT_NE(OknoGlowne->findChild<QScrollArea*>(QStringLiteral("marbolinex.scroll")), nullptr);
  const auto pasekWidac = [] {
    TStatusBar* p = OknoGlowne->StatusBar;
    return OknoGlowne->rect().contains(QRect(p->mapTo(OknoGlowne, QPoint(0, 0)), p->size())) &&
           !OknoGlowne->findChild<QScrollArea*>()->isAncestorOf(p);
  };
  EXPECT_TRUE(pasekWidac());
  EXPECT_EQ(OknoGlowne->StatusBar->width(), OknoGlowne->width());
  // The pages above it still reach every button by scrolling.
  OknoGlowne->KlawPolacz->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(Widoczny(OknoGlowne->KlawPolacz, OknoGlowne->KlawPolacz->rect()));
  EXPECT_TRUE(pasekWidac());
  OknoGlowne->hide();
}

// A Tab round through the goods window at 1024x768 ends back in the grid's cell: the window,
// scrolled right for the last buttons, shows the grid from its PLU column again, as the cell and
// the columns before it fit the view together.
TEST_F(OknaNaEkranie, ATabRoundBackIntoTheGridShowsItsFirstColumns) {
  SetScreenAreaForTests(QRect(0, 0, 1024, 768));
  auto towary = std::make_unique<TOknoWyborTowaru>(nullptr);
  towary->show();
  towary->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(towary.get()));
  TCustomGrid* g = towary->sgTowary;
  const auto wSiatce = [g] {
    QWidget* f = QApplication::focusWidget();
    return f == g || g->isAncestorOf(f);
  };
  g->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(wSiatce());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_FALSE(wSiatce());
  int klawiszy = 0;
  for (; !wSiatce() && klawiszy < 50; ++klawiszy)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(wSiatce());
  EXPECT_TRUE(Widoczny(g, BiezacaKomorka(g)));
  EXPECT_TRUE(Widoczny(g, QRect(0, 0, 1, g->height())));
  towary->hide();
}

// With a panel taking the screen's bottom, a refusal's notice beside the goods grid's last column
// stands whole on the screen, at 1024x768 and at 800x600; at 1024x768 every button of the goods
// window is in sight at once, without scrolling the window.
TEST_F(OknaNaEkranie, TheNoticesAndTheGoodsButtonsAreInSightWithAPanel) {
  for (const QRect& ekran : {QRect(0, 0, 1024, 736), QRect(0, 0, 800, 568)}) {
    SCOPED_TRACE(ekran.width());
    SetScreenAreaForTests(ekran);
    auto towary = std::make_unique<TOknoWyborTowaru>(nullptr);
    towary->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(towary.get()));
    QApplication::processEvents();
    if (ekran.width() == 1024) {
      for (TButton* b : towary->findChildren<TButton*>()) {
        if (!b->isVisible()) continue;
        EXPECT_TRUE(Widoczny(b, b->rect())) << b->Name();
      }
    }
    TColStringGrid* g = towary->sgTowary;
    for (const char* tekst :
         {"Cena „1234567890” (PLU 3) nie została przyjęta: cena w groszach to same cyfry, "
          "najwyżej 8.",
          "Wartość „99999999” (NUMER TOWARU) nie została przyjęta: to liczba od 1 do 65279. "
          "Wartość „99999999” (NUMER TOWARU) nie została przyjęta: to liczba od 1 do 65279."}) {
      CloseInputNotices();
      PowiedzOdrzuconyWpis(g, g->ColCount() - 1, 3, tekst);
      QApplication::processEvents();
      QLabel* notka = nullptr;
      for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("marbolinex.inputNotice") && w->isVisible())
          notka = qobject_cast<QLabel*>(w);
      ASSERT_NE(notka, nullptr);
      // The whole text shows: on one line, or wrapped to the notice's width.
      if (notka->wordWrap())
        EXPECT_GE(notka->height(), notka->heightForWidth(notka->width()));
      else
        EXPECT_GE(notka->width(), notka->sizeHint().width());
      EXPECT_TRUE(ekran.contains(notka->geometry()))
          << notka->x() << "," << notka->y() << " " << notka->width() << "x" << notka->height();
    }
    CloseInputNotices();
    towary->hide();
  }
}

// At 1024x768 with a panel the key window scrolls its wide keyboards; defining a Kestr key, the
// focus in its definition, keeps the page's tabs ("Xeq" first) and the whole definition in sight.
TEST_F(OknaNaEkranie, TheKeyWindowsTabsStayInSightWhileAKestrKeyIsDefined) {
  SetScreenAreaForTests(QRect(0, 0, 1024, 736));
  TOknoEdKlawTow* o = OknoEdKlawTow;
  o->pcMain->setActivePage(o->tsKestr);
  o->show();
  o->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  QApplication::processEvents();
  TExtStringGrid* d = o->esgDefinicjaKestr;
  d->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTabBar* t = o->pcMain->TabBar();
  EXPECT_TRUE(Widoczny(t, t->tabRect(0)));
  EXPECT_TRUE(Widoczny(d, d->rect()));
  o->hide();
}
