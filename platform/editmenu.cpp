/*
 * Gives every edit control in the application one context menu, built here in place of Qt's own.
 * An application-wide event filter catches each context-menu event. Resolve maps the widget under
 * it to a Target: the edit that owns the menu, and the face that holds the text. Popup then builds
 * the entries from the face's state at that moment. A TEditMenuRule, kept as a RuleHolder child of
 * the edit, can replace paste, cut, copy, the can-change test and the face. Each entry checks its
 * edit again when chosen, and MenuWatch closes the menu once the edit stops taking input.
 */
#include "platform/editmenu.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <utility>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/datatext.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"
#include "platform/stdctrls.h"

namespace {

// Keeps an edit's rule as the edit's child.
class RuleHolder : public QObject {
 public:
  // Parented to the edit, so the rule is deleted with the edit and RuleOf finds it among the
  // edit's children.
  RuleHolder(QWidget* edit, TEditMenuRule r) : QObject(edit), rule(std::move(r)) {}
  TEditMenuRule rule;
};

// SetEditMenuRule deletes any earlier holder before adding a new one, so the first holder found is
// the current rule; nullptr means the edit has no rule.
const TEditMenuRule* RuleOf(const QWidget* edit) {
  for (QObject* c : edit->children())
    if (const auto* h = dynamic_cast<const RuleHolder*>(c)) return &h->rule;
  return nullptr;
}

// The edit that owns a menu (and takes its paste key) and the widget that holds its text.
struct Target {
  QWidget* edit = nullptr;
  QWidget* face = nullptr;
};

// A spin box's text field is its direct child line edit; nullptr here makes Resolve refuse the
// menu.
QLineEdit* SpinLine(QWidget* spin) {
  return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// The edit a context-menu event on w is for; none when w is no edit or keeps a menu of its own.
bool Resolve(QWidget* w, Target& t) {
  // A widget set to a custom, action or no-menu policy keeps its own behaviour.
  if (w->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
  QWidget* parent = w->parentWidget();
  // A text edit's page shows the menu of the text edit.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(parent); area && area->viewport() == w) {
    if (qobject_cast<QPlainTextEdit*>(area) || qobject_cast<QTextEdit*>(area)) w = area;
    parent = w->parentWidget();
  }
  // Checked again, since w may now be the text edit, whose policy can differ from its viewport's.
  if (w->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    auto* combo = qobject_cast<QComboBox*>(parent);
    // A line edit inside a combo box or spin box hands the menu, and so the paste key, to that
    // container, while the line edit stays the face.
    if ((combo && combo->lineEdit() == line) || qobject_cast<QAbstractSpinBox*>(parent))
      t = {parent, line};
    else
      t = {line, line};
  } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
    // The combo takes the menu event of its edit field.
    t = {combo, combo->lineEdit()};
  } else if (qobject_cast<QAbstractSpinBox*>(w)) {
    t = {w, SpinLine(w)};
  } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
    t = {w, w};
  } else {
    return false;
  }
  // A spin box with no child line edit leaves no face to act on.
  if (!t.face) return false;
  // The edit's own handler takes the place of every menu.
  if (const auto* own = dynamic_cast<const TEdit*>(t.edit); own && own->OnContextPopup)
    return false;
  // A rule's Face replaces the face found above; if that Face returns nullptr, no menu is shown.
  if (const TEditMenuRule* r = RuleOf(t.edit); r && r->Face) t.face = r->Face();
  return t.face != nullptr;
}

// A spin box's own read-only flag wins over its line edit's. A face of any other kind counts as
// read-only.
bool ReadOnly(const Target& t) {
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(t.edit); spin && spin->isReadOnly())
    return true;
  if (const auto* l = qobject_cast<const QLineEdit*>(t.face)) return l->isReadOnly();
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(t.face)) return p->isReadOnly();
  if (const auto* x = qobject_cast<const QTextEdit*>(t.face)) return x->isReadOnly();
  return true;
}

// The edit can take an entry now: shown in a shown window, enabled.
bool Takes(const Target& t) {
  return t.edit->isVisible() && t.edit->isEnabled() && t.face->isVisible() &&
         t.edit->window()->isVisible();
}

// The rule's CanChange is asked only when the edit takes input and is not read-only; an edit with
// no rule, or no CanChange, may change.
bool CanChange(const Target& t) {
  if (!Takes(t) || ReadOnly(t)) return false;
  const TEditMenuRule* r = RuleOf(t.edit);
  return !r || !r->CanChange || r->CanChange();
}

// A snapshot taken when the menu opens, used only to enable entries; the actions check the edit
// again when chosen.
struct FaceState {
  bool undo = false;
  bool redo = false;
  bool selected = false;
  bool text = false;
  bool hidden = false;  // a password: nothing may be copied out
};

FaceState StateOf(QWidget* face) {
  FaceState s;
  if (auto* l = qobject_cast<QLineEdit*>(face)) {
    // Any echo mode but Normal counts as hidden. This disables Cut and Copy, but not Delete, which
    // copies nothing out.
    s = {l->isUndoAvailable(), l->isRedoAvailable(), l->hasSelectedText(), !l->text().isEmpty(),
         l->echoMode() != QLineEdit::Normal};
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(face)) {
    s = {p->document()->isUndoAvailable(), p->document()->isRedoAvailable(),
         p->textCursor().hasSelection(), !p->document()->isEmpty(), false};
  } else if (auto* x = qobject_cast<QTextEdit*>(face)) {
    s = {x->document()->isUndoAvailable(), x->document()->isRedoAvailable(),
         x->textCursor().hasSelection(), !x->document()->isEmpty(), false};
  }
  // A face of another kind leaves every flag false, so every entry that depends on these flags
  // comes up disabled.
  return s;
}

// Qt's operation of a line, plain-text or rich-text edit.
template <class L, class P>
void OnFace(QWidget* face, L line, P text) {
  // One generic lambda serves both QPlainTextEdit and QTextEdit through their shared method names;
  // a face of any other kind is left alone.
  if (auto* l = qobject_cast<QLineEdit*>(face))
    line(l);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(face))
    text(p);
  else if (auto* x = qobject_cast<QTextEdit*>(face))
    text(x);
}

}  // namespace

void SendPasteKey(QWidget* edit) {
  // The first key of the platform's standard Paste sequence, such as Ctrl+V, is sent as a press
  // only. The edit handles it as a typed paste key, with that key's checks.
  const QKeyCombination k = QKeySequence(QKeySequence::Paste)[0];
  QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers());
  QApplication::sendEvent(edit, &press);
}

namespace {

// Closes the menu when its edit or the edit's window goes away or stops taking input.
class MenuWatch : public QObject {
 public:
  // Watches the edit, the face and the edit's window. As the menu's child, the watch is deleted
  // with the menu, and its filters go with it.
  MenuWatch(QMenu* menu, const Target& t) : QObject(menu), menu_(menu) {
    for (QWidget* w : {t.edit, t.face, t.edit->window()}) w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Hide:
      case QEvent::Close:
      case QEvent::EnabledChange:
      case QEvent::ReadOnlyChange:
        // Returning false lets these events reach their widgets unchanged; only the menu is
        // closed.
        if (menu_->isVisible()) menu_->close();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QMenu* menu_;
};

QMenu* Popup(const Target& t, QPoint at) {
  const FaceState s = StateOf(t.face);
  const bool change = CanChange(t);
  const TEditMenuRule* rule = RuleOf(t.edit);
  // Owned by the edit and deleted on close. When CanChange is false at popup, the entries that
  // change text are left out altogether, not just disabled.
  auto* menu = new QMenu(t.edit);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  new MenuWatch(menu, t);
  // Guarded pointers let a chosen entry notice that the edit or face was deleted while the menu
  // was open.
  QPointer<QWidget> edit = t.edit;
  QPointer<QWidget> face = t.face;
  // Each entry asks again when chosen: the edit may have changed since the menu opened.
  auto add = [&](const char* caption, QKeySequence::StandardKey key, bool enabled, bool changes,
                 std::function<void(const Target&)> act) {
    QString text = toQ(caption);
    const QKeySequence seq(key);
    // UnknownKey gives an empty sequence, so Delete shows no shortcut after a tab.
    if (!seq.isEmpty()) text += QLatin1Char('\t') + seq.toString(QKeySequence::NativeText);
    QAction* a = menu->addAction(text);
    a->setEnabled(enabled);
    QObject::connect(a, &QAction::triggered, menu, [edit, face, changes, act = std::move(act)] {
      if (!edit || !face) return;
      const Target now{edit, face};
      // Entries that change text need CanChange again; Copy and Select all need only that the edit
      // still takes input.
      if (!(changes ? CanChange(now) : Takes(now))) return;
      if (Application)
        Application->Invoke(dynamic_cast<TObject*>(now.edit), [&] { act(now); });
      else
        act(now);
    });
  };
  // An unset member, or no rule, gives an empty function, so the entry falls back to the face's
  // own operation.
  auto own = [rule](std::function<void()> TEditMenuRule::*f) -> std::function<void()> {
    return rule && rule->*f ? rule->*f : std::function<void()>();
  };
  const std::function<void()> paste = own(&TEditMenuRule::Paste);
  const std::function<void()> cut = own(&TEditMenuRule::Cut);
  const std::function<void()> copy = own(&TEditMenuRule::Copy);
  if (change) {
    add("&Cofnij", QKeySequence::Undo, s.undo, true, [](const Target& n) {
      OnFace(
          n.face, [](QLineEdit* l) { l->undo(); }, [](auto* p) { p->undo(); });
    });
    add("&Ponów", QKeySequence::Redo, s.redo, true, [](const Target& n) {
      OnFace(
          n.face, [](QLineEdit* l) { l->redo(); }, [](auto* p) { p->redo(); });
    });
    menu->addSeparator();
    add("Wy&tnij", QKeySequence::Cut, s.selected && !s.hidden, true, [cut](const Target& n) {
      if (cut)
        cut();
      else
        OnFace(
            n.face, [](QLineEdit* l) { l->cut(); }, [](auto* p) { p->cut(); });
    });
  }
  add("&Kopiuj", QKeySequence::Copy, s.selected && !s.hidden, false, [copy](const Target& n) {
    if (copy)
      copy();
    else
      OnFace(
          n.face, [](QLineEdit* l) { l->copy(); }, [](auto* p) { p->copy(); });
  });
  if (change) {
    // Enabled only if the clipboard holds text when the menu opens; the clipboard is read again
    // when Paste is chosen.
    const bool clip = !QGuiApplication::clipboard()->text().isEmpty();
    add("&Wklej", QKeySequence::Paste, clip, true, [paste](const Target& n) {
      // The same checks as the paste key meets, whatever the edit's own paste does.
      const QString text = ComposedText(QGuiApplication::clipboard()->text());
      // The refusal checks run before either path, so a rule's own Paste meets them as well.
      if (RefuseDataInput(n.face, text) || RefuseOverLimit(n.face, text, TIncoming::Replacing))
        return;
      if (paste)
        paste();
      else
        SendPasteKey(n.edit);
    });
    // Removes the selection without touching the clipboard.
    add("&Usuń", QKeySequence::UnknownKey, s.selected, true, [](const Target& n) {
      OnFace(
          n.face, [](QLineEdit* l) { l->del(); },
          [](auto* p) { p->textCursor().removeSelectedText(); });
    });
  }
  menu->addSeparator();
  // Offered whenever there is text, even in a read-only edit.
  add("&Zaznacz wszystko", QKeySequence::SelectAll, s.text, false, [](const Target& n) {
    OnFace(
        n.face, [](QLineEdit* l) { l->selectAll(); }, [](auto* p) { p->selectAll(); });
  });
  // popup does not wait for a choice; the menu is returned while it is shown.
  menu->popup(at);
  return menu;
}

// Every edit's context menu of the application passes here first.
class EditMenus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::ContextMenu || !o->isWidgetType()) return false;
    Target t;
    // Anything Resolve refuses goes on to the widget's own handling.
    if (!Resolve(static_cast<QWidget*>(o), t)) return false;
    auto* ce = static_cast<QContextMenuEvent*>(e);
    Popup(t, ce->globalPos());
    // Accepting and returning true keeps Qt's own menu from opening for the same event.
    ce->accept();
    return true;
  }
};
}  // namespace

void UseEditMenus() {
  // The guarded pointer turns null if the filter is deleted, so a later call installs a new one;
  // without a QApplication nothing is installed.
  static QPointer<EditMenus> filter;
  if (filter || !qApp) return;
  filter = new EditMenus(qApp);
  qApp->installEventFilter(filter);
}

void SetEditMenuRule(QWidget* edit, TEditMenuRule rule) {
  // A copy of the child list, since deleting a child changes children() while it is walked.
  const QObjectList children = edit->children();
  for (QObject* c : children)
    if (auto* h = dynamic_cast<RuleHolder*>(c)) delete h;
  new RuleHolder(edit, std::move(rule));
  UseEditMenus();
}

QMenu* PopupEditMenu(QWidget* edit, QPoint globalPos) {
  Target t;
  if (!Resolve(edit, t)) return nullptr;
  return Popup(t, globalPos);
}
