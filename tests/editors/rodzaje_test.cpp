// The cashiers and cashier kinds window: the grids, rodzaje.txt and rkasjer.txt.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "editors/Unit1aa.h"
#include "editors/edytory_pliki.h"
#include "extgrid/interaction/grid_editors.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {
// Each test starts the program afresh, works on the kinds window through f and begins with NrKasy
// emptied.
class RodzajeTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    f = fRodzaje;
    NrKasy = "";
  }
  // A failed read is recorded as a test failure but still returns whatever was collected, so
  // callers ASSERT on the size before indexing.
  std::vector<std::string> lines(const std::string& name) {
    std::vector<std::string> l;
    EXPECT_TRUE(ReadTextLines(name, l));
    return l;
  }
  // Field 2 of a kinds line is the padded name, as the checks below show: "ABCD" comes back as 19
  // characters.
  std::string field(const std::string& line, int n) {
    std::string p;
    EXPECT_TRUE(PoleLinii(line, n, p));
    return p;
  }
  // Counts the ticked boxes of kind column k over rows 2 to 57, the 56 settings rows, so the
  // result runs from 0 to 56.
  int ticked(int k) {
    int n = 0;
    for (int r = 2; r <= 57; ++r) {
      bool s = false;
      EXPECT_TRUE(f->esgRodzaje->GetCheckBoxState(k, r, s));
      n += s;
    }
    return n;
  }
  // Reads the combobox list of the grid's last editor setup, so the expected lists compare as
  // plain vectors.
  static std::vector<std::string> items(TExtStringGrid* g) {
    std::vector<std::string> l;
    const TStrings& t = g->Combobox()->Items();
    for (int i = 0; i < t.Count(); ++i) l.push_back(t.Get(i));
    return l;
  }
  TfRodzaje* f = nullptr;
};
}  // namespace

// Kinds grid rows: 0 is the header, 1 the name, 2 to 57 the 56 ticked settings, 58 to 68 the
// valued ones. Cashiers grid rows: 0 is the header and 1 to 30 are the cashiers.
TEST_F(RodzajeTest, GridsAsCreated) {
  EXPECT_EQ(f->esgKasjerzy->RowCount(), 31);
  EXPECT_EQ(f->esgKasjerzy->Cells(2, 0), "HASŁO");
  EXPECT_EQ(f->esgKasjerzy->Cells(0, 30), "30");
  EXPECT_EQ(f->esgRodzaje->RowCount(), 69);
  EXPECT_EQ(f->esgRodzaje->Cells(0, 1), "   NAZWA RODZAJU");
  EXPECT_EQ(f->esgRodzaje->Cells(0, 57), "56 USTAWIENIA SPRZĘTOWE");
  EXPECT_EQ(f->esgRodzaje->Cells(0, 63), "GODZINONY");
  EXPECT_EQ(f->esgRodzaje->Cells(0, 68), "MAKSYMALNY NARZUT");
  EXPECT_TRUE(f->esgRodzaje->HasCheckBox(8, 2));
  EXPECT_FALSE(f->esgRodzaje->HasCheckBox(1, 58));
}

TEST_F(RodzajeTest, EditorsFollowTheRow) {
  struct Case {
    int row;
    TEditorType editor;
    std::vector<std::string> list;
  };
  const Case cases[] = {
      {1, edCapital, {}},
      {58, edNone, {}},
      {59, edComboList, {"NIE", "ZERUJĄCY", "NIEZERUJĄCY"}},
      {63, edComboList, {"NIE", "TAK"}},
      {67, edSpinEdit, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    TEditorType e = edNormal;
    // Emptying the combo list first means the items checked below come only from this row's editor
    // setup.
    f->esgRodzaje->ClearComboString();
    f->esgRodzajeGetEditorType(f, 3, c.row, e);
    EXPECT_EQ(e, c.editor);
    EXPECT_EQ(items(f->esgRodzaje), c.list);
  }
  // 100 is also the value the kind-three defaults put in rows 67 and 68.
  EXPECT_EQ(f->esgRodzaje->SpinEdit()->MaxValue(), 100);
  TEditorType e = edNormal;
  // Cashiers grid column 3 holds the kind number; its list has 8 entries, as many as the kind
  // columns filled with k = 1..8.
  f->esgKasjerzyGetEditorType(f, 3, 4, e);
  EXPECT_EQ(e, edComboList);
  EXPECT_EQ(items(f->esgKasjerzy).size(), 8u);
}

TEST_F(RodzajeTest, RestoringKindThree) {
  f->bDomyslne3->Click();
  EXPECT_EQ(f->esgRodzaje->Cells(3, 1), "ADMINISTRATOR");
  // 32 of the 56 settings rows are ticked by the kind-three defaults; rows 59 to 66 are ZERUJĄCY
  // except 63, which is TAK.
  EXPECT_EQ(ticked(3), 32);
  for (int r = 59; r <= 66; ++r)
    EXPECT_EQ(f->esgRodzaje->Cells(3, r), r == 63 ? "TAK" : "ZERUJĄCY") << r;
  EXPECT_EQ(f->esgRodzaje->Cells(3, 67), "100");
  EXPECT_EQ(f->esgRodzaje->Cells(3, 68), "100");
}

TEST_F(RodzajeTest, KindsFileWrittenAndReadBack) {
  for (int k = 1; k <= 8; ++k) f->UstawDefaultoweRodzaje(k);
  f->esgRodzaje->setCells(1, 1, "ABCD");
  f->esgRodzaje->setCells(2, 1, "NAZWA DŁUŻSZA NIŻ DZIEWIĘTNAŚCIE");
  f->esgRodzaje->setCells(4, 60, "NIEZERUJĄCY");
  f->KlawZapisz->Click();
  std::vector<std::string> l = lines("rodzaje.txt");
  // 3 header lines plus one line per kind: kind k is on line k+2, so l[3] is kind 1 and l[10] is
  // kind 8.
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[0], "#01");
  EXPECT_EQ(field(l[3], 2), "ABCD" + std::string(15, ' '));
  // The 32-character name is cut to 19, the same width that "ABCD" is padded to.
  EXPECT_EQ(field(l[4], 2).size(), 19u);
  EXPECT_EQ(field(l[6], 4), "1");
  EXPECT_EQ(field(l[6], 12), "1");
  EXPECT_EQ(field(l[10], 19), "100");
  EXPECT_EQ(field(l[3], 119), "0");

  for (int k = 1; k <= 8; ++k) f->UstawDefaultoweRodzaje(5);
  // Setting NIE here means the read must bring back the saved NIEZERUJĄCY for the check to pass.
  f->esgRodzaje->setCells(4, 60, "NIE");
  f->bOdczytajZPliku->Click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(f->esgRodzaje->Cells(4, 60), "NIEZERUJĄCY");
  EXPECT_EQ(f->esgRodzaje->Cells(4, 59), "ZERUJĄCY");
  EXPECT_EQ(f->esgRodzaje->Cells(4, 63), "TAK");
  // All 56 rows of kind 4 come back ticked from the file.
  EXPECT_EQ(ticked(4), 56);
}

TEST_F(RodzajeTest, KindsFileWithAWrongNumberIsRejected) {
  for (int k = 1; k <= 8; ++k) f->UstawDefaultoweRodzaje(k);
  f->KlawZapisz->Click();
  std::vector<std::string> l = lines("rodzaje.txt");
  // Turns kind 3's "$3" into "$2", so two lines carry the same number and the read rejects the
  // file.
  l[5].replace(1, 1, "2");
  ASSERT_TRUE(WriteTextLines("rodzaje.txt", l));
  f->esgRodzaje->setCells(1, 1, "STARA");
  f->bOdczytajZPliku->Click();
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
  EXPECT_EQ(boxes.size(), 1u);
  // The rejected read leaves every grid cell as it was before the click.
  EXPECT_EQ(f->esgRodzaje->Cells(1, 1), "STARA");

  // None of the kinds was taken: the save writes the window's kinds, and asks first quoting the
  // lines that differ from them; No keeps the file.
  const std::string przed = readFile("rodzaje.txt");
  boxes.clear();
  // The save asks before writing; the queued No answers that question.
  answers = {IDNO};
  f->KlawZapisz->Click();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& q = boxes[0].text;
  EXPECT_EQ(q.rfind("Z pliku RODZAJE.TXT nie odczytano 1 wiersz(y) (błędny format pliku):\r"
                    "wiersz 6 „$2 ADMINISTRATOR",
                    0),
            0u)
      << q;
  // The long line by the field that changes.
  EXPECT_NE(q.find("Zapis usunie je z pliku RODZAJE.TXT.\rZapis zmieni w pliku RODZAJE.TXT 1 "
                   "wiersz(y) na wartości pokazane w oknie:\rwiersz 4 („$1”) pole 2 „KASJER” "
                   "zapisze jako „STARA”\r"),
            std::string::npos)
      << q;
  EXPECT_EQ(readFile("rodzaje.txt"), przed);
}

// Cashier lines pad the name to 19 and the password to 4 and leave the kind unpadded; 3 header
// lines plus 30 cashiers give 33 lines.
TEST_F(RodzajeTest, CashiersFilePadsNameAndPassword) {
  f->esgKasjerzy->setCells(1, 1, "JAN");
  f->esgKasjerzy->setCells(2, 1, "12");
  f->esgKasjerzy->setCells(3, 1, "2");
  f->Button3->Click();
  std::vector<std::string> l = lines("rkasjer.txt");
  ASSERT_EQ(l.size(), 33u);
  EXPECT_EQ(l[3], "$1\tJAN" + std::string(16, ' ') + "\t12  \t2");
  EXPECT_EQ(l[32], "$30\t" + std::string(19, ' ') + "\t    \t");
}

// The kinds as the register wrote them (names in 852, unconverted in the grid): read from the file
// and saved with no edit, every byte as read and no box, whatever their letters (each Polish
// letter, frames, shades, « »).
TEST_F(RodzajeTest, KindsReadFromTheFileSaveAsRead) {
  const std::string nazwy852[] = {
      "\x97WI\xA4TECZNY",                              // ŚWIĄTECZNY
      "\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD",          // ĄĆĘŁŃÓŚŹŻ
      "\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE",          // ąćęłńóśźż
      "\xAEKASJER\xAF",                                // «KASJER»
      "\xC9\xCD\xBB\xBA\xB0\xB1\xB2\xDB\xC8\xCD\xBC",  // frames and shades
  };
  // Each name is saved first as a run of one letter with its byte length, then swapped for its
  // bytes in the file, so every line keeps the layout the window wrote.
  for (int k = 1; k <= 8; ++k) f->UstawDefaultoweRodzaje(k);
  // The file as the window writes it, each name in place of a stand-in of its length.
  std::vector<std::string> wzory;
  for (size_t i = 0; i < std::size(nazwy852); ++i) {
    // A different letter for each name lets find() pick out each run on its own.
    wzory.emplace_back(nazwy852[i].size(), "qxzjk"[i]);
    f->esgRodzaje->setCells(static_cast<int>(i) + 1, 1, wzory.back());
  }
  f->KlawZapisz->Click();
  std::string plik = readFile("rodzaje.txt");
  for (size_t i = 0; i < wzory.size(); ++i) {
    const size_t at = plik.find(wzory[i]);
    ASSERT_NE(at, std::string::npos) << wzory[i];
    plik.replace(at, wzory[i].size(), nazwy852[i]);
  }
  writeFile("rodzaje.txt", plik);
  // Drops the boxes left by the first save, so only the read and the second save are checked.
  boxes.clear();

  // Resets the grid so the names can only come back from the file.
  for (int k = 1; k <= 8; ++k) f->UstawDefaultoweRodzaje(5);
  f->bOdczytajZPliku->Click();
  EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
  // The cell holds the name padded to 19, so only its first bytes are compared.
  EXPECT_EQ(f->esgRodzaje->Cells(1, 1).substr(0, nazwy852[0].size()), nazwy852[0])
      << "the name as read";
  f->KlawZapisz->Click();
  EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
  // The second save must rebuild the file exactly as edited above.
  EXPECT_EQ(readFile("rodzaje.txt"), plik) << "every byte as read";
}
