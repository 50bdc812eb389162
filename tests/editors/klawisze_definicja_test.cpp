// What the key window shows and edits for a key level, without the window.
#include <gtest/gtest.h>

#include "editors/s_e_klaw_tablice_definicja.h"
#include "platform/sysutils.h"
#include "tests/support/fixture.h"

namespace {
// Short names for the three families; the tests loop over them and pass them to every table
// helper.
constexpr RodzinaKlawiatury Xeq = RodzinaKlawiatury::Xeq;
constexpr RodzinaKlawiatury Kestr = RodzinaKlawiatury::Kestr;
constexpr RodzinaKlawiatury Nuvo = RodzinaKlawiatury::Nuvo;

class KlawiszeDefinicjaTest : public MarbolTest {
 protected:
  // Refills the key tables before each test, so the cell, level and row checks start from what
  // WypelnijTabliceDefinicjiKlawiszy leaves and not from an earlier test's edits.
  void SetUp() override {
    MarbolTest::SetUp();
    WypelnijTabliceDefinicjiKlawiszy();
  }
};

// Joins header and value as "header=value", so a whole row list compares in one EXPECT_EQ; the
// headers keep their padding spaces, which the expected strings repeat.
std::vector<std::string> Naglowki(const std::vector<WierszDefinicji>& w) {
  std::vector<std::string> n;
  for (const auto& x : w) n.push_back(x.Naglowek + "=" + x.Wartosc);
  return n;
}
}  // namespace

// For each family, every column and row is checked: KomorkaKlawisza must call a cell a key exactly
// when at least one of its levels 1 to IloscPoziomowKlawisza has a non-empty name, and a null
// level counts as no name.
TEST_F(KlawiszeDefinicjaTest, KeyCellsAreExactlyTheCellsWithALabel) {
  for (auto r : {Xeq, Kestr, Nuvo}) {
    int Klawiszy = 0;
    for (int k = 0; k < IloscKolumnKlawiatury(r); ++k)
      for (int w = 0; w < IloscWierszyKlawiatury(r); ++w) {
        bool Nazwa = false;
        for (int p = 1; p <= IloscPoziomowKlawisza(r); ++p)
          if (auto* d = PoziomKlawisza(r, k, w, p); d && !d->NazwaKlawisza.empty()) Nazwa = true;
        EXPECT_EQ(KomorkaKlawisza(r, k, w), Nazwa) << int(r) << " " << k << "," << w;
        Klawiszy += Nazwa;
      }
    // The counted key cells: 37 on Xeq, 48 on Kestr and 48 on Nuvo.
    EXPECT_EQ(Klawiszy, r == Xeq ? 37 : 48) << int(r);
  }
  // Two cells named outright as not keys: Nuvo column 13 row 3 and Xeq column 6 row 0.
  EXPECT_FALSE(KomorkaKlawisza(Nuvo, 13, 3));
  EXPECT_FALSE(KomorkaKlawisza(Xeq, 6, 0));
}

TEST_F(KlawiszeDefinicjaTest, CellTextsAndTheLevelsACellOffers) {
  EXPECT_EQ(TekstKomorkiKlawisza(Xeq, 0, 0), "F1");
  // Xeq column 1 row 6 shows empty text yet offers one level named X; PoziomONazwie gives 2 for
  // that name and 1 for the empty name.
  EXPECT_EQ(TekstKomorkiKlawisza(Xeq, 1, 6), "");
  EXPECT_EQ(TekstKomorkiKlawisza(Kestr, 1, 0), "Ą");
  EXPECT_EQ(TekstKomorkiKlawisza(Nuvo, 1, 1), "F1");
  EXPECT_EQ(NazwyPoziomowKlawisza(Xeq, 1, 6), std::vector<std::string>{"X"});
  EXPECT_EQ(PoziomONazwie(Xeq, 1, 6, "X"), 2);
  EXPECT_EQ(PoziomONazwie(Xeq, 1, 6, ""), 1);
  // Nuvo cells offer three levels and Xeq cells four, named with the L+ and P+ prefixes.
  EXPECT_EQ(NazwyPoziomowKlawisza(Nuvo, 0, 3), (std::vector<std::string>{"Q", "q", "ALT+Q"}));
  EXPECT_EQ(NazwyPoziomowKlawisza(Xeq, 0, 0),
            (std::vector<std::string>{"F1", "L+F1", "P+F1", "L+P+F1"}));
  // A name the cell does not offer gives 0.
  EXPECT_EQ(PoziomONazwie(Kestr, 0, 1, "Z"), 0);
}

// WierszeDefinicji also corrects the level it is given: PLU 0 is shown as 0001 and stored back as
// 1.
TEST_F(KlawiszeDefinicjaTest, RowsOfEachKind) {
  PojedynczaDefinicjaKlawisza d;
  d.RodzajKlawisza = KL_PLU;
  d.PLU = 0;
  d.WprowadzCene = true;
  EXPECT_EQ(
      Naglowki(WierszeDefinicji(Xeq, d)),
      (std::vector<std::string>{"NUMER TOWARU           =0001", "SPRZEDAŻ POJEDYŃCZO    =NIE",
                                "OBOWIĄZEK WPISANIA CENY=TAK", "ZAKOŃCZENIE PARAGONU   =NIE"}));
  EXPECT_EQ(d.PLU, 1);

  // An amount discount has no rows on Xeq; Kestr shows the amount and both permissions, so the
  // flag set false reads NIE and the untouched one TAK.
  d.RodzajKlawisza = KL_RABAT_KW;
  d.kwotarabatu = 250;
  d.DopuszczacRabatParagonowy = false;
  EXPECT_TRUE(WierszeDefinicji(Xeq, d).empty());
  EXPECT_EQ(Naglowki(WierszeDefinicji(Kestr, d)),
            (std::vector<std::string>{"KWOTA RABATU (GR)=250", "RABAT POZYCYJNY =TAK",
                                      "RABAT PARAGONOWY =NIE"}));
  // A percentage markup has one row on Xeq and three on Nuvo, whose second row is the item
  // permission, its header ending in a space.
  d.RodzajKlawisza = KL_NARZUT_PR;
  d.KwotaProcent = 7;
  EXPECT_EQ(Naglowki(WierszeDefinicji(Xeq, d)), std::vector<std::string>{"PROCENT NARZUTU =7"});
  EXPECT_EQ(WierszeDefinicji(Nuvo, d).size(), 3u);
  EXPECT_EQ(WierszeDefinicji(Nuvo, d)[1].Naglowek, "NARZUT POZYCYJNY ");

  // Payment number 0 is stored back as 1, as PLU 0 was.
  d.RodzajKlawisza = KL_PLATNOSC_WA;
  d.platnosc = 0;
  d.kwota = 1200;
  EXPECT_EQ(Naglowki(WierszeDefinicji(Nuvo, d)),
            (std::vector<std::string>{"NUMER PŁATNOŚCI=1", "KWOTA PŁATNOŚCI (GR)=1200"}));
  EXPECT_EQ(d.platnosc, 1);

  // The same stored function 3 reads differently per family: Kestr shows 03 WPŁATA DO KASY, Xeq
  // shows 3 KONIEC ZMIANY KASJERA.
  d.RodzajKlawisza = KL_FUNKCJA;
  d.Funkcja = 3;
  EXPECT_EQ(WierszeDefinicji(Kestr, d)[0].Wartosc, "03 WPŁATA DO KASY");
  EXPECT_EQ(WierszeDefinicji(Xeq, d)[0].Wartosc, "3 KONIEC ZMIANY KASJERA");
}

// Each case gives the editor a row gets: a Spin row carries its Max, a Lista row its item count, a
// Tekst row neither. The PLU row's Max differs per family, and row 3 of a percentage discount is
// Tekst on Xeq but a two-item Lista on Kestr.
TEST_F(KlawiszeDefinicjaTest, EditorsOfTheRows) {
  struct Przypadek {
    RodzinaKlawiatury r;
    TypDefinicji k;
    int Wiersz;
    EdytorWierszaDefinicji::Rodzaj Typ;
    int Max;         // Spin
    size_t Pozycji;  // Lista
  } przypadki[] = {
      {Xeq, KL_PLU, 2, EdytorWierszaDefinicji::Spin, 6143, 0},
      {Kestr, KL_PLU, 2, EdytorWierszaDefinicji::Spin, 65279, 0},
      {Nuvo, KL_PLU, 2, EdytorWierszaDefinicji::Spin, 16384, 0},
      {Xeq, KL_PLU, 5, EdytorWierszaDefinicji::Lista, 0, 2},
      {Xeq, KL_FUNKCJA, 2, EdytorWierszaDefinicji::Lista, 0, 31},
      {Nuvo, KL_FUNKCJA, 2, EdytorWierszaDefinicji::Lista, 0, 44},
      {Xeq, KL_PLATNOSC_ZL, 2, EdytorWierszaDefinicji::Lista, 0, 4},
      {Kestr, KL_PLATNOSC_ZL, 2, EdytorWierszaDefinicji::Lista, 0, 7},
      {Xeq, KL_PLATNOSC_WA, 2, EdytorWierszaDefinicji::Lista, 0, 8},
      {Xeq, KL_PLATNOSC_WA, 3, EdytorWierszaDefinicji::Spin, 999999, 0},
      {Xeq, KL_RABAT_PR, 2, EdytorWierszaDefinicji::Spin, 99, 0},
      {Xeq, KL_RABAT_PR, 3, EdytorWierszaDefinicji::Tekst, 0, 0},
      {Kestr, KL_RABAT_PR, 3, EdytorWierszaDefinicji::Lista, 0, 2},
      {Kestr, KL_NARZUT_KW, 2, EdytorWierszaDefinicji::Spin, 999999, 0},
      {Xeq, KL_NARZUT_KW, 2, EdytorWierszaDefinicji::Tekst, 0, 0},
      {Nuvo, KL_BRAK, 1, EdytorWierszaDefinicji::Lista, 0, 9},
      {Nuvo, KL_PLU, 0, EdytorWierszaDefinicji::Tekst, 0, 0},
  };
  for (const auto& c : przypadki) {
    const auto e = EdytorDefinicji(c.r, c.k, c.Wiersz);
    EXPECT_EQ(e.Typ, c.Typ) << int(c.r) << " " << int(c.k) << " " << c.Wiersz;
    // Max is compared only for Spin rows; the cases give 0 for the others.
    if (c.Typ == EdytorWierszaDefinicji::Spin) {
      EXPECT_EQ(e.Max, c.Max);
    }
    // Spin and Tekst rows must come with no list items.
    EXPECT_EQ(e.Pozycje.size(), c.Pozycji);
  }
  // Kestr's payment list starts at "01"; the Xeq goods row 3 lists NIE before TAK.
  EXPECT_EQ(EdytorDefinicji(Kestr, KL_PLATNOSC_ZL, 2).Pozycje.front(), "01");
  EXPECT_EQ(EdytorDefinicji(Xeq, KL_PLU, 3).Pozycje, (std::vector<std::string>{"NIE", "TAK"}));
}

// ZapiszWartoscDefinicji parses the edited text into the level: a list item's leading number is
// taken, so "05 ZESTAW RAPORTÓW" sets Funkcja to 5.
TEST_F(KlawiszeDefinicjaTest, EditedValuesGoIntoTheLevel) {
  PojedynczaDefinicjaKlawisza d;
  d.RodzajKlawisza = KL_FUNKCJA;
  ZapiszWartoscDefinicji(Kestr, d, 2, "05 ZESTAW RAPORTÓW");
  EXPECT_EQ(d.Funkcja, 5);

  d.RodzajKlawisza = KL_PLATNOSC_ZL;
  ZapiszWartoscDefinicji(Xeq, d, 2, "03");
  // The amount takes values up to 4294967295; empty text and 4294967296 throw EConvertError and
  // leave kwota at its earlier value.
  ZapiszWartoscDefinicji(Xeq, d, 3, "4294967295");
  EXPECT_EQ(d.platnosc, 3);
  EXPECT_EQ(d.kwota, 4294967295u);
  EXPECT_THROW(ZapiszWartoscDefinicji(Xeq, d, 3, ""), EConvertError);
  EXPECT_THROW(ZapiszWartoscDefinicji(Xeq, d, 3, "4294967296"), EConvertError);
  EXPECT_EQ(d.kwota, 4294967295u);

  d.RodzajKlawisza = KL_PLU;
  ZapiszWartoscDefinicji(Nuvo, d, 2, "16384");
  ZapiszWartoscDefinicji(Nuvo, d, 3, "TAK");
  ZapiszWartoscDefinicji(Nuvo, d, 4, "TAK");
  ZapiszWartoscDefinicji(Nuvo, d, 5, "TAK");
  // Rows 3, 4 and 5 set selling singly, entering the price and ending the receipt; writing row 4
  // again with NIE clears only WprowadzCene.
  ZapiszWartoscDefinicji(Nuvo, d, 4, "NIE");
  EXPECT_EQ(d.PLU, 16384);
  EXPECT_TRUE(d.SprzedajPojedynczo && d.ZakonczParagon);
  EXPECT_FALSE(d.WprowadzCene);

  d.RodzajKlawisza = KL_NARZUT_KW;
  // A Kestr amount markup stores its amount in kwotarabatu, as a discount does, and row 3 NIE
  // clears the item permission.
  ZapiszWartoscDefinicji(Kestr, d, 2, "300");
  ZapiszWartoscDefinicji(Kestr, d, 3, "NIE");
  EXPECT_EQ(d.kwotarabatu, 300u);
  EXPECT_FALSE(d.DopuszczacRabatPozycyjny);
  ZapiszWartoscDefinicji(Xeq, d, 4, "NIE");  // Xeq keeps no permissions
  // The NIE written through Xeq left this flag true.
  EXPECT_TRUE(d.DopuszczacRabatParagonowy);
}
