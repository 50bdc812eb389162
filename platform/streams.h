#pragma once
// A stream of bytes in memory with a read and write position, as the grid's clipboard format,
// text stream and drop payloads are handed around.
#include <algorithm>
#include <cstddef>
#include <string>

class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string data) : data_(std::move(data)) {}

  std::size_t Size() const { return data_.size(); }
  std::size_t Position() const { return pos_; }
  void setPosition(std::size_t p) { pos_ = std::min(p, data_.size()); }
  bool AtEnd() const { return pos_ >= data_.size(); }
  // Writes at the position, overwriting and growing as needed.
  void Write(const std::string& bytes) {
    if (pos_ == data_.size())
      data_ += bytes;
    else
      data_.replace(pos_, std::min(bytes.size(), data_.size() - pos_), bytes);
    pos_ += bytes.size();
  }
  const std::string& Data() const { return data_; }
  std::string& Data() { return data_; }
  void Clear() {
    data_.clear();
    pos_ = 0;
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};
