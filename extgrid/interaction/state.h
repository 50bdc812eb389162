// What the advanced grid remembers between key, mouse, focus and edit events (a base of
// TExtStringGrid, so its fields read as the grid's own).
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "extgrid/intlist.h"
#include "extgrid/types.h"

struct TExtGridInteractionState {
  TGridRect FMoveSelection;
  char FStartEditChar = 0;
  bool FForceSel = false;
  std::string FEditText;
  std::string FCellCache;
  bool FEditDisable = false;
  bool FEditing = false;
  int FOldRowSel = -1;
  bool FDisableChange = false;
  bool FEditMode = false;
  TEditorType FEditControl = edNormal;
  bool FShowEditProcess = false;
  bool FEditActive = false;
  bool FSpecialEditor = false;
  bool FValidating = false;
  bool FLastValidation = true;
  // The editor being closed was validated when the focus left it: the cell already holds the
  // text to keep.
  bool FEditLeftValidated = false;
  int FOldCol = 0;
  int FOldRow = 0;
  std::string FOldCellText;
  std::u16string FOldCellTextWide;
  std::string FNewCellText;
  int FAECol = 0;
  int FAERow = 0;
  bool FBlockFocus = false;
  bool LButFlg = false;
  bool FMouseDownMove = false;
  bool FMouseKeepDown = false;
  int FAdvanceDepth = 0;
  int FTabDepth = 0;
  // press and release
  bool FMouseDown = false;
  bool FDeselectState = false;
  bool FSelectionClick = false;
  bool FMouseResize = false;
  TGridRect FDropSelection;
  bool FSpinUpClick = false;
  bool FSpinDnClick = false;
  int Colclicked = -1;
  int Rowclicked = -1;
  int Colclickedsize = 0;
  int Rowclickedsize = 0;
  int Clickposx = 0;
  int Clickposy = 0;
  int Clickposdx = 0;
  int Clickposdy = 0;
  int Movecell = -1;
  int MoveOfsX = 0;
  int MoveOfsY = 0;
  int FMoveColInd = -1;
  int FMoveRowInd = -1;
  TPoint FPushedCellButton{-1, -1};
  int FMouseSelectStart = -1;
  int FOldKeepLeftCol = 0;
  bool FEditStart = false;
  bool FDblClk = false;
  bool ColMoveFlg = false;
  bool ColSizeFlg = false;
  int FPressRow = -1;
  // sizing a fixed column or row with the mouse; a fixed cell held down as a button
  bool FSizingFixed = false;
  bool FSizingFixedR = false;
  bool FFixedCellPushed = false;
  TRect FPushedFixedCell;
  // the date pickers report changes only once they are open
  bool FDateNotify = false;
  // the window's size at the last chained resize
  int PrevSizeX = 0;
  int PrevSizeY = 0;
  QObject* FFormWatch = nullptr;  // owned by the grid
  // focus and timer
  bool FBlockKill = false;
  int FGridTimerID = 0;
  int FTimerTicks = 0;
  bool FGridBlink = false;
  bool FPaintSkipped = false;
  QPointer<QWidget> FFocusFrom;  // the window that had the focus before the grid took it
  // wheel panning
  bool FWheelPan = false;
  TPoint FWheelPanPos;
  int FWheelAccum = 0;
  TCursor FPrevCursor = crDefault;
  int FPanCursor = 8000;       // the panning cursor of the last direction
  bool FPanMarkShown = false;  // the paint pass draws the origin mark again over the cells
  // The hold on the mouse while the wheel pans; let go before the grid's window part goes.
  std::unique_ptr<QObject> FPanGuard;
  // disjunct rows in selection order
  TIntList FSelectedRows;
  TIntList FSelectedCells;
  TGridSpin* FEditSpin = nullptr;            // owned by the grid's viewport
  TGridCombo* FEditCombo = nullptr;          // owned by the grid's viewport
  TGridCheckBox* FEditCheck = nullptr;       // owned by the grid's viewport
  TGridDatePicker* FEditDate = nullptr;      // owned by the grid's viewport
  TGridDatePicker* FEditDateTime = nullptr;  // owned by the grid's viewport
  TGridEditBtn* FEditBtn = nullptr;          // owned by the grid's viewport
  TGridUnitEditBtn* FUnitEditBtn = nullptr;  // owned by the grid's viewport
  TGridButton* FGridButton = nullptr;        // owned by the grid's viewport
  // The value a date editor opened with; an untouched editor writes nothing back.
  std::string FDateOpenText;
  // The same for the Unicode and rich editors.
  std::u16string FUniOpenText;
  std::string FRichOpenText;
  TGridUniEdit* FEditUni = nullptr;          // owned by the grid's viewport
  TGridUniMemo* FMemoUni = nullptr;          // owned by the grid's viewport
  TGridUniEditBtn* FEditBtnUni = nullptr;    // owned by the grid's viewport
  TGridUniCombo* FComboUni = nullptr;        // owned by the grid's viewport
  TExtRichEdit* FInplaceRichEdit = nullptr;  // owned by the grid's viewport
  TGridTransEdit* FEditTrans = nullptr;      // owned by the grid's viewport
  TEditLink* FEditLink = nullptr;
  QObject* FEditLinkFilter = nullptr;  // owned by the grid
  QObject* FMouseWatch = nullptr;      // owned by the grid
};
