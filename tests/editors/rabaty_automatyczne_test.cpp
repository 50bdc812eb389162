// The automatic discounts window: its table and the editor each cell gets.
#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "editors/fRabatyA.h"
#include "extgrid/interaction/grid_editors.h"
#include "tests/support/fixture.h"

namespace {
// Each test gets a started program and a pointer to the automatic discounts window, whose grid the
// helpers below query.
class RabatyAutomatyczneTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    f = fRabatyAutomatyczne;
  }
  // Seeds the combo list with one stale entry ("stara") before asking the window's handler. An
  // empty list afterwards therefore shows the handler cleared it. The result is whatever the
  // handler wrote into e, so edNone means it set nothing.
  TEditorType editor(int col, int row) {
    TEditorType e = edNone;
    g()->ClearComboString();
    g()->AddComboString("stara");
    f->esgRabatyAutomatyczneGetEditorType(f, col, row, e);
    return e;
  }
  TExtStringGrid* g() const { return f->esgRabatyAutomatyczne; }
  // Copies the grid combobox's items into a vector, so EXPECT_EQ compares whole lists and prints
  // both on failure.
  std::vector<std::string> items() const {
    std::vector<std::string> l;
    const TStrings& t = g()->Combobox()->Items();
    for (int i = 0; i < t.Count(); ++i) l.push_back(t.Get(i));
    return l;
  }
  TfRabatyAutomatyczne* f = nullptr;
};
using Lista = std::vector<std::string>;
}  // namespace

TEST_F(RabatyAutomatyczneTest, TableAsCreated) {
  EXPECT_EQ(f->esgRabatyAutomatyczne->ColCount(), 16);
  EXPECT_EQ(f->esgRabatyAutomatyczne->RowCount(), 31);
  EXPECT_EQ(f->esgRabatyAutomatyczne->Cells(0, 30), "30");
  EXPECT_EQ(f->esgRabatyAutomatyczne->Cells(7, 0), "PRÓG1");
  EXPECT_EQ(f->esgRabatyAutomatyczne->ColWidths(2), 120);
}

// The type written into column 1 of row 4 decides the lists that columns 3 (scope), 4 (kind) and 6
// (threshold) offer. An empty type leaves the scope list empty, not "stara".
TEST_F(RabatyAutomatyczneTest, ListsFollowTheRowsType) {
  struct Case {
    const char* typ;
    Lista zakres, rodzaj, prog;
  };
  const Lista wszystkie{RODZAJ_R_KW, RODZAJ_R_PR, RODZAJ_N_KW, RODZAJ_N_PR};
  const Lista rabaty{RODZAJ_R_KW, RODZAJ_R_PR};
  const Lista oba{PROG_ILOSC, PROG_WARTOSC};
  const Case cases[] = {
      {TYP_NA_POZ, {ZAKRES_TOWAR, ZAKRES_GRUPA}, wszystkie, {PROG_ILOSC}},
      {TYP_NA_PAR, {ZAKRES_WSZ, ZAKRES_GRUPA}, wszystkie, oba},
      {TYP_PROMO, {ZAKRES_TOWAR}, rabaty, oba},
      {"", {}, rabaty, oba},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typ);
    f->esgRabatyAutomatyczne->setCells(1, 4, c.typ);
    EXPECT_EQ(editor(3, 4), edComboList);
    EXPECT_EQ(items(), c.zakres);
    editor(4, 4);
    EXPECT_EQ(items(), c.rodzaj);
    editor(6, 4);
    EXPECT_EQ(items(), c.prog);
  }
  // Column 1 itself offers the three type names, the third padded with blanks to the others'
  // width.
  EXPECT_EQ(editor(1, 4), edComboList);
  EXPECT_EQ(items(), (Lista{"1. NA POZYCJĘ", "2. NA PARAGON", "3. PROMOCJA  "}));
}

TEST_F(RabatyAutomatyczneTest, SpinRanges) {
  // Column 5's spin maximum is read from MaksymalnaIloscPLUWKasie at each editor request, so 0
  // gives a maximum of 0.
  MaksymalnaIloscPLUWKasie = 0;
  EXPECT_EQ(editor(5, 1), edSpinEdit);
  EXPECT_EQ(g()->SpinEdit()->MaxValue(), 0) << "no register identified yet";
  MaksymalnaIloscPLUWKasie = 4000;
  editor(5, 1);
  EXPECT_EQ(g()->SpinEdit()->MaxValue(), 4000);
  editor(9, 1);
  EXPECT_EQ(g()->SpinEdit()->Increment(), 100);
  EXPECT_EQ(g()->SpinEdit()->MaxValue(), 999999999);
  editor(12, 1);
  EXPECT_EQ(g()->SpinEdit()->Increment(), 1);
  EXPECT_EQ(editor(13, 1), edNormal);
  EXPECT_EQ(editor(2, 1), edNormal);
  // The length limit is checked after asking for column 2, the last editor requested.
  EXPECT_EQ(f->esgRabatyAutomatyczne->MaxEditLength(), 18);
}
