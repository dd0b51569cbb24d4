#pragma once
#include <cstdint>
#include <deque>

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
  void enqueue(uint16_t key) { queue_.push_back(key); }
  void enqueueUnmapped(char32_t cp);
  bool hasQueued() const { return !queue_.empty(); }
  uint16_t takeQueued();

 private:
  Platform& platform_;
  std::deque<uint16_t> queue_;
  std::deque<char32_t> unmapped_;  // the characters of the keys::Unmapped words queued
};
