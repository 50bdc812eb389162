// The key-definition window driven by clicks and keys: choosing keys and their levels, and
// editing a level's definition through the definition grid's editors.
#include <vector>

#include "editors/s_e_klaw_rysunki.h"
#include "platform/canvas.h"
#include "tests/editors/klawisze_okno_support.h"

namespace {
// Short names for the three families the tests address.
constexpr RodzinaKlawiatury Xeq = RodzinaKlawiatury::Xeq;
constexpr RodzinaKlawiatury Kestr = RodzinaKlawiatury::Kestr;
constexpr RodzinaKlawiatury Nuvo = RodzinaKlawiatury::Nuvo;

class KlawiszeSiatkiTest : public KlawiszeOknoTestBase {};
}  // namespace

// Each page opens on its first key: "Ą" heads Kestr while the others start at F1, and Xeq's cell
// 1,6 has no label because its level 1 is unnamed.
TEST_F(KlawiszeSiatkiTest, OpeningShowsTheFirstKeyOfEachFamily) {
  otworz();
  EXPECT_EQ(o->Caption(), "Edycja klawiszy");
  EXPECT_EQ(o->tsXeq->Caption(), "Xeq");
  EXPECT_EQ(o->tsKestr->Caption(), "Kestr QOZ");
  EXPECT_EQ(o->tsNuvoQoz->Caption(), "Nuvo QOZ/Nuvo QOZ E");
  EXPECT_EQ(definicja(Xeq)->Cells(1, 0), "F1");
  EXPECT_EQ(definicja(Kestr)->Cells(1, 0), "Ą");
  EXPECT_EQ(definicja(Nuvo)->Cells(1, 0), "F1");
  // An undefined level shows only the key and type rows.
  EXPECT_EQ(wiersze(Xeq), (std::vector<std::string>{"KLAWISZ=F1", "TYP=NIEZDEFINIOWANY"}));
  EXPECT_EQ(definicja(Kestr)->ColWidths(0), 170);
  EXPECT_EQ(definicja(Kestr)->ColWidths(1), 220);
  EXPECT_EQ(klawisze(Nuvo)->Cells(1, 1), "F1");
  EXPECT_EQ(klawisze(Xeq)->Cells(1, 6), "");
}

// Xeq's cell 1,6 has an unnamed level 1, so selecting it shows an empty key name; a second click
// opens the level list, which holds only the one named level, X.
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
  // X is level 2 of that cell, and GlobalIndex holds that number after the choice.
  EXPECT_EQ(GlobalIndex, 2);
}

// Level 1 of key A is preset to goods so a later edit of level 2 can be told apart from it.
TEST_F(KlawiszeSiatkiTest, APickedLevelIsTheOneTheDefinitionGridEdits) {
  TablicaDefinicjiXeq[2][0][1].RodzajKlawisza = KL_PLU;
  otworz();
  wybierzKlawisz(Xeq, 0, 2);
  EXPECT_EQ(definicja(Xeq)->Cells(1, 1), TablicaTypow[KL_PLU]);
  kliknij(klawisze(Xeq), 0, 2);
  // Ą is level 2 of key A: choosing it switches the grid to that level, which starts undefined.
  wybierz(klawisze(Xeq), "Ą");
  EXPECT_EQ(wiersze(Xeq), (std::vector<std::string>{"KLAWISZ=Ą", "TYP=NIEZDEFINIOWANY"}));
  wybierzRodzaj(Xeq, KL_FUNKCJA);
  EXPECT_EQ(TablicaDefinicjiXeq[2][0][2].RodzajKlawisza, KL_FUNKCJA);
  EXPECT_EQ(TablicaDefinicjiXeq[2][0][1].RodzajKlawisza, KL_PLU) << "level 1 keeps its kind";
}

namespace {
struct NieKlawisz {
  const char* nazwa;
  RodzinaKlawiatury r;
  int kol, wiersz;
  friend void PrintTo(const NieKlawisz& n, std::ostream* os) { *os << n.nazwa; }
};

class KlawiszeNieKlawiszTest : public KlawiszeOknoTestBase,
                               public ::testing::WithParamInterface<NieKlawisz> {};
}  // namespace

// On a key cell the first click would select it and the second would open its level list; on a
// cell without a key neither may happen.
TEST_P(KlawiszeNieKlawiszTest, ACellWithoutAKeyCanBeNeitherChosenNorEdited) {
  const NieKlawisz& n = GetParam();
  otworz(n.r);
  TExtStringGrid* k = klawisze(n.r);
  const TGridCoord przed{k->Col(), k->Row()};
  const std::string etykieta = definicja(n.r)->Cells(1, 0);
  kliknij(k, n.kol, n.wiersz);
  kliknij(k, n.kol, n.wiersz);
  EXPECT_EQ((TGridCoord{k->Col(), k->Row()}), przed);
  EXPECT_FALSE(k->Combobox()->isVisible());
  EXPECT_EQ(definicja(n.r)->Cells(1, 0), etykieta);
}

// Each name labels its test instance; the coordinates are column, then row.
INSTANTIATE_TEST_SUITE_P(Cells, KlawiszeNieKlawiszTest,
                         ::testing::Values(NieKlawisz{"XeqBottomLeft", Xeq, 0, 6},
                                           NieKlawisz{"XeqUnderSpace", Xeq, 4, 6},
                                           NieKlawisz{"KestrPaperFeed", Kestr, 0, 0},
                                           NieKlawisz{"KestrShift", Kestr, 9, 4},
                                           NieKlawisz{"NuvoTopRow", Nuvo, 3, 0},
                                           NieKlawisz{"NuvoColumn8", Nuvo, 8, 3},
                                           NieKlawisz{"NuvoCell10x5", Nuvo, 10, 5},
                                           NieKlawisz{"NuvoColumn12", Nuvo, 12, 4}),
                         [](const ::testing::TestParamInfo<NieKlawisz>& i) {
                           return std::string(i.param.nazwa);
                         });

namespace {
class KlawiszeRodzinyTest : public KlawiszeOknoTestBase,
                            public ::testing::WithParamInterface<RodzinaOkna> {
 protected:
  PojedynczaDefinicjaKlawisza& poziomA() {
    return *PoziomKlawisza(GetParam().r, GetParam().kolA, GetParam().wierszA, 1);
  }
};
}  // namespace

// PLU starts at 0 so the test shows that choosing the goods kind lifts it to 1, shown as "0001".
TEST_P(KlawiszeRodzinyTest, AGoodsKeyIsDefinedThroughTheEditors) {
  const RodzinaOkna& p = GetParam();
  poziomA().PLU = 0;
  otworz(p.r);
  wybierzKlawisz(p.r, p.kolA, p.wierszA);
  EXPECT_EQ(definicja(p.r)->Cells(1, 0), "A");
  wybierzRodzaj(p.r, KL_PLU);
  EXPECT_EQ(wiersze(p.r), (std::vector<std::string>{
                              "KLAWISZ=A", "TYP=" + TablicaTypow[KL_PLU],
                              "NUMER TOWARU           =0001", "SPRZEDAŻ POJEDYŃCZO    =NIE",
                              "OBOWIĄZEK WPISANIA CENY=NIE", "ZAKOŃCZENIE PARAGONU   =NIE"}));
  // The grid's height fits its six rows, each its default height plus 2.
  EXPECT_EQ(definicja(p.r)->Height(), 6 * (definicja(p.r)->GetDefRowHeightEx() + 2));
  EXPECT_EQ(poziomA().RodzajKlawisza, KL_PLU);
  EXPECT_EQ(poziomA().PLU, 1);

  // selectAll makes the typed digits replace the shown number; Return commits them to the table.
  kliknij(definicja(p.r), 1, 2);
  ASSERT_TRUE(definicja(p.r)->SpinEdit()->isVisible());
  definicja(p.r)->SpinEdit()->selectAll();
  pisz("123");
  klawisz(Qt::Key_Return);
  EXPECT_EQ(poziomA().PLU, 123);
  kliknij(definicja(p.r), 1, 4);
  wybierz(definicja(p.r), "TAK");
  EXPECT_TRUE(poziomA().WprowadzCene);
  // Only the edited row changes: the single-sale switch keeps its NIE.
  EXPECT_FALSE(poziomA().SprzedajPojedynczo);
  EXPECT_TRUE(boxes.empty());
}

// The spin editor runs from 1 to the family's maxPlu; Home and PageUp must carry the preset 7 up
// to that limit and no further, and Return stores it in both the table and the cell.
TEST_P(KlawiszeRodzinyTest, TheGoodsNumberStopsAtTheFamilysLimit) {
  const RodzinaOkna& p = GetParam();
  poziomA().RodzajKlawisza = KL_PLU;
  poziomA().PLU = 7;
  otworz(p.r);
  wybierzKlawisz(p.r, p.kolA, p.wierszA);
  kliknij(definicja(p.r), 1, 2);
  TGridSpin* s = definicja(p.r)->SpinEdit();
  ASSERT_TRUE(s->isVisible());
  EXPECT_EQ(s->MaxValue(), p.maxPlu);
  EXPECT_EQ(s->MinValue(), 1);
  klawisz(Qt::Key_Home);
  klawisz(Qt::Key_PageUp);
  klawisz(Qt::Key_Return);
  EXPECT_EQ(poziomA().PLU, p.maxPlu);
  EXPECT_EQ(definicja(p.r)->Cells(1, 2), std::to_string(p.maxPlu));
}

// Payment 2 is shown as "2", not in the list's two-digit form; opening the list and leaving it
// with Escape must keep 2, while picking "03" stores 3 and leaves the amount alone.
TEST_P(KlawiszeRodzinyTest, APaymentNumberOutsideTheListIsKeptWhenTheListIsOnlyOpened) {
  const RodzinaOkna& p = GetParam();
  poziomA().RodzajKlawisza = KL_PLATNOSC_ZL;
  poziomA().platnosc = 2;
  poziomA().kwota = 500;
  otworz(p.r);
  wybierzKlawisz(p.r, p.kolA, p.wierszA);
  EXPECT_EQ(definicja(p.r)->Cells(1, 2), "2");
  EXPECT_EQ(definicja(p.r)->Cells(1, 3), "500");
  kliknij(definicja(p.r), 1, 2);
  TGridCombo* c = definicja(p.r)->Combobox();
  ASSERT_TRUE(c->isVisible());
  EXPECT_EQ(c->Items().Get(0), "01");
  // The payment list is shorter on Xeq: 4 entries against 7.
  EXPECT_EQ(c->Items().Count(), p.r == RodzinaKlawiatury::Xeq ? 4 : 7);
  klawisz(Qt::Key_Escape);
  kliknij(definicja(p.r), 1, 3);
  EXPECT_EQ(definicja(p.r)->Cells(1, 2), "2");
  EXPECT_EQ(poziomA().platnosc, 2);
  kliknij(definicja(p.r), 1, 2);
  wybierz(definicja(p.r), "03");
  EXPECT_EQ(poziomA().platnosc, 3);
  EXPECT_EQ(poziomA().kwota, 500u);
}

INSTANTIATE_TEST_SUITE_P(Families, KlawiszeRodzinyTest, ::testing::ValuesIn(kRodzinyOkna),
                         NazwaRodziny);

// The Kestr amount discount adds an amount row and two switches; the same kind on Xeq shows only
// the key and type rows.
TEST_F(KlawiszeSiatkiTest, AnAmountDiscountHasItsRowsOnTheNewerFamiliesOnly) {
  otworz(Kestr);
  wybierzKlawisz(Kestr, 0, 2);
  wybierzRodzaj(Kestr, KL_RABAT_KW);
  EXPECT_EQ(wiersze(Kestr),
            (std::vector<std::string>{"KLAWISZ=A", "TYP=RABAT KWOTOWY", "KWOTA RABATU (GR)=0",
                                      "RABAT POZYCYJNY =TAK", "RABAT PARAGONOWY =TAK"}));
  kliknij(definicja(Kestr), 1, 4);
  wybierz(definicja(Kestr), "NIE");
  EXPECT_FALSE(TablicaDefinicjiKestr[2][0][1].DopuszczacRabatParagonowy);

  // The page change is processed before the Xeq helpers act on that page.
  o->pcMain->setActivePageIndex(0);
  QApplication::processEvents();
  wybierzKlawisz(Xeq, 0, 2);
  wybierzRodzaj(Xeq, KL_RABAT_KW);
  EXPECT_EQ(wiersze(Xeq), (std::vector<std::string>{"KLAWISZ=A", "TYP=RABAT KWOTOWY"}));
}

// Function 3 is shown by its list name; the list holds all 44 Kestr functions, and picking "05
// ZESTAW RAPORTÓW" stores its list number 5.
TEST_F(KlawiszeSiatkiTest, AFunctionIsShownAndChosenByItsName) {
  TablicaDefinicjiKestr[2][0][1].RodzajKlawisza = KL_FUNKCJA;
  TablicaDefinicjiKestr[2][0][1].Funkcja = 3;
  otworz(Kestr);
  wybierzKlawisz(Kestr, 0, 2);
  EXPECT_EQ(definicja(Kestr)->Cells(1, 2), "03 WPŁATA DO KASY");
  kliknij(definicja(Kestr), 1, 2);
  EXPECT_EQ(definicja(Kestr)->Combobox()->Items().Count(), 44);
  wybierz(definicja(Kestr), "05 ZESTAW RAPORTÓW");
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].Funkcja, 5);
}

// Key faces are drawn into the background bitmap, which sits at BackGround.Left/Top, so a cell
// point minus that offset is its bitmap pixel: a cell at 40,30 with an offset of 2,2 is sampled at
// 46,36.
TEST_F(KlawiszeSiatkiTest, EachKeyIsDrawnUnderItsCell) {
  otworz();
  for (auto r : {Xeq, Kestr, Nuvo}) {
    TExtStringGrid* k = klawisze(r);
    TBitmap& b = k->BackGround.Bitmap;
    const TPoint Przes{k->BackGround.Left, k->BackGround.Top};
    EXPECT_EQ(k->BackGround.Display, bdFixed);
    EXPECT_EQ(k->BackGround.Cells, bcAll);
    for (int c = 0; c < k->ColCount(); ++c)
      for (int w = 0; w < k->RowCount(); ++w) {
        const TRect p = k->CellRect(c, w);
        ASSERT_LT(p.Right, k->Width()) << "every cell shows whole";
        ASSERT_LT(p.Bottom, k->Height());
        // Near the corner of the key face, away from its labels.
        const TColor Lico = b.Canvas()->Pixels(p.Left + 8 - Przes.X, p.Top + 8 - Przes.Y);
        // Cells with a key are painted in the key or function-key colour, cells without one in the
        // inactive colour.
        if (KomorkaKlawisza(r, c, w))
          EXPECT_TRUE(Lico == KolorKlawisza || Lico == KolorFunkcyjnego)
              << int(r) << " " << c << "," << w << " " << std::hex << Lico;
        else
          EXPECT_EQ(Lico, KolorNieczynnego) << int(r) << " " << c << "," << w;
      }
  }
}
// The first click drops the type list; Down then Return picks the entry after NIEZDEFINIOWANY, the
// goods kind, and the combo, edit mode and edit frame must all close.
TEST_F(KlawiszeSiatkiTest, AChoiceFromTheDroppedListEndsTheEdit) {
  otworz();
  kliknij(definicja(Xeq), 1, 1);
  TGridCombo* c = definicja(Xeq)->Combobox();
  ASSERT_TRUE(c->view()->isVisible()) << "the list drops on the first click";
  klawisz(Qt::Key_Down);
  klawisz(Qt::Key_Return);
  EXPECT_FALSE(c->isVisible());
  EXPECT_FALSE(definicja(Xeq)->EditMode());
  EXPECT_FALSE(definicja(Xeq)->Editing()) << "no edit frame is left over the cell";
  EXPECT_EQ(definicja(Xeq)->Cells(1, 1), TablicaTypow[KL_PLU]);
  // Row 0, column 0, level 1 is Xeq's F1 key, the one selected at opening.
  EXPECT_EQ(TablicaDefinicjiXeq[0][0][1].RodzajKlawisza, KL_PLU);
}

// Reading the file while Kestr's A is selected must refresh the shown rows at once, without
// choosing the key again.
TEST_F(KlawiszeSiatkiTest, ReadingTheFileShowsTheChosenKeyAsReadAtOnce) {
  otworz(Kestr);
  wybierzKlawisz(Kestr, 0, 2);
  writeFile("xeqklaw.txt", "#3\r\n#\r\n#\r\n$65\t5\t0\t250\t0\t1\r\n");
  o->bOdczytPlik->Click();
  EXPECT_EQ(wiersze(Kestr),
            (std::vector<std::string>{"KLAWISZ=A", "TYP=RABAT KWOTOWY", "KWOTA RABATU (GR)=250",
                                      "RABAT POZYCYJNY =NIE", "RABAT PARAGONOWY =TAK"}));
  EXPECT_TRUE(boxes.empty());
}

// A number typed but not committed with Return is kept both when another key is chosen and when
// the file is saved; the saved line carries 78.
TEST_F(KlawiszeSiatkiTest, ATypedNumberLeftWithoutEnterIsKept) {
  TablicaDefinicjiXeq[2][0][1].RodzajKlawisza = KL_PLU;
  otworz();
  wybierzKlawisz(Xeq, 0, 2);
  kliknij(definicja(Xeq), 1, 2);
  definicja(Xeq)->SpinEdit()->selectAll();
  pisz("77");
  wybierzKlawisz(Xeq, 1, 2);
  EXPECT_EQ(TablicaDefinicjiXeq[2][0][1].PLU, 77);

  wybierzKlawisz(Xeq, 0, 2);
  kliknij(definicja(Xeq), 1, 2);
  definicja(Xeq)->SpinEdit()->selectAll();
  pisz("78");
  o->bZapisPlik->Click();
  EXPECT_EQ(TablicaDefinicjiXeq[2][0][1].PLU, 78);
  EXPECT_NE(readFile("xeqklaw.txt").find("\r\n$65\t1\t78\t0\t0\t0\r\n"), std::string::npos);
}
