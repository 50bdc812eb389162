#pragma once
// Root classes of the window-class layer: every control and form is a TComponent with a name,
// and event handlers receive their sender as TObject*.
#include <string>

class TObject {
 public:
  virtual ~TObject() = default;
};

class TComponent : public TObject {
 public:
  const std::string& Name() const { return name_; }
  void setName(const std::string& n) { name_ = n; }
  int Tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 private:
  std::string name_;
  int tag_ = 0;
};
