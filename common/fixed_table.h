#pragma once
// A table of fixed capacity indexed from 1. An index outside 1..N never touches the
// table: debug builds stop at an assert, release builds get a scratch entry.
#include <algorithm>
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
    const size_t run = (i - 1) / kRun;
    written_[run] = true;
    if (run >= writtenEnd_) writtenEnd_ = run + 1;
    return items_[i - 1];
  }
  const T& operator[](size_t i) const {
    assert(valid(i));
    if (!valid(i)) return empty_;
    return items_[i - 1];
  }

  // Every entry back to T{}, in index order. Only a run of entries handed out for writing
  // since the last clear can hold anything else, so a batch reading many small layouts into
  // one table pays for what each one used, not for the whole table.
  void clear() {
    for (size_t run = 0; run < writtenEnd_; ++run) {
      if (!written_[run]) continue;
      const size_t end = std::min(N, (run + 1) * kRun);
      for (size_t i = run * kRun; i < end; ++i) items_[i] = T{};
      written_[run] = false;
    }
    writtenEnd_ = 0;
  }

  auto begin() {
    writtenAll();
    return items_.begin();
  }
  auto end() {
    writtenAll();
    return items_.end();
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static constexpr size_t kRun = 8;
  static constexpr size_t kRuns = (N + kRun - 1) / kRun;

  void writtenAll() {
    written_.fill(true);
    writtenEnd_ = kRuns;
  }

  std::array<T, N> items_{};
  // The runs of kRun entries that may differ from T{}, and the end of the last of them.
  std::array<bool, kRuns> written_{};
  size_t writtenEnd_ = 0;
  T scratch_{};
  static inline const T empty_{};
};
