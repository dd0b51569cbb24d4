#pragma once
// Text helpers shared by the designer, the field lister and the converters. Texts are at
// most 255 characters (longer input is cut to 255 first); every helper returns a new text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Dos;

namespace text {
constexpr size_t kMaxText = 255;
}

std::string trim(std::string_view s);
std::string collapseSpaces(std::string_view s);
std::string removeSpaces(std::string_view s);
std::string deleteAll(std::string_view s, std::string_view pattern);
std::string upperCase(std::string_view s);
char lowerCaseChar(char c);
std::string padRight(std::string_view s, int n);
std::string padChar(std::string_view s, char c, int n);
std::string padLeftZeros(std::string_view s, int n);
// 1-based position of the first character of s not in set; 0 when there is none.
int firstCharNotIn(std::string_view s, std::string_view set);

// The last line split by splitTokens and where its tokens end: ends[0] is 0, ends[k] the
// position just after token k. A 255-character line of delimiters has 256 tokens, so the
// count and the positions are kept wider than a byte.
struct Tokenizer {
  std::string line;
  int count = 0;
  std::array<uint16_t, text::kMaxText + 2> ends{};
};

// Splits s at each d; returns the token count (delimiters + 1) and records it in t.
int splitTokens(Tokenizer& t, std::string_view s, char d);
// Token k (1-based) of the last split line; "" when k is 0 or above the count.
std::string getToken(const Tokenizer& t, int k);

// A directory search for path with mask 0x3F finds an entry.
bool fileFound(Dos& dos, std::string_view path);
// path names a directory (or a file), or is the root of a drive.
bool directoryFound(Dos& dos, std::string_view path);
