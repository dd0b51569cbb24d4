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

void Keyboard::pushKey(uint16_t key) { queue_.push_back(key); }

uint16_t Keyboard::takeQueued() {
  if (queue_.empty()) return 0;
  uint16_t k = queue_.front();
  queue_.pop_front();
  if (k == keys::Unmapped && !unmapped_.empty()) {
    lastUnmapped = unmapped_.front();
    unmapped_.pop_front();
  }
  return k;
}

void Keyboard::enqueueUnmapped(char32_t cp) {
  queue_.push_back(keys::Unmapped);
  unmapped_.push_back(cp);
}
