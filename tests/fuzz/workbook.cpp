// Workbooks: any bytes as an .xls, .xlsx or .ods file read into a grid.
#include "extgrid/ExtGrid.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::Put("fuzz.xlsx", fuzz::Bytes(data, size));
  TExtStringGrid& grid = fuzz::EmptyGrid();
  try {
    grid.LoadFromXLS("fuzz.xlsx");
  } catch (const EExtGridError&) {
  }
  return 0;
}
