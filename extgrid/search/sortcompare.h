#pragma once
// The comparison of two cells of one column by the column's sort style. What a comparison needs
// of a cell (its shown text, number, date, collation key ...) is worked out once per cell and
// kept while the comparer lives, so a sort reads and converts each cell once.
#include <QCollatorSortKey>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"

class TSortComparer {
 public:
  explicit TSortComparer(TExtStringGrid& grid);
  ~TSortComparer();
  TSortComparer(const TSortComparer&) = delete;
  TSortComparer& operator=(const TSortComparer&) = delete;

  // 1, 0 or -1 for the cells of column Col in rows R1 and R2; sd places empty cells.
  int Compare(int Col, int R1, int R2, TSortDirection sd);
  // Reads the cells of rows From .. To of column Col in one pass, before a sort compares them.
  void Prefill(int Col, int From, int To);
  // After Prefill: the texts of the column when every comparison of rows From .. To is byte by
  // byte (the style says so, or each cell resolved the automatic style to it), else nullptr.
  const std::vector<std::string>* OrdinalTexts(int Col, int From, int To);

  struct Column;

 private:
  Column& column(int Col);
  const std::string& text(Column& c, int r);
  TSortStyle autoStyle(Column& c, int r);
  bool isNumber(Column& c, int r);
  // The cell as a number under the column's prefix and suffix; False when it does not convert.
  bool number(Column& c, int r, bool financial, double& v);
  double date(Column& c, int r, TSortStyle style);
  const std::string& upper(Column& c, int r);
  const std::string& stripped(Column& c, int r);
  const QCollatorSortKey& key(Column& c, int r, bool caseSensitive);
  int cellInt(Column& c, int r, bool image);

  TExtStringGrid& grid_;
  std::vector<std::unique_ptr<Column>> columns_;
  Column* last_ = nullptr;
};
