// Keys read from the register on one page of the key window are what a save or send from any
// other page writes: the read replaces every family's table, not only the shown one's.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/s_e_klaw_tablice_kasa.h"
#include "platform/textfile.h"
#include "tests/editors/klawisze_okno_support.h"

namespace {
const char* const kKlawiszZKasy = "$65\t1\t123\t0\t1\t0";

class KlawiszeOdczytZKasy : public KlawiszeOknoTestBase,
                            public ::testing::WithParamInterface<RodzinaOkna> {
 protected:
  // The window opened over a file whose key A is none, the register's key A the goods 123.
  void otworzNaStronie(RodzinaKlawiatury r) {
    writeFile("xeqklaw.txt", "#3\r\n#\r\n#\r\n$65\t0\r\n");
    ASSERT_TRUE(zorpisim::StoreLines("xeqklaw", {kKlawiszZKasy}));
    OdczytajDefinicjeKlawiszyDoOkna("xeqklaw.txt");
    otworz(r);
  }
  void kliknijPrzycisk(TButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  static bool maKlawiszZKasy(const std::vector<std::string>& linie) {
    return std::find(linie.begin(), linie.end(), kKlawiszZKasy) != linie.end();
  }
  std::vector<std::string> liniePliku() {
    std::vector<std::string> l;
    EXPECT_TRUE(ReadTextLines("xeqklaw.txt", l));
    return l;
  }
};
}  // namespace

TEST_P(KlawiszeOdczytZKasy, EveryOtherPageSavesAndSendsTheRegistersKeys) {
  const RodzinaKlawiatury czytana = GetParam().r;
  for (const RodzinaOkna& strona : kRodzinyOkna) {
    const RodzinaKlawiatury zapisywana = strona.r;
    if (zapisywana == czytana) continue;
    for (bool doKasy : {false, true}) {
      SCOPED_TRACE(std::string(doKasy ? "sent" : "saved") + " from the page " + strona.nazwa);
      otworzNaStronie(czytana);
      kliknijPrzycisk(o->bOdczytKasa);
      ASSERT_TRUE(maKlawiszZKasy(liniePliku()));
      ASSERT_TRUE(zorpisim::StoreLines("xeqklaw", {"$65\t0"}));
      boxes.clear();
      o->pcMain->setActivePageIndex(static_cast<int>(zapisywana));
      QApplication::processEvents();
      kliknijPrzycisk(doKasy ? o->bZapisKasa : o->bZapisPlik);
      EXPECT_TRUE(maKlawiszZKasy(liniePliku()));
      if (doKasy) {
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{"Zapisano definicje klawiszy do kasy i do pliku."});
        EXPECT_TRUE(maKlawiszZKasy(zorpisim::StoredLines("xeqklaw")));
      } else {
        EXPECT_TRUE(boxes.empty()) << boxTexts().front();
      }
      o->Hide();
      QApplication::processEvents();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ReadOnEachPage, KlawiszeOdczytZKasy, ::testing::ValuesIn(kRodzinyOkna),
                         NazwaRodziny);
