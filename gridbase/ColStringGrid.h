#pragma once
// String grid whose columns carry their own colours, fonts, alignment and cell editor. The grid's
// own in-place editor never shows: the column's editor puts a control of its own over the cell.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/grids.h"

class TColStringGrid;

class ECellEditorError : public Exception {
 public:
  using Exception::Exception;
};

using TAllowEndEditEvent =
    std::function<void(TObject* Sender, Word& Key, TShiftState Shift, bool& AllowEndEdit)>;

// An editor serves the columns of one grid; the form (its owner) frees it.
class TCellEditor : public QObject, public TComponent {
 public:
  explicit TCellEditor(QWidget* AOwner);
  ~TCellEditor() override;

  TColStringGrid* Grid() const { return FGrid; }
  int References() const { return FReferences; }
  const std::string& DefaultText() const { return FDefaultText; }
  void setDefaultText(const std::string& t) { FDefaultText = t; }
  QWidget* Owner() const { return owner_; }
  TAllowEndEditEvent AllowEndEditEvent;

  virtual void Attatch(TColStringGrid* AGrid);
  virtual void Detach();
  virtual void GridWndDestroying() {}
  virtual void init() {}
  virtual void StartEdit() = 0;
  virtual void EndEdit() = 0;
  virtual void SetCellText(const std::string& Value);
  virtual void Draw(const TRect& Rect) = 0;
  virtual void Clear() = 0;

 protected:
  std::string FDefaultText;
  QPointer<TColStringGrid> FGrid;
  int FReferences = 0;

 private:
  QWidget* owner_;
};

// An editor that hosts one control of its own over the edited cell.
class TMetaCellEditor : public TCellEditor {
 public:
  explicit TMetaCellEditor(QWidget* AOwner) : TCellEditor(AOwner) {}
  ~TMetaCellEditor() override;

  QWidget* Editor() const { return FEditor; }
  // The form has been read: the hosted control can be made.
  void Loaded() { init(); }

  void Attatch(TColStringGrid* AGrid) override;
  void GridWndDestroying() override;
  void init() override;
  void Draw(const TRect& Rect) override;
  void Clear() override;
  virtual QWidget* InitEditor(QWidget* AOwner);
  virtual QWidget* GetEditor() { return FEditor; }

  // The hosted control lost the focus: the edit ends.
  void ControlExit();
  // The hosted control's key-down handling ends the edit and hands the key to the grid.
  void EndEditAndMove(Word& Key, TShiftState Shift);
  // Enter: the grid takes the focus back and stays on the cell without a new edit.
  void ReturnToGrid();
  // Esc: the control goes without handing its text to the cell; the grid keeps the focus.
  void DropEdit();
  // The edited cell scrolled out of view: the control goes with it, still editing.
  virtual void MoveOutOfView();
  bool Clearing() const { return clearing_; }

 protected:
  QPointer<QWidget> FEditor;
  // Makes the control a child of the grid's window, where the cell rectangles live.
  virtual void adoptIntoGrid();

 private:
  bool clearing_ = false;
};

class TColStringColumnItem {
 public:
  TColStringColumnItem(TColStringGrid* grid, int index);
  ~TColStringColumnItem();
  TColStringColumnItem(const TColStringColumnItem&) = delete;
  TColStringColumnItem& operator=(const TColStringColumnItem&) = delete;

  TColStringGrid* Grid() const { return grid_; }
  int Index() const { return index_; }
  TColor HeaderColor() const { return FHeaderColor; }
  void setHeaderColor(TColor c);
  TFont* HeaderFont() { return &FHeaderFont; }
  void setHeaderFont(const TFont* f);
  TAlignment HeaderAlignment() const { return FHeaderAlignment; }
  void setHeaderAlignment(TAlignment a);
  std::string Caption() const;
  void setCaption(const std::string& c);
  TColor Color() const { return FColor; }
  void setColor(TColor c);
  int Width() const;
  void setWidth(int w);
  TFont* Font() { return &FFont; }
  void setFont(const TFont* f);
  TAlignment Alignment() const { return FAlignment; }
  void setAlignment(TAlignment a);
  TCellEditor* Editor() const { return FEditor; }
  void setEditor(TCellEditor* e);
  bool EditorInheritsCellProps() const { return FEditorInheritsCellProps; }
  void setEditorInheritsCellProps(bool v) { FEditorInheritsCellProps = v; }

  // Copies the look and the caption; the editor is not carried over at run time.
  void Assign(const TColStringColumnItem& Source);
  virtual void ShowEditor(int ARow);

 private:
  friend class TColStringColumns;
  void invalidate();
  TColStringGrid* grid_;
  int index_;
  TColor FHeaderColor;
  TFont FHeaderFont;
  TAlignment FHeaderAlignment = taLeftJustify;
  TColor FColor;
  TFont FFont;
  TAlignment FAlignment = taLeftJustify;
  bool FEditorInheritsCellProps = false;
  TCellEditor* FEditor = nullptr;
};

// One item per grid column, kept in step with ColCount and column moves.
class TColStringColumns {
 public:
  explicit TColStringColumns(TColStringGrid* owner) : FOwner(owner) {}
  int Count() const { return static_cast<int>(items_.size()); }
  TColStringColumnItem* Items(int Index) const;
  TColStringColumnItem* operator[](int Index) const { return Items(Index); }
  TColStringGrid* Owner() const { return FOwner; }
  void Assign(const TColStringColumns& Source);

  void Add();
  void DeleteLast();
  void Move(int FromIndex, int ToIndex);
  void Clear();

 private:
  void renumber();
  TColStringGrid* FOwner;
  std::vector<std::unique_ptr<TColStringColumnItem>> items_;
};

using TDrawEditorEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TCellEditor* Editor)>;
using TCellPropsEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, TAlignment& Alignment,
                       std::string& CellText, TGridDrawState AState, int ARow, int ACol)>;

class TColStringGrid : public TStringGrid {
 public:
  explicit TColStringGrid(QWidget* parent);
  ~TColStringGrid() override;

  TCellEditor* CellEditor() const { return FCellEditor; }
  int LastChar() const { return FLastChar; }
  void setLastChar(int c) { FLastChar = c; }
  TColor FixedLineColor() const { return FFixedLineColor; }
  void setFixedLineColor(TColor c);
  TColor GridLineColor() const { return FGridLineColor; }
  void setGridLineColor(TColor c);
  TColor SelectedColor() const { return FSelectedColor; }
  void setSelectedColor(TColor c);
  TColor SelectedTextColor() const { return FSelectedTextColor; }
  void setSelectedTextColor(TColor c);
  TColStringColumns& Columns() { return *FColumns; }
  void setColumns(const TColStringColumns& c) { FColumns->Assign(c); }
  bool MultiLine() const { return FMultiLine; }
  void setMultiLine(bool v);
  bool ImmediateEditMode() const { return FImmediateEditMode; }
  void setImmediateEditMode(bool v) { FImmediateEditMode = v; }
  int EditCol() const { return FEditCol; }
  int EditRow() const { return FEditRow; }

  TDrawEditorEvent OnDrawEditor;
  TCellPropsEvent OnCellProps;

  virtual void DrawEditor(int ACol, int ARow);

  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  bool CanEditShow() override;
  void CommitEdit() override;
  void SizeChanged(int OldColCount, int OldRowCount) override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  void TopLeftChanged() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WndProc(TMessage& Message) override;

 protected:
  void RowsDeleted(const std::vector<int>& SortedRows) override;
  void RowsInserted(const std::vector<int>& SortedFinalRows) override;

 private:
  // The program gave the edited cell another text than the open editor took from it or handed to
  // it (a load): the editor shows the cell anew, handing nothing back. The program moved the
  // current cell away from the edited one: the edit ends there as a move ends it.
  void FollowEditedCell();
  // The edited cell's text as the open editor last took it or handed it over.
  std::string FEditCellText;
  friend class TMetaCellEditor;
  friend class TCellEditor;
  int FLastChar = 0;
  int FEditCol = 0;
  int FEditRow = 0;
  bool FMultiLine = false;
  TCellEditor* FCellEditor = nullptr;
  std::unique_ptr<TColStringColumns> FColumns;
  TColor FFixedLineColor = clBlack;
  TColor FGridLineColor = clSilver;
  bool FImmediateEditMode = false;
  TColor FSelectedTextColor = clHighlightText;
  TColor FSelectedColor = clHighlight;
  // Set while an ending editor hands the focus back, so that the grid does not start a new edit
  // in the middle of ending the old one.
  bool FNoEditStart = false;
};
