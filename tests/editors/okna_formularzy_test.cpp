// The loaders of the links, sellers and one-number windows, and the additional barcodes grid.
#include <gtest/gtest.h>

#include "devicelink/s_nrblad.h"
#include "editors/dodatkowebarkody.h"
#include "editors/s_e_narzut.h"
#include "editors/s_e_nrkasy.h"
#include "editors/s_e_sprz.h"
#include "editors/s_e_wiaz.h"
#include "editors/s_e_wysuwy.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {
class OknaFormularzyTest : public ProgramTest {
 protected:
  // The base fixture is set up before startProgram, so each case begins from a running program.
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};

// One row per one-number window: the file it reads, its loader, the window it shows, that window's
// caption and the lowest value its field allows.
struct JednaLiczba {
  const char* plik;
  void (*loader)(const std::string&);
  // A function rather than a pointer value, so it reads the window variable only after the loader
  // has run.
  TOknoJednejLiczby* (*okno)();
  const char* tytul;
  int min;
};
// Only the markup window allows 0; the other two start at 1.
const JednaLiczba jednaLiczba[] = {
    {"wiersz.txt", PokazOknoWysuwy, []() -> TOknoJednejLiczby* { return OknoEdWysuwy; },
     "Liczba wysuwów z pliku WIERSZ.TXT", 1},
    {"nrkasy.txt", PokazOknoNrKasy, []() -> TOknoJednejLiczby* { return OknoEdNrKasy; },
     "Numer kasy z pliku NRKASY.TXT", 1},
    {"narzut.txt", PokazOknoMaksymalnyNarzut, []() -> TOknoJednejLiczby* { return OknoEdNarzut; },
     "Maksymalny narzut z pliku NARZUT.TXT", 0},
};
}  // namespace

TEST_F(OknaFormularzyTest, LinksArePaddedToFiveDigits) {
  // The empty "$" line gives no item, so two items are expected; the three-field line shows as its
  // last two numbers.
  writeFile("wiaz.txt", "#1\r\n#\r\n#\r\n$12\t345\r\n$\r\n$1\t2\t3\r\n");
  PokazOknoWiazan("wiaz.txt");
  ASSERT_TRUE(OknoEdWiaz);
  EXPECT_EQ(OknoEdWiaz->Caption(), "Wiązania z pliku WIAZ.TXT");
  const TStrings& items = OknoEdWiaz->ListaWiazan->Items();
  ASSERT_EQ(items.Count(), 2);
  // Each number is padded to five digits: 12 becomes 00012.
  EXPECT_EQ(items.Get(0), "00012 00345");
  EXPECT_EQ(items.Get(1), "00002 00003");
  EXPECT_EQ(OknoEdWiaz->ListaWiazan->ItemIndex(), 0);
  EXPECT_TRUE(OknoEdWiaz->isVisible());
  OknoEdWiaz->Close();
}

TEST_F(OknaFormularzyTest, SellersWindowShowsEmpty) {
  PokazOknoSprzedawcow();
  ASSERT_TRUE(OknoEdSprzedawcow);
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdSprzedawcow"});
  EXPECT_EQ(OknoEdSprzedawcow->WartNrSprzedawcy->MaxValue(), 30);
  EXPECT_EQ(OknoEdSprzedawcow->ListaSprzedawcow->Items().Count(), 0);
}

// Each file holds 150, and the window is expected to show 99.
TEST_F(OknaFormularzyTest, OneNumberFilesKeepTheNumberWithinLimits) {
  for (const JednaLiczba& j : jednaLiczba) {
    SCOPED_TRACE(j.plik);
    modals.clear();
    boxes.clear();
    writeFile(j.plik, "#1\r\n#\r\n#\r\n$150\r\n");
    j.loader("");
    TOknoJednejLiczby* o = j.okno();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Caption(), j.tytul);
    EXPECT_EQ(o->Liczba->Value(), 99);
    EXPECT_EQ(o->Liczba->MinValue(), j.min);
    EXPECT_EQ(modals.size(), 1u);

    // An empty value line is a format error: NumerBledu is set, one box is shown and no second
    // window opens, so modals stays at 1.
    writeFile(j.plik, "#1\r\n#\r\n#\r\n$\r\n");
    j.loader(j.plik);
    EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(modals.size(), 1u);
  }
}

TEST_F(OknaFormularzyTest, OneNumberWindowSavesItsFile) {
  PokazOknoNrKasy("brak.txt");
  OknoEdNrKasy->seNrKasy->setValueProp(7);
  OknoEdNrKasy->KlawZapisz->Click();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("brak.txt", lines));
  // The header's three lines come first, so the value is the fourth line.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "$7");
}

TEST_F(OknaFormularzyTest, TextsOfColumnOneJoinTheDropDownList) {
  TfDodatkoweBarkody* f = fDodatkoweBarkody;
  EXPECT_EQ(f->ColStringGrid1->ColCount(), 5);
  EXPECT_EQ(f->ColStringGrid1->Columns()[0]->Editor(), f->ComboCellEditor1);
  EXPECT_EQ(f->ColStringGrid1->Columns()[2]->Editor(), nullptr);
  // The same text is typed in two rows of column 1, and column 2 gets other text; the list gains
  // "5901234" once and nothing from column 2, which leaves two items.
  f->ColStringGrid1SetEditText(f, 1, 1, "5901234");
  f->ColStringGrid1SetEditText(f, 2, 1, "inna");
  f->ColStringGrid1SetEditText(f, 1, 2, "5901234");
  ASSERT_EQ(f->ComboCellEditor1->Items().Count(), 2);
  EXPECT_EQ(f->ComboCellEditor1->Items().Get(1), "5901234");
}
