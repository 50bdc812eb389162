// The clipboard's cell stream: any bytes placed into a grid. A stream that does not read or does
// not fit must leave the grid exactly as it was.
#include <cstdlib>

#include "extgrid/ExtGrid.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  TExtStringGrid& grid = fuzz::EmptyGrid();
  grid.SetColCountEx(6);
  grid.SetRowCountEx(6);
  grid.setCells(2, 2, "before");
  TMemoryStream s{std::string(fuzz::Bytes(data, size))};
  try {
    grid.LoadAtPointFromBinStream(TPoint{1, 1}, s);
  } catch (const Exception&) {
    if (grid.Cells(2, 2) != "before" || grid.ColCount() != 6 || grid.RowCount() != 6) std::abort();
  }
  return 0;
}
