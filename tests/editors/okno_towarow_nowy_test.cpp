// A goods item defined in the goods window by typing its name: its row shows what the save
// writes, the same as the row shows after the file is read back, and is painted so at once.
#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include "platform/sysutils.h"
#include "tests/editors/okno_towarow_support.h"

namespace {
// What the grid repaints.
class Malowane : public QObject {
 public:
  QRegion region;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

class GoodsNewRowTest : public GoodsWindowTest {
 protected:
  void SetUp() override {
    GoodsWindowTest::SetUp();
    PojedynczyTowar p = towar(3, "WODA");
    p.Stawka = 3;
    p.Grupa = 7;
    p.MP = 2;
    p.JM = 5;
    p.BLOK = 1;
    p.OP = 1;
    p.Waga = 4;
    p.PLUTowaruZwiazanego = 3;
    wstaw(p);
    okno->WypelnijStringGridTowarami(1, 26);
    okno->sgTowary->viewport()->installEventFilter(&malowane);
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  }
  // The name typed into the row's name cell and entered, as a user does.
  void nazwij(int row, const char* text) {
    okno->sgTowary->setRow(row);
    okno->sgTowary->setCol(K::kNazwa);
    okno->sgTowary->SetFocus();
    for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    QApplication::processEvents();
    malowane.region = QRegion();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // The row's cells after the name that the Enter repainted not.
  std::vector<int> niepomalowane(int row) {
    std::vector<int> k;
    for (int c = K::kStawka; c <= K::kStatus; ++c) {
      const TRect r = okno->sgTowary->CellRect(c, row);
      const QRect q(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
      if (!q.isEmpty() && !malowane.region.contains(q)) k.push_back(c);
    }
    return k;
  }
  Malowane malowane;
  std::vector<std::string> wiersz(int row) const {
    std::vector<std::string> w;
    // The file pads the name with blanks; they do not show.
    for (int c = K::kPLU; c < K::kStatus; ++c) w.push_back(Trim(cell(c, row)));
    return w;
  }
};
}  // namespace

TEST_F(GoodsNewRowTest, ANewRowShowsWhatTheSaveWrites) {
  struct Przypadek {
    const char* opis;
    int wiersz;
    bool znaki34;
  };
  for (const Przypadek& p : {Przypadek{"below an item", 4, false}, Przypadek{"alone", 10, false},
                             Przypadek{"34 characters", 11, true}}) {
    SCOPED_TRACE(p.opis);
    okno->rgDlugoscNazwy->setItemIndex(p.znaki34 ? 1 : 0);
    nazwij(p.wiersz, "chleb");
    ASSERT_EQ(slot(p.wiersz).PLU, p.wiersz);
    EXPECT_EQ(niepomalowane(p.wiersz), std::vector<int>{});
    EXPECT_EQ(cell(K::kStatus, p.wiersz), "DO ZAPISU");
    const std::vector<std::string> pokazany = wiersz(p.wiersz);
    uint16_t ile = 0;
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    EXPECT_EQ(laduj(), 0);
    okno->WypelnijStringGridTowarami(1, 26);
    EXPECT_EQ(pokazany, wiersz(p.wiersz));
  }
  okno->rgDlugoscNazwy->setItemIndex(0);
}
