// A conversion's source cut short by a Ctrl-Z: the load says where, the user is asked whether to
// convert the lines before it (No the default), and the end box never says the result is whole.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editors/fkonwersjaklaw.h"
#include "editors/uKonwersja.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "tests/support/fixture.h"

namespace {

const std::string kNaglowekZrodla = "#1\r\n#\r\n#\r\n";

struct KonwersjaZrodla {
  const char* opis;
  const char* zrodlo;
  const char* pokazana;
  const char* cel;
  std::string przed, po;  // the source's lines before and after its Ctrl-Z
  std::function<void()> uruchom;
  std::string jest, niema;  // what the result holds of the lines before and after
  std::string koniec;       // the end box
};
void PrintTo(const KonwersjaZrodla& k, std::ostream* os) {
  *os << k.opis;
}

std::vector<KonwersjaZrodla> Konwersje() {
  return {
      {"Baza", "TOWARY.TXT", "TOWARY.TXT", "TOWARY2G.TXT",
       "$1\tMLEKO\t1\t2\t0\t1\t0\t590\t150\t0\r\n",
       "$2\tCHLEB\t1\t2\t0\t1\t0\t590\t150\t0\r\n$3\tSER\t1\t2\t0\t1\t0\t590\t150\t0\r\n",
       [] { fKonwersjaBazy->bKonwersja->Click(); }, "MLEKO", "CHLEB",
       "Konwersja bazy zakończona.\rNie przekonwertowano 2 wiersz(y) pliku TOWARY.TXT od wiersza 5 "
       "(znak Ctrl+Z) do końca pliku."},
      {"Klawisze", "KLAWISZ.TXT", "KLAWISZ.TXT", "XEQKLAW.TXT", "$A\t12\r\n", "$B\t5\r\n$C\t6\r\n",
       [] { fKonwersjaklawiszy->bKonwersja->Click(); }, "$65\t1\t12", "$66",
       "Konwersja klawiszy zakończona.\rNie przekonwertowano 2 wiersz(y) pliku KLAWISZ.TXT od "
       "wiersza 5 (znak Ctrl+Z) do końca pliku.\r(uwaga: konwersja nie sprawdza rozmiaru bazy "
       "towarowej)."},
  };
}

class KonwersjeCtrlZTest : public ProgramTest,
                           public ::testing::WithParamInterface<KonwersjaZrodla> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};

}  // namespace

TEST_P(KonwersjeCtrlZTest, ACutSourceIsConvertedOnlyAfterYesAndNeverCalledWhole) {
  const KonwersjaZrodla& k = GetParam();
  writeFile(k.zrodlo, kNaglowekZrodla + k.przed + "\x1A" + k.po);
  const std::string ctrlZ = UnreadLinesText(k.pokazana, 5, 2) + ".";
  const std::string pytanie =
      "Konwersja obejmie tylko wiersze przed znakiem Ctrl+Z.\rCzy mimo to wykonać konwersję?";

  // No: nothing written, no word of success.
  const auto przed = EntriesOf(".");
  answers = {IDOK, IDNO};
  k.uruchom();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{ctrlZ, pytanie}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].flags & 0x0F, MB_YESNO);
  EXPECT_EQ(boxes[1].flags & 0xF00, MB_DEFBUTTON2);
  EXPECT_EQ(EntriesOf("."), przed);

  // Yes: the lines before the Ctrl-Z are converted, and the end box says what was left out.
  boxes.clear();
  answers = {IDOK, IDYES};
  k.uruchom();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{ctrlZ, pytanie, k.koniec}));
  const std::string wynik = readFile(k.cel);
  EXPECT_NE(wynik.find(k.jest), std::string::npos) << wynik;
  EXPECT_EQ(wynik.find(k.niema), std::string::npos) << wynik;
}

INSTANTIATE_TEST_SUITE_P(ObieKonwersje, KonwersjeCtrlZTest, ::testing::ValuesIn(Konwersje()),
                         [](const ::testing::TestParamInfo<KonwersjaZrodla>& i) {
                           return std::string(i.param.opis);
                         });

// The goods conversion's target is a user's file too: one cut by a Ctrl-Z is asked about before
// its backup, and a No leaves it and its backup as they were.
TEST_F(KonwersjeCtrlZTest, ATargetInDoubtIsAskedAboutFirst) {
  writeFile("TOWARY.TXT", kNaglowekZrodla + "$1\tMLEKO\t1\t2\t0\t1\t0\t590\t150\t0\r\n");
  writeFile("TOWARY2G.TXT", kNaglowekZrodla + "$00001\tSTARY\r\n\x1A$00002\tUKRYTY\r\n");
  writeFile("TOWARY2G.TX_", "starsza kopia");
  const auto przed = EntriesOf(".");
  answers = {IDNO};
  fKonwersjaBazy->bKonwersja->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{UnreadLinesText("TOWARY2G.TXT", 5, 1) +
                                                 ".\rZapis usunie je z pliku TOWARY2G.TXT.\rCzy "
                                                 "nadpisać plik TOWARY2G.TXT?"});
  EXPECT_EQ(EntriesOf("."), przed);
}
