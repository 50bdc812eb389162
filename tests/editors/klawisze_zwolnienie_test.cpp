// The key-definition window freed with a grid's list dropped, as the program frees its windows
// at its end: the list closes with the window and every control goes once (the address
// sanitizer tree checks the memory).
#include <QPointer>

#include "platform/application.h"
#include "tests/editors/klawisze_okno_support.h"

namespace {

class KlawiszeZwolnienieTest : public KlawiszeOknoTestBase,
                               public ::testing::WithParamInterface<bool> {
 protected:
  // The window is gone by then: only the program's part is left to end.
  void TearDown() override { ProgramTest::TearDown(); }
};

TEST_P(KlawiszeZwolnienieTest, FreeingTheWindowWithADroppedListClosesIt) {
  const bool definitionGrid = GetParam();
  otworz();
  TExtStringGrid* g =
      definitionGrid ? definicja(RodzinaKlawiatury::Xeq) : klawisze(RodzinaKlawiatury::Xeq);
  if (definitionGrid) {
    kliknij(g, 1, 1);
  } else {
    // The first click chooses the key, the second opens the list of its levels.
    kliknij(g, 0, 2);
    kliknij(g, 0, 2);
  }
  TGridCombo* c = g->Combobox();
  ASSERT_TRUE(c->isVisible());
  if (!c->view()->isVisible()) c->showPopup();
  QApplication::processEvents();
  ASSERT_TRUE(c->view()->isVisible());
  QPointer<QWidget> lista = c->view()->window();
  QPointer<QWidget> okno = o;
  ASSERT_EQ(QApplication::activePopupWidget(), lista.data());
  Application->ReleaseForms();
  o = nullptr;
  QApplication::processEvents();
  EXPECT_TRUE(okno.isNull());
  EXPECT_TRUE(lista.isNull());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Siatki, KlawiszeZwolnienieTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "Definicja" : "Klawisze");
                         });

}  // namespace
