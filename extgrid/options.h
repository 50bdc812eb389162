#pragma once
// Option groups of the advanced grid: plain settings read by the grid, with the defaults a new
// grid starts from. A group's setters that act at once belong to the grid's own code.
#include <functional>
#include <string>

#include "platform/graphics.h"

enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TWheelAction { waMoveSelection, waScroll };

struct TMouseActions {
  bool AllColumnSize = false;
  bool AllRowSize = false;
  bool AllSelect = false;
  bool AutoSizeColOnDblClick = true;
  bool CaretPositioning = false;
  bool CheckAllCheck = false;
  bool ColSelect = false;
  bool DirectComboClose = false;
  bool DirectComboDrop = false;
  bool DirectDateClose = false;
  bool DirectDateDrop = false;
  bool DirectEdit = false;
  bool DisjunctRowSelect = false;
  bool DisjunctColSelect = false;
  bool DisjunctCellSelect = false;
  bool HotmailRowSelect = false;
  bool MoveRowOnNodeClick = false;
  bool NoAutoRangeScroll = false;
  bool NodeAllExpandContract = false;
  bool NoScrollOnPartialRow = false;
  bool PreciseCheckBoxCheck = false;
  bool RangeSelectAndEdit = false;
  bool RowSelect = false;
  bool RowSelectPersistent = false;
  bool SelectOnRightClick = false;
  bool SizeFixedCol = false;
  bool SizeFixedRow = false;
  TGridFixedCellEdit FixedRowsEdit = fceNone;
  TGridFixedCellEdit FixedColsEdit = fceNone;
  int WheelIncrement = 0;
  TWheelAction WheelAction = waMoveSelection;
};

enum TAdvanceDirection { adLeftRight, adTopBottom };
enum THomeEndAction { heFirstLastColumn, heFirstLastRow };
enum TInsertPosition { pInsertBefore, pInsertAfter };

struct TNavigation {
  bool AllowInsertRow = false;
  bool AllowDeleteRow = false;
  bool AlwaysEdit = false;
  bool AdvanceOnEnter = false;
  bool EditSelectAll = true;
  bool AllowCtrlEnter = true;
  bool SkipFixedCells = true;
  bool AdvanceInsert = false;
  bool AdvanceAuto = false;
  bool AllowClipboardShortcuts = false;
  bool AppendOnArrowDown = false;
  bool CursorWalkEditor = false;
  bool CursorWalkAlwaysEdit = true;
  bool ImproveMaskSel = false;
  bool KeepHorizScroll = false;
  bool LeftRightRowSelect = true;
  bool LineFeedOnEnter = false;
  bool MoveScrollOnly = false;
  bool TabToNextAtEnd = false;
  TAdvanceDirection AdvanceDirection = adLeftRight;
  TAdvanceDirection TabAdvanceDirection = adLeftRight;
  THomeEndAction HomeEndKey = heFirstLastColumn;
  TInsertPosition InsertPosition = pInsertBefore;
};

struct TGrouping {
  bool MergeHeader = false;
  bool MergeSummary = false;
  bool Summary = false;
  bool HeaderUnderline = false;
  bool SummaryLine = false;
  bool ShowGroupCount = false;
  bool AutoSelectGroup = false;
  TColor HeaderColor = clNone;
  TColor HeaderColorTo = clNone;
  TColor HeaderTextColor = clNone;
  TColor SummaryColor = clNone;
  TColor SummaryColorTo = clNone;
  TColor SummaryTextColor = clNone;
  TColor HeaderLineColor = 0xFF0000;
  TColor SummaryLineColor = 0xFF0000;
  int HeaderLineWidth = 2;
  int SummaryLineWidth = 2;
  std::string GroupCountFormat;
};

struct TCellNode {
  int NodeIndent = 12;
};

struct TBands {
  bool Active = false;
  TColor PrimaryColor = clInfoBk;
  TColor SecondaryColor = clWindow;
  int PrimaryLength = 1;
  int SecondaryLength = 1;
};

enum TControlStyle { csClassic, csFlat, csWinXP, csVarnex, csKWZ, csGlyph, csTheme };

struct TControlLook {
  int CheckSize = 15;
  TControlStyle ControlStyle = csWinXP;
  bool DropDownAlwaysVisible = false;
  bool SpinButtonsAlwaysVisible = false;
  bool CheckAlwaysActive = false;
  bool RadioAlwaysActive = false;
  TColor FixedGradientFrom = clNone;
  TColor FixedGradientTo = clNone;
  TColor FixedGradientMirrorFrom = clNone;
  TColor FixedGradientMirrorTo = clNone;
  int RadioSize = 10;
  TColor Color = clBlack;
  TColor CommentColor = clRed;
  int ProgressMarginX = 2;
  int ProgressMarginY = 2;
  bool ProgressXP = false;
  TColor ProgressBorderColor = clGray;
  bool FlatButton = false;
  bool NoDisabledButtonLook = false;
  bool NoDisabledCheckRadioLook = false;
  bool FixedDropDownButton = false;
  TBitmap CheckedGlyph;
  TBitmap UnCheckedGlyph;
  TBitmap RadioOnGlyph;
  TBitmap RadioOffGlyph;
};

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview };

struct TFloatingFooter {
  bool Visible = false;
  TFooterStyle FooterStyle = fsFixedLastRow;
  int Height = 0;
  TColor Color = clBtnFace;
  TColor BorderColor = clNone;
  int Column = 0;
  bool CalculateHiddenRows = true;
  bool EnableCalculation = true;
  std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)> OnCalcFooter;
  std::string CustomTemplate;
  bool ShowHint = false;
};

struct TSearchFooter {
  bool Visible = false;
  bool AutoThemeAdapt = false;
  TColor Color = clWhite;
  TColor ColorTo = clBtnFace;
};

struct TSizeWhileTyping {
  bool Height = false;
  bool Width = false;
};

struct TShowModified {
  bool Enabled = false;
  TColor Color = 0xFFFF;
};

struct TColumnSize {
  bool Save = false;
  bool Stretch = false;
  int StretchColumn = -1;
};

struct TDragDropSettings {
  bool OleAcceptText = true;
  bool OleAcceptFiles = true;
  bool OleEntireRows = false;
};

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

struct TBackGround {
  int Top = 0;
  int Left = 0;
  TBackGroundDisplay Display = bdTile;
  TBackGroundCells Cells = bcNormal;
  TColor Color = clWindow;
  TColor ColorTo = clNone;
  TBitmap Bitmap;
};

struct TBalloonSettings {
  bool Enable = false;
};
