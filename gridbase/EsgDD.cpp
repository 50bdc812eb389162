/*
 * Drag and drop for the grid over the platform's data-object interface. As a drop target, it reads
 * the offered formats through TEnumFormats, decides on entering whether any accepted format is
 * present, and hands the content to the drop handlers. As a source, TSourceDataObject offers a
 * text (with optional rich text) or a column index. CF_RTF and CF_COL are shared registered format
 * ids that stay 0 until RegisterDropFormats runs; the enumerator constructor and every drag start
 * call it. RTFAware switches the rich-text format on for both sides.
 */
#include "gridbase/EsgDD.h"

#include <QString>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/wndproc.h"

// While 0, QueryGetData refuses the format.
UINT CF_RTF = 0;
UINT CF_COL = 0;
bool RTFAware = false;

void SetRTFAware(bool Value) {
  RTFAware = Value;
}

void RegisterDropFormats() {
  CF_RTF = RegisterClipboardFormat("Rich Text Format");
  CF_COL = RegisterClipboardFormat("Grid Column");
}

DWORD StandardEffect(DWORD Keys, DWORD DefEffect) {
  // For example, a default of deMove|deCopy without Control held gives deMove; with Control held
  // it gives deCopy.
  if (!(Keys & MK_CONTROL) && (DefEffect & deMove)) return deMove;
  return deCopy;
}

// ---- TEnumFormats ----

TEnumFormats::TEnumFormats(IDataObject* DataObject) : FDataObject(DataObject) {
  // Throws when there is no data object or no enumerator can be obtained.
  if (!FDataObject || FDataObject->EnumFormatEtc(DATADIR_GET, FEnumerator) != S_OK || !FEnumerator)
    throw EAssertionFailed("Cannot get the format enumerator (EsgDD, line 281)");
  Reset();
  RegisterDropFormats();
}

void TEnumFormats::Reset() {
  FValid = false;
  FCount = 0;
  FEnumerator->Reset();
}

bool TEnumFormats::Next() {
  // FCount also counts the call that finds no further format.
  ++FCount;
  ULONG got = 0;
  FEnumerator->Next(1, &FFormatEtc, &got);
  // FValid tells Handle that FFormatEtc holds a current format.
  FValid = got == 1;
  return FValid;
}

bool TEnumFormats::HasFormat(UINT Format) {
  // The enumeration restarts and stays on the matching format, so a following GlobalHandle reads
  // that format's data.
  Reset();
  while (Next())
    if (FFormatEtc.cfFormat == Format) return true;
  return false;
}

std::unique_ptr<STGMEDIUM> TEnumFormats::Handle(DWORD M) {
  // The medium is requested only when the current format lists M among its media.
  if (!FValid || !(FFormatEtc.tymed & M)) return nullptr;
  FORMATETC fe = FFormatEtc;
  fe.tymed = M;
  auto medium = std::make_unique<STGMEDIUM>();
  if (FDataObject->GetData(fe, *medium) != S_OK) return nullptr;
  return medium;
}

int TEnumFormats::SomeInt(UINT Format) {
  if (!HasFormat(Format)) return -1;
  auto m = GlobalHandle();
  // A block shorter than 4 bytes reads as -1, the same as a missing format.
  if (!m || m->hGlobal.size() < 4) return -1;
  const std::string& b = m->hGlobal;
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
  return static_cast<int>(v);
}

std::string TEnumFormats::SomeText(UINT Format) {
  if (!HasFormat(Format)) return "";
  auto m = GlobalHandle();
  if (!m) return "";
  const std::string& b = m->hGlobal;
  // The text runs up to the first NUL, or is the whole block if there is none.
  return b.substr(0, b.find('\0'));
}

bool TEnumFormats::SomeFiles(TStringList& List) {
  List.Clear();
  // Reads the current format without searching for it, so it relies on a HasFile call made just
  // before.
  auto m = GlobalHandle();
  if (!m) return false;
  for (const QString& f : DropFilesOfBlock(m->hGlobal)) List.Add(fromQ(f));
  return List.Count() > 0;
}

// ---- TESGDropTarget ----

namespace {

TDropFormats formatsOf(TEnumFormats& f, bool& hasText, bool& hasFile, bool& hasRTF, bool& hasCol) {
  hasText = f.HasText();
  hasFile = f.HasFile();
  hasRTF = f.HasRTF();
  hasCol = f.HasCol();
  TDropFormats d;
  if (hasText) d += dfText;
  if (hasFile) d += dfFile;
  if (hasRTF) d += dfRTF;
  if (hasCol) d += dfCol;
  return d;
}

}  // namespace

HRESULT TESGDropTarget::DragEnter(IDataObject* data, DWORD keys, TPoint, DWORD& effect) {
  TEnumFormats f(data);
  bool text = false, file = false, rtf = false, col = false;
  FDropFormats = formatsOf(f, text, file, rtf, col);
  // Rich text counts only when RTFAware is set and text is accepted.
  FOk = (text && FAcceptText) || (file && FAcceptFiles) || (rtf && RTFAware && FAcceptText) ||
        (col && FAcceptCols);
  // FOk is decided once on entering and reused by DragOver and Drop.
  effect = FOk ? StandardEffect(keys, effect) : deNone;
  DragMouseEnter();
  return S_OK;
}

HRESULT TESGDropTarget::DragOver(DWORD keys, TPoint pt, DWORD& effect) {
  effect = FOk ? StandardEffect(keys, effect) : deNone;
  bool Allow = effect != deNone;
  // DragMouseMove may clear Allow to refuse this position.
  DragMouseMove(pt, Allow, FDropFormats);
  if (!Allow) effect = deNone;
  return S_OK;
}

HRESULT TESGDropTarget::DragLeave() {
  DragMouseLeave();
  return S_OK;
}

HRESULT TESGDropTarget::Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) {
  if (!FOk) {
    effect = deNone;
    return S_OK;
  }
  TEnumFormats f(data);
  // A column drop excludes text and files. Otherwise rich text wins over plain text, and files are
  // delivered as well.
  if (f.HasCol()) {
    DropCol(pt, f.Col());
  } else {
    if (f.HasRTF() && RTFAware)
      DropRTF(pt, f.RTF());
    else if (f.HasText())
      DropText(pt, f.Text());
    if (f.HasFile()) {
      TStringList files;
      f.SomeFiles(files);
      DropFiles(pt, files);
    }
  }
  // The reported effect is worked out again from the keys held at the drop.
  effect = StandardEffect(keys, effect);
  return S_OK;
}

// ---- TESGDropSource ----

HRESULT TESGDropSource::QueryContinueDrag(bool escapePressed, DWORD keys) {
  HRESULT r = S_OK;
  // Escape cancels the drag; releasing the left button drops. QueryDrag runs on every poll either
  // way.
  if (escapePressed) {
    r = DRAGDROP_S_CANCEL;
  } else if (!(keys & MK_LBUTTON)) {
    DragDropStop();
    r = DRAGDROP_S_DROP;
  }
  QueryDrag();
  return r;
}

HRESULT TESGDropSource::GiveFeedback(DWORD effect) {
  // startDrag turns a last feedback of no-accept into a cancel.
  FNoAccept = effect == deNone;
  CurrentEffect(effect);
  return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- TSourceDataObject ----

HRESULT TSourceDataObject::QueryGetData(const FORMATETC& fe) {
  if (fe.dwAspect != DVASPECT_CONTENT || fe.tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
  // Text formats are offered only for non-empty text, and the column format only when scolidx is
  // not -1.
  if (!textdata.empty()) {
    if (fe.cfFormat == CF_TEXT || fe.cfFormat == CF_UNICODETEXT) return S_OK;
    if (RTFAware && CF_RTF != 0 && fe.cfFormat == CF_RTF) return S_OK;
  }
  if (scolidx != -1 && CF_COL != 0 && fe.cfFormat == CF_COL) return S_OK;
  return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(const FORMATETC& fe, STGMEDIUM& medium) {
  medium = STGMEDIUM{};
  if (QueryGetData(fe) != S_OK) return DV_E_FORMATETC;
  std::string block;
  if (fe.cfFormat == CF_TEXT) {
    block = textdata + '\0';
  } else if (fe.cfFormat == CF_UNICODETEXT) {
    // UTF-16, low byte first, ending with a two-byte NUL; for example, 'A' becomes 41 00.
    for (QChar c : toQ(textdata)) {
      block.push_back(static_cast<char>(c.unicode() & 0xFF));
      block.push_back(static_cast<char>(c.unicode() >> 8));
    }
    block.append(2, '\0');
  } else if (fe.cfFormat == CF_RTF) {
    // An empty rich text still goes as an empty NUL-terminated text, never a zero-sized block.
    block = rtfdata + '\0';
  } else {
    const auto v = static_cast<std::uint32_t>(scolidx);
    // Four little-endian bytes, the layout that SomeInt reads back.
    for (int i = 0; i < 4; ++i) block.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = std::move(block);
  return S_OK;
}

HRESULT TSourceDataObject::GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& out) {
  out.ptd = nullptr;
  return E_NOTIMPL;
}

HRESULT TSourceDataObject::EnumFormatEtc(DWORD direction, std::shared_ptr<IEnumFORMATETC>& out) {
  if (direction != DATADIR_GET) {
    out.reset();
    return E_NOTIMPL;
  }
  out = std::make_shared<TSourceEnumFormatEtc>(scolidx != -1);
  return S_OK;
}

// ---- TSourceEnumFormatEtc ----

HRESULT TSourceEnumFormatEtc::Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) {
  const UINT formats[4] = {CF_TEXT, CF_UNICODETEXT, CF_RTF, CF_COL};
  ULONG n = 0;
  while (n < celt && FIndex < count()) rgelt[n++] = FORMATETC{formats[FIndex++]};
  if (pceltFetched) *pceltFetched = n;
  return n == celt ? S_OK : S_FALSE;
}

HRESULT TSourceEnumFormatEtc::Skip(ULONG celt) {
  // Skipping past the end leaves the index at the end.
  if (celt > count() - FIndex) {
    FIndex = count();
    return S_FALSE;
  }
  FIndex += celt;
  return S_OK;
}

HRESULT TSourceEnumFormatEtc::Reset() {
  FIndex = 0;
  return S_OK;
}

HRESULT TSourceEnumFormatEtc::Clone(std::shared_ptr<IEnumFORMATETC>& out) {
  // The clone starts at this enumerator's current position.
  out = std::make_shared<TSourceEnumFormatEtc>(FHasCol, FIndex);
  return S_OK;
}

// ---- start routines ----

namespace {

HRESULT startDrag(std::shared_ptr<TESGDropSource> source, std::shared_ptr<TSourceDataObject> data,
                  DWORD ok, DWORD& effect) {
  // The two formats are known to every drag, also one that leaves before entering a grid.
  RegisterDropFormats();
  const HRESULT r = DoDragDrop(data, source, ok, &effect);
  // A final no-accept feedback is reported as a cancel, whatever DoDragDrop returned.
  if (source->NoAccept()) return DRAGDROP_S_CANCEL;
  return r;
}

}  // namespace

HRESULT StartTextDoDragDrop(std::shared_ptr<TESGDropSource> DropSource, const std::string& stxt,
                            const std::string& srtf, DWORD dwOKEffects, DWORD& dwEffect) {
  // Column -1 keeps the column format off this drag.
  return startDrag(std::move(DropSource), std::make_shared<TSourceDataObject>(stxt, -1, srtf),
                   dwOKEffects, dwEffect);
}

HRESULT StartColDoDragDrop(std::shared_ptr<TESGDropSource> DropSource, int column,
                           DWORD dwOKEffects, DWORD& dwEffect) {
  // The text is empty, so the column format is the only one offered.
  return startDrag(std::move(DropSource), std::make_shared<TSourceDataObject>("", column, ""),
                   dwOKEffects, dwEffect);
}
