#include "platform/clock.h"

#include "platform/platform.h"

uint64_t Clock::millis() const {
  return platform_.backend.nowMs();
}

void Clock::delay(int ms) {
  // Input keeps flowing while we wait, as it would under DOS: keys are buffered and the
  // mouse handler runs.
  uint64_t until = millis() + static_cast<uint64_t>(ms > 0 ? ms : 0);
  do {
    uint64_t now = millis();
    platform_.pump(now < until ? static_cast<int>(until - now) : 0);
  } while (millis() < until);
}
