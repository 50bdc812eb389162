// The key tables of the three keyboards: labels, codes and starting definitions.
#include <gtest/gtest.h>

#include <set>

#include "editors/s_e_klaw_tablice.h"
#include "tests/support/fixture.h"

namespace {
// The tables are global and tests change them, so each test starts from a fresh fill.
class KlawiszeTabliceTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    WypelnijTabliceDefinicjiKlawiszy();
  }
};

// Calls f on every level of all three tables with the family as 0, 1 or 2; the Xeq and Kestr
// tables are indexed row first, the Nuvo one column first.
template <class F>
void DlaKazdegoPoziomu(F&& f) {
  for (auto& w : TablicaDefinicjiXeq)
    for (auto& k : w)
      for (auto& p : k.Poziomy) f(0, p);
  for (auto& w : TablicaDefinicjiKestr)
    for (auto& k : w)
      for (auto& p : k.Poziomy) f(1, p);
  for (auto& c : TablicaDefinicjiNuvoQoz)
    for (auto& k : c)
      for (auto& p : k.Poziomy) f(2, p);
}
}  // namespace

// Each case is a reference into the filled tables; F-key levels use the named code constants, and
// unnamed levels carry code 0.
TEST_F(KlawiszeTabliceTest, LabelsAndCodesOfChosenKeyLevels) {
  struct Przypadek {
    const PojedynczaDefinicjaKlawisza& p;
    const char* Nazwa;
    int Kod;
  } przypadki[] = {
      {TablicaDefinicjiXeq[0][0][1], "F1", KLF1},
      {TablicaDefinicjiXeq[0][0][2], "L+F1", LKLF1},
      {TablicaDefinicjiXeq[0][5][3], "P+F6", RKLF6},
      {TablicaDefinicjiXeq[0][5][4], "L+P+F6", AKLF6},
      {TablicaDefinicjiXeq[2][0][1], "A", 65},
      {TablicaDefinicjiXeq[2][0][2], "Ą", 164},
      {TablicaDefinicjiXeq[2][3][2], "\"", 34},
      {TablicaDefinicjiXeq[5][4][1], "SPC", 32},
      {TablicaDefinicjiXeq[6][1][1], "", 0},
      {TablicaDefinicjiXeq[6][1][2], "X", 88},
      {TablicaDefinicjiXeq[6][3][2], "Ź", 141},
      {TablicaDefinicjiKestr[0][0][1], "", 0},
      {TablicaDefinicjiKestr[0][3][2], "ż", 190},
      {TablicaDefinicjiKestr[1][0][2], "q", 113},
      {TablicaDefinicjiKestr[2][9][2], ":", 58},
      {TablicaDefinicjiKestr[3][9][1], "SPACE", 32},
      {TablicaDefinicjiKestr[3][9][2], "", 0},
      {TablicaDefinicjiKestr[4][3][2], "\"", 34},
      {TablicaDefinicjiNuvoQoz[1][1][1], "F1", KLF1},
      {TablicaDefinicjiNuvoQoz[1][1][2], "SH.+F1", LKLF1},
      {TablicaDefinicjiNuvoQoz[5][2][3], "ALT+F10", RKLF10},
      {TablicaDefinicjiNuvoQoz[5][2][4], "S+A+F10", AKLF10},
      {TablicaDefinicjiNuvoQoz[0][3][3], "ALT+Q", 200},
      {TablicaDefinicjiNuvoQoz[1][3][3], "ALT+W", 201},
      {TablicaDefinicjiNuvoQoz[0][3][4], "", 0},
      {TablicaDefinicjiNuvoQoz[6][4][3], "\"", 34},
      {TablicaDefinicjiNuvoQoz[7][5][1], "SPACJA", 32},
      {TablicaDefinicjiNuvoQoz[7][5][2], "", 0},
      {TablicaDefinicjiNuvoQoz[0][5][4], "ż", 190},
      {TablicaDefinicjiNuvoQoz[11][5][1], ",", 44},
      {TablicaDefinicjiNuvoQoz[10][5][1], "", 0},
  };
  for (const auto& c : przypadki) {
    EXPECT_EQ(c.p.NazwaKlawisza, c.Nazwa);
    EXPECT_EQ(c.p.KodKlawisza, c.Kod) << c.Nazwa;
  }
  // Two code constants pinned by value.
  EXPECT_EQ(RKLF2, 191);
  EXPECT_EQ(AKLF11, 225);
}

// Every level starts undefined with the same defaults; every named level has a name of at most
// seven characters and a non-zero code not repeated within its family.
TEST_F(KlawiszeTabliceTest, NoCodeTwiceWithinAFamilyAndEveryLevelStartsUndefined) {
  std::set<int> kody[3];
  int ile[3] = {};
  DlaKazdegoPoziomu([&](int r, const PojedynczaDefinicjaKlawisza& p) {
    EXPECT_EQ(p.RodzajKlawisza, KL_BRAK);
    EXPECT_EQ(p.PLU, 1);
    EXPECT_EQ(p.Funkcja, 1);
    EXPECT_EQ(p.platnosc, 1);
    EXPECT_TRUE(p.DopuszczacRabatPozycyjny && p.DopuszczacRabatParagonowy);
    EXPECT_FALSE(p.SprzedajPojedynczo || p.WprowadzCene || p.ZakonczParagon);
    // Unnamed levels are checked for defaults only and are left out of the code sets and the
    // counts.
    if (p.NazwaKlawisza.empty()) return;
    EXPECT_LE(p.NazwaKlawisza.size(), 7u);
    EXPECT_NE(p.KodKlawisza, 0) << p.NazwaKlawisza;
    EXPECT_TRUE(kody[r].insert(p.KodKlawisza).second) << r << " " << p.NazwaKlawisza;
    ++ile[r];
  });
  // Xeq: 6 F keys of 4 levels, 24 two-level keys, SPC, X and 2 keys of row 6.
  EXPECT_EQ(ile[0], 24 + 24 * 2 + 3 * 2 + 1 + 1 + 2 * 2);
  // Kestr's named levels: 18 + 20 + 20 + 18 + 1 + 18 = 95. Nuvo's are not counted.
  EXPECT_EQ(ile[1], 9 * 2 + 10 * 2 + 10 * 2 + 9 * 2 + 1 + 9 * 2);
}

// Refilling resets the kind and the goods number, and the label comes back from the starting
// table.
TEST_F(KlawiszeTabliceTest, RefillingBringsBackTheStartingDefinitions) {
  TablicaDefinicjiKestr[2][0][1].RodzajKlawisza = KL_PLU;
  TablicaDefinicjiKestr[2][0][1].PLU = 77;
  WypelnijTabliceDefinicjiKlawiszy();
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].RodzajKlawisza, KL_BRAK);
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].PLU, 1);
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].NazwaKlawisza, "A");
}

// The Nuvo list equals Kestr's, and names in the lists keep their trailing padding.
TEST(KlawiszeListy, FunctionNumbersTranslateBothWays) {
  ASSERT_EQ(ListaFunkcjiXeq.size(), 31u);
  ASSERT_EQ(ListaFunkcjiKestr.size(), 44u);
  EXPECT_EQ(ListaFunkcjiNuvo, ListaFunkcjiKestr);
  EXPECT_EQ(ListaFunkcjiKestr[3], "03 WPŁATA DO KASY");
  EXPECT_EQ(ListaFunkcjiXeq[0], "0 BRAK ");
  EXPECT_EQ(TablicaTypow[KL_PLU], "TOWAR       ");
  EXPECT_EQ(TablicaTypow[KL_FUNKCJA], "FUNKCJA     ");
  EXPECT_EQ(TablicaTypow[KL_NARZUT_KW], "NARZUT KWOTOWY");
  std::set<int> fizyczne;
  // Each of the 44 logical numbers maps to a physical one that maps back to it, and 44 distinct
  // physical values mean no two share one; logical 3 is physical 5.
  for (int l = 0; l <= 43; ++l) {
    const int f = NumerLogicznyNaNumerFizyczny[l];
    EXPECT_EQ(NumerFizycznyNaNumerLogiczny[f], l);
    fizyczne.insert(f);
  }
  EXPECT_EQ(fizyczne.size(), 44u);
  EXPECT_EQ(NumerLogicznyNaNumerFizyczny[3], 5);
}
