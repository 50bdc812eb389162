#pragma once
// Free notification: a component that others keep a reference to tells them when it goes, so
// they can forget it (the window-class library's Notification with opRemove).
#include <functional>
#include <utility>
#include <vector>

enum TOperation { opInsert, opRemove };

class TFreeNotifier {
 public:
  TFreeNotifier() = default;
  // A copied component is a new one: nobody watches it yet.
  TFreeNotifier(const TFreeNotifier&) {}
  TFreeNotifier& operator=(const TFreeNotifier&) { return *this; }
  ~TFreeNotifier() {
    auto watchers = std::move(watchers_);
    for (auto& w : watchers) w.second();
  }
  // Who is told (once) by calling Forget when the component goes; a second call replaces it.
  void FreeNotification(const void* Who, std::function<void()> Forget) {
    RemoveFreeNotification(Who);
    watchers_.emplace_back(Who, std::move(Forget));
  }
  void RemoveFreeNotification(const void* Who) {
    std::erase_if(watchers_, [Who](const auto& w) { return w.first == Who; });
  }

 private:
  std::vector<std::pair<const void*, std::function<void()>>> watchers_;
};
