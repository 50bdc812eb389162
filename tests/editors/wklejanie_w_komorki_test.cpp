// Text pasted into the name cells of the groups and units windows, letters typed as a letter and
// a combining accent, and the cashier message's TAB and line breaks: what the field shows is what
// the save writes and the register gets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "editors/fWiadomosc.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "platform/dateutils.h"
#include "platform/editmenu.h"
#include "platform/grids.h"
#include "settings/fUqi.h"
#include "tests/editors/naglowek_support.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"
#include "zorpi/simcontrol.h"

namespace {

// Each way a paste comes into the focused field.
struct Droga {
  const char* nazwa;
  std::function<void(QWidget*, const QString&)> wnies;
  bool zUwaga;  // told by the notice; a drag is refused while it moves, by its cursor
};

void Upusc(QWidget* pole, const QString& tekst) {
  QMimeData dane;
  dane.setText(tekst);
  QWidget* cel = pole;
  QPoint w(2, pole->height() / 2);
  if (auto* e = qobject_cast<QLineEdit*>(pole)) {
    // Where the caret stands: the drop goes there.
    const int at = e->cursorPosition();
    for (int x = 0; x < e->width(); ++x)
      if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == at) {
        w = QPoint(x, e->height() / 2);
        break;
      }
  } else if (auto* m = qobject_cast<QAbstractScrollArea*>(pole)) {
    cel = m->viewport();
    w = QPoint(cel->width() - 2, cel->height() - 2);  // past the text's end
  }
  QDragEnterEvent wejscie(w, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cel, &wejscie);
  if (!wejscie.isAccepted()) return;
  QDragMoveEvent ruch(w, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cel, &ruch);
  if (!ruch.isAccepted()) return;
  QDropEvent upuszczenie(QPointF(w), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cel, &upuszczenie);
}

const Droga kDrogi[] = {
    {"Ctrl+V",
     [](QWidget* p, const QString& t) {
       QApplication::clipboard()->setText(t);
       QTest::keyClick(p, Qt::Key_V, Qt::ControlModifier);
     },
     true},
    {"Shift+Insert",
     [](QWidget* p, const QString& t) {
       QApplication::clipboard()->setText(t);
       QTest::keyClick(p, Qt::Key_Insert, Qt::ShiftModifier);
     },
     true},
    {"Wklej",
     [](QWidget* p, const QString& t) {
       QApplication::clipboard()->setText(t);
       QMenu* menu = PopupEditMenu(p, p->mapToGlobal(QPoint(5, 5)));
       ASSERT_NE(menu, nullptr);
       for (QAction* a : menu->actions())
         if (a->text().startsWith(QStringLiteral("&Wklej"))) a->trigger();
       menu->close();
       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       // The window active again, as after a menu closes.
       QWidget* okno = p->window();
       okno->activateWindow();
       ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
     },
     true},
    {"upuszczenie", Upusc, false},
};

// Key events carrying each character, as a keyboard layout sends them.
void WpiszZnaki(QWidget* w, const QString& tekst) {
  for (const QChar c : tekst) {
    QWidget* cel = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    const Qt::Key k = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
    QKeyEvent wcisniety(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
    QApplication::sendEvent(cel, &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
    QApplication::sendEvent(cel, &puszczony);
  }
}

std::string Dopelnij(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// A list window's name cell: its grid, width, save and send.
struct Lista {
  const char* nazwa;
  TForm* okno;
  TStringGrid* siatka;
  size_t szerokosc;
  const char* plik;
  const char* zbior;  // the register's data set
  TButton* zapis;
  TButton* doKasy;
};

// A paste into a row's cell: the cell before, where the caret stands, what comes, what the cell
// then holds.
struct Wklejenie {
  const char* opis;
  std::function<std::string(size_t)> przed;
  int kursor;  // -1: the whole text selected, as the editor opens
  std::function<QString(size_t)> wklejany;
  std::function<std::string(size_t)> po;
};

const Wklejenie kWklejenia[] = {
    {"o jeden za dużo", [](size_t) { return std::string(); }, -1,
     [](size_t n) { return QString(static_cast<qsizetype>(n + 1), u'Q'); },
     [](size_t) { return std::string(); }},
    {"o wiele za dużo", [](size_t) { return std::string("AB"); }, -1,
     [](size_t) { return QString(300, u'Y'); }, [](size_t) { return std::string("AB"); }},
    {"pełna komórka, po trzech literach",
     [](size_t n) { return std::string("ABCDEFGHIJKLMNOPQRS").substr(0, n); }, 3,
     [](size_t) { return QStringLiteral("XYZ"); },
     [](size_t n) { return std::string("ABCDEFGHIJKLMNOPQRS").substr(0, n); }},
    {"mieści się przed resztą", [](size_t) { return std::string("AB"); }, 1,
     [](size_t) { return QStringLiteral("XY"); }, [](size_t) { return std::string("AXYB"); }},
    {"tabulator i nowa linia", [](size_t) { return std::string(); }, -1,
     [](size_t) { return QStringLiteral("AB\tCD\nEF"); },
     [](size_t n) { return n < 8 ? std::string() : std::string("AB CD EF"); }},
};

class WklejanieTest : public JednaKasaOknaTest {
 protected:
  static QLineEdit* otworzEdytor(TStringGrid* siatka, int wiersz) {
    return qobject_cast<QLineEdit*>(JednaKasaOknaTest::otworzEdytor(siatka, wiersz));
  }
  std::vector<Lista> listy() {
    return {{"grupy", OknoEdGrup, OknoEdGrup->sgGrupy, 19, "grupa.txt", "grupa",
             OknoEdGrup->KlawZapisz, OknoEdGrup->bZapisDoKasy},
            {"jednostki", OknoEdJednost, OknoEdJednost->sgJedn, 4, "jednost.txt", "jednost",
             OknoEdJednost->KlawZapisz, OknoEdJednost->bZapisDoKasy}};
  }
  // The save's and the send's lines of rows 1, 2 ...: the file's and the register's bytes.
  void zapisIWysylka(const Lista& l, const std::vector<std::string>& nazwy) {
    boxes.clear();
    l.zapis->Click();
    EXPECT_EQ(boxes.size(), 1u);
    const std::string plik = ProgramTest::readFile(l.plik);
    boxes.clear();
    l.doKasy->Click();
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
    const std::vector<std::string> w_kasie = zorpisim::StoredLines(l.zbior);
    ASSERT_GE(w_kasie.size(), nazwy.size());
    for (size_t i = 0; i < nazwy.size(); ++i) {
      const std::string linia =
          "$" + std::to_string(i + 1) + "\t" + Dopelnij(nazwy[i], l.szerokosc);
      EXPECT_NE(plik.find("\r\n" + linia + "\r\n"), std::string::npos) << plik;
      EXPECT_EQ(w_kasie[i], linia);
    }
  }
};

}  // namespace

// Every way a paste comes into a name cell: one that does not fit is refused whole with the
// notice the one-line fields give, one that fits goes in before what follows the caret; the
// cell, the file and the register then hold what the cell showed.
class WklejanieListyTest : public WklejanieTest,
                           public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(WklejanieListyTest, APasteIntoANameCellGoesInWholeOrIsRefusedWithTheNotice) {
  const Lista l = listy()[static_cast<size_t>(std::get<0>(GetParam()))];
  const Droga& d = kDrogi[std::get<1>(GetParam())];
  pokaz(l.okno);
  int wiersz = 0;
  std::vector<std::string> oczekiwane;
  for (const Wklejenie& w : kWklejenia) {
    ++wiersz;
    SCOPED_TRACE(std::string(l.nazwa) + ", " + d.nazwa + ", " + w.opis);
    const std::string przed = w.przed(l.szerokosc);
    l.siatka->setCells(1, wiersz, Dopelnij(przed, l.szerokosc));
    QLineEdit* e = otworzEdytor(l.siatka, wiersz);
    ASSERT_NE(e, nullptr);
    if (w.kursor >= 0) {
      QTest::keyClick(e, Qt::Key_Home);
      for (int i = 0; i < w.kursor; ++i) QTest::keyClick(e, Qt::Key_Right);
    }
    CloseInputNotices();
    const int beepy = beeps();
    d.wnies(e, w.wklejany(l.szerokosc));
    QCoreApplication::processEvents();
    const std::string po = w.po(l.szerokosc);
    if (po == przed && d.zUwaga) {
      const QString uwaga = ShownInputNotice();
      EXPECT_TRUE(uwaga.startsWith(QStringLiteral("Nie wstawiono tekstu"))) << uwaga.toStdString();
      EXPECT_TRUE(uwaga.contains(QStringLiteral("najwyżej %1 zn.").arg(l.szerokosc)))
          << uwaga.toStdString();
      EXPECT_GT(beeps(), beepy);
    }
    EXPECT_TRUE(boxes.empty());
    // A key typed after the refusal reaches the cell.
    QTest::keyClick(l.okno->focusWidget(), Qt::Key_Return);
    l.siatka->setEditorMode(false);
    EXPECT_EQ(l.siatka->Cells(1, wiersz), Dopelnij(po, l.szerokosc));
    oczekiwane.push_back(po);
  }
  SCOPED_TRACE(std::string(l.nazwa) + ", " + d.nazwa);
  zapisIWysylka(l, oczekiwane);
  l.okno->Hide();
}

std::string NazwaListyIDrogi(const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
  static const char* const listy[] = {"Grupy", "Jednostki"};
  static const char* const drogi[] = {"CtrlV", "ShiftInsert", "Wklej", "Upuszczenie"};
  return std::string(listy[std::get<0>(i.param)]) + "_" + drogi[std::get<1>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(ListyIDrogi, WklejanieListyTest,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, 4)),
                         NazwaListyIDrogi);

// Undo after a paste that went in takes back the paste alone; after a refused one it brings
// back nothing.
TEST_F(WklejanieTest, UndoAfterAPasteTakesBackThePasteAlone) {
  pokaz(OknoEdGrup);
  TStringGrid* s = OknoEdGrup->sgGrupy;
  s->setCells(1, 1, Dopelnij("ABCDEFGHIJKLMNOPQRS", 19));
  QLineEdit* e = otworzEdytor(s, 1);
  ASSERT_NE(e, nullptr);
  QTest::keyClick(e, Qt::Key_End);
  QApplication::clipboard()->setText(QStringLiteral("XYZ"));
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(e->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
  QTest::keyClick(e, Qt::Key_Return);
  s->setEditorMode(false);

  s->setCells(1, 2, Dopelnij("AB", 19));
  e = otworzEdytor(s, 2);
  QTest::keyClick(e, Qt::Key_Home);
  QTest::keyClick(e, Qt::Key_Right);
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->displayText().left(5), QStringLiteral("AXYZB"));
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(e->displayText().left(3), QStringLiteral("AB "));
  QTest::keyClick(e, Qt::Key_Return);
  s->setEditorMode(false);
  EXPECT_EQ(s->Cells(1, 2), Dopelnij("AB", 19));
  OknoEdGrup->Hide();
}

// A letter typed or pasted as a letter and a combining accent is the one letter: the field shows
// it and the file and the register get its 852 byte.
class WklejanieLiterTest : public WklejanieTest, public ::testing::WithParamInterface<int> {};

TEST_P(WklejanieLiterTest, ALetterAndItsCombiningAccentAreTheOneLetter) {
  struct Litera {
    const char16_t* wpisane;
    const char* w852;
  };
  const Litera litery[] = {{u"Ke\u0301C",
                            "K\x82"
                            "C"},
                           {u"Z\u0307", "\xBD"}};
  struct Sposob {
    const char* nazwa;
    std::function<void(QWidget*, const QString&)> wnies;
  };
  const Sposob sposoby[] = {{"wpisane", WpiszZnaki},
                            {"Ctrl+V", kDrogi[0].wnies},
                            {"Wklej", kDrogi[2].wnies},
                            {"upuszczenie", Upusc}};
  const Sposob& s = sposoby[GetParam()];
  for (const Lista& l : listy()) {
    pokaz(l.okno);
    std::vector<std::string> nazwy;
    int wiersz = 0;
    for (const Litera& lit : litery) {
      SCOPED_TRACE(std::string(l.nazwa) + ", " + s.nazwa);
      l.siatka->setCells(1, ++wiersz, "");
      QLineEdit* e = otworzEdytor(l.siatka, wiersz);
      ASSERT_NE(e, nullptr);
      CloseInputNotices();
      s.wnies(e, QString::fromUtf16(lit.wpisane));
      QCoreApplication::processEvents();
      EXPECT_EQ(ShownInputNotice(), QString());
      QTest::keyClick(l.okno->focusWidget(), Qt::Key_Return);
      l.siatka->setEditorMode(false);
      nazwy.push_back(lit.w852);
    }
    zapisIWysylka(l, nazwy);
    l.okno->Hide();
  }

  // A header line and the cashier message take the same letters.
  pokaz(o);
  {
    SCOPED_TRACE(std::string("nagłówek, ") + s.nazwa);
    o->EditNag[0]->setTextProp("");
    o->EditNag[0]->SetFocus();
    CloseInputNotices();
    s.wnies(o->EditNag[0], QString::fromUtf16(u"Ke\u0301C"));
    EXPECT_EQ(ShownInputNotice(), QString());
    dialogAnswer = "nagl.txt";
    o->KlawZapisz->Click();
    boxes.clear();
    EXPECT_NE(ProgramTest::readFile("nagl.txt")
                  .find("K\x82"
                        "C"),
              std::string::npos);
  }
  o->Hide();

  // The label-printer texts too (their context menu is their own, of special characters): the
  // file as with the letter set whole.
  pokaz(fTekstyUqi);
  if (std::string(s.nazwa) != "Wklej") {
    SCOPED_TRACE(std::string("teksty UQI, ") + s.nazwa);
    TEdit* e = fTekstyUqi->e1;
    e->setTextProp("KéC");
    fTekstyUqi->KlawZapisz->Click();
    const std::string calaLitera = ProgramTest::readFile("uqitekst.txt");
    e->setTextProp("");
    e->SetFocus();
    CloseInputNotices();
    s.wnies(e, QString::fromUtf16(u"Ke\u0301C"));
    EXPECT_EQ(ShownInputNotice(), QString());
    EXPECT_EQ(e->text(), QString::fromUtf16(u"KéC"));
    fTekstyUqi->KlawZapisz->Click();
    boxes.clear();
    EXPECT_EQ(ProgramTest::readFile("uqitekst.txt"), calaLitera);
  }
  fTekstyUqi->Hide();

  TfWiadomosci* w = fWiadomosci;
  pokaz(w);
  w->cbPoZalogowaniu->setCheckedProp(true);
  {
    SCOPED_TRACE(std::string("wiadomość, ") + s.nazwa);
    w->eWiadomosc->Lines().Clear();
    w->eWiadomosc->setFocus();
    CloseInputNotices();
    s.wnies(w->eWiadomosc, QString::fromUtf16(u"Ke\u0301C"));
    EXPECT_EQ(ShownInputNotice(), QString());
    EXPECT_EQ(w->eWiadomosc->toPlainText(), QString::fromUtf16(u"KéC"));
    boxes.clear();
    w->bZapisDoKasy->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Przesłano wiadomość do kasy"});
    const std::vector<std::string> w_kasie = zorpisim::StoredLines("wiad");
    ASSERT_FALSE(w_kasie.empty());
    EXPECT_EQ(w_kasie.back().substr(w_kasie.back().rfind('\t') + 1), Dopelnij("K\x82"
                                                                              "C",
                                                                              240));
  }
  w->Hide();
}

INSTANTIATE_TEST_SUITE_P(Drogi, WklejanieLiterTest, ::testing::Range(0, 4));

// The cashier message shows a TAB and a line break that come in as the blank the register gets,
// and counts it as sent: a text that fits the register fits the field.
TEST_F(WklejanieTest, TheMessageShowsAndCountsWhatTheRegisterGets) {
  TfWiadomosci* w = fWiadomosci;
  w->dtDate->setDate(EncodeDate(2026, 3, 5));
  w->dtTime->setTime((7 * 60 + 4) / 1440.0);
  pokaz(w);
  w->cbPoZalogowaniu->setCheckedProp(true);
  struct Przypadek {
    const char* opis;
    QString przed;
    QString wnoszone;
    QString widac;
  };
  const QString dlugi(235, u'a');
  const Przypadek przypadki[] = {
      {"tabulator i linie", QStringLiteral("Start "), QStringLiteral("AB\tCD\r\nEF\nGH"),
       QStringLiteral("Start AB CD EF GH")},
      {"do samej granicy", dlugi, QStringLiteral("x\ny\nz\n"), dlugi + QStringLiteral("x y z")},
  };
  for (const Droga& d : kDrogi)
    for (const Przypadek& p : przypadki) {
      SCOPED_TRACE(std::string(d.nazwa) + ", " + p.opis);
      w->eWiadomosc->setPlainText(p.przed);
      w->eWiadomosc->setFocus();
      w->eWiadomosc->moveCursor(QTextCursor::End);
      CloseInputNotices();
      d.wnies(w->eWiadomosc, p.wnoszone);
      EXPECT_EQ(ShownInputNotice(), QString());
      EXPECT_EQ(w->eWiadomosc->toPlainText(), p.widac);
      boxes.clear();
      w->bZapisDoKasy->Click();
      EXPECT_EQ(boxTexts(), std::vector<std::string>{"Przesłano wiadomość do kasy"});
      const std::vector<std::string> w_kasie = zorpisim::StoredLines("wiad");
      ASSERT_FALSE(w_kasie.empty());
      EXPECT_EQ(w_kasie.back().substr(w_kasie.back().rfind('\t') + 1),
                Dopelnij(p.widac.toStdString(), 240));
    }

  // Enter types the blank the register gets.
  w->eWiadomosc->setPlainText(QStringLiteral("AB"));
  w->eWiadomosc->moveCursor(QTextCursor::End);
  QTest::keyClick(w->eWiadomosc, Qt::Key_Return);
  QTest::keyClicks(w->eWiadomosc, "CD");
  EXPECT_EQ(w->eWiadomosc->toPlainText(), QStringLiteral("AB CD"));
  w->Hide();
}
