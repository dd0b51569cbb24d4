/*
 * Queues key words and hands them out oldest first, pumping the platform for more only when the
 * queue is empty; Shift and the unmapped character are recorded on taking a key, not on queuing
 * it.
 */
#include "platform/keyboard.h"

#include "platform/keys.h"
#include "platform/platform.h"

bool Keyboard::keyPressed() {
  if (queue_.empty()) platform_.pump(0);
  return !queue_.empty();
}

uint16_t Keyboard::readKey() {
  while (queue_.empty()) platform_.pump(-1);
  return takeQueued();
}

void Keyboard::pushKey(uint16_t key) {
  queue_.push_back({key, false, 0});
}

uint16_t Keyboard::takeQueued() {
  if (queue_.empty()) return 0;
  Queued k = queue_.front();
  queue_.pop_front();
  lastShift_ = k.shift;
  if (k.key == keys::Unmapped) lastUnmapped = k.unmapped;
  return k.key;
}
