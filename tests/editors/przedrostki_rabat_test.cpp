// The barcode prefixes window (pbarkod.txt) and the maximum discount window (rabat.txt).
#include <gtest/gtest.h>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "editors/s_e_przed.h"
#include "editors/s_e_rabat.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {
class PrzedrostkiTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    // The register number "5" becomes the saved header line "#5".
    NrKasy = "5";
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    // The edits in the order Edycje() gives them, which is the order of the fields in the file
    // line.
    for (TMaskEdit* e : OknoEdPrzed->Edycje()) t.push_back(e->Text());
    return t;
  }
  std::vector<std::string> lines(const std::string& name) {
    std::vector<std::string> l;
    // A file that cannot be read fails the test and yields no lines.
    EXPECT_TRUE(ReadTextLines(name, l));
    return l;
  }
};
}  // namespace

TEST_F(PrzedrostkiTest, LoadFillsTheSixEdits) {
  // An empty name still loads pbarkod.txt. Only the first $ line fills the edits.
  writeFile("pbarkod.txt", "#1\r\n#\r\n#\r\n$20\t21\t2\t24\t25\t26\r\n$99\t99\r\n");
  PokazOknoPrzedrostki("");
  EXPECT_EQ(OknoEdPrzed->Caption(), "Przedrostki kodów kreskowych pliku PBARKOD.TXT");
  EXPECT_EQ(texts(), (std::vector<std::string>{"20", "21", "2", "24", "25", "26"}));
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdPrzed"});
}

TEST_F(PrzedrostkiTest, FiveFieldsFillFiveEditsAndReportTheFormat) {
  writeFile("pbarkod.txt", "#1\r\n#\r\n#\r\n$20\t21\t22\t23\t24\r\n");
  // Set before the load so the test shows the load resets the sixth edit.
  OknoEdPrzed->meCena3->setTextProp("99");
  PokazOknoPrzedrostki("pbarkod.txt");
  // The sixth as the window was made, not as it was before the load.
  EXPECT_EQ(texts(), (std::vector<std::string>{"20", "21", "22", "23", "24", ""}));
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(modals.empty());
}

TEST_F(PrzedrostkiTest, SavingPadsEveryPrefixToTwo) {
  // Saving pads each prefix to two with trailing spaces: "7" becomes "7 ", "" becomes two spaces
  // and "2" becomes "2 ". The padded value also appears in meIlosc2.
  const std::vector<std::string> typed{"7", "", "21", "28", "29", "2"};
  int i = 0;
  for (TMaskEdit* e : OknoEdPrzed->Edycje()) e->setTextProp(typed[i++]);
  OknoEdPrzed->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano przedrostki kodów kreskowych"});
  EXPECT_EQ(lines("pbarkod.txt"),
            (std::vector<std::string>{"#5", "#", "#", "$7 \t  \t21\t28\t29\t2 "}));
  EXPECT_EQ(OknoEdPrzed->meIlosc2->Text(), "  ");
}

TEST_F(PrzedrostkiTest, MaximumDiscountIsOneNumberLine) {
  // The discount starts at 1 with a maximum of 99. 0 is saved as "$0" under the header "#01" for
  // register number "A".
  EXPECT_EQ(OknoEdRabat->seRabat->Value(), 1);
  EXPECT_EQ(OknoEdRabat->seRabat->MaxValue(), 99);
  OknoEdRabat->seRabat->setValueProp(0);
  NrKasy = "A";
  OknoEdRabat->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano rabat"});
  EXPECT_EQ(lines("rabat.txt"), (std::vector<std::string>{"#01", "#", "#", "$0"}));
}
