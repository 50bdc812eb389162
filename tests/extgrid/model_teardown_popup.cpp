// A grid freed while the list of its combo editor is dropped: the list closes with it, and
// every control of the grid goes once (the address sanitizer tree checks the memory).
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <ostream>

#include "extgrid/interaction/combo_closeup.h"
#include "extgrid/interaction/grid_editors.h"
#include "tests/extgrid/interaction_support.h"

namespace {

struct DroppedListTeardown {
  const char* name;
  bool closeUpWatched;  // the grid is told when the list closes, as the key windows' grids are
  bool byEditing;       // the list is dropped by editing a list cell, not by the combo alone
  bool hostGoes;        // the window holding the grid is freed, not the grid alone
  friend void PrintTo(const DroppedListTeardown& c, std::ostream* os) { *os << c.name; }
};

class DroppedListTeardownTest : public ExtGridInputTest,
                                public ::testing::WithParamInterface<DroppedListTeardown> {};

TEST_P(DroppedListTeardownTest, FreeingTheGridClosesTheListAndFreesEachControlOnce) {
  const DroppedListTeardown& c = GetParam();
  if (c.closeUpWatched) ReportComboCloseUp(grid);
  grid->MouseActions.DirectComboDrop = true;
  grid->OnGetEditorType = [this](TObject*, int col, int, TEditorType& e) {
    if (col != 2) return;
    e = edComboList;
    grid->ClearComboString();
    grid->AddComboString("Apple");
    grid->AddComboString("Banana");
  };
  TGridCombo* combo = grid->Combobox();
  if (c.byEditing) {
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(combo->isVisible());
    if (!combo->view()->isVisible()) combo->showPopup();
  } else {
    combo->Items().Add("Apple");
    combo->Items().Add("Banana");
    combo->SetBounds(10, 10, 120, 22);
    combo->show();
    combo->setFocus();
    combo->showPopup();
  }
  QApplication::processEvents();
  ASSERT_TRUE(combo->view()->isVisible());
  QPointer<QWidget> list = combo->view()->window();
  ASSERT_EQ(QApplication::activePopupWidget(), list.data());
  QPointer<QWidget> comboLeft = combo;
  if (c.hostGoes)
    host.reset();
  else
    delete grid;
  grid = nullptr;
  QApplication::processEvents();
  EXPECT_TRUE(comboLeft.isNull());
  EXPECT_TRUE(list.isNull());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

const DroppedListTeardown kDroppedListTeardowns[] = {
    {"ComboAlone", false, false, false},    {"ComboAloneWithItsWindow", false, false, true},
    {"EditedListCell", false, true, false}, {"EditedListCellWithItsWindow", false, true, true},
    {"CloseUpWatched", true, true, false},  {"CloseUpWatchedWithItsWindow", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Ways, DroppedListTeardownTest, ::testing::ValuesIn(kDroppedListTeardowns),
                         [](const ::testing::TestParamInfo<DroppedListTeardown>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
