#pragma once
// Drag and drop for grids: a drop target that recognises dropped text, rich text, files and grid
// columns and hands them to virtual operations, a drop source, the data object a grid offers when
// text or a column is dragged out of it, and a reader of a foreign data object's formats.
#include <memory>
#include <string>

#include "platform/ole.h"
#include "platform/sets.h"
#include "platform/strings.h"
#include "platform/sysutils.h"

// Registered as "Rich Text Format" and "Grid Column" by the first format reader.
extern UINT CF_RTF;
extern UINT CF_COL;
extern bool RTFAware;
void SetRTFAware(bool Value);
// Fills CF_RTF and CF_COL; every drag object calls it before it names a format.
void RegisterDropFormats();

enum TDropFormat { dfText, dfFile, dfCol, dfRTF };
using TDropFormats = TSet<TDropFormat>;

constexpr DWORD deNone = 0;
constexpr DWORD deCopy = 1;
constexpr DWORD deMove = 2;
constexpr DWORD deLink = 4;
constexpr DWORD deScroll = 0x80000000u;
constexpr DWORD ddGet = 1;
constexpr DWORD ddSet = 2;
constexpr DWORD tsNull = 0;
constexpr DWORD tsGlobal = 1;
constexpr DWORD tsFile = 2;
constexpr DWORD tsStream = 4;
constexpr DWORD tsStorage = 8;
constexpr DWORD tsGDI = 16;
constexpr DWORD tsMetafilePict = 32;
constexpr DWORD tsEnhMetafile = 64;

// Move when Ctrl is not held and the drag allows it; copy otherwise.
DWORD StandardEffect(DWORD Keys, DWORD DefEffect);

// Reads a foreign data object's formats.
class TEnumFormats {
 public:
  explicit TEnumFormats(IDataObject* DataObject);
  void Reset();
  bool Next();
  bool HasFormat(UINT Format);
  // The current entry's data in medium M; nullptr when it has none.
  std::unique_ptr<STGMEDIUM> Handle(DWORD M);
  std::unique_ptr<STGMEDIUM> GlobalHandle() { return Handle(TYMED_HGLOBAL); }
  bool HasText() { return HasFormat(CF_TEXT); }
  bool HasFile() { return HasFormat(CF_HDROP); }
  bool HasRTF() { return HasFormat(CF_RTF); }
  bool HasCol() { return HasFormat(CF_COL); }
  std::string Text() { return SomeText(CF_TEXT); }
  std::string RTF() { return SomeText(CF_RTF); }
  int Col() { return SomeInt(CF_COL); }
  // The dropped file names; call right after HasFile.
  bool SomeFiles(TStringList& List);
  const TStringList& Files() const { return FFiles; }

 private:
  int SomeInt(UINT Format);
  std::string SomeText(UINT Format);
  IDataObject* FDataObject;
  std::shared_ptr<IEnumFORMATETC> FEnumerator;
  FORMATETC FFormatEtc;
  bool FValid = false;
  int FCount = 0;
  TStringList FFiles;
};

class TESGDropTarget : public IDropTarget {
 public:
  bool AcceptText() const { return FAcceptText; }
  void setAcceptText(bool v) { FAcceptText = v; }
  bool AcceptFiles() const { return FAcceptFiles; }
  void setAcceptFiles(bool v) { FAcceptFiles = v; }
  bool AcceptCols() const { return FAcceptCols; }
  void setAcceptCols(bool v) { FAcceptCols = v; }
  TDropFormats DropFormats() const { return FDropFormats; }

  HRESULT DragEnter(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override;
  HRESULT DragOver(DWORD keys, TPoint pt, DWORD& effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override;

  virtual void DropText(TPoint, const std::string&) {}
  virtual void DropCol(TPoint, int) {}
  virtual void DropRTF(TPoint, const std::string&) {}
  virtual void DropFiles(TPoint, TStrings&) {}
  virtual void DragMouseMove(TPoint, bool&, TDropFormats) {}
  virtual void DragMouseEnter() {}
  virtual void DragMouseLeave() {}

 protected:
  bool FOk = false;
  bool FAcceptText = true;
  bool FAcceptFiles = true;
  bool FAcceptCols = false;
  TDropFormats FDropFormats;
};

class TESGDropSource : public IDropSource {
 public:
  HRESULT QueryContinueDrag(bool escapePressed, DWORD keys) override;
  HRESULT GiveFeedback(DWORD effect) override;
  bool NoAccept() const { return FNoAccept; }
  virtual void DragDropStop() {}
  virtual void CurrentEffect(DWORD) {}
  virtual void QueryDrag() {}

 protected:
  bool FNoAccept = false;
};

// The data of a text or column drag out of a grid.
class TSourceDataObject : public IDataObject {
 public:
  TSourceDataObject(std::string text, int col, std::string rtf)
      : textdata(std::move(text)), rtfdata(std::move(rtf)), scolidx(col) {
    RegisterDropFormats();
  }
  HRESULT GetData(const FORMATETC& fe, STGMEDIUM& medium) override;
  HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(const FORMATETC& fe) override;
  HRESULT GetCanonicalFormatEtc(const FORMATETC& in, FORMATETC& out) override;
  HRESULT SetData(const FORMATETC&, const STGMEDIUM&, bool) override { return DV_E_FORMATETC; }
  HRESULT EnumFormatEtc(DWORD direction, std::shared_ptr<IEnumFORMATETC>& out) override;
  HRESULT DAdvise() override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise() override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise() override { return OLE_E_ADVISENOTSUPPORTED; }

  std::string textdata;
  std::string rtfdata;
  int scolidx = -1;
};

// CF_TEXT, CF_UNICODETEXT, "Rich Text Format", and "Grid Column" when a column is dragged.
class TSourceEnumFormatEtc : public IEnumFORMATETC {
 public:
  explicit TSourceEnumFormatEtc(bool HasCol, ULONG Index = 0) : FIndex(Index), FHasCol(HasCol) {}
  HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override;
  HRESULT Skip(ULONG celt) override;
  HRESULT Reset() override;
  HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& out) override;

 private:
  ULONG count() const { return FHasCol ? 4 : 3; }
  ULONG FIndex;
  bool FHasCol;
};

HRESULT StartTextDoDragDrop(std::shared_ptr<TESGDropSource> DropSource, const std::string& stxt,
                            const std::string& srtf, DWORD dwOKEffects, DWORD& dwEffect);
HRESULT StartColDoDragDrop(std::shared_ptr<TESGDropSource> DropSource, int column,
                           DWORD dwOKEffects, DWORD& dwEffect);
