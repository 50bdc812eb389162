// The advanced grid's published option groups, settings and cell-model events (a public base
// of TExtStringGrid, so they read as the grid's own members).
#pragma once

#include <string>

#include "extgrid/events.h"
#include "extgrid/options.h"

// The option groups, settings and events live in one struct with default values; the grid's code
// reads them as its own members.
struct TExtGridSettings {
  // ======== option groups and settings read across the class ========
  TMouseActions MouseActions;
  TNavigation Navigation;
  TGrouping Grouping;
  TCellNode CellNode;
  TBands Bands;
  TControlLook ControlLook;
  // When visible, the footer is placed or updated after stretching, horizontal scrolling and width
  // changes.
  TFloatingFooter FloatingFooter;
  // When visible, vertical scrolling shifts the bottom limit by one row.
  TSearchFooter SearchFooter;
  TSizeWhileTyping SizeWhileTyping;
  TShowModified ShowModified;
  // Stretch and StretchColumn decide whether StretchColumn runs and which column it widens.
  TColumnSize ColumnSize;
  TDragDropSettings DragDropSettings;
  // A fixed, non-empty bitmap makes scrolling repaint the cells under the picture.
  TBackGround BackGround;
  TBalloonSettings Balloon;

  std::string CheckTrue = "Y";
  std::string CheckFalse = "N";
  // The format is printf-style, so 3.14159 would read "3.14".
  std::string FloatFormat = "%.2f";
  char PasswordChar = '*';
  std::string XMLEncoding = "ISO-8859-1";
  TPoint XYOffset{2, 2};
  int GroupColumn = -1;
  THoverFixedCells HoverFixedCells = hfNone;
  TEditorType DefaultEditor = edNormal;
  bool FixedRowAlways = false;
  bool FixedColAlways = false;
  bool EnableHTML = true;
  bool EnableWheel = true;
  bool IntelliZoom = true;
  bool EnhRowColMove = true;
  bool ShowNullDates = true;
  bool LoadFirstRow = true;
  bool SaveFixedCells = true;
  bool SaveVirtCells = true;
  bool SaveWithHTML = true;
  bool SaveWithRTF = false;
  bool QuoteEmptyCells = true;
  bool SaveHiddenCells = false;
  bool ClearTextOnly = false;
  bool NilObjects = false;
  bool EditDisable = false;
  bool EditWithTags = false;
  bool ExcelClipboardFormat = false;
  bool Multilinecells = false;
  bool NoImageAndText = false;
  bool SizeGrowOnly = false;
  bool ActiveCellShow = false;
  TColor ActiveCellColor = 0x808080;
  TColor ActiveCellColorTo = clNone;
  TColor SelectionColor = 0xEACAB6;
  TColor SelectionColorTo = clNone;
  TColor SelectionMirrorColor = clNone;
  TColor SelectionMirrorColorTo = clNone;
  TColor SelectionTextColor = 0;
  TColor SelectionRectangleColor = 0;
  bool SelectionRectangle = false;
  bool SelectionResizer = false;
  // HintColor sets the window colour of the scroll hint.
  TColor HintColor = clInfoBk;
  TColor URLColor = 0xFF0000;
  bool URLShow = false;
  bool URLFull = false;
  TIntelliPan IntelliPan = ipVertical;
  // shVertical or shBoth shows row hints while the thumb is dragged; shHorizontal or shBoth shows
  // column hints.
  TScrollHintType ScrollHints = shNone;
  // When set, the top row or left column follows the thumb while it is dragged.
  bool ScrollSynch = false;
  int ZoomFactor = 0;
  int MinRowHeight = 0;
  int MaxRowHeight = 0;
  int MinColWidth = 0;
  int MaxColWidth = 0;
  bool AnchorHint = false;
  bool AutoNumAlign = false;

  // ======== events of the cell model ========
  TGridHintEvent OnGridHint;
  TGridWideHintEvent OnGridWideHint;
  TGridColorEvent OnGetCellColor;
  TGridColorEvent OnGetCellPrintColor;
  TGridBorderEvent OnGetCellBorder;
  TGridBorderEvent OnGetCellPrintBorder;
  TGridAlignEvent OnGetAlignment;
  TGridFormatEvent OnGetFormat;
  THasComboEvent OnHasComboBox;
  THasSpinEditEvent OnHasSpinEdit;
  TGetEditorTypeEvent OnGetEditorType;
  TIsFixedCellEvent OnIsFixedCell;
  TCanEditCellEvent OnCanEditCell;
  TIsPasswordCellEvent OnIsPasswordCell;
  TWordWrapEvent OnGetWordWrap;
  TGetCheckEvent OnGetCheckTrue;
  TGetCheckEvent OnGetCheckFalse;
  TSearchFooterActionEvent OnSearchFooterAction;
  TSelectionChanged OnSelectionChanged;
  TCanAddRowEvent OnCanAddRow;
  TCanInsertRowEvent OnCanInsertRow;
  TCellSaveLoadEvent OnSaveCell;
  TCellSaveLoadEvent OnLoadCell;
  TNotifyEvent OnRichEditSelectionChange;
  TClickCellEvent OnDatePickerCloseUp;
  TAutoInsertRowEvent OnAutoInsertRow;
  TAutoInsertRowEvent OnAutoInsertCol;
  TAutoDeleteRowEvent OnAutoDeleteRow;
  TCellsChangedEvent OnCellsChanged;
  TNotifyEvent OnResize;
  TColumnSizeEvent OnColumnSize;
  TRowSizeEvent OnRowSize;
  // After a mouse sizing, the handler may return another width, which the grid then applies.
  TUpdateColumnSizeEvent OnUpdateColumnSize;
  TRowUpdateEvent OnRowUpdate;
};
