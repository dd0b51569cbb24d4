#pragma once
// Text styles nest as a small stack above the normal colour. An entry is a style 1..3 or
// the cross-reference colour (4).
#include <array>
#include <cstdint>

constexpr uint8_t kXrefStyle = 4;

class StyleStack {
 public:
  static constexpr int kDepth = 6;

  // The style on top is switched off; any other is pushed while there is room.
  void toggle(uint8_t style) {
    if (count_ > 0 && items_[count_ - 1] == style) {
      --count_;
    } else if (count_ < kDepth) {
      items_[count_++] = style;
    }
  }
  uint8_t top() const { return count_ > 0 ? items_[count_ - 1] : 0; }  // 0: normal text
  int size() const { return count_; }
  uint8_t at(int i) const { return (i >= 0 && i < count_) ? items_[i] : 0; }
  bool operator==(const StyleStack& o) const {
    if (count_ != o.count_) return false;
    for (int i = 0; i < count_; ++i)
      if (items_[i] != o.items_[i]) return false;
    return true;
  }

 private:
  std::array<uint8_t, kDepth> items_{};
  int count_ = 0;
};
