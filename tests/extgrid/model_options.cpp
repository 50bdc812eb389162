// Option groups that tell the grid of a change, the look's colours the grid takes over, the
// integer lists, number formats of the owner and text measurement.
#include <QApplication>
#include <QTest>
#include <functional>

#include "tests/extgrid/support.h"

namespace {

// Shows a 300 by 200 grid, counts OnPainted calls and zeroes the count once the first paints are
// done, so a test sees only the paints its change caused.
class OptionsNotify : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 300, 200);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    grid->OnPainted = [this](TObject*) { ++paints; };
    settle();
  }
  void settle() {
    // Several passes let queued updates run and paint before the count is read or cleared.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    paints = 0;
  }
  bool repainted() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return paints > 0;
  }
  int paints = 0;
};

// One stored setting and whether storing it must lead to a repaint.
struct NotifyCase {
  const char* name;
  std::function<void(TExtStringGrid&)> store;
  bool repaints;
};

void PrintTo(const NotifyCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionRepaint : public OptionsNotify, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(OptionRepaint, StoringTheSettingRepaintsAsItsGroupSays) {
  GetParam().store(*grid);
  EXPECT_EQ(repainted(), GetParam().repaints);
}

// Storing an unchanged value repaints for BackGround.Left but not for NodeType (cnXP) or
// SortSettings.Show (false). A band length set while bands are off and a plain mouse option never
// repaint.
INSTANTIATE_TEST_SUITE_P(
    Settings, OptionRepaint,
    ::testing::Values(
        NotifyCase{"CheckSize", [](TExtStringGrid& g) { g.ControlLook.CheckSize = 20; }, true},
        NotifyCase{"ControlStyle", [](TExtStringGrid& g) { g.ControlLook.ControlStyle = csFlat; },
                   true},
        NotifyCase{"CommentColor", [](TExtStringGrid& g) { g.ControlLook.CommentColor = clBlue; },
                   true},
        NotifyCase{"BackGroundLeftUnchanged",
                   [](TExtStringGrid& g) { g.BackGround.Left = g.BackGround.Left.Value(); }, true},
        NotifyCase{"BackGroundDisplay",
                   [](TExtStringGrid& g) { g.BackGround.Display = bdGradientVert; }, true},
        NotifyCase{"BandsActive", [](TExtStringGrid& g) { g.Bands.Active = true; }, true},
        NotifyCase{"BandLengthWhileOff", [](TExtStringGrid& g) { g.Bands.PrimaryLength = 3; },
                   false},
        NotifyCase{"NodeTypeUnchanged", [](TExtStringGrid& g) { g.CellNode.NodeType = cnXP; },
                   false},
        NotifyCase{"NodeType", [](TExtStringGrid& g) { g.CellNode.NodeType = cnFlat; }, true},
        NotifyCase{"SortShow", [](TExtStringGrid& g) { g.SortSettings.Show = true; }, true},
        NotifyCase{"SortShowUnchanged", [](TExtStringGrid& g) { g.SortSettings.Show = false; },
                   false},
        NotifyCase{"HotmailRowSelect",
                   [](TExtStringGrid& g) { g.MouseActions.HotmailRowSelect = true; }, true},
        NotifyCase{"PlainOption", [](TExtStringGrid& g) { g.MouseActions.DirectEdit = true; },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// TotalLength is the primary length plus the secondary length: 3 plus the starting secondary of 1
// gives 4, and 3 plus 2 gives 5. Only the change made after Active is set repaints.
TEST_F(OptionsNotify, BandLengthsRecountTheTotalAndRepaintOnlyWhileActive) {
  grid->Bands.PrimaryLength = 3;
  EXPECT_EQ(grid->Bands.TotalLength(), 4);
  EXPECT_FALSE(repainted());
  grid->Bands.Active = true;
  // Clears the paints that turning the bands on caused, so only SecondaryLength's paint counts.
  settle();
  grid->Bands.SecondaryLength = 2;
  EXPECT_TRUE(repainted());
  EXPECT_EQ(grid->Bands.TotalLength(), 5);
}

TEST_F(OptionsNotify, ModifiedMarkColourRepaintsTheFirstColumn) {
  grid->ShowModified.Color = clRed;
  EXPECT_TRUE(repainted());
}

// The look's fixed gradient colours are copied into the grid's KWZ fields. clNone is not copied,
// so the colour copied before it stays.
TEST_F(OptionsNotify, LookGradientColoursBecomeTheGridsOwnButNoneKeepsThem) {
  grid->ControlLook.FixedGradientFrom = 0x112233;
  grid->ControlLook.FixedGradientDownBorder = 0x445566;
  EXPECT_EQ(grid->KWZGradFrom(), TColor{0x112233});
  EXPECT_EQ(grid->KWZGradientDownBorder, TColor{0x445566});
  grid->ControlLook.FixedGradientFrom = clNone;
  EXPECT_EQ(grid->KWZGradFrom(), TColor{0x112233});
}

TEST_F(OptionsNotify, TheVistaLookSetsHeaderHoverAndPressedColours) {
  // glVista stores its header, hover, pressed and mirror colours in SortSettings, in ControlLook
  // and in the grid's KWZ fields.
  grid->SetLook(glVista);
  EXPECT_EQ(grid->SortSettings.HeaderColor, TColor{0xFCF9F2});
  EXPECT_EQ(grid->SortSettings.HeaderColorTo, TColor{0xFCF9F2});
  EXPECT_EQ(grid->SortSettings.HeaderMirrorColor, TColor{0xF9F1E1});
  EXPECT_EQ(grid->SortSettings.HeaderMirrorColorTo, TColor{0xF6ECD8});
  EXPECT_EQ(grid->KWZGradientHoverFrom, TColor{0xFFF7E3});
  EXPECT_EQ(grid->KWZGradientHoverMirrorTo, TColor{0xFBE7B7});
  EXPECT_EQ(grid->KWZGradientHoverBorder, TColor{0xE3C993});
  EXPECT_EQ(grid->ControlLook.FixedGradientHoverFrom, TColor{0xFFF7E3});
  EXPECT_EQ(grid->KWZGradientDownFrom, TColor{0xF9E4BC});
  EXPECT_EQ(grid->KWZGradientDownBorder, TColor{0xAE904F});
  EXPECT_EQ(grid->ControlLook.FixedGradientMirrorFrom, TColor{0xFAF8F7});
  // White first and then none: the grid's own gradient stays white.
  EXPECT_EQ(grid->ControlLook.FixedGradientFrom, clNone);
  EXPECT_EQ(grid->KWZGradFrom(), TColor{0xFFFFFF});
  EXPECT_EQ(grid->SelectionTextColor, clWhite);
}

// A copy of a group has no link back to the grid: changing it changes neither the grid's group nor
// its paint.
TEST_F(OptionsNotify, ACopiedGroupIsNotTiedToTheGrid) {
  TBands copy = grid->Bands;
  copy.Active = true;
  EXPECT_FALSE(grid->Bands.Active);
  EXPECT_FALSE(repainted());
}

// ---- integer lists ----

TEST(IntListTest, ChangesAreAnnouncedWithTheListsCellExceptInsertAndClear) {
  TIntList list(3, 7);
  std::vector<std::string> seen;
  list.OnChange = [&](TIntList* Sender, int Col, int Row) {
    EXPECT_EQ(Sender, &list);
    seen.push_back(IntToStr(Col) + "/" + IntToStr(Row));
  };
  list.Add(5);
  list.Insert(0, 4);
  list.setItems(1, 6);
  list.DeleteValue(99);
  list.DeleteValue(4);
  list.Clear();
  EXPECT_EQ(seen, (std::vector<std::string>{"3/7", "3/7", "3/7"}));
  EXPECT_EQ(list.Count(), 0);
}

TEST(IntListTest, TextFormJoinsWithCommasAndReadsStrictly) {
  TIntList list;
  EXPECT_EQ(list.StrValue(), "");
  int events = 0;
  list.OnChange = [&](TIntList*, int, int) { ++events; };
  // Spaces after commas are dropped, and each value read raises one event, three here.
  list.setStrValue("1, -2,3");
  EXPECT_EQ(list.StrValue(), "1,-2,3");
  EXPECT_EQ(events, 3);
  events = 0;
  // An empty text clears the list without an event.
  list.setStrValue("");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(events, 0);
  // Reading stops at the first value that isn't a number and throws EConvertError, keeping the
  // values read before it.
  EXPECT_THROW(list.setStrValue("4,x,5"), EConvertError);
  EXPECT_EQ(list.StrValue(), "4");
}

TEST(SortIndexListTest, DescendingEntriesCarryTheTopBitAndToggle) {
  TSortIndexList list;
  int events = 0;
  list.OnChange = [&](TIntList*, int, int) { ++events; };
  // A descending entry stores the column with the top bit set, while FindIndex and SortColumns
  // answer with the bare column. ToggleIndex clears the bit and raises an event; toggling a column
  // not in the list does nothing.
  list.AddIndex(3, false);
  EXPECT_EQ(static_cast<unsigned>(list.Items(0)), 0x80000003u);
  EXPECT_EQ(list.FindIndex(3), 0);
  EXPECT_EQ(list.FindIndex(4), -1);
  EXPECT_EQ(list.SortColumns(0), 3);
  list.ToggleIndex(3);
  EXPECT_EQ(list.Items(0), 3);
  EXPECT_EQ(events, 2);
  list.ToggleIndex(9);
  EXPECT_EQ(events, 2);
}

// ---- the owner's number formats, lines in a row, text measurement ----

class FormatTest : public ExtGridTest {};

// The owner's event starts from IsFloat true and Format %.2f and may change both. Its format is
// used only when the text is a number that fits it, so 1.5 under %d, abc, and text with IsFloat
// false all show unchanged.
TEST_F(FormatTest, OwnersFloatFormatShowsFloatsOrWholeNumbers) {
  struct Case {
    const char* text;
    const char* format;
    bool isFloat;
    const char* shown;
  };
  const Case cases[] = {
      {"1.5", "%.3f", true, "1.500"}, {"12", "%5d", true, "   12"},    {"1.5", "%d", true, "1.5"},
      {"abc", "%.3f", true, "abc"},   {"2.25", "%.1f", false, "2.25"}, {"7", "%s", true, "7"},
  };
  const char saved = DecimalSeparator;
  // The separator is forced to a dot so 1.5 and 2.25 read as numbers, and it is restored after the
  // loop.
  DecimalSeparator = '.';
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.format);
    grid->OnGetFloatFormat = [&](TObject*, int, int, bool& IsFloat, std::string& Format) {
      EXPECT_TRUE(IsFloat);
      EXPECT_EQ(Format, "%.2f");
      IsFloat = c.isFloat;
      Format = c.format;
    };
    grid->setCells(1, 1, c.text);
    EXPECT_EQ(grid->GetFormattedCell(1, 1), c.shown);
  }
  DecimalSeparator = saved;
}

// Without Multilinecells every row counts one line. With it, row 1 counts the three lines of its
// first cell, and row 2, with no cells written, still counts one.
TEST_F(FormatTest, MaxLinesInRowCountsOnlyWithMultiLineCells) {
  grid->setCells(1, 1, "a\rb\rc");
  grid->setCells(2, 1, "a\rb");
  EXPECT_EQ(grid->MaxLinesInRow(1), 1);
  grid->Multilinecells = true;
  EXPECT_EQ(grid->MaxLinesInRow(1), 3);
  EXPECT_EQ(grid->MaxLinesInRow(2), 1);
}

TEST_F(FormatTest, TextSizeCountsTheMarginsAndAnEmptyCellIsOneLine) {
  // The canvas takes the grid's font so its text widths and heights match what GetCellTextSize
  // measures.
  grid->Canvas()->Font()->Assign(*grid->Font());
  const int line = grid->Canvas()->TextHeight("gh");
  const TSize empty = grid->GetCellTextSize(1, 1, false);
  // An empty cell is as wide as its two margins and as tall as one line plus them.
  EXPECT_EQ(empty.cx, 2 * grid->XYOffset.X);
  EXPECT_EQ(empty.cy, line + 2 * grid->XYOffset.Y);
  grid->setCells(1, 1, "abc\rlonger text");
  const TSize first = grid->GetCellTextSize(1, 1, false);
  // Without Multilinecells only the first line, abc, is measured; with it, the widest line and the
  // height of both lines count.
  EXPECT_EQ(first.cx, grid->Canvas()->TextWidth("abc") + 2 * grid->XYOffset.X);
  grid->Multilinecells = true;
  const TSize both = grid->GetCellTextSize(1, 1, false);
  EXPECT_EQ(both.cx, grid->Canvas()->TextWidth("longer text") + 2 * grid->XYOffset.X);
  EXPECT_EQ(both.cy, 2 * line + 2 * grid->XYOffset.Y);
}

}  // namespace
