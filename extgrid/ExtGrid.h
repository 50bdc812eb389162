#pragma once
// TExtStringGrid: the advanced string grid. One class, its code split by topic over extgrid/:
// model/ (life cycle, cell attachments, per-cell decisions, structure, values, sizing),
// display/, interaction/ and exchange/. Its types and events are in types.h and events.h; its
// published settings (model/settings.h) and the state of the model (model/state.h) and of the
// interaction (interaction/state.h) are bases of the class, so their members read as its own.
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "extgrid/attachments.h"
#include "extgrid/events.h"
#include "extgrid/interaction/state.h"
#include "extgrid/intlist.h"
#include "extgrid/model/settings.h"
#include "extgrid/model/state.h"
#include "extgrid/options.h"
#include "extgrid/search/searchtypes.h"
#include "extgrid/types.h"
#include "gridbase/BaseGrid.h"
#include "gridbase/PictureContainer.h"
#include "gridbase/themes_style.h"
#include "platform/clipboard.h"
#include "platform/datetimefmt.h"
#include "platform/dateutils.h"
#include "platform/messages.h"
#include "platform/streams.h"
#include "platform/strings.h"
#include "platform/sysutils.h"

class THTMLHintWindow;
class TPopupMenu;
class TArrowWindow;
class TPopupButton;
class TSearchPanel;
class QCursor;
class TSortComparer;

// One of the grid's named bitmaps (check boxes, radio buttons, node glyphs, panning origin
// marks), loaded once.
const TBitmap& GridBitmap(const std::string& Name);
// One of the grid's numbered cursors (the wheel-panning cursors 8000 to 8008), loaded once.
const QCursor& GridCursor(int Id);

// Registered at unit start-up: the grid's clipboard format and its edit-done message.
extern UINT CF_GRIDCELLS;
extern UINT WM_GRIDEDITDONE;
extern bool ComCtrlOk;
extern int crURLcursor;
extern std::string WideHintFontName;
// The unit's start-up and shut-down; the program runs them once.
void ExtGridUnitInitialize();
void ExtGridUnitFinalize();

class TExtDateTimePicker;

class TForm;

class TExtStringGrid : public TBaseGrid,
                       public TExtGridSettings,
                       public TGridSearchState,
                       public IKWZStyle,
                       protected TExtGridModelState,
                       protected TExtGridInteractionState {
 public:
  explicit TExtStringGrid(QWidget* AOwner);
  ~TExtStringGrid() override;
  TExtStringGrid(const TExtStringGrid&) = delete;
  TExtStringGrid& operator=(const TExtStringGrid&) = delete;

  // ======== life cycle (model/lifecycle.cpp) ========
  // Published properties are being set; Loaded ends it.
  void BeginLoad() { FLoading = true; }
  bool Loading() const { return FLoading; }
  virtual void Loaded();
  virtual void Assign(TObject* Source);
  virtual void AssignCells(TObject* Source);
  void InitOrigColSizes();
  // The first form up the chain of parents from Control; nullptr when there is none.
  static TForm* GetParentForm(QWidget* Control);
  // Hooks for descendants: a navigation or mouse option that acts at once changed.
  virtual void OnNavigationChanged() {}
  virtual void OnMouseActionsChanged() {}
  virtual int GetVersionNr();
  virtual std::string GetVersionString();
  std::string Version() const;
  void setVersion(const std::string&) {}
  // Grows the cursor set: read the control's cursor; write it and remember it.
  TCursor GetCursorEx() const { return Cursor(); }
  void SetCursorEx(TCursor c);
  bool IsDestroying() const { return FDestroying; }
  // One repaint request is swallowed after an in-place text change (FEditChange).
  void Invalidate();
  // The control's size changed: the owner hears of it, the scroll bars follow.
  virtual void Resize();
  void WMSize(TMessage& Msg) override;

  // ======== cell attachments (model/attachments.cpp) ========
  virtual TCellType GetCellType(int ACol, int ARow);
  TCellType CellTypes(int ACol, int ARow) { return GetCellType(ACol, ARow); }
  virtual TCellGraphic* GetCellGraphic(int ACol, int ARow);
  TCellGraphic* CellGraphics(int ACol, int ARow) { return GetCellGraphic(ACol, ARow); }
  TCellGraphic* CreateCellGraphic(int ACol, int ARow);
  bool FreeCellGraphic(int ACol, int ARow);
  bool RemoveCellGraphic(int ACol, int ARow, TCellType CellType);
  void AddCheckBox(int ACol, int ARow, bool State, bool Data);
  void AddCheckBoxColumn(int ACol, bool DefaultState = false, bool DataCheckBox = false);
  bool HasCheckBox(int ACol, int ARow);
  bool HasStaticEdit(int ACol, int ARow);
  bool HasButton(int ACol, int ARow);
  bool IsRadio(int ACol, int ARow);
  TStrings* GetRadioStrings(int ACol, int ARow);
  bool GetRadioIdx(int ACol, int ARow, int& IdxRadio);
  bool IsComment(int ACol, int ARow, std::string& comment);
  void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen);
  bool IsRotated(int ACol, int ARow, int& aAngle);
  TImageIndexes* GetCellImages(int ACol, int ARow);
  int GetCellImageIdx(int ACol, int ARow);
  void PushButton(int ACol, int ARow, bool push);
  void ButtonRect(int ACol, int ARow, TRect& Result);
  bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
  bool GetCheckBoxState(int ACol, int ARow, bool& state);
  bool SetCheckBoxState(int ACol, int ARow, bool state);
  void CheckAll(int ACol);
  void UnCheckAll(int ACol);
  virtual bool ToggleCheck(int ACol, int ARow, bool FromEdit);
  void ToggleRadio(int ACol, int ARow, bool FromEdit);
  void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
  void SetProgressPie(int ACol, int ARow, int Value);
  void RemoveProgressPie(int ACol, int ARow);
  virtual TPoint GetCellGraphicSize(int ACol, int ARow);
  TPoint CellGraphicSize(int ACol, int ARow) { return GetCellGraphicSize(ACol, ARow); }
  virtual TPoint GetPrintGraphicSize(int ACol, int ARow, int CW, int RH, double ResFactor);
  QWidget* GetCellControls(int ACol, int ARow);
  // The row's disjunct selection (the row check box of column 0 shows it):
  // interaction/disjunct.cpp.
  bool RowSelect(int ARow);
  void setRowSelect(int ARow, bool Value);
  bool ColSelect(int ACol);
  void setColSelect(int ACol, bool Value);
  // Width and height of an image of GridImages; 0 without images.
  void setGridImageSize(int w, int h) {
    FImageWidth = w;
    FImageHeight = h;
  }
  bool HasGridImages() const { return FImageWidth > 0 || FImageHeight > 0; }
  // The image list of image attachments and of "IDX:" pictures in formatted text (not owned);
  // its image size becomes the grid's image size.
  TCustomImageList* GridImages() const { return FGridImages; }
  void SetGridImages(TCustomImageList* Value);
  // Named pictures of formatted text (not owned).
  TPictureContainer* PictureContainer() const { return FPictureContainer; }
  void SetPictureContainer(TPictureContainer* Value);
  // Pictures formatted text loaded from files, kept for the grid's life.
  THTMLPictureCache* ImageCache() { return &FImageCache; }

  // ======== per-cell decisions and hooks (model/properties.cpp) ========
  virtual void GetCellHint(int ACol, int ARow, std::string& AHint, std::u16string& AWideHint);
  virtual void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush,
                            TFont* AFont);
  virtual void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush,
                                 TFont* AFont);
  virtual void GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders);
  virtual void GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders);
  virtual void GetCellAlign(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign);
  virtual void GetColFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix,
                            std::string& aSuffix);
  virtual void GetCellEditor(int ACol, int ARow, TEditorType& AEditor);
  virtual bool HasCombo(int ACol, int ARow);
  virtual bool HasSpinEdit(int ACol, int ARow);
  virtual void GetCellFixed(int ACol, int ARow, bool& IsFixed);
  // The flag carries whether the cell may be edited (True = editable).
  virtual void GetCellReadOnly(int ACol, int ARow, bool& IsReadOnly);
  virtual void DoCanEditCell(int ACol, int ARow, bool& CanEdit);
  virtual void GetCellPassword(int ACol, int ARow, bool& IsPassword);
  virtual void GetCellWordWrap(int ACol, int ARow, bool& WordWrap);
  virtual void GetCheckTrue(int ACol, int ARow, std::string& Value);
  virtual void GetCheckFalse(int ACol, int ARow, std::string& Value);
  std::string CheckTrueOf(int ACol, int ARow);
  std::string CheckFalseOf(int ACol, int ARow);
  virtual bool GetFilter(int ACol);
  void GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo,
                       TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                       TVAlignment& VA, bool& WW, TCellGradientDirection& GD) override;
  void GetDisplText(int c, int r, std::string& Value) override;
  bool HasNodes() override;
  int NodeIndent(int ARow) override;
  bool IsFixed(int ACol, int ARow) override;
  virtual void DoSearchFooterAction(const std::string& AValue, int ACol, int ARow,
                                    TSearchAction ASearchAction);
  virtual void SelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
  virtual void EditProgress(const std::string& Value, TPoint pt, int SelPos);
  virtual void ExportNotification(TGridExportState AState, int ARow);
  virtual void ImportNotification(TGridImportState AState, int ARow);
  virtual void QueryAddRow(bool& CanAdd);
  virtual void QueryInsertRow(int ARow, bool& CanInsert);
  virtual void CalcCell(int ACol, int ARow, std::string& Result);
  virtual void SaveCell(int ACol, int ARow, std::string& Result);
  virtual void LoadCell(int ACol, int ARow, std::string Value);
  virtual void CellsChanged(TRect R);
  // The change notifiers, told in list order after OnCellsChanged; the grid owns none of them.
  std::vector<TGridChangeNotifier*>& NotifierList() { return FNotifierList; }
  // A node row: the first cell of the row holds a node attachment.
  bool IsNode(int ARow);
  // A grouping summary row.
  bool IsSummary(int ARow);
  // Real-row access through hidden rows.
  const TGridRowData* HiddenRow(int ARow) const;
  std::string GetCellsEx(int i, int j);
  std::string AllCells(int i, int j) { return GetCellsEx(i, j); }
  TObject* GetAllGraphicsObject(int i, int j);

  // ======== hidden rows and columns: index mapping (model/indexes.cpp) ========
  bool IsHiddenRow(int ARow) const;
  int NumHiddenRows() const { return static_cast<int>(FGridItems.size()); }
  int RemapRow(int ARow) const;
  int DisplRowIndex(int ARow) const { return RemapRow(ARow); }
  int RemapRowInv(int ARow) const;
  int RealRowIndex(int ARow) const { return RemapRowInv(ARow); }
  bool IsHiddenColumn(int ACol) const;
  int NumHiddenColumns() const { return FNumHidden; }
  int TotalColCount() const { return ColCount() + FNumHidden; }
  int RemapCol(int ACol) const;
  int RealColIndex(int ACol) const { return RemapCol(ACol); }
  int RemapColInv(int ACol) const;
  int DisplColIndex(int ACol) override { return RemapColInv(ACol); }
  int GetRealCol() const { return RemapCol(Col()); }
  bool IsIgnoredColumn(int ACol) const { return FIgnoreColumns.HasValue(ACol); }

  // ======== row and column structure (model/structure.cpp) ========
  int GetRowCountEx() const { return RowCount(); }
  void SetRowCountEx(int Value);
  int GetColCountEx() const { return ColCount(); }
  void SetColCountEx(int Value);
  int GetFixedRowsEx() const;
  void SetFixedRowsEx(int Value);
  int GetFixedColsEx() const;
  void SetFixedColsEx(int Value);
  int GetDefRowHeightEx() const { return DefaultRowHeight(); }
  void SetDefRowHeightEx(int Value);
  int GetFixedRowHeight() const { return FFixedRowHeight; }
  void SetFixedRowHeight(int Value);
  int GetFixedColWidth() const { return ColWidths(0); }
  void SetFixedColWidth(int Value);
  int FixedFooters() const { return FFixedFooters; }
  void SetFixedFooters(int Value);
  int FixedRightCols() const { return FFixedRightCols; }
  void SetFixedRightCols(int Value);
  int GetAllColCount() const { return ColCount() + FNumHidden; }
  int AllColCount() const { return GetAllColCount(); }
  virtual void DoAppendRow();
  virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
  void AddRow();
  virtual void RemoveRows(int RowIndex, int RCount);
  virtual void RemoveRowsInternal(int RowIndex, int RCount);
  void IRemoveRows(int RowIndex, int RCount, bool flg);
  // Removes the listed display rows (ascending) in one pass; their cells go to Taken when given,
  // else their cell objects are left to their owner. With flg the hidden rows below move up.
  void removeDisplayRows(const std::vector<int>& Rows, std::vector<TGridRowPtr>* Taken,
                         std::vector<int>* Heights, bool flg);
  // What a change of the row count brings with it (fixed rows kept, high-water mark, bars).
  void rowCountChanged();
  // The fixed rows every walk over the rows passes over: the count the grid answers (with
  // FixedRowAlways one at least, and every row while it holds no more than it keeps).
  int walkFixedRows() const;
  // The hidden rows follow the listed display rows (ascending) that are about to go: each moves
  // up by those above it.
  void hiddenRowsMoveUp(const std::vector<int>& Rows);
  // The hidden rows follow RCount rows about to come in before display row RowIndex (RowCount:
  // after the last): those behind the row above stay, the others move down.
  void hiddenRowsMoveDown(int RowIndex, int RCount);
  void connectOptions();
  void hideDisplayRows(const std::vector<int>& Rows);
  // Shows the hidden rows [From, To) of the hidden-row list.
  void showHidden(size_t From, size_t To);
  // The row is the blank kept while every row was hidden, and nothing was written into it since.
  bool isBlankRow(int ARow) const;
  // Drops the untouched blank rows once another row stands in the grid; a blank that was written
  // into becomes a row of the user's.
  void dropBlankRows();
  // After a removal of Removed display rows out of Before: when every one went while rows stay
  // hidden, the row the platform grid keeps is marked a blank, which goes when they come back.
  void keepBlankAfterRemoval(int Removed, int Before);
  // The row marks (modified, disjunct selection) follow their rows when the listed display rows
  // (ascending) go; Gone says they leave the grid rather than go into hiding. Call it before the
  // rows and the hidden rows' indexes change.
  void rowMarksRemoved(const std::vector<int>& Rows, bool Gone);
  // Rows opened at the listed display rows (ascending, their final places), bringing Marks when
  // they are hidden rows shown again.
  void rowMarksInserted(const std::vector<int>& At, const std::vector<TRowMarks>* Marks);
  virtual void RemoveRowsEx(int RowIndex, int RCount);
  void RemoveSelectedRows();
  virtual void DoInsertRow(int ARow);
  virtual void DoDeleteRow(int ARow);
  void MoveRow(int FromIndex, int ToIndex);
  virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
  void ClearRows(int RowIndex, int RCount);
  void ClearCols(int ColIndex, int CCount);
  void ClearSelection();
  void Clear();
  virtual void InsertCols(int ColIndex, int CCount);
  virtual void RemoveCols(int ColIndex, int CCount);
  void MoveColumn(int FromIndex, int ToIndex);
  void SetColumnOrder();
  void MergeColumnCells(int ColIndex, bool MainMerge);
  void SplitColumnCells(int ColIndex);
  void ApplyColumnMerge();
  void UndoColumnMerge();
  void MergedColumnsChanged();
  TIntList& MergedColumns() { return FMergedColumns; }
  const TIntList& ColumnOrder() const { return FColumnOrder; }
  TGridRect GetSelectionEx() const { return Selection(); }
  void SetSelectionEx(const TGridRect& Value);
  void HideSelection();
  void UnHideSelection();
  bool SelHidden() const { return FSelHidden; }
  int MaxRowCount() const { return FMaxRowCount; }
  int MaxColCount() const { return FMaxColCount; }

  // ======== cell values (model/values.cpp) ========
  int GetInts(int ACol, int ARow);
  void SetInts(int ACol, int ARow, int Value);
  int Ints(int ACol, int ARow) { return GetInts(ACol, ARow); }
  double GetFloats(int ACol, int ARow);
  void SetFloats(int ACol, int ARow, double Value);
  double Floats(int ACol, int ARow) { return GetFloats(ACol, ARow); }
  double GetAllFloats(int ACol, int ARow);
  std::u16string GetWideCells(int ACol, int ARow);
  void SetWideCells(int ACol, int ARow, const std::u16string& Value);
  bool IsWideCell(int ACol, int ARow);
  std::string GetStrippedCell(int i, int j);
  virtual std::string GetCurrentCell();
  virtual void SetCurrentCell(const std::string& AValue);
  virtual void SetEditCell(const std::string& AValue);
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  TColor GetColors(int i, int j);
  void SetColors(int i, int j, TColor Value);
  void SetColorsTo(int i, int j, TColor Value);
  void SetFontColors(int i, int j, TColor Value);
  void SetAlignments(int i, int j, TAlignment Value);
  bool GetReadOnly(int i, int j);
  void SetRowColor(int i, TColor Value);
  void SetRowColorTo(int i, TColor Value);
  void SetRowFontColor(int i, TColor Value);
  TStringList& ColumnHeaders() { return FColumnHeaders; }
  void SetColumnHeaders(const TStrings& Value);
  void ColHeaderChanged();
  virtual void UpdateColHeaders() {}
  void ClearColumnHeaders();
  void ShowColumnHeaders();
  TStringList& RowHeaders() { return FRowHeaders; }
  void SetRowHeaders(const TStrings& Value);
  void RowHeaderChanged();
  void ClearRowHeaders();
  void ShowRowHeaders();
  bool GetWordWrapEx() const { return FWordWrapEx; }
  void SetWordWrapEx(bool Value);
  TVAlignment VAlignment() const { return FVAlignment; }
  void SetVAlignment(TVAlignment AVAlignment);
  unsigned VAlignFlag() const { return FVAlign; }
  int MaxEditLength() const { return FMaxEditLength; }
  void SetMaxEditLength(int AValue);
  TFont* FixedFont() { return &FFixedFont; }
  void SetFixedFont(const TFont* Value);
  TFont* ActiveCellFont() { return &FActiveCellFont; }
  void SetActiveCellFont(const TFont* Value);
  TStringList& LookupItems() { return FLookupItems; }
  void SetLookupItems(const TStrings* Value);
  std::string SelectedText();
  bool IsSelected(int ACol, int ARow);
  // The text of a cell as it is shown (password, float format ... are the display's).
  virtual std::string GetFormattedCell(int ACol, int ARow);

  // ======== sizing, scroll bars, grid-level properties (model/sizing.cpp) ========
  void AutoSizeColumns(bool DoFixedCols, int Padding);
  void AutoSizeCol(int ACol);
  void AutoSizeRow(int ARow);
  void SizeToWidth(int ACol, bool inconly);
  void SizeToHeight(int ARow, bool inconly);
  void SizeToLines(int ARow, int Lines, int Padding);
  // Width and height of a cell's text with the canvas's current font.
  virtual TSize GetCellTextSize(int ACol, int ARow, bool WordWrap);
  virtual void UpdateAutoColSize(int ACol, int& AWidth);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSizeP(bool Value);
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  void UpdateScrollBars(bool Flag);
  TScrollBarAlways ScrollBarAlways() const { return FScrollBarAlways; }
  void SetScrollBarAlways(TScrollBarAlways Value);
  TScrollStyle GetScrollBarsEx() const { return FScrollBars; }
  void SetScrollBarsEx(TScrollStyle Value);
  TScrollType ScrollType() const { return FScrollType; }
  void SetScrollType(TScrollType Value);
  TColor ScrollColor() const { return FScrollColor; }
  void SetScrollColor(TColor Value);
  int ScrollWidth() const { return FScrollWidth; }
  void SetScrollWidth(int Value);
  bool ScrollProportional() const { return FScrollProportional; }
  void SetScrollProportional(bool Value);
  void FlatInit();
  void FlatDone();
  bool IsFlat() const { return FIsFlat; }
  void ScrollInView(int ACol, int ARow);
  void ScreenToCell(TPoint pt, int& ACol, int& ARow);
  bool InSizeZone(int X, int Y);
  void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                       TGridDrawInfo& FixedInfo) override;
  void SetSelectionColor(TColor v);
  void SetSelectionColorTo(TColor v);
  void SetSelectionMirrorColor(TColor v);
  void SetSelectionMirrorColorTo(TColor v);
  void SetSelectionTextColor(TColor v);
  void SetSelectionRectangle(bool v);
  void SetSelectionResizer(bool v);
  void SetShowSelectionEx(bool v);
  void SetActiveCellShow(bool v);
  void SetActiveCellColor(TColor v);
  void SetActiveCellColorTo(TColor v);
  void SetURLShow(bool v);
  void SetURLColor(TColor v);
  void SetURLFull(bool v);
  TGridLook Look() const { return FLook; }
  void SetLook(TGridLook Value);
  void SetKWZGradFrom(TColor v);
  void SetKWZGradTo(TColor v);
  void SetKWZGradMirrorFrom(TColor v);
  void SetKWZGradMirrorTo(TColor v);
  TColor KWZGradFrom() const { return FKWZGradFrom; }
  TColor KWZGradTo() const { return FKWZGradTo; }
  TColor KWZGradMirrorFrom() const { return FKWZGradMirrorFrom; }
  TColor KWZGradMirrorTo() const { return FKWZGradMirrorTo; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  bool Hovering() const { return FHovering; }
  void SetHovering(bool v) { FHovering = v; }
  bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
  void SetAutoThemeAdapt(bool v);
  void SetColumnSizeStretch(bool v);
  virtual void StretchColumn(int ACol);
  virtual void ThemeAdapt();

  // ======== data exchange (exchange/) ========
  // The cell stream of the clipboard format: cells of R (inclusive) appended to Stream.
  void SaveRectToBinStream(TRect R, TMemoryStream& Stream);
  // Reads the stream from its position to its end and places the cells with Point as the new
  // top-left cell; a stream that does not read or does not fit changes nothing (EReadError,
  // EExtGridError). Answers the header's column and row counts. A block placed by Point must
  // stand above RowLimit as well (-1: the grid's end).
  TPoint LoadAtPointFromBinStream(TPoint Point, TMemoryStream& Stream, int RowLimit = -1);
  static bool ReadCellStreamHeader(const TMemoryStream& Stream, int& Cols, int& Rows,
                                   std::int32_t& ID);
  // The window handle as the stream's 32-bit ID field carries it.
  std::int32_t GridStreamID() const;
  // Footer recalculation after cells were loaded.
  virtual void CellsLoaded();
  TGridProgressEvent OnFileProgress;
  // Delimited text: MaxRows <= 0 reads every line; "Cannot open file ..." and a file larger than
  // the grid can hold raise EExtGridError with the grid unchanged.
  void LoadFromCSV(const std::string& FileName, int MaxRows = -1);
  void InputFromCSV(const std::string& FileName, bool insertmode, int MaxRows);
  // Workbooks (.xls, .xlsx, .ods): a file no reader takes raises "Excel OLE server not found",
  // a sheet name no sheet has "Excel worksheet ... not found".
  void LoadFromXLS(const std::string& FileName);
  void LoadXLS(const std::string& filename, const std::string& sheetname);
  static constexpr std::uintmax_t kMaxImportBytes = 256u << 20;
  static constexpr long long kMaxImportRows = 1 << 20;
  static constexpr long long kMaxImportCols = 1 << 14;
  // A workbook's used range, rows x columns: each row that holds text takes every column.
  static constexpr long long kMaxImportCells = 1 << 22;
  char Delimiter = '\0';
  // Clipboard: tab-separated text, the rich text of one cell and the cell stream.
  enum TClipOperation { coCut, coCopy };
  void CopySelectionToClipboard();
  void CutSelectionToClipboard();
  void PasteSelectionFromClipboard();
  // Widens the selection over merged cells at its corners.
  void CorrectSelection();
  void CopyFunc(TGridRect R, bool Disjunct);
  void CopyRTFFunc(int ACol, int ARow, std::vector<TClipboardFormatData>& Formats);
  void CopyBinFunc(TGridRect R, std::vector<TClipboardFormatData>& Formats);
  // Answers the paste count the smart paste goes by.
  int PasteFunc(int ACol, int ARow);
  int PasteText(int ACol, int ARow, const std::string& Text);
  virtual void PasteInCell(int ACol, int ARow, const std::string& Value);
  static void PasteSize(const std::string& Text, TPoint& Size);
  virtual bool DoAllowFmtPaste() { return Navigation.AllowFmtClipboard; }
  virtual void PasteStart() {}
  virtual void PasteDone() {}
  virtual void PasteNotify(TPoint /*orig*/, TGridRect /*gr*/, TClipOperation /*LastOp*/) {}
  // For descendants that pick cells by the mouse (formula references).
  virtual void CellSelect(int /*c*/, int /*r*/) {}
  virtual void SetCellSelectMode(bool /*Value*/) {}
  TClipboardBeforePasteEvent OnClipboardBeforePasteCell;
  TClipboardBeforePasteWideEvent OnClipboardBeforePasteWideCell;
  // The rectangle that file, stream and clipboard exchange cover.
  int GetSaveStartCol() const;
  int GetSaveStartRow() const;
  int GetSaveEndCol() const;
  int GetSaveEndRow() const;
  int GetSaveColCount() const;
  int GetSaveRowCount() const;
  // Line-based text stream of the save range; reading stops before a line that is no cell line.
  void SaveToStream(TMemoryStream& Stream);
  void LoadFromStream(TMemoryStream& Stream);
  // Column widths in ColumnSize.Key (an INI file, or the user's settings for the registry).
  void SaveColSizes();
  void LoadColSizes();
  bool JavaCSV = false;
  bool OemConvert = false;
  // Drag and drop (exchange/dragdrop.cpp): True registers the grid's drop target for its
  // window, False revokes a registration that was made.
  void SetOleDropTarget(bool Value);
  bool OleDropTargetRegistered() const { return FOleDropTargetRegistered; }
  TOleDragOverEvent OnOleDragOver;
  TOleDropEvent OnOleDrop;
  TOleDroppedEvent OnOleDropped;
  TOleDropColEvent OnOleDropCol;
  TOleDropFileEvent OnOleDropFile;

  // ======== find, sort, filter and the search footer (search/) ========
  // find and marking (search/find.cpp)
  void Find(TPoint StartCell, const std::string& s, TFindParams FindParams, TPoint& Result);
  TPoint Find(TPoint StartCell, const std::string& s, TFindParams FindParams);
  void FindInternal(TPoint StartCell, const std::string& s, TFindParams FindParams, TPoint& Result);
  bool MatchCell(int Col, int Row);
  // The first row whose text in the sort column begins with s (upper case), -1 for none.
  int Search(const std::string& s);
  // A typed character of the incremental search, in a grid that is not editable.
  void IncrementalSearchKey(char Key);
  void MarkCells(const std::string& s, const std::string& tag, bool DoCase, int FromCol,
                 int FromRow, int ToCol, int ToRow);
  void UnMarkCells(const std::string& tag, int FromCol, int FromRow, int ToCol, int ToRow);
  void HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText);
  void UnHilightInGrid(bool DoFixed);
  // sorting (search/sort.cpp, sortclick.cpp, sortcompare.cpp)
  virtual void QSort();
  virtual void QSortIndexed();
  virtual void QSortGroup();
  virtual void QSortGroupIndexed();
  virtual void QUnSort();
  virtual void SortSwapRows(int ARow1, int ARow2);
  int Compare(int Col, int ARow1, int ARow2, TSortDirection sd);
  int CompareLine(int Col, int ARow1, int ARow2);
  int CompareLineIndexed(int Colidx, int ARow1, int ARow2);
  void InitSortXRef();
  // filtering (search/filter.cpp)
  virtual bool MatchFilter(int ARow);
  void ApplyFilter();
  bool FilterActive() const { return FFilterActive; }
  void SetFilterActive(bool Value);
  // search footer (search/searchfooter.cpp)
  TSearchPanel* SearchPanel() const { return FSearchPanel; }
  void SearchEditChange();
  void SearchForward();
  void SearchBackward();
  void SearchExit();
  void SearchHighLight();
  void SearchChanged();

 private:
  void gotoFound(int ACol, int ARow);
  void applyRowOrder(int From, const std::vector<int>& Order);
  void sortRange(int From, int To, bool Indexed);
  void sortGroups(bool Indexed);
  void runSort(bool Indexed, bool Groups);
  std::string filterText(const TFilterData& fd, int ARow);
  void initSearchFooter();
  TFindParams footerFindParams(bool Backward);
  void footerTopRow();
  void footerStep(bool Backward);
  TSortComparer* FSortComparer = nullptr;
  TSearchPanel* FSearchPanel = nullptr;  // owned by the grid

 public:
  // ======== display (painting pipeline, attachments, styles, text, hints, footer) ========
  // Per-cell drawing state, alive for one DrawGridCell and shared by its steps.
  struct TCellDrawState {
    int OCol = 0;
    int ACol = 0;
    int ARow = 0;
    int RRow = 0;
    TGridDrawState AState;
    TAlignment HAlignment = taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool CellWW = false;
    TCellGradientDirection GD = GradientVertical;
    TColor AColorTo = clNone;
    TColor AMirrorColor = clNone;
    TColor AMirrorColorTo = clNone;
    TCellGraphic* cg = nullptr;
    int GraphicWidth = 0;
    int GraphicHeight = 0;
    bool displtext = true;
    TCellHAlign hal = haLeft;
    TCellVAlign val = vaTop;
    TAlignment tal = taLeftJustify;
    int MaxTextWidth = 0;
    int MaxTextHeight = 0;
    TColor FOldBrushColor = clNone;
    TColor FOldFontColor = clNone;
    int OrigRight = 0;
  };
  struct TCellAlignment {
    TAlignment HAlign = taLeftJustify;
    TVAlignment VAlign = vtaTop;
  };
  enum TExtGridStyle {
    gsOffice2003Blue,
    gsOffice2003Silver,
    gsOffice2003Olive,
    gsOffice2003Classic,
    gsOffice2007Luna,
    gsOffice2007Obsidian,
    gsWindowsXP,
    gsWhidbey,
    gsCustom,
    gsOffice2007Silver,
    gsWindowsVista
  };
  enum TXPColorScheme { xpNone, xpBlue, xpGreen, xpGray, vistaAero };
  using TCustomCellDrawEvent =
      std::function<void(TObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                         TGridDrawState AState, TRect ARect, bool Printing)>;
  using TGridBorderPropEvent =
      std::function<void(TObject* Sender, int ARow, int ACol, TPen* LeftPen, TPen* TopPen,
                         TPen* RightPen, TPen* BottomPen)>;
  using TFooterCalcEvent =
      std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;

  // painting pipeline (display/painting.cpp)
  void Paint() override;
  void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                           bool Remap, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                           TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA, TVAlignment& VA,
                           bool& WW, TCellGradientDirection& GD) override;
  void DrawGridCell(TCanvas* Canvas, int ACol, int ARow, TRect ARect,
                    TGridDrawState AState) override;
  void DrawCellBorders(TCanvas* Canvas, TRect ARect);
  // attachments (display/attachments.cpp)
  TCellGraphic* GetGraphicDetails(int ACol, int ARow, int& W, int& H, bool& DisplText,
                                  TCellHAlign& HA, TCellVAlign& VA);
  void DrawCellGraphic(TCanvas* Canvas, TRect r, TCellGraphic* CellGraphic, TVAlignment VertAlign);
  // balloon tool tips (display/balloon.cpp)
  void BalloonInit();
  void BalloonDone();
  void BalloonChange();
  void CreateToolTip();
  void DestroyToolTip();
  void AddToolTip(int IconType, const std::string& Text, const std::string& Title);
  // The title, text and icon a balloon shows for a cell (the cell's plain text).
  void BalloonText(int ACol, int ARow, std::string& ATitle, std::string& AText, int& AIcon);
  TBalloonTip* BalloonTip() const { return FHToolTip; }
  void ModifiedChanged();
  std::function<void(TObject* Sender, int ACol, int ARow, std::string& ATitle, std::string& AText,
                     int& AIcon)>
      OnCellBalloon;
  TBalloonTip* FHToolTip = nullptr;  // a child window of the grid
  TPoint FLastBalloonPos{-1, -1};
  // node glyphs and tree lines (display/nodes.cpp)
  void DrawNodeGlyph(TCanvas* Canvas, TRect r, TCellGraphic* CellGraphic);
  void DrawNodeTreeLines(TCanvas* Canvas, TRect ARect, int ARow);
  // check boxes and radio groups (display/checks.cpp)
  void DrawCheck(TCanvas* Canvas, TRect R, bool State, bool Enabled, TControlStyle Style);
  void DrawRadio(TCanvas* Canvas, TRect R, int Num, int Idx, bool dir, bool dis, TStrings* sl,
                 bool Selected, int ACol, int ARow);
  // text (display/text.cpp)
  // What the formatted-text renderer gave back for a cell text, a hint or the footer.
  struct THTMLOutcome {
    bool Hit = false;
    std::string Anchor, Strip, FocusAnchor, Hint;
    int XSize = 0, YSize = 0, Links = 0, MouseLink = -1;
    TRect HoverRect, ControlRect;
    std::string CID, CV, CT;
  };
  // Formatted text through the renderer with the grid's images, pictures and picture cache:
  // drawn, or only measured (CheckHeight), or hit-tested at (XPos, YPos) (CheckHotSpot).
  THTMLOutcome HTMLDraw(TCanvas* Canvas, const std::string& s, TRect fr, bool CheckHotSpot,
                        bool CheckHeight, bool Selected, bool WordWrap, TColor URLCol,
                        int XPos = -1, int YPos = -1, const std::string& CID = {},
                        bool Down = false);
  TCellAlignment GetCellAlignment(int ACol, int ARow);
  void DrawCellText(TCanvas* Canvas, TRect ARect);
  // Starting point (ARect's left and top) of text rotated by AAngle degrees in ARect.
  void CalcTextPos(TCanvas* Canvas, TRect& ARect, int AAngle, const std::string& ATxt,
                   TAlignment hal, TVAlignment val);
  void PositionText(TRect& ARect, TAlignment hal, TVAlignment val, int AAngle, int x1, int x2,
                    int y1, int y2);
  void DrawRotatedText(TCanvas* Canvas, TRect r, int AAngle);
  // styles and themes (display/styles.cpp)
  void SetStyle(TExtGridStyle AStyle);
  // The component family's look of the same number.
  void SetComponentStyle(TKWZStyle AStyle) override {
    SetStyle(static_cast<TExtGridStyle>(AStyle));
  }
  void SetTheme(TXPColorScheme Scheme);
  TXPColorScheme CurrentXPTheme();
  // backgrounds and sizing lines (display/backgrounds.cpp)
  void PaintBackground();
  void DrawWallPaperFixed(TCanvas* Canvas, const TRect& R);
  void DrawWallPaperTile(TCanvas* Canvas, const TRect& R, int ACol = -1, int ARow = -1);
  void DrawGradientBackground(TCanvas* Canvas, TRect R);
  void DrawSizingLine(int X);
  // The one-pixel border of the modern looks, drawn over the platform's frame.
  void NCPaintProc();
  bool event(QEvent* e) override;
  void DrawSizingLineR(int Y);
  // footer calculation (display/footer.cpp)
  void CalcFooter(int ACol);
  virtual void DoCalcFooter(int ACol);
  double ColumnSum(int ACol, int FromRow, int ToRow);
  double ColumnAvg(int ACol, int FromRow, int ToRow);
  double ColumnMin(int ACol, int FromRow, int ToRow);
  double ColumnMax(int ACol, int FromRow, int ToRow);
  // the footer panel under the rows (display/footerpanel.cpp)
  void SetFloatingFooterVisible(bool V);
  void SetFooterStyle(TFooterStyle Value);
  void UpdateFooter();
  void FloatFooterUpdate() override;
  TFooterPanel* FooterPanel();
  // A template with each "<#n>" replaced by the current row's text of column n.
  std::string HTMLColReplace(const std::string& Template);

  TCellDrawState FDraw;
  std::string FCellText;
  bool HideFocusRect = false;
  bool NoDefaultDraw = false;
  bool EnhTextSize = false;
  TBitmap RowIndicator;
  TColor KWZGradientHoverFrom = clNone;
  TColor KWZGradientHoverTo = clNone;
  TColor KWZGradientHoverMirrorFrom = clNone;
  TColor KWZGradientHoverMirrorTo = clNone;
  TColor KWZGradientHoverBorder = clNone;
  TColor KWZGradientDownFrom = clNone;
  TColor KWZGradientDownTo = clNone;
  TColor KWZGradientDownMirrorFrom = clNone;
  TColor KWZGradientDownMirrorTo = clNone;
  TColor KWZGradientDownBorder = clNone;
  TNotifyEvent OnPainted;
  TCustomCellDrawEvent OnCustomCellDraw;
  TGridBorderPropEvent OnGetCellBorderProp;
  TFooterCalcEvent OnFooterCalc;
  std::function<void(TObject* Sender, int ACol, TCanvas* Canvas, TRect R)> OnFooterPaint;
  TFooterPanel* FFooterPanel = nullptr;  // a child window of the grid
  // sort mark, hot fixed cells, number formats and lines (display/sortmark.cpp, painting.cpp,
  // text.cpp, model/values.cpp)
  void DrawSortIndicator(TCanvas* Canvas, int Col, int x, int y);
  // The sort mark belongs in this header cell.
  bool SortMarkShown(int ACol, int ARow);
  TSortIndexList& SortIndexes() { return FSortIndexes; }
  void DrawHotFixedCell(TCanvas* Canvas, TRect g, bool ColMoving);
  // A fixed cell of the list-view look: a themed header item, normal, hot or pressed.
  void DrawListViewHeader(TCanvas* Canvas, TRect ARect);
  using TFloatFormatEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& IsFloat,
                                               std::string& FloatFormat)>;
  TFloatFormatEvent OnGetFloatFormat;
  // The owner's number format applied to a number text (OnGetFloatFormat).
  void ApplyFloatFormat(int ACol, int ARow, std::string& Text);
  int MaxLinesInRow(int ARow);
  void connectOptionValues();
  TSortIndexList FSortIndexes;
  bool FDropDownDown = false;
  // The hovered fixed cell stays highlighted when the mouse leaves it.
  bool FNoMouseLeave = false;
  // The menu of the fixed cells' drop-down button (not owned).
  TPopupMenu* FixedDropDownMenu() const { return FFixedDropDownMenu; }
  void SetFixedDropDownMenu(TPopupMenu* Value);
  std::function<void(TObject* Sender, int ACol, int ARow, TPopupMenu*& AMenu,
                     bool& KeepFixedCellHighlighted)>
      OnFixedDropDownClick;
  // The references to other components are cleared when those go.
  void Notification(TComponent* AComponent, TOperation Operation);
  // Where the grid stands in its parent; copied by Assign.
  TAlign Align = alNone;
  // The colours changed: the floating footer is repainted too.
  void CMColorChanged();
  // The desktop's theme or style changed.
  void WMThemeChanged();
  // window creation, the form's resize, the move marks (model/lifecycle.cpp)
  // What the grid does once it has a window: the footer shown as set, the widths read back.
  void CreateWnd();
  TArrowWindow* ArwU = nullptr;  // the move marks and the dragged header: children of the grid
  TArrowWindow* ArwD = nullptr;
  TArrowWindow* ArwL = nullptr;
  TArrowWindow* ArwR = nullptr;
  TPopupButton* MoveButton = nullptr;
  bool FWindowMade = false;

  // ======== structure extras (option hooks, nodes, hidden rows, grouping, scrolling) ========
  // option groups of their own and the options that act at once (model/options.cpp)
  TSortSettings SortSettings;
  TDragScrollOptions DragScrollOptions;
  TGridProgressAppearance ProgressAppearance;
  TPrintSettings PrintSettings;
  THTMLSettings HTMLSettings;
  void SetSortRow(int Value);
  void SetSortShow(bool Value);
  void SetSortHeaderColors(TColor From, TColor To, TColor MirrorFrom, TColor MirrorTo);
  void SetDisjunctSelect(bool Row, bool ColSel, bool Cell);
  void SetHotmailRowSelect(bool Value);
  void SetNodeLook(TNodeType NodeType, int NodeIndent, bool ShowTree, bool ShowTreeFull,
                   TColor TreeColor);
  void SetBandLengths(int Primary, int Secondary);
  void SetBandsActive(bool Value);
  void SetFixedGradient(TColor From, TColor To, TColor MirrorFrom, TColor MirrorTo);
  void SetBackGroundLeft(int Value);
  void SetBackGroundTop(int Value);
  // hidden rows, real indexes (model/hidden.cpp)
  void HideRows(int FromRow, int ToRow);
  void HideRowList(const TIntList& Rows);
  void UnHideRows(int FromRow, int ToRow);
  void UnHideRowList();
  int GetRowEx() const { return Row(); }
  void SetRowEx(int Value);
  // nodes (model/nodes.cpp); AddNode, RemoveNode, ExpandNode, ContractNode and the row
  // operations take real rows, the others display rows
  void AddNode(int ARow, int Span);
  void AddSummary(int ARow);
  void RemoveNode(int ARow);
  void RemoveAllNodes();
  bool GetNodeState(int ARow);
  bool NodeState(int ARow) { return GetNodeState(ARow); }
  int GetNodeLevel(int ARow);
  int GetNodeSpan(int ARow);
  int GetSubNodeCount(int ARow);
  void UpdateNodeSpan(int ARow, int N);
  void UpdateSubNodeCount(int ARow, int N);
  void ExpandNode(int ARow);
  void ContractNode(int ARow);
  void ExpandAll();
  void ContractAll();
  int GetParentRow(int ARow);
  int GetNodeSpanType(int ARow);
  bool InNodeRect(int ARow, int X);
  void InsertNormalRow(int ARow);
  void RemoveNormalRow(int ARow);
  void InsertChildRow(int ARow, int InsertAt);
  void RemoveChildRow(int ARow);
  int NumNodes() const { return FNumNodes; }
  // grouping (model/grouping.cpp)
  virtual void Group(int Colindex);
  virtual void UnGroup();
  void SubGroup(int Colindex);
  void SubUnGroup(int Colindex);
  bool IsGrouping() const { return FIsGrouping; }
  // scrolling and column sizing (model/scrolling.cpp)
  bool ColumnStretched() const { return ColchgFlg; }
  enum TDragScrollDirection { dsdUp = 1, dsdDown = 2, dsdLeft = 4, dsdRight = 8 };
  void WMVScroll(TWMScroll& Msg) override;
  void WMHScroll(TWMScroll& Msg) override;
  void UpdateHScroller();
  void UpdateVScroller();
  void SizeChanged(int OldColCount, int OldRowCount) override;
  void ColWidthsChanged() override;
  void RowHeightsChanged() override;
  virtual void UpdateColSize(int ACol, int& AWidth);
  // Scrolling while something is dragged over the grid: X, Y in client coordinates; Leaving
  // when the drag has left the grid.
  void DragOverScroll(int X, int Y, bool Leaving);
  void DragTimerProc();
  bool ScrollHintShowing() const { return FScrollHintShow; }
  THTMLHintWindow* ScrollHintWindow() const { return FScrollHintWnd; }
  // The window of formatted and wide cell hints; made on first use.
  THTMLHintWindow* CellHintWindow();
  // Takes away the cell hint shown, in either window.
  void HideCellHint();
  std::function<void(TObject* Sender, int ARow, std::string& hintstr)> OnScrollHint;
  // DragScrollDir holds TDragScrollDirection flags.
  std::function<void(TObject* Sender, int TopRow, int LeftCol, int& DragScrollDir, bool& CanScroll)>
      OnDragScroll;
  bool ColSized = false;
  bool Rowsized = false;

 protected:
  void ExpandNodeInt(int ARow);
  TCellGraphic* nodeAt(int ARow) const;
  // The node of a real row, shown or hidden.
  TCellGraphic* nodeAtReal(int Real);
  int spanEnd(int ARow, int Span) const;
  // The node spans follow the listed display rows (ascending) that a plain removal is about to
  // take: each block shrinks by its rows that go, and a node whose own row goes ends its block.
  // Call it before the rows or their cell objects go.
  void nodeSpansRemoved(const std::vector<int>& Rows);
  // The node spans take in RCount rows about to be inserted at display row RowIndex: each block,
  // shown or hidden, that holds the place past its own node row grows (Closing: also each block
  // that ends there). SubNodes: the rows are counted as the blocks' sub nodes. Answers how many
  // blocks then cover the new rows, their node level.
  int nodeSpansInserted(int RowIndex, int RCount, bool Closing = false, bool SubNodes = false);
  // InsertRows for a sub-group's header (or, Closing, its summary) at display row ARow, and
  // RemoveRowsInternal for one that goes: every block holding it, shown or hidden, follows.
  void insertSubGroupRow(int ARow, bool Closing);
  void removeSubGroupRow(int ARow);
  // InsertRows and RemoveRowsInternal for callers that adjusted the node spans themselves.
  void insertRowsKeepingSpans(int RowIndex, int RCount);
  void removeRowsKeepingSpans(int RowIndex, int RCount);
  void colourGroupRow(int ARow, int FromCol, bool Header);
  void resetGroupRow(int ARow, int FromCol, bool Header);
  void insertGroupRows(int Colindex, int FirstRow);
  void keepHiddenGroupCells(int Colindex);
  // Takes the property object in a cell's slot (and the attachment the grid made for it) out of
  // the grid's hands into Kept, the slot emptied; Row is its display row, -1 for a hidden row.
  void takeKeptObject(TObject*& Slot, int ACol, int Row, TKeptCell& Kept);
  void freeOrphanedGroupCells();
  // Undoes every second level (SubUnGroup of each column a sub-group names).
  void subUnGroupAll();
  // The mark of a row, given when it has none yet (never 0, never the blank's).
  std::uint64_t rowMark(TGridRowData& Row);
  int FGroupWidth = 0;
  // The second level's own column, caption and width: the first level's stay as they were.
  int FSubGroupColumn = -1;
  std::string FSubGroupCaption;
  int FSubGroupWidth = 0;
  // The sub-grouped column's cell of each row the second level passed, by the row's mark: the
  // text it emptied (Emptied), or a row it passed over hidden, whose cell it left alone.
  struct TSubKept {
    std::string Text;
    bool Emptied = false;
  };
  std::map<std::pair<std::uint64_t, int>, TSubKept> FSubKept;
  bool FIsGrouping = false;
  bool ColchgFlg = true;
  bool FIsColChanging = false;
  void ScrollHintAt(bool Rows, int Index);
  void ScrollHintDone();
  THTMLHintWindow* FScrollHintWnd = nullptr;  // a child window of the grid
  THTMLHintWindow* FCellHintWnd = nullptr;    // a child window of the grid
  bool FScrollHintShow = false;
  std::unique_ptr<QTimer> FDragTmr;
  int FDragScrollDirection = 0;
  bool FSizingOthers = false;
  template <class Get, class Set>
  void MouseSizedLine(bool& Sized, TGridState SizingState, int Clicked, int ClickedSize, int First,
                      int Count, bool AllSize, Get Size, Set SetSize);

 public:
  // ======== interaction (keys, mouse, focus, selection, editing) ========
  // -- events --
  std::function<void(TObject* Sender, int OldRow, int NewRow, bool& Allow)> OnRowChanging;
  std::function<void(TObject* Sender, int OldCol, int NewCol, bool& Allow)> OnColChanging;
  std::function<void(TObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)>
      OnCellChanging;
  std::function<void(TObject* Sender, int OldRow, int NewRow)> OnRowChanged;
  std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)> OnCanClickCell;
  TClickCellEvent OnClickCell;
  std::function<void(TObject* Sender, int ACol, int ARow, bool State)> OnCheckBoxClick;
  std::function<void(TObject* Sender, int ACol, int ARow, int AIdx)> OnRadioClick;
  std::function<void(TObject* Sender, int ACol, int ARow)> OnButtonClick;
  TAutoInsertRowEvent OnAutoAddRow;
  std::function<void(TObject* Sender, int ARow, bool& CanDelete)> OnCanDeleteRow;
  std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)>
      OnCellValidate;
  std::function<void(TObject* Sender, int ACol, int ARow)> OnEditCellDone;
  TNotifyEvent OnEditingDone;
  std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)> OnEditChange;
  std::function<void(TObject* Sender, int OldRow, int OldCol, int& NewRow, int& NewCol,
                     bool& Allow)>
      OnAutoAdvance;
  std::function<void(TObject* Sender, int ARow, int ACol)> OnComboCloseUp;
  // Clipboard keys and the cell editors' clipboard (the editor being the Sender); Allow = False
  // stops it.
  std::function<void(TObject* Sender, bool& Allow)> OnClipboardCut;
  std::function<void(TObject* Sender, bool& Allow)> OnClipboardPaste;
  std::function<void(TObject* Sender, bool& Allow)> OnClipboardCopy;
  std::function<void(TObject* Sender, int ARow, int ARowReal, bool& Allow)> OnBeforeExpandNode;
  std::function<void(TObject* Sender, int ARow, int ARowReal, bool& Allow)> OnBeforeContractNode;
  std::function<void(TObject* Sender, int ARow, int ARowReal)> OnExpandNode;
  std::function<void(TObject* Sender, int ARow, int ARowReal)> OnContractNode;
  std::function<void(TObject* Sender, int ACol)> OnEndColumnSize;
  std::function<void(TObject* Sender, int ARow)> OnEndRowSize;
  std::function<void(TObject* Sender, TGridRect OrigSelection, TGridRect NewSelection)>
      OnSelectionResize;
  std::function<void(TObject* Sender, TGridRect OrigSelection, TGridRect NewSelection)>
      OnSelectionResized;
  std::function<void(TObject* Sender, int ACol, int ARow, bool State)> OnCheckBoxMouseUp;
  std::function<void(TObject* Sender, int ACol, int ARow, int AIdx)> OnRadioMouseUp;
  std::function<void(TObject* Sender, int ACol, bool& DoSort)> OnCanSort;
  std::function<void(TObject* Sender, int ACol)> OnClickSort;
  TClickCellEvent OnDblClickCell;
  TClickCellEvent OnRightClickCell;
  std::function<void(TObject* Sender, int ARow, bool AState, bool& Allow)> OnRowDisjunctSelect;
  std::function<void(TObject* Sender, int ARow)> OnRowDisjunctSelected;
  std::function<void(TObject* Sender, int ACol, int ARow, TDateTime ADateTime)> OnDateTimeChange;

  // -- selection (interaction/selection.cpp) --
  bool SelectCell(int ACol, int ARow) override;
  void UpdateActiveCells(int OldCol, int OldRow, int NewCol, int NewRow);
  virtual void UpdateSelectionRect(TGridRect) {}

  // -- keyboard (interaction/keyboard.cpp) --
  void WMKeyDown(TWMKey& Msg) override;
  void WMChar(TWMKey& Msg) override;
  void TabEdit(bool Dir);
  virtual void TabToNextRowAtEnd() { setRow(FixedRows()); }
  virtual void EditKeyDown(Word&, TShiftState) {}
  int GetEditLimit() override { return FMaxEditLength; }
  int FixedColsVis();
  int NumFixedRightVis();
  bool CanVisitCell(int ACol, int ARow);
  int FirstCellInRow(int ARow);
  int LastCellInRow(int ARow);
  // The part of the shown search panel that covers the rows: no current row is left under it.
  int SearchPanelHeight() const;

  // -- mouse press (interaction/mouse.cpp, mouse_controls.cpp) --
  void WMLButtonDown(TWMMouse& Msg) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void HandleRadioClick(int ACol, int ARow, int Xpos, int Ypos);
  // The header editor over a fixed cell; its control comes with the header editor's kind.
  virtual void StartFixedEdit(int ACol, int ARow);
  // Fixed cells are pressed like buttons (OnButtonClick on the release).
  bool FixedAsButtons = false;

  // -- mouse release, double click, right button (interaction/mouse_release.cpp) --
  void WMLButtonUp(TWMMouse& Msg) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMLButtonDblClk(TWMMouse& Msg) override;
  void WMRButtonDown(TWMMouse& Msg) override;
  void WMRButtonUp(TWMMouse& Msg) override;
  // Sorting on a header release; the sort routines come with sorting.
  virtual void ClickSort(int ACol, TShiftState Shift);
  int SortTime = 0;

  // -- focus, painting lock, grid timer (interaction/focus.cpp, timer.cpp) --
  void WMSetFocus(TMessage& Msg) override;
  void WMKillFocus(TMessage& Msg) override;
  void DoEnter() override;
  void DoExit() override;
  void WMTimer(TMessage& Msg) override;
  void BeginUpdate();
  void EndUpdate();
  void StartUpdate() { ++FUpdateCount; }
  void ResetUpdate();
  int UpdateCount() const { return FUpdateCount; }
  bool HoverFixedCell(int ACol, int ARow) const;
  int GridTimerID() const { return FGridTimerID; }
  int TimerTicks() const { return FTimerTicks; }
  bool GridBlink() const { return FGridBlink; }
  bool EnableBlink = false;
  bool InvokedFocusChange = false;
  std::string SearchInc;
  int SearchTics = 0;
  // The window the grid sits in was resized: with SizeWithForm the grid keeps its distance to
  // the window's right and bottom edges (interaction/notify.cpp).
  void GridResize(QWidget* Sender);
  bool SizeWithForm = false;

  // -- wheel, zoom, panning (interaction/wndproc.cpp) --
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  virtual void DirectWheelChange(int) {}
  void Zoom(int x);
  bool WheelPanning() const { return FWheelPan; }
  // The mark of the panning origin, drawn with its top-left corner where panning started.
  void DrawIntelliFocusPoint();
  void EraseIntelliFocusPoint();
  // The grid's combo editor reports a selection change, a typed change or its list closing
  // (CBN_SELCHANGE, CBN_EDITCHANGE, CBN_CLOSEUP) through WM_COMMAND.
  void ComboNotification(int Code);
  // The text editor's text changed (EN_CHANGE through WM_COMMAND).
  void EditTextChanged(QWidget* Editor);
  // A date picker of the cell changed its date: OnDateTimeChange (interaction/notify.cpp).
  void DateTimeChange(TExtDateTimePicker* Picker);
  int WheelScrl = 3;

  // -- scroll follow-up (interaction/scrollfollow.cpp) --
  void TopLeftChanged() override;
  void CellControlsUpdate();

  // -- disjunct selection, row flags, repaints (interaction/disjunct.cpp) --
  void ClearRowSelect();
  void ClearColSelect();
  void SelectToRowSelect(bool All);
  void SelectToColSelect(bool All);
  int RowSelectCount();
  const TIntList& SelectedRows() const { return FSelectedRows; }
  // The cells of the disjunct cell selection, each as its column in the low and its row in the
  // high 16 bits.
  const TIntList& SelectedCells() const { return FSelectedCells; }
  bool RowModified(int ARow) const;
  void setRowModified(int ARow, bool Value);
  void SetDates(int ACol, int ARow, TDateTime Value);
  void RepaintRect(TGridRect R);
  // Invalidates the block of cells spanned by R's top-left and bottom-right cells, unerased.
  void InvalidateGridRect(TGridRect R);
  void RepaintRow(int ARow);
  void RepaintCol(int ACol);
  using TBaseGrid::FocusCell;
  void FocusCell(int ACol, int ARow) { MoveColRow(ACol, ARow, true, true); }

  // -- mouse movement, hints and URLs (interaction/mouse_move.cpp) --
  // What the grid's hint provider decides: the text is given in HintStr, these the rest.
  struct THintInfo {
    TPoint CursorPos;  // in the grid's client coordinates
    TPoint HintPos;    // in screen coordinates once decided
    TColor HintColor = clInfoBk;
    bool HTMLWindow = false;  // the hint is shown by the HTML hint window
  };
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void CMMouseLeave();
  void ShowHintProc(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);
  // A press on a URL or an anchor of a cell: the anchor is followed; True when it was one.
  bool ClickAnchor(int ACol, int ARow, int X, int Y);
  // The anchor of an HTML cell text under the point, with its hint text; the HTML renderer
  // answers it, plain text has none.
  virtual bool HTMLAnchorAt(int ACol, int ARow, int X, int Y, std::string& Anchor,
                            std::string& AnchorHintText);
  std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor,
                     bool& AutoHandle)>
      OnAnchorClick;
  std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor)> OnAnchorEnter;
  std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor)> OnAnchorExit;
  std::function<void(TObject* Sender, int ARow, int ACol, std::string& Anchor)> OnAnchorHint;
  bool ShowHint = false;
  bool HintShowCells = false;
  bool HintShowLargeText = false;
  bool HTMLHint = false;
  // The anchor under the mouse at the last move (FAnchor of the platform grid is its
  // selection anchor).
  std::string FHoverAnchor;
  int FHoverFixedX = -1;
  int FHoverFixedY = -1;
  TPoint FHotFixedCell{-1, -1};
  bool FSizeFixed = false;
  int FSizeFixedCol = -1;
  bool FSizeFixedR = false;
  int FSizeFixedRow = -1;
  // Where the sizing line of a fixed column / row being sized stands now.
  int FSizeFixedX = -1;
  int FSizeFixedY = -1;
  void followFixedSizing(int X, int Y);
  TPoint FLastHintPos{-1, -1};

  // -- select drags, sizing feedback (interaction/mouse_move.cpp) --
  enum TMouseSelectMode { msNormal, msRow, msColumn, msAll, msResize };
  // What a press at the mouse's place would do, set while the mouse moves with no button held.
  TMouseSelectMode MouseSelectMode() const { return FMouseSelectMode; }
  std::function<void(TObject* Sender, int ACol, int ColumnSize)> OnColumnSizing;
  std::function<void(TObject* Sender, int ARow, int RowSize)> OnRowSizing;

  // -- moving columns and rows with the mouse, moved columns and rows (rowcol_move.cpp) --
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  std::function<void(TObject* Sender, int ACol, bool& Allow)> OnColumnMove;
  std::function<void(TObject* Sender, int ARow, bool& Allow)> OnRowMove;
  // The column or row under the mouse as a move's target; Allow False refuses it.
  std::function<void(TObject* Sender, int ACol, bool& Allow)> OnColumnMoving;
  std::function<void(TObject* Sender, int ARow, bool& Allow)> OnRowMoving;
  // The drop column or row a move showed last; -1 after a press.
  int MoveColInd() const { return FMoveColInd; }
  int MoveRowInd() const { return FMoveRowInd; }
  bool moveUnderWay() const;
  // The last row stands for the floating footer that covers it.
  bool onFixedFooter(int ARow) const;
  void hideMoveArrows();
  // A refused move ends at once, with nothing of it left on the screen.
  void cancelMove();
  void paintMoveButton();
  void enhancedMoveStep(int ACol, int ARow, int X, int Y);
  // The release of an enhanced move: moves what the move carried when its place was allowed;
  // False when no such move was under way.
  bool endEnhancedMove(int ACol, int ARow);

  // -- dragging cells or a column out of the grid (interaction/mouse_drag.cpp) --
  // The drag that a press on the selection at (ACol, ARow) turns into once the mouse moves on.
  void OleDragStart(int ACol, int ARow, int X, int Y);
  std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Data, bool& Allow)>
      OnOleDrag;
  std::function<void(TObject* Sender, int ARow, int ACol)> OnOleDragStart;
  std::function<void(TObject* Sender, std::uint32_t OLEEffect)> OnOleDragStop;
  bool dragStartDue(int X, int Y) const;
  void showMoveButton(int ACol, int X, int Y);
  // The width or height being sized shown in a hint beside the sized cell.
  bool HintShowSizing = false;

  // -- form controls in HTML cell texts (interaction/html_controls.cpp) --
  // Opens the edit or combo over a control of cell text S (its rectangle CR) and closes it,
  // writing its value into the control's tag.
  void ControlEnter(const std::string& S, const std::string& CT, const std::string& CID,
                    const std::string& CV, TRect CR, int X, int RX, int Y);
  void ControlExit(TObject* Sender);
  // Opens the control that follows CtrlID in the cell; without one the grid takes the focus.
  void AdvanceHTMLEdit(int ACol, int ARow, const std::string& CtrlID);
  // A press on a form control of an HTML cell that may be edited; True when it acted on one.
  bool ClickControl(int ACol, int ARow, int X, int Y);
  // Where the cell's HTML text is laid out, and the renderer's answer for a point of it (or,
  // with CID, for that control).
  TRect HTMLHitRect(int ACol, int ARow);
  THTMLOutcome HTMLHitTest(int ACol, int ARow, int X, int Y, const std::string& CID = {});
  TControlEdit* ControlEditor();
  TControlCombo* ControlCombo();
  std::function<void(TObject* Sender, int ARow, int ACol, const std::string& CtrlID,
                     const std::string& CtrlType, const std::string& CtrlVal)>
      OnControlClick;
  std::function<void(TObject* Sender, int ARow, int ACol, const std::string& CtrlID,
                     const std::string& CtrlType, const std::string& CtrlVal, TStrings& Values,
                     bool& Edit, int& DropCount)>
      OnControlComboList;
  std::function<void(TObject* Sender, int ARow, int ACol, const std::string& CtrlID,
                     const std::string& CtrlType, const std::string& CtrlVal)>
      OnControlEditDone;
  TPoint FCtrlXY{-1, -1};
  std::string FCtrlID;
  std::string FCtrlType;
  bool FCtrlEditing = false;
  bool FCtrlDown = false;
  // Where the mouse holding a BUTTON control is: pressed it shows while the mouse is over it.
  TPoint FCtrlDownPos{-1, -1};
  void repaintControlCell();

  // -- edit cycle (interaction/editing.cpp) --
  bool CanEditShow() override;
  TInplaceEdit* CreateEditor() override;
  void WndProc(TMessage& Message) override;
  void KeyPress(char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void Click() override;
  virtual void UpdateEditingCell(int ACol, int ARow, const std::string& Value);
  virtual void RestoreCache();
  void ShowInplaceEdit();
  void HideInplaceEdit();
  void ShowEditControl(int ACol, int ARow);
  void HideEditControl(int ACol, int ARow);
  // The focus left an open editor of its own: its text goes through validation as on Enter,
  // then the edit closes on what the cell holds (the accepted text, or the old one).
  void EditorFocusLeft(const std::string& Text);
  // The same for the wide-text editors; an untouched one asks nothing and writes nothing.
  void EditorFocusLeftWide(const std::u16string& Text);
  // The spin and combo editors, made on first use and kept for every cell.
  TGridSpin* SpinEdit();
  TGridCombo* Combobox();
  void ClearComboString();
  void AddComboString(const std::string& S);
  std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex,
                     const std::string& ASelection)>
      OnComboChange;
  std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex,
                     const std::string& ASelection, TObject* AObject)>
      OnComboObjectChange;
  std::function<void(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown)> OnSpinClick;
  std::function<void(TObject* Sender, int ACol, int ARow, double AValue, bool UpDown)>
      OnFloatSpinClick;
  std::function<void(TObject* Sender, int ACol, int ARow, TDateTime AValue, bool UpDown)>
      OnDateSpinClick;
  std::function<void(TObject* Sender, int ACol, int ARow, TDateTime AValue, bool UpDown)>
      OnTimeSpinClick;
  TGridCheckBox* EditCheck();
  TGridDatePicker* EditDate();
  // The picker of date-and-time cells.
  TGridDatePicker* EditDateTime();
  TGridEditBtn* EditBtn();
  TGridUnitEditBtn* UnitEditBtn();
  TGridButton* GridButton();
  // The text of an edit-with-button or button cell after its button was pressed.
  virtual std::string EllipsClick(const std::string& S);
  std::function<void(TObject* Sender, int ACol, int ARow, std::string& S)> OnEllipsClick;
  std::function<void(TObject* Sender, const std::string& Value, TDateTime& ADate)>
      OnCustomStrToDate;
  TGridUniEdit* EditUni();
  TGridUniMemo* MemoUni();
  TGridUniEditBtn* EditBtnUni();
  TGridUniCombo* ComboUni();
  // The in-place editor of rich-text cells.
  TExtRichEdit* InplaceRichEdit();
  // The editor of header cells, opened on a fixed cell by StartFixedEdit.
  TGridTransEdit* EditTrans();
  // The custom editor of edCustom cells; the grid does not own it.
  TEditLink* EditLink() const { return FEditLink; }
  void setEditLink(TEditLink* l) { FEditLink = l; }
  QObject* EditLinkFilter();
  // Validation of a wide text (kept in the cell in its encoded form).
  virtual bool ValidateCellWide(const std::u16string& NewValue);
  std::function<void(TObject* Sender, int ACol, int ARow, std::u16string& Value, bool& Valid)>
      OnCellValidateWide;
  std::function<void(TObject* Sender, int ACol, int ARow, std::u16string& Value)> OnGetEditWideText;
  std::function<void(TObject* Sender, int ACol, int ARow, const std::u16string& Value)>
      OnSetEditWideText;
  std::function<void(TObject* Sender, int ACol, int ARow, TEditLink* AEditLink)> OnGetEditorProp;
  bool FInvokedFocusChange = false;
  // Completion of typed text from the editor's items and LookupItems.
  bool Lookup = false;
  bool LookupCaseSensitive = false;
  // A typed text that is not yet a lookup item becomes one when the editor is left.
  bool LookupHistory = false;
  void DoneInplaceEdit(Word Key, TShiftState Shift);
  void DoneEditing(int ACol, int ARow);
  bool IsEditable(int ACol, int ARow);
  bool IsPassword(int ACol, int ARow);
  virtual void UpdateOnSelection(TGridRect&) {}
  bool EditMode() const { return FEditMode; }
  TEditorType EditControl() const { return FEditControl; }
  bool Editing() const { return FEditing; }
  char StartEditChar() const { return FStartEditChar; }
  void setStartEditChar(char c) { FStartEditChar = c; }
  const std::string& CellCache() const { return FCellCache; }

  // -- validation (interaction/validation.cpp) --
  virtual void InitValidate(int ACol, int ARow);
  virtual bool ValidateCell(const std::string& NewValue);
  virtual void UpdateCell(int ACol, int ARow);
  bool Validating() const { return FValidating; }
  const std::string& OldCellText() const { return FOldCellText; }
  void setOldCellText(const std::string& s) { FOldCellText = s; }
  void setNewCellText(const std::string& s) { FNewCellText = s; }
  bool AlwaysValidate = false;
  // The optional spelling checker of edited texts (not owned).
  TExtStringGridCheck* CellChecker() const { return FCellChecker; }
  void SetCellChecker(TExtStringGridCheck* Value);
  bool Modified = false;
  bool ExcelStyleDecimalSeparator = false;
  int MaxComboLength = 0;

  // -- advancing after an edit (interaction/advance.cpp) --
  void AdvanceEdit(int ACol, int ARow, bool Advance, bool Show, bool Forward, bool Recurs,
                   bool FromEdit);

  friend class TGridSpin;
  friend class TGridCombo;
  friend class TGridCheckBox;
  friend class TGridDatePicker;
  friend class TGridEditBtn;
  friend class TGridUnitEditBtn;
  friend class TGridButton;
  friend class TExtInplaceEdit;
  friend class TGridDropTarget;
  friend class TGridDropSource;

 private:
  void handleKeyDown(TWMKey& Msg, TShiftState Shift);
  void swallowKey(TWMKey& Msg, TShiftState Shift);
  void tabStep(bool Dir);
  void appendOnArrowDown();
  void homeEndKey(TWMKey& Msg, TShiftState Shift, int OldLeftCol);
  void afterPlatformKey(Word k, TShiftState Shift, bool rowSelect);
  bool nodeGlyphPress(int ACol, int ARow, int X);
  bool fixedDropDownPress(int ACol, int ARow, int X);
  template <class T>
  void watch(T*& Field, T* Value);
  bool fixedCellSelect(int ACol, int ARow, TShiftState Shift);
  void wheelTurn(TMessage& Message);
  void wheelPanStep();
  void startWheelPan(int X, int Y);
  void endWheelPan();
  void paintPanMark();
  bool viewportEvent(QEvent* e) override;
  void checkRowRange(int ARow) const;
  bool disjunctCellSelect(int ACol, int ARow, TShiftState Shift);
  void advanceStep(int ACol, int ARow, bool Advance, bool Show, bool Forward, bool Recurs,
                   bool FromEdit);
  bool toggleCheckFromUser(int RCol, int ARow);
  void markRowModified(int ARow);
  void reopenRefused(const std::function<void()>& store);
  void scrollAboveSearchPanel(int ARow);
  void endFixedSizing(int X, int Y);
  void watchDatePicker();
  void watchFormResize();
  // mouse movement and form controls
  void selectDrag(int ACol, int ARow, int Y);
  void updateSelectMode(int ACol, int ARow, int X, int Y);
  void sizingFeedback(int X, int Y);
  TMouseSelectMode FMouseSelectMode = msNormal;
  TControlEdit* FControlEdit = nullptr;    // owned by the grid's viewport
  TControlCombo* FControlCombo = nullptr;  // owned by the grid's viewport

 private:
  TCellGraphic* rawGraphic(int ACol, int ARow) const;
  void repaintDisplCell(int ACol, int ARow);
  void resetFixedAfterCount();

  // ---- drag and drop (exchange/dragdrop.cpp) ----
  std::shared_ptr<TGridDropTarget> FGridDropTarget;
  bool FOleDropTargetRegistered = false;

  // ---- clipboard (exchange/clipboard.cpp) ----
  std::string ClipboardCellText(int RCol, int ARow);
  std::string CopyText(TGridRect R, bool Disjunct);
  bool PasteField(int c, int r, std::string field);
  // The rows a paste may write: all but the floating footer's row while it shows the last row.
  int pasteRowLimit() const;
  // Rows a paste needs past the limit: before the floating footer's row, as AddRow puts them.
  void pasteAddRows(int RCount);
  bool EditableForPaste(int ACol, int ARow);
  bool SmartPut(int ACol, int ARow, std::string Value, bool first);
  void SmartReplicate(TGridRect sel);
  // False after a date or number series, which ends the paste without the import notification.
  bool SmartSeries(TGridRect sel, int n, bool singleCol);
  TPoint FClipTopLeft{0, 0};
  TClipOperation FClipLastOp = coCopy;
  bool FPasteAll = false;
};
