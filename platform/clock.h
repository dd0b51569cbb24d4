#pragma once
#include <cstdint>

class Platform;

class Clock {
 public:
  explicit Clock(Platform& p) : platform_(p) {}
  uint64_t millis() const;
  // Waits ms milliseconds; input that arrives meanwhile is queued and the mouse handler runs.
  void delay(int ms);

 private:
  Platform& platform_;
};
