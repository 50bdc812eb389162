// Closing the goods window while a price is still being typed in a cell.
#include <QApplication>
#include <QTest>

#include "tests/editors/okno_towarow_support.h"

namespace {
// Puts item 3, "MLEKO", in the base and leaves focus on its price cell with no editor open. The
// first typed key opens the editor.
class GoodsWindowClosingTest : public GoodsWindowTest {
 protected:
  void SetUp() override {
    GoodsWindowTest::SetUp();
    wstaw(towar(3, "MLEKO"));
    okno->WypelnijStringGridTowarami(1, 26);
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    okno->sgTowary->setRow(3);
    okno->sgTowary->setCol(K::kCena);
    okno->sgTowary->SetFocus();
  }
  static void type(const char* text) {
    // Each character goes to whichever widget has focus at that moment, so keys follow focus into
    // the cell editor once it opens.
    for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  }
};
}  // namespace

TEST_F(GoodsWindowClosingTest, PriceTypedButNotEnteredIsAskedAboutOnClose) {
  type("275");
  ASSERT_NE(okno->sgTowary->CellEditor(), nullptr) << "the price should still be in its editor";
  // Answers the question below; the expected box text shows it asks about saving the goods base.
  answers.push_back(IDNO);  // save the goods base?
  okno->close();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Czy zapisać bazę towarową do pliku?"});
  EXPECT_FALSE(okno->isVisible());
  // After No, the typed 275 is still the item's price in memory and in the cell.
  EXPECT_EQ(slot(3).cena, 275u);
  EXPECT_EQ(cell(K::kCena, 3), "275");
}

TEST_F(GoodsWindowClosingTest, WindowWithoutChangesClosesWithoutAQuestion) {
  okno->close();
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(okno->isVisible());
  // No box was shown and the item keeps the price it was given in SetUp.
  EXPECT_EQ(slot(3).cena, 150u);
}
