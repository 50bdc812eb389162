// Text pasted into the goods window's name cell: one that does not fit is refused whole with the
// notice, one that fits goes in before what follows the caret, never over it; a name typed as a
// letter and a combining accent is the one letter. The save writes what the cell showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "editors/s_e_wyb_plik.h"
#include "platform/editmenu.h"
#include "tests/editors/okno_towarow_support.h"
#include "tests/support/input_notice.h"

namespace {

// Drags the text onto the editor and drops it at the caret. It scans x from 0 to the right for the
// first pixel whose cursorPositionAt equals the caret, and uses x=2 if none matches. A refused
// enter or move event ends the drag there, so no drop is sent.
void Upusc(QLineEdit* e, const QString& tekst) {
  QMimeData dane;
  dane.setText(tekst);
  QPoint w(2, e->height() / 2);
  for (int x = 0; x < e->width(); ++x)
    if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == e->cursorPosition()) {
      w = QPoint(x, e->height() / 2);
      break;
    }
  QDragEnterEvent wejscie(w, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e, &wejscie);
  if (!wejscie.isAccepted()) return;
  QDragMoveEvent ruch(w, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e, &ruch);
  if (!ruch.isAccepted()) return;
  QDropEvent upuszczenie(QPointF(w), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e, &upuszczenie);
}

// One way of getting text into the cell: a name for the trace, the action that puts the text in,
// and whether a refusal by this way must show the notice. Only the drop does not.
struct Droga {
  const char* nazwa;
  std::function<void(QLineEdit*, const QString&)> wnies;
  bool zUwaga;
};
// Each of the four ways runs over every case of the first test, in this order.
const Droga kDrogi[] = {
    {"Ctrl+V",
     [](QLineEdit* e, const QString& t) {
       // The clipboard is set before the key, so the paste reads this text and not what an earlier
       // case left.
       QApplication::clipboard()->setText(t);
       QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
     },
     true},
    {"Shift+Insert",
     [](QLineEdit* e, const QString& t) {
       QApplication::clipboard()->setText(t);
       QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
     },
     true},
    {"Wklej",
     [](QLineEdit* e, const QString& t) {
       QApplication::clipboard()->setText(t);
       // Opens the edit menu at (5,5) in the editor and triggers every action whose text starts
       // with "&Wklej".
       QMenu* menu = PopupEditMenu(e, e->mapToGlobal(QPoint(5, 5)));
       ASSERT_NE(menu, nullptr);
       for (QAction* a : menu->actions())
         if (a->text().startsWith(QStringLiteral("&Wklej"))) a->trigger();
       menu->close();
       // Runs the pending deferred deletions now, before the window is made active again.
       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       // The window active again, as after a menu closes.
       QWidget* okno = e->window();
       okno->activateWindow();
       ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
     },
     true},
    {"upuszczenie", Upusc, false},
};

// Pads with spaces, or cuts, to exactly 18 characters, the field width the cell and the save use.
// "WODA" becomes "WODA" followed by 14 spaces.
std::string Dopelnij(std::string s) {
  s.resize(18, ' ');
  return s;
}

class GoodsPasteTest : public GoodsWindowTest {
 protected:
  void SetUp() override {
    GoodsWindowTest::SetUp();
    // Filled and shown before each test, and active, so key clicks reach the window's widgets.
    okno->WypelnijStringGridTowarami(1, 26);
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  }
  // Puts the grid on the row's name cell and opens its editor. Returns the focused widget as a
  // QLineEdit, or null when focus is on anything else; callers assert it is not null.
  QLineEdit* otworz(int row) {
    okno->sgTowary->setRow(row);
    okno->sgTowary->setCol(K::kNazwa);
    okno->sgTowary->SetFocus();
    okno->sgTowary->setEditorMode(true);
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
  }
  void zamknij() {
    // A drop or the menu may leave another window active, so the window is activated before Return
    // commits the edit. Editor mode is then left.
    okno->activateWindow();
    QTest::keyClick(okno->focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    okno->sgTowary->setEditorMode(false);
  }
  // The name the save writes for the item, as TOWARY.TXT holds it.
  std::string zapisanaNazwa(int plu) {
    // Saves the whole base, then looks for the line that starts with "$", the PLU padded to five
    // digits, and a tab. PLU 3 gives "\n$00003\t". It returns the 18 bytes after that. The leading
    // "\n" makes only a line start match.
    uint16_t ile = 0;
    EXPECT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    const std::string plik = readFile("TOWARY.TXT");
    std::string numer = std::to_string(plu);
    numer.insert(0, 5 - numer.size(), '0');
    const std::string poczatek = "$" + numer + "\t";
    const size_t at = plik.find("\n" + poczatek);
    // The marker can never equal a padded name, so a missing line fails the comparison.
    if (at == std::string::npos) return "<brak wiersza>";
    return plik.substr(at + 1 + poczatek.size(), 18);
  }
};

}  // namespace

TEST_F(GoodsPasteTest, APasteIntoTheNameCellGoesInWholeOrIsRefusedWithTheNotice) {
  struct Wklejenie {
    const char* opis;
    const char* przed;
    int kursor;  // -1: the whole name selected, as the editor opens
    QString wklejany;
    const char* po;
  };
  // 19 Q's into an empty name is one over the limit and is refused. 300 Y's leave "WODA". "XYZ"
  // into an 18-character name has no room. "gaz " at caret 5 of the 9-character "WODA 1,5L" gives
  // 13 characters, in capitals, before "1,5L".
  const Wklejenie wklejenia[] = {
      {"o jeden za dużo", "", -1, QString(19, u'Q'), ""},
      {"o wiele za dużo", "WODA", -1, QString(300, u'Y'), "WODA"},
      {"w pełną nazwę", "WODA MINERAL. 1,5L", 4, QStringLiteral("XYZ"), "WODA MINERAL. 1,5L"},
      {"mieści się przed resztą", "WODA 1,5L", 5, QStringLiteral("gaz "), "WODA GAZ 1,5L"},
  };
  for (const Droga& d : kDrogi) {
    // PLU restarts at 1 for each way. wstaw rewrites the item before every case, so cases of the
    // same way get their own PLUs and each way reuses PLUs 1 to 4.
    int plu = 0;
    for (const Wklejenie& w : wklejenia) {
      ++plu;
      SCOPED_TRACE(std::string(d.nazwa) + ", " + w.opis);
      wstaw(towar(static_cast<uint16_t>(plu), w.przed));
      // The grid is refilled so the cell shows the item as just written.
      okno->WypelnijStringGridTowarami(1, 26);
      QLineEdit* e = otworz(plu);
      ASSERT_NE(e, nullptr);
      if (w.kursor >= 0) {
        QTest::keyClick(e, Qt::Key_Home);
        for (int i = 0; i < w.kursor; ++i) QTest::keyClick(e, Qt::Key_Right);
      }
      // Notices are closed first, so one found afterwards came from this paste.
      CloseInputNotices();
      d.wnies(e, w.wklejany);
      QApplication::processEvents();
      // An expected name equal to the old one marks a refusal. The notice is checked only for ways
      // whose Droga says so.
      if (std::string(w.po) == w.przed && d.zUwaga) {
        EXPECT_TRUE(ShownInputNotice().contains(QStringLiteral("najwyżej 18 zn.")))
            << ShownInputNotice().toStdString();
      }
      zamknij();
      EXPECT_EQ(cell(K::kNazwa, plu).substr(0, 18), Dopelnij(w.po));
      // The empty expected name of the first case is not checked against the save.
      if (*w.po) {
        EXPECT_EQ(zapisanaNazwa(plu), Dopelnij(w.po));
      }
    }
  }
}

TEST_F(GoodsPasteTest, ANameTypedAsALetterAndACombiningAccentIsTheOneLetter) {
  wstaw(towar(1, "X"));
  okno->WypelnijStringGridTowarami(1, 26);
  QLineEdit* e = otworz(1);
  ASSERT_NE(e, nullptr);
  CloseInputNotices();
  // Each key event carries one UTF-16 unit: K, e, the combining acute, then C. Key_unknown makes
  // only the text count.
  for (const QChar c : QString::fromUtf16(u"Ke\u0301C")) {
    QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(QApplication::focusWidget(), &wcisniety);
  }
  EXPECT_EQ(ShownInputNotice(), QString());
  zamknij();
  // The name's column makes letters capitals: é is É (852 90).
  EXPECT_EQ(zapisanaNazwa(1), Dopelnij("K\x90"
                                       "C"));
}
