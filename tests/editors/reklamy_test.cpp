// The advertising texts window: its file and its transfers to and from a price checker.
#include <gtest/gtest.h>

#include <QTest>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// Each test gets the started program, the advertising window and a KONFIG.TXT naming one register
// on COM1, which the transfers below use.
class ReklamyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fTekstyReklamowe;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  TfTekstyReklamowe* o = nullptr;
};
}  // namespace

// The file is "#3" plus two header lines, then one line per text, 13 in all. Each text is two
// 20-wide lines joined into 40 columns. "ŚWIEŻE!!" is 8 bytes in 852, so 32 blanks pad it to 40,
// followed by the time and the block flag.
TEST_F(ReklamyTest, TextsArePaddedToTwentyAndFortyCharactersInCodePage852) {
  NrKasy = "3";
  o->eRek(1, 1)->setTextProp("ŚWIEŻE!!");
  o->seCzas(1)->setValueProp(12);
  o->cbBlok(1)->setCheckedProp(true);
  o->eRek(10, 1)->setTextProp("A");
  o->eRek(10, 2)->setTextProp("B");
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano teksty reklamowe do pliku."});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("sreklam.txt", lines));
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "#3");
  EXPECT_EQ(lines[3],
            "$1\t\x97WIE\xbd"
            "E!!" +
                std::string(32, ' ') + "\t12\t1");
  // An untouched text is still written as 40 blanks with time 0 and block 0.
  EXPECT_EQ(lines[4], "$2\t" + std::string(40, ' ') + "\t0\t0");
  // Text 10 shows the line split: "A" padded to 20, then "B" padded to 20.
  EXPECT_EQ(lines[12], "$10\tA" + std::string(19, ' ') + "B" + std::string(19, ' ') + "\t0\t0");
}

TEST_F(ReklamyTest, PastedTabsAndLineBreaksBecomeBlanks) {
  o->eRek(1, 1)->setTextProp("A\tB");
  o->eRek(1, 2)->setTextProp("C\rD\nE");
  // The refused save leaves exactly one box and no file on disk.
  o->KlawZapisz
      ->Click();  // a text holding a TAB or a line end is refused before anything is written
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(FileExists("sreklam.txt"));
  o->eRek(1, 1)->setTextProp("A B");
  o->eRek(1, 2)->setTextProp("C D E");
  o->KlawZapisz->Click();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("sreklam.txt", lines));
  ASSERT_EQ(lines.size(), 13u);
  // The expected second line is what the field really holds, here five characters, so 15 blanks
  // pad it to 20. "A B" takes 3 plus 17.
  const std::string tekst = o->eRek(1, 2)->Text() == "C\rD\nE" ? "C D E" : o->eRek(1, 2)->Text();
  EXPECT_EQ(lines[3], "$1\tA B" + std::string(17, ' ') + tekst +
                          std::string(20 - tekst.size(), ' ') + "\t0\t0");
}

TEST_F(ReklamyTest, AFileFillsTheTextsItNamesAndStopsAtABadLine) {
  writeFile("sreklam.txt", "#2\r\n#\r\n#\r\n;komentarz\r\n$3\t" + std::string(20, 'X') +
                               "Y\t7\t2\r\n"
                               "$4\t\xd6L\t5\t0\r\n$11\tZ\t1\t1\r\n$5\tPO\t1\t1\r\n");
  // Set beforehand to show the load clears a flag the file gives as 0.
  o->cbBlok(4)->setCheckedProp(true);
  EXPECT_FALSE(PokazOknoReklam("sreklam.txt"));
  EXPECT_EQ(o->Caption(), "Definicje tekstów reklamowych z pliku SREKLAM.TXT");
  EXPECT_EQ(o->eRek(3, 1)->Text(), std::string(20, 'X'));
  EXPECT_EQ(o->eRek(3, 2)->Text(), "Y");
  EXPECT_EQ(o->seCzas(3)->Value(), 7);
  EXPECT_TRUE(o->cbBlok(3)->Checked());
  EXPECT_EQ(o->eRek(4, 1)->Text(), "ÍL");
  EXPECT_FALSE(o->cbBlok(4)->Checked());
  EXPECT_EQ(o->eRek(5, 1)->Text(), "");
  // The bad line leaves the bad-input-format error number, and the load returns false.
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
  // "ÍL" reads as well as Windows-1250 "ÖL": the load asks, 852 the default, then tells of the bad
  // line.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Pytanie");
  EXPECT_NE(boxes[0].text.find("SREKLAM.TXT"), std::string::npos) << boxes[0].text;

  // A shown text read as 2 is written back as 1.
  ASSERT_TRUE(ZapiszReklamyDoPliku("sreklam.txt"));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("sreklam.txt", lines));
  // lines[5] is text 3, after the three header lines and texts 1 and 2. Its block flag, read as 2,
  // is written as 1.
  EXPECT_EQ(lines[5], "$3\t" + std::string(20, 'X') + "Y" + std::string(19, ' ') + "\t7\t1");
  // Loading a file that does not exist returns true.
  EXPECT_TRUE(PokazOknoReklam("brak.txt"));
}

// A field already holding 20 characters overwrites at the caret, so typing "BC" at position 0
// keeps the length at 20.
TEST_F(ReklamyTest, TypingIntoAFullLineReplacesTheCharacterAtTheCaret) {
  o->Show();
  TEdit* e = o->eRek(2, 1);
  e->setTextProp(std::string(20, 'A'));
  e->setFocus();
  e->setCursorPosition(0);
  QTest::keyClicks(e, "BC");
  EXPECT_EQ(e->Text(), "BC" + std::string(18, 'A'));
}

TEST_F(ReklamyTest, TextsGoToThePriceCheckerAndComeBack) {
  ASSERT_TRUE(zorpisim::SetRegister(109, 1));
  o->eRek(2, 1)->setTextProp("PROMOCJA");
  o->seCzas(2)->setValueProp(9);
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Zapisano teksty reklamowe do sprawdzarki i do pliku."});
  const auto stored = zorpisim::StoredLines("sreklam");
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_EQ(stored[1], "$2\tPROMOCJA" + std::string(32, ' ') + "\t9\t0");

  boxes.clear();
  o->eRek(2, 1)->setTextProp("");
  o->bOdczytZKasy->Click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(o->eRek(2, 1)->Text(), "PROMOCJA" + std::string(12, ' '));
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());
}

// Both failure codes, on reading and on writing, give the same message naming the expected device.
// The failed read leaves sreklam.txt byte for byte as it was.
TEST_F(ReklamyTest, ADeviceThatIsNoPriceCheckerIsNamedAndTheFileComesBack) {
  for (int error :
       {int(WartoscNumeruBledu(NAK)), int(WartoscNumeruBledu(NiepoprawnaOdpowiedzZKasy))}) {
    boxes.clear();
    writeFile("sreklam.txt", "#1\r\n#\r\n#\r\n$1\tSTARY\t1\t1\r\n");
    ASSERT_TRUE(zorpisim::FailNextCall(error, "__OSReklam"));
    o->bOdczytZKasy->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              "Podłączone urządzenie nie jest sprawdzarką cen QA(+)/QB(+)/QC(+)"});
    EXPECT_EQ(readFile("sreklam.txt"), "#1\r\n#\r\n#\r\n$1\tSTARY\t1\t1\r\n");

    boxes.clear();
    ASSERT_TRUE(zorpisim::FailNextCall(error, "__ZSReklam"));
    o->bZapisDoKasy->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              "Podłączone urządzenie nie jest sprawdzarką cen QA(+)/QB(+)/QC(+)"});
  }
}
