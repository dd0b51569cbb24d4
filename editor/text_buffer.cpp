/*
 * Keeps text in one allocation with an unused gap, and turns 1-based positions into array indexes
 * by adding the gap length to those past the gap. Edits through replace first move the gap to the
 * change, then write into it. Searches and copies leave the gap alone and treat the text on either
 * side separately.
 */
#include "editor/text_buffer.h"

#include <algorithm>
#include <cstring>

void TextBuffer::set(uint32_t pos, uint8_t byte) {
  const size_t i = pos - 1u;
  data_[i < gap_ ? i : i + gapLen_] = byte;
}

void TextBuffer::assign(std::string_view bytes) {
  // Room for the first changes at the end comes with the text, so they copy nothing.
  constexpr size_t kFirstGap = 64 * 1024;
  capacity_ = bytes.size() + kFirstGap;
  data_ = std::make_unique_for_overwrite<uint8_t[]>(capacity_);
  if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
  gap_ = bytes.size();
  gapLen_ = kFirstGap;
}

// With gap_ 10 and to 4, six bytes slide to the gap's far end. Source and target overlap when the
// gap is shorter than that distance, hence memmove.
void TextBuffer::moveGap(size_t to) {
  if (to < gap_) {
    std::memmove(&data_[to + gapLen_], &data_[to], gap_ - to);
  } else if (to > gap_) {
    std::memmove(&data_[gap_], &data_[gap_ + gapLen_], to - gap_);
  }
  gap_ = to;
}

// pos may be size() + 1 to append, and pos + oldLen must not exceed that. bytes must not point
// into this buffer, whose contents shift before they are copied.
void TextBuffer::replace(uint32_t pos, uint32_t oldLen, std::string_view bytes) {
  const size_t at = pos - 1u;
  moveGap(at);
  gapLen_ += oldLen;  // the old bytes were right after the gap
  if (bytes.size() > gapLen_) {
    // Grow by half the text at least, so a run of insertions costs little per byte.
    const size_t tail = capacity_ - gap_ - gapLen_;
    // With 20000 bytes remaining and 10 to insert, max(4106, 10000) makes the gap 10000.
    const size_t newGap = std::max<size_t>(bytes.size() + 4096, (capacity_ - gapLen_) / 2);
    const size_t grownCapacity = gap_ + newGap + tail;
    auto grown = std::make_unique_for_overwrite<uint8_t[]>(grownCapacity);
    if (gap_) std::memcpy(grown.get(), data_.get(), gap_);
    if (tail) std::memcpy(&grown[gap_ + newGap], &data_[gap_ + gapLen_], tail);
    data_ = std::move(grown);
    capacity_ = grownCapacity;
    gapLen_ = newGap;
  }
  if (!bytes.empty()) std::memcpy(&data_[gap_], bytes.data(), bytes.size());
  gap_ += bytes.size();
  gapLen_ -= bytes.size();
}

uint32_t TextBuffer::find(uint8_t byte, uint32_t from, uint32_t to) const {
  if (from < 1 || from >= to) return 0;
  size_t a = from - 1u, b = to - 1u;  // logical, 0-based, [a, b)
  if (a < gap_) {
    const size_t end = std::min(b, gap_);
    if (const void* p = std::memchr(&data_[a], byte, end - a))
      return static_cast<uint32_t>(static_cast<const uint8_t*>(p) - data_.get()) + 1;
    a = end;
  }
  if (a < b) {
    // A match here lies gapLen_ beyond its logical index, so that comes off before adding 1.
    if (const void* p = std::memchr(&data_[a + gapLen_], byte, b - a))
      return static_cast<uint32_t>(static_cast<const uint8_t*>(p) - data_.get() - gapLen_) + 1;
  }
  return 0;
}

uint32_t TextBuffer::findBack(uint8_t byte, uint32_t from, uint32_t to) const {
  for (uint32_t p = to; p-- > from;)
    if (at(p) == byte) return p;
  return 0;
}

std::string TextBuffer::copy(uint32_t pos, uint32_t len) const {
  std::string out;
  if (len == 0) return out;
  out.resize(len);
  const size_t a = pos - 1u, b = a + len;
  size_t done = 0;
  if (a < gap_) {
    done = std::min(b, gap_) - a;
    std::memcpy(out.data(), &data_[a], done);
  }
  if (done < len) std::memcpy(out.data() + done, &data_[a + done + gapLen_], len - done);
  return out;
}

bool TextBuffer::equals(uint32_t pos, std::string_view s) const {
  if (pos < 1 || pos - 1u + s.size() > size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (at(pos + static_cast<uint32_t>(i)) != static_cast<uint8_t>(s[i])) return false;
  return true;
}
