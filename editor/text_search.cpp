/*
 * Turns a string of option letters into a FindOptions and scans a text for a pattern under those
 * options. findMatch only picks the candidate positions and their order; matchesAt decides on each
 * one, comparing bytes through folded and then looking at the neighbours with isWordByte. Nothing
 * is kept between calls, so a caller goes on with a search by passing the next start itself.
 */
#include "editor/text_search.h"

#include <algorithm>
#include <cctype>

#include "common/command_table.h"

namespace {

uint8_t folded(char c, bool ignoreCase) {
  uint8_t b = static_cast<uint8_t>(c);
  return ignoreCase ? upperCp437(b) : b;
}

// Letters, digits, the underscore and the national letters of the upper half.
bool isWordByte(char c) {
  uint8_t b = static_cast<uint8_t>(c);
  return std::isalnum(b) || b == '_' || (b >= 0x80 && b <= 0xA5);
}

bool matchesAt(std::string_view text, std::string_view pattern, size_t at, const FindOptions& o) {
  // The first test keeps the subtraction from wrapping below zero when `at` lies past the text.
  if (at > text.size() || pattern.size() > text.size() - at) return false;
  for (size_t k = 0; k < pattern.size(); ++k)
    if (folded(text[at + k], o.ignoreCase) != folded(pattern[k], o.ignoreCase)) return false;
  if (o.wholeWords) {
    // Either edge of the text counts as a word boundary. In "concat cat" the match at 3 follows an
    // 'n' and is refused, the one at 7 follows a blank and passes.
    if (at > 0 && isWordByte(text[at - 1])) return false;
    size_t end = at + pattern.size();
    if (end < text.size() && isWordByte(text[end])) return false;
  }
  return true;
}

}  // namespace

std::optional<FindOptions> parseFindOptions(std::string_view text) {
  FindOptions o;
  int number = 0;
  bool hasNumber = false;
  for (char c : text) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'B': o.backwards = true; break;
      case 'U': o.ignoreCase = true; break;
      case 'W': o.wholeWords = true; break;
      case 'G': o.fromStart = true; break;
      case 'N': o.noAsking = true; break;
      case ' ': break;
      default:
        if (c < '0' || c > '9') return std::nullopt;
        // Capping after each digit keeps the int from overflowing however long the number is.
        // Digits join across letters and blanks: "1u2" gives 12.
        number = std::min(number * 10 + (c - '0'), 99999);
        hasNumber = true;
        break;
    }
  }
  if (hasNumber) {
    if (number < 1) return std::nullopt;
    o.count = number;
    o.counted = true;
  }
  return o;
}

std::optional<size_t> findMatch(std::string_view text, std::string_view pattern, size_t from,
                                const FindOptions& o) {
  if (pattern.empty() || pattern.size() > text.size()) return std::nullopt;
  if (o.backwards) {
    // One past the last start where the pattern still fits, because the loop counts down before it
    // tests. A match may reach beyond `from`; only its start must lie before it.
    size_t at = std::min(from, text.size() - pattern.size() + 1);
    while (at-- > 0)
      if (matchesAt(text, pattern, at, o)) return at;
    return std::nullopt;
  }
  // A start past the text finds nothing (and at + size would wrap round).
  for (size_t at = from; at <= text.size() - pattern.size(); ++at)
    if (matchesAt(text, pattern, at, o)) return at;
  return std::nullopt;
}
