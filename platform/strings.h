#pragma once
// String lists: TStrings is the interface a control's item list offers, TStringList holds its own.
#include <string>
#include <vector>

class TObject;

class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Put(int index, const std::string& s) = 0;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual TObject* GetObject(int) const { return nullptr; }
  virtual void PutObject(int, TObject*) {}

  int Add(const std::string& s) {
    Insert(Count(), s);
    return Count() - 1;
  }
  int AddObject(const std::string& s, TObject* o) {
    BeginUpdate();
    const int i = Add(s);
    PutObject(i, o);
    EndUpdate();
    return i;
  }
  int IndexOf(const std::string& s) const;  // case-insensitive, as on Windows
  std::string operator[](int index) const { return Get(index); }
  std::string Text() const;  // lines joined with CR LF
  void SetText(const std::string& text);
  void Assign(const TStrings& other);
  // Changes made between these count as one: a list that tells of its changes does so once, at
  // the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();

 protected:
  int UpdateCount() const { return FUpdateCount; }
  // Called when the outermost BeginUpdate starts (True) and its EndUpdate ends (False).
  virtual void SetUpdateState(bool updating) { (void)updating; }

 private:
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> items) : items_(items), objects_(items.size()) {}
  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* o) override;
  bool LoadFromFile(const std::string& name);
  bool SaveToFile(const std::string& name) const;
  const std::vector<std::string>& Items() const { return items_; }

 protected:
  // Every change of the lines or their objects ends here; a list that tells of its changes
  // overrides it.
  virtual void Changed() {}

 private:
  void check(int index) const;
  std::vector<std::string> items_;
  std::vector<TObject*> objects_;
};
