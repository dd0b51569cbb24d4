#include "platform/dos/dos_wildcard.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// Table match: cost is pattern length times name length, no backtracking blow-up.
bool globMatch(const std::string& p, const std::string& n) {
  const size_t P = p.size(), N = n.size();
  // A "?" may match nothing when only further "?" stand between it and the end or a dot.
  std::vector<bool> optional(P, false);
  for (size_t i = P; i-- > 0;) {
    if (p[i] != '?') continue;
    optional[i] = (i + 1 == P) || p[i + 1] == '.' || (p[i + 1] == '?' && optional[i + 1]);
  }
  // next[j]: pattern suffix from i+1 matches name suffix from j.
  std::vector<char> next(N + 1, 0), cur(N + 1, 0);
  next[N] = 1;  // empty pattern matches the empty rest
  for (size_t i = P; i-- > 0;) {
    for (size_t j = N + 1; j-- > 0;) {
      bool m = false;
      char c = p[i];
      if (c == '*') {
        m = next[j] || (j < N && cur[j + 1]);
      } else if (c == '?') {
        m = (j < N && next[j + 1]) || (optional[i] && next[j]);
      } else {
        m = j < N && n[j] == c && next[j + 1];
      }
      cur[j] = m;
    }
    std::swap(next, cur);
  }
  return next[0];
}

}  // namespace

bool dosHasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

bool dosWildcardMatch(std::string_view pattern, std::string_view name) {
  std::string p = upper(pattern), n = upper(name);
  if (p == "." || p == "..") return p == n;
  if (p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0) {
    if (globMatch(p.substr(0, p.size() - 2), n)) return true;
  } else if (!p.empty() && p.back() == '.') {
    return n.find('.') == std::string::npos && globMatch(p.substr(0, p.size() - 1), n);
  }
  return globMatch(p, n);
}
