// Goods deleted through "ZAKRES DO KASOWANIA" stay deleted: the name editor the range's
// "Zaznacz" opened on a deleted row gives nothing back, neither to the next "ZAPIS do pliku"
// nor to a whole send, also when the user clicks elsewhere before or after the delete.
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "editors/s_e_wyb_plik.h"
#include "platform/sysutils.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {
// When, relative to the delete, a click lands on a grid cell away from the range.
enum class KlikGdzieIndziej { Nie, PrzedKasowaniem, PoKasowaniu };

// od and doPLU bound the range inclusively. nazwa serves both as the instance name and as the
// printed value.
struct ZakresKasowania {
  const char* nazwa;
  int od, doPLU;
  KlikGdzieIndziej klik;
  friend void PrintTo(const ZakresKasowania& z, std::ostream* os) { *os << z.nazwa; }
};

const ZakresKasowania kZakresyKasowania[] = {
    {"Range7to7", 7, 7, KlikGdzieIndziej::Nie},
    {"Range3to7", 3, 7, KlikGdzieIndziej::Nie},
    {"Range7to7ThenAClickElsewhere", 7, 7, KlikGdzieIndziej::PoKasowaniu},
    {"Range3to7ThenAClickElsewhere", 3, 7, KlikGdzieIndziej::PoKasowaniu},
    {"Range7to7AfterAClickElsewhere", 7, 7, KlikGdzieIndziej::PrzedKasowaniem},
};

class KasowanieZakresu : public GoodsTransferTest,
                         public ::testing::WithParamInterface<ZakresKasowania> {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    // Seven goods, in TOWARY.TXT as in the register.
    const char* const nazwy[] = {"MLEKO", "CHLEB",           "SER", "MASLO", "JAJKA",
                                 "WODA",  "MAKA PSZENNA 1KG"};
    // Seven goods are written to TOWARY.TXT and the same lines are stored in the register, so both
    // sides agree before the read.
    std::string towary = "#1\r\n#\r\n#\r\n";
    std::vector<std::string> wKasie;
    for (int plu = 1; plu <= 7; ++plu) {
      std::string linia;
      DopiszLinieTowaru(linia, towar(static_cast<uint16_t>(plu), nazwy[plu - 1]), false);
      towary += linia;
      // This drops the "\r\n" that the file line ends with, because the register's lines are
      // stored without it.
      wKasie.push_back(linia.substr(0, linia.size() - 2));
    }
    writeFile("TOWARY.TXT", towary);
    ASSERT_TRUE(zorpisim::StoreLines("towary", wKasie));
    // The window is shown and activated so that QTest clicks reach its widgets. The wait fails the
    // setup if it never becomes active.
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    kliknij(okno->bOdczytajBaze);
    // PLU 7 in slot 7 confirms the read filled memory. The boxes are then cleared so that each
    // test sees only its own.
    ASSERT_EQ(slot(7).PLU, 7);
    boxes.clear();
  }
  void kliknij(QWidget* przycisk) {
    // processEvents lets the click's queued work finish before anything is checked.
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QApplication::processEvents();
  }
  void kliknijKomorke(int col, int row) {
    // The click lands at the cell's centre, so a rect with Left 10 and Right 90 gives x = 50.
    const TRect r = okno->sgTowary->CellRect(col, row);
    QTest::mouseClick(okno->sgTowary->viewport(), Qt::LeftButton, {},
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    QApplication::processEvents();
  }
  // Both ends are inclusive: a range of 3 to 7 deletes 3, 4, 5, 6 and 7.
  bool usuniety(int plu) const { return plu >= GetParam().od && plu <= GetParam().doPLU; }
  // The goods numbers of the lines a goods file or the register's set holds.
  static std::vector<int> numery(const std::vector<std::string>& linie) {
    std::vector<int> n;
    // Only "$" lines longer than six characters count, with characters 1 to 5 parsed:
    // "$00007\t..." gives 7, and header lines such as "#1" are skipped.
    for (const std::string& l : linie)
      if (l.size() > 6 && l[0] == '$') n.push_back(std::stoi(l.substr(1, 5)));
    return n;
  }
  // The lines of TOWARY.TXT.
  std::vector<std::string> linieFile() {
    std::vector<std::string> l;
    const std::string bajty = readFile("TOWARY.TXT");
    // The file is split on "\r\n" with no empty last piece. "a\r\nb\r\n" gives {"a", "b"}, and
    // text after the last "\r\n" is kept as a final line.
    for (size_t p = 0; p < bajty.size();) {
      const size_t k = bajty.find("\r\n", p);
      l.push_back(bajty.substr(p, k - p));
      if (k == std::string::npos) break;
      p = k + 2;
    }
    return l;
  }
  // The goods outside the range in ascending order, so a range of 3 to 7 leaves {1, 2}.
  std::vector<int> pozostale() const {
    std::vector<int> n;
    for (int plu = 1; plu <= 7; ++plu)
      if (!usuniety(plu)) n.push_back(plu);
    return n;
  }
};
}  // namespace

TEST_P(KasowanieZakresu, TheDeletedGoodsReachNeitherTheFileNorTheRegister) {
  const ZakresKasowania& z = GetParam();
  const int ile = z.doPLU - z.od + 1;
  okno->seOdKasowanie->setValueProp(z.od);
  okno->seDoKasowanie->setValueProp(z.doPLU);
  // SpeedButton1 marks the range, and only the goods inside it may show "DO SKASOWANIA".
  kliknij(okno->SpeedButton1);
  for (int plu = 1; plu <= 7; ++plu)
    EXPECT_EQ(cell(K::kStatus, plu) == "DO SKASOWANIA", usuniety(plu)) << plu;
  if (z.klik == KlikGdzieIndziej::PrzedKasowaniem) kliknijKomorke(K::kCena, 1);
  kliknij(okno->bKasujTowary);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Skasowano " + std::to_string(ile) + " towar(y)");
  if (z.klik == KlikGdzieIndziej::PoKasowaniu) kliknijKomorke(K::kCena, 1);
  // Right after the delete, the file must lack the range, its memory slots must be empty and its
  // name and status cells blank.
  EXPECT_EQ(numery(linieFile()), pozostale());
  for (int plu = z.od; plu <= z.doPLU; ++plu) {
    SCOPED_TRACE(plu);
    EXPECT_EQ(slot(plu).PLU, 0);
    EXPECT_EQ(Trim(cell(K::kNazwa, plu)), "");
    EXPECT_EQ(Trim(cell(K::kStatus, plu)), "");
  }

  boxes.clear();
  // The Yes answers the save's question. With a range of 3 to 7 the box must report 2 goods.
  answers = {IDYES};
  kliknij(okno->bZapiszBaze);
  EXPECT_EQ(boxTexts().back(), std::to_string(7 - ile) + " towar(ów) zapisano");
  EXPECT_EQ(numery(linieFile()), pozostale());

  boxes.clear();
  // A whole send must leave the register's set and the file holding only the remaining goods, with
  // nothing restored from the editor.
  kliknij(okno->bZapisCalkowity);
  EXPECT_EQ(numery(zorpisim::StoredLines("towary")), pozostale())
      << testing::PrintToString(boxTexts());
  EXPECT_EQ(numery(linieFile()), pozostale());
}

INSTANTIATE_TEST_SUITE_P(Zakresy, KasowanieZakresu, ::testing::ValuesIn(kZakresyKasowania),
                         [](const ::testing::TestParamInfo<ZakresKasowania>& i) {
                           return std::string(i.param.nazwa);
                         });
