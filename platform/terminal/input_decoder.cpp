/*
 * Turns a byte stream into key and mouse events with a state machine that keeps an unfinished
 * sequence between calls. Each byte goes through feed, which first settles whatever has timed out
 * and then hands the byte to the current state's handler. Finished CSI and SS3 sequences go to a
 * dispatch method, which copies the parameters, resets to Ground and then emits an event or drops
 * the sequence. The caller must also call tick when no bytes arrive, since only time tells a lone
 * Esc from the start of a sequence.
 */
#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <charconv>

#include "platform/keys.h"
#include "platform/text/cp437.h"
#include "platform/terminal/key_mapping.h"

using key_mapping::Named;
namespace mods = key_mapping::mods;

namespace {

constexpr size_t kMaxParams = 32;  // longer sequences are nobody's key: dropped whole

// A cut-off sequence waits longer than a lone Esc: its bytes may come in separate reads.
uint64_t sequenceDelay(int escapeDelayMs) {
  // The default 50 ms gives 200 ms here and 100 ms gives 400; the floor also covers a zero or
  // negative setting.
  return static_cast<uint64_t>(std::max(escapeDelayMs * 4, 200));
}

// Parameters "a;b:c;d" as numbers (the first value of each ':' group); -1 where empty.
std::vector<int> numbers(std::string_view s) {
  // The result has at least one entry: an empty string gives {-1}, so callers may read the first
  // element. "1;5:3" gives {1, 5}, and a value too large for int gives -2.
  std::vector<int> out;
  size_t i = 0;
  while (true) {
    size_t end = s.find(';', i);
    std::string_view part =
        s.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    part = part.substr(0, part.find(':'));
    int v = -1;
    if (!part.empty()) {
      auto r = std::from_chars(part.data(), part.data() + part.size(), v);
      if (r.ec != std::errc() || r.ptr != part.data() + part.size()) v = -2;  // not a number
    }
    out.push_back(v);
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return out;
}

// The second ':' field of parameter idx (kitty's event type), or 1.
int subField(std::string_view s, size_t idx) {
  // For "99;5:3" and index 1 the loop steps past the first ';' and the field after ':' is 3. A
  // missing or unreadable field leaves the default 1.
  size_t start = 0;
  for (size_t k = 0; k < idx; ++k) {
    start = s.find(';', start);
    if (start == std::string_view::npos) return 1;
    ++start;
  }
  std::string_view part = s.substr(start, s.find(';', start) - start);
  size_t colon = part.find(':');
  if (colon == std::string_view::npos) return 1;
  int v = 1;
  std::from_chars(part.data() + colon + 1, part.data() + part.size(), v);
  return v;
}

// xterm's modifier parameter (1 + bits) to bits; nothing when it is not a valid value.
bool modsOf(int param, uint8_t& out) {
  // A missing parameter counts as no modifiers. 5 becomes 4, and the result is used as mods flags
  // without translation, so those flags must keep xterm's bit order.
  if (param == -1) {
    out = 0;
    return true;
  }
  if (param < 1 || param > 16) return false;
  out = static_cast<uint8_t>(param - 1);
  return true;
}

uint8_t fromConsole(uint8_t c) {
  uint8_t m = 0;
  if (c & console_mods::Shift) m |= mods::Shift;
  if (c & console_mods::Ctrl) m |= mods::Ctrl;
  if (c & console_mods::Alt) m |= mods::Alt;
  return m;
}

// The numbers skip 16, hence the two offsets: 15 - 10 is F5 and 17 - 11 is F6. When the result is
// false, key has not been set.
bool tildeKey(int n, Named& key, bool consoleShift) {
  switch (n) {
    case 1:
    case 7: key = Named::Home; return true;
    case 2: key = Named::Ins; return true;
    case 3: key = Named::Del; return true;
    case 4:
    case 8: key = Named::End; return true;
    case 5: key = Named::PgUp; return true;
    case 6: key = Named::PgDn; return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: key = key_mapping::functionKey(n - 10); return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: key = key_mapping::functionKey(n - 11); return true;
    // The Linux console sends F11/F12 for Shift-F1/F2; only the kernel's shift state tells.
    case 23: key = consoleShift ? Named::F1 : Named::F11; return true;
    case 24: key = consoleShift ? Named::F2 : Named::F12; return true;
    default: return false;
  }
}

// rxvt and the Linux console send Shift-F3..F10 as F13..F20.
bool shiftedTilde(int n, Named& key) {
  // 27 and 30 are gaps in the numbering; dispatchCsi takes 27 for modifyOtherKeys before it asks
  // here.
  switch (n) {
    case 25: key = Named::F3; return true;
    case 26: key = Named::F4; return true;
    case 28: key = Named::F5; return true;
    case 29: key = Named::F6; return true;
    case 31: key = Named::F7; return true;
    case 32: key = Named::F8; return true;
    case 33: key = Named::F9; return true;
    case 34: key = Named::F10; return true;
    default: return false;
  }
}

bool letterKey(uint8_t final, Named& key) {
  switch (final) {
    case 'A': key = Named::Up; return true;
    case 'B': key = Named::Down; return true;
    case 'C': key = Named::Right; return true;
    case 'D': key = Named::Left; return true;
    case 'H': key = Named::Home; return true;
    case 'F': key = Named::End; return true;
    case 'P': key = Named::F1; return true;
    case 'Q': key = Named::F2; return true;
    case 'R': key = Named::F3; return true;
    case 'S': key = Named::F4; return true;
    default: return false;
  }
}

}  // namespace

// Held buttons, the unmapped count and the time of the last byte are kept, because they outlive a
// single sequence. Whatever is still needed from params_ or raw_ must be read before this call.
void InputDecoder::reset() {
  state_ = State::Ground;
  altPrefix_ = false;
  params_.clear();
  raw_.clear();
}

// Counted from the last byte, so a new byte restarts the wait. Only one or two bare Escs use the
// short delay: with the default 50, an Esc at 1000 ms is due at 1050.
uint64_t InputDecoder::deadline() const {
  uint64_t delay = static_cast<uint64_t>(std::max(options_.escapeDelayMs, 0));
  if (state_ != State::Esc && state_ != State::EscEsc)
    delay = sequenceDelay(options_.escapeDelayMs);
  return lastTime_ + delay;
}

void InputDecoder::feed(std::string_view bytes, uint64_t nowMs, std::vector<InputEvent>& out,
                        uint8_t consoleMods) {
  for (char c : bytes) feed(static_cast<uint8_t>(c), nowMs, out, consoleMods);
}

void InputDecoder::feed(uint8_t b, uint64_t nowMs, std::vector<InputEvent>& out,
                        uint8_t consoleMods) {
  // Must run before lastTime_ moves, or a late byte would extend the very wait it missed. An Esc
  // at 2000 and an x at 2051 give Esc and x, not Alt-X.
  if (state_ != State::Ground && nowMs >= deadline()) tick(nowMs, out);
  lastTime_ = nowMs;
  consoleMods_ = consoleMods;
  switch (state_) {
    case State::Ground: ground(b, out); break;
    case State::Esc: afterEsc(b, out); break;
    case State::EscEsc:
      if (b == '[' || b == 'O') {
        altPrefix_ = true;
        params_.clear();
        state_ = b == '[' ? State::Csi : State::Ss3;
      } else if (b >= '0' && b <= '9') {
        // Esc Esc digit: Alt with the Esc-digit function key, for desktops that keep Alt-Fn.
        reset();
        emit(out,
             key_mapping::namedKey(key_mapping::functionKey(b == '0' ? 10 : b - '0'), mods::Alt));
      } else {
        // The first Esc is settled as a key and the second starts afresh with this byte: Esc Esc q
        // gives Esc and Alt-Q, and a third Esc leaves two pending.
        emit(out, keys::Esc);
        state_ = State::Esc;
        afterEsc(b, out);
      }
      break;
    case State::Csi: csiByte(b, out); break;
    case State::Ss3: ss3Byte(b, out); break;
    case State::LinuxFn:
      reset();
      // ESC [ [ A to E are F1 to F5. Another final byte is swallowed with the sequence, while a
      // control or high byte is handled on its own.
      if (b >= 'A' && b <= 'E') {
        emit(out, key_mapping::namedKey(key_mapping::functionKey(b - 'A' + 1),
                                        fromConsole(consoleMods_)));
      } else if (b < 0x40 || b > 0x7E) {
        ground(b, out);
      }
      break;
    case State::X10:
      // The three bytes are taken whatever their value, since a large coordinate looks like a
      // UTF-8 byte: column 200 arrives as 232.
      raw_.push_back(static_cast<char>(b));
      if (raw_.size() == 3) x10Mouse(out);
      break;
    case State::Utf8:
      if ((b & 0xC0) != 0x80) {  // broken sequence: drop it, the byte starts afresh
        reset();
        ground(b, out);
        break;
      }
      code_ = (code_ << 6) | (b & 0x3F);
      if (--utf8Need_ == 0) utf8Done(out);
      break;
    case State::Discard:
      if (b >= 0x40 && b <= 0x7E) reset();
      else if (b < 0x20 || b >= 0x80) {
        reset();
        ground(b, out);
      }
      break;
  }
}

void InputDecoder::tick(uint64_t nowMs, std::vector<InputEvent>& out) {
  if (state_ == State::Ground || nowMs < deadline()) return;
  State s = state_;
  // Read before reset clears both fields. Only a bare ESC [ or ESC O can have been Alt with that
  // character; with parameters it is a cut-off sequence.
  bool bare = params_.empty() && !altPrefix_;
  reset();
  switch (s) {
    case State::Esc: emit(out, keys::Esc); break;
    case State::EscEsc:
      emit(out, keys::Esc);
      emit(out, keys::Esc);
      break;
    case State::Csi:
      if (bare) emit(out, 0x1A00);
      break;  // Alt-[
    case State::Ss3:
      if (bare) emit(out, keys::alt('O'));
      break;
    default: break;  // cut-off sequence or character: dropped
  }
}

void InputDecoder::ground(uint8_t b, std::vector<InputEvent>& out) {
  if (b == 0x1B) {
    state_ = State::Esc;
    return;
  }
  if (b >= 0x80) {
    const std::optional<cp437::Utf8Lead> lead = cp437::utf8Lead(b);
    if (!lead) return;  // not a lead byte
    utf8Need_ = lead->follow;
    code_ = lead->bits;
    utf8Min_ = lead->least;
    state_ = State::Utf8;
    return;
  }
  // Tab and 0x7F carry no sign of Shift or Ctrl in the byte itself, so the console's state
  // decides.
  uint8_t m = fromConsole(consoleMods_);
  if (b == 0x09 && (m & mods::Shift)) {
    emit(out, keys::ShiftTab);
    return;
  }
  if (b == 0x7F && (m & mods::Ctrl)) {
    emit(out, keys::CtrlBackspace);
    return;
  }
  emit(out, key_mapping::controlOrAscii(b, options_.backspaceSendsDel));
}

void InputDecoder::afterEsc(uint8_t b, std::vector<InputEvent>& out) {
  if (b == '[' || b == 'O') {
    params_.clear();
    altPrefix_ = false;
    state_ = b == '[' ? State::Csi : State::Ss3;
    return;
  }
  if (b == 0x1B) {
    state_ = State::EscEsc;
    return;
  }
  state_ = State::Ground;
  if (auto k = key_mapping::escPrefixed(b)) {
    emit(out, *k);
    return;
  }
  emit(out, keys::Esc);
  ground(b, out);
}

void InputDecoder::csiByte(uint8_t b, std::vector<InputEvent>& out) {
  if (b == 0x1B) {  // a new sequence cuts the old one off
    reset();
    state_ = State::Esc;
    return;
  }
  if (b < 0x20 || b >= 0x7F) {
    reset();
    ground(b, out);
    return;
  }
  // '$' is otherwise stored as an intermediate byte; after plain numbers it ends the sequence, as
  // in ESC [ 7 $ for Shift-Home.
  bool digitsOnly = !params_.empty() && std::all_of(params_.begin(), params_.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == ';';
  });
  if (b == '$' && digitsOnly) {  // rxvt: Shift forms end in '$'
    dispatchCsi(b, out);
    return;
  }
  if (b < 0x40) {
    // The 33rd byte drops what was gathered and moves to Discard, which eats the rest up to the
    // final byte, so the digits are not typed as text.
    if (params_.size() >= kMaxParams) {
      reset();
      state_ = State::Discard;
      return;
    }
    params_.push_back(static_cast<char>(b));
    return;
  }
  // SGR reports also end in 'M' but have '<' among their parameters, so only an empty list means
  // the three-byte form.
  if (params_.empty() && b == 'M') {
    raw_.clear();
    state_ = State::X10;
    return;
  }
  if (params_.empty() && b == '[') {
    state_ = State::LinuxFn;
    return;
  }
  dispatchCsi(b, out);
}

void InputDecoder::ss3Byte(uint8_t b, std::vector<InputEvent>& out) {
  if (b == 0x1B) {
    reset();
    state_ = State::Esc;
    return;
  }
  if ((b >= '0' && b <= '9') || b == ';') {
    if (params_.size() >= kMaxParams) {
      reset();
      state_ = State::Discard;
      return;
    }
    params_.push_back(static_cast<char>(b));
    return;
  }
  if (b >= 0x40 && b <= 0x7E) {
    dispatchSs3(b, out);
    return;
  }
  reset();
  ground(b, out);
}

void InputDecoder::dispatchCsi(uint8_t final, std::vector<InputEvent>& out) {
  std::string p = params_;
  bool alt = altPrefix_;
  uint8_t console = fromConsole(consoleMods_);
  reset();

  auto named = [&](Named k, uint8_t m, bool ownMods) {
    // Modifiers in the sequence win over the console's; the ESC ESC prefix adds Alt in either
    // case.
    if (!ownMods) m |= console;
    if (alt) m |= mods::Alt;
    this->emitNamed(out, k, m);
  };

  if (!p.empty() && (p[0] == '<' || p[0] == '?' || p[0] == '>' || p[0] == '=')) {
    if (p[0] == '<' && (final == 'M' || final == 'm')) {
      std::vector<int> v = numbers(std::string_view(p).substr(1));
      if (v.size() == 3 && v[0] >= 0 && v[1] >= 1 && v[2] >= 1)
        sgrMouse(v[0], v[1], v[2], final == 'm', out);
    }
    return;  // replies to queries we never send, or malformed: dropped
  }
  if (p.find_first_not_of("0123456789;:") != std::string::npos) return;  // intermediates
  std::vector<int> v = numbers(p);
  for (int n : v)
    if (n == -2) return;
  int p0 = v.empty() ? -1 : v[0];
  int p1 = v.size() > 1 ? v[1] : -1;
  uint8_t m = 0;

  switch (final) {
    case '~': {
      if (p0 == 27) {  // modifyOtherKeys: CSI 27;m;c ~
        if (v.size() != 3 || v[2] < 0 || !modsOf(p1, m)) return;
        if (alt) m |= mods::Alt;
        if (auto k = key_mapping::characterKey(static_cast<char32_t>(v[2]), m)) emit(out, *k);
        return;
      }
      if (v.size() > 2 || !modsOf(p1, m)) return;
      Named k;
      if (shiftedTilde(p0, k)) {
        named(k, m | mods::Shift, true);
        return;
      }
      // Without a modifier parameter, 23 with the console's Shift becomes F1 and named adds the
      // Shift; 23;2 stays F11 with Shift.
      bool consoleShift = p1 == -1 && (console & mods::Shift);
      if (tildeKey(p0, k, consoleShift)) named(k, m, p1 != -1);
      return;
    }
    case '$':
    case '^':
    case '@': {  // rxvt: Shift, Ctrl, Ctrl-Shift
      if (v.size() != 1) return;
      uint8_t rm = final == '$'   ? mods::Shift
                   : final == '^' ? mods::Ctrl
                                  : mods::Ctrl | mods::Shift;
      Named k;
      if (shiftedTilde(p0, k)) {
        named(k, rm | mods::Shift, true);
        return;
      }
      if (tildeKey(p0, k, false)) named(k, rm, true);
      return;
    }
    case 'u': {  // kitty: CSI code;mods u
      if (v.empty() || p0 < 0 || v.size() > 3 || !modsOf(p1, m)) return;
      // Read from the raw text because numbers drops what follows ':'. A release gives nothing, or
      // one keystroke would count twice.
      if (subField(p, 1) == 3) return;  // key release
      if (alt) m |= mods::Alt;
      if (auto k = key_mapping::characterKey(static_cast<char32_t>(p0), m)) emit(out, *k);
      return;
    }
    case 'Z':
      if (v.size() <= 2) emit(out, alt ? keys::AltTab : keys::ShiftTab);
      return;
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt Shift-arrows
      if (!p.empty()) return;
      static constexpr Named arrows[] = {Named::Up, Named::Down, Named::Right, Named::Left};
      named(arrows[final - 'a'], mods::Shift, true);
      return;
    }
    default: break;
  }
  Named k;
  if (letterKey(final, k)) {
    // ESC [ 1;5 D is Ctrl-Left; a first number other than 1 is refused, so ESC [ 5 A is dropped.
    if (v.size() > 2 || (p0 != -1 && p0 != 1) || !modsOf(p1, m)) return;
    named(k, m, p1 != -1);
  }
}

void InputDecoder::dispatchSs3(uint8_t final, std::vector<InputEvent>& out) {
  std::string p = params_;
  bool alt = altPrefix_;
  uint8_t console = fromConsole(consoleMods_);
  reset();
  // Old xterms put the modifier straight after SS3 (ESC O 5 A); newer ones as ESC O 1;5 A.
  std::vector<int> v = numbers(p);
  if (v.size() > 2) return;
  // A single number is the modifier itself, so ESC O 5 P gives 5 - 1 = 4, Ctrl-F1. With no number
  // this is -1, which lets the console's modifiers in.
  int mp = v.size() == 2 ? v[1] : v[0];
  if (v.size() == 2 && v[0] != 1 && v[0] != -1) return;
  uint8_t m = 0;
  if (!modsOf(mp, m)) return;
  bool ownMods = mp != -1;
  if (!ownMods) m |= console;
  if (alt) m |= mods::Alt;

  Named k;
  if (letterKey(final, k)) {
    emitNamed(out, k, m);
    return;
  }
  if (final >= 'a' && final <= 'd' && p.empty()) {  // rxvt Ctrl-arrows
    static constexpr Named arrows[] = {Named::Up, Named::Down, Named::Right, Named::Left};
    emit(out, key_mapping::namedKey(arrows[final - 'a'], mods::Ctrl));
    return;
  }
  // Application keypad.
  if (final == 'M') {
    emit(out, keys::Enter);
    return;
  }
  // Pairs of final byte and character: 'r' gives '2'. The step of two compares only the first of
  // each pair.
  static constexpr std::string_view kPad = "j*k+l,m-n.o/p0q1r2s3t4u5v6w7x8y9X=";
  for (size_t i = 0; i + 1 < kPad.size(); i += 2)
    if (kPad[i] == final) {
      emit(out, keys::charKey(static_cast<uint8_t>(kPad[i + 1])));
      return;
    }
}

void InputDecoder::emitNamed(std::vector<InputEvent>& out, key_mapping::Named k, uint8_t m) {
  InputEvent e = InputEvent::keyWord(key_mapping::namedKey(k, m));
  e.shift = (m & mods::Shift) != 0 && (m & (mods::Ctrl | mods::Alt | mods::Meta)) == 0;
  out.push_back(e);
}

void InputDecoder::x10Mouse(std::vector<InputEvent>& out) {
  // Each byte carries its value plus 32. Low bits 3 mean a release, and a column or row below 1
  // drops the report.
  int b = static_cast<uint8_t>(raw_[0]) - 32;
  int x = static_cast<uint8_t>(raw_[1]) - 32;
  int y = static_cast<uint8_t>(raw_[2]) - 32;
  reset();
  if (b < 0 || x < 1 || y < 1) return;
  mouseEvent(b, x, y, (b & 3) == 3, out);
}

void InputDecoder::sgrMouse(int b, int x, int y, bool release, std::vector<InputEvent>& out) {
  mouseEvent(b, x, y, release, out);
}

void InputDecoder::mouseEvent(int b, int x, int y, bool release, std::vector<InputEvent>& out) {
  if (b & 128) return;  // buttons 8-11
  if (b & 64) {         // wheel
    if (release || !options_.wheelAsArrows) return;
    if ((b & 3) == 0) emit(out, keys::Up);
    else if ((b & 3) == 1) emit(out, keys::Down);
    return;
  }
  // Indexed by the low two bits of the code, where 1 is middle and 2 is right, while the event's
  // mask has right as 2 and middle as 4.
  static constexpr uint8_t kBit[4] = {1, 4, 2, 0};  // left, middle, right, none
  uint8_t bit = kBit[b & 3];
  // An X10 release does not name the button, so all are taken as up. Otherwise the mask builds up:
  // left then right gives 1, then 3, and an SGR release of left leaves 2.
  if (bit == 0) buttons_ = 0;  // X10 release, or motion with nothing held
  else if (release) buttons_ &= static_cast<uint8_t>(~bit);
  else buttons_ |= bit;
  out.push_back(InputEvent::mouse(x, y, buttons_));
}

void InputDecoder::utf8Done(std::vector<InputEvent>& out) {
  char32_t cp = code_;
  char32_t min = utf8Min_;
  reset();
  // E0 80 AF decodes to 0x2F, too small for three bytes, and is dropped without being counted as
  // unmapped.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return;  // overlong or not a character
  if (auto b = cp437::fromUnicode(cp)) emit(out, keys::charKey(*b));
  else {
    ++unmapped_;
    out.push_back(InputEvent::unmapped(cp));
  }
}
