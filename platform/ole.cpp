/*
 * Maps Windows-style OLE drag and drop onto Qt's. For an outgoing drag, the data object's formats
 * become a QMimeData, the replaceable drag loop runs, and the drop source hears Qt's action
 * changes and a final ask when the drag ends. For an incoming drag, the window's drop target is
 * reached through an event filter installed as a named child of the window. That filter copies the
 * carried QMimeData into a TMimeDataObject, forwards enter, move, leave and drop to the target,
 * and turns the effect the target chose back into a Qt drop action. Text, local files and
 * registered formats travel both ways, and CF_HDROP blocks are built and parsed here with
 * little-endian 32-bit header words and UTF-16 names.
 */
#include "platform/ole.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <atomic>
#include <cstring>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/wndproc.h"

namespace {

constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
const char* const kTargetName = "marbolinex-drop-target";

// Writes v as four bytes, least significant first, so 20 becomes 14 00 00 00.
void putU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads four little-endian bytes at the offset; bytes past the end count as zero, so a short block
// gives a smaller value instead of a read out of range.
std::uint32_t getU32(const std::string& s, size_t at) {
  std::uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < s.size(); ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

// Each UTF-16 code unit is written low byte first, and a two-byte NUL ends the string; surrogate
// pairs stay as two units.
void putUtf16(std::string& s, const QString& q) {
  for (QChar c : q) {
    s.push_back(static_cast<char>(c.unicode() & 0xFF));
    s.push_back(static_cast<char>(c.unicode() >> 8));
  }
  s.append(2, '\0');
}

// The dropped-files block: its header (offset of the names, drop point, non-client flag, wide
// flag), then each name NUL-terminated, then an empty name.
std::string dropFilesBlock(const QStringList& files) {
  std::string b;
  // The names start right after the five header words: 5 × 4 = 20 bytes.
  putU32(b, 20);
  putU32(b, 0);
  putU32(b, 0);
  putU32(b, 0);
  // The wide flag is set because the names are written as UTF-16.
  putU32(b, 1);
  for (const QString& f : files) putUtf16(b, f);
  // These two extra NULs are the empty name that ends the list.
  b.append(2, '\0');
  return b;
}

}  // namespace

// Reading starts at the offset held in the first header word, and the fifth word (at byte 16)
// chooses between UTF-16 and 8-bit names. For a block built for "a", the names start at 20; "a" is
// read as 61 00 up to 00 00, and the next two NULs form an empty name that stops the loop.
QStringList DropFilesOfBlock(const std::string& b) {
  QStringList out;
  size_t at = getU32(b, 0);
  const bool wide = getU32(b, 16) != 0;
  while (at < b.size()) {
    QString name;
    if (wide) {
      // An odd trailing byte is dropped, and a name that runs to the end without a NUL is still
      // kept.
      while (at + 1 < b.size()) {
        const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(b[at]) |
                                                 (static_cast<unsigned char>(b[at + 1]) << 8));
        at += 2;
        if (c == 0) break;
        name.append(QChar(c));
      }
    } else {
      const size_t end = b.find('\0', at);
      // An 8-bit name is converted through toQ; if it has no terminating NUL, it runs to the end
      // of the block.
      name = toQ(b.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? b.size() : end + 1;
    }
    if (name.isEmpty()) break;
    out << name;
  }
  return out;
}

namespace {

// Each Qt action present sets its DROPEFFECT bit, so Copy|Move gives 1|2 = 3.
DWORD effectOf(Qt::DropActions a) {
  DWORD e = DROPEFFECT_NONE;
  if (a & Qt::CopyAction) e |= DROPEFFECT_COPY;
  if (a & Qt::MoveAction) e |= DROPEFFECT_MOVE;
  if (a & Qt::LinkAction) e |= DROPEFFECT_LINK;
  return e;
}

// Picks a single action from an effect mask, preferring move, then copy, then link, so 3 becomes
// MoveAction and 0 becomes IgnoreAction.
Qt::DropAction actionOf(DWORD e) {
  if (e & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (e & DROPEFFECT_COPY) return Qt::CopyAction;
  if (e & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

Qt::DropActions actionsOf(DWORD e) {
  Qt::DropActions a;
  if (e & DROPEFFECT_COPY) a |= Qt::CopyAction;
  if (e & DROPEFFECT_MOVE) a |= Qt::MoveAction;
  if (e & DROPEFFECT_LINK) a |= Qt::LinkAction;
  return a;
}

// Only the left, right and middle buttons plus Shift and Control reach the target's key state; Alt
// is not carried.
DWORD keysOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  DWORD k = 0;
  if (b & Qt::LeftButton) k |= MK_LBUTTON;
  if (b & Qt::RightButton) k |= MK_RBUTTON;
  if (b & Qt::MiddleButton) k |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) k |= MK_SHIFT;
  if (m & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

// Walks its own copy of the format list, with at_ as the next index to hand out.
class TFormatListEnum : public IEnumFORMATETC {
 public:
  TFormatListEnum(std::vector<FORMATETC> list, size_t at) : list_(std::move(list)), at_(at) {}
  HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* fetched) override {
    ULONG n = 0;
    while (n < celt && at_ < list_.size()) rgelt[n++] = list_[at_++];
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    // Skipping past the end clamps the position to the end and reports S_FALSE.
    at_ += celt;
    if (at_ <= list_.size()) return S_OK;
    at_ = list_.size();
    return S_FALSE;
  }
  HRESULT Reset() override {
    at_ = 0;
    return S_OK;
  }
  HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& out) override {
    // The clone gets its own copy of the list and resumes from the same position.
    out = std::make_shared<TFormatListEnum>(list_, at_);
    return S_OK;
  }

 private:
  std::vector<FORMATETC> list_;
  size_t at_;
};

// What a drag from anywhere carries, read once into numbered formats.
class TMimeDataObject : public IDataObject {
 public:
  // Everything is copied out of the QMimeData here, so the object stays usable after Qt's event is
  // gone. Text is stored twice: as NUL-terminated 8-bit CF_TEXT and as UTF-16 CF_UNICODETEXT.
  explicit TMimeDataObject(const QMimeData& d) {
    if (d.hasText()) {
      const QString t = d.text();
      add(CF_TEXT, fromQ(t) + '\0');
      std::string w;
      putUtf16(w, t);
      add(CF_UNICODETEXT, w);
    }
    QStringList files;
    for (const QUrl& u : d.urls())
      if (u.isLocalFile()) files << u.toLocalFile();
    if (!files.isEmpty()) add(CF_HDROP, dropFilesBlock(files));
    // Only text/rtf, which maps to Rich Text Format, and Qt's wrapped Windows names of the form
    // application/x-qt-windows-mime;value="Name" are offered as registered formats; other MIME
    // types are skipped.
    static const QString kPrefix = QStringLiteral("application/x-qt-windows-mime;value=\"");
    for (const QString& m : d.formats()) {
      std::string name;
      if (m == QStringLiteral("text/rtf"))
        name = "Rich Text Format";
      else if (m.startsWith(kPrefix) && m.endsWith('"'))
        name = fromQ(m.mid(kPrefix.size(), m.size() - kPrefix.size() - 1));
      if (name.empty()) continue;
      const QByteArray b = d.data(m);
      add(RegisterClipboardFormat(name), std::string(b.constData(), static_cast<size_t>(b.size())));
    }
  }
  HRESULT GetData(const FORMATETC& fe, STGMEDIUM& medium) override {
    const std::string* b = find(fe);
    if (!b) return DV_E_FORMATETC;
    medium.tymed = TYMED_HGLOBAL;
    // The medium gets its own copy of the bytes, since the receiver owns it.
    medium.hGlobal = *b;
    return S_OK;
  }
  HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(const FORMATETC& fe) override { return find(fe) ? S_OK : DV_E_FORMATETC; }
  HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& out) override {
    out.ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT SetData(const FORMATETC&, const STGMEDIUM&, bool) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD direction, std::shared_ptr<IEnumFORMATETC>& out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> list;
    // Formats are listed in the order they were added, with the default aspect and medium, so each
    // entry can be passed straight back to GetData.
    for (const auto& f : formats_) list.push_back(FORMATETC{f.first});
    out = std::make_shared<TFormatListEnum>(std::move(list), 0);
    return S_OK;
  }
  HRESULT DAdvise() override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise() override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise() override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  void add(UINT cf, std::string bytes) { formats_.emplace_back(cf, std::move(bytes)); }
  const std::string* find(const FORMATETC& fe) const {
    // Only the content aspect over a memory medium is served; if a format number was added twice,
    // the first entry wins.
    if (fe.dwAspect != DVASPECT_CONTENT || !(fe.tymed & TYMED_HGLOBAL)) return nullptr;
    for (const auto& f : formats_)
      if (f.first == fe.cfFormat) return &f.second;
    return nullptr;
  }
  std::vector<std::pair<UINT, std::string>> formats_;
};

// Hands the window's drag events to its drop target.
class TDropTargetFilter : public QObject {
 public:
  // Parenting the filter to the window makes it die with the window, and its object name lets
  // RegisterDragDrop and RevokeDragDrop find it among the window's direct children.
  TDropTargetFilter(QWidget* w, std::shared_ptr<IDropTarget> t) : QObject(w), w_(w), t_(t) {
    setObjectName(QString::fromLatin1(kTargetName));
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Events meant for other objects pass through untouched.
    if (o != w_) return false;
    switch (e->type()) {
      case QEvent::DragEnter: {
        auto* d = static_cast<QDragEnterEvent*>(e);
        // The data object is kept across moves, because DragOver receives none, and it is released
        // on leave or drop.
        data_ = DataObjectFromMimeData(*d->mimeData());
        DWORD eff = effectOf(d->possibleActions());
        t_->DragEnter(data_.get(), keysOf(d->modifiers(), d->buttons()), at(d), eff);
        // Entered drags are kept so that moves keep coming; the effect says where it may drop.
        d->setDropAction(actionOf(eff));
        d->accept();
        return true;
      }
      case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(e);
        DWORD eff = effectOf(d->possibleActions());
        // The target may narrow eff; an answer of none makes Qt ignore the move, so no drop is
        // offered at that point.
        t_->DragOver(keysOf(d->modifiers(), d->buttons()), at(d), eff);
        answer(d, eff);
        return true;
      }
      case QEvent::DragLeave:
        t_->DragLeave();
        data_.reset();
        return true;
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        // The drop builds a fresh data object from its own mime data instead of reusing the one
        // from the enter.
        auto data = DataObjectFromMimeData(*d->mimeData());
        DWORD eff = effectOf(d->possibleActions());
        t_->Drop(data.get(), keysOf(d->modifiers(), d->buttons()), at(d), eff);
        data_.reset();
        answer(d, eff);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  TPoint at(const QDropEvent* d) const {
    // The target gets points in global screen coordinates.
    const QPoint p = w_->mapToGlobal(d->position().toPoint());
    return TPoint{p.x(), p.y()};
  }
  static void answer(QDropEvent* d, DWORD eff) {
    if (eff == DROPEFFECT_NONE) {
      d->ignore();
      return;
    }
    d->setDropAction(actionOf(eff));
    d->accept();
  }
  QWidget* w_;
  std::shared_ptr<IDropTarget> t_;
  std::shared_ptr<IDataObject> data_;
};

// Period of the repeated QueryContinueDrag calls while a Qt drag runs, in milliseconds.
constexpr int kDragAskMs = 20;

// The default loop runs QDrag from the focused widget, or from the active window when nothing has
// focus; with neither, there is nothing to drag from and no effect results.
DWORD qtDragLoop(const QMimeData& data, DWORD okEffects, IDropSource& source) {
  QObject* from = QApplication::focusWidget();
  if (!from) from = QApplication::activeWindow();
  if (!from) return DROPEFFECT_NONE;
  QDrag drag(from);
  auto copy = std::make_unique<QMimeData>();
  // Each format is copied into a new object because QDrag takes ownership of the mime data it is
  // given, while the caller's object stays with DoDragDrop.
  for (const QString& f : data.formats()) copy->setData(f, data.data(f));
  drag.setMimeData(copy.release());
  QObject::connect(&drag, &QDrag::actionChanged,
                   [&source](Qt::DropAction a) { source.GiveFeedback(effectOf(a)); });
  // Windows asks the source again and again while the drag runs (a carried picture follows the
  // mouse that way); Qt ends the drag itself, so these asks only ever hear that it goes on.
  QTimer ask;
  QObject::connect(&ask, &QTimer::timeout,
                   [&source] { source.QueryContinueDrag(false, MK_LBUTTON); });
  ask.start(kDragAskMs);
  const Qt::DropAction done = drag.exec(actionsOf(okEffects));
  ask.stop();
  // Qt ends the loop itself; the source hears how it ended as Windows would ask it.
  source.QueryContinueDrag(done == Qt::IgnoreAction, 0);
  return effectOf(done);
}

// A function-local static, set up on first use, which SetDragLoop then replaces in place.
TDragLoop& dragLoop() {
  static TDragLoop loop = qtDragLoop;
  return loop;
}

}  // namespace

HRESULT OleInitialize(void*) {
  // The flag is shared by the whole process, so only the first call from any thread gets S_OK.
  static std::atomic<bool> done{false};
  return done.exchange(true) ? S_FALSE : S_OK;
}

HRESULT RegisterDragDrop(QWidget* window, std::shared_ptr<IDropTarget> target) {
  if (!window || !target) return E_FAIL;
  // A window that already has a filter keeps it, and the second target is refused.
  if (window->findChild<QObject*>(QString::fromLatin1(kTargetName), Qt::FindDirectChildrenOnly))
    return DRAGDROP_E_ALREADYREGISTERED;
  window->installEventFilter(new TDropTargetFilter(window, std::move(target)));
  window->setAcceptDrops(true);
  return S_OK;
}

HRESULT RevokeDragDrop(QWidget* window) {
  if (!window) return E_FAIL;
  QObject* f =
      window->findChild<QObject*>(QString::fromLatin1(kTargetName), Qt::FindDirectChildrenOnly);
  if (!f) return DRAGDROP_E_NOTREGISTERED;
  // Deleting the filter also removes it from the window's event filters and lets go of its share
  // of the target.
  delete f;
  window->setAcceptDrops(false);
  return S_OK;
}

TDragLoop SetDragLoop(TDragLoop loop) {
  TDragLoop old = std::move(dragLoop());
  // An empty loop brings Qt's own back, and the previous loop is returned so a test can restore
  // it.
  dragLoop() = loop ? std::move(loop) : TDragLoop(qtDragLoop);
  return old;
}

HRESULT DoDragDrop(std::shared_ptr<IDataObject> data, std::shared_ptr<IDropSource> source,
                   DWORD okEffects, DWORD* effect) {
  if (!data || !source) return E_FAIL;
  const std::unique_ptr<QMimeData> mime = MimeDataFromDataObject(*data);
  // Effects outside those allowed are masked off, so a loop answering 3 when only copy (1) is
  // allowed yields 1.
  const DWORD chosen = dragLoop()(*mime, okEffects, *source) & okEffects;
  if (effect) *effect = chosen;
  return chosen == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

std::unique_ptr<QMimeData> MimeDataFromDataObject(IDataObject& data) {
  auto mime = std::make_unique<QMimeData>();
  std::shared_ptr<IEnumFORMATETC> en;
  // A data object that cannot list its formats gives empty mime data.
  if (data.EnumFormatEtc(DATADIR_GET, en) != S_OK || !en) return mime;
  FORMATETC fe;
  ULONG got = 0;
  bool hasText = false;
  while (en->Next(1, &fe, &got) == S_OK && got == 1) {
    STGMEDIUM m;
    // A format the object fails to hand out is skipped.
    if (data.GetData(fe, m) != S_OK) continue;
    const std::string& b = m.hGlobal;
    if (fe.cfFormat == CF_TEXT) {
      // CF_TEXT is cut at its first NUL; once text is set, a later CF_UNICODETEXT is ignored, but
      // a later CF_TEXT still replaces it.
      mime->setText(toQ(b.substr(0, b.find('\0'))));
      hasText = true;
    } else if (fe.cfFormat == CF_UNICODETEXT) {
      if (hasText) continue;
      QString t;
      for (size_t i = 0; i + 1 < b.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(b[i]) |
                                                 (static_cast<unsigned char>(b[i + 1]) << 8));
        if (c == 0) break;
        t.append(QChar(c));
      }
      mime->setText(t);
      hasText = true;
    } else if (fe.cfFormat == CF_HDROP) {
      QList<QUrl> urls;
      for (const QString& f : DropFilesOfBlock(b)) urls << QUrl::fromLocalFile(f);
      mime->setUrls(urls);
    } else {
      // Any other number is carried only if it was registered by name; that name becomes a MIME
      // type through ClipboardMimeType.
      const std::string name = RegisteredName(fe.cfFormat);
      if (name.empty()) continue;
      mime->setData(ClipboardMimeType(name),
                    QByteArray(b.data(), static_cast<qsizetype>(b.size())));
    }
  }
  return mime;
}

std::shared_ptr<IDataObject> DataObjectFromMimeData(const QMimeData& data) {
  return std::make_shared<TMimeDataObject>(data);
}
