#pragma once
// Terminal bytes to BIOS key words and mouse events. Pure: bytes and the time go in, events
// come out; no I/O, so every case can be tested and fuzzed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"
#include "platform/terminal/key_mapping.h"

// Modifier bits as the Linux console reports them (TIOCLINUX subcode 6).
namespace console_mods {
constexpr uint8_t Shift = 0x01, AltGr = 0x02, Ctrl = 0x04, Alt = 0x08;
}

struct DecoderOptions {
  int escapeDelayMs = 50;         // Esc then a letter within this time is Alt+letter
  bool backspaceSendsDel = true;  // the Backspace key sends 0x7F, so 0x08 is Ctrl-Backspace
  bool wheelAsArrows = true;      // mouse wheel turns into Up/Down keys
};

class InputDecoder {
 public:
  explicit InputDecoder(DecoderOptions options = {}) : options_(options) {}

  // consoleMods: the Linux console's modifier state when these bytes were read (0 elsewhere);
  // it is applied to keys whose sequence carries no modifiers of its own.
  void feed(std::string_view bytes, uint64_t nowMs, std::vector<InputEvent>& out,
            uint8_t consoleMods = 0);
  void feed(uint8_t byte, uint64_t nowMs, std::vector<InputEvent>& out, uint8_t consoleMods = 0);
  // Settles what is pending once its time is up: a lone Esc becomes the Esc key, a cut-off
  // sequence is dropped.
  void tick(uint64_t nowMs, std::vector<InputEvent>& out);

  bool pending() const { return state_ != State::Ground; }
  // When tick() must next be called to settle pending bytes (only meaningful when pending()).
  uint64_t deadline() const;

  // Buttons held as far as the mouse reports have told (1 left, 2 right, 4 middle).
  uint8_t mouseButtons() const { return buttons_; }
  // Typed characters CP437 has no place for, so far: the backend rings the bell for them
  // rather than let them vanish.
  uint64_t unmappedCharacters() const { return unmapped_; }

 private:
  enum class State : uint8_t { Ground, Esc, EscEsc, Csi, Ss3, LinuxFn, X10, Utf8, Discard };

  void ground(uint8_t b, std::vector<InputEvent>& out);
  void afterEsc(uint8_t b, std::vector<InputEvent>& out);
  void csiByte(uint8_t b, std::vector<InputEvent>& out);
  void ss3Byte(uint8_t b, std::vector<InputEvent>& out);
  void dispatchCsi(uint8_t final, std::vector<InputEvent>& out);
  void dispatchSs3(uint8_t final, std::vector<InputEvent>& out);
  void x10Mouse(std::vector<InputEvent>& out);
  void sgrMouse(int b, int x, int y, bool release, std::vector<InputEvent>& out);
  void mouseEvent(int b, int x, int y, bool release, std::vector<InputEvent>& out);
  void utf8Done(std::vector<InputEvent>& out);
  void emit(std::vector<InputEvent>& out, uint16_t key) { out.push_back(InputEvent::keyWord(key)); }
  // A named key with its modifiers; Shift alone is kept beside the word, as the BIOS keeps it
  // in its flag byte (Shift-arrows give the plain arrow's word).
  void emitNamed(std::vector<InputEvent>& out, key_mapping::Named k, uint8_t m);
  void reset();

  DecoderOptions options_;
  State state_ = State::Ground;
  uint64_t lastTime_ = 0;
  uint8_t consoleMods_ = 0;
  bool altPrefix_ = false;  // ESC ESC [ ...: the sequence's key with Alt
  std::string params_;      // CSI/SS3 parameter and intermediate bytes
  std::string raw_;         // X10 mouse bytes
  char32_t code_ = 0;       // UTF-8 in progress
  int utf8Need_ = 0;
  char32_t utf8Min_ = 0;
  uint8_t buttons_ = 0;
  uint64_t unmapped_ = 0;
};
