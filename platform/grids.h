#pragma once
// The custom grid, the draw grid and the string grid of the window-class library, with the
// in-place editor: a grid of cells on a scroll area that paints itself cell by cell through
// DrawCell, moves a current cell and a selection by keyboard and mouse, sizes and moves rows and
// columns, scrolls by rows and columns and edits the current cell in an editor of its own.
// Input arrives as window messages through WndProc, so descendants can see each message before
// the grid's own handling (the WM... methods) and the handling's steps (KeyDown, MouseDown ...).
#include <QAbstractScrollArea>
#include <QImage>
#include <QLineEdit>
#include <QRegion>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/sysutils.h"
#include "platform/wndproc.h"

struct TGridCoord {
  int X = 0;
  int Y = 0;
  bool operator==(const TGridCoord&) const = default;
};

struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

enum TGridOption {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
using TGridOptions = TSet<TGridOption>;
enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;
enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TGridBorderStyle { gbsNone, gbsSingle };
enum TGridScrollDirectionItem { sdLeft, sdRight, sdUp, sdDown };
using TGridScrollDirection = TSet<TGridScrollDirectionItem>;

class EInvalidGridOperation : public Exception {
 public:
  using Exception::Exception;
};

class TCustomGrid;
class TInplaceMemo;

// Where the cells of one axis lie on the screen for the current scroll position.
struct TGridAxisDrawInfo {
  int EffectiveLineWidth = 0;
  int FixedBoundary = 0;  // first pixel after the fixed cells and their lines
  int GridBoundary = 0;   // first pixel after the last (partly) visible cell
  int GridExtent = 0;     // client size along the axis
  int LastFullVisibleCell = 0;
  int FullVisBoundary = 0;
  int FixedCellCount = 0;
  int FirstGridCell = 0;  // the first scrollable cell shown (LeftCol / TopRow)
  int GridCellCount = 0;
  const std::vector<int>* Extents = nullptr;
  int Extent(int i) const { return (*Extents)[static_cast<size_t>(i)]; }
};
struct TGridDrawInfo {
  TGridAxisDrawInfo Horz;
  TGridAxisDrawInfo Vert;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// The grid's cell editor: a one-line edit placed over the current cell. Keys that move in the
// grid are handed to the grid; the text goes back to the cell when the editor hides.
class TInplaceEdit : public TControlT<QLineEdit> {
 public:
  explicit TInplaceEdit(TCustomGrid* grid);
  TCustomGrid* Grid() const { return grid_; }

  std::string Text() const;
  void SetText(const std::string& t);
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);
  const std::string& EditMask() const { return editMask_; }
  void setEditMask(const std::string& m) { editMask_ = m; }
  int SelStart() const;
  int SelLength() const;
  void setSelStart(int p);
  void setSelLength(int n);
  void SelectAll();
  // Shown in place of each typed character; 0 shows the text.
  void setPasswordChar(char c) { setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal); }
  void Deselect();
  TFont* Font() { return &font_; }
  TColor Color() const { return color_; }
  void setColor(TColor c);

  // Shows the editor over a rectangle of the grid and focuses it when the grid has the focus.
  void Move(const TRect& loc);
  // Places the editor without focusing it (after scrolling).
  void UpdateLoc(const TRect& loc);
  bool PosEqual(const TRect& r) const;
  void Hide();
  void Invalidate();

  // Runs a character through the editor as if typed.
  void TypeChar(char ch);

  // Multi-line editing: line breaks ("\r\n" in Text()), Up and Down within the lines; with wrap
  // long lines break at the editor's width. Off, the editor is the one-line edit.
  void setMultiLine(bool on, bool wrap);
  bool MultiLine() const { return multiLine_; }
  // The widget that takes the keys while multi-line.
  QWidget* MultiLineWidget() const;
  // The caret lies on the editor's first / last shown line (always so in one line).
  bool CaretOnFirstLine() const;
  bool CaretOnLastLine() const;
  // S in place of the selection, the caret after it, as typed.
  void InsertText(const std::string& s);
  std::string SelText() const;
  void SetSel(int start, int length);
  void SetTextAlignment(Qt::Alignment a);
  // The caret to the character under a point of the editor, with no selection.
  void CaretToPoint(QPoint p);

  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // Called after the editor was placed; the default sets the text margins.
  virtual void BoundsChanged();
  // Loads the current cell: mask, text and length limit from the grid.
  virtual void UpdateContents();
  // The text was changed by typing or pasting.
  virtual void Change() {}
  virtual void DblClick();
  virtual void WMCopy();
  virtual void WMCut();
  virtual void WMPaste();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class TCustomGrid;
  friend class TInplaceMemo;
  void applyLook();
  void internalMove(const TRect& loc, bool redraw);
  void typed(char ch);
  void defaultKey(QKeyEvent* e);
  TCustomGrid* grid_;
  int maxLength_ = 0;
  std::string editMask_;
  TFont font_;
  TColor color_ = clWindow;
  bool multiLine_ = false;
  TInplaceMemo* memo_ = nullptr;
};

class TCustomGrid : public TControlT<QAbstractScrollArea> {
 public:
  explicit TCustomGrid(QWidget* parent);
  ~TCustomGrid() override;

  HWND Handle() const { return reinterpret_cast<HWND>(this); }
  // Sends a message through the window procedure at once.
  LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);

  // ---- counts and extents ----
  int ColCount() const { return colCount_; }
  void setColCount(int v);
  int RowCount() const { return rowCount_; }
  void setRowCount(int v);
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int v);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int v);
  // A cell that shows data files' text (platform/datatext.h): not a title, in a marked grid.
  bool ShowsDataCell(int ACol, int ARow) const;
  int ColWidths(int i) const;
  void setColWidths(int i, int w);
  int RowHeights(int i) const;
  void setRowHeights(int i, int h);
  int DefaultColWidth() const { return defaultColWidth_; }
  void setDefaultColWidth(int w);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void setDefaultRowHeight(int h);
  int GridLineWidth() const { return gridLineWidth_; }
  void setGridLineWidth(int w);
  bool TabStops(int i) const;
  void setTabStops(int i, bool v);
  int GridWidth();
  int GridHeight();

  // ---- look ----
  TGridOptions Options() const { return options_; }
  void setOptions(TGridOptions o);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void setDefaultDrawing(bool v);
  TColor Color() const { return color_; }
  void setColor(TColor c);
  TColor FixedColor() const { return fixedColor_; }
  void setFixedColor(TColor c);
  TFont* Font() { return &font_; }
  void setFont(const TFont* f) { font_.Assign(*f); }
  bool Ctl3D() const { return ctl3D_; }
  void setCtl3D(bool v);
  TGridBorderStyle BorderStyle() const { return borderStyle_; }
  void setBorderStyle(TGridBorderStyle b);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void setScrollBars(TScrollStyle s);
  TCanvas* Canvas() { return &canvas_; }
  int ClientWidth() const;
  int ClientHeight() const;
  TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

  // ---- current cell, selection, scrolling ----
  int Col() const { return FCurrent.X; }
  void setCol(int c);
  int Row() const { return FCurrent.Y; }
  void setRow(int r);
  TGridRect Selection() const;
  void setSelection(const TGridRect& r);
  int TopRow() const { return topLeft_.Y; }
  void setTopRow(int r);
  int LeftCol() const { return topLeft_.X; }
  void setLeftCol(int c);
  int VisibleColCount();
  int VisibleRowCount();
  bool EditorMode() const { return editorMode_; }
  void setEditorMode(bool v);
  TInplaceEdit* InplaceEditor() const { return inplaceEdit_; }
  TGridState GridState() const { return FGridState; }
  // Hands the text of an open cell editor to the cell and the edit handler, as leaving the cell
  // would; the editor stays open.
  virtual void CommitEdit();

  // ---- geometry ----
  TRect CellRect(int ACol, int ARow);
  TGridCoord MouseCoord(int X, int Y);
  void MouseToCell(int X, int Y, int& ACol, int& ARow);
  // Screen rectangle of a block of cells (the visible part; empty when none shows).
  TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom);
  void CalcDrawInfo(TGridDrawInfo& info);
  void CalcFixedInfo(TGridDrawInfo& info);

  // ---- repainting ----
  void InvalidateCell(int ACol, int ARow);
  void InvalidateCol(int ACol);
  void InvalidateRow(int ARow);
  void InvalidateGrid();
  void InvalidateRect(const TRect& r);
  void InvalidateGridRect(const TGridRect& r);
  void InvalidateEditor();
  void Invalidate() { InvalidateGrid(); }
  void Repaint();
  void Update();

  // ---- row and column structure ----
  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);
  void DeleteColumn(int ACol);
  void DeleteRow(int ARow);
  // Removes the listed rows (ascending, distinct) in one pass: each row below moves once. The
  // heights of the removed rows go to TakenHeights when given.
  void DeleteRows(const std::vector<int>& SortedRows, std::vector<int>* TakenHeights = nullptr);
  void DeleteRows(int ARow, int ACount);
  // Inserts ACount rows before ARow (RowCount appends) in one pass. The current cell and the
  // top row keep their indexes, as when the row count grows.
  void InsertRowsAt(int ARow, int ACount);
  // Inserts rows so that they stand at the listed rows (ascending) afterwards, of the given
  // heights (the default height when Heights is empty).
  void InsertRowsAt(const std::vector<int>& SortedFinalRows, const std::vector<int>& Heights);
  // Pixels from the top of row From to the top of row To, grid lines not counted.
  int RowsExtent(int From, int To) const;
  int ColsExtent(int From, int To) const;

  // ---- events ----
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // ---- window procedure ----
  virtual void WndProc(TMessage& Message);
  void Dispatch(TMessage& Message);

  // ---- the grid's steps, for descendants ----
  virtual void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) = 0;
  virtual bool SelectCell(int ACol, int ARow);
  virtual void Paint();
  virtual void TopLeftChanged();
  virtual void SizeChanged(int OldColCount, int OldRowCount);
  virtual void ColumnMoved(int FromIndex, int ToIndex);
  virtual void RowMoved(int FromIndex, int ToIndex);
  // The data of the listed rows is to go, or ACount empty rows are to come in at ARow.
  virtual void RowsDeleted(const std::vector<int>& /*SortedRows*/) {}
  virtual void RowsInserted(const std::vector<int>& /*SortedFinalRows*/) {}
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual TInplaceEdit* CreateEditor();
  virtual bool CanEditShow();
  virtual bool CanEditAcceptKey(char Key);
  virtual bool CanEditModify();
  virtual bool CanGridAcceptKey(Word Key, TShiftState Shift);
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  virtual std::string GetEditMask(int ACol, int ARow);
  virtual int GetEditLimit();
  virtual void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                               int& SizingOfs, TGridDrawInfo& FixedInfo);
  virtual bool BeginColumnDrag(int& Origin, int& Destination, TPoint MousePt);
  virtual bool CheckColumnDrag(int& Origin, int& Destination, TPoint MousePt);
  virtual bool EndColumnDrag(int& Origin, int& Destination, TPoint MousePt);
  virtual bool BeginRowDrag(int& Origin, int& Destination, TPoint MousePt);
  virtual bool CheckRowDrag(int& Origin, int& Destination, TPoint MousePt);
  virtual bool EndRowDrag(int& Origin, int& Destination, TPoint MousePt);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void TimedScroll(TGridScrollDirection Direction);

  // Message handlers; the defaults are the grid's own handling.
  virtual void WMKeyDown(TWMKey& Msg);
  virtual void WMKeyUp(TWMKey& Msg);
  virtual void WMChar(TWMKey& Msg);
  virtual void WMLButtonDown(TWMMouse& Msg);
  virtual void WMLButtonUp(TWMMouse& Msg);
  virtual void WMLButtonDblClk(TWMMouse& Msg);
  virtual void WMRButtonDown(TWMMouse& Msg);
  virtual void WMRButtonUp(TWMMouse& Msg);
  virtual void WMMButtonDown(TWMMouse& Msg);
  virtual void WMMButtonUp(TWMMouse& Msg);
  virtual void WMMouseMove(TWMMouse& Msg);
  virtual void WMMouseWheel(TMessage& Msg);
  virtual void WMSetFocus(TMessage& Msg);
  virtual void WMKillFocus(TMessage& Msg);
  virtual void WMHScroll(TWMScroll& Msg);
  virtual void WMVScroll(TWMScroll& Msg);
  virtual void WMSize(TMessage& Msg);
  virtual void WMTimer(TMessage& Msg);
  virtual void WMCancelMode(TMessage& Msg);
  virtual void DefaultHandler(TMessage& Msg);

  // Moves the current cell (through SelectCell); the anchor follows when MoveAnchor is set.
  void MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);
  void FocusCell(int ACol, int ARow, bool MoveAnchor);
  void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
  void MoveAnchor(const TGridCoord& NewAnchor);
  void MoveTopLeft(int ALeft, int ATop);
  void ScrollData(int DX, int DY);
  void ShowEditor();
  void HideEditor();
  void ShowEditorChar(char Ch);
  void UpdateEdit();
  void UpdateText();
  bool IsActiveControl();
  void ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos, bool UseRightToLeft);
  void UpdateScrollRange();
  void UpdateScrollPos();
  TGridCoord CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo);
  void ClampInView(const TGridCoord& Coord);
  // The cells that the current message's shift keys and buttons came with.
  TShiftState MessageShift() const { return messageShift_; }

 protected:
  // State, named as the library names it; descendants read and change it.
  TGridCoord FCurrent;
  TGridCoord FAnchor;
  TGridState FGridState = gsNormal;
  int FSizingIndex = -1;
  int FSizingPos = 0;
  int FSizingOfs = 0;
  int FMoveIndex = -1;
  int FMovePos = -1;
  int FInplaceCol = -1;
  int FInplaceRow = -1;
  bool FCanEditModify = true;

  void DrawSizingLine(const TGridDrawInfo& DrawInfo);
  void DrawMove();
  void SelectionMoved(const TGridRect& OldSel);

  // Qt side.
  bool viewportEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int, int) override {}
  bool event(QEvent* e) override;
  // The current cell is the grid's part in use: its cursor rectangle, in the grid's coordinates.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  friend class TInplaceEdit;
  void paintViewport(const QRegion& region);
  void changeSize(int newColCount, int newRowCount);
  void initializeCurrent();
  void calcAxis(TGridAxisDrawInfo& a);
  int axisLinePos(const TGridAxisDrawInfo& a, int line, bool& visible);
  bool boxAxis(const TGridAxisDrawInfo& a, int mn, int mx, int& smin, int& smax);
  int coordFromPoint(const TGridAxisDrawInfo& a, int pos);
  void drawCells(const TGridDrawInfo& info, int aCol, int aRow, int startX, int startY, int stopX,
                 int stopY, TColor color, TGridDrawState include, const TGridRect& sel);
  void drawLines(const TGridDrawInfo& info, bool doHorz, bool doVert, int col, int row,
                 const TRect& area, TColor lineColor);
  void mouseMessage(UINT msg, QMouseEvent* e);
  void scrollAction(bool vertical, int action);
  void canvasChanged();
  void geometryChanged();
  void fireKeyDown(Word& Key, TShiftState Shift);
  bool extentsUniform(bool horz) const;
  void timerTick();
  void safeWndProc(TMessage& m);
  void internalMoveEditor(const TRect& loc, bool redraw);
  void hideEdit();
  void updateEditor();

  int colCount_ = 5;
  int rowCount_ = 5;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int customColWidths_ = 0;
  int customRowHeights_ = 0;
  std::vector<bool> tabStops_;
  TGridOptions options_;
  bool defaultDrawing_ = true;
  TColor color_ = clWindow;
  TColor fixedColor_ = clBtnFace;
  TFont font_;
  bool ctl3D_ = true;
  TGridBorderStyle borderStyle_ = gbsSingle;
  TScrollStyle scrollBars_ = ssBoth;
  TGridCoord topLeft_;
  bool editorMode_ = false;
  TInplaceEdit* inplaceEdit_ = nullptr;
  std::string editOriginal_;

  QImage backing_;
  TCanvas canvas_;
  bool inPaint_ = false;
  QRegion pendingInvalid_;
  bool outsideDrawing_ = false;
  bool updatingScroll_ = false;
  int wheelAccumulator_ = 0;
  TShiftState messageShift_;
  QTimer scrollTimer_;
  bool moveDrawn_ = false;
  bool registeredTarget_ = false;
  bool hasFocusWithin_ = false;
  bool drawCacheValid_ = false;
  TGridDrawInfo drawCache_;
  // Running sums of the row heights and column widths, rebuilt on first use after a change.
  mutable std::vector<int> rowSums_;
  mutable std::vector<int> colSums_;
  int extentSum(const std::vector<int>& sizes, std::vector<int>& sums, int def, int custom,
                int From, int To) const;
  bool allInvalid_ = true;
};

class TCustomDrawGrid : public TCustomGrid {
 public:
  explicit TCustomDrawGrid(QWidget* parent) : TCustomGrid(parent) {}

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  TGetEditEvent OnGetEditMask;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;

  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  bool SelectCell(int ACol, int ARow) override;
  void TopLeftChanged() override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  std::string GetEditMask(int ACol, int ARow) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
};

class TDrawGrid : public TCustomDrawGrid {
 public:
  explicit TDrawGrid(QWidget* parent) : TCustomDrawGrid(parent) {}
};

class TStringGrid;

// The cells of one row of a string grid, as the row operations take it out or put it back.
struct TGridRowData {
  std::vector<std::string> Cells;
  std::vector<TObject*> Objects;  // empty while no cell of the row holds an object
  // The owner's own mark of the row (0: none): it stays with the row wherever the row moves, and
  // goes when the row is freed.
  std::uint64_t Tag = 0;
};
// A row as the grid keeps it: one pointer, so that removing or inserting rows moves little
// memory; null for a row none of whose cells was ever written.
using TGridRowPtr = std::unique_ptr<TGridRowData>;

// One row or column of a string grid seen as a string list (texts and objects of its cells).
class TStringGridStrings : public TStrings {
 public:
  TStringGridStrings(TStringGrid* grid, int index, bool isRow)
      : grid_(grid), index_(index), isRow_(isRow) {}
  int Count() const override;
  std::string Get(int i) const override;
  void Put(int i, const std::string& s) override;
  void Insert(int i, const std::string& s) override;
  void Delete(int i) override;
  void Clear() override;
  TObject* GetObject(int i) const override;
  void PutObject(int i, TObject* o) override;

 private:
  TStringGrid* grid_;
  int index_;
  bool isRow_;
};

class TStringGrid : public TCustomDrawGrid {
 public:
  explicit TStringGrid(QWidget* parent);

  const std::string& Cells(int ACol, int ARow) const;
  void setCells(int ACol, int ARow, const std::string& Value);
  TObject* Objects(int ACol, int ARow) const;
  void setObjects(int ACol, int ARow, TObject* Value);
  TStringGridStrings Rows(int Index) { return TStringGridStrings(this, Index, true); }
  TStringGridStrings Cols(int Index) { return TStringGridStrings(this, Index, false); }
  // Assigning a list to a row or column: its items in order, the other cells emptied.
  void setRows(int Index, const TStrings& Value);
  void setCols(int Index, const TStrings& Value);

  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  void SizeChanged(int OldColCount, int OldRowCount) override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;

  // Takes the listed rows (ascending, distinct) out of the grid in one pass, their cells moved
  // into Taken (null for a row without cells) and their heights into Heights, in the order listed.
  void ExtractRows(const std::vector<int>& SortedRows, std::vector<TGridRowPtr>& Taken,
                   std::vector<int>& Heights);
  // Puts whole rows back in so that they stand at the listed rows (ascending), with their heights.
  void InsertRowData(const std::vector<int>& SortedFinalRows, std::vector<TGridRowPtr>&& Rows,
                     const std::vector<int>& Heights);
  // The stored row (nullptr for a row that holds no data).
  const TGridRowData* RowData(int ARow) const;
  // The stored row, made empty when the row has none yet: for the owner's mark.
  TGridRowData& RowRecord(int ARow);
  // False while no cell has ever held an object: then no row has objects to free.
  bool HoldsObjects() const { return holdsObjects_; }
  // Puts the rows First .. First + Order.size() - 1 into a new order: row First + k takes the
  // cells and objects that row First + Order[k] held. Heights stay where they are.
  void PermuteRows(int First, const std::vector<int>& Order);

 protected:
  void RowsDeleted(const std::vector<int>& SortedRows) override;
  void RowsInserted(const std::vector<int>& SortedFinalRows) override;

 private:
  void check(int c, int r) const;
  void grow(int cols, int rows);
  void cellChanged(int c, int r);
  TGridRowData& rowFor(int c, int r);
  // Rows of cells; a row is made on the first write, so empty rows cost no allocation.
  std::vector<TGridRowPtr> rows_;
  std::vector<TGridRowPtr>* taken_ = nullptr;
  std::vector<TGridRowPtr>* incoming_ = nullptr;
  int dataCols_ = 0;
  int editUpdate_ = 0;
  bool holdsObjects_ = false;
};

// Commits the open cell edit of every grid in a window (before the window asks whether it may
// close).
void EndGridEdits(QWidget* window);
