/*
 * Declares three cooperating pieces. TCellProperties is the record of one cell. TBaseGrid hands
 * those records out by cell and keeps ownership of every one in owned_, keyed by the object's own
 * address, while the string grid's object slots hold only plain pointers. TExtGridUndoRedo is a
 * flat list of recorded changes. A merged range is marked in the property objects: every cell but
 * the base has IsBaseCell false and spans that lead back to the base. The grid and the recorder
 * point at each other, and the recorder's setGrid and destructor keep the grid's pointer in step.
 */
#pragma once
// TBaseGrid: the string grid on which the advanced grid stands. It adds a property object per
// cell (look, editor kind, place in a merged range), merged cells addressed and drawn as one, a
// paint pass that draws the grid lines inside each cell and asks the descendant for every visual
// property, display-text events, and an undo recorder that can be attached.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/grids.h"

class TBaseGrid;
class TExtGridUndoRedo;

enum TVAlignment { vtaTop, vtaCenter, vtaBottom };
enum TCellGradientDirection { GradientVertical, GradientHorizontal };
enum TColumnCalcType { acNONE, acSUM, acAVG, acCOUNT, acMIN, acMAX, acSPREAD, acCUSTOM };
enum TEditorType {
  edNormal,
  edSpinEdit,
  edComboEdit,
  edComboList,
  edEditBtn,
  edCheckBox,
  edDateEdit,
  edDateEditUpDown,
  edTimeEdit,
  edButton,
  edDataCheckBox,
  edNumeric,
  edPositiveNumeric,
  edFloat,
  edCapital,
  edMixedCase,
  edPassword,
  edUnitEditBtn,
  edLowerCase,
  edUpperCase,
  edFloatSpinEdit,
  edTimeSpinEdit,
  edDateSpinEdit,
  edNumericEditBtn,
  edFloatEditBtn,
  edCustom,
  edRichEdit,
  edNone,
  edUniEdit,
  edUniComboEdit,
  edUniComboList,
  edUniEditBtn,
  edUniMemo,
  edDateTimeEdit
};

// Look, editor kind and merge place of one cell; kept in the cell's object slot of the grid.
class TCellProperties : public TObject {
 public:
  // Starts with the owner's WordWrap when an owner is given; every other field takes the defaults
  // below, so a fresh cell has spans of -1 and counts as its own base cell.
  TCellProperties(TBaseGrid* owner, int col, int row);
  // Copies the merge place, owner position, alignment, border, brush color and style, font fields,
  // read-only flag, editor kind, word wrap, node level and control. It leaves the cell and graphic
  // objects, the gradient end color and direction, the paint id and the calc fields as they were.
  // Assigning an object to itself does nothing.
  void Assign(const TCellProperties& src);

  // setOwnerCol and setOwnerRow only store, so a property object placed at another cell keeps
  // repainting its old position until they are called.
  TBaseGrid* OwnerGrid() const { return FOwnerGrid; }
  int OwnerCol() const { return FOwnerCol; }
  void setOwnerCol(int v) { FOwnerCol = v; }
  int OwnerRow() const { return FOwnerRow; }
  void setOwnerRow(int v) { FOwnerRow = v; }
  // The cell object and graphic object are plain pointers; this class declares no destructor, so
  // it never frees them, and Assign does not copy them.
  TObject* CellObject() const { return FObject; }
  void setCellObject(TObject* o) { FObject = o; }
  TObject* GraphicObject() const { return FGraphicObject; }
  void setGraphicObject(TObject* o) { FGraphicObject = o; }
  TBrushStyle BrushStyle() const { return FBrushStyle; }
  void setBrushStyle(TBrushStyle s) { FBrushStyle = s; }
  TColor BrushColor() const { return FBrushColor; }
  // Unlike the plain setters, setBrushColor, setBrushColorTo, setVAlignment and setWordWrap
  // repaint the owner's cell after storing, through repaintOwner.
  void setBrushColor(TColor c);
  TColor BrushColorTo() const { return FBrushColorTo; }
  void setBrushColorTo(TColor c);
  int FontSize() const { return FFontSize; }
  void setFontSize(int s) { FFontSize = s; }
  TColor FontColor() const { return FFontColor; }
  void setFontColor(TColor c) { FFontColor = c; }
  TFontStyles FontStyle() const { return FFontStyle; }
  void setFontStyle(TFontStyles s) { FFontStyle = s; }
  const std::string& FontName() const { return FFontName; }
  void setFontName(const std::string& n) { FFontName = n; }
  // A span of -1 in either direction means the cell is in no merged range. On a non-base cell the
  // two values are its offset from the base cell: (5,3) with spans 2 and 1 leads back to (3,2).
  int CellSpanX() const { return FCellSpanX; }
  void setCellSpanX(int v) { FCellSpanX = v; }
  int CellSpanY() const { return FCellSpanY; }
  void setCellSpanY(int v) { FCellSpanY = v; }
  int BorderWidth() const { return FBorderWidth; }
  void setBorderWidth(int v) { FBorderWidth = v; }
  TColor BorderColor() const { return FBorderColor; }
  void setBorderColor(TColor c) { FBorderColor = c; }
  TAlignment Alignment() const { return FAlignment; }
  void setAlignment(TAlignment a) { FAlignment = a; }
  TVAlignment VAlignment() const { return FVAlignment; }
  void setVAlignment(TVAlignment a);
  int PaintID() const { return FPaintID; }
  void setPaintID(int v) { FPaintID = v; }
  bool WordWrap() const { return FWordWrap; }
  void setWordWrap(bool v);
  // True on every cell except the non-base part of a merged range; BaseCell returns the cell's own
  // position whenever it is true.
  bool IsBaseCell() const { return FIsBaseCell; }
  void setIsBaseCell(bool v) { FIsBaseCell = v; }
  TColumnCalcType CalcType() const { return FCalcType; }
  void setCalcType(TColumnCalcType t) { FCalcType = t; }
  TObject* CalcObject() const { return FCalcObject; }
  void setCalcObject(TObject* o) { FCalcObject = o; }
  int NodeLevel() const { return FNodeLevel; }
  void setNodeLevel(int v) { FNodeLevel = v; }
  TEditorType Editor() const { return FEditor; }
  void setEditor(TEditorType e) { FEditor = e; }
  bool ReadOnly() const { return FReadOnly; }
  void setReadOnly(bool v) { FReadOnly = v; }
  TCellGradientDirection GradientDirection() const { return FGradientDirection; }
  void setGradientDirection(TCellGradientDirection d) { FGradientDirection = d; }
  // A plain pointer that Assign copies, so two property objects can name the same widget.
  QWidget* Control() const { return FControl; }
  void setControl(QWidget* c) { FControl = c; }
  // The base cell of the range this cell lies in, (c, r) being this cell's own position.
  TPoint BaseCell(int c, int r) const;

 private:
  // Lets TBaseGrid reach the private fields.
  friend class TBaseGrid;
  // Does nothing when the object has no owner grid.
  void repaintOwner();
  TBaseGrid* FOwnerGrid;
  int FOwnerCol;
  int FOwnerRow;
  TObject* FObject = nullptr;
  TObject* FGraphicObject = nullptr;
  TBrushStyle FBrushStyle = bsSolid;
  TColor FBrushColor = clNone;
  TColor FBrushColorTo = clNone;
  int FFontSize = 8;
  TColor FFontColor = clNone;
  TFontStyles FFontStyle;
  int FCellSpanY = -1;
  int FCellSpanX = -1;
  int FBorderWidth = 0;
  TColor FBorderColor = clBlack;
  TAlignment FAlignment = taLeftJustify;
  TVAlignment FVAlignment = vtaTop;
  int FPaintID = 0;
  // Replaced in the constructor by the owner grid's WordWrap when there is an owner.
  bool FWordWrap = true;
  bool FIsBaseCell = true;
  TColumnCalcType FCalcType = acNONE;
  TObject* FCalcObject = nullptr;
  int FNodeLevel = 0;
  TEditorType FEditor = edNormal;
  std::string FFontName;
  bool FReadOnly = false;
  TCellGradientDirection FGradientDirection = GradientVertical;
  QWidget* FControl = nullptr;
};

using TGetDisplTextEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TGetDisplWideTextEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::u16string& Value)>;

class TBaseGrid : public TStringGrid {
 public:
  explicit TBaseGrid(QWidget* parent);
  ~TBaseGrid() override;

  // ---- cell text: merged cells read and write their base cell ----
  std::string Cells(int ACol, int ARow) { return GetCellEx(ACol, ARow); }
  void setCells(int ACol, int ARow, const std::string& Value) { SetCellEx(ACol, ARow, Value); }
  std::string GetCellEx(int ACol, int ARow);
  // GetCellEx into a buffer of the caller's, which keeps its room from call to call.
  void CellTextInto(int ACol, int ARow, std::string& Value);
  void SetCellEx(int ACol, int ARow, const std::string& Value);
  // Raw texts and object slots of the string grid: no merging, no events, no repaint.
  const std::string& GridCells(int ACol, int ARow) const { return TStringGrid::Cells(ACol, ARow); }
  void setGridCells(int ACol, int ARow, const std::string& v) {
    TStringGrid::setCells(ACol, ARow, v);
  }
  // GetGridCell returns a copy of the raw text, while GridCells returns a reference into the
  // string grid; the Get/Set object pairs below are the same raw access under other names.
  std::string GetGridCell(int ACol, int ARow) const { return GridCells(ACol, ARow); }
  void SetGridCell(int ACol, int ARow, const std::string& v) { setGridCells(ACol, ARow, v); }
  TObject* GridObjects(int ACol, int ARow) const { return TStringGrid::Objects(ACol, ARow); }
  void setGridObjects(int ACol, int ARow, TObject* o) { TStringGrid::setObjects(ACol, ARow, o); }
  TObject* GetGridObject(int ACol, int ARow) const { return GridObjects(ACol, ARow); }
  void SetGridObject(int ACol, int ARow, TObject* o) { setGridObjects(ACol, ARow, o); }

  // ---- cell properties ----
  TCellProperties* GetCellProperties(int ACol, int ARow);
  // The same lookup as GetCellProperties under a second name.
  TCellProperties* CellProperties(int ACol, int ARow) { return GetCellProperties(ACol, ARow); }
  // The grid takes Value over; the cell's previous property object is freed.
  void SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Value);
  bool HasCellProperties(int ACol, int ARow) const;
  TObject* GraphicObjects(int ACol, int ARow) const;
  void setGraphicObjects(int ACol, int ARow, TObject* Value);
  TObject* GetGraphicObjectEx(int ACol, int ARow) const { return GraphicObjects(ACol, ARow); }
  void SetGraphicObjectEx(int ACol, int ARow, TObject* v) { setGraphicObjects(ACol, ARow, v); }
  // Takes a null property object and yields no graphic object for it.
  TObject* GetCPGraphicObject(const TCellProperties* cp) const {
    return cp ? cp->GraphicObject() : nullptr;
  }

  // ---- merged cells ----
  TRect CellRect(int ACol, int ARow);
  TPoint CellSize(int ACol, int ARow);
  bool IsBaseCell(int ACol, int ARow) const;
  bool IsMergedCell(int ACol, int ARow) const;
  bool IsMergedNonBaseCell(int ACol, int ARow) const;
  bool IsXMergedCell(int ACol, int ARow) const;
  bool IsYMergedCell(int ACol, int ARow) const;
  TPoint BaseCell(int ACol, int ARow) const;
  TPoint CellSpan(int ACol, int ARow) const;
  bool RowSpanIdentical(int ARow1, int ARow2) const;
  virtual void MergeCells(int c, int r, int spanx, int spany);
  virtual void SplitCells(int c, int r);
  // Each repainting setter of TCellProperties calls this with its owner position.
  void RepaintCell(int ACol, int ARow);

  // ---- look ----
  bool WordWrap() const { return FWordWrap; }
  void setWordWrap(bool v) { FWordWrap = v; }
  bool ActiveRowShow() const { return FActiveRowShow; }
  void setActiveRowShow(bool v);
  TColor ActiveRowColor() const { return FActiveRowColor; }
  void setActiveRowColor(TColor c);
  // The grid's own flag; the string grid's default drawing stays off.
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void setDefaultDrawing(bool v);
  // The width of the lines this grid draws inside its cells; the string grid's lines stay 0.
  int GridLineWidth() const { return FGridLineWidth; }
  int GetGridLineWidth() const { return FGridLineWidth; }
  void setGridLineWidth(int w);
  TColor GridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor c);
  void setGridLineColor(TColor c) { SetGridLineColor(c); }
  TColor GridFixedLineColor() const { return FGridFixedLineColor; }
  void SetGridFixedLineColor(TColor c);
  void setGridFixedLineColor(TColor c) { SetGridFixedLineColor(c); }

  // Handlers get the text by reference and may replace it in place; the wide event does the same
  // for UTF-16 text.
  TGetDisplTextEvent OnGetDisplText;
  TGetDisplWideTextEvent OnGetDisplWideText;

  TExtGridUndoRedo* UndoRedo() const { return FUndoRedo; }
  // TExtGridUndoRedo::setGrid calls this only when the grid does not already name that recorder.
  // The recorder's destructor clears the pointer again while it still names that recorder.
  void setUndoRedo(TExtGridUndoRedo* u);

  // ---- for descendants ----
  int PaintID() const { return FPaintID; }
  bool CustomSelect() const { return FCustomSelect; }
  void setCustomSelect(bool v) { FCustomSelect = v; }
  bool HideLastRow() const { return FHideLastRow; }
  void setHideLastRow(bool v) { FHideLastRow = v; }
  int NormalRowCount() const { return FNormalRowCount; }
  void setNormalRowCount(int v) { FNormalRowCount = v; }
  bool ShowSelection() const { return FShowSelection; }
  void setShowSelection(bool v) { FShowSelection = v; }

  virtual bool IsFixed(int ACol, int ARow);
  virtual int NodeIndent(int ARow);
  virtual bool HasNodes();
  virtual void DrawGridCell(TCanvas* Canvas, int ACol, int ARow, TRect ARect,
                            TGridDrawState AState);
  // Does nothing here.
  virtual void FloatFooterUpdate() {}
  virtual void GetDisplText(int ACol, int ARow, std::string& Value);
  virtual void GetDisplWideText(int ACol, int ARow, std::u16string& Value);
  // Every result comes back through the reference parameters and through the font and brush
  // objects passed in.
  virtual void GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo,
                               TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                               TVAlignment& VA, bool& WW, TCellGradientDirection& GD);
  virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print,
                                   bool Select, bool Remap, TBrush* ABrush, TColor& AColorTo,
                                   TColor& AMirrorColor, TColor& AMirrorColorTo, TFont* AFont,
                                   TAlignment& HA, TVAlignment& VA, bool& WW,
                                   TCellGradientDirection& GD);
  // The identity here, unless a descendant overrides it.
  virtual int DisplColIndex(int ACol) { return ACol; }

  bool IsBaseCellEx(int ACol, int ARow, int& MCol, int& MRow) const;
  TRect GetCellRect(int ACol, int ARow);
  void ClearProps();
  void ClearPropRect(int ACol1, int ARow1, int ACol2, int ARow2);
  void ClearPropCell(int ACol, int ARow);
  void NilCol(int ACol);
  void NilRow(int ARow);
  void NilCell(int ACol, int ARow);
  void SelectBaseCell();
  int FixedColsWidth() const;
  int FixedRowsHeight() const;
  void SetGridOrientation(bool RightToLeft);

  // Overridden steps of the string grid.
  void Paint() override;
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  bool SelectCell(int ACol, int ARow) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void TopLeftChanged() override;

 protected:
  TCellProperties* props(int ACol, int ARow) const;
  TCellProperties* createProps(int ACol, int ARow);
  // Room for n more property objects, ahead of making many in one go.
  void reserveProps(size_t n) { owned_.reserve(owned_.size() + n); }
  bool inGrid(int ACol, int ARow) const;

  // Off by default, with the grid's own line width at 1 pixel.
  bool FDefaultDrawing = false;
  int FGridLineWidth = 1;
  TColor FGridLineColor = 0xC0C0C0;
  TColor FGridFixedLineColor = 0x808080;
  int FPaintID = 1;
  bool FCustomSelect = true;
  bool FHideLastRow = false;
  int FNormalRowCount = 0;
  TExtGridUndoRedo* FUndoRedo = nullptr;
  bool FWordWrap = true;
  bool FActiveRowShow = false;
  TColor FActiveRowColor = clInfoBk;
  bool FShowSelection = false;

 private:
  // Lets the recorder clear FUndoRedo directly when it leaves the grid or is destroyed.
  friend class TExtGridUndoRedo;
  // Every property object the grid has made or been given, whatever slot holds it now.
  std::unordered_map<const TCellProperties*, std::unique_ptr<TCellProperties>> owned_;
};

// One recorded change (or a sequence marker with Col = Row = -1).
struct TUndoRedoItem {
  // Both are -1 on a sequence marker and hold the changed cell otherwise.
  int Row = 0;
  int Col = 0;
  // Value is the text after the change and OrigValue the text before, as RegisterChange stores
  // them.
  std::string Value;
  std::string OrigValue;
  // StartSequence sets only the first flag on its marker and StopSequence only the second; both
  // stay false on a cell change.
  bool SequenceStart = false;
  bool SequenceStop = false;
};

using TUndoRedoEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, int ACol, int ARow,
                                          const std::string& Value, const std::string& OrigValue)>;

// Records cell changes of a grid; replaying them is left to whoever reads the items.
class TExtGridUndoRedo : public TComponent {
 public:
  TExtGridUndoRedo() = default;
  ~TExtGridUndoRedo() override;
  // Copies are barred, since the grid's back pointer can name only one recorder and the destructor
  // clears it by address.
  TExtGridUndoRedo(const TExtGridUndoRedo&) = delete;
  TExtGridUndoRedo& operator=(const TExtGridUndoRedo&) = delete;

  // Equals the item count after any record call, markers included.
  int Level() const { return FLevel; }
  int MaxLevel() const { return FMaxLevel; }
  // A positive value caps the list as RegisterChange adds items, and the oldest item goes first. A
  // value of 0 or less leaves the list unbounded. Setting the value does not trim at once, and the
  // sequence calls never trim.
  void setMaxLevel(int v) { FMaxLevel = v; }
  // Oldest first, in the order recorded.
  const std::vector<TUndoRedoItem>& Items() const { return FItems; }
  TBaseGrid* Grid() const { return FGrid; }
  void setGrid(TBaseGrid* g);
  TUndoRedoEvent OnUndo;
  TUndoRedoEvent OnRedo;

  virtual void RegisterChange(int ACol, int ARow, const std::string& OldValue,
                              const std::string& NewValue);
  // A start and a stop marker bracket changes meant to count as one step; nothing checks that they
  // come in pairs.
  virtual void StartSequence();
  virtual void StopSequence();

 private:
  friend class TBaseGrid;
  std::vector<TUndoRedoItem> FItems;
  // Set only through setGrid, which also links the grid back.
  TBaseGrid* FGrid = nullptr;
  int FLevel = 0;
  int FMaxLevel = 0;
};
