/*
 * Moves 8-, 16- and 32-bit values between memory and bytes with the low byte first, whatever the
 * byte order of the host, because the code shifts and masks instead of copying memory. The writer
 * grows its own vector, while the reader walks a range that it does not own and that must outlive
 * it.
 */
#pragma once
// File numbers are 16-bit little-endian (low byte first).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline uint16_t getLE16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t getLE32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void putLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void putLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Appends file fields to a byte buffer.
class ByteWriter {
 public:
  std::vector<uint8_t> bytes;
  void u8(uint8_t v) { bytes.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v & 0xFF));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void raw(const uint8_t* p, size_t n) { bytes.insert(bytes.end(), p, p + n); }
  void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
  template <class PS>
  void pstring(const PS& s) {
    uint8_t buf[PS::kFileSize];
    s.toBytes(buf);
    raw(buf, PS::kFileSize);
  }
  size_t size() const { return bytes.size(); }
};

// Reads file fields from a byte range; reading past the end gives zeros and sets `overrun`.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // At the end pos_ stays put, so a later read gives zero again and position() never exceeds the
  // size.
  uint8_t u8() { return pos_ < size_ ? data_[pos_++] : (overrun = true, 0); }
  uint16_t u16() {
    // Two statements fix the order of the reads, which one expression with two calls would leave
    // open.
    uint8_t lo = u8();
    uint8_t hi = u8();
    return static_cast<uint16_t>(lo | (hi << 8));
  }
  void raw(uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = u8();
  }
  void skip(size_t n) {
    for (size_t i = 0; i < n; ++i) u8();
  }
  template <class PS>
  PS pstring() {
    uint8_t buf[PS::kFileSize];
    raw(buf, PS::kFileSize);
    return PS::fromBytes(buf);
  }
  size_t position() const { return pos_; }
  size_t remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }
  bool overrun = false;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};
