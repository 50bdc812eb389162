/*
 * Keeps each enumerator as the bit whose number is its value in one 64-bit word, so each operation
 * is one bitwise step, usable in constant expressions and compared by value; enumerator values
 * must lie in 0 to 63.
 */
#pragma once
// Small-set type for enumerations with fewer than 64 values (font styles, grid options, shift
// state, draw state): membership, union, difference and intersection.
#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= bit(e);
  }
  constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Include(E e) { bits_ |= bit(e); }
  constexpr void Exclude(E e) { bits_ &= ~bit(e); }
  constexpr std::uint64_t Bits() const { return bits_; }
  // Takes any word as it stands, the reverse of Bits().
  static constexpr TSet FromBits(std::uint64_t b) {
    TSet s;
    s.bits_ = b;
    return s;
  }

  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  // Example: {0,1,3} (binary 1011) minus {1,2} (0110) keeps 1001, that is {0,3}; members absent
  // from this set change nothing.
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr TSet operator+(E e) const { return FromBits(bits_ | bit(e)); }
  constexpr TSet operator-(E e) const { return FromBits(bits_ & ~bit(e)); }
  constexpr TSet& operator+=(TSet o) {
    bits_ |= o.bits_;
    return *this;
  }
  constexpr TSet& operator-=(TSet o) {
    bits_ &= ~o.bits_;
    return *this;
  }
  constexpr TSet& operator*=(TSet o) {
    bits_ &= o.bits_;
    return *this;
  }
  constexpr TSet& operator+=(E e) {
    bits_ |= bit(e);
    return *this;
  }
  constexpr TSet& operator-=(E e) {
    bits_ &= ~bit(e);
    return *this;
  }
  constexpr bool operator==(const TSet&) const = default;

 private:
  // The shift is done on a 64-bit one, so e = 40 gives bit 40 rather than overflowing an int.
  static constexpr std::uint64_t bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }
  std::uint64_t bits_ = 0;
};
