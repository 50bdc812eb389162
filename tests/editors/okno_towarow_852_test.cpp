// The goods the goods window reads from the register are the program's own 852: they load with
// no word on their encoding, in this run and after a restart, and go back to the register byte
// for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "editors/s_e_wyb_plik.h"
#include "tests/editors/okno_towarow_kasa_support.h"
#include "tests/support/inny_przebieg.h"

namespace {

// The load's word alone: nothing on the file's encoding.
const std::string kOdczytano = "1 towar(ów) odczytano z pliku TOWARY.TXT.";

class OknoTowarow852 : public GoodsTransferTest {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  }
  void kliknij(QWidget* przycisk) {
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QApplication::processEvents();
  }
};

}  // namespace

// "ODCZYT bazy z kasy" of a good named "Chuť" (852 9C, as Windows-1250 "Chuś"); then the file
// loaded again after a restart; then "ZAPIS CAŁKOWITY całej bazy do kasy".
TEST_F(OknoTowarow852, TheRegistersGoodsLoadSilentlyAndGoBackByteForByte) {
  std::string linia;
  DopiszLinieTowaru(linia, towar(5, "Chu\x9C"), false);  // the base holds 852 text
  linia.resize(linia.size() - 2);
  ASSERT_TRUE(zorpisim::StoredLines("towary").empty());
  ASSERT_TRUE(zorpisim::StoreLines("towary", {linia}));

  kliknij(okno->bOdczytajZKasy);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kOdczytano});
  EXPECT_EQ(slot(5).Nazwa.str().substr(0, 4), "Chu\x9C");
  const std::string plik = readFile("TOWARY.TXT");

  WInnymPrzebiegu([&] {
    boxes.clear();
    kliknij(okno->bOdczytajBaze);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kOdczytano});
    EXPECT_EQ(slot(5).Nazwa.str().substr(0, 4), "Chu\x9C");
  });

  boxes.clear();
  ASSERT_TRUE(zorpisim::StoreLines("towary", {}));
  kliknij(okno->bZapisCalkowity);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Wysłano do kasy    : 1 towarów\n"
                                                 "Zapisano           : 1 towarów\n"
                                                 "Błędów             : 0 towarów\n"});
  EXPECT_EQ(zorpisim::StoredLines("towary"), std::vector<std::string>{linia});
  EXPECT_EQ(readFile("TOWARY.TXT"), plik);
}
