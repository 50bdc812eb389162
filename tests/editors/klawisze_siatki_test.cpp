// The key-definition window driven by clicks and keys: choosing keys and their levels, and
// editing a level's definition through the definition grid's editors.
#include <vector>

#include "tests/editors/klawisze_okno_support.h"

namespace {
constexpr RodzinaKlawiatury Xeq = RodzinaKlawiatury::Xeq;
constexpr RodzinaKlawiatury Kestr = RodzinaKlawiatury::Kestr;
constexpr RodzinaKlawiatury Nuvo = RodzinaKlawiatury::Nuvo;

class KlawiszeSiatkiTest : public KlawiszeOknoTestBase {};
}  // namespace

TEST_F(KlawiszeSiatkiTest, OpeningShowsTheFirstKeyOfEachFamily) {
  otworz();
  EXPECT_EQ(o->Caption(), "Edycja klawiszy");
  EXPECT_EQ(o->tsXeq->Caption(), "Xeq");
  EXPECT_EQ(o->tsKestr->Caption(), "Kestr QOZ");
  EXPECT_EQ(o->tsNuvoQoz->Caption(), "Nuvo QOZ/Nuvo QOZ E");
  EXPECT_EQ(definicja(Xeq)->Cells(1, 0), "F1");
  EXPECT_EQ(definicja(Kestr)->Cells(1, 0), "Ą");
  EXPECT_EQ(definicja(Nuvo)->Cells(1, 0), "F1");
  EXPECT_EQ(wiersze(Xeq), (std::vector<std::string>{"KLAWISZ=F1", "TYP=NIEZDEFINIOWANY"}));
  EXPECT_EQ(definicja(Kestr)->ColWidths(0), 170);
  EXPECT_EQ(definicja(Kestr)->ColWidths(1), 220);
  EXPECT_EQ(klawisze(Nuvo)->Cells(1, 1), "F1");
  EXPECT_EQ(klawisze(Xeq)->Cells(1, 6), "");
}

TEST_F(KlawiszeSiatkiTest, ALevelIsChosenFromTheKeysList) {
  otworz();
  wybierzKlawisz(Xeq, 1, 6);
  EXPECT_EQ(wiersze(Xeq), (std::vector<std::string>{"KLAWISZ=", "TYP=NIEZDEFINIOWANY"}));
  kliknij(klawisze(Xeq), 1, 6);
  TGridCombo* c = klawisze(Xeq)->Combobox();
  ASSERT_TRUE(c->isVisible());
  EXPECT_EQ(c->Items().Count(), 1);
  EXPECT_EQ(c->font().pointSize(), 14);
  wybierz(klawisze(Xeq), "X");
  EXPECT_EQ(definicja(Xeq)->Cells(1, 0), "X");
  EXPECT_EQ(GlobalIndex, 2);
}
