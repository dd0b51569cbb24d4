#pragma once
// Finding text in the edit buffer's text, with WordStar's options: B backwards, U ignore
// case, W whole words, G from the start (the end when backwards), N replace without asking,
// a number n for the n-th match (with replace: at most n replacements).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct FindOptions {
  bool backwards = false, ignoreCase = false, wholeWords = false, fromStart = false,
       noAsking = false;
  int count = 1;
  bool counted = false;  // a number was given
  bool operator==(const FindOptions&) const = default;
};

// Letters in any case, blanks ignored; anything else is refused.
std::optional<FindOptions> parseFindOptions(std::string_view text);

// The 0-based start of the first match at or after `from` (forwards), or of the first match
// that starts before `from` (backwards).
std::optional<size_t> findMatch(std::string_view text, std::string_view pattern, size_t from,
                                const FindOptions& options);
