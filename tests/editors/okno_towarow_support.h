#pragma once
// A goods window over the goods base for the window's tests.
#include <memory>
#include <string>

#include "editors/s_e_wyb_okno.h"
#include "tests/editors/goods_support.h"

class GoodsWindowTest : public GoodsTest {
 protected:
  using K = TOknoWyborTowaru;
  void SetUp() override {
    GoodsTest::SetUp();
    DaneTowarowBylyModyfikowane = false;
    DaneWOkienkuBylyModyfikowane = false;
    okno = std::make_unique<TOknoWyborTowaru>(nullptr);
    OknoWyborTowaru = okno.get();
    okno->rgDlugoscNazwy->setItemIndex(0);
  }
  void TearDown() override {
    okno.reset();
    GoodsTest::TearDown();
  }
  // What the grid does when an edit ends: the cell takes the text, then the handler runs.
  void wpisz(int col, int row, const std::string& text) {
    okno->sgTowary->setCells(col, row, text);
    okno->sgTowarySetEditText(okno->sgTowary, col, row, text);
  }
  std::string cell(int col, int row) const { return okno->sgTowary->Cells(col, row); }
  static PojedynczyTowar& slot(int plu) { return BazaTowarowaWPamieci1[static_cast<size_t>(plu)]; }

  std::unique_ptr<TOknoWyborTowaru> okno;
};
