#pragma once
// The context menu of every edit control (one-line and multi-line edits, spin edits, the edit of
// a combo box): Polish entries, shown without waiting for the choice, owned by the edit and closed
// when the edit or its window is hidden, closed or disabled. Paste is what the edit's paste key
// does, or the rule the edit gives; no entry acts on an edit that can no longer take it when the
// entry is chosen. An edit of the platform with its own OnContextPopup shows no menu of ours.
#include <QPoint>
#include <functional>

class QMenu;
class QWidget;

// What an edit's menu does in place of the edit's own operations; an unset one is the edit's own.
struct TEditMenuRule {
  std::function<void()> Paste;
  std::function<void()> Cut;
  std::function<void()> Copy;
  // False: the menu offers nothing that changes the text (as for a read-only edit).
  std::function<bool()> CanChange;
  // The widget whose text, selection and undo the menu shows and acts on (a face over the edit).
  std::function<QWidget*()> Face;
};

// Gives the edit its own menu rule (kept by the edit) and makes sure edit menus are in use.
void SetEditMenuRule(QWidget* edit, TEditMenuRule rule);
// Edit menus in use for the whole application; called by the edit controls, once is enough.
void UseEditMenus();
// Presses the edit's paste key, as the menu's Paste does.
void SendPasteKey(QWidget* edit);
// Opens the menu of the edit at a screen point; nullptr when the edit takes no menu.
QMenu* PopupEditMenu(QWidget* edit, QPoint globalPos);
