// A row the goods window shows "DO SKASOWANIA" is the row the delete deletes: leaving its name
// cell unchanged (a click into another row, or the name editor the delete leaves open after an
// error box or a No to its question) keeps the mark, and the delete tried again deletes every
// row shown marked.
#include <QApplication>
#include <QTest>
#include <string>

#include "devicelink/s_nrblad.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {
enum class PrzedPonowieniem { Nic, BladKasy, Nie };

class ZnacznikKasowania : public GoodsTransferTest {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    przygotuj();
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  }
  // Goods 1 to 6, in the window and in TOWARY.TXT, none marked.
  void przygotuj() {
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    std::string towary = "#1\r\n#\r\n#\r\n";
    const char* const nazwy[] = {"MLEKO", "CHLEB", "SER", "MASLO", "JAJA", "WODA"};
    for (int plu = 1; plu <= 6; ++plu) {
      slot(plu) = towar(static_cast<uint16_t>(plu), nazwy[plu - 1]);
      DopiszLinieTowaru(towary, slot(plu), false);
    }
    writeFile("TOWARY.TXT", towary);
    okno->WypelnijStringGridTowarami(1, 26);
  }
  void kliknijKomorke(int col, int row) {
    const TRect r = okno->sgTowary->CellRect(col, row);
    QTest::mouseClick(okno->sgTowary->viewport(), Qt::LeftButton, {},
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    QApplication::processEvents();
  }
  // "ZAKRES DO KASOWANIA" 2 to 4, "Zaznacz".
  void zaznacz() {
    okno->seOdKasowanie->setValueProp(2);
    okno->seDoKasowanie->setValueProp(4);
    QTest::mouseClick(okno->SpeedButton1, Qt::LeftButton);
    QApplication::processEvents();
  }
  void kasuj() {
    QTest::mouseClick(okno->bKasujTowary, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Rows whose status cell says "DO SKASOWANIA" and goods the delete would take.
  std::vector<int> pokazane() const {
    std::vector<int> w;
    for (int plu = 1; plu <= 6; ++plu)
      if (cell(K::kStatus, plu) == "DO SKASOWANIA") w.push_back(plu);
    return w;
  }
  static std::vector<int> oznaczone() {
    std::vector<int> w;
    for (int plu = 1; plu <= 6; ++plu)
      if (slot(plu).DoSkasowania) w.push_back(plu);
    return w;
  }
};
}  // namespace

TEST_F(ZnacznikKasowania, TheRowsShownMarkedAreTheRowsDeleted) {
  const std::vector<int> zakres{2, 3, 4};
  for (PrzedPonowieniem przed :
       {PrzedPonowieniem::Nic, PrzedPonowieniem::BladKasy, PrzedPonowieniem::Nie}) {
    SCOPED_TRACE(static_cast<int>(przed));
    przygotuj();
    zaznacz();
    ASSERT_EQ(pokazane(), zakres);
    if (przed == PrzedPonowieniem::BladKasy) {
      ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(BylTimeoutNadawania), "__KTowar"));
      kasuj();
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes.back().text.find("Skasowano"), std::string::npos);
    } else if (przed == PrzedPonowieniem::Nie) {
      // A file whose last line a Ctrl-Z leaves unread is asked about; No keeps it and the goods.
      const std::string plik = readFile("TOWARY.TXT");
      writeFile("TOWARY.TXT", plik + "\x1A$99999\r\n");
      answers = {IDNO};
      const size_t ile = boxes.size();
      kasuj();
      ASSERT_EQ(boxes.size(), ile + 1);
      writeFile("TOWARY.TXT", plik);
    }
    // The user leaves the name cell unchanged by a click into another row.
    kliknijKomorke(K::kNazwa, 6);
    EXPECT_EQ(pokazane(), zakres);
    EXPECT_EQ(oznaczone(), zakres);
    kasuj();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Skasowano 3 towar(y)");
    for (int plu = 1; plu <= 6; ++plu) EXPECT_EQ(slot(plu).PLU, plu >= 2 && plu <= 4 ? 0 : plu);
    EXPECT_EQ(pokazane(), std::vector<int>{});
  }
}

// A new name takes the mark back, on the screen as for the delete.
TEST_F(ZnacznikKasowania, ANewNameTakesTheMarkBack) {
  zaznacz();
  okno->sgTowary->setRow(3);
  okno->sgTowary->setCol(K::kNazwa);
  okno->sgTowary->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "KEFIR");
  kliknijKomorke(K::kNazwa, 6);
  EXPECT_EQ(pokazane(), (std::vector<int>{2, 4}));
  EXPECT_EQ(oznaczone(), (std::vector<int>{2, 4}));
  EXPECT_EQ(cell(K::kStatus, 3), "DO ZAPISU");
}
