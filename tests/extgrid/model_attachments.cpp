// Cell attachments: check boxes, radio groups, progress pies, pictures and the row check box.
#include "tests/extgrid/support.h"

namespace {

using AttachmentsTest = ExtGridTest;

// Each case adds a check box to the same cell and checks its text, kind and state. Plain check
// boxes leave the text empty. Data check boxes keep their state as "Y" or "N" in the cell text.
TEST_F(AttachmentsTest, AddCheckBoxTextByKind) {
  struct Case {
    bool state;
    bool data;
    std::string text;
    TCellType kind;
  };
  const Case cases[] = {
      {true, false, "", ctCheckBox},
      {false, false, "", ctCheckBox},
      {true, true, "Y", ctDataCheckBox},
      {false, true, "N", ctDataCheckBox},
  };
  for (const Case& c : cases) {
    grid->AddCheckBox(1, 1, c.state, c.data);
    EXPECT_EQ(grid->Cells(1, 1), c.text);
    EXPECT_EQ(grid->GetCellType(1, 1), c.kind);
    // The variable starts opposite to the expected state, so a passing check shows that
    // GetCheckBoxState really wrote it.
    bool state = !c.state;
    EXPECT_TRUE(grid->GetCheckBoxState(1, 1, state));
    EXPECT_EQ(state, c.state);
    // Empties the text so the next AddCheckBox on this cell starts from the same blank cell.
    grid->setCells(1, 1, "");
  }
}

// A data check box whose text is neither "Y" nor "N" reads as unchecked. The first toggle
// therefore writes "Y", and the second writes "N".
TEST_F(AttachmentsTest, DataCheckBoxWithForeignTextReadsOffAndTogglesToTrue) {
  grid->AddCheckBox(2, 2, false, true);
  grid->setCells(2, 2, "maybe");
  bool state = true;
  ASSERT_TRUE(grid->GetCheckBoxState(2, 2, state));
  EXPECT_FALSE(state);
  EXPECT_TRUE(grid->ToggleCheck(2, 2, false));
  EXPECT_EQ(grid->Cells(2, 2), "Y");
  EXPECT_TRUE(grid->ToggleCheck(2, 2, false));
  EXPECT_EQ(grid->Cells(2, 2), "N");
}

TEST_F(AttachmentsTest, CheckTextsFollowTheEvent) {
  grid->OnGetCheckTrue = [](TObject*, int, int ARow, std::string& v) {
    if (ARow == 3) v = "TAK";
  };
  grid->AddCheckBox(1, 3, false, true);
  EXPECT_TRUE(grid->SetCheckBoxState(1, 3, true));
  EXPECT_EQ(grid->Cells(1, 3), "TAK");
  bool state = false;
  grid->GetCheckBoxState(1, 3, state);
  EXPECT_TRUE(state);
}

// On a cell with no attachment, every setter and toggle returns false, and the getter leaves
// `state` untouched. The queries give neutral answers: a null graphic, image index -1, zero marker
// position and length (overwriting the 7s), and a 0x0 size. A negative column gives ctEmpty.
TEST_F(AttachmentsTest, QueriesOnCellsWithoutAttachment) {
  bool state = true;
  EXPECT_FALSE(grid->GetCheckBoxState(1, 1, state));
  EXPECT_TRUE(state) << "left as it was";
  EXPECT_FALSE(grid->SetCheckBoxState(1, 1, false));
  EXPECT_FALSE(grid->ToggleCheck(1, 1, false));
  EXPECT_FALSE(grid->FreeCellGraphic(1, 1));
  EXPECT_EQ(grid->GetCellType(-1, 1), ctEmpty);
  EXPECT_EQ(grid->GetCellGraphic(1, 1), nullptr);
  EXPECT_EQ(grid->GetCellImageIdx(1, 1), -1);
  int pos = 7, len = 7;
  grid->GetMarker(1, 1, pos, len);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(len, 0);
  const TPoint none{0, 0};
  EXPECT_EQ(grid->GetCellGraphicSize(1, 1), none);
}

// CheckAll and UnCheckAll act on rows 1 to RowCount()-1. Row 0 is fixed and never receives a box.
TEST_F(AttachmentsTest, CheckAllAndUnCheckAllCoverTheNormalRows) {
  grid->AddCheckBoxColumn(1, false, false);
  grid->CheckAll(1);
  for (int r = 1; r < grid->RowCount(); ++r) {
    bool s = false;
    ASSERT_TRUE(grid->GetCheckBoxState(1, r, s));
    EXPECT_TRUE(s);
  }
  EXPECT_EQ(grid->GetCellType(1, 0), ctEmpty) << "the fixed row gets no box";
  grid->UnCheckAll(1);
  bool s = true;
  grid->GetCheckBoxState(1, 4, s);
  EXPECT_FALSE(s);
}

// With the third argument true, the toggle counts as coming from editing. OnCanEditCell can then
// refuse it, unless ControlLook.CheckAlwaysActive is set.
TEST_F(AttachmentsTest, ToggleFromEditNeedsAnEditableCell) {
  grid->AddCheckBox(1, 1, false, false);
  grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  EXPECT_FALSE(grid->ToggleCheck(1, 1, true));
  grid->ControlLook.CheckAlwaysActive = true;
  EXPECT_TRUE(grid->ToggleCheck(1, 1, true));
}

// The undo item records "N" and "Y", even though a plain check box keeps its cell text empty.
TEST_F(AttachmentsTest, ToggleIsRecordedForUndo) {
  TExtGridUndoRedo undo;
  grid->setUndoRedo(&undo);
  grid->AddCheckBox(1, 1, false, false);
  grid->ToggleCheck(1, 1, false);
  ASSERT_EQ(undo.Items().size(), 1u);
  EXPECT_EQ(undo.Items()[0].OrigValue, "N");
  EXPECT_EQ(undo.Items()[0].Value, "Y");
  // Detaching the stack-allocated `undo` before it leaves scope keeps the grid from holding a
  // pointer to a destroyed object.
  grid->setUndoRedo(nullptr);
}

// With HotmailRowSelect on, column 0 reports ctRowCheckBox with or without an added box. The row
// box starts unchecked, and setting it selects the row.
TEST_F(AttachmentsTest, HotmailRowSelectTurnsColumnZeroIntoRowCheckBoxes) {
  grid->MouseActions.HotmailRowSelect = true;
  EXPECT_EQ(grid->GetCellType(0, 3), ctRowCheckBox);
  grid->AddCheckBox(0, 4, true, false);
  EXPECT_EQ(grid->GetCellType(0, 4), ctRowCheckBox);
  bool s = true;
  ASSERT_TRUE(grid->GetCheckBoxState(0, 3, s));
  EXPECT_FALSE(s);
  EXPECT_TRUE(grid->SetCheckBoxState(0, 3, true));
  EXPECT_TRUE(grid->RowSelect(3));
  EXPECT_TRUE(grid->GetCellGraphic(0, 3)->CellBoolean);
  // A graphic object of another class keeps the cell out.
  TObject foreign;
  // A graphic object that is not a cell graphic leaves the cell ctEmpty. It is reset to nullptr so
  // the grid keeps no pointer to the stack object.
  grid->SetGraphicObjectEx(0, 5, &foreign);
  EXPECT_EQ(grid->GetCellType(0, 5), ctEmpty);
  grid->SetGraphicObjectEx(0, 5, nullptr);
}

// SetProgressPie stores the value in CellAngle, and the pie claims 20x20. On a check box cell,
// both SetProgressPie and RemoveProgressPie leave the box as it was.
TEST_F(AttachmentsTest, ProgressPieSetAndGuardedByKind) {
  grid->AddProgressPie(2, 1, clRed, 40);
  grid->SetProgressPie(2, 1, 75);
  EXPECT_EQ(grid->GetCellGraphic(2, 1)->CellAngle, 75);
  EXPECT_EQ(grid->GetCellGraphic(2, 1)->CellBitmapColor, clRed);
  const TPoint pie{20, 20};
  EXPECT_EQ(grid->GetCellGraphicSize(2, 1), pie);
  grid->AddCheckBox(3, 1, true, false);
  grid->SetProgressPie(3, 1, 75);
  EXPECT_EQ(grid->GetCellType(3, 1), ctCheckBox);
  EXPECT_TRUE(grid->GetCellGraphic(3, 1)->CellBoolean);
  grid->RemoveProgressPie(3, 1);
  EXPECT_EQ(grid->GetCellType(3, 1), ctCheckBox);
  grid->RemoveProgressPie(2, 1);
  EXPECT_EQ(grid->GetCellType(2, 1), ctEmpty);
}

// With CellIndex 2 of three items, the toggle wraps to index 0 and writes "a". With CellIndex -1,
// the next item is found from the text instead, "b" giving "c", and CellIndex stays -1.
TEST_F(AttachmentsTest, RadioGroupWrapsAfterTheLastItem) {
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctRadio;
  TRadioItems* items = g->RadioItems();
  items->Add("a");
  items->Add("b");
  items->Add("c");
  g->CellIndex = 2;
  grid->ToggleRadio(1, 1, false);
  EXPECT_EQ(g->CellIndex, 0);
  EXPECT_EQ(grid->Cells(1, 1), "a");
  int idx = -1;
  EXPECT_TRUE(grid->GetRadioIdx(1, 1, idx));
  EXPECT_EQ(idx, 0);
  // Chosen by text: the item after the cell's text.
  g->CellIndex = -1;
  grid->setCells(1, 1, "b");
  grid->ToggleRadio(1, 1, false);
  EXPECT_EQ(grid->Cells(1, 1), "c");
  EXPECT_EQ(g->CellIndex, -1);
  EXPECT_EQ(grid->GetRadioStrings(1, 1), items);
  EXPECT_TRUE(grid->HasStaticEdit(1, 1));
}

TEST_F(AttachmentsTest, VerticalRadioClaimsItsItems) {
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctRadio;
  g->RadioItems()->SetText("one\r\ntwo\r\nlonger item");
  TCanvas* cv = grid->Canvas();
  const int th = cv->TextHeight("gh");
  const int widest = cv->TextWidth("longer item");
  // Width is 12 plus the widest item's text width. Height is one "gh" line height per item, three
  // items here.
  const TPoint expected{12 + widest, 3 * th};
  EXPECT_EQ(grid->GetCellGraphicSize(1, 1), expected);
}

// A 100x50 picture in a 60x60 box: noStretch keeps 100x50, Stretch and Shrink fill 60x60, and both
// aspect modes scale by 60/100 to 60x30.
TEST_F(AttachmentsTest, PictureSizeByStretchMode) {
  struct Case {
    TStretchMode mode;
    TPoint size;
  };
  const Case cases[] = {
      {noStretch, {100, 50}},
      {Stretch, {60, 60}},
      {Shrink, {60, 60}},
      {StretchWithAspectRatio, {60, 30}},
      {ShrinkWithAspectRatio, {60, 30}},
  };
  TCellGraphic g;
  g.CellType = ctPicture;
  g.SetBitmapObject(new TCellPicture(100, 50), true);
  for (const Case& c : cases) {
    // The stretch mode is kept in CellAngle.
    g.CellAngle = c.mode;
    TPoint res;
    g.GetPictureSize(60, 60, false, res);
    EXPECT_EQ(res, c.size) << c.mode;
  }
  // A 20x10 picture under ShrinkWithAspectRatio already fits 60x60, so it keeps its size rather
  // than being enlarged.
  TPoint small;
  g.SetBitmapObject(new TCellPicture(20, 10), true);
  g.CellAngle = ShrinkWithAspectRatio;
  g.GetPictureSize(60, 60, false, small);
  EXPECT_EQ(small, (TPoint{20, 10}));
}

// Freeing a virtual check box detaches it from the cell, yet the object stays readable afterwards.
TEST_F(AttachmentsTest, VirtualCheckBoxSurvivesFreeing) {
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctVirtCheckBox;
  EXPECT_TRUE(grid->FreeCellGraphic(1, 1));
  EXPECT_EQ(grid->GetCellGraphic(1, 1), nullptr);
  EXPECT_EQ(g->CellType, ctVirtCheckBox) << "still alive";
}

// CreateCellGraphic replaces the existing check box with a fresh ctNone graphic and leaves the
// cell text empty.
TEST_F(AttachmentsTest, CreatingReplacesTheOldAttachmentAndKeepsEmptyText) {
  grid->AddCheckBox(2, 2, true, false);
  TCellGraphic* g = grid->CreateCellGraphic(2, 2);
  EXPECT_EQ(g->CellType, ctNone);
  EXPECT_EQ(grid->GetCellGraphic(2, 2), g);
  EXPECT_EQ(grid->Cells(2, 2), "");
}

// Without PreciseCheckBoxCheck, any point in the cell hits the box. With it, the box spans offsets
// 2 to 16 from the left edge, so offset 17 misses. Right alignment moves the box to the right
// edge.
TEST_F(AttachmentsTest, PreciseCheckBoxHitTest) {
  grid->AddCheckBox(1, 1, false, false);
  const TRect r = grid->CellRect(1, 1);
  EXPECT_TRUE(grid->IsInCheckBox(1, 1, r.Right - 1, r.Bottom - 1));
  grid->MouseActions.PreciseCheckBoxCheck = true;
  EXPECT_TRUE(grid->IsInCheckBox(1, 1, r.Left + 2, r.Top + 2));
  EXPECT_TRUE(grid->IsInCheckBox(1, 1, r.Left + 16, r.Top + 16));
  EXPECT_FALSE(grid->IsInCheckBox(1, 1, r.Left + 17, r.Top + 2));
  grid->OnGetAlignment = [](TObject*, int, int, TAlignment& h, TVAlignment&) {
    h = taRightJustify;
  };
  EXPECT_TRUE(grid->IsInCheckBox(1, 1, r.Right - 3, r.Top + 2));
  EXPECT_FALSE(grid->IsInCheckBox(1, 1, r.Left + 2, r.Top + 2));
}

TEST_F(AttachmentsTest, ButtonRectFromOffsetAndSize) {
  TCellGraphic* g = grid->CreateCellGraphic(2, 2);
  g->CellType = ctButton;
  // Height goes in the high 16 bits and width in the low bits. CellValue packs the y offset high
  // and the x offset low, so Right is Left+5+30 and Bottom is Top+3+12.
  g->CellIndex = (12 << 16) | 30;  // 30 wide, 12 high
  g->CellValue = (3 << 16) | 5;    // at (5, 3) in the cell
  const TRect r = grid->CellRect(2, 2);
  TRect b;
  grid->ButtonRect(2, 2, b);
  EXPECT_EQ(b.Left, r.Left + 5);
  EXPECT_EQ(b.Top, r.Top + 3);
  EXPECT_EQ(b.Right, r.Left + 35);
  EXPECT_EQ(b.Bottom, r.Top + 15);
  EXPECT_TRUE(grid->HasButton(2, 2));
}

}  // namespace
