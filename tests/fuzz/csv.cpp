// Delimited text into a grid: any bytes as a CSV file, read with a guessed or a chosen delimiter,
// and the same bytes as the grid's text stream.
#include "extgrid/exchange/csv.h"

#include "extgrid/ExtGrid.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  std::string_view bytes = fuzz::Bytes(data, size);
  const unsigned mode = fuzz::Choice(bytes, 4);
  fuzz::Put("fuzz.csv", bytes);
  TExtStringGrid& grid = fuzz::EmptyGrid();
  grid.JavaCSV = mode & 1;
  grid.LoadFirstRow = (mode & 2) == 0;
  try {
    grid.LoadFromCSV("fuzz.csv", mode == 3 ? 5 : -1);
  } catch (const EExtGridError&) {
  }
  TMemoryStream s{std::string(bytes)};
  try {
    grid.LoadFromStream(s);
  } catch (const Exception&) {
  }
  return 0;
}
