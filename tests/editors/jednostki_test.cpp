// The units window: its file jednost.txt and the transfers to and from the register.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "editors/s_e_jedn.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// Each test starts the program and uses its units window, with device number 1 and a one-line
// KONFIG.TXT; the device type is not set here.
class JednostkiTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoEdJednost;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  std::string name(int row) const { return o->sgJedn->Cells(1, row); }
  TOknoEdJednost* o = nullptr;
};
}  // namespace

TEST_F(JednostkiTest, WindowAsCreated) {
  EXPECT_EQ(o->Caption(), "Edycja jednostek");
  EXPECT_EQ(o->sgJedn->RowCount(), 17);
  EXPECT_EQ(o->sgJedn->Cells(0, 16), "16");
  EXPECT_EQ(o->sgJedn->Cells(1, 0), "Nazwa jednostki");
  EXPECT_EQ(o->sgJedn->Columns()[0]->Alignment(), taRightJustify);
  EXPECT_EQ(o->sgJedn->Columns()[0]->Editor(), nullptr);
  EXPECT_EQ(o->sgJedn->Columns()[1]->Editor(), o->eJedn);
}

// Every name becomes exactly four characters: "KILOGR" is cut to "KILO", while "SZ" and the
// two-letter $16 name are padded with spaces. The $0 line is passed over without a box, and a
// missing file still returns true.
TEST_F(JednostkiTest, NamesAreCutOrPaddedToFour) {
  o->sgJedn->setCells(1, 3, "STARA");
  writeFile("jednost.txt", "#2\r\n#\r\n#\r\n$1\tKILOGR\r\n$2\tSZ\r\n$16\tM\x88\r\n$0\tX\r\n");
  EXPECT_TRUE(PokazOknoJednostek("jednost.txt"));
  EXPECT_EQ(o->Caption(), "Jednostki z pliku JEDNOST.TXT");
  EXPECT_EQ(name(1), "KILO");
  EXPECT_EQ(name(2), "SZ  ");
  EXPECT_EQ(name(3), "");  // not in the file: as the window was made
  EXPECT_EQ(name(16), "Mł  ");
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(PokazOknoJednostek("brak.txt")) << "a missing file counts as loaded";
}

TEST_F(JednostkiTest, BadLinesStopTheLoad) {
  // A unit number past 16 and a line with no name both stop the load with false. The $2 line after
  // the bad one is never read, but unit 1 before it stays.
  for (const char* bad : {"$17\tZA", "$3"}) {
    SCOPED_TRACE(bad);
    boxes.clear();
    o->sgJedn->setCells(1, 2, "");
    writeFile("jednost.txt", std::string("#1\r\n#\r\n#\r\n$1\tSZT\r\n") + bad + "\r\n$2\tKG\r\n");
    EXPECT_FALSE(PokazOknoJednostek("jednost.txt"));
    EXPECT_EQ(name(1), "SZT ");
    EXPECT_EQ(name(2), "");
    EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
    EXPECT_EQ(boxes.size(), 1u);
  }
}

TEST_F(JednostkiTest, SavingWritesSixteenLines) {
  // With an empty NrKasy the header is written as "#01", and the success text has two spaces in a
  // row.
  NrKasy = "";
  o->sgJedn->setCells(1, 1, "ŁYŻ");
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano jednostki  do pliku."});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("jednost.txt", lines));
  // 3 header lines plus 16 units; "ŁYŻ" is three letters, so it gets one space of padding, written
  // as code-page bytes.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "#01");
  EXPECT_EQ(lines[3], "$1\t\x9dY\xbd ");
  for (int i = 2; i <= 16; ++i) EXPECT_EQ(lines[2 + i], "$" + std::to_string(i) + "\t    ");
}

// "LITR" is already four characters, so the stored line has no padding. The read refills the
// cleared row and sets the caption to the file name.
TEST_F(JednostkiTest, UnitsGoToTheRegisterAndComeBack) {
  o->sgJedn->setCells(1, 4, "LITR");
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano jednostki do kasy i pliku."});
  const auto stored = zorpisim::StoredLines("jednost");
  ASSERT_EQ(stored.size(), 16u);
  EXPECT_EQ(stored[3], "$4\tLITR");

  boxes.clear();
  o->sgJedn->setCells(1, 4, "");
  o->bOdczytZKasy->Click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(name(4), "LITR");
  EXPECT_EQ(o->Caption(), "Jednostki z pliku JEDNOST.TXT");
  EXPECT_TRUE(o->bOdczytZKasy->isEnabled());
}

// A read that times out leaves both jednost.txt and its .tx_ copy with the old bytes.
TEST_F(JednostkiTest, AFailedReadPutsTheFileBack) {
  const std::string before = "#1\r\n#\r\n#\r\n$1\tSZT \r\n";
  writeFile("jednost.txt", before);
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(BylTimeoutOdbierania), "__OJednost"));
  o->bOdczytZKasy->Click();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(readFile("jednost.txt"), before);
  EXPECT_EQ(readFile("jednost.tx_"), before);  // the read's own copy stays
}

// Typing "litry" keeps only "litr" and keeps the lower case; Down commits the edit and moves to
// row 6.
TEST_F(JednostkiTest, TypedNameIsCutToFourAndUpperCaseIsNotForced) {
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  o->sgJedn->SetFocus();
  o->sgJedn->MoveColRow(1, 5, true, true);
  o->sgJedn->setEditorMode(true);
  ASSERT_EQ(o->sgJedn->CellEditor(), o->eJedn);
  QTest::keyClicks(QApplication::focusWidget(), "litry");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(name(5), "litr");
  EXPECT_EQ(o->sgJedn->Row(), 6);
  o->Hide();
}

// When the register-number query fails, the write stops: no success box appears, nothing is
// stored, and the button stays enabled.
TEST_F(JednostkiTest, NoRegisterNumberMeansNoWrite) {
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(BylTimeoutOdbierania), "__ONrKasy"));
  o->bZapisDoKasy->Click();
  ASSERT_FALSE(boxes.empty());
  for (const auto& b : boxes) EXPECT_EQ(b.text.find("Zapisano"), std::string::npos) << b.text;
  EXPECT_TRUE(zorpisim::StoredLines("jednost").empty());
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());
}

// The window opens only after a good load. Unit $20 is past the 16 rows, so the load fails, one
// box is shown and no modal opens.
TEST_F(JednostkiTest, TheUnitsButtonOpensTheWindowOnlyAfterAGoodLoad) {
  writeFile("jednost.txt", "#1\r\n#\r\n#\r\n$1\tSZT\r\n");
  OknoGlowne->bEdycjaJednostki->Click();
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdJednost"});
  EXPECT_EQ(name(1), "SZT ");

  modals.clear();
  writeFile("jednost.txt", "#1\r\n#\r\n#\r\n$20\tSZT\r\n");
  OknoGlowne->bEdycjaJednostki->Click();
  EXPECT_TRUE(modals.empty());
  EXPECT_EQ(boxes.size(), 1u);
}
