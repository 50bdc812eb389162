// Creation, loading, assignment and destruction of the grid; the unit's start-up.
#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <exception>

#include "extgrid/ExtGrid.h"
#include "extgrid/display/FooterPanel.h"
#include "extgrid/exchange/dragdrop.h"
#include "gridbase/EsgCheck.h"
#include "gridbase/ExtObjControls.h"
#include "gridbase/themes.h"
#include "gridbase/themes_style.h"
#include "platform/clipboard.h"
#include "platform/forms.h"
#include "platform/imglist.h"
#include "platform/menus.h"

UINT CF_GRIDCELLS = 0;
UINT WM_GRIDEDITDONE = 0;
bool ComCtrlOk = false;
int crURLcursor = 8009;
std::string WideHintFontName;

namespace {
bool g_unitStarted = false;
constexpr int crHandPoint = -21;

}  // namespace

void ExtGridUnitInitialize() {
  if (g_unitStarted) return;
  g_unitStarted = true;
  // The date editors need nothing from an outside library here.
  ComCtrlOk = true;
  CF_GRIDCELLS = RegisterClipboardFormat("TExtStringGrid Cells");
  WM_GRIDEDITDONE = RegisterWindowMessage("GridEditDone");
  ExtGridOleInitialize();
}

void ExtGridUnitFinalize() {
  WideHintFontName.clear();
}

TExtStringGrid::TExtStringGrid(QWidget* AOwner) : TBaseGrid(AOwner) {
  ExtGridUnitInitialize();
  FMergedColumns.OnChange = [this](TIntList*, int, int) { MergedColumnsChanged(); };
  connectOptions();
  FFixedFont.setName("Tahoma");
  FFixedFont.setStyle(TFontStyles{fsBold});
  FActiveCellFont.setStyle(TFontStyles{fsBold});
  FKWZGradTo = ColorToRGB(clBtnFace);
  setShowSelection(true);
  SetRowCountEx(10);
  resize(400, 250);
  SetAutoSizeP(false);
  SetDefRowHeightEx(22);
  FFixedRowHeight = DefaultRowHeight();
  FScrollBars = ssBoth;
  FScrollWidth =
      QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
  FIsWinXP = ThemesActive();
  FIsWinVista = IsVista();
  FIsComCtl6 = true;
  FOldLeftCol = LeftCol();
  FOldTopRow = TopRow();
  // The arrows that mark the target of a column or row move, and the header that follows a
  // column drag; all hidden until a move shows them.
  ArwU = new TArrowWindow(this, arrUp);
  ArwD = new TArrowWindow(this, arrDown);
  ArwL = new TArrowWindow(this, arrLeft);
  ArwR = new TArrowWindow(this, arrRight);
  MoveButton = new TPopupButton(this);
  initSearchFooter();
}

void TExtStringGrid::CreateWnd() {
  if (FDestroying || !parentWidget()) return;
  if (FFooterPanel) FFooterPanel->setVisible(FloatingFooter.Visible);
  if (ColumnSize.Save) LoadColSizes();
}

TExtStringGrid::~TExtStringGrid() {
  FDestroying = true;
  // The application's focus news is written into a member of this grid; the connection would
  // live on until the grid's last base goes, after the members, while the controls freed in
  // between (a combo whose list is dropped closes it) still move the focus.
  if (qApp) QObject::disconnect(qApp, nullptr, this, nullptr);
  // The components this grid refers to no longer tell it of their end.
  watch<TCustomImageList>(FGridImages, nullptr);
  watch<TPictureContainer>(FPictureContainer, nullptr);
  watch<TExtStringGridCheck>(FCellChecker, nullptr);
  // A menu that is this grid's child goes only after this body, when the grid's part is gone.
  SetFixedDropDownMenu(nullptr);
  BalloonDone();
  // A settings file that cannot be written must not take the window down with it.
  if (ColumnSize.Save) try {
      SaveColSizes();
    } catch (const std::exception&) {
    }
  ClearTextOnly = false;
  // Hidden rows come back first, so that their cell objects are freed with the others. Nothing
  // may leave a destructor: rows that cannot come back stay where they are.
  try {
    UnHideRowList();
  } catch (const std::exception&) {
  }
  int R = RowCount();
  int C = ColCount();
  if (NumHiddenRows() == 0) {
    R = std::max(R, FMaxRowCount);
    C = std::max(C, FMaxColCount);
  }
  // The counts can exceed what the string grid holds after rows were removed beneath them.
  R = std::min(R, RowCount());
  C = std::min(C, TotalColCount());
  if (R > 0 && C > 0) ClearRect(0, 0, C - 1, R - 1);
  setCursorProp(FOldCursor);
}

void TExtStringGrid::Loaded() {
  FLoading = false;
  FOldCursor = Cursor();
  ShowColumnHeaders();
  ShowRowHeaders();
  crURLcursor = crHandPoint;
  if (FGridDropTarget) {
    FGridDropTarget->setAcceptText(DragDropSettings.OleAcceptText);
    FGridDropTarget->setAcceptFiles(DragDropSettings.OleAcceptFiles);
  }
  if (FLook == glKWZ) {
    FKWZGradFrom = 0xC0C0C0;
    FKWZGradTo = 0xFFFFFF;
    FKWZGradMirrorFrom = clNone;
    FKWZGradMirrorTo = clNone;
  }
  if (ColumnSize.Save) LoadColSizes();
  FFixedRowsMin = FixedRows();
  FFixedColsMin = FixedCols();
  MinRowHeight = DefaultRowHeight();
  MinColWidth = 10;
  FMaxRowCount = RowCount();
  FLoaded = true;
  if (Options().Contains(goAlwaysShowEditor)) {
    setOptions(Options() - goAlwaysShowEditor);
    Navigation.AlwaysEdit = true;
  }
  if (!FIsWinXP && ControlLook.ControlStyle == csTheme) ControlLook.ControlStyle = csClassic;
  if (Balloon.Enable) BalloonInit();
  SearchFooter.AutoThemeAdapt = FAutoThemeAdapt;
  UpdateScrollBars(false);
  if (FAutoThemeAdapt) ThemeAdapt();
  InitOrigColSizes();
}

void TExtStringGrid::Assign(TObject* Source) {
  auto* src = dynamic_cast<TExtStringGrid*>(Source);
  if (!src || src == this) return;
  setFont(src->Font());
  ActiveCellColor = src->ActiveCellColor;
  ActiveCellColorTo = src->ActiveCellColorTo;
  FActiveCellFont.Assign(src->FActiveCellFont);
  ActiveCellShow = src->ActiveCellShow;
  setActiveRowShow(src->ActiveRowShow());
  Align = src->Align;
  AnchorHint = src->AnchorHint;
  AutoNumAlign = src->AutoNumAlign;
  FAutoSize = src->FAutoSize;
  FAutoThemeAdapt = src->FAutoThemeAdapt;
  // The hotmail row check box and fixed-row sizing are the grid's own choice.
  MouseActions.Assign(src->MouseActions);
  Navigation.Assign(src->Navigation);
  Grouping.Assign(src->Grouping);
  PrintSettings.Assign(src->PrintSettings);
  Filter.Assign(src->Filter);
  HTMLSettings.Assign(src->HTMLSettings);
  SearchFooter = src->SearchFooter;
  Bands.Assign(src->Bands);
  CellNode.Assign(src->CellNode);
  SortSettings.Assign(src->SortSettings);
  DragScrollOptions = src->DragScrollOptions;
  DragDropSettings.Assign(src->DragDropSettings);
  ProgressAppearance.Assign(src->ProgressAppearance);
  FixedRowAlways = src->FixedRowAlways;
  SetColCountEx(src->ColCount());
  SetRowCountEx(src->RowCount());
  SetFixedRowsEx(src->FixedRows());
  SetFixedColsEx(src->FixedCols());
  setDefaultColWidth(src->DefaultColWidth());
  SetDefRowHeightEx(src->DefaultRowHeight());
  SetFixedRowHeight(src->GetFixedRowHeight());
  SetFixedColWidth(src->GetFixedColWidth());
  setOptions(src->Options());
  for (int c = 0; c < ColCount(); ++c) setColWidths(c, src->ColWidths(c));
  FColumnHeaders.AssignLines(src->FColumnHeaders);
  for (int r = 0; r < RowCount(); ++r) setRowHeights(r, src->RowHeights(r));
  FScrollProportional = src->FScrollProportional;
  ScrollSynch = src->ScrollSynch;
  FScrollWidth = src->FScrollWidth;
  ScrollHints = src->ScrollHints;
  FScrollBarAlways = src->FScrollBarAlways;
  SetScrollBarsEx(src->FScrollBars);
  SetScrollColor(src->FScrollColor);
  SetScrollType(src->FScrollType);
  SetScrollWidth(src->FScrollWidth);
  AssignCells(Source);
}

void TExtStringGrid::AssignCells(TObject* Source) {
  auto* src = dynamic_cast<TExtStringGrid*>(Source);
  if (!src || src == this) return;
  if (ColCount() < src->ColCount()) SetColCountEx(src->ColCount());
  if (RowCount() < src->RowCount()) SetRowCountEx(src->RowCount());
  for (int c = 0; c < src->ColCount(); ++c) {
    setColWidths(c, src->ColWidths(c));
    for (int r = 0; r < src->RowCount(); ++r) setGridCells(c, r, src->GridCells(c, r));
  }
}

// The option groups tell the grid of the changes that act at once.
void TExtStringGrid::connectOptions() {
  Navigation.OnChange = [this] { OnNavigationChanged(); };
  MouseActions.OnChange = [this] { OnMouseActionsChanged(); };
  ProgressAppearance.OnChange = [this] { Invalidate(); };
  Balloon.OnEnableChange = [this] { BalloonChange(); };
  ShowModified.OnChange = [this] { ModifiedChanged(); };
  FFixedFont.OnChange = [this](TObject*) { Invalidate(); };
  FActiveCellFont.OnChange = [this](TObject*) { Invalidate(); };
  FColumnHeaders.OnChange = [this] { ColHeaderChanged(); };
  FRowHeaders.OnChange = [this] { RowHeaderChanged(); };
  connectOptionValues();
}

TForm* TExtStringGrid::GetParentForm(QWidget* Control) {
  for (QWidget* w = Control; w; w = w->parentWidget())
    if (auto* form = dynamic_cast<TForm*>(w)) return form;
  return nullptr;
}

void TExtStringGrid::InitOrigColSizes() {
  FOrigColSizes.Clear();
  for (int c = 0; c < ColCount(); ++c) FOrigColSizes.Add(ColWidths(c));
  FOldSize = Width();
}

int TExtStringGrid::GetVersionNr() {
  return 0x04000301;
}

std::string TExtStringGrid::GetVersionString() {
  const unsigned v = static_cast<unsigned>(GetVersionNr());
  return IntToStr(v >> 24) + "." + IntToStr((v >> 16) & 0xFF) + "." + IntToStr((v >> 8) & 0xFF) +
         "." + IntToStr(v & 0xFF) + " Mar, 2008";
}

std::string TExtStringGrid::Version() const {
  const unsigned v = static_cast<unsigned>(const_cast<TExtStringGrid*>(this)->GetVersionNr());
  return IntToStr(v >> 24) + "." + IntToStr((v >> 16) & 0xFF) + "." + IntToStr((v >> 8) & 0xFF) +
         "." + IntToStr(v & 0xFF);
}

void TExtStringGrid::SetCursorEx(TCursor c) {
  setCursorProp(c);
  FOldCursor = c;
}

void TExtStringGrid::WMSize(TMessage& Msg) {
  TBaseGrid::WMSize(Msg);
  Resize();
}

void TExtStringGrid::Resize() {
  if (OnResize) OnResize(this);
  if ((BackGround.Display == bdGradientHorz || BackGround.Display == bdGradientVert) &&
      BackGround.ColorTo != clNone)
    Invalidate();
  UpdateScrollBars(false);
  CellControlsUpdate();
}

void TExtStringGrid::Invalidate() {
  if (FEditChange) {
    FEditChange = false;
    return;
  }
  TBaseGrid::Invalidate();
  if (!FLoading && FloatingFooter.Visible) UpdateFooter();
}

void TExtStringGrid::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != opRemove) return;
  if (AComponent == FGridImages) {
    FGridImages = nullptr;
    SetGridImages(nullptr);
  }
  if (AComponent == FPictureContainer) FPictureContainer = nullptr;
  if (AComponent == FCellChecker) FCellChecker = nullptr;
  if (AComponent == FFixedDropDownMenu) FFixedDropDownMenu = nullptr;
}

// A component this grid refers to tells it of its end.
template <class T>
void TExtStringGrid::watch(T*& Field, T* Value) {
  if (Field == Value) return;
  if (Field) Field->FreeNotifier.RemoveFreeNotification(this);
  Field = Value;
  if (Value)
    Value->FreeNotifier.FreeNotification(this, [this, Value] { Notification(Value, opRemove); });
}

template void TExtStringGrid::watch(TCustomImageList*& Field, TCustomImageList* Value);

void TExtStringGrid::SetPictureContainer(TPictureContainer* Value) {
  watch(FPictureContainer, Value);
  Invalidate();
}

void TExtStringGrid::SetCellChecker(TExtStringGridCheck* Value) {
  watch(FCellChecker, Value);
}

void TExtStringGrid::SetFixedDropDownMenu(TPopupMenu* Value) {
  if (FFixedDropDownMenu == Value) return;
  if (FFixedDropDownMenu) QObject::disconnect(FFixedDropDownMenu, nullptr, this, nullptr);
  FFixedDropDownMenu = Value;
  if (Value)
    QObject::connect(Value, &QObject::destroyed, this,
                     [this, Value] { Notification(Value, opRemove); });
}
