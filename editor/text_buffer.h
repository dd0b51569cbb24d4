#pragma once
// The edited text as one run of bytes with a gap at the last place it changed, so that typing
// and joining or splitting lines cost the same in a file of 16 MB as in one of 16 KB: a change
// moves only the bytes between the gap and the change, never the whole tail.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TextBuffer {
 public:
  // Logical bytes held (positions 1..size()).
  uint32_t size() const { return static_cast<uint32_t>(capacity_ - gapLen_); }
  uint8_t at(uint32_t pos) const {
    const size_t i = pos - 1u;
    return i < gap_ ? data_[i] : data_[i + gapLen_];
  }
  void set(uint32_t pos, uint8_t byte);
  void assign(std::string_view bytes);
  // The oldLen bytes from pos on give way to bytes.
  void replace(uint32_t pos, uint32_t oldLen, std::string_view bytes);
  // The first position in [from, to) that holds byte, or 0.
  uint32_t find(uint8_t byte, uint32_t from, uint32_t to) const;
  // The last position in [from, to) that holds byte, or 0.
  uint32_t findBack(uint8_t byte, uint32_t from, uint32_t to) const;
  std::string copy(uint32_t pos, uint32_t len) const;
  // Whether the bytes from pos on equal s.
  bool equals(uint32_t pos, std::string_view s) const;

 private:
  void moveGap(size_t to);
  // Made for overwrite: the gap's bytes are never read, and memory left unwritten is memory the
  // program never holds (a 64 KB first gap costs nothing until it is typed into).
  std::unique_ptr<uint8_t[]> data_;
  size_t capacity_ = 0;
  size_t gap_ = 0, gapLen_ = 0;
};
