// The advanced grid's cell-model state: life cycle, attachments, hidden rows, structure, values,
// sizing and look (a base of TExtStringGrid, so its fields read as the grid's own).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "extgrid/attachments.h"
#include "extgrid/intlist.h"
#include "extgrid/types.h"
#include "gridbase/PictureContainer.h"
#include "platform/strings.h"

class TExtStringGridCheck;
class TPopupMenu;

// A header list of the grid: every change made to it reaches the grid, once per change; changes
// made between BeginUpdate and EndUpdate (Assign, SetText) reach it once at the end.
class THeaderList : public TStringList {
 public:
  std::function<void()> OnChange;
  // Takes another list's lines without telling of them; the grid shows them itself.
  void AssignLines(const TStrings& Value) {
    ++FSilent;
    Assign(Value);
    --FSilent;
    FPending = false;
  }

 protected:
  void Changed() override {
    if (FSilent > 0) return;
    if (UpdateCount() > 0)
      FPending = true;
    else if (OnChange)
      OnChange();
  }
  void SetUpdateState(bool updating) override {
    if (updating || !FPending) return;
    FPending = false;
    if (FSilent == 0 && OnChange) OnChange();
  }

 private:
  int FSilent = 0;
  bool FPending = false;
};

struct TExtGridModelState {
  // ---- life cycle ----
  bool FLoading = false;
  bool FLoaded = false;
  bool FDestroying = false;
  TCursor FOldCursor = crDefault;
  bool FIsWinXP = false;
  bool FIsWinVista = false;
  bool FIsComCtl6 = false;
  TIntList FOrigColSizes{-1, -1};
  int FOldSize = -1;
  int FOldLeftCol = 0;
  int FOldTopRow = 0;
  bool FEditChange = false;
  bool FEntered = false;

  // ---- attachments ----
  // Every attachment the grid made, whatever cell holds it now.
  std::unordered_map<const TCellGraphic*, std::unique_ptr<TCellGraphic>> FGraphics;
  TCellGraphic FCellGraphic;  // stands in for the row check boxes of column 0
  std::vector<bool> FRowSelect;
  std::vector<bool> FColSelect;
  int FImageWidth = 0;
  int FImageHeight = 0;
  TCustomImageList* FGridImages = nullptr;
  TPictureContainer* FPictureContainer = nullptr;
  TExtStringGridCheck* FCellChecker = nullptr;
  TPopupMenu* FFixedDropDownMenu = nullptr;
  THTMLPictureCache FImageCache;
  int FNumNodes = 0;
  int FNumCellControls = 0;
  std::vector<TGridChangeNotifier*> FNotifierList;

  // ---- hidden rows and columns ----
  std::vector<TGridItem> FGridItems;
  // The grouped column's cell of each row no header gives it back to, by the mark its row
  // carries: the rows hidden when the grid was grouped (they may stand in any group), the fixed
  // rows and the footer rows.
  struct TKeptCell {
    std::string Text;
    // The cell's property object and its attachment, held here alone while the column is away:
    // the column's removal frees what the grid still holds, and a row that goes frees its own.
    std::unique_ptr<TCellProperties> Props;
    std::unique_ptr<TCellGraphic> Graphic;
    // Hidden since before grouping: ungrouping hides it again. Showing the row clears it.
    bool StayHidden = true;
  };
  std::unordered_map<std::uint64_t, TKeptCell> FGroupKept;
  // The last mark given to a row whose grouped cell is kept; marks are never given twice, so a
  // row made after another went cannot pass for it.
  std::uint64_t FRowTagSerial = 0;
  // The mark of the one row the platform grid keeps when every row is hidden: a blank that is no
  // row of the user's, dropped when rows are shown again while nothing was written into it.
  static constexpr std::uint64_t kBlankRowTag = ~std::uint64_t{0};
  // A blank row may stand in the grid.
  bool FBlankRowShown = false;
  std::vector<bool> FVisibleCol = std::vector<bool>(513, true);
  int FNumHidden = 0;
  TIntList FIgnoreColumns{-1, -1};

  // ---- structure ----
  int FMaxRowCount = 0;
  int FMaxColCount = 0;
  int FFixedRowsMin = 0;
  int FFixedColsMin = 0;
  int FFixedFooters = 0;
  int FFixedRightCols = 0;
  int FFixedRowHeight = 22;
  TIntList FMergedColumns;
  TIntList FColumnOrder;
  TIntList FModifiedRows;
  TGridRect FOldSelection;
  bool FSelHidden = false;
  int FUpdateCount = 0;

  // ---- values ----
  THeaderList FColumnHeaders;
  THeaderList FRowHeaders;
  TStringList FLookupItems;
  bool FWordWrapEx = true;
  TVAlignment FVAlignment = vtaTop;
  unsigned FVAlign = 0;
  int FMaxEditLength = 0;
  bool FNoEditChange = false;
  TFont FFixedFont;
  TFont FActiveCellFont;

  // ---- sizing and look ----
  bool FAutoSize = false;
  bool FIntegralHeight = false;
  TScrollStyle FScrollBars = ssBoth;
  TScrollBarAlways FScrollBarAlways = saNone;
  TScrollType FScrollType = ssNormal;
  TColor FScrollColor = clNone;
  int FScrollWidth = 17;
  bool FScrollProportional = false;
  // Set while zooming changes the sizes: the proportional bars wait for the end.
  bool FScrollLock = false;
  bool FIsFlat = false;
  TGridLook FLook = glXP;
  TColor FKWZGradFrom = 0xFFFFFF;
  TColor FKWZGradTo = 0;
  TColor FKWZGradMirrorFrom = clNone;
  TColor FKWZGradMirrorTo = clNone;
  bool FFlat = false;
  bool FHovering = false;
  bool FAutoThemeAdapt = false;
};
