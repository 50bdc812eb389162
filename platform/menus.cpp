/*
 * Menu items form a tree in which each item owns its children. Find matches captions with their
 * "&" marks removed. Popup builds a Qt menu from the items each time it is shown, using MenuFont,
 * and refills every submenu when it opens.
 */
#include "platform/menus.h"

#include <QMenu>

#include "platform/codepage.h"

TMenuFont MenuFont;

namespace {
// Each "&" followed by a character is dropped and that character kept, so "&&" gives "&" and
// "&Plik" gives "Plik"; a trailing "&" stays.
std::string BezAmpersandow(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  return r;
}
}  // namespace

TMenuItem* TMenuItem::Add(const std::string& Name, const std::string& Caption) {
  auto item = std::make_unique<TMenuItem>();
  item->setName(Name);
  item->caption_ = Caption;
  item->parent_ = this;
  items_.push_back(std::move(item));
  return items_.back().get();
}

TMenuItem* TMenuItem::Find(const std::string& Caption) const {
  const std::string wanted = BezAmpersandow(Caption);
  for (const auto& i : items_)
    if (BezAmpersandow(i->caption_) == wanted) return i.get();
  return nullptr;
}

void TMenuItem::Click() {
  if (enabled_) Fire(OnClick, this);
}

TMenuItem* TMenuItem::FindByName(const std::string& Name) const {
  for (const auto& i : items_) {
    if (i->Name() == Name) return i.get();
    // Depth first: each child is checked before its own subtree.
    if (TMenuItem* f = i->FindByName(Name)) return f;
  }
  return nullptr;
}

namespace {
// The caption's bytes in the code page of the menu font's character set, as the platform draws
// them: Western (0) is Windows-1252, any other Windows-1250.
QString Napis(const std::string& Caption) {
  return MenuFont.Charset == 0 ? toQ1252(Caption) : toQ(Caption);
}

void Wypelnij(QMenu& menu, TMenuItem& item) {
  QFont f = menu.font();
  if (!MenuFont.Name.empty()) f.setFamily(toQ(MenuFont.Name));
  if (MenuFont.Size > 0) f.setPointSize(MenuFont.Size);
  menu.setFont(f);
  for (int i = 0; i < item.Count(); ++i) {
    TMenuItem* child = item.Items(i);
    if (!child->Visible()) continue;
    if (child->Count() > 0) {
      QMenu* sub = menu.addMenu(Napis(child->Caption()));
      sub->setEnabled(child->Enabled());
      // On opening, the parent's click runs first so that its handler can change the children, and
      // only then is the submenu rebuilt from them. The lambda holds raw pointers, so the items
      // must outlive the shown menu.
      QObject::connect(sub, &QMenu::aboutToShow, [child, sub] {
        child->Click();
        sub->clear();
        Wypelnij(*sub, *child);
      });
      continue;
    }
    QAction* a = menu.addAction(Napis(child->Caption()));
    a->setEnabled(child->Enabled());
    QObject::connect(a, &QAction::triggered, [child] { child->Click(); });
  }
}
}  // namespace

void TPopupMenu::Popup(int X, int Y) {
  QMenu menu;
  Wypelnij(menu, items_);
  // exec blocks until the menu closes, so the local menu lives through every click.
  menu.exec(QPoint(X, Y));
}
