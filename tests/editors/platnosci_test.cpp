// The payments window: plat.txt read into the three rows and written back.
#include <gtest/gtest.h>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "editors/s_e_plat.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {
class PlatnosciTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    // Every test works on the window the program created at start.
    o = OknoEdPlat;
  }
  // Column 1 holds the payment name; column 0 holds the row number.
  std::string name(int row) const { return o->ListaPlat->Cells(1, row); }
  TOknoEdPlat* o = nullptr;
};
}  // namespace

TEST_F(PlatnosciTest, WindowAsCreated) {
  EXPECT_EQ(o->Caption(), "Edycja płatności");
  EXPECT_EQ(o->KlawZapisz->Caption(), "Zapisz");
  // A title row plus the three payment rows.
  EXPECT_EQ(o->ListaPlat->RowCount(), 4);
  EXPECT_EQ(o->ListaPlat->Cells(1, 0), "Nazwa płatności");
  EXPECT_EQ(o->ListaPlat->Cells(0, 3), "3");
  EXPECT_EQ(o->ListaPlat->ColWidths(1), 200);
}

TEST_F(PlatnosciTest, LinesChooseTheirRowsAndNamesAreNineteenWide) {
  // Lines land in the row their number gives, whatever their order. The expected names show "BON"
  // padded to 19 characters and the long name cut to 19. Line $7 changes none of the rows checked.
  writeFile("plat.txt",
            "#1\r\n#\r\n#\r\n$2\tKARTA P\x9d"
            "ATNICZA 123456789\r\n$1\tBON\r\n$7\tX\r\n");
  PokazOknoPlatnosci("plat.txt");
  EXPECT_EQ(o->Caption(), "Płatności z pliku PLAT.TXT");
  EXPECT_EQ(name(1), "BON                ");
  EXPECT_EQ(name(2), "KARTA PŁATNICZA 123");
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdPlat"});
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PlatnosciTest, MissingFileShowsNoEarlierName) {
  // A name set before loading a missing file is gone afterwards, yet the window still opens.
  o->ListaPlat->setCells(1, 3, "CZEK");
  PokazOknoPlatnosci("brak.txt");
  EXPECT_EQ(name(3), "");
  EXPECT_EQ(modals.size(), 1u);
}

TEST_F(PlatnosciTest, LineWithoutNameStopsWithoutWindow) {
  // A line with a number but no name: the load sets the format error, shows one box and opens no
  // window.
  writeFile("plat.txt", "#1\r\n#\r\n#\r\n$1\tGOTOWKA\r\n$2\r\n");
  PokazOknoPlatnosci("plat.txt");
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(modals.empty());
}

TEST_F(PlatnosciTest, CancelEmptiesTheNames) {
  o->ListaPlat->setCells(1, 1, "GOTÓWKA");
  // Esc empties every name. The row numbers in column 0 survive a later load.
  o->KlawEsc->Click();
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(name(r), "");
  PokazOknoPlatnosci("brak.txt");
  EXPECT_EQ(o->ListaPlat->Cells(0, 2), "2");
  EXPECT_EQ(name(1), "");
}

TEST_F(PlatnosciTest, SavingPadsAndConverts) {
  NrKasy = "0";
  o->ListaPlat->setCells(1, 1, "GOTÓWKA");
  o->ListaPlat->setCells(1, 2, "NAZWA DŁUŻSZA NIŻ DZIEWIĘTNAŚCIE");
  o->ListaPlat->setCells(1, 3, "");
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano płatności."});
  EXPECT_EQ(boxes[0].title, "Informacja...");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("plat.txt", lines));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "#01");
  // Names are written padded to 19: 7 letters plus 12 spaces here. An empty name is 19 spaces.
  EXPECT_EQ(lines[3], "$1\tGOT\xe0WKA            ");
  // Only the length of the long name's line is checked, against the byte length of this text.
  EXPECT_EQ(lines[4].size(), std::string("$2\tNAZWA DŁUŻSZA NIŻ DZIEWIĘTNAŚCIE").size());
  EXPECT_EQ(lines[5], "$3\t" + std::string(19, ' '));
}
