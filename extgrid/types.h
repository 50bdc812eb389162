// The advanced grid's own types: its error, hidden-row record, look and behaviour enums.
#pragma once

#include "gridbase/BaseGrid.h"
#include "platform/sysutils.h"

class TExtStringGrid;
class TFooterPanel;
class TBalloonTip;
class TGridSpin;
class TGridCombo;
class TExtStringGridCheck;
class TGridCheckBox;
class TGridDatePicker;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridButton;
class TGridUniEdit;
class TGridUniMemo;
class TGridUniEditBtn;
class TGridUniCombo;
class TExtRichEdit;
class TGridTransEdit;
class TEditLink;
class TControlEdit;
class TControlCombo;
class THTMLHintWindow;
class TGridDropTarget;
class TGridDropSource;
class TCustomImageList;

// The grid's own errors; the grid's state stays as it was.
class EExtGridError : public Exception {
 public:
  using Exception::Exception;
};

// The marks a row carries that the grid keeps by display row.
struct TRowMarks {
  bool Modified = false;
  bool Selected = false;  // the disjunct selection, while it is kept by display row
};

// Told of every range of cells the grid changes; its owner adds it to the grid's notifier list
// and takes it out again before it goes.
class TGridChangeNotifier {
 public:
  virtual ~TGridChangeNotifier() = default;
  virtual void CellsChanged(TRect R) { (void)R; }
};

// One hidden row: its real index, height, and its cells with their cell objects.
struct TGridItem {
  int Idx = 0;
  int Height = 0;
  TGridRowPtr Items;  // null when no cell of the row holds anything
  TRowMarks Marks;
};

enum TGridLook { glStandard, glSoft, glClassic, glTMS, glXP, glVista, glKWZ, glListView };
enum TScrollType { ssNormal, ssFlat, ssEncarta };
enum TScrollBarAlways { saNone, saVert, saHorz, saBoth };
enum TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
enum TScrollHintType { shNone, shHorizontal, shVertical, shBoth };
enum THoverFixedCells { hfNone, hfFixedRows, hfFixedColumns, hfAll };
enum TCellBorder { cbTop, cbLeft, cbRight, cbBottom };
using TCellBorders = TSet<TCellBorder>;
enum TSortStyle {
  ssAutomatic,
  ssAlphabetic,
  ssNumeric,
  ssDate,
  ssAlphaNoCase,
  ssAlphaCase,
  ssShortDateEU,
  ssShortDateUS,
  ssCustom,
  ssFinancial,
  ssAnsiAlphaCase,
  ssAnsiAlphaNoCase,
  ssRaw,
  ssHTML,
  ssImages,
  ssCheckBox,
  ssUnicode,
  ssAlphaNumeric,
  ssAlphaNumericNoCase
};
enum TSearchAction { saFindFirst, saFindPrevious, saFindNext };
enum TGridExportState { esExportStart, esExportNewRow, esExportDone, esExportSelRow, esExportFail };
enum TGridImportState { isImportStart, isImportNewRow, isImportDone, isImportSelRow };

// Where a control stands in its parent's client area.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
