#pragma once
// The advanced grid as a drop target for text, rich text, files and grid columns, and as the
// source of a text or column drag.
#include <memory>

#include "gridbase/EsgDD.h"

class TExtStringGrid;

// The grid unit's start-up: drag and drop must be available on this thread.
void ExtGridOleInitialize();

class TGridDropTarget : public TESGDropTarget {
 public:
  explicit TGridDropTarget(TExtStringGrid* Grid) : FGrid(Grid) {}
  void DropText(TPoint Pt, const std::string& s) override;
  void DropCol(TPoint Pt, int ColIndex) override;
  void DropRTF(TPoint Pt, const std::string& s) override;
  void DropFiles(TPoint Pt, TStrings& Files) override;
  void DragMouseMove(TPoint Pt, bool& Allow, TDropFormats DropFormats) override;
  void DragMouseLeave() override;
  // The drag ends: its scrolling stops.
  HRESULT Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override;

 private:
  void cellAt(TPoint Pt, int& ACol, int& ARow, TPoint* Client = nullptr) const;
  void hideArrows();
  TExtStringGrid* FGrid;
};

class TGridDropSource : public TESGDropSource {
 public:
  explicit TGridDropSource(TExtStringGrid* Grid) : FGrid(Grid) {}
  void CurrentEffect(DWORD Effect) override;
  void QueryDrag() override;
  DWORD LastEffect() const { return FLastEffect; }

 private:
  TExtStringGrid* FGrid;
  DWORD FLastEffect = deNone;
};
