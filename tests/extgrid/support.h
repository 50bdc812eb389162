#pragma once
// A host window with one advanced grid for the grid's tests.
#include <QWidget>
#include <memory>

#include "extgrid/ExtGrid.h"
#include "tests/support/fixture.h"

class ExtGridTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(600, 400);
    grid = new TExtStringGrid(host.get());
  }
  void TearDown() override {
    host.reset();
    MarbolTest::TearDown();
  }
  std::unique_ptr<QWidget> host;
  TExtStringGrid* grid = nullptr;
};
