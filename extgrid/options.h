/*
 * Declares the grid's option groups as plain structs whose in-class initializers give a new grid
 * its starting values, and many fields are TOptionValue wrappers built from such a default. Groups
 * holding an OnChange or OnEnableChange std::function also declare setters and Assign methods
 * beside it, while the others are read field by field. TGridProgressAppearance works differently:
 * a macro turns each option into a private field with a getter and a setter that calls OnChange
 * only when the value really changes. Several Assign methods leave particular fields out of the
 * copy.
 */
#pragma once
// Option groups of the advanced grid: plain settings read by the grid, with the defaults a new
// grid starts from. A group's setters that act at once belong to the grid's own code.
#include <functional>
#include <string>

#include "extgrid/intlist.h"
#include "extgrid/optionvalue.h"
#include "extgrid/search/searchfooter.h"
#include "platform/graphics.h"
#include "platform/strings.h"

enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TWheelAction { waMoveSelection, waScroll };

// Mouse behaviour switches: every plain switch starts off except AutoSizeColOnDblClick, fixed-cell
// editing starts at fceNone, and the wheel starts at waMoveSelection with increment 0.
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
  TOptionValue<bool> HotmailRowSelect{false};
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
  std::function<void()> OnChange;

  // A different wheel action is announced to the grid.
  void SetWheelAction(TWheelAction Value);
  // Copies everything but the hot-mail row select and the fixed-row sizing.
  void Assign(const TMouseActions& Source);
};

enum TAdvanceDirection { adLeftRight, adTopBottom };
enum TInsertPosition { pInsertBefore, pInsertAfter };
enum THomeEndAction { heFirstLastColumn, heFirstLastRow };

// Keyboard and clipboard behaviour: the switches from AllowCtrlEnter to SkipFixedCells start on
// and all others off. Advance directions start left to right, inserts go before, and Home/End
// starts at heFirstLastColumn.
struct TNavigation {
  bool AllowInsertRow = false;
  bool AllowDeleteRow = false;
  bool AlwaysEdit = false;
  bool AdvanceOnEnter = false;
  bool AdvanceInsert = false;
  bool AutoGotoIncremental = false;
  bool AutoComboDropSize = false;
  bool AllowClipboardShortcuts = false;
  bool AllowSmartClipboard = false;
  bool AllowRTFClipboard = false;
  bool AllowFmtClipboard = false;
  bool AllowClipboardAlways = false;
  bool AdvanceAuto = false;
  bool AppendOnArrowDown = false;
  bool CursorWalkEditor = false;
  bool MoveRowOnSort = false;
  bool MoveScrollOnly = false;
  bool ImproveMaskSel = false;
  bool KeepHorizScroll = false;
  bool LineFeedOnEnter = false;
  bool TabToNextAtEnd = false;
  bool AllowCtrlEnter = true;
  bool AllowClipboardRowGrow = true;
  bool AllowClipboardColGrow = true;
  bool EditSelectAll = true;
  bool CursorWalkAlwaysEdit = true;
  bool LeftRightRowSelect = true;
  bool CopyHTMLTagsToClipboard = true;
  bool SkipFixedCells = true;
  bool AutoGotoWhenSorted = false;
  TAdvanceDirection AdvanceDirection = adLeftRight;
  TAdvanceDirection TabAdvanceDirection = adLeftRight;
  TInsertPosition InsertPosition = pInsertBefore;
  THomeEndAction HomeEndKey = heFirstLastColumn;
  std::function<void()> OnChange;

  // A different direction is announced to the grid.
  void SetAdvanceDirection(TAdvanceDirection Value);
  void Assign(const TNavigation& Source);
};

enum TSortBlankPosition { blFirst, blLast };
enum TSortDirection { sdAscending, sdDescending };

// Sorting options: Full, AutoFormat, AutoSortForGrouping and SortOnVirtualCells start on and the
// other switches off, sorting ascending on column 0 with blanks first.
struct TSortSettings {
  TOptionValue<bool> Show{false};
  bool IndexShow = false;
  bool SingleColumn = false;
  bool IgnoreBlanks = false;
  bool NormalCellsOnly = false;
  bool FixedCols = false;
  bool AutoColumnMerge = false;
  bool UndoSort = false;
  bool Full = true;
  bool AutoFormat = true;
  bool AutoSortForGrouping = true;
  bool SortOnVirtualCells = true;
  TSortBlankPosition BlankPos = blFirst;
  TSortDirection Direction = sdAscending;
  TSortDirection InitSortDirection = sdAscending;
  int Column = 0;
  // Set through the grid (SetSortRow): it must stay within the fixed rows.
  int Row = 0;
  TColor IndexColor = 0xFFFF;
  TBitmap UpGlyph;
  TBitmap DownGlyph;
  TBitmap IndexUpGlyph;
  TBitmap IndexDownGlyph;
  TOptionValue<TColor> HeaderColor{clNone};
  TOptionValue<TColor> HeaderColorTo{clNone};
  TOptionValue<TColor> HeaderMirrorColor{clNone};
  TOptionValue<TColor> HeaderMirrorColorTo{clNone};

  // Copies everything but the virtual-cell switch.
  void Assign(const TSortSettings& Source);
};

// Group header and summary look: every switch off, fill and text colours clNone, both line widths
// 2, and an empty GroupCountFormat.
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

  // Copies the count format, colours, underline, merging, count and summary line.
  void Assign(const TGrouping& Source);
};

enum TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

// Tree node look: node type cnXP, indent 12, with ShowTree and ShowTreeFull both on.
struct TCellNode {
  TColor Color = 0xC0C0C0;
  bool ExpandOne = false;
  TOptionValue<TNodeType> NodeType{cnXP};
  TColor NodeColor = 0;
  TOptionValue<int> NodeIndent{12};
  TBitmap ExpandGlyph;
  TBitmap ContractGlyph;
  TOptionValue<bool> ShowTree{true};
  TOptionValue<bool> ShowTreeFull{true};
  TOptionValue<TColor> TreeColor{0x808080};

  void Assign(const TCellNode& Source);
};

struct TBands {
  TOptionValue<bool> Active{false};
  TOptionValue<TColor> PrimaryColor{clInfoBk};
  TOptionValue<TColor> SecondaryColor{clWindow};
  TOptionValue<int> PrimaryLength{1};
  TOptionValue<int> SecondaryLength{1};
  bool Print = false;

  // With the default lengths 1 and 1 the total is 2; the sum relies on TOptionValue<int> taking
  // part in integer addition.
  int TotalLength() const { return PrimaryLength + SecondaryLength; }
  void Assign(const TBands& Source);
};

enum TControlStyle { csClassic, csFlat, csWinXP, csVarnex, csKWZ, csGlyph, csTheme };

// Drawing of in-cell controls: check size 15, radio size 10, progress margins 2 and 2, style
// csWinXP, and every fixed, hover and down gradient colour starting as clNone.
struct TControlLook {
  TOptionValue<int> CheckSize{15};
  TOptionValue<TControlStyle> ControlStyle{csWinXP};
  TOptionValue<bool> DropDownAlwaysVisible{false};
  TOptionValue<bool> SpinButtonsAlwaysVisible{false};
  bool CheckAlwaysActive = false;
  bool RadioAlwaysActive = false;
  TOptionValue<TColor> FixedGradientFrom{clNone};
  TOptionValue<TColor> FixedGradientTo{clNone};
  TOptionValue<TColor> FixedGradientMirrorFrom{clNone};
  TOptionValue<TColor> FixedGradientMirrorTo{clNone};
  TOptionValue<int> RadioSize{10};
  TOptionValue<TColor> Color{clBlack};
  TOptionValue<TColor> CommentColor{clRed};
  TOptionValue<int> ProgressMarginX{2};
  TOptionValue<int> ProgressMarginY{2};
  TOptionValue<bool> ProgressXP{false};
  TColor ProgressBorderColor = clGray;
  TOptionValue<bool> FlatButton{false};
  TOptionValue<bool> NoDisabledButtonLook{false};
  TOptionValue<bool> NoDisabledCheckRadioLook{false};
  bool FixedDropDownButton = false;
  TBitmap CheckedGlyph;
  TBitmap UnCheckedGlyph;
  TBitmap RadioOnGlyph;
  TBitmap RadioOffGlyph;
  TOptionValue<TColor> FixedGradientHoverFrom{clNone};
  TOptionValue<TColor> FixedGradientHoverTo{clNone};
  TOptionValue<TColor> FixedGradientHoverMirrorFrom{clNone};
  TOptionValue<TColor> FixedGradientHoverMirrorTo{clNone};
  TOptionValue<TColor> FixedGradientHoverBorder{clNone};
  TOptionValue<TColor> FixedGradientDownFrom{clNone};
  TOptionValue<TColor> FixedGradientDownTo{clNone};
  TOptionValue<TColor> FixedGradientDownMirrorFrom{clNone};
  TOptionValue<TColor> FixedGradientDownMirrorTo{clNone};
  TOptionValue<TColor> FixedGradientDownBorder{clNone};

  // Stores only: the gradient colours are not handed to the grid.
  void Assign(const TControlLook& Source);
};

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview };

// Starts hidden as fsFixedLastRow with height 0, with calculation on and hidden rows included in
// it.
struct TFloatingFooter {
  bool Visible = false;
  TFooterStyle FooterStyle = fsFixedLastRow;
  int Height = 0;
  TColor Color = clBtnFace;
  TColor BorderColor = clNone;
  int Column = 0;
  bool CalculateHiddenRows = true;
  bool EnableCalculation = true;
  // Value is a non-const reference, so the handler can replace the text for the footer cell at
  // ACol, ARow.
  std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)> OnCalcFooter;
  std::string CustomTemplate;
  bool ShowHint = false;
};

struct TSizeWhileTyping {
  bool Height = false;
  bool Width = false;
};

struct TShowModified {
  bool Enabled = false;
  TOptionValue<TColor> Color{0xFFFF};
  std::function<void()> OnChange;

  void SetColor(TColor Value);
  void Assign(const TShowModified& Source);
};

enum TColumnSizeLocation { clRegistry, clIniFile };

// Saving starts off with empty Key and Section, location clRegistry, and StretchColumn at -1.
struct TColumnSize {
  bool Save = false;
  std::string Key;
  std::string Section;
  bool Stretch = false;
  int StretchColumn = -1;
  bool SynchWithGrid = false;
  TColumnSizeLocation Location = clRegistry;
};

struct TDragDropSettings {
  bool OleAcceptText = true;
  bool OleAcceptFiles = true;
  bool OleCopyAlways = false;
  bool OleDropSource = false;
  bool OleEntireRows = false;
  bool OleInsertRows = false;
  bool OleRemoveRows = false;
  bool OleColumnDragDrop = false;
  bool OleDropRTF = false;
  bool OleDropTarget = false;

  // Cells are never shown while dragging: the switch stays off.
  bool ShowCells() const { return FShowCells; }
  void SetShowCells(bool) {}
  void Assign(const TDragDropSettings& Source);

 private:
  // Only ShowCells reads this. SetShowCells has an unnamed parameter and an empty body, so no
  // member here changes the value from false.
  bool FShowCells = false;
};

struct TDragScrollDelays {
  int InitialDelay = 1000;
  int RepeatDelay = 250;
};

struct TDragScrollMargins {
  int TopMargin = 50;
  int BottomMargin = 50;
  int LeftMargin = 50;
  int RightMargin = 50;
};

// Drag scrolling starts off, with a margin of 50 on each side and delays of 1000 and 250.
struct TDragScrollOptions {
  bool Active = false;
  TDragScrollDelays Delays;
  TDragScrollMargins Margins;
};

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

// Starts tiled at 0,0 over bcNormal cells, with Color clWindow and ColorTo clBtnFace.
struct TBackGround {
  TOptionValue<int> Top{0};
  TOptionValue<int> Left{0};
  TOptionValue<TBackGroundDisplay> Display{bdTile};
  TOptionValue<TBackGroundCells> Cells{bcNormal};
  TOptionValue<TColor> Color{clWindow};
  TOptionValue<TColor> ColorTo{clBtnFace};
  TBitmap Bitmap;
};

// Starts off, with both colours clNone and all three delays at -1.
struct TBalloonSettings {
  bool Enable = false;
  TColor TextColor = clNone;
  TColor BackgroundColor = clNone;
  int InitialDelay = -1;
  int AutoHideDelay = -1;
  int ReshowDelay = -1;
  // unsigned char limits Transparency to 0..255.
  unsigned char Transparency = 0;
  std::function<void()> OnEnableChange;

  void SetEnable(bool Value);
  // Copies colours, delays and the switch without telling the grid.
  void Assign(const TBalloonSettings& Source);
};

enum TProgressStyle { psXP, psClassic };

// Progress-bar colours; every change that differs is announced through OnChange.
class TGridProgressAppearance {
 public:
// Each use expands to a getter Name(), a setter SetName and a private field FName set to the third
// argument. The setter returns early on an equal value, so on a new object SetLevel1Perc(70) does
// nothing, while SetLevel1Perc(80) stores 80 and calls changed() once. The closing public: keeps
// the declarations that follow public.
#define PROGRESS_OPTION(T, Name, Def) \
  T Name() const {                    \
    return F##Name;                   \
  }                                   \
  void Set##Name(T Value) {           \
    if (F##Name == Value) return;     \
    F##Name = Value;                  \
    changed();                        \
  }                                   \
                                      \
 private:                             \
  T F##Name = Def;                    \
                                      \
 public:
  // On a new object Level1Perc() returns 70, Level2Perc() returns 90, Steps() returns 11 and
  // Style() returns psXP.
  PROGRESS_OPTION(TColor, CompleteColor, 0x0000FF)
  PROGRESS_OPTION(TColor, CompleteFontColor, 0xFF0000)
  PROGRESS_OPTION(TColor, UnCompleteColor, clNone)
  PROGRESS_OPTION(TColor, UnCompleteFontColor, clWindowText)
  PROGRESS_OPTION(TColor, Level0Color, 0x00FF00)
  PROGRESS_OPTION(TColor, Level0ColorTo, 0xE1FFE1)
  PROGRESS_OPTION(TColor, Level1Color, 0x00FFFF)
  PROGRESS_OPTION(TColor, Level1ColorTo, 0xCAFFFF)
  PROGRESS_OPTION(TColor, Level2Color, 0x53A9FF)
  PROGRESS_OPTION(TColor, Level2ColorTo, 0xA8D3FF)
  PROGRESS_OPTION(TColor, Level3Color, 0x0000FF)
  PROGRESS_OPTION(TColor, Level3ColorTo, 0xCACAFF)
  PROGRESS_OPTION(int, Level1Perc, 70)
  PROGRESS_OPTION(int, Level2Perc, 90)
  PROGRESS_OPTION(TColor, BorderColor, 0)
  PROGRESS_OPTION(bool, ShowBorder, false)
  PROGRESS_OPTION(bool, Stacked, false)
  PROGRESS_OPTION(bool, ShowPercentage, true)
  PROGRESS_OPTION(bool, CompletionSmooth, true)
  PROGRESS_OPTION(bool, ShowGradient, true)
  PROGRESS_OPTION(int, Steps, 11)
  PROGRESS_OPTION(TProgressStyle, Style, psXP)
#undef PROGRESS_OPTION

  std::function<void()> OnChange;
  // Copies every option and announces the change once.
  void Assign(const TGridProgressAppearance& Source);

 private:
  // Setters reach this only after storing a new value; with an empty OnChange the change is
  // silent.
  void changed() {
    if (OnChange) OnChange();
  }
};

enum TPrintPosition {
  ppNone,
  ppTopLeft,
  ppTopRight,
  ppTopCenter,
  ppBottomLeft,
  ppBottomRight,
  ppBottomCenter
};
enum TPrintBorders {
  pbNoborder,
  pbSingle,
  pbDouble,
  pbVertical,
  pbHorizontal,
  pbAround,
  pbAroundVertical,
  pbAroundHorizontal,
  pbCustom
};
enum TPrintOrientation { poPortrait, poLandscape };
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

// Kept with the form only: the grid neither prints nor writes HTML.
struct TPrintSettings {
  TFont Font;
  TFont FixedFont;
  TFont HeaderFont;
  TFont FooterFont;
  TStringList TitleLines;
  TPrintPosition Time = ppNone;
  TPrintPosition Date = ppNone;
  TPrintPosition PageNr = ppNone;
  TPrintPosition Title = ppNone;
  // DateFormat and PageNumSep start as non-empty strings, and the other texts start empty.
  std::string DateFormat = "dd/mm/yyyy";
  std::string PageNumSep = "/";
  std::string TitleText;
  std::string PagePrefix;
  std::string PageSuffix;
  std::string JobName;
  TPrintBorders Borders = pbSingle;
  TPenStyle BorderStyle = psSolid;
  // Among the switches only Centered and UseDisplayFont start on; borders start as pbSingle with a
  // solid pen, and all sizes and spacings start at 0.
  bool Centered = true;
  bool UseDisplayFont = true;
  bool RepeatFixedRows = false;
  bool RepeatFixedCols = false;
  bool UseFixedHeight = false;
  bool UseFixedWidth = false;
  bool NoAutoSize = false;
  bool NoAutoSizeRow = false;
  bool PrintGraphics = false;
  bool UseDefaultOrientation = false;
  bool FixedCellsAlways = false;
  int FooterSize = 0;
  int HeaderSize = 0;
  int LeftSize = 0;
  int RightSize = 0;
  int ColumnSpacing = 0;
  int RowSpacing = 0;
  int TitleSpacing = 0;
  int PageNumberOffset = 0;
  int MaxPagesOffset = 0;
  int FixedWidth = 0;
  int FixedHeight = 0;
  TPrintOrientation Orientation = poPortrait;
  TFitToPage FitToPage = fpNever;

  // Copies everything but the fixed-cells switch.
  void Assign(const TPrintSettings& Source);
};

// Saving of colours and fonts starts on, with border 1, width 100, spacing and padding 0 and the
// other switches off.
struct THTMLSettings {
  bool SaveColor = true;
  bool SaveFonts = true;
  int BorderSize = 1;
  int CellSpacing = 0;
  int CellPadding = 0;
  int Width = 100;
  bool XHTML = false;
  bool ConvertSpecialChars = false;
  bool AutoPreview = false;
  bool NonBreakingText = false;
  std::string FooterFile;
  std::string HeaderFile;
  std::string TableStyle;
  std::string PrefixTag;
  std::string SuffixTag;
  // Only a const view is public; the list itself is private.
  const TIntList& ColWidths() const { return FColWidths; }

  // Copies everything but the column widths.
  void Assign(const THTMLSettings& Source);

 private:
  TIntList FColWidths;
};
