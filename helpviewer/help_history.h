#pragma once
// Visited topics: a ring of 20 slots that holds the 19 most recent, one slot always free.
#include <array>

struct HistoryEntry {
  int topic = 0;
  int page = 1;
  int xref = 0;
};

class HelpHistory {
 public:
  static constexpr int kSlots = 20;

  void save(const HistoryEntry& e) {
    slots_[head_] = e;
    head_ = (head_ + 1) % kSlots;
    if (head_ == tail_) tail_ = (tail_ + 1) % kSlots;  // the oldest falls out
  }
  bool empty() const { return head_ == tail_; }
  // The most recent entry, taken out; false when there is none.
  bool back(HistoryEntry& e) {
    if (empty()) return false;
    head_ = (head_ + kSlots - 1) % kSlots;
    e = slots_[head_];
    return true;
  }
  int size() const { return (head_ - tail_ + kSlots) % kSlots; }

 private:
  std::array<HistoryEntry, kSlots> slots_{};
  int head_ = 0, tail_ = 0;
};
