// The goods-groups window: its file grupa.txt, the group count and the transfers to and from
// the register.
#include <gtest/gtest.h>

#include <QTest>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "editors/s_e_gru.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// Each test starts the program and uses its groups window. The device type is set to 0, which the
// count test below shows gives the 16-group grid; the device number is 1, and KONFIG.TXT holds a
// single line.
class GrupyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoEdGrup;
    TypINrKasy[1] = 0;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  // Column 1 holds the group name and row 0 is the heading, so row n is group n.
  std::string name(int row) const { return o->sgGrupy->Cells(1, row); }
  // The grid and the saved file keep names padded with spaces to 19 characters, so expected names
  // are padded the same way; for example, "NAPOJE" (6 characters) gets 13 spaces.
  static std::string pad(const std::string& s) { return s + std::string(19 - s.size(), ' '); }
  TOknoEdGrup* o = nullptr;
};
}  // namespace

TEST_F(GrupyTest, WindowAsCreated) {
  EXPECT_EQ(o->Caption(), "Edycja grup towarowych");
  EXPECT_EQ(o->RadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(o->sgGrupy->RowCount(), 17);
  EXPECT_EQ(o->sgGrupy->Cells(0, 0), "Numer grupy");
  EXPECT_EQ(o->sgGrupy->Cells(1, 0), "Nazwa grupy");
  EXPECT_EQ(o->sgGrupy->Columns()[0]->Editor(), nullptr);
  EXPECT_EQ(o->sgGrupy->Columns()[1]->Editor(), o->eGrupa);
  EXPECT_EQ(o->sgGrupy->ColWidths(1), 144);
}

// The device type alone picks the grid size. Types 103, 104 and 116 give 100 rows (a heading plus
// 99 groups) and radio item 0; types 0 and 109 give 17 rows and item 1. The last row's number cell
// is rows − 1, so 99 or 16.
TEST_F(GrupyTest, TheDeviceTypeChoosesTheGroupCount) {
  struct Case {
    uint8_t type;
    int rows;
    int item;
  };
  for (const Case& c : {Case{103, 100, 0}, Case{104, 100, 0}, Case{116, 100, 0}, Case{0, 17, 1},
                        Case{109, 17, 1}}) {
    SCOPED_TRACE(int(c.type));
    TypINrKasy[1] = c.type;
    // grupa.txt is never written in this test, yet the caption still names the file in upper case.
    PokazOknoGrup("grupa.txt");
    EXPECT_EQ(o->sgGrupy->RowCount(), c.rows);
    EXPECT_EQ(o->RadioGroup1->ItemIndex(), c.item);
    EXPECT_EQ(o->sgGrupy->Cells(0, c.rows - 1), std::to_string(c.rows - 1));
    EXPECT_EQ(o->Caption(), "Grupy z pliku GRUPA.TXT");
  }
  EXPECT_TRUE(boxes.empty()) << "a missing file says nothing";
}

TEST_F(GrupyTest, EachLineFillsTheRowItNames) {
  // This name is set before the load; row 2 comes back empty below, so the load resets the grid to
  // how the window was made.
  o->sgGrupy->setCells(1, 2, "STARA");
  // The lines come out of order. A 25-character name is cut to 19. The byte after S is shown as Ł,
  // and rows 0 and 40 lie outside the grid. None of these raises a box, and the header's "#4"
  // becomes NrKasy.
  writeFile("grupa.txt", "#4\r\n#\r\n#\r\n$5\tNAPOJE\r\n$1\tPIECZYWO\r\n$3\t" +
                             std::string(25, 'X') +
                             "\r\n$4\tS\x9dODYCZE\r\n$0\tZERO\r\n$40\tDALEKO\r\n");
  PokazOknoGrup("grupa.txt");
  EXPECT_EQ(name(5), pad("NAPOJE"));
  EXPECT_EQ(name(1), pad("PIECZYWO"));
  EXPECT_EQ(name(2), "") << "a row the file does not name is as the window was made";
  EXPECT_EQ(name(3), std::string(19, 'X'));
  EXPECT_EQ(name(4), pad("SŁODYCZE"));
  EXPECT_EQ(NrKasy, "4");
  EXPECT_TRUE(boxes.empty());
}

// "$2" has no tab and no name, so the load stops there: group 1 stays, group 3 after it is never
// read, the format error is set and one box is shown.
TEST_F(GrupyTest, AMalformedLineStopsTheLoadAndKeepsWhatWasRead) {
  writeFile("grupa.txt", "#1\r\n#\r\n#\r\n$1\tMIESO\r\n$2\r\n$3\tRYBY\r\n");
  PokazOknoGrup("grupa.txt");
  EXPECT_EQ(name(1), pad("MIESO"));
  EXPECT_EQ(name(3), "");
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(GrupyTest, SavingWritesTheChosenCountInCodePage852) {
  // The names go in while the 99-group grid is shown; row 50 exists only there.
  o->RadioGroup1->setItemIndex(0);
  o->sgGrupy->setCells(1, 1, "WARZYWA");
  o->sgGrupy->setCells(1, 50, "ŻYWNOŚĆ");
  o->sgGrupy->setCells(1, 2, "Z\tTABEM");
  // Going back to 16 groups shrinks the grid to 17 rows. Row 50's name is still written by the
  // 99-group save below, so the switch does not drop it.
  o->RadioGroup1->setItemIndex(1);
  EXPECT_EQ(o->sgGrupy->RowCount(), 17);
  NrKasy = "0";
  o->KlawZapisz->Click();  // a name holding a TAB is refused before anything is written
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("zawiera znak tabulacji"), std::string::npos);
  EXPECT_FALSE(FileExists("grupa.txt"));
  boxes.clear();
  o->sgGrupy->setCells(1, 2, "Z TABEM");
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do pliku."});
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("grupa.txt", lines));
  ASSERT_EQ(lines.size(), 19u);
  // NrKasy "0" is written as "#01", while "7" below is written as it is.
  EXPECT_EQ(lines[0], "#01");
  EXPECT_EQ(lines[1], "#");
  EXPECT_EQ(lines[3], "$1\t" + pad("WARZYWA"));
  EXPECT_EQ(lines[4], "$2\t" + pad("Z TABEM"));
  // A row with no name is written as 19 spaces after the tab.
  EXPECT_EQ(lines[5], "$3\t" + std::string(19, ' '));
  EXPECT_EQ(lines[18], "$16\t" + std::string(19, ' '));

  o->RadioGroup1->setItemIndex(0);
  NrKasy = "7";
  o->KlawZapisz->Click();
  ASSERT_TRUE(ReadTextLines("grupa.txt", lines));
  // 3 header lines plus 99 groups give 102 lines.
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], "#7");
  EXPECT_EQ(lines[52], "$50\t\xbdYWNO\x97\x8f" + std::string(12, ' '));
  EXPECT_TRUE(FileExists("grupa.tx_")) << "the earlier file was kept as the backup";
}

// 27 typed characters reach the cell through eGrupa; after Return the cell keeps only the first
// 19.
TEST_F(GrupyTest, TypedNameGoesThroughTheCellEditor) {
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  o->sgGrupy->SetFocus();
  o->sgGrupy->MoveColRow(1, 3, true, true);
  o->sgGrupy->setEditorMode(true);
  ASSERT_EQ(o->sgGrupy->CellEditor(), o->eGrupa);
  QTest::keyClicks(QApplication::focusWidget(), "owoce i warzywa ekologiczne");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(name(3), "owoce i warzywa eko");
  o->Hide();
}

// One click stores 16 lines in the simulated register and writes the file as well; reading back
// refills the emptied row 2 and leaves the buttons and the count choice enabled.
TEST_F(GrupyTest, GroupsGoToTheRegisterAndComeBack) {
  o->sgGrupy->setCells(1, 2, "CHEMIA");
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do kasy i pliku."});
  const auto stored = zorpisim::StoredLines("grupa");
  ASSERT_EQ(stored.size(), 16u);
  EXPECT_EQ(stored[1], "$2\t" + pad("CHEMIA"));

  boxes.clear();
  o->sgGrupy->setCells(1, 2, "");
  o->bOdczytZKasy->Click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(name(2), pad("CHEMIA"));
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());
  EXPECT_TRUE(o->RadioGroup1->isEnabled());
}

// A read that times out leaves grupa.txt byte for byte and does not touch the grid. A write that
// times out shows one box with no success text, but by then the file already holds the grid's
// names.
TEST_F(GrupyTest, AFailedReadPutsTheFileBackAndAFailedWriteKeepsIt) {
  const std::string before = "#1\r\n#\r\n#\r\n$1\tSTARA\r\n";
  writeFile("grupa.txt", before);
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(BylTimeoutOdbierania), "__OGrupa"));
  o->sgGrupy->setCells(1, 1, "W OKNIE");
  o->bOdczytZKasy->Click();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(readFile("grupa.txt"), before);
  EXPECT_EQ(name(1), "W OKNIE") << "the grid is not reloaded";

  boxes.clear();
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(BylTimeoutNadawania), "__ZGrupa"));
  o->bZapisDoKasy->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.find("Zapisano"), std::string::npos);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines("grupa.txt", lines));
  EXPECT_EQ(lines[3], "$1\t" + pad("W OKNIE")) << "the new file stays";
  EXPECT_TRUE(o->bOdczytZKasy->isEnabled());
}

// The main window's button loads GRUPA.TXT and opens the window as a modal; Save is enabled
// afterwards even though WylaczKlawiszeNaOknieEdycjiGrup was called first.
TEST_F(GrupyTest, TheGroupsButtonLoadsTheFileAndOpensTheWindow) {
  writeFile("GRUPA.TXT", "#1\r\n#\r\n#\r\n$2\tALKOHOLE\r\n");
  WylaczKlawiszeNaOknieEdycjiGrup();
  OknoGlowne->bEdycjaGrupy->Click();
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdGrup"});
  EXPECT_EQ(name(2), pad("ALKOHOLE"));
  EXPECT_TRUE(o->KlawZapisz->isEnabled());
}

// A 99-group file in a window that shows 16 (no 99-group register identified): the save's question
// says so and that the rest go; No keeps every file, Yes writes the 16. With a 99-group register
// every group is shown and the save asks nothing.
TEST_F(GrupyTest, ASaveOfA99GroupFileInA16GroupWindowSaysWhatGoes) {
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 99; ++i)
    plik += "$" + std::to_string(i) + "\tGRUPA " + std::to_string(i) + "\r\n";
  writeFile("grupa.txt", plik);
  PokazOknoGrup("GRUPA.TXT");
  ASSERT_EQ(o->sgGrupy->RowCount(), 17);
  const auto przed = FilesUnder(".");
  answers = {IDNO};
  o->KlawZapiszClick(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  // The lines that go are quoted, the first of them and how many more.
  const std::string& q = boxes[0].text;
  // rfind from position 0 returning 0 checks that the question starts with this text.
  EXPECT_EQ(q.rfind("Z pliku GRUPA.TXT nie odczytano 83 wiersz(y) (numer spoza listy; okno "
                    "pokazuje 16 grup):\rwiersz 20 „$17 GRUPA 17”\r",
                    0),
            0u)
      << q;
  // The question quotes 8 of the 83 lines and counts the other 75.
  EXPECT_NE(q.find("\ri 75 dalszych\rZapis usunie je z pliku GRUPA.TXT.\rCzy nadpisać plik "
                   "GRUPA.TXT?"),
            std::string::npos)
      << q;
  EXPECT_EQ(FilesUnder("."), przed);

  boxes.clear();
  answers = {IDYES};
  o->KlawZapiszClick(nullptr);
  EXPECT_EQ(boxTexts().back(), "Zapisano 16 grup towarowych do pliku.");
  std::vector<std::string> linie;
  ASSERT_TRUE(ReadTextLines("grupa.txt", linie));
  // After Yes the file holds only the 3 header lines and the 16 shown groups.
  EXPECT_EQ(linie.size(), 3u + 16u);

  writeFile("grupa.txt", plik);
  // Type 104 shows all 99 groups, so the same file saves with no question.
  TypINrKasy[1] = 104;
  PokazOknoGrup("GRUPA.TXT");
  boxes.clear();
  o->KlawZapiszClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 99 grup towarowych do pliku."});
}

TEST_F(GrupyTest, TheQuestionQuotesTheLinesInTheLettersTheUserReads) {
  struct Case {
    const char*
        file;  // the data line's name as a file in the data files' code page or UTF-8 has it
    const char* shown;
  };
  for (const Case& c : {Case{"S\x9dODYCZE\tuwaga", "„$1 SŁODYCZE uwaga”"},
                        Case{"\xC5\xBBUREK \xC5\x9AL\xC4\x84SKI", "„$1 ŻUREK ŚLĄSKI”"}}) {
    SCOPED_TRACE(c.shown);
    writeFile("grupa.txt", std::string("#1\r\n#\r\n#\r\n$1\t") + c.file + "\r\n");
    PokazOknoGrup("grupa.txt");
    const std::string przed = readFile("grupa.txt");
    boxes.clear();
    answers = {IDNO};
    o->KlawZapiszClick(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("wiersz 4 " + std::string(c.shown)), std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(readFile("grupa.txt"), przed);
  }
}
