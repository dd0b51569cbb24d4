#pragma once
// Length-prefixed string of fixed capacity N: one length byte, then N text bytes.
// In files only the first `length` text bytes count; we always write zeros after them so
// that two saves of the same data are identical.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <size_t N>
class PString {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  static constexpr size_t kCapacity = N;
  static constexpr size_t kFileSize = N + 1;

  PString() = default;
  PString(std::string_view s) { assign(s); }  // NOLINT: texts convert freely, cut to N
  PString(const char* s) : PString(std::string_view(s)) {}
  PString(const std::string& s) : PString(std::string_view(s)) {}

  void assign(std::string_view s) {
    length_ = static_cast<uint8_t>(std::min(s.size(), N));
    text_.fill(0);
    std::copy_n(s.data(), length_, text_.data());
  }
  PString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  PString& operator=(const char* s) {
    assign(s);
    return *this;
  }
  PString& operator=(const std::string& s) {
    assign(s);
    return *this;
  }

  size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  std::string_view view() const { return std::string_view(text_.data(), length_); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  char operator[](size_t i) const { return i < length_ ? text_[i] : '\0'; }

  // File form: N + 1 bytes.
  void toBytes(uint8_t* out) const {
    out[0] = length_;
    std::copy_n(reinterpret_cast<const uint8_t*>(text_.data()), N, out + 1);
  }
  // A length byte above N is cut to N, so no file can make a string overrun its capacity.
  static PString fromBytes(const uint8_t* in) {
    PString p;
    size_t len = std::min<size_t>(in[0], N);
    p.assign(std::string_view(reinterpret_cast<const char*>(in + 1), len));
    return p;
  }

  friend bool operator==(const PString& a, const PString& b) { return a.view() == b.view(); }
  friend bool operator==(const PString& a, std::string_view b) { return a.view() == b; }

 private:
  uint8_t length_ = 0;
  std::array<char, N> text_{};
};
