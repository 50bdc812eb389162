/*
 * Gives a string grid per-column look and an optional editor per column, whose separate control is
 * laid over the current cell. When the string grid asks CanEditShow, the grid picks the current
 * column's editor, remembers the edited cell and its text, starts the edit and draws the control.
 * It always answers false, so the string grid's own in-place editor stays hidden. The remembered
 * text lets FollowEditedCell tell whether the program rewrote the cell, and resizing, row moves,
 * deletes, inserts, scrolling and clicks either close the open editor or make it follow. One
 * editor may serve several columns of one grid, counted by Attatch and Detach.
 */
#include "gridbase/ColStringGrid.h"

#include <QApplication>
#include <algorithm>

#include "platform/datatext.h"

namespace {
// The message init throws when no control could be made.
const char* const kNotACellEditor = "Cell Editor not of type TCellEditor";

// Zero or negative width or height counts as empty; {10,5,10,20} is empty.
bool emptyRect(const TRect& r) {
  return r.Right <= r.Left || r.Bottom <= r.Top;
}

// Runs f with flag set, putting the flag back whatever happens.
template <class F>
void withFlag(bool& flag, F&& f) {
  // Restoring the saved value rather than false keeps an outer withFlag on the same flag in force
  // when calls nest.
  const bool old = flag;
  flag = true;
  // Its destructor runs on leaving the scope even when f throws.
  struct Restore {
    bool& flag;
    bool old;
    ~Restore() { flag = old; }
  } restore{flag, old};
  f();
}
}  // namespace

// ====================================================================================
// TCellEditor
// ====================================================================================

TCellEditor::TCellEditor(QWidget* AOwner) : QObject(AOwner), owner_(AOwner) {}

// Unlinks the editor from the grid's current edit and from every column that uses it, so none
// keeps pointing at it.
TCellEditor::~TCellEditor() {
  if (TColStringGrid* grid = FGrid) {
    if (grid->FCellEditor == this) grid->FCellEditor = nullptr;
    TColStringColumns& cols = grid->Columns();
    for (int i = 0; i < cols.Count(); ++i)
      if (cols[i]->Editor() == this) cols[i]->setEditor(nullptr);
  }
}

// A second column of the same grid only raises the count: an editor on columns 1 and 3 ends at 2.
// Attaching to another grid while linked throws and keeps the first link.
void TCellEditor::Attatch(TColStringGrid* AGrid) {
  if (FGrid && AGrid == FGrid) {
    ++FReferences;
    return;
  }
  if (FGrid) throw ECellEditorError(Name() + " is allready assigned to " + FGrid->Name());
  FGrid = AGrid;
  FReferences = 1;
}

// From 2 the count drops to 1 and the grid link stays; only the last detach drops it.
void TCellEditor::Detach() {
  if (FReferences > 0) --FReferences;
  if (FReferences == 0) FGrid = nullptr;
}

void TCellEditor::SetCellText(const std::string& Value) {
  // The grid may have lost the edited cell to a smaller size meanwhile.
  if (FGrid && FGrid->FEditCol < FGrid->ColCount() && FGrid->FEditRow < FGrid->RowCount()) {
    // The cell now holds what the editor shows; a text the edit handler puts there instead is
    // the program's, which the editor then shows.
    FGrid->FEditCellText = Value;
    // Passes the remembered edit cell, not the current one.
    FGrid->SetEditText(FGrid->FEditCol, FGrid->FEditRow, Value);
  }
}

// ====================================================================================
// TMetaCellEditor
// ====================================================================================

TMetaCellEditor::~TMetaCellEditor() {
  // Frees the control; with no control made, delete on a null pointer does nothing.
  delete FEditor.data();
}

void TMetaCellEditor::Attatch(TColStringGrid* AGrid) {
  TCellEditor::Attatch(AGrid);
  // Runs only after the base attach succeeded, so a throwing attach leaves the control where it
  // was.
  if (FEditor && FGrid) adoptIntoGrid();
}

void TMetaCellEditor::adoptIntoGrid() {
  if (!FEditor || !FGrid) return;
  // Reparenting only when the parent differs leaves a control already in this viewport shown.
  if (FEditor->parentWidget() != FGrid->viewport()) {
    FEditor->setParent(FGrid->viewport());
    FEditor->hide();
  }
}

void TMetaCellEditor::GridWndDestroying() {
  // The control belongs to the form, not to the grid's window: keep it when the grid goes.
  if (!FEditor) return;
  // With clearing_ set, the focus loss from hiding makes ControlExit return at once instead of
  // ending the edit.
  withFlag(clearing_, [&] {
    FEditor->hide();
    FEditor->setParent(Owner());
  });
}

// Makes no control here, so init on this class always throws; a descendant supplies the control.
QWidget* TMetaCellEditor::InitEditor(QWidget*) {
  return nullptr;
}

// Makes the control once; a throwing InitEditor or a missing owner ends in the same
// ECellEditorError. Each call then moves the control into the current grid's viewport.
void TMetaCellEditor::init() {
  if (!FEditor) {
    QWidget* control = nullptr;
    try {
      if (Owner()) control = InitEditor(Owner());
    } catch (const std::exception&) {
      control = nullptr;
    }
    if (!control) throw ECellEditorError(kNotACellEditor);
    FEditor = control;
    control->hide();
  }
  adoptIntoGrid();
}

void TMetaCellEditor::Draw(const TRect& Rect) {
  if (!FEditor) return;
  // The rect {10,20,110,40} puts the control at (10,20), 100 by 20.
  FEditor->setGeometry(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  FEditor->show();
  FEditor->raise();
  FEditor->setFocus(Qt::OtherFocusReason);
}

void TMetaCellEditor::Clear() {
  if (FEditor) {
    withFlag(clearing_, [&] {
      // If the control holds focus, focus moves to the grid with FNoEditStart set, so CanEditShow
      // does not open an editor again on that focus change.
      QWidget* focus = QApplication::focusWidget();
      const bool focused = focus && (focus == FEditor || FEditor->isAncestorOf(focus));
      if (focused && FGrid) withFlag(FGrid->FNoEditStart, [&] { FGrid->setFocus(); });
      FEditor->hide();
    });
  }
  // The grid's current editor is dropped even when no control was ever made.
  if (FGrid && FGrid->FCellEditor == this) FGrid->FCellEditor = nullptr;
}

void TMetaCellEditor::ControlExit() {
  // Ignored while clearing, or once the control is hidden, so a focus loss after Clear does not
  // end the edit a second time.
  if (clearing_ || !FEditor || FEditor->isHidden()) return;
  EndEdit();
  Clear();
}

void TMetaCellEditor::EndEditAndMove(Word& Key, TShiftState Shift) {
  // The grid is held in a guarded pointer, and the key reaches it only if the grid still exists
  // after EndEdit and Clear.
  QPointer<TColStringGrid> grid = FGrid;
  EndEdit();
  Clear();
  if (grid) {
    grid->KeyDown(Key, Shift);
    // Focus goes back to the grid unless the key opened an editor whose control is now visible.
    if (!grid->hasFocus() && !(FEditor && FEditor->isVisible()))
      grid->setFocus(Qt::OtherFocusReason);
  }
  // Zeroed so the caller does not act on the key again.
  Key = 0;
}

// Closes without EndEdit, so what was typed is not passed on.
void TMetaCellEditor::DropEdit() {
  if (!FEditor || FEditor->isHidden()) return;
  QPointer<TColStringGrid> grid = FGrid;
  Clear();
  if (grid && !grid->hasFocus()) withFlag(grid->FNoEditStart, [&] { grid->setFocus(); });
}

void TMetaCellEditor::ReturnToGrid() {
  if (!FGrid) return;
  withFlag(FGrid->FNoEditStart, [&] { FGrid->setFocus(Qt::OtherFocusReason); });
}

void TMetaCellEditor::MoveOutOfView() {
  // An 80 by 20 control goes to (-81,-21): out of view yet still shown, keeping its text, unlike
  // Clear.
  if (FEditor) FEditor->move(-FEditor->width() - 1, -FEditor->height() - 1);
}

// ====================================================================================
// TColStringColumnItem
// ====================================================================================

TColStringColumnItem::TColStringColumnItem(TColStringGrid* grid, int index)
    : grid_(grid), index_(index), FHeaderColor(grid->FixedColor()), FColor(grid->Color()) {
  // Both fonts start as copies of the grid's font, and the colors come from the grid's fixed and
  // normal colors.
  FHeaderFont.Assign(*grid->Font());
  FFont.Assign(*grid->Font());
}

TColStringColumnItem::~TColStringColumnItem() {
  // Detaches the column's editor, lowering its count.
  setEditor(nullptr);
}

void TColStringColumnItem::invalidate() {
  // Skipped while the column's index lies beyond the grid's columns, as during a shrink.
  if (index_ < grid_->ColCount()) grid_->InvalidateCol(index_);
}

void TColStringColumnItem::setHeaderColor(TColor c) {
  FHeaderColor = c;
  invalidate();
}
void TColStringColumnItem::setHeaderFont(const TFont* f) {
  FHeaderFont.Assign(*f);
  invalidate();
}
void TColStringColumnItem::setHeaderAlignment(TAlignment a) {
  if (a == FHeaderAlignment) return;
  FHeaderAlignment = a;
  invalidate();
}
// The caption is the text of row 0 in this column, read and written through Cells and setCells.
std::string TColStringColumnItem::Caption() const {
  return grid_->Cells(index_, 0);
}
void TColStringColumnItem::setCaption(const std::string& c) {
  grid_->setCells(index_, 0, c);
}
void TColStringColumnItem::setColor(TColor c) {
  FColor = c;
  invalidate();
}
// Not stored here: width lives in the grid's column widths.
int TColStringColumnItem::Width() const {
  return grid_->ColWidths(index_);
}
void TColStringColumnItem::setWidth(int w) {
  grid_->setColWidths(index_, w);
}
void TColStringColumnItem::setFont(const TFont* f) {
  FFont.Assign(*f);
  invalidate();
}
void TColStringColumnItem::setAlignment(TAlignment a) {
  if (a == FAlignment) return;
  FAlignment = a;
  invalidate();
}

void TColStringColumnItem::setEditor(TCellEditor* e) {
  if (e == FEditor) return;
  // The new editor attaches before the old one detaches; if Attatch throws, the column keeps its
  // old editor.
  if (e) e->Attatch(grid_);
  TCellEditor* old = FEditor;
  FEditor = e;
  if (old) old->Detach();
}

void TColStringColumnItem::Assign(const TColStringColumnItem& Source) {
  FHeaderColor = Source.FHeaderColor;
  FHeaderFont.Assign(Source.FHeaderFont);
  FColor = Source.FColor;
  FFont.Assign(Source.FFont);
  FAlignment = Source.FAlignment;
  FHeaderAlignment = Source.FHeaderAlignment;
  // The caption is copied only when both grids have a row to hold it. The editor is dropped, not
  // copied, since an editor attaches to one grid only.
  if (grid_->RowCount() > 0 && Source.grid_->RowCount() > 0) setCaption(Source.Caption());
  setEditor(nullptr);
  invalidate();
}

void TColStringColumnItem::ShowEditor(int ARow) {
  if (!FEditor) return;
  const TRect r = grid_->CellRect(index_, ARow);
  auto* meta = dynamic_cast<TMetaCellEditor*>(FEditor);
  // With inheriting on and a control made, the control takes the column's color and font before it
  // is shown.
  if (FEditorInheritsCellProps && meta && meta->Editor()) {
    QWidget* control = meta->Editor();
    QPalette p = control->palette();
    p.setColor(QPalette::Base, toQColor(FColor));
    p.setColor(QPalette::Window, toQColor(FColor));
    p.setColor(QPalette::Text, toQColor(FFont.Color()));
    p.setColor(QPalette::WindowText, toQColor(FFont.Color()));
    control->setPalette(p);
    control->setFont(FFont.qfont());
  }
  if (!emptyRect(r)) FEditor->Draw(r);
}

// ====================================================================================
// TColStringColumns
// ====================================================================================

TColStringColumnItem* TColStringColumns::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw ERangeError("List index out of bounds (" + std::to_string(Index) + ")");
  return items_[static_cast<size_t>(Index)].get();
}

void TColStringColumns::Add() {
  // The new item's index is the count before the push, which is its position.
  items_.push_back(std::make_unique<TColStringColumnItem>(FOwner, Count()));
}

void TColStringColumns::DeleteLast() {
  if (!items_.empty()) items_.pop_back();
}

// Out-of-range or equal indices do nothing. Move(0,2) on [A,B,C] gives [B,C,A], and renumber sets
// their indices to 0, 1 and 2.
void TColStringColumns::Move(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= Count() ||
      ToIndex >= Count())
    return;
  auto item = std::move(items_[static_cast<size_t>(FromIndex)]);
  items_.erase(items_.begin() + FromIndex);
  items_.insert(items_.begin() + ToIndex, std::move(item));
  renumber();
}

// Destroys items back to front, each one detaching its editor.
void TColStringColumns::Clear() {
  while (!items_.empty()) items_.pop_back();
}

void TColStringColumns::renumber() {
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
}

void TColStringColumns::Assign(const TColStringColumns& Source) {
  // Only the positions both lists share are copied; extra items keep their settings.
  for (int i = 0; i < Count() && i < Source.Count(); ++i) Items(i)->Assign(*Source.Items(i));
}

// ====================================================================================
// TColStringGrid
// ====================================================================================

TColStringGrid::TColStringGrid(QWidget* parent)
    : TStringGrid(parent), FColumns(std::make_unique<TColStringColumns>(this)) {
  // One column item for each column the grid starts with.
  for (int i = 0; i < ColCount(); ++i) FColumns->Add();
}

TColStringGrid::~TColStringGrid() {
  // Each column editor first moves its control back to its owner, then the column list is cleared,
  // detaching every editor.
  for (int i = 0; i < FColumns->Count(); ++i)
    if (TCellEditor* e = FColumns->Items(i)->Editor()) e->GridWndDestroying();
  FCellEditor = nullptr;
  FColumns->Clear();
}

void TColStringGrid::setFixedLineColor(TColor c) {
  FFixedLineColor = c;
  Invalidate();
}
void TColStringGrid::setGridLineColor(TColor c) {
  FGridLineColor = c;
  Invalidate();
}
void TColStringGrid::setSelectedColor(TColor c) {
  FSelectedColor = c;
  Invalidate();
}
void TColStringGrid::setSelectedTextColor(TColor c) {
  FSelectedTextColor = c;
  Invalidate();
}
// An unchanged value skips the repaint.
void TColStringGrid::setMultiLine(bool v) {
  if (v == FMultiLine) return;
  FMultiLine = v;
  Invalidate();
}

void TColStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
  // The column list follows the new column count at the end: going from 5 to 3 columns drops the
  // last two items.
  TStringGrid::SizeChanged(OldColCount, OldRowCount);
  if (!FColumns) return;
  while (FColumns->Count() < ColCount()) FColumns->Add();
  while (FColumns->Count() > ColCount()) FColumns->DeleteLast();
  // The edited cell is gone: so is its editor, and what was typed there with it.
  if (FCellEditor && (FEditCol >= ColCount() || FEditRow >= RowCount())) FCellEditor->Clear();
}

void TColStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  TStringGrid::ColumnMoved(FromIndex, ToIndex);
  // Keeps column items in the same order as the grid's columns.
  FColumns->Move(FromIndex, ToIndex);
}

// Rows moving under an open editor would give its text to another row's cell: it closes.
void TColStringGrid::RowMoved(int FromIndex, int ToIndex) {
  TStringGrid::RowMoved(FromIndex, ToIndex);
  // A move from row 2 to row 6 closes an editor on row 4 but leaves one on row 7 open.
  if (FCellEditor && FEditRow >= std::min(FromIndex, ToIndex) &&
      FEditRow <= std::max(FromIndex, ToIndex))
    FCellEditor->Clear();
}

void TColStringGrid::RowsDeleted(const std::vector<int>& SortedRows) {
  TStringGrid::RowsDeleted(SortedRows);
  // Deleting rows {3,8} while row 5 is edited closes the editor, since the edited row shifts or
  // goes.
  if (FCellEditor && !SortedRows.empty() && SortedRows.front() <= FEditRow) FCellEditor->Clear();
}

void TColStringGrid::RowsInserted(const std::vector<int>& SortedFinalRows) {
  TStringGrid::RowsInserted(SortedFinalRows);
  // An insert at or above the edited row shifts it, so the editor closes the same way.
  if (FCellEditor && !SortedFinalRows.empty() && SortedFinalRows.front() <= FEditRow)
    FCellEditor->Clear();
}

void TColStringGrid::FollowEditedCell() {
  TCellEditor* editor = FCellEditor;
  if (!editor || FEditCol >= ColCount() || FEditRow >= RowCount()) return;
  // The edit counts as current only while the edited cell is still the current cell and its column
  // still uses this editor.
  const bool current = FEditCol == Col() && FEditRow == Row() && FEditCol < FColumns->Count() &&
                       FColumns->Items(FEditCol)->Editor() == editor;
  if (!current) {
    // The program moved the current cell away: the edit ends as leaving the cell ends it, unless
    // the program filled the cell anew meanwhile, and the editor does not follow to another cell.
    if (Cells(FEditCol, FEditRow) == FEditCellText) editor->EndEdit();
    if (FCellEditor == editor) editor->Clear();
    return;
  }
  // Unchanged text means the edit goes on as it is.
  if (Cells(FEditCol, FEditRow) == FEditCellText) return;
  // What was typed before is no start for the text the cell now holds.
  FLastChar = 0;
  FEditCellText = Cells(FEditCol, FEditRow);
  // Starts again on the text the program wrote.
  editor->StartEdit();
}

void TColStringGrid::TopLeftChanged() {
  TStringGrid::TopLeftChanged();
  FollowEditedCell();
  // Runs after scrolling, once FollowEditedCell has settled which edit is open.
  if (!FCellEditor) return;
  const TRect r = CellRect(Col(), Row());
  if (emptyRect(r)) {
    // The cell went out of view: so does its editor, which keeps what was typed.
    if (auto* meta = dynamic_cast<TMetaCellEditor*>(FCellEditor)) meta->MoveOutOfView();
    return;
  }
  DrawEditor(Col(), Row());
}

bool TColStringGrid::CanEditShow() {
  // Asked, among others, whenever the current cell's text is set while the grid edits.
  FollowEditedCell();
  if (FNoEditStart || !TStringGrid::CanEditShow()) return false;
  QWidget* focus = QApplication::focusWidget();
  // Only when the grid or its viewport has focus, so focus held by the editor's own control never
  // starts the edit again.
  if (focus != this && focus != viewport()) return false;
  // Fixed rows and columns without an item never edit.
  if (Row() < FixedRows() || Col() < 0 || Col() >= FColumns->Count()) return false;
  TCellEditor* editor = FColumns->Items(Col())->Editor();
  if (!editor) return false;
  FCellEditor = editor;
  FEditCol = Col();
  FEditRow = Row();
  FEditCellText = Cells(FEditCol, FEditRow);
  editor->StartEdit();
  DrawEditor(Col(), Row());
  // Always false: the string grid's own in-place editor never appears, and the column editor shows
  // instead.
  return false;
}

void TColStringGrid::CommitEdit() {
  TStringGrid::CommitEdit();
  if (FCellEditor) FCellEditor->EndEdit();
}

// An OnDrawEditor handler replaces ShowEditor entirely.
void TColStringGrid::DrawEditor(int ACol, int ARow) {
  if (ACol < 0 || ACol >= FColumns->Count()) return;
  TColStringColumnItem* item = FColumns->Items(ACol);
  if (!item->Editor()) return;
  if (OnDrawEditor)
    OnDrawEditor(this, ACol, ARow, item->Editor());
  else
    item->ShowEditor(ARow);
}

void TColStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  int c = -1;
  int r = -1;
  MouseToCell(X, Y, c, r);
  const bool inGrid = c >= 0 && r >= 0 && c < ColCount() && r < RowCount();
  const bool scrollable = inGrid && c >= FixedCols() && r >= FixedRows();
  // With goAlwaysShowEditor, a click on a scrollable cell ends the open edit before selection
  // changes.
  if (Options().Contains(goAlwaysShowEditor) && scrollable && FCellEditor) FCellEditor->EndEdit();
  // An allowed selection closes any editor, and a scrollable cell becomes the single selected
  // cell.
  if (inGrid && SelectCell(c, r)) {
    if (FCellEditor) FCellEditor->Clear();
    if (scrollable) setSelection({c, r, c, r});
  }
  TStringGrid::MouseDown(Button, Shift, X, Y);
  // Editor mode goes off when no column editor opened, unless the editor is always shown.
  if (!FCellEditor && !Options().Contains(goAlwaysShowEditor)) setEditorMode(false);
}

void TColStringGrid::WndProc(TMessage& Message) {
  if (Message.Msg != WM_CHAR || !FImmediateEditMode) {
    TStringGrid::WndProc(Message);
    return;
  }
  // Only the low byte of the character code is kept.
  const auto code = static_cast<unsigned char>(Message.WParam & 0xFF);
  // Kept only for printable codes while editing is allowed: 'a' (97) stays, while a backspace (8)
  // becomes 0.
  FLastChar = Options().Contains(goEditing) && code >= 32 ? code : 0;
  // An editor this key opens has taken the character by now; where none opened the key is
  // dropped, never kept for the next edit.
  struct Drop {
    int& c;
    ~Drop() { c = 0; }
  } drop{FLastChar};
  TStringGrid::WndProc(Message);
}

void TColStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  // With default drawing off, the string grid draws the cell unchanged.
  if (!DefaultDrawing()) {
    TStringGrid::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  TCanvas* cv = Canvas();
  TColStringColumnItem* item = ACol < FColumns->Count() ? FColumns->Items(ACol) : nullptr;
  const bool fixedRow = ARow < FixedRows();
  // Header rows take the column's header look and body cells past the fixed columns its normal
  // look; fixed body columns keep the canvas as it is.
  if (item) {
    if (fixedRow) {
      cv->Brush()->setColor(item->HeaderColor());
      cv->setFont(item->HeaderFont());
    } else if (ACol >= FixedCols()) {
      cv->Brush()->setColor(item->Color());
      cv->setFont(item->Font());
    }
  }
  // Selection colors override the column colors.
  if (AState.Contains(gdSelected)) {
    cv->Brush()->setColor(FSelectedColor);
    cv->Font()->setColor(FSelectedTextColor);
  }
  TAlignment alignment = taLeftJustify;
  if (item) alignment = fixedRow ? item->HeaderAlignment() : item->Alignment();
  std::string text = Cells(ACol, ARow);
  // The handler may change alignment and text before anything is drawn.
  if (OnCellProps) OnCellProps(this, cv, alignment, text, AState, ARow, ACol);

  cv->FillRect(ARect);
  // The text sits 2 pixels inside each edge of the cell.
  TRect textRect{ARect.Left + 2, ARect.Top + 2, ARect.Right - 2, ARect.Bottom - 2};
  unsigned flags = alignment == taRightJustify ? DT_RIGHT
                   : alignment == taCenter     ? DT_CENTER
                                               : DT_LEFT;
  flags |= (FMultiLine ? DT_WORDBREAK : DT_SINGLELINE) | DT_NOPREFIX;
  // The text ends at its first NUL, as a C string would.
  const std::string shown = text.substr(0, text.find('\0'));
  if (ShowsDataCell(ACol, ARow))
    cv->DrawTextW(DataTextToQ(shown).toStdU16String(), textRect, flags);
  else
    cv->DrawText(shown, textRect, flags);

  // Calls TCustomDrawGrid's DrawCell directly, passing over TStringGrid's.
  TCustomDrawGrid::DrawCell(ACol, ARow, ARect, AState);

  cv->Brush()->setColor(AState.Contains(gdFixed) ? FFixedLineColor : FGridLineColor);
  TRect frame = ARect;
  // Each pass grows the frame one pixel outward: with width 2, frames are drawn 1 and 2 pixels
  // outside ARect.
  for (int i = 0; i < GridLineWidth(); ++i) {
    --frame.Left;
    --frame.Top;
    ++frame.Right;
    ++frame.Bottom;
    cv->FrameRect(frame);
  }
}
