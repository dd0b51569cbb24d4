#pragma once
// A table of fixed capacity indexed from 1. An index outside 1..N never touches the
// table: debug builds stop at an assert, release builds get a scratch entry.
#include <array>
#include <cassert>
#include <cstddef>

template <class T, size_t N>
class FixedTable {
 public:
  static constexpr size_t capacity() { return N; }
  static constexpr bool valid(size_t i) { return i >= 1 && i <= N; }

  T& operator[](size_t i) {
    assert(valid(i));
    if (!valid(i)) {
      scratch_ = T{};
      return scratch_;
    }
    return items_[i - 1];
  }
  const T& operator[](size_t i) const {
    assert(valid(i));
    if (!valid(i)) return empty_;
    return items_[i - 1];
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::array<T, N> items_{};
  T scratch_{};
  static inline const T empty_{};
};
