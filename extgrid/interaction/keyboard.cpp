// The grid window's keys: its own keys first (scroll-only mode, F2, Enter and Space on cell
// controls, Home and End, Tab, fixed cells, appending a row), then the platform's navigation,
// then the row keys; and the character that starts an edit.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"
#include "extgrid/search/SearchPanel.h"
#include "gridbase/ExtUtil.h"
#include "platform/forms.h"

namespace {
bool isPageOrArrow(Word k) {
  return k >= VK_PRIOR && k <= VK_DOWN;
}
}  // namespace

int TExtStringGrid::FixedColsVis() {
  if (FixedCols() == 0 && FNumNodes > 0) return 1;
  return FixedCols();
}

int TExtStringGrid::NumFixedRightVis() {
  if (FNumHidden == 0) return FFixedRightCols;
  int n = 0;
  const int last = TotalColCount() - 1;
  for (int c = last; c > last - FFixedRightCols && c >= 0; --c)
    if (!IsHiddenColumn(c)) ++n;
  return n;
}

bool TExtStringGrid::CanVisitCell(int ACol, int ARow) {
  if (Options().Contains(goEditing)) return IsEditable(RemapCol(ACol), ARow);
  return !IsFixed(ACol, ARow);
}

int TExtStringGrid::FirstCellInRow(int ARow) {
  for (int c = 0; c < ColCount(); ++c)
    if (CanVisitCell(c, ARow)) return c;
  return -1;
}

int TExtStringGrid::LastCellInRow(int ARow) {
  for (int c = ColCount() - 1; c >= 0; --c)
    if (CanVisitCell(c, ARow)) return c;
  return -1;
}

// The OnKeyDown handler gets a copy of the key, so any change it makes is dropped; clearing
// CharCode and setting Result to 1 stops the key here.
void TExtStringGrid::swallowKey(TWMKey& Msg, TShiftState Shift) {
  Word k = Msg.CharCode;
  if (OnKeyDown) OnKeyDown(this, k, Shift);
  Msg.CharCode = 0;
  Msg.Result = 1;
}

void TExtStringGrid::WMKeyDown(TWMKey& Msg) {
  handleKeyDown(Msg, MessageShift());
}

// Returns false when ToggleCheck refused the change. On success with ShowModified enabled, the row
// is marked and the cell in column 0 of that row is repainted.
bool TExtStringGrid::toggleCheckFromUser(int RCol, int ARow) {
  if (!ToggleCheck(RCol, ARow, true)) return false;
  if (ShowModified.Enabled) {
    markRowModified(ARow);
    RepaintCell(0, ARow);
  }
  return true;
}

// Called from handleKeyDown before the platform's Down handling runs. OnCanAddRow may veto by
// clearing CanAdd, and then nothing is appended.
void TExtStringGrid::appendOnArrowDown() {
  bool CanAdd = true;
  if (OnCanAddRow) OnCanAddRow(this, CanAdd);
  if (!CanAdd) return;
  // The new row is emptied in the hidden columns too: a row left there before would show again.
  auto clearRow = [this](int r) {
    // ColCount is widened by the hidden count for the loop and narrowed again afterwards, so cells
    // past the visible count are reached. With 5 shown columns and 2 hidden, columns 0 to 6 are
    // emptied.
    const int hidden = FNumHidden;
    if (hidden) setColCount(ColCount() + hidden);
    for (int c = 0; c < ColCount(); ++c) {
      setGridCells(c, r, "");
      setGridObjects(c, r, nullptr);
    }
    if (hidden) setColCount(ColCount() - hidden);
    RepaintRow(r);
  };
  // A floating footer occupies the last row, so its texts are saved, the row is appended, and the
  // footer texts are written into the new last row. The row just before it, which is the new data
  // row, is then emptied.
  if (FloatingFooter.Visible) {
    std::vector<std::string> footer;
    for (int c = 0; c < ColCount(); ++c) footer.push_back(Cells(c, RowCount() - 1));
    DoAppendRow();
    clearRow(RowCount() - 2);
    for (int c = 0; c < ColCount(); ++c) setCells(c, RowCount() - 1, footer[c]);
  } else {
    DoAppendRow();
    clearRow(RowCount() - 1);
  }
  // The current row is advanced here only when some footer exists.
  if (FloatingFooter.Visible || FFixedFooters > 0) setRow(Row() + 1);
  if (FloatingFooter.Visible) CalcFooter(-1);
  if (OnAutoAddRow) OnAutoAddRow(this, Row());
}

namespace {
// True only when the top-level window is a TForm whose KeyPreview is set.
bool previewsKeys(QWidget* w) {
  auto* f = dynamic_cast<TForm*>(w->window());
  return f && f->KeyPreview();
}
}  // namespace

// Reached only when HomeEndKey is heFirstLastRow or row select is on. The branches for the other
// mode therefore serve only the row-select case.
void TExtStringGrid::homeEndKey(TWMKey& Msg, TShiftState Shift, int OldLeftCol) {
  const Word key = Msg.CharCode;
  const bool rowSelect = Options().Contains(goRowSelect);
  const int prevRow = Row();
  Word k = key;
  // Without Shift, a disjunct row selection is cleared and resynced. With Shift, the full-width
  // rows between the previous and new current row are selected, in either order.
  auto disjunct = [&](int from, int to) {
    if (!Shift.Contains(ssShift)) {
      if (MouseActions.DisjunctRowSelect) {
        ClearRowSelect();
        SelectToRowSelect(false);
      }
    } else {
      SetSelectionEx({0, std::min(from, to), ColCount() - 1, std::max(from, to)});
      if (MouseActions.DisjunctRowSelect) SelectToRowSelect(false);
    }
  };
  auto keepLeft = [&] {
    if (rowSelect && Navigation.KeepHorizScroll) {
      StartUpdate();
      setLeftCol(OldLeftCol);
      ResetUpdate();
    }
  };
  // Home in first/last-row mode jumps to the first non-fixed row.
  if (key == VK_HOME && Navigation.HomeEndKey == heFirstLastRow) {
    setRow(FixedRows());
    SelectBaseCell();
    disjunct(prevRow, Row());
    if (OnKeyDown) OnKeyDown(this, k, Shift);
    Msg.Result = 0;
    keepLeft();
  } else if (key == VK_HOME) {
    // Home in the other mode goes to the first column after FixedColsVis and scrolls fully left.
    setCol(FixedColsVis());
    SelectBaseCell();
    setLeftCol(FixedColsVis());
    if (OnKeyDown) OnKeyDown(this, k, Shift);
    Msg.Result = 0;
  } else if (Navigation.HomeEndKey == heFirstLastRow) {
    const bool floating = FloatingFooter.Visible;
    // With a floating footer the last data row is RowCount-2, taken only when more than two rows
    // exist. Otherwise fixed footers are skipped: with RowCount 10 and 2 fixed footers the row
    // becomes 7.
    if (floating && RowCount() > 2)
      setRow(RowCount() - 2);
    else
      setRow(RowCount() - FFixedFooters - 1);
    if (FFixedFooters > 0 && !floating)
      setTopRow(std::max(FixedRows(), RowCount() - VisibleRowCount()));
    disjunct(prevRow, Row());
    if (floating) setTopRow(std::max(FixedRows(), RowCount() - VisibleRowCount()));
    if (OnKeyDown) OnKeyDown(this, k, Shift);
    Msg.Result = 0;
    keepLeft();
  } else {
    // End goes to the last column and scrolls so the last columns fill the view. With ColCount 20,
    // VisibleColCount 6 and FixedCols 1, LeftCol becomes 14.
    setCol(ColCount() - 1);
    SelectBaseCell();
    setLeftCol(std::max(FixedCols(), ColCount() - VisibleColCount()));
    Msg.Result = 0;
    if (OnKeyDown) OnKeyDown(this, k, Shift);
  }
}

void TExtStringGrid::handleKeyDown(TWMKey& Msg, TShiftState Shift) {
  const Word key = Msg.CharCode;
  // The selection at entry is kept so that the repaint below and afterPlatformKey can tell whether
  // this key changed it.
  FMoveSelection = Selection();
  const int RCol = RemapCol(Col());
  const int OldLeftCol = LeftCol();
  const bool rowSelect = Options().Contains(goRowSelect);
  const bool HScrollKeep = (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) &&
                           rowSelect && Navigation.KeepHorizScroll;

  // In scroll-only mode these keys move only TopRow; the current cell stays and the key goes no
  // further.
  if (Navigation.MoveScrollOnly && (key == VK_PRIOR || key == VK_NEXT || key == VK_END ||
                                    key == VK_HOME || key == VK_UP || key == VK_DOWN)) {
    const int vis = VisibleRowCount();
    switch (key) {
      case VK_PRIOR:
        // Page Up goes back a page but not into the fixed rows. With 10 visible rows and 1 fixed
        // row, TopRow 25 becomes 15, while TopRow 8 becomes 1.
        setTopRow(vis + FixedRows() < TopRow() ? TopRow() - vis : FixedRows());
        break;
      case VK_NEXT:
        // Page Down stops where the last page is full. With RowCount 100 and 10 visible rows,
        // TopRow 85 becomes min(95, 90) = 90.
        if (vis + TopRow() < RowCount()) setTopRow(std::min(TopRow() + vis, RowCount() - vis));
        break;
      case VK_END:
        setTopRow(std::max(FixedRows(), RowCount() - vis));
        break;
      case VK_HOME:
        setTopRow(FixedRows());
        break;
      case VK_UP:
        if (TopRow() > FixedRows()) setTopRow(TopRow() - 1);
        break;
      case VK_DOWN:
        if (vis + TopRow() < RowCount()) setTopRow(TopRow() + 1);
        break;
      default:
        break;
    }
    Msg.Result = 1;
    return;
  }

  // The left column goes back and painting resumes on every way out.
  struct Unlock {
    TExtStringGrid* g;
    bool on;
    int left;
    ~Unlock() {
      if (!on) return;
      g->setLeftCol(left);
      g->EndUpdate();
    }
  } unlock{this, HScrollKeep, OldLeftCol};
  // The Unlock guard is already built with on = HScrollKeep, so BeginUpdate here is matched by its
  // EndUpdate on every return below.
  if (HScrollKeep) BeginUpdate();

  // F2 with RangeSelectAndEdit turns goEditing on in the options and opens the editor, unless the
  // cell is not editable. It then falls through to the F2 checks below.
  if (key == VK_F2 && MouseActions.RangeSelectAndEdit && !Options().Contains(goEditing)) {
    if (!IsEditable(RCol, Row())) {
      swallowKey(Msg, Shift);
      return;
    }
    TGridOptions o = Options();
    o.Include(goEditing);
    setOptions(o);
    ShowInplaceEdit();
  }

  // Ctrl+F only moves focus to the search panel's edit. Handling of the key continues afterwards.
  if (key == 'F' && Shift.Contains(ssCtrl) && SearchFooter.Visible && FSearchPanel)
    FSearchPanel->FEdit->setFocus(Qt::ShortcutFocusReason);

  if (key == VK_F2) {
    if (Options().Contains(goEditing) && !IsEditable(RCol, Row())) {
      swallowKey(Msg, Shift);
      return;
    }
    const std::string& t = Cells(Col(), Row());
    // The tag test is case-insensitive because it is made on the upper-cased text. Such a cell
    // stops F2 with Result 1, before the platform's handling.
    if (TextType(t, EnableHTML) == ttHTML && UpperCase(t).find("<CONTROL") != std::string::npos) {
      Msg.Result = 1;
      return;
    }
  }

  // Enter on a non-editable cell reaches the base grid only when the form previews keys; otherwise
  // it is swallowed.
  if (key == VK_RETURN && !IsEditable(RCol, Row())) {
    if (previewsKeys(this)) {
      TBaseGrid::KeyDown(Msg.CharCode, Shift);
      return;
    }
    swallowKey(Msg, Shift);
    return;
  }

  // CanEdit starts from the editing options and GetCellReadOnly may lower it. The Always-active
  // settings let Space toggle a checkbox or radio even without edit rights. A button is clicked by
  // Enter or Space, and the key then falls through.
  if ((key == VK_RETURN || key == VK_SPACE) && HasStaticEdit(RCol, Row())) {
    bool CanEdit = Options().Contains(goEditing) || MouseActions.RangeSelectAndEdit;
    GetCellReadOnly(RCol, Row(), CanEdit);
    if ((CanEdit || ControlLook.CheckAlwaysActive) && HasCheckBox(RCol, Row()) && key == VK_SPACE) {
      if (toggleCheckFromUser(RCol, Row()) && OnCheckBoxClick) {
        bool state = false;
        // The check state is read by real row index, while the click event is given the displayed
        // row.
        GetCheckBoxState(RCol, RealRowIndex(Row()), state);
        OnCheckBoxClick(this, RCol, Row(), state);
      }
    }
    if ((CanEdit || ControlLook.RadioAlwaysActive) && IsRadio(RCol, Row()) && key == VK_SPACE) {
      ToggleRadio(RCol, Row(), true);
      if (OnRadioClick) {
        int idx = -1;
        GetRadioIdx(RCol, Row(), idx);
        OnRadioClick(this, RCol, Row(), idx);
      }
    }
    if (CanEdit && HasButton(RCol, Row()) && OnButtonClick) OnButtonClick(this, RCol, Row());
    RepaintCell(Col(), Row());
  }

  if ((key == VK_HOME || key == VK_END) && (Navigation.HomeEndKey == heFirstLastRow || rowSelect)) {
    // With only the fixed header row left, Home and End go to the base grid.
    if (FixedRowAlways && RowCount() == 1) {
      TBaseGrid::KeyDown(Msg.CharCode, Shift);
      return;
    }
    homeEndKey(Msg, Shift, OldLeftCol);
    return;
  }

  const bool nodeRow = IsNode(Row());
  // On a node row's merged cell, Right expands and Left contracts the node, addressed by its real
  // row. The key then continues through the other handling.
  if (nodeRow && (key == VK_RIGHT || key == VK_LEFT) && IsMergedCell(Col(), Row())) {
    if (key == VK_RIGHT)
      ExpandNode(RealRowIndex(Row()));
    else
      ContractNode(RealRowIndex(Row()));
  }

  // With 3 visible columns, 1 fixed and 4 in all, every column fits and no horizontal scroll is
  // made.
  const bool allColsFit = VisibleColCount() + FixedCols() >= ColCount();
  if (Navigation.LeftRightRowSelect) {
    if (Shift.Contains(ssCtrl) && rowSelect && !nodeRow && !allColsFit) {
      if (key == VK_LEFT && LeftCol() > FixedCols()) setLeftCol(LeftCol() - 1);
      if (key == VK_RIGHT && VisibleColCount() + LeftCol() < ColCount()) setLeftCol(LeftCol() + 1);
    }
  } else if (rowSelect && (key == VK_LEFT || key == VK_RIGHT) && !nodeRow) {
    if (!allColsFit) {
      if (key == VK_LEFT && LeftCol() > FixedCols()) setLeftCol(LeftCol() - 1);
      if (key == VK_RIGHT && VisibleColCount() + LeftCol() < ColCount()) setLeftCol(LeftCol() + 1);
    }
    Word k = key;
    if (OnKeyDown) OnKeyDown(this, k, Shift);
    Msg.Result = 0;
    return;
  }

  if (key == VK_TAB && Options().Contains(goTabs)) {
    TabEdit(Shift.Contains(ssShift));
    return;
  }

  // A neighbour cell that is fixed is jumped over in the arrow's direction. With Col 5, columns 4
  // and 3 fixed and FixedCols 1, Left lands on column 2.
  if (Navigation.SkipFixedCells) {
    bool walked = false;
    auto moveTo = [&](int c, int r) {
      walked = true;
      Word k = key;
      // When the walk leaves the data area, -1 keeps the cell where it is. The key is still
      // reported and consumed.
      if (c >= 0 && r >= 0) MoveColRow(c, r, true, true);
      if (OnKeyDown) OnKeyDown(this, k, Shift);
      Msg.CharCode = 0;
    };
    const int rightEdge = ColCount() - FFixedRightCols;
    const int bottomEdge = RowCount() - FFixedFooters;
    if (key == VK_LEFT && Col() > FixedCols() && IsFixed(Col() - 1, Row())) {
      int c = Col() - 1;
      while (c >= FixedCols() && IsFixed(c, Row())) --c;
      moveTo(c >= FixedCols() ? c : -1, Row());
    } else if (key == VK_UP && Row() > FixedRows() && IsFixed(Col(), Row() - 1)) {
      int r = Row() - 1;
      while (r >= FixedRows() && IsFixed(Col(), r)) --r;
      moveTo(Col(), r >= FixedRows() ? r : -1);
    } else if (key == VK_RIGHT && Col() < rightEdge && Col() + 1 < ColCount() &&
               IsFixed(Col() + 1, Row())) {
      int c = Col() + 1;
      while (c < rightEdge && IsFixed(c, Row())) ++c;
      moveTo(c < rightEdge ? c : -1, Row());
    } else if (key == VK_DOWN && Row() < bottomEdge && Row() + 1 < RowCount() &&
               IsFixed(Col(), Row() + 1)) {
      int r = Row() + 1;
      while (r < bottomEdge && IsFixed(Col(), r)) ++r;
      moveTo(Col(), r < bottomEdge ? r : -1);
    }
    if (walked) return;
  }

  // The current row is the last data row: either the one before the fixed footers, or the one
  // before a floating footer.
  const bool onLastRow = RowCount() - FFixedFooters == Row() + 1 ||
                         (RowCount() == Row() + 2 && FloatingFooter.Visible);
  if (key == VK_DOWN && onLastRow && Navigation.AppendOnArrowDown) appendOnArrowDown();

  if (!(Selection() == FMoveSelection) && SelectionRectangle) {
    RepaintRect(FMoveSelection);
    FMoveSelection = Selection();
  }

  // With the search panel over the last rows, a key that does not move the current cell leaves
  // the grid scrolled to its end.
  const bool moveKey = key == VK_SHIFT || key == VK_MENU || (key >= VK_PRIOR && key <= VK_DOWN);
  // This is the range check: it holds when TopRow already shows the last rows.
  const bool keepTop =
      SearchFooter.Visible && !moveKey && TopRow() >= RowCount() - VisibleRowCount();
  const int oldTop = TopRow();
  if (keepTop) StartUpdate();
  TBaseGrid::KeyDown(Msg.CharCode, Shift);
  if (keepTop) {
    setTopRow(oldTop);
    ResetUpdate();
  }
  // Down or Page Down that reached the last row scrolls it clear of the search panel.
  if ((key == VK_DOWN || key == VK_NEXT) && SearchFooter.Visible && Row() == RowCount() - 1)
    scrollAboveSearchPanel(Row());
  afterPlatformKey(key, Shift, rowSelect);
}

int TExtStringGrid::SearchPanelHeight() const {
  // Only the part of the panel that covers the rows counts.
  if (!SearchFooter.Visible || !FSearchPanel || !FSearchPanel->isVisible()) return 0;
  // panelTop is the panel's top measured from the viewport's top. With a 400 high viewport, a
  // panel top at 370 and a panel height of 50, the result is 30.
  const QPoint top = FSearchPanel->mapTo(window(), QPoint(0, 0));
  const QPoint vpTop = viewport()->mapTo(window(), QPoint(0, 0));
  const int panelTop = top.y() - vpTop.y();
  return std::clamp(viewport()->height() - panelTop, 0, FSearchPanel->height());
}

void TExtStringGrid::scrollAboveSearchPanel(int ARow) {
  // The 2 pixels let a row end slightly under the panel's edge.
  const int limit = ClientHeight() - SearchPanelHeight() + 2;
  // The loop scrolls one row at a time and stops once the cell's bottom is at most the limit. It
  // also stops on a zero-height cell or when TopRow would not change, so it always ends.
  while (ARow <= RowCount() - 1 && TopRow() < RowCount() - 1) {
    const TRect r = CellRect(Col(), ARow);
    if (r.Bottom <= limit || r.Bottom == r.Top) break;
    const int top = TopRow();
    setTopRow(top + 1);
    if (TopRow() == top) break;
  }
}

// Runs after the base grid's handling of the key. It applies clipboard, insert, select-all,
// disjunct selection, delete and F2 actions, then reports a selection change once.
void TExtStringGrid::afterPlatformKey(Word k, TShiftState Shift, bool rowSelect) {
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool shift = Shift.Contains(ssShift);
  const bool alt = Shift.Contains(ssAlt);
  // With persistent disjunct row selection, rows are marked by real index, so that index is used.
  const int RRow = MouseActions.DisjunctRowSelect && MouseActions.RowSelectPersistent
                       ? RealRowIndex(Row())
                       : Row();
  if (Navigation.AllowClipboardShortcuts) {
    // The event may veto by clearing Allow. A clipboard key returns before the selection-change
    // notice at the end.
    auto clip = [this](const std::function<void(TObject*, bool&)>& ev,
                       void (TExtStringGrid::*op)()) {
      bool Allow = true;
      if (ev) ev(this, Allow);
      if (Allow) (this->*op)();
    };
    // With clipboard shortcuts enabled, Shift+Delete cuts and never reaches the row delete below.
    if ((ctrl && k == 'X') || (shift && k == VK_DELETE)) {
      clip(OnClipboardCut, &TExtStringGrid::CutSelectionToClipboard);
      return;
    }
    if ((ctrl && k == 'V') || (shift && k == VK_INSERT)) {
      clip(OnClipboardPaste, &TExtStringGrid::PasteSelectionFromClipboard);
      return;
    }
    if (ctrl && (k == 'C' || k == VK_INSERT)) {
      clip(OnClipboardCopy, &TExtStringGrid::CopySelectionToClipboard);
      return;
    }
  }

  if (k == VK_INSERT && Navigation.AllowInsertRow && !ctrl && !shift && !alt) {
    bool CanInsert = true;
    QueryInsertRow(Row(), CanInsert);
    if (!CanInsert) return;
    if (Navigation.InsertPosition == pInsertAfter) {
      // When no data rows exist under FixedRowAlways, the row is inserted at the current row and
      // row 1 becomes current. Otherwise the row goes after the current one, which moves onto it
      // when it exists.
      if (FixedRowAlways && RowCount() == FixedRows()) {
        DoInsertRow(Row());
        setRow(1);
      } else {
        DoInsertRow(Row() + 1);
        if (Row() + 1 < RowCount()) setRow(Row() + 1);
      }
    } else {
      // Insert-before puts the new row at the current index, so the cursor stays on the row index
      // that now holds the new row.
      DoInsertRow(Row());
    }
    CalcFooter(-1);
  } else if (k == 'A' && ctrl && (rowSelect || Options().Contains(goRangeSelect))) {
    // Select-all covers only data cells. With 1 node column, no fixed columns, 1 fixed row, 1
    // right-fixed column, ColCount 8, RowCount 20 and no footers, that is columns 1 to 6 and rows
    // 1 to 19.
    TGridRect gr{FixedColsVis(), FixedRows(), ColCount() - FFixedRightCols - 1,
                 RowCount() - FFixedFooters - 1};
    if (MouseActions.DisjunctRowSelect)
      for (int r = gr.Top; r <= gr.Bottom; ++r) setRowSelect(r, true);
    UpdateOnSelection(gr);
    SetSelectionEx(gr);
  } else if (isPageOrArrow(k) &&
             (MouseActions.DisjunctRowSelect || MouseActions.DisjunctColSelect)) {
    // A plain move replaces the disjunct selection with the current row or column. Shift extends
    // it, and Ctrl keeps it and adds the current one.
    if (MouseActions.DisjunctRowSelect) {
      if (!shift && !ctrl) ClearRowSelect();
      if (shift)
        SelectToRowSelect(true);
      else
        setRowSelect(RRow, true);
    }
    if (MouseActions.DisjunctColSelect) {
      if (!shift && !ctrl) ClearColSelect();
      if (shift)
        SelectToColSelect(true);
      else
        setColSelect(Col(), true);
    }
  } else if (k == VK_SPACE && (MouseActions.DisjunctRowSelect || MouseActions.DisjunctColSelect)) {
    if (MouseActions.DisjunctRowSelect) setRowSelect(RRow, !RowSelect(RRow));
    if (MouseActions.DisjunctColSelect) setColSelect(Col(), !ColSelect(Col()));
  } else if (k == VK_DELETE && Navigation.AllowDeleteRow && !alt &&
             RowCount() - FixedRows() - FFixedFooters > 0) {
    bool CanDelete = true;
    if (OnCanDeleteRow) OnCanDeleteRow(this, Row(), CanDelete);
    if (!CanDelete) return;
    DoDeleteRow(Row());
    // After a delete, a current row that landed on the floating footer is moved up onto the last
    // data row.
    if (FloatingFooter.Visible && Row() == RowCount() - 1) setRow(RowCount() - 2);
    InitValidate(Col(), Row());
    CalcFooter(-1);
  } else if (k == VK_F2) {
    InitValidate(Col(), Row());
  }
  if (!(Selection() == FMoveSelection)) {
    const TGridRect s = Selection();
    SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  }
}

// Dir true steps backwards (Shift+Tab). tabStep may call itself, so FTabDepth bounds the depth to
// ColCount*RowCount.
void TExtStringGrid::TabEdit(bool Dir) {
  // A grid with no cell the walk may stop on keeps its cell after one pass.
  if (FTabDepth > ColCount() * RowCount()) return;
  ++FTabDepth;
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{FTabDepth};
  if (OnKeyDown) {
    Word k = VK_TAB;
    OnKeyDown(this, k, Dir ? TShiftState{ssShift} : TShiftState{});
    // OnKeyDown may cancel the step by changing the key from VK_TAB.
    if (k != VK_TAB) return;
  }
  tabStep(Dir);
}

void TExtStringGrid::tabStep(bool Dir) {
  const int lastRow = RowCount() - FFixedFooters - 1;
  const int rightEdge = ColCount() - NumFixedRightVis();
  bool endOfGrid = false;
  // FForceSel is held true only across this one move.
  auto oneCell = [this](int c, int r) {
    FForceSel = true;
    MoveColRow(c, r, true, true);
    FForceSel = false;
  };
  if (Dir) {
    if (Navigation.TabAdvanceDirection == adTopBottom) {
      if (Row() > FixedRows()) {
        setRow(Row() - 1);
      } else {
        setRow(lastRow);
        // Top-to-bottom backwards wraps from the first data row to lastRow in the previous column,
        // or in the last non-fixed-right column.
        setCol(Col() > FixedColsVis() ? Col() - 1 : rightEdge - 1);
      }
    } else if (Col() > FixedColsVis()) {
      int i = 1;
      // Searches left for the nearest cell that is both visitable and a base cell. If none exists,
      // it goes to the last visitable cell of the previous row, or of lastRow from the first row.
      while (Col() - i >= FixedColsVis() &&
             !(CanVisitCell(Col() - i, Row()) && IsBaseCell(Col() - i, Row())))
        ++i;
      if (Col() - i >= FixedColsVis()) {
        setCol(Col() - i);
      } else {
        const int r = Row() > FixedRows() ? Row() - 1 : lastRow;
        const int c = LastCellInRow(r);
        if (c >= 0) {
          const TPoint b = BaseCell(c, r);
          oneCell(b.X, b.Y);
        }
      }
    } else {
      int c = rightEdge - 1;
      while (c > FixedCols() && !CanVisitCell(c, Row())) --c;
      setCol(std::max(c, FixedCols()));
      setRow(Row() > FixedRows() ? Row() - 1 : lastRow);
    }
  } else if (Navigation.TabAdvanceDirection == adTopBottom) {
    const TPoint span = CellSpan(Col(), Row());
    // The next row is taken past the rows the cell's span covers. At the bottom the step wraps to
    // the next column, or back to FixedColsVis, which marks the end of the grid.
    if (Row() + span.Y + 1 < RowCount() - FFixedFooters) {
      setRow(Row() + span.Y + 1);
    } else {
      TabToNextRowAtEnd();
      if (Col() < rightEdge - 1) {
        setCol(Col() + 1);
      } else {
        setCol(FixedColsVis());
        endOfGrid = true;
      }
    }
  } else {
    const TPoint span = CellSpan(Col(), Row());
    // The search starts after the columns the cell's span covers. Landing on a cell that is not a
    // base cell steps again.
    if (Col() + span.X + 1 < rightEdge) {
      int i = span.X + 1;
      while (Col() + i < rightEdge && !CanVisitCell(Col() + i, Row())) ++i;
      if (Col() + i < rightEdge) {
        setCol(Col() + i);
        if (!IsBaseCell(Col(), Row())) tabStep(Dir);
      } else if (Row() < lastRow) {
        // Wrapping to the next row raises the row, cell and column changing events, and any of
        // them can veto the move.
        FForceSel = true;
        const int c = FirstCellInRow(Row() + 1);
        bool Allow = true;
        if (OnRowChanging) OnRowChanging(this, Row(), Row() + 1, Allow);
        if (OnCellChanging) OnCellChanging(this, Row(), Col(), Row() + 1, c, Allow);
        if (OnColChanging) OnColChanging(this, Col(), c, Allow);
        if (Allow) MoveColRow(c < 0 ? FixedCols() : c, Row() + 1, true, true);
        FForceSel = false;
      } else {
        const int c = FirstCellInRow(FixedRows());
        oneCell(c < 0 ? FixedCols() : c, FixedRows());
        endOfGrid = true;
      }
    } else if (Row() < lastRow) {
      int c = FixedColsVis();
      while (c < ColCount() && !(IsBaseCell(c, Row() + 1) && CanVisitCell(c, Row() + 1))) ++c;
      if (c < ColCount()) {
        MoveColRow(c, Row() + 1, true, true);
      } else {
        MoveColRow(FixedCols(), Row() + 1, true, true);
        tabStep(Dir);
      }
    } else {
      // At the very end, a row is appended only when AdvanceInsert is on, TabToNextAtEnd is off
      // and QueryAddRow agrees.
      if (Navigation.TabToNextAtEnd || !Navigation.AdvanceInsert) {
        TabToNextRowAtEnd();
      } else {
        bool CanAdd = true;
        QueryAddRow(CanAdd);
        if (CanAdd) {
          SetRowCountEx(RowCount() + 1);
          setRow(RowCount() - 1);
        } else {
          TabToNextRowAtEnd();
        }
      }
      setCol(FixedCols());
      endOfGrid = true;
    }
  }
  if (endOfGrid && parentWidget() && Navigation.TabToNextAtEnd) {
    // The focus goes on to the next control of the window.
    QWidget* next = nextInFocusChain();
    // Skips widgets that are hidden, disabled or unfocusable, or are children of the grid, and
    // stops if the chain comes back to the grid.
    while (next && next != this &&
           (!next->isVisible() || !next->isEnabled() || next->focusPolicy() == Qt::NoFocus ||
            isAncestorOf(next)))
      next = next->nextInFocusChain();
    if (next && next != this) next->setFocus(Qt::TabFocusReason);
  }
  // In editing mode a step onto a non-editable cell steps again, bounded by the same depth count.
  if (Options().Contains(goEditing) && !IsEditable(RemapCol(Col()), Row())) {
    if (FTabDepth <= ColCount() * RowCount()) {
      ++FTabDepth;
      tabStep(Dir);
      --FTabDepth;
    }
  }
  if (Navigation.AlwaysEdit) SetFocus();
}

void TExtStringGrid::WMChar(TWMKey& Msg) {
  const int RCol = RemapCol(Col());
  char ch = static_cast<char>(Msg.CharCode);
  // Codes 3, 22 and 24 are the Ctrl+C, Ctrl+V and Ctrl+X characters. With clipboard shortcuts
  // enabled they are dropped here.
  if (Navigation.AllowClipboardShortcuts && MessageShift().Contains(ssCtrl) &&
      (ch == 3 || ch == 22 || ch == 24)) {
    Msg.CharCode = 0;
    return;
  }
  // Any character except Tab and Escape on an editable plain cell turns goEditing on and starts
  // the edit. The character is then passed on to the base grid, possibly changed by OnKeyPress.
  if (MouseActions.RangeSelectAndEdit && !HasStaticEdit(RCol, Row()) && IsEditable(RCol, Row()) &&
      ch != '\t' && ch != 27) {
    if (OnKeyPress) OnKeyPress(this, ch);
    FStartEditChar = ch;
    TGridOptions o = Options();
    o.Include(goEditing);
    setOptions(o);
    ScrollInView(Col(), Row());
    // The edit starts as a press on the cell would start it.
    const TRect r = CellRect(Col(), Row());
    MouseDown(mbLeft, TShiftState(), r.Left + 2, r.Top + 2);
    Msg.CharCode = static_cast<unsigned char>(ch);
    TBaseGrid::WMChar(Msg);
    return;
  }
  // When bit 22 of KeyData is set, a typed '.' becomes the DecimalSeparator.
  if (ExcelStyleDecimalSeparator && ch == '.' && (Msg.KeyData & (1 << 22))) ch = DecimalSeparator;
  // Cells with static controls take no characters, except Enter when AdvanceOnEnter is on.
  if (HasStaticEdit(RCol, Row()) && !(ch == '\r' && Navigation.AdvanceOnEnter)) ch = 0;
  const auto u = static_cast<unsigned char>(ch);
  // Backspace or any character from 32 up, high bytes included through the unsigned cast, opens
  // the editor with that character. OnKeyPress runs first, and a 0 it leaves opens nothing; the
  // message does not reach the base grid.
  if (Options().Contains(goEditing) && (u == 8 || u >= 32)) {
    if (OnKeyPress) OnKeyPress(this, ch);
    FStartEditChar = ch;
    if (!HasStaticEdit(RCol, Row()) && ch != 0) ShowEditorChar(ch);
    return;
  }
  Msg.CharCode = static_cast<unsigned char>(ch);
  if (ch != 0) TBaseGrid::WMChar(Msg);
}
