#pragma once
// Drag and drop in the shape of the Windows OLE interfaces, on Qt's drag and drop: a data object
// offers numbered formats as blocks of bytes, a drop target registered for a window hears a drag
// enter, move over, leave and drop, and a drop source is asked how a drag it started goes on.
// Objects are shared (std::shared_ptr) where Windows counts references.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/hresult.h"
#include "platform/messages.h"

class QMimeData;
class QWidget;

using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
constexpr HRESULT DRAGDROP_S_DROP = 0x40100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x40101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x40102;
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD DATADIR_GET = 1;
constexpr DWORD DATADIR_SET = 2;
constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;

struct FORMATETC {
  UINT cfFormat = 0;
  void* ptd = nullptr;
  DWORD dwAspect = DVASPECT_CONTENT;
  int lindex = -1;
  DWORD tymed = TYMED_HGLOBAL;
};

// A medium is one block of memory; the receiver owns it.
struct STGMEDIUM {
  DWORD tymed = 0;
  std::string hGlobal;
};

class IEnumFORMATETC {
 public:
  virtual ~IEnumFORMATETC() = default;
  virtual HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& ppenum) = 0;
};

class IDataObject {
 public:
  virtual ~IDataObject() = default;
  virtual HRESULT GetData(const FORMATETC& fe, STGMEDIUM& medium) = 0;
  virtual HRESULT GetDataHere(const FORMATETC& fe, STGMEDIUM& medium) = 0;
  virtual HRESULT QueryGetData(const FORMATETC& fe) = 0;
  virtual HRESULT GetCanonicalFormatEtc(const FORMATETC& in, FORMATETC& out) = 0;
  virtual HRESULT SetData(const FORMATETC& fe, const STGMEDIUM& medium, bool release) = 0;
  virtual HRESULT EnumFormatEtc(DWORD direction, std::shared_ptr<IEnumFORMATETC>& ppenum) = 0;
  virtual HRESULT DAdvise() = 0;
  virtual HRESULT DUnadvise() = 0;
  virtual HRESULT EnumDAdvise() = 0;
};

class IDropTarget {
 public:
  virtual ~IDropTarget() = default;
  virtual HRESULT DragEnter(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) = 0;
  virtual HRESULT DragOver(DWORD keys, TPoint pt, DWORD& effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) = 0;
};

class IDropSource {
 public:
  virtual ~IDropSource() = default;
  virtual HRESULT QueryContinueDrag(bool escapePressed, DWORD keys) = 0;
  virtual HRESULT GiveFeedback(DWORD effect) = 0;
};

// OLE start-up of the thread: S_OK the first time, S_FALSE after.
HRESULT OleInitialize(void* reserved);

// The window gets drag events for the target until revoked or destroyed.
HRESULT RegisterDragDrop(QWidget* window, std::shared_ptr<IDropTarget> target);
HRESULT RevokeDragDrop(QWidget* window);

// Runs the drag loop with the data offered by the data object; answers DRAGDROP_S_DROP or
// DRAGDROP_S_CANCEL and the effect the target chose.
HRESULT DoDragDrop(std::shared_ptr<IDataObject> data, std::shared_ptr<IDropSource> source,
                   DWORD okEffects, DWORD* effect);

// What the drag loop is: Qt's own by default; tests put a scripted loop in its place. The loop
// gets the data as Qt carries it and answers the effect chosen (DROPEFFECT_NONE: cancelled).
using TDragLoop = std::function<DWORD(const QMimeData& data, DWORD okEffects, IDropSource& source)>;
TDragLoop SetDragLoop(TDragLoop loop);

// The formats of a data object as Qt carries them, and a data object over what Qt carries (text as
// CF_TEXT and CF_UNICODETEXT, registered formats by name, local files as CF_HDROP).
std::unique_ptr<QMimeData> MimeDataFromDataObject(IDataObject& data);
std::shared_ptr<IDataObject> DataObjectFromMimeData(const QMimeData& data);

// The names of a dropped-files (CF_HDROP) block, wide or 8-bit.
QStringList DropFilesOfBlock(const std::string& block);
