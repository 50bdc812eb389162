#pragma once
// Menus: a main menu of a form and its items. Items have a caption, visible and enabled flags
// and a click event; the menu is not drawn (the program keeps its main menu hidden), so it needs
// no widget.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/events.h"

class TMenuItem : public TComponent {
 public:
  TMenuItem() = default;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c) { caption_ = c; }
  bool Visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  bool Enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  // The item begins a new column of its (popup) menu.
  bool Break() const { return break_; }
  void setBreak(bool b) { break_ = b; }

  // Adds a new item at the end; the menu item owns it.
  TMenuItem* Add(const std::string& Name, const std::string& Caption = "");
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)).get(); }
  TMenuItem* Parent() const { return parent_; }
  // The direct sub-item with this caption, ignoring the "&" marks; nullptr when none.
  TMenuItem* Find(const std::string& Caption) const;
  // The item of this name anywhere below this one; nullptr when none.
  TMenuItem* FindByName(const std::string& Name) const;
  void Clear() { items_.clear(); }

  // Runs OnClick as choosing the item would: a disabled item does nothing.
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  bool break_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu : public QObject, public TComponent {
 public:
  explicit TMainMenu(QObject* owner) : QObject(owner) {}
  TMenuItem& Items() { return items_; }

 private:
  TMenuItem items_;
};

// A context menu: its items are shown as a Qt menu at a screen position; opening a submenu
// fires that item's click, choosing an item fires its own.
class TPopupMenu : public QObject, public TComponent {
 public:
  explicit TPopupMenu(QObject* owner) : QObject(owner) {}
  TMenuItem& Items() { return items_; }
  void Popup(int X, int Y);

 private:
  TMenuItem items_;
};

// The font every menu of the application is drawn with; its character set also picks the code
// page captions are shown in (0, Western: Windows-1252; any other: Windows-1250).
struct TMenuFont {
  std::string Name;
  int Size = 9;
  std::uint8_t Charset = 1;
};
extern TMenuFont MenuFont;
