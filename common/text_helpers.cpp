/*
 * Cuts, trims, pads, searches and splits short texts, and asks DOS directory searches whether a
 * path exists. The functions that take a whole text first copy it through cut, so the later steps
 * work on at most 255 characters. Splitting fills a Tokenizer owned by the caller, and getToken
 * then picks tokens out of it by position. The two path tests choose a path and a mask and leave
 * the verdict to search.
 */
#include "common/text_helpers.h"

#include <algorithm>

#include "platform/dos/dos.h"

namespace {

std::string cut(std::string_view s) {
  return std::string(s.substr(0, std::min(s.size(), text::kMaxText)));
}

// A width of -3 becomes 0 and 300 becomes 255, so the callers' casts to size_t cannot wrap.
int clampLength(int n) {
  return std::clamp(n, 0, static_cast<int>(text::kMaxText));
}

// Without the cast, codes above 127 would be negative where char is signed and would count as
// blanks.
bool isBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// Whether a search finds an entry.
bool search(Dos& dos, std::string_view path, uint8_t mask, bool rootCounts) {
  SearchRec rec;
  const DosResult r = dos.findFirst(path, mask, rec);
  return r == DosResult::Ok || (rootCounts && r == DosResult::PathNotFound);
}

}  // namespace

std::string trim(std::string_view in) {
  std::string s = cut(in);
  size_t end = s.size();
  while (end > 0 && isBlank(s[end - 1])) --end;
  size_t start = 0;
  while (start < end && isBlank(s[start])) ++start;
  return s.substr(start, end - start);
}

// Each match loses only its first character, not the whole pattern: "abab" without "ab" goes to
// "bab", then to "bb".
std::string deleteAll(std::string_view in, std::string_view pattern) {
  std::string s = cut(in);
  // An empty pattern is found even in an empty text, so the loop would never end.
  if (pattern.empty()) return s;
  size_t at = s.find(pattern);
  while (at != std::string::npos) {
    s.erase(at, 1);
    // Only windows over the deleted place can hold a new first occurrence.
    size_t from = at >= pattern.size() - 1 ? at - (pattern.size() - 1) : 0;
    at = s.find(pattern, from);
  }
  return s;
}

std::string collapseSpaces(std::string_view s) {
  return deleteAll(s, "  ");
}

std::string removeSpaces(std::string_view s) {
  return deleteAll(s, " ");
}

std::string upperCase(std::string_view in) {
  std::string s = cut(in);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

char lowerCaseChar(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string padChar(std::string_view in, char c, int n) {
  std::string s = cut(in);
  size_t want = static_cast<size_t>(clampLength(n));
  if (s.size() < want) s.append(want - s.size(), c);
  return s;
}

std::string padRight(std::string_view s, int n) {
  return padChar(s, ' ', n);
}

std::string padLeftZeros(std::string_view in, int n) {
  std::string s = cut(in);
  size_t want = static_cast<size_t>(clampLength(n));
  if (s.size() >= want) return s;
  // Trimming can only shorten the text, so the subtraction below stays positive: " 7" to width 3
  // becomes "7" behind two zeros.
  std::string t = trim(s);
  return std::string(want - t.size(), '0') + t;
}

int firstCharNotIn(std::string_view in, std::string_view set) {
  std::string s = cut(in);
  for (size_t i = 0; i < s.size(); ++i) {
    if (set.find(s[i]) == std::string_view::npos) return static_cast<int>(i + 1);
  }
  return 0;
}

int splitTokens(Tokenizer& t, std::string_view in, char d) {
  t.line = cut(in);
  t.ends.fill(0);
  t.count = 0;
  size_t from = 0;
  for (size_t at = t.line.find(d); at != std::string::npos; at = t.line.find(d, from)) {
    ++t.count;
    t.ends[t.count] = static_cast<uint16_t>(at + 1);  // 1-based position of the delimiter
    from = at + 1;
  }
  ++t.count;
  // The end of the line counts as one more delimiter. A full line of delimiters reaches count 256,
  // the last index of ends.
  t.ends[t.count] = static_cast<uint16_t>(t.line.size() + 1);
  return t.count;
}

std::string getToken(const Tokenizer& t, int k) {
  if (k <= 0 || k > t.count) return {};
  // Read as a 0-based index, this is the token's first character: in "A B C" token 2 has after 2
  // and end 4, giving substr(2, 1).
  size_t after = t.ends[k - 1];  // 1-based position before the token
  size_t end = t.ends[k];        // 1-based position just after it
  if (end <= after + 1) return {};
  return t.line.substr(after, end - after - 1);
}

bool fileFound(Dos& dos, std::string_view path) {
  return search(dos, cut(path), dos_attr::AnyFile, false);
}

bool directoryFound(Dos& dos, std::string_view in) {
  const uint8_t mask = dos_attr::Directory | dos_attr::VolumeLabel | dos_attr::System;
  std::string path = cut(in);
  bool hadSeparator = !path.empty() && (path.back() == '\\' || path.back() == '/');
  // This turns "\" into an empty path, which hadSeparator later tells apart from empty input.
  if (hadSeparator) path.pop_back();
  if (path.size() == 2 && path[1] == ':') {
    std::string cwd = dos.currentDirectory(static_cast<unsigned char>(path[0]) - 64);
    if (!cwd.empty() && (cwd.back() == '\\' || cwd.back() == '/')) cwd.pop_back();
    // The root of a drive is no entry of any directory; the search reports path not found.
    return search(dos, cwd.empty() ? std::string("/") : cwd, mask, true);
  }
  // "\" or "/" alone: the root of the current drive.
  if (path.empty() && hadSeparator) return search(dos, "/", mask, true);
  return search(dos, path, mask, false);
}
