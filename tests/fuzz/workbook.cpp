// Workbooks: any bytes as an .xls, .xlsx or .ods file, read first with small limits and then,
// when they fit those, into a grid. Property: a sheet read keeps no more cells, no larger used
// range and no more text than the limits allow, and the memory it costs on the way is bounded by
// a constant times the cells allowed: scripts/fuzz runs this harness with a small
// -malloc_limit_mb, so a single allocation past it fails the run.
#include "extgrid/exchange/workbook.h"

#include <cstdlib>

#include "extgrid/ExtGrid.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::Put("fuzz.xlsx", fuzz::Bytes(data, size));
  // File, entry, rows, columns, cells and text bytes.
  constexpr TWorkbookLimits kSmall{1u << 20, 8u << 20, 1 << 12, 1 << 8, 1 << 12, 1u << 20};
  TWorkbookSheet sheet;
  const TWorkbookResult read = ReadWorkbook("fuzz.xlsx", "", kSmall, sheet);
  if (read == TWorkbookResult::Ok) {
    std::uintmax_t bytes = 0;
    for (const TWorkbookCell& c : sheet.Cells) {
      if (c.Text.empty() || c.Row < sheet.FirstRow || c.Row > sheet.LastRow ||
          c.Col < sheet.FirstCol || c.Col > sheet.LastCol)
        std::abort();
      bytes += c.Text.size();
    }
    const long long places = sheet.Cells.empty() ? 0
                                                 : (sheet.LastRow - sheet.FirstRow + 1) *
                                                       (sheet.LastCol - sheet.FirstCol + 1);
    if (static_cast<long long>(sheet.Cells.size()) > kSmall.MaxCells || places > kSmall.MaxCells ||
        bytes > kSmall.MaxTextBytes)
      std::abort();
  }
  // What the small limits refuse is the grid's to refuse as well (the unit tests show it); the
  // grid's own limits would let an input cost more than the allocation bound.
  if (read == TWorkbookResult::TooLarge) return 0;
  TExtStringGrid& grid = fuzz::EmptyGrid();
  try {
    grid.LoadFromXLS("fuzz.xlsx");
  } catch (const EExtGridError&) {
  }
  return 0;
}
