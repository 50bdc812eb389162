#pragma once
// Types of the grid's finding, sorting and filtering, and the state the grid keeps for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extgrid/intlist.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/graphics.h"
#include "platform/sets.h"

// ---- finding ----
enum TFindParameters : std::uint8_t {
  fnMatchCase,
  fnMatchFull,
  fnMatchRegular,
  fnDirectionLeftRight,
  fnMatchStart,
  fnFindInCurrentRow,
  fnFindInCurrentCol,
  fnIncludeFixed,
  fnAutoGoto,
  fnIgnoreHTMLTags,
  fnBackward,
  fnIncludeHiddenColumns,
  fnFindInPresetCol,
  fnFindInPresetRow,
  fnSelectedCells,
  fnIncludeHiddenRows
};
using TFindParams = TSet<TFindParameters>;

// ---- sorting ----
// ---- filtering ----
enum TFilterCells : std::uint8_t { fcVirtual, fcNormal, fcStripHTML, fcCalculated };
enum TFilterOperation : std::uint8_t { foSHORT, foNONE, foAND, foXOR, foOR };

// One condition on one column, joined to the result of the conditions before it.
class TFilterData : public TObject {
 public:
  std::int16_t Column = 0;
  std::string Condition;
  bool CaseSensitive = true;
  std::string Suffix;
  std::string Prefix;
  TFilterOperation Operation = foSHORT;
  TFilterCells Data = fcVirtual;
  // Copies everything from another condition; anything else is ignored.
  void Assign(const TObject* Source);
};

// The grid's conditions, in the order they are tested.
class TFilter {
 public:
  explicit TFilter(TObject* Owner = nullptr) : owner_(Owner) {}
  int Count() const { return static_cast<int>(items_.size()); }
  TFilterData* Items(int i) const { return items_.at(static_cast<size_t>(i)).get(); }
  TFilterData* Add() {
    items_.push_back(std::make_unique<TFilterData>());
    return items_.back().get();
  }
  void Delete(int i) { items_.erase(items_.begin() + i); }
  void Clear() { items_.clear(); }
  // Takes a copy of every condition of another filter.
  void Assign(const TFilter& Source) {
    if (&Source == this) return;
    items_.clear();
    for (const auto& fd : Source.items_) Add()->Assign(fd.get());
  }
  TObject* GetOwner() const { return owner_; }

 private:
  TObject* owner_;
  std::vector<std::unique_ptr<TFilterData>> items_;
};

using TCustomCompareEvent = std::function<void(TObject* Sender, const std::string& Str1,
                                               const std::string& Str2, int& Res)>;
using TRawCompareEvent =
    std::function<void(TObject* Sender, int ACol, int Row1, int Row2, int& Res)>;
using TFilterEvent = std::function<void(TObject* Sender, int ARow, bool& Allow)>;
using TFilterProgress = std::function<void(TObject* Sender, std::int16_t Progress)>;
using TSearchEditChangeEvent =
    std::function<void(TObject* Sender, const std::string& Value, bool& DefaultSearch)>;

// What the grid keeps for finding, sorting and filtering.
struct TGridSearchState {
  // finding
  TFindParams FFindParams;
  std::string SearchCache;
  TPoint SearchCell{-1, -1};
  int FindCol = 0;
  int FindRow = 0;
  bool FFindBusy = false;
  bool FindBusy() const { return FFindBusy; }

  // sorting
  TIntList FSortRowXRef;
  TIntList FUnSortRowXRef;
  int SortDir = 1;
  int SortRow = -1;
  int Compares = 0;
  int Swaps = 0;
  TCustomCompareEvent OnCustomCompare;
  TRawCompareEvent OnRawCompare;

  // filtering
  TFilter Filter;
  bool FFilterActive = false;
  int FFilterFixedRows = 0;
  TFilterEvent OnCustomFilter;
  TFilterProgress OnFilterProgress;

  // search footer
  TSearchEditChangeEvent OnSearchEditChange;
  TNotifyEvent OnSearchFooterClose;
};
