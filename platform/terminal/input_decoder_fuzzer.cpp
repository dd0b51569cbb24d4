// Any bytes at any pace: the decoder must not crash, must settle everything once time has
// passed, and must only make well-formed events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/terminal/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DecoderOptions o;
  o.backspaceSendsDel = (data[0] & 1) != 0;
  o.wheelAsArrows = (data[0] & 2) != 0;
  InputDecoder d(o);
  std::vector<InputEvent> out;
  uint64_t now = 0;
  // 0xFE n: let n*4 ms pass (and tick); every other byte is input, with console modifiers
  // taken from the first byte.
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0xFE && i + 1 < size) {
      now += static_cast<uint64_t>(data[++i]) * 4;
      d.tick(now, out);
      continue;
    }
    d.feed(data[i], now, out, static_cast<uint8_t>(data[0] >> 4));
  }
  d.tick(now + 100000, out);
  if (d.pending()) std::abort();
  for (const InputEvent& e : out) {
    if (e.kind == InputEvent::Kind::Mouse && (e.column < 1 || e.row < 1 || e.buttons > 7))
      std::abort();
    if (e.kind == InputEvent::Kind::Resize) std::abort();
  }
  return 0;
}
