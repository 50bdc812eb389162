// A new grid's values, loading, assignment, version and the unit's registrations.
#include <QApplication>
#include <QTest>
#include <memory>

#include "extgrid/display/FooterPanel.h"
#include "gridbase/EsgCheck.h"
#include "platform/clipboard.h"
#include "platform/forms.h"
#include "platform/imglist.h"
#include "platform/menus.h"
#include "tests/extgrid/support.h"

namespace {

using LifecycleTest = ExtGridTest;

// A grid made by the fixture starts with 10 rows, 5 columns, one fixed row and one fixed column,
// and each of its 50 cells typed ctEmpty.
TEST_F(LifecycleTest, NewGridHoldsItsDefaults) {
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->FixedCols(), 1);
  EXPECT_EQ(grid->DefaultRowHeight(), 22);
  EXPECT_EQ(grid->GetFixedRowHeight(), 22);
  EXPECT_EQ(grid->Width(), 400);
  EXPECT_EQ(grid->Height(), 250);
  EXPECT_EQ(grid->Look(), glXP);
  EXPECT_EQ(grid->CheckTrue, "Y");
  EXPECT_EQ(grid->CheckFalse, "N");
  EXPECT_EQ(grid->FloatFormat, "%.2f");
  EXPECT_EQ(grid->PasswordChar, '*');
  EXPECT_TRUE(grid->GetWordWrapEx());
  EXPECT_TRUE(grid->ShowSelection());
  EXPECT_EQ(grid->SelectionColor, 0xEACAB6u);
  EXPECT_EQ(grid->KWZGradFrom(), 0xFFFFFFu);
  EXPECT_EQ(grid->KWZGradMirrorTo(), clNone);
  EXPECT_EQ(grid->GetScrollBarsEx(), ssBoth);
  // With nothing hidden, both of these row counts match the 10 shown rows.
  EXPECT_EQ(grid->MaxRowCount(), 10);
  EXPECT_EQ(grid->NormalRowCount(), 10);
  EXPECT_EQ(grid->CellNode.NodeIndent, 12);
  EXPECT_TRUE(grid->Navigation.EditSelectAll);
  for (int c = 0; c < grid->ColCount(); ++c)
    for (int r = 0; r < grid->RowCount(); ++r) EXPECT_EQ(grid->GetCellType(c, r), ctEmpty);
}

// Loaded turns settings made during loading into limits. The default row height of 30 becomes
// MinRowHeight, MinColWidth becomes 10, and goAlwaysShowEditor moves out of Options into
// Navigation.AlwaysEdit.
TEST_F(LifecycleTest, LoadedSetsSizingLimitsAndMovesAlwaysShowEditor) {
  grid->BeginLoad();
  grid->SetDefRowHeightEx(30);
  grid->setOptions(grid->Options() + goAlwaysShowEditor);
  grid->Loaded();
  EXPECT_FALSE(grid->Loading());
  EXPECT_EQ(grid->MinColWidth, 10);
  EXPECT_EQ(grid->MinRowHeight, 30);
  EXPECT_FALSE(grid->Options().Contains(goAlwaysShowEditor));
  EXPECT_TRUE(grid->Navigation.AlwaysEdit);
  EXPECT_EQ(crURLcursor, -21);
}

// Both lists start at cell 0,0: the column headers fill row 0 and the row headers fill column 0,
// so A is overwritten by H0 while B stays in column 1.
TEST_F(LifecycleTest, LoadedShowsTheHeaderLists) {
  grid->BeginLoad();
  grid->ColumnHeaders().SetText("A\r\nB");
  grid->RowHeaders().SetText("H0\r\nH1\r\nH2");
  grid->Loaded();
  EXPECT_EQ(grid->Cells(0, 0), "H0");  // row headers come last
  EXPECT_EQ(grid->Cells(1, 0), "B");
  EXPECT_EQ(grid->Cells(0, 2), "H2");
}

// Version is read-only, so setVersion leaves the text unchanged.
TEST_F(LifecycleTest, VersionTextsAndReadOnlyVersion) {
  EXPECT_EQ(grid->Version(), "4.0.3.1");
  EXPECT_EQ(grid->GetVersionString(), "4.0.3.1 Mar, 2008");
  EXPECT_EQ(grid->GetVersionNr(), 0x04000301);
  grid->setVersion("9.9");
  EXPECT_EQ(grid->Version(), "4.0.3.1");
}

// GetParentForm walks up the parents to the first form. It returns null for null, and a form
// counts as its own parent form.
TEST_F(LifecycleTest, TheParentFormIsTheFirstFormUpTheChain) {
  EXPECT_EQ(TExtStringGrid::GetParentForm(grid), nullptr);  // its host is a plain window
  EXPECT_EQ(TExtStringGrid::GetParentForm(nullptr), nullptr);
  // The form is declared first so it outlives the panel. The panel is destroyed first, leaves the
  // form's children and takes the inner grid it parents with it.
  TForm form;
  QWidget panel(&form);
  auto* inner = new TExtStringGrid(&panel);
  EXPECT_EQ(TExtStringGrid::GetParentForm(inner), &form);
  EXPECT_EQ(TExtStringGrid::GetParentForm(&form), &form);
}

// Registering the same names again must give back the ids the unit got, and the two ids must
// differ.
TEST_F(LifecycleTest, UnitRegistersItsClipboardFormatAndMessage) {
  EXPECT_EQ(CF_GRIDCELLS, RegisterClipboardFormat("TExtStringGrid Cells"));
  EXPECT_EQ(WM_GRIDEDITDONE, RegisterWindowMessage("GridEditDone"));
  EXPECT_NE(CF_GRIDCELLS, WM_GRIDEDITDONE);
  EXPECT_TRUE(ComCtrlOk);
}

// Assign copies the column and row counts, widths, cells, a mouse setting and a colour;
// HotmailRowSelect is the setting here it leaves. src is parented to host, which frees it.
TEST_F(LifecycleTest, AssignCopiesSettingsAndCells) {
  auto* src = new TExtStringGrid(host.get());
  src->SetColCountEx(3);
  src->SetRowCountEx(4);
  src->setColWidths(2, 90);
  src->setCells(2, 3, "x");
  src->MouseActions.DirectEdit = true;
  src->MouseActions.HotmailRowSelect = true;
  src->ActiveCellColor = 0x123456;
  grid->Assign(src);
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->ColWidths(2), 90);
  EXPECT_EQ(grid->Cells(2, 3), "x");
  EXPECT_TRUE(grid->MouseActions.DirectEdit);
  EXPECT_FALSE(grid->MouseActions.HotmailRowSelect) << "not copied";
  EXPECT_EQ(grid->ActiveCellColor, 0x123456u);
}

// Assign replaces the grid's own condition rather than adding to it, and builds new filter items
// that hold the source's values.
TEST_F(LifecycleTest, AssignCopiesTheFilterAndTheAlignment) {
  auto* src = new TExtStringGrid(host.get());
  src->Align = alClient;
  TFilterData* f = src->Filter.Add();
  f->Column = 2;
  f->Condition = ">5";
  f->Operation = foAND;
  grid->Filter.Add()->Condition = "old";
  grid->Assign(src);
  EXPECT_EQ(grid->Align, alClient);
  ASSERT_EQ(grid->Filter.Count(), 1);
  EXPECT_EQ(grid->Filter.Items(0)->Column, 2);
  EXPECT_EQ(grid->Filter.Items(0)->Condition, ">5");
  EXPECT_EQ(grid->Filter.Items(0)->Operation, foAND);
  EXPECT_NE(grid->Filter.Items(0), f) << "a copy, not the source's condition";
}

// Header lists edited after setup reach the cells at once. A literal backslash-n in a header
// becomes a carriage-return line break, and Insert moves later column headers one column right.
TEST_F(LifecycleTest, HeaderListsChangedInPlaceShowAtOnce) {
  grid->RowHeaders().Add("KLAWISZ");
  grid->RowHeaders().Add("TYP");
  EXPECT_EQ(grid->Cells(0, 0), "KLAWISZ");
  EXPECT_EQ(grid->Cells(0, 1), "TYP");
  grid->RowHeaders().Put(1, "RODZAJ");
  EXPECT_EQ(grid->Cells(0, 1), "RODZAJ");
  grid->ColumnHeaders().Add("");
  grid->ColumnHeaders().Add("Nazwa\\nTowaru");
  EXPECT_EQ(grid->Cells(1, 0), "Nazwa\rTowaru");
  grid->ColumnHeaders().Insert(1, "Kod");
  EXPECT_EQ(grid->Cells(1, 0), "Kod");
  EXPECT_EQ(grid->Cells(2, 0), "Nazwa\rTowaru");
}

// The end of each component clears the grid's pointer to it, so the getters answer null
// afterwards.
TEST_F(LifecycleTest, FreedComponentsAreForgottenByTheGrid) {
  auto images = std::make_unique<TImageList>(12, 10);
  auto pictures = std::make_unique<TPictureContainer>();
  auto checker = std::make_unique<TExtStringGridCheck>();
  auto* menu = new TPopupMenu(nullptr);
  grid->SetGridImages(images.get());
  grid->SetPictureContainer(pictures.get());
  grid->SetCellChecker(checker.get());
  grid->SetFixedDropDownMenu(menu);
  EXPECT_TRUE(grid->HasGridImages());
  images.reset();
  pictures.reset();
  checker.reset();
  delete menu;
  EXPECT_EQ(grid->GridImages(), nullptr);
  EXPECT_FALSE(grid->HasGridImages());
  EXPECT_EQ(grid->PictureContainer(), nullptr);
  EXPECT_EQ(grid->CellChecker(), nullptr);
  EXPECT_EQ(grid->FixedDropDownMenu(), nullptr);
}

// The grid is deleted while the components still live, and they must then end without reaching it.
// Clearing grid keeps later code from using the freed pointer.
TEST_F(LifecycleTest, ComponentsOutlivingTheGridDoNotCallIt) {
  TImageList images;
  TPictureContainer pictures;
  TImageList other;
  grid->SetGridImages(&other);
  grid->SetGridImages(&images);  // the first list no longer refers to the grid
  grid->SetPictureContainer(&pictures);
  delete grid;
  grid = nullptr;
  SUCCEED() << "the lists go after the grid without touching it (checked by sanitizers)";
}

// A menu the grid owns goes after the grid's own part is gone: nothing of the grid may still
// listen for its end.
TEST_F(LifecycleTest, AFixedMenuOwnedByTheGridGoesWithoutCallingIt) {
  // The menu is a child of the grid, so Qt deletes it after the grid's own destructor has run. Its
  // destructor then counts the connections still on its destroyed signal.
  struct ProbeMenu : TPopupMenu {
    using TPopupMenu::TPopupMenu;
    ~ProbeMenu() override { *listeners = receivers(SIGNAL(destroyed(QObject*))); }
    int* listeners = nullptr;
  };
  // Starts at -1 so the test fails if the menu's destructor never ran.
  int listeners = -1;
  auto* menu = new ProbeMenu(grid);
  menu->listeners = &listeners;
  grid->SetFixedDropDownMenu(menu);
  delete grid;
  grid = nullptr;
  EXPECT_EQ(listeners, 0);
}

TEST_F(LifecycleTest, InvalidateRepaintsTheFloatingFooter) {
  host->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  grid->FloatingFooter.Height = 25;
  grid->SetFloatingFooterVisible(true);
  auto* footer = grid->FooterPanel();
  ASSERT_NE(footer, nullptr);
  // Lets the footer's first paint finish before counting starts.
  QApplication::processEvents();
  // Counts paint events reaching the footer; returning false lets each event through unchanged.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  footer->installEventFilter(&counter);
  grid->Invalidate();
  QApplication::processEvents();
  EXPECT_GE(counter.paints, 1);
}

// A TObject is no grid, so both Assign and AssignCells leave the cells and the row count as they
// were.
TEST_F(LifecycleTest, AssignFromAnotherKindDoesNothing) {
  TObject other;
  grid->setCells(1, 1, "keep");
  grid->Assign(&other);
  grid->AssignCells(&other);
  EXPECT_EQ(grid->Cells(1, 1), "keep");
  EXPECT_EQ(grid->RowCount(), 10);
}

// The checkbox on row 8 ends up past the 5 remaining rows, yet destroying the grid must still free
// it.
TEST_F(LifecycleTest, DestroyingFreesAttachmentsOfRowsBeyondTheCount) {
  grid->AddCheckBox(1, 8, true, false);
  grid->SetRowCountEx(5);  // the attached cell now lies past the rows
  delete grid;             // must not leak or touch freed objects (checked by sanitizers)
  grid = nullptr;
  SUCCEED();
}

// Setting the width fires OnResize with the grid as the sender.
TEST_F(LifecycleTest, ResizeTellsTheOwner) {
  host->show();
  int calls = 0;
  TObject* sender = nullptr;
  grid->OnResize = [&](TObject* s) {
    ++calls;
    sender = s;
  };
  grid->setWidth(300);
  EXPECT_GE(calls, 1);
  EXPECT_EQ(sender, grid);
}

}  // namespace
