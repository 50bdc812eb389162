// Validation of an edited cell by the application: accepted, corrected and refused texts.
#include <string>

#include "gridbase/EsgCheck.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// ValidationTest edits cell (2, 2) through the keyboard. The calls field counts how often the
// installed validation handler runs.
class ValidationTest : public ExtGridInputTest {
 protected:
  // Edits cell (2, 2) to the text and ends the edit with Enter.
  void editTo(const char* text) {
    // Each call starts again from (2, 2), so editTo can be repeated after Enter has moved the
    // cursor away or after a refused edit left the editor open.
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorShown());
    grid->InplaceEditor()->SetText(text);
    key(Qt::Key_Return);
  }
  int calls = 0;
};

// "b2" is the seeded text, so the first edit changes nothing and is not validated. AlwaysValidate
// makes even that edit reach the handler.
TEST_F(ValidationTest, UnchangedTextIsNotPutToTheHandlerUnlessAlwaysValidate) {
  grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++calls; };
  editTo("b2");
  EXPECT_EQ(calls, 0);
  grid->AlwaysValidate = true;
  editTo("b2");
  EXPECT_EQ(calls, 1);
}

TEST_F(ValidationTest, HandlerSeesRealCellAndNewTextAndMayCorrectIt) {
  int col = -1;
  int row = -1;
  bool advanceDuring = true;
  grid->Navigation.AdvanceOnEnter = false;
  // The handler gets the column before the row, may rewrite the text in place, and during the call
  // reads AdvanceOnEnter as false.
  grid->OnCellValidate = [&](TObject* g, int c, int r, std::string& v, bool&) {
    col = c;
    row = r;
    advanceDuring = static_cast<TExtStringGrid*>(g)->Navigation.AdvanceOnEnter;
    v = "[" + v + "]";
  };
  grid->Navigation.AdvanceOnEnter = true;
  grid->Navigation.AdvanceDirection = adTopBottom;
  editTo("new");
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(advanceDuring);
  // After validation, AdvanceOnEnter is back to true, the bracketed correction is stored in the
  // cell and Modified is set.
  EXPECT_TRUE(grid->Navigation.AdvanceOnEnter);
  EXPECT_EQ(grid->Cells(2, 2), "[new]");
  EXPECT_TRUE(grid->Modified);
}

// A refused text restores "b2" in the cell and reopens the editor on it. Once the handler is
// removed, the next Enter commits normally.
TEST_F(ValidationTest, RefusedTextLeavesTheOldTextAndTheEditorOpenOnIt) {
  grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool& ok) {
    ++calls;
    ok = false;
  };
  editTo("bad");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(grid->Cells(2, 2), "b2");
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(editorText(), "b2");
  // The reopened edit ends normally once the text is acceptable.
  grid->OnCellValidate = nullptr;
  grid->InplaceEditor()->SetText("good");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "good");
}

// When the handler both refuses and rewrites the text, its rewrite goes into the cell and into the
// reopened editor.
TEST_F(ValidationTest, RefusedAndCorrectedTextIsShownInTheCellAndTheReopenedEditor) {
  grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool& ok) {
    if (v == "bad") {
      v = "fixed?";
      ok = false;
    }
  };
  editTo("bad");
  EXPECT_EQ(grid->Cells(2, 2), "fixed?");
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(editorText(), "fixed?");
}

// With no edit open, ValidateCell returns true without calling the handler, and the cell keeps
// "a1".
TEST_F(ValidationTest, ValidationWithoutAnOpenEditChangesNothing) {
  grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool& ok) {
    ++calls;
    ok = false;
  };
  setCur(1, 1);
  EXPECT_TRUE(grid->ValidateCell("whatever"));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(grid->Cells(1, 1), "a1");
}

// A refused text blocks the Up move as well, while an accepted text lets Down store the text and
// move to (2, 3).
TEST_F(ValidationTest, RefusedTextOnUpKeepsTheCell) {
  grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& ok) { ok = false; };
  setCur(2, 2);
  key(Qt::Key_F2);
  grid->InplaceEditor()->SetText("bad");
  key(Qt::Key_Up);
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  EXPECT_EQ(grid->Cells(2, 2), "b2");
}

TEST_F(ValidationTest, AcceptedTextOnDownMovesOn) {
  setCur(2, 2);
  key(Qt::Key_F2);
  grid->InplaceEditor()->SetText("down");
  key(Qt::Key_Down);
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
  EXPECT_EQ(grid->Cells(2, 2), "down");
}

}  // namespace

namespace {

class ValidationRecordTest : public ValidationTest {};

// A refused edit sets neither Modified nor RowModified(2), even though ShowModified is enabled.
// Only the later accepted commit sets both.
TEST_F(ValidationRecordTest, RefusedEditMarksNothingModified) {
  grid->ShowModified.Enabled = true;
  grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool& ok) {
    v = "other";
    ok = false;
  };
  editTo("bad");
  EXPECT_FALSE(grid->Modified);
  EXPECT_FALSE(grid->RowModified(2));
  grid->OnCellValidate = nullptr;
  grid->InplaceEditor()->SetText("good");
  key(Qt::Key_Return);
  EXPECT_TRUE(grid->Modified);
  EXPECT_TRUE(grid->RowModified(2));
}

// UpperChecker upper-cases the text as its correction and appends "!" to mark an error.
class UpperChecker : public TExtStringGridCheck {
 public:
  std::string Correct(int, int, const std::string& v) override { return UpperCase(v); }
  std::string MarkError(int, int, const std::string& v) override { return v + "!"; }
};

TEST_F(ValidationRecordTest, AcceptedEditGoesThroughTheCheckerAndIntoTheUndoList) {
  TExtGridUndoRedo undo;
  grid->setUndoRedo(&undo);
  UpperChecker checker;
  checker.setAutoCorrect(true);
  grid->SetCellChecker(&checker);
  std::string seen;
  grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool&) { seen = v; };
  editTo("abc");
  // With AutoCorrect on, the checker runs before the handler, which already sees "ABC". Adding
  // AutoMarkError turns "xy" into "XY!".
  EXPECT_EQ(seen, "ABC");
  EXPECT_EQ(grid->Cells(2, 2), "ABC");
  checker.setAutoMarkError(true);
  editTo("xy");
  EXPECT_EQ(grid->Cells(2, 2), "XY!");
  // Each accepted edit adds one undo item holding the old and new text. The refused edit that
  // follows adds nothing.
  ASSERT_EQ(undo.Items().size(), 2u);
  EXPECT_EQ(undo.Items()[0].OrigValue, "b2");
  EXPECT_EQ(undo.Items()[0].Value, "ABC");
  EXPECT_EQ(undo.Items()[1].Value, "XY!");
  // A refused edit is not recorded.
  grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& ok) { ok = false; };
  editTo("no");
  EXPECT_EQ(undo.Items().size(), 2u);
  // The checker and the undo list are locals, so they are detached from the grid while they still
  // exist. Escape then closes the editor that the refusal reopened.
  grid->SetCellChecker(nullptr);
  grid->setUndoRedo(nullptr);
  key(Qt::Key_Escape);
}

}  // namespace
