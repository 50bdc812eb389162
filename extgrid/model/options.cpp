// Option groups: copying one group from another, and the options that act at once when set.
#include "extgrid/ExtGrid.h"

// ---- the groups' own copying and notifications ----

void TMouseActions::SetWheelAction(TWheelAction Value) {
  // Returns early on an unchanged value, so OnChange fires only when the wheel action really
  // changes.
  if (WheelAction == Value) return;
  WheelAction = Value;
  if (OnChange) OnChange();
}

// Copies every member from Source, but keeps this group's own HotmailRowSelect, SizeFixedRow and
// OnChange. Those are saved first and written back after the whole-object copy. Assign itself
// never calls OnChange.
void TMouseActions::Assign(const TMouseActions& Source) {
  const bool hotmail = HotmailRowSelect;
  const bool sizeFixedRow = SizeFixedRow;
  // The listener is moved out before the copy and restored after it. Otherwise the copy would
  // replace it with Source's listener, or with an empty one.
  auto onChange = std::move(OnChange);
  *this = Source;
  OnChange = std::move(onChange);
  HotmailRowSelect = hotmail;
  SizeFixedRow = sizeFixedRow;
}

// As with the wheel action, OnChange fires only when the direction actually changes.
void TNavigation::SetAdvanceDirection(TAdvanceDirection Value) {
  if (AdvanceDirection == Value) return;
  AdvanceDirection = Value;
  if (OnChange) OnChange();
}

// Whole-object copy that keeps this group's own OnChange. No notification is sent, so a listener
// learns nothing of the new values.
void TNavigation::Assign(const TNavigation& Source) {
  auto onChange = std::move(OnChange);
  *this = Source;
  OnChange = std::move(onChange);
}

// Copies field by field. The four glyphs go through their own Assign rather than plain assignment.
// Members not listed here keep this object's values.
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

// Only these fields are copied. HeaderLineColor, HeaderLineWidth, SummaryLineColor and
// SummaryLineWidth, which GetCellBorder reads, keep this object's values.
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

// Copies the node look and the ExpandOne behaviour. The expand and contract glyphs are copied
// through their own Assign.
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

// A plain whole-object copy: every band setting, Active included, comes from Source.
void TBands::Assign(const TBands& Source) {
  *this = Source;
}

// Copies the listed look settings, with glyphs through their Assign. ProgressXP, FlatButton,
// NoDisabledButtonLook and NoDisabledCheckRadioLook are not listed, so they keep this object's
// values.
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

// Stores without comparing and sends no notice itself. The handler attached to Color in
// connectOptionValues forwards each store to OnChange.
void TShowModified::SetColor(TColor Value) {
  Color = Value;
}

// Only Enabled and Color are copied.
void TShowModified::Assign(const TShowModified& Source) {
  Enabled = Source.Enabled;
  Color = Source.Color;
}

// Everything comes from Source except FShowCells, which ends up true if it was true on either
// side. For example, true here and false in Source stays true.
void TDragDropSettings::Assign(const TDragDropSettings& Source) {
  const bool showCells = FShowCells;
  *this = Source;
  FShowCells = showCells || Source.FShowCells;
}

// Calls OnEnableChange on every call, including when Value equals the current setting.
void TBalloonSettings::SetEnable(bool Value) {
  Enable = Value;
  if (OnEnableChange) OnEnableChange();
}

// Enable is written directly, not through SetEnable, so OnEnableChange is not called by an Assign.
void TBalloonSettings::Assign(const TBalloonSettings& Source) {
  TextColor = Source.TextColor;
  BackgroundColor = Source.BackgroundColor;
  InitialDelay = Source.InitialDelay;
  AutoHideDelay = Source.AutoHideDelay;
  ReshowDelay = Source.ReshowDelay;
  Enable = Source.Enable;
}

// Keeps this object's own OnChange across the whole copy. It then calls changed() once, so
// listeners hear about the new appearance a single time.
void TGridProgressAppearance::Assign(const TGridProgressAppearance& Source) {
  auto onChange = std::move(OnChange);
  *this = Source;
  OnChange = std::move(onChange);
  changed();
}

// The fonts and TitleLines go through their own Assign. All other print settings are copied by
// value.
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

// Copies everything except the column widths. The widths are saved before the copy and put back,
// so this object keeps its own FColWidths.
void THTMLSettings::Assign(const THTMLSettings& Source) {
  TIntList widths = FColWidths;
  *this = Source;
  FColWidths = widths;
}

// ---- options of the grid that act at once ----

void TExtStringGrid::SetSortRow(int Value) {
  // The sort row must lie inside the fixed rows. With 2 fixed rows, 0 and 1 are accepted and 2
  // throws, leaving SortSettings.Row unchanged.
  if (Value >= FixedRows())
    throw EExtGridError("Sort row should be smaller than number of fixed rows");
  SortSettings.Row = Value;
}

// Invalidates only when the setting actually changes.
void TExtStringGrid::SetSortShow(bool Value) {
  if (SortSettings.Show == Value) return;
  SortSettings.Show = Value;
  Invalidate();
}

// Does nothing when all four colours already match. Otherwise it repaints every column's cell in
// the last fixed row; with 3 fixed rows that is row 2. With no fixed rows nothing is repainted.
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

// Sets the three disjunct-selection modes together, without repainting.
void TExtStringGrid::SetDisjunctSelect(bool Row, bool ColSel, bool Cell) {
  MouseActions.DisjunctRowSelect = Row;
  MouseActions.DisjunctColSelect = ColSel;
  MouseActions.DisjunctCellSelect = Cell;
}

// Always invalidates, even when the value is unchanged, since column 0 alignment depends on this
// flag (see GetCellAlign).
void TExtStringGrid::SetHotmailRowSelect(bool Value) {
  MouseActions.HotmailRowSelect = Value;
  Invalidate();
}

// Skips the repaint when all five values already match. Otherwise it uses Repaint rather than
// Invalidate.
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

// The lengths are stored either way, but the grid is invalidated only while bands are active.
void TExtStringGrid::SetBandLengths(int Primary, int Secondary) {
  Bands.PrimaryLength = Primary;
  Bands.SecondaryLength = Secondary;
  if (Bands.Active) Invalidate();
}

// Invalidates on every call, whether or not the value changed.
void TExtStringGrid::SetBandsActive(bool Value) {
  Bands.Active = Value;
  Invalidate();
}

void TExtStringGrid::SetFixedGradient(TColor From, TColor To, TColor MirrorFrom, TColor MirrorTo) {
  // All four colours are stored in ControlLook even when they are clNone.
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

// Invalidates on each call.
void TExtStringGrid::SetBackGroundLeft(int Value) {
  BackGround.Left = Value;
  Invalidate();
}

void TExtStringGrid::SetBackGroundTop(int Value) {
  BackGround.Top = Value;
  Invalidate();
}

// ---- the settings of the groups that act when they are stored ----

void TExtStringGrid::connectOptionValues() {
  // Each handler receives a flag telling whether the stored value differed. This one ignores the
  // flag, so it invalidates on every store.
  const auto repaint = [this](bool) { Invalidate(); };
  const auto repaintChanged = [this](bool Changed) {
    if (Changed) Invalidate();
  };
  // Unlike the other handlers, this one uses Repaint, and only for a changed value.
  const auto repaintNow = [this](bool Changed) {
    if (Changed) Repaint();
  };
  // Band colours and lengths repaint only while bands are active. Storing Active itself always
  // invalidates.
  const auto repaintBands = [this](bool) {
    if (Bands.Active) Invalidate();
  };
  // Sort header colours invalidate only the last fixed row, and only when a value changed and
  // fixed rows exist.
  const auto repaintHeader = [this](bool Changed) {
    if (Changed && FixedRows() > 0) InvalidateRow(FixedRows() - 1);
  };
  MouseActions.HotmailRowSelect.Attach(repaint);
  SortSettings.Show.Attach(repaintChanged);
  for (auto* c : {&SortSettings.HeaderColor, &SortSettings.HeaderColorTo,
                  &SortSettings.HeaderMirrorColor, &SortSettings.HeaderMirrorColorTo})
    c->Attach(repaintHeader);
  CellNode.NodeType.Attach(repaintNow);
  CellNode.NodeIndent.Attach(repaintNow);
  CellNode.ShowTree.Attach(repaintNow);
  CellNode.ShowTreeFull.Attach(repaintNow);
  CellNode.TreeColor.Attach(repaintNow);
  Bands.Active.Attach(repaint);
  Bands.PrimaryColor.Attach(repaintBands);
  Bands.SecondaryColor.Attach(repaintBands);
  Bands.PrimaryLength.Attach(repaintBands);
  Bands.SecondaryLength.Attach(repaintBands);
  TControlLook& l = ControlLook;
  // Control sizes and progress margins invalidate on every store.
  for (auto* v : {&l.CheckSize, &l.RadioSize, &l.ProgressMarginX, &l.ProgressMarginY})
    v->Attach(repaint);
  for (auto* v : {&l.DropDownAlwaysVisible, &l.SpinButtonsAlwaysVisible, &l.ProgressXP,
                  &l.FlatButton, &l.NoDisabledButtonLook, &l.NoDisabledCheckRadioLook})
    v->Attach(repaint);
  l.ControlStyle.Attach(repaint);
  l.Color.Attach(repaint);
  l.CommentColor.Attach(repaint);
  // A fixed-cell gradient colour of the look is also the grid's own (as an RGB value).
  const auto takeOver = [this](TOptionValue<TColor>& from, TColor& to) {
    // The handler keeps references to the option and to the grid's colour member, both members of
    // this grid, so they stay valid while the grid does. A clNone store leaves the grid's colour
    // untouched and sends no invalidation.
    from.Attach([this, &from, &to](bool) {
      if (from.Value() == clNone) return;
      to = ColorToRGB(from.Value());
      Invalidate();
    });
  };
  takeOver(l.FixedGradientFrom, FKWZGradFrom);
  takeOver(l.FixedGradientTo, FKWZGradTo);
  takeOver(l.FixedGradientMirrorFrom, FKWZGradMirrorFrom);
  takeOver(l.FixedGradientMirrorTo, FKWZGradMirrorTo);
  takeOver(l.FixedGradientHoverFrom, KWZGradientHoverFrom);
  takeOver(l.FixedGradientHoverTo, KWZGradientHoverTo);
  takeOver(l.FixedGradientHoverMirrorFrom, KWZGradientHoverMirrorFrom);
  takeOver(l.FixedGradientHoverMirrorTo, KWZGradientHoverMirrorTo);
  takeOver(l.FixedGradientHoverBorder, KWZGradientHoverBorder);
  takeOver(l.FixedGradientDownFrom, KWZGradientDownFrom);
  takeOver(l.FixedGradientDownTo, KWZGradientDownTo);
  takeOver(l.FixedGradientDownMirrorFrom, KWZGradientDownMirrorFrom);
  takeOver(l.FixedGradientDownMirrorTo, KWZGradientDownMirrorTo);
  takeOver(l.FixedGradientDownBorder, KWZGradientDownBorder);
  // Every store of the background repaints, the same value too.
  BackGround.Top.Attach(repaint);
  BackGround.Left.Attach(repaint);
  BackGround.Display.Attach(repaint);
  BackGround.Cells.Attach(repaint);
  BackGround.Color.Attach(repaint);
  BackGround.ColorTo.Attach(repaint);
  // Each store of the modified-cell colour, including an equal value, is forwarded to
  // ShowModified's own OnChange.
  ShowModified.Color.Attach([this](bool) {
    if (ShowModified.OnChange) ShowModified.OnChange();
  });
}
