// A click on the sort row: the clicked column becomes the sort column (or joins the sort columns
// with Shift), a repeated click turns the direction, and the rows are sorted.
#include <QElapsedTimer>

#include "extgrid/ExtGrid.h"

// Hides the inplace editor, makes sure the cross-reference covers every row so the sort can be
// undone, and records the time the whole click takes in SortTime, in milliseconds.
void TExtStringGrid::ClickSort(int ACol, TShiftState Shift) {
  HideInplaceEdit();
  QElapsedTimer clock;
  clock.start();
  if (FSortRowXRef.Count() != RowCount()) InitSortXRef();
  const int left = LeftCol();
  // Column merges are undone for the sort and applied again on both exits, including when the sort
  // throws, where the exception is rethrown.
  if (SortSettings.AutoColumnMerge) UndoColumnMerge();
  const bool ascendingFirst = SortSettings.InitSortDirection == sdAscending;
  try {
    if (SortSettings.IndexShow) {
      if (Shift.Contains(ssShift)) {
        // Shift with an index column already listed turns its direction; otherwise Shift appends
        // the column in the initial direction.
        if (FSortIndexes.FindIndex(ACol) >= 0)
          FSortIndexes.ToggleIndex(ACol);
        else
          FSortIndexes.AddIndex(ACol, ascendingFirst);
      } else if (FSortIndexes.Count() == 1 && FSortIndexes.FindIndex(ACol) == 0) {
        // A plain click on the only index column turns its direction; any other plain click starts
        // over with that column alone.
        FSortIndexes.ToggleIndex(ACol);
      } else {
        FSortIndexes.Clear();
        FSortIndexes.AddIndex(ACol, ascendingFirst);
      }
      if (HasNodes())
        QSortGroupIndexed();
      else
        QSortIndexed();
      SortSettings.Column = FSortIndexes.Count() > 0 ? FSortIndexes[0] : -1;
    } else {
      bool sort = true;
      if (ACol == SortSettings.Column) {
        const bool initial = SortSettings.Direction == SortSettings.InitSortDirection;
        SortSettings.Direction = SortSettings.Direction == sdAscending ? sdDescending : sdAscending;
        // Clicks on one column cycle through the initial direction and the reverse. When UndoSort
        // is set, the click after the reverse restores the unsorted order and leaves no sort
        // column.
        if (!initial && SortSettings.UndoSort) {
          QUnSort();
          SortSettings.Column = -1;
          sort = false;
        }
      } else {
        SortSettings.Column = ACol;
        SortSettings.Direction = SortSettings.InitSortDirection;
      }
      if (sort) {
        if (HasNodes())
          QSortGroup();
        else
          QSort();
      }
    }
  } catch (...) {
    if (SortSettings.AutoColumnMerge) ApplyColumnMerge();
    throw;
  }
  if (SortSettings.AutoColumnMerge) ApplyColumnMerge();
  SortTime = static_cast<int>(clock.elapsed());
  // With row selection, KeepHorizScroll puts the horizontal scroll back where it was before the
  // sort.
  if (Navigation.KeepHorizScroll && Options().Contains(goRowSelect)) setLeftCol(left);
  if (OnClickSort) OnClickSort(this, SortSettings.Column);
  InvalidateGrid();
}
