#include "platform/menus.h"

namespace {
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
