// The newer settings window's loads that stop at a line in the wrong form: the box names that
// line of this read, never what an older library call left in raport.txt.
#include "devicelink/s_nrblad.h"
#include "gridbase/FloatSpinEdit.h"
#include "platform/fileutils.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "settings/ustawieniakestrnowa_waluty.h"
#include "tests/settings/ustawienia_support.h"

namespace {

using BledneWiersze = UstawieniaTest;

TEST_F(BledneWiersze, TheCurrencyBoxNamesTheLineOfThisRead) {
  // raport.txt of an earlier call that stopped at its line 7.
  writeFile("raport.txt", "#1\r\n#\r\n#\r\n__OWaluta\r\n12:00\r\n0\r\n7\r\n0\r\n");
  const std::string Zatrzymano =
      TekstNumeruBledu(WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego)) +
      "\r\rZatrzymano przetwarzania na 6 linii pliku waluta.txt";
  // A line in the wrong form, and one that a Ctrl-Z cuts in the middle: the same line 6, told of
  // once, as the Ctrl-Z's.
  const std::string Poczatek = "#1\r\n#\r\n#\r\n$1\t1.5\tEUR\r\n$2\t2\tUSD\r\n";
  struct Przypadek {
    std::string plik;
    std::vector<std::string> komunikaty;
  };
  const Przypadek Przypadki[] = {
      {Poczatek + "$3\tX\tGBP\r\n$4\t1\tCHF\r\n", {Zatrzymano}},
      {Poczatek + "$3\t1\x1A.5\tGBP\r\n$4\t1\tCHF\r\n",
       {"Odczyt pliku WALUTA.TXT przerwał znak Ctrl+Z w wierszu 6; nie odczytano 2 wiersz(y) od "
        "tego miejsca do końca pliku."}},
  };
  for (const Przypadek& p : Przypadki) {
    SCOPED_TRACE(p.plik);
    writeFile("waluta.txt", p.plik);
    boxes.clear();
    PokazOknoWaluta("waluta.txt");
    EXPECT_EQ(boxTexts(), p.komunikaty);
    EXPECT_EQ(okno->FSE[2]->Value(), 2);
  }
}

// The lines a load did not take go with the data it made: the save asks before it drops them, No
// the default; No keeps the file byte for byte, Yes writes the window's currencies.
TEST_F(BledneWiersze, TheCurrencySaveAsksBeforeItDropsTheLinesTheLoadSkipped) {
  std::string Plik = "#1\r\n#\r\n#\r\n$1\t1.5\tEUR\r\n$2\t2\tUSD\r\n$3\tX\tGBP\r\n";
  for (int i = 4; i <= 8; ++i)
    Plik += "$" + std::to_string(i) + "\t1\tW" + std::to_string(i) + "\r\n";
  writeFile("waluta.txt", Plik);
  PokazOknoWaluta("waluta.txt");
  ASSERT_EQ(boxes.size(), 1u);
  const std::string Pytanie =
      "Z pliku WALUTA.TXT nie odczytano 6 wiersz(y) (błędny format pliku: wiersz 6; dalej "
      "nieodczytane: wiersze 7–11).\rZapis wpisze w miejsce wierszy 6–11 pliku WALUTA.TXT "
      "wartości pokazane w oknie.\rCzy nadpisać plik WALUTA.TXT?";
  for (const int Odpowiedz : {IDNO, IDYES}) {
    SCOPED_TRACE(Odpowiedz);
    boxes.clear();
    answers = {Odpowiedz};
    EXPECT_EQ(ZapiszWaluty("waluta.txt"), Odpowiedz == IDYES);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{Pytanie});
    EXPECT_EQ(boxes.at(0).flags & MB_DEFBUTTON2, static_cast<unsigned>(MB_DEFBUTTON2));
    if (Odpowiedz == IDNO) {
      EXPECT_EQ(readFile("waluta.txt"), Plik);
    }
  }
  EXPECT_NE(readFile("waluta.txt"), Plik);
  EXPECT_NE(readFile("waluta.txt").find("$2\t2\tUSD"), std::string::npos);
}

// The group discounts: a bad line ends the load, and the save asks before it drops that line
// and the ones after it.
TEST_F(BledneWiersze, TheGroupDiscountSaveAsksBeforeItDropsTheLinesTheLoadSkipped) {
  const std::string Plik = "#1\r\n#\r\n#\r\n$1\t5\t6\r\nZLE\r\n$3\t1\t1\r\n$4\t1\t1\r\n";
  writeFile("rngrupa.txt", Plik);
  OdczytajRabatNarzutDlaGrupy();
  ASSERT_EQ(boxes.size(), 1u);
  boxes.clear();
  answers = {IDNO};
  EXPECT_FALSE(ZapiszRabatNarzutDlaGrupy());
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{
                "Z pliku RNGRUPA.TXT nie odczytano 3 wiersz(y) (błędny format pliku: wiersz 5; "
                "dalej nieodczytane: wiersze 6, 7).\rZapis wpisze w miejsce wierszy 5–7 pliku "
                "RNGRUPA.TXT wartości pokazane w oknie.\rCzy nadpisać plik RNGRUPA.TXT?"});
  EXPECT_EQ(readFile("rngrupa.txt"), Plik);
}

}  // namespace
