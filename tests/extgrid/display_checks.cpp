// Check boxes and radio groups as the grid draws them.
#include "tests/extgrid/paint_support.h"

namespace {

constexpr TColor kMark = 0x21A121;      // check mark and radio dot of the newer look
constexpr TColor kGreyMark = 0xA0A0A0;  // the same, disabled

// Cell (1, 1) is enlarged to 120 × 70 so that boxes and radio items fit inside the probed
// rectangle.
class DisplayChecks : public ExtGridPaintTest {
 protected:
  void SetUp() override {
    ExtGridPaintTest::SetUp();
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    grid->setRowHeights(1, 70);
    grid->setColWidths(1, 120);
  }
  // Options are copied, changed and set back through setOptions, so only goEditing changes.
  void editable(bool on) {
    TGridOptions o = grid->Options();
    if (on)
      o.Include(goEditing);
    else
      o.Exclude(goEditing);
    grid->setOptions(o);
  }
};

// The mark is green when the grid is editable or CheckAlwaysActive is set, and grey otherwise. A
// checked box must show more than 5 mark pixels and an unchecked one none.
TEST_F(DisplayChecks, CheckBoxShowsItsStateAndEditability) {
  struct Case {
    bool state, canEdit, alwaysActive;
    TColor mark;
    bool marked;
  };
  const Case cases[] = {
      {true, true, false, kMark, true},        {false, true, false, kMark, false},
      {true, false, false, kGreyMark, true},   {true, false, true, kMark, true},
      {false, false, false, kGreyMark, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << c.canEdit << c.alwaysActive);
    editable(c.canEdit);
    grid->ControlLook.CheckAlwaysActive = c.alwaysActive;
    // Each case adds the box again on the same cell with its own state.
    grid->AddCheckBox(1, 1, c.state, false);
    const QImage img = shot();
    const TRect r = grid->CellRect(1, 1);
    const int n = count(img, r, c.mark);
    if (c.marked)
      EXPECT_GT(n, 5);
    else
      EXPECT_EQ(n, 0);
    // The other mark colour must never appear, so an active box is not drawn grey, nor a disabled
    // one green.
    EXPECT_EQ(count(img, r, c.mark == kMark ? kGreyMark : kMark), 0);
  }
}

TEST_F(DisplayChecks, DataCheckBoxIsCheckedOnlyByTheExactTrueText) {
  editable(true);
  // With its last argument true the box takes its state from the cell text: only "Y" exactly
  // checks it, not "y", "Y " or "N".
  grid->AddCheckBox(1, 1, false, true);
  const TRect r = grid->CellRect(1, 1);
  const std::pair<std::string, bool> cases[] = {
      {"Y", true}, {"y", false}, {"Y ", false}, {"N", false}};
  for (const auto& [text, checked] : cases) {
    grid->setCells(1, 1, text);
    EXPECT_EQ(count(shot(), r, kMark) > 0, checked) << "'" << text << "'";
  }
}

TEST_F(DisplayChecks, RadioGroupByCellTextTurnsOnEveryMatchingItem) {
  editable(true);
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctRadio;
  // Index −1 with CellBoolean false selects by cell text, so the text "A" turns on both the first
  // and third items.
  g->CellIndex = -1;
  g->CellBoolean = false;
  for (const char* s : {"A", "B", "A"}) g->RadioItems()->Add(s);
  grid->setCells(1, 1, "A");
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 1);
  // Each item takes a band max(16, text height) pixels high from 1 px below the cell's top; the
  // left 24 px of each band are probed for the dot.
  const int h = std::max(16, grid->Canvas()->TextHeight("gh"));
  std::vector<bool> on;
  for (int i = 0; i < 3; ++i) {
    const int top = r.Top + 1 + i * h;
    on.push_back(count(img, Rect(r.Left, top, r.Left + 24, top + h), kMark) > 0);
  }
  EXPECT_EQ(on, (std::vector<bool>{true, false, true}));
}

TEST_F(DisplayChecks, HorizontalRadioButtonsMakeRoomForLongCaptions) {
  editable(true);
  grid->setColWidths(1, 300);
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctRadio;
  // CellIndex 1 chooses the second item, so the only green dot belongs to "B".
  g->CellIndex = 1;
  g->CellBoolean = true;
  for (const char* s : {"Bardzo długi opis", "B"}) g->RadioItems()->Add(s);
  const QImage img = shot();
  const TRect r = grid->CellRect(1, 1);
  const int captionWidth = grid->Canvas()->TextWidth("Bardzo długi opis");
  // The second (chosen) button starts after the first button and its caption.
  int firstDot = -1;
  // Columns are scanned left to right for the first green pixel; the dot must lie past a 16-px
  // button and the first caption's full width.
  for (int x = r.Left; x < r.Right && firstDot < 0; ++x)
    for (int y = r.Top; y < r.Bottom; ++y)
      if (at(img, x, y) == kMark) {
        firstDot = x;
        break;
      }
  ASSERT_GE(firstDot, 0);
  EXPECT_GT(firstDot, r.Left + 16 + captionWidth);
}

}  // namespace
