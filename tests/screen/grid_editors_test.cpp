// The advanced grid's cell editors on a real display: each editor kind opens over its cell and
// is painted there, and a column being moved shows its carried header and the target arrows.
// With MARBOLINEX_SHOTS naming a directory, each picture is also kept there as a PNG file.
#include "extgrid/interaction/grid_editors.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/date_button_editors.h"
#include "extgrid/interaction/other_editors.h"
#include "gridbase/ExtObjControls.h"
#include "platform/datetimefmt.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "tests/screen/screen_support.h"

namespace {

// The screen around the window (frame included) and below it, where drop-down lists fall.
QImage ScreenAround(const QWidget& w) {
  // grabWindow with window id 0 grabs from the whole screen. The extra 160 pixels below the frame
  // catch drop-down lists that open past the window's bottom edge.
  const QRect f = w.frameGeometry();
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, f.x(), f.y(), f.width(), f.height() + 160)
      .toImage();
}

void KeepShot(const QImage& img, const std::string& name) {
  const char* dir = std::getenv("MARBOLINEX_SHOTS");
  // An unset or empty variable turns keeping off. mkpath also creates any missing parent
  // directories.
  if (!dir || !*dir) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  img.save(QString::fromLocal8Bit(dir) + "/" + QString::fromStdString(name) + ".png");
}

// The widget's rectangle in the grid viewport's coordinates.
QRect InViewport(const TExtStringGrid& g, const QWidget& w) {
  // Maps through global coordinates, so the result is right whether the editor's parent is the
  // viewport, the grid, or a top-level popup.
  return QRect(g.viewport()->mapFromGlobal(w.mapToGlobal(QPoint(0, 0))), w.size());
}

// When wide is not null, the cell is filled from it with SetWideCells and text is ignored.
struct EditorCase {
  const char* name;
  TEditorType kind;
  const char* text;  // the cell's text; empty for the wide-text cases
  const char16_t* wide;
  friend void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }
};

class GridEditorsOnScreen : public ScreenTest, public ::testing::WithParamInterface<EditorCase> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // When ScreenTest skipped the test, host_ stays null. TearDown then leaves the date and
    // decimal globals alone, since they were never saved.
    if (IsSkipped()) return;
    savedDate_ = ShortDateFormat;
    savedDecimal_ = DecimalSeparator;
    // These process-wide formats let the cases' texts "13.12.2026" and "12,50" read as a date and
    // a number. TearDown restores the saved values.
    ShortDateFormat = "dd.MM.yyyy";
    DecimalSeparator = ',';
    host_ = std::make_unique<QWidget>();
    host_->setWindowTitle(QStringLiteral("Edytory komórek"));
    host_->setGeometry(80, 80, 560, 230);
    // The grid is a Qt child of host_, so resetting host_ in TearDown deletes it as well.
    grid = new TExtStringGrid(host_.get());
    grid->SetBounds(8, 8, 544, 214);
    grid->SetColCountEx(5);
    grid->SetRowCountEx(6);
    grid->setColWidths(0, 40);
    grid->setColWidths(1, 120);
    grid->setColWidths(2, 170);
    grid->setColWidths(3, 100);
    grid->setColWidths(4, 100);
    // Row 3 holds cell (2,3), which every editor case edits; it is made taller than the other
    // rows.
    grid->setRowHeights(3, 44);
    // Options comes back as a copy, so it is changed and then set back.
    TGridOptions o = grid->Options();
    o.Include(goEditing);
    o.Include(goColMoving);
    grid->setOptions(o);
    const char* titles[] = {"", "Towar", "Wartość", "Cena", "Ilość"};
    for (int c = 0; c < 5; ++c) grid->setCells(c, 0, titles[c]);
    const char* goods[] = {"Chleb żytni", "Masło", "Mleko 2%", "Jabłka", "Kawa"};
    for (int r = 1; r < 6; ++r) {
      grid->setCells(0, r, std::to_string(r));
      grid->setCells(1, r, goods[r - 1]);
      // Prices use a comma, matching the decimal separator set above, for example "2,99" in row 2.
      grid->setCells(3, r, std::to_string(r) + ",99");
      grid->setCells(4, r, std::to_string(r * 3));
    }
    // These fill the lists used by the combo, the Unicode combo and the unit editor kinds.
    grid->ClearComboString();
    for (const char* s : {"sztuka", "kilogram", "litr", "opakowanie"}) grid->AddComboString(s);
    grid->ComboUni()->WideItems().Clear();
    grid->ComboUni()->WideItems().Add(u"Łódź");
    grid->ComboUni()->WideItems().Add(u"Ωmega");
    grid->UnitEditBtn()->Units().Clear();
    for (const char* s : {"kg", "szt", "l"}) grid->UnitEditBtn()->Units().Add(s);
    // Only column 2 gets the case's editor kind, and the other columns keep the grid's default.
    // kind_ is read when the editor opens, so the test sets it before pressing F2.
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c == 2) e = kind_;
    };
    host_->show();
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
    // The grid covers the window: painted once its cells are not the window's plain colour.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShareOf(ScreenPixels(*grid), Qt::white) > 0.3; }));
  }
  // Checking host_ skips the restore when SetUp returned early for a skipped test. The cursor is
  // reset on every path because the column-move test can leave the screen cursor changed.
  void TearDown() override {
    if (host_) {
      host_.reset();
      ShortDateFormat = savedDate_;
      DecimalSeparator = savedDecimal_;
    }
    Screen->setCursor(crDefault);
    ScreenTest::TearDown();
  }
  // The painted screen once the events of the last step have run.
  QImage settled() {
    // A short wait and one more round of events, so that late repaints reach the screen before the
    // grab.
    QTest::qWait(150);
    QApplication::processEvents();
    return ScreenAround(*host_);
  }
  TExtStringGrid* grid = nullptr;
  TEditorType kind_ = edNormal;
  std::unique_ptr<QWidget> host_;

 private:
  std::string savedDate_;
  char savedDecimal_ = ',';
};

TEST_P(GridEditorsOnScreen, EditorOpensOverItsCellAndIsPainted) {
  const EditorCase& c = GetParam();
  kind_ = c.kind;
  if (c.wide)
    grid->SetWideCells(2, 3, c.wide);
  else
    grid->setCells(2, 3, c.text);
  // Makes (2,3) the current cell, so F2 opens the editor there.
  grid->MoveColRow(2, 3, true, true);
  grid->SetFocus();
  QTest::keyClick(grid, Qt::Key_F2);
  // The list is opened on purpose so that the picture shows it below the grid.
  if (c.kind == edComboList) grid->Combobox()->showPopup();
  QApplication::processEvents();

  // The focus may sit in an inner part of the editor. The loop climbs to the ancestor whose parent
  // is the viewport or the grid itself.
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  // The focus may sit in a part of the editor (the line edit of a combo or a picker).
  while (editor->parentWidget() && editor->parentWidget() != grid->viewport() &&
         editor->parentWidget() != grid)
    editor = editor->parentWidget();
  // With its list open, a combo list editor's focus is in the popup, so the combo is checked
  // directly.
  if (c.kind == edComboList) editor = grid->Combobox();
  ASSERT_TRUE(editor->isVisible()) << c.name;
  const TRect cell = grid->CellRect(2, 3);
  const QRect at = InViewport(*grid, *editor);
  // Left and top may be off by up to 3 pixels, and the right edge may run at most 2 pixels past
  // the cell.
  EXPECT_NEAR(at.left(), cell.Left, 3) << c.name;
  EXPECT_NEAR(at.top(), cell.Top, 3) << c.name;
  EXPECT_LE(at.right(), cell.Right + 2) << c.name;
  // The editor is painted: not one colour over its whole face.
  const QImage face = ScreenPixels(*editor);
  ASSERT_FALSE(face.isNull());
  // The colour of the right-middle pixel covering 99% or more of the face would mean nothing was
  // drawn on it. Covering 50% or more in black fails as well.
  EXPECT_LT(ShareOf(face, face.pixelColor(face.width() - 1, face.height() / 2)), 0.99) << c.name;
  EXPECT_LT(ShareOf(face, Qt::black), 0.5) << c.name;
  KeepShot(settled(), std::string("editor_") + c.name);
  // Escape closes the editor before TearDown destroys the window.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// 22 cases with narrow text and 5 with wide text. Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GridEditorsOnScreen,
    ::testing::Values(EditorCase{"Normal", edNormal, "Chleb razowy", nullptr},
                      EditorCase{"Capital", edCapital, "MASŁO", nullptr},
                      EditorCase{"Numeric", edNumeric, "-125", nullptr},
                      EditorCase{"Float", edFloat, "12,50", nullptr},
                      EditorCase{"Password", edPassword, "tajne", nullptr},
                      EditorCase{"SpinEdit", edSpinEdit, "7", nullptr},
                      EditorCase{"FloatSpinEdit", edFloatSpinEdit, "2,5", nullptr},
                      EditorCase{"TimeSpinEdit", edTimeSpinEdit, "12:30:00", nullptr},
                      EditorCase{"DateSpinEdit", edDateSpinEdit, "13.12.2026", nullptr},
                      EditorCase{"ComboEdit", edComboEdit, "litr", nullptr},
                      EditorCase{"ComboList", edComboList, "kilogram", nullptr},
                      EditorCase{"EditBtn", edEditBtn, "raport.txt", nullptr},
                      EditorCase{"NumericEditBtn", edNumericEditBtn, "42", nullptr},
                      EditorCase{"FloatEditBtn", edFloatEditBtn, "3,75", nullptr},
                      EditorCase{"UnitEditBtn", edUnitEditBtn, "12kg", nullptr},
                      EditorCase{"CheckBox", edCheckBox, "Tak", nullptr},
                      EditorCase{"DateEdit", edDateEdit, "13.12.2026", nullptr},
                      EditorCase{"DateEditUpDown", edDateEditUpDown, "13.12.2026", nullptr},
                      EditorCase{"TimeEdit", edTimeEdit, "08:15:00", nullptr},
                      EditorCase{"DateTimeEdit", edDateTimeEdit, "13.12.2026 08:15:00", nullptr},
                      EditorCase{"Button", edButton, "Wybierz", nullptr},
                      EditorCase{"RichEdit", edRichEdit,
                                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Opis\\par towaru}", nullptr},
                      EditorCase{"UniEdit", edUniEdit, "", u"Ωmega Łódź"},
                      EditorCase{"UniComboEdit", edUniComboEdit, "", u"Ωmega"},
                      EditorCase{"UniComboList", edUniComboList, "", u"Łódź"},
                      EditorCase{"UniEditBtn", edUniEditBtn, "", u"Ωmega"},
                      EditorCase{"UniMemo", edUniMemo, "", u"Ωmega\r\nŁódź"}),
    [](const ::testing::TestParamInfo<EditorCase>& i) { return std::string(i.param.name); });

TEST_F(GridEditorsOnScreen, HeaderEditorOpensOverTheHeaderCell) {
  // Row 0 is the fixed header row, so this opens the header editor on the "Wartość" title.
  grid->StartFixedEdit(2, 0);
  TGridTransEdit* edit = grid->EditTrans();
  ASSERT_TRUE(edit->isVisible());
  const TRect cell = grid->CellRect(2, 0);
  const QRect at = InViewport(*grid, *edit);
  // The header editor is expected 1 pixel inside its cell, within a 2 pixel tolerance.
  EXPECT_NEAR(at.left(), cell.Left + 1, 2);
  EXPECT_NEAR(at.top(), cell.Top + 1, 2);
  KeepShot(settled(), "editor_Header");
  QTest::keyClick(edit, Qt::Key_Escape);
}

TEST_F(GridEditorsOnScreen, MovedColumnShowsItsHeaderUnderTheMouseAndTheArrowsAtTheTarget) {
  // Enhanced moving is what shows the carried header (MoveButton) and the ArwU and ArwD arrows
  // checked below.
  grid->EnhRowColMove = true;
  grid->SelectionRectangle = true;
  // Selects column 1, rows 1 and 2, which is the column being moved, so the test can check that
  // the selection moves with it.
  grid->setSelection(TGridRect{1, 1, 1, 2});
  const TRect from = grid->CellRect(1, 0);
  const TRect to = grid->CellRect(3, 0);
  const QPoint press((from.Left + from.Right) / 2, (from.Top + from.Bottom) / 2);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, press);
  // Both moves the real cursor and sends a move event with the left button held. Grid code reading
  // either the event or the cursor position sees the same point.
  auto moveHeld = [&](QPoint p) {
    QCursor::setPos(grid->viewport()->mapToGlobal(p));
    QMouseEvent e(QEvent::MouseMove, QPointF(p), grid->viewport()->mapToGlobal(QPointF(p)),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &e);
  };
  const QPoint target((to.Left + to.Right) / 2, (to.Top + to.Bottom) / 2);
  // A first step 40 pixels right of the press comes before the jump to the target column.
  moveHeld(QPoint(press.x() + 40, press.y()));
  moveHeld(target);
  ASSERT_TRUE(grid->MoveButton->isVisible());
  ASSERT_TRUE(grid->ArwU->isVisible());
  ASSERT_TRUE(grid->ArwD->isVisible());
  // The carried header stands at the mouse on the screen, the arrows at the target's right border.
  const QPoint mouse = grid->viewport()->mapToGlobal(target);
  // MoveButton's x is compared in screen coordinates. The carried header keeps the grab offset:
  // pressed at the centre of a 120 pixel cell, its left edge stands 60 pixels left of the mouse.
  EXPECT_NEAR(grid->MoveButton->x(), mouse.x() - (press.x() - from.Left), 1);
  const QPoint border = grid->viewport()->mapToGlobal(QPoint(to.Right, to.Bottom));
  // The arrows stand 5 pixels left of the target column's right border and no higher than 1 pixel
  // above the header's bottom.
  EXPECT_NEAR(grid->ArwU->x(), border.x() - 5, 1);
  EXPECT_GE(grid->ArwU->y(), border.y() - 1);
  KeepShot(settled(), "column_move");
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, target);
  // After the release, column 1's title "Towar" is in column 3, and the carried header is gone.
  EXPECT_EQ(grid->Cells(3, 0), "Towar");
  EXPECT_FALSE(grid->MoveButton->isVisible());
  // The selected cells went along with their column, and so does the rectangle drawn round them.
  EXPECT_EQ(grid->Selection().Left, 3);
  EXPECT_EQ(grid->Selection().Right, 3);
  KeepShot(settled(), "column_moved");
}

}  // namespace
