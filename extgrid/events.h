// Event types of the advanced grid.
#pragma once

#include <functional>
#include <string>

#include "extgrid/types.h"

// ---- events ----
using TGridHintEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, std::string& hintstr)>;
using TGridWideHintEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, std::u16string& hintstr)>;
using TGridColorEvent = std::function<void(TObject* Sender, int ARow, int ACol,
                                           TGridDrawState AState, TBrush* ABrush, TFont* AFont)>;
using TGridBorderEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TPen* APen, TCellBorders& Borders)>;
using TGridAlignEvent = std::function<void(TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                                           TVAlignment& VAlign)>;
using TGridFormatEvent = std::function<void(TObject* Sender, int ACol, TSortStyle& AStyle,
                                            std::string& aPrefix, std::string& aSuffix)>;
using THasComboEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& HasComboBox)>;
using THasSpinEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, bool& HasSpinEdit)>;
using TGetEditorTypeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)>;
using TIsFixedCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsFixed)>;
using TCanEditCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& CanEdit)>;
using TIsPasswordCellEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, bool& IsPassword)>;
using TWordWrapEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& WordWrap)>;
using TGetCheckEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSearchFooterActionEvent = std::function<void(
    TObject* Sender, const std::string& Value, int ACol, int ARow, TSearchAction SearchAction)>;
using TSelectionChanged =
    std::function<void(TObject* Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TCanAddRowEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TCanInsertRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanInsert)>;
using TCellSaveLoadEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TAutoInsertRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TAutoDeleteRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCellsChangedEvent = std::function<void(TObject* Sender, TRect R)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, int ACol, bool& Allow)>;
using TRowSizeEvent = std::function<void(TObject* Sender, int ARow, bool& Allow)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, int ACol, int& AWidth)>;
using TClipboardBeforePasteEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Allow)>;
using TClipboardBeforePasteWideEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::u16string& Value, bool& Allow)>;
using TGridProgressEvent = std::function<void(TObject* Sender, short progress)>;
using TRowUpdateEvent = std::function<void(TObject* Sender, int OldRow, int NewRow)>;
