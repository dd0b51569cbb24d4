#pragma once
#include <cstdint>
#include <deque>

#include "platform/keys.h"

class Platform;

class Keyboard {
 public:
  explicit Keyboard(Platform& p) : platform_(p) {}

  // A key is waiting (the screen is presented and input collected first).
  bool keyPressed();
  // Waits for a key, giving the processor away meanwhile.
  uint16_t readKey();
  // Puts a key word into the program's own buffer, read before anything typed later.
  void pushKey(uint16_t key);
  void clear() { queue_.clear(); }
  // Shift was held with the key last taken (the shift bits of the BIOS flag byte).
  bool shiftHeld() const { return lastShift_; }

  // Insert bit (bit 7) of the BIOS keyboard flag byte.
  bool insertFlag = false;
  // With the Ctrl-Break check off, Ctrl-Break arrives as the key word 0x0000.
  bool ctrlBreakCheck = false;

  // A program that says why it refuses a character CP437 lacks (or that can hold it) gets such
  // characters as the key word keys::Unmapped, the character in lastUnmapped once read;
  // otherwise they ring the bell and are dropped.
  bool takesUnmapped = false;
  char32_t lastUnmapped = 0;

  // Called by the platform's input pump.
  void enqueue(uint16_t key, bool shift = false) { queue_.push_back({key, shift, 0}); }
  void enqueueUnmapped(char32_t cp) { queue_.push_back({keys::Unmapped, false, cp}); }
  bool hasQueued() const { return !queue_.empty(); }
  uint16_t takeQueued();

 private:
  Platform& platform_;
  struct Queued {
    uint16_t key;
    bool shift;
    char32_t unmapped;  // the character of a keys::Unmapped word
  };
  std::deque<Queued> queue_;
  bool lastShift_ = false;
};
