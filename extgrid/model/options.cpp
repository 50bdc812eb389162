// Option groups: copying one group from another, and the options that act at once when set.
#include "extgrid/ExtGrid.h"

// ---- the groups' own copying and notifications ----

void TMouseActions::SetWheelAction(TWheelAction Value) {
  if (WheelAction == Value) return;
  WheelAction = Value;
  if (OnChange) OnChange();
}

void TMouseActions::Assign(const TMouseActions& Source) {
  const bool hotmail = HotmailRowSelect;
  const bool sizeFixedRow = SizeFixedRow;
  auto onChange = std::move(OnChange);
  *this = Source;
  OnChange = std::move(onChange);
  HotmailRowSelect = hotmail;
  SizeFixedRow = sizeFixedRow;
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection Value) {
  if (AdvanceDirection == Value) return;
  AdvanceDirection = Value;
  if (OnChange) OnChange();
}

void TNavigation::Assign(const TNavigation& Source) {
  auto onChange = std::move(OnChange);
  *this = Source;
  OnChange = std::move(onChange);
}

void TSortSettings::Assign(const TSortSettings& Source) {
  Show = Source.Show;
  IndexShow = Source.IndexShow;
  SingleColumn = Source.SingleColumn;
  IgnoreBlanks = Source.IgnoreBlanks;
  NormalCellsOnly = Source.NormalCellsOnly;
  FixedCols = Source.FixedCols;
  AutoColumnMerge = Source.AutoColumnMerge;
  UndoSort = Source.UndoSort;
  Full = Source.Full;
  AutoFormat = Source.AutoFormat;
  AutoSortForGrouping = Source.AutoSortForGrouping;
  BlankPos = Source.BlankPos;
  Direction = Source.Direction;
  InitSortDirection = Source.InitSortDirection;
  Column = Source.Column;
  Row = Source.Row;
  IndexColor = Source.IndexColor;
  UpGlyph.Assign(Source.UpGlyph);
  DownGlyph.Assign(Source.DownGlyph);
  IndexUpGlyph.Assign(Source.IndexUpGlyph);
  IndexDownGlyph.Assign(Source.IndexDownGlyph);
  HeaderColor = Source.HeaderColor;
  HeaderColorTo = Source.HeaderColorTo;
  HeaderMirrorColor = Source.HeaderMirrorColor;
  HeaderMirrorColorTo = Source.HeaderMirrorColorTo;
}

void TGrouping::Assign(const TGrouping& Source) {
  GroupCountFormat = Source.GroupCountFormat;
  HeaderColor = Source.HeaderColor;
  HeaderColorTo = Source.HeaderColorTo;
  HeaderTextColor = Source.HeaderTextColor;
  SummaryColor = Source.SummaryColor;
  SummaryColorTo = Source.SummaryColorTo;
  SummaryTextColor = Source.SummaryTextColor;
  HeaderUnderline = Source.HeaderUnderline;
  MergeHeader = Source.MergeHeader;
  MergeSummary = Source.MergeSummary;
  ShowGroupCount = Source.ShowGroupCount;
  SummaryLine = Source.SummaryLine;
}

void TCellNode::Assign(const TCellNode& Source) {
  Color = Source.Color;
  ExpandOne = Source.ExpandOne;
  NodeType = Source.NodeType;
  NodeColor = Source.NodeColor;
  NodeIndent = Source.NodeIndent;
  ExpandGlyph.Assign(Source.ExpandGlyph);
  ContractGlyph.Assign(Source.ContractGlyph);
  ShowTree = Source.ShowTree;
  ShowTreeFull = Source.ShowTreeFull;
  TreeColor = Source.TreeColor;
}

void TBands::Assign(const TBands& Source) {
  *this = Source;
}

void TControlLook::Assign(const TControlLook& Source) {
  CheckSize = Source.CheckSize;
  RadioSize = Source.RadioSize;
  ControlStyle = Source.ControlStyle;
  CheckedGlyph.Assign(Source.CheckedGlyph);
  UnCheckedGlyph.Assign(Source.UnCheckedGlyph);
  RadioOnGlyph.Assign(Source.RadioOnGlyph);
  RadioOffGlyph.Assign(Source.RadioOffGlyph);
  ProgressMarginX = Source.ProgressMarginX;
  ProgressMarginY = Source.ProgressMarginY;
  CommentColor = Source.CommentColor;
  Color = Source.Color;
  ProgressBorderColor = Source.ProgressBorderColor;
  CheckAlwaysActive = Source.CheckAlwaysActive;
  RadioAlwaysActive = Source.RadioAlwaysActive;
  FixedGradientFrom = Source.FixedGradientFrom;
  FixedGradientTo = Source.FixedGradientTo;
  FixedGradientMirrorFrom = Source.FixedGradientMirrorFrom;
  FixedGradientMirrorTo = Source.FixedGradientMirrorTo;
  FixedGradientHoverFrom = Source.FixedGradientHoverFrom;
  FixedGradientHoverTo = Source.FixedGradientHoverTo;
  FixedGradientHoverMirrorFrom = Source.FixedGradientHoverMirrorFrom;
  FixedGradientHoverMirrorTo = Source.FixedGradientHoverMirrorTo;
  FixedGradientHoverBorder = Source.FixedGradientHoverBorder;
  FixedGradientDownFrom = Source.FixedGradientDownFrom;
  FixedGradientDownTo = Source.FixedGradientDownTo;
  FixedGradientDownMirrorFrom = Source.FixedGradientDownMirrorFrom;
  FixedGradientDownMirrorTo = Source.FixedGradientDownMirrorTo;
  FixedGradientDownBorder = Source.FixedGradientDownBorder;
  DropDownAlwaysVisible = Source.DropDownAlwaysVisible;
  SpinButtonsAlwaysVisible = Source.SpinButtonsAlwaysVisible;
}

void TShowModified::SetColor(TColor Value) {
  Color = Value;
  if (OnChange) OnChange();
}

void TShowModified::Assign(const TShowModified& Source) {
  Enabled = Source.Enabled;
  Color = Source.Color;
}

void TDragDropSettings::Assign(const TDragDropSettings& Source) {
  const bool showCells = FShowCells;
  *this = Source;
  FShowCells = showCells || Source.FShowCells;
}

void TBalloonSettings::SetEnable(bool Value) {
  Enable = Value;
  if (OnEnableChange) OnEnableChange();
}

void TBalloonSettings::Assign(const TBalloonSettings& Source) {
  TextColor = Source.TextColor;
  BackgroundColor = Source.BackgroundColor;
  InitialDelay = Source.InitialDelay;
  AutoHideDelay = Source.AutoHideDelay;
  ReshowDelay = Source.ReshowDelay;
  Enable = Source.Enable;
}

void TGridProgressAppearance::Assign(const TGridProgressAppearance& Source) {
  auto onChange = std::move(OnChange);
  *this = Source;
  OnChange = std::move(onChange);
  changed();
}

void TPrintSettings::Assign(const TPrintSettings& Source) {
  Font.Assign(Source.Font);
  FixedFont.Assign(Source.FixedFont);
  HeaderFont.Assign(Source.HeaderFont);
  FooterFont.Assign(Source.FooterFont);
  TitleLines.Assign(Source.TitleLines);
  Time = Source.Time;
  Date = Source.Date;
  PageNr = Source.PageNr;
  Title = Source.Title;
  DateFormat = Source.DateFormat;
  PageNumSep = Source.PageNumSep;
  TitleText = Source.TitleText;
  PagePrefix = Source.PagePrefix;
  PageSuffix = Source.PageSuffix;
  JobName = Source.JobName;
  Borders = Source.Borders;
  BorderStyle = Source.BorderStyle;
  Centered = Source.Centered;
  UseDisplayFont = Source.UseDisplayFont;
  RepeatFixedRows = Source.RepeatFixedRows;
  RepeatFixedCols = Source.RepeatFixedCols;
  UseFixedHeight = Source.UseFixedHeight;
  UseFixedWidth = Source.UseFixedWidth;
  NoAutoSize = Source.NoAutoSize;
  NoAutoSizeRow = Source.NoAutoSizeRow;
  PrintGraphics = Source.PrintGraphics;
  UseDefaultOrientation = Source.UseDefaultOrientation;
  FooterSize = Source.FooterSize;
  HeaderSize = Source.HeaderSize;
  LeftSize = Source.LeftSize;
  RightSize = Source.RightSize;
  ColumnSpacing = Source.ColumnSpacing;
  RowSpacing = Source.RowSpacing;
  TitleSpacing = Source.TitleSpacing;
  PageNumberOffset = Source.PageNumberOffset;
  MaxPagesOffset = Source.MaxPagesOffset;
  FixedWidth = Source.FixedWidth;
  FixedHeight = Source.FixedHeight;
  Orientation = Source.Orientation;
  FitToPage = Source.FitToPage;
}

void THTMLSettings::Assign(const THTMLSettings& Source) {
  TIntList widths = FColWidths;
  *this = Source;
  FColWidths = widths;
}

// ---- options of the grid that act at once ----

void TExtStringGrid::SetSortRow(int Value) {
  if (Value >= FixedRows())
    throw EExtGridError("Sort row should be smaller than number of fixed rows");
  SortSettings.Row = Value;
}

void TExtStringGrid::SetSortShow(bool Value) {
  if (SortSettings.Show == Value) return;
  SortSettings.Show = Value;
  Invalidate();
}

void TExtStringGrid::SetSortHeaderColors(TColor From, TColor To, TColor MirrorFrom,
                                         TColor MirrorTo) {
  TSortSettings& s = SortSettings;
  if (s.HeaderColor == From && s.HeaderColorTo == To && s.HeaderMirrorColor == MirrorFrom &&
      s.HeaderMirrorColorTo == MirrorTo)
    return;
  s.HeaderColor = From;
  s.HeaderColorTo = To;
  s.HeaderMirrorColor = MirrorFrom;
  s.HeaderMirrorColorTo = MirrorTo;
  if (FixedRows() > 0)
    for (int c = 0; c < ColCount(); ++c) RepaintCell(c, FixedRows() - 1);
}

void TExtStringGrid::SetDisjunctSelect(bool Row, bool ColSel, bool Cell) {
  MouseActions.DisjunctRowSelect = Row;
  MouseActions.DisjunctColSelect = ColSel;
  MouseActions.DisjunctCellSelect = Cell;
}

void TExtStringGrid::SetHotmailRowSelect(bool Value) {
  MouseActions.HotmailRowSelect = Value;
  Invalidate();
}

void TExtStringGrid::SetNodeLook(TNodeType NodeType, int NodeIndent, bool ShowTree,
                                 bool ShowTreeFull, TColor TreeColor) {
  TCellNode& n = CellNode;
  if (n.NodeType == NodeType && n.NodeIndent == NodeIndent && n.ShowTree == ShowTree &&
      n.ShowTreeFull == ShowTreeFull && n.TreeColor == TreeColor)
    return;
  n.NodeType = NodeType;
  n.NodeIndent = NodeIndent;
  n.ShowTree = ShowTree;
  n.ShowTreeFull = ShowTreeFull;
  n.TreeColor = TreeColor;
  Repaint();
}

void TExtStringGrid::SetBandLengths(int Primary, int Secondary) {
  Bands.PrimaryLength = Primary;
  Bands.SecondaryLength = Secondary;
  if (Bands.Active) Invalidate();
}

void TExtStringGrid::SetBandsActive(bool Value) {
  Bands.Active = Value;
  Invalidate();
}

void TExtStringGrid::SetFixedGradient(TColor From, TColor To, TColor MirrorFrom, TColor MirrorTo) {
  ControlLook.FixedGradientFrom = From;
  ControlLook.FixedGradientTo = To;
  ControlLook.FixedGradientMirrorFrom = MirrorFrom;
  ControlLook.FixedGradientMirrorTo = MirrorTo;
  // clNone leaves the grid's own gradient as it was.
  if (From != clNone) SetKWZGradFrom(From);
  if (To != clNone) SetKWZGradTo(To);
  if (MirrorFrom != clNone) SetKWZGradMirrorFrom(MirrorFrom);
  if (MirrorTo != clNone) SetKWZGradMirrorTo(MirrorTo);
}

void TExtStringGrid::SetBackGroundLeft(int Value) {
  BackGround.Left = Value;
  Invalidate();
}

void TExtStringGrid::SetBackGroundTop(int Value) {
  BackGround.Top = Value;
  Invalidate();
}
