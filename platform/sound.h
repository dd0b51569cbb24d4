#pragma once
#include <cstdint>
#include <vector>

class Platform;

struct Tone {
  int frequency = 0;  // 0 is silence
  int ms = 0;
};

class Sound {
 public:
  explicit Sound(Platform& p) : platform_(p) {}
  // One bell for a tone; the program waits out its length either way.
  void sound(int frequency, int ms);
  void silence(int ms) { sound(0, ms); }
  bool quiet = false;        // KOVAR_QUIET: no bell, same wait
  std::vector<Tone> played;  // every tone, for tests

 private:
  Platform& platform_;
};
