#pragma once
// One setting of an option group whose every store is announced to the group's owner (the
// grid repaints, or takes a colour over). It reads as its value. A copy of a group is not
// attached to any owner; assigning one group to another announces each value stored.
#include <functional>
#include <utility>

template <class T>
class TOptionValue {
 public:
  // Changed: the stored value differs from the one before.
  using THook = std::function<void(bool Changed)>;

  explicit TOptionValue(T v = T{}) : v_(std::move(v)) {}
  TOptionValue(const TOptionValue& o) : v_(o.v_) {}
  TOptionValue& operator=(const TOptionValue& o) {
    set(o.v_);
    return *this;
  }
  TOptionValue& operator=(const T& v) {
    set(v);
    return *this;
  }
  operator T() const { return v_; }
  T Value() const { return v_; }
  // Stores without telling the owner, as when a whole group is copied in one step.
  void SetQuiet(const T& v) { v_ = v; }
  void Attach(THook hook) { hook_ = std::move(hook); }

 private:
  void set(const T& v) {
    const bool changed = !(v_ == v);
    v_ = v;
    if (hook_) hook_(changed);
  }
  T v_;
  THook hook_;
};
