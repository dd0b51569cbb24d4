#pragma once
// Where the real tables of this workplace lie (outside the repository): KOVAR_REALDATA, or a
// shared/realdata folder beside the source tree or above it. "" where there is none: the
// tests that need them then skip with a message.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

inline std::string realDataDir() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("KOVAR_REALDATA"); env && fs::is_directory(env)) return env;
#ifdef SUITE_SOURCE_DIR
  std::error_code ec;
  fs::path at = fs::weakly_canonical(fs::path(SUITE_SOURCE_DIR), ec);
  for (int up = 0; up < 4 && !at.empty(); ++up, at = at.parent_path()) {
    fs::path candidate = at / ".." / "shared" / "realdata";
    if (fs::is_directory(candidate)) return fs::weakly_canonical(candidate, ec).string();
    if (at == at.parent_path()) break;
  }
#endif
  return "";
}

// A real table the reference reader described: records/Tnn.DBF and its records/Tnn.json.
struct ReferencedTable {
  std::string name;  // "T07"
  std::string table, json;
};

// The tables under root/records that have a reference file, T01 to T99 in order.
inline std::vector<ReferencedTable> referencedTables(const std::string& root) {
  namespace fs = std::filesystem;
  std::vector<ReferencedTable> out;
  for (int k = 1; k <= 99; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "T%02d", k);
    const fs::path base = fs::path(root) / "records" / name;
    const fs::path json = fs::path(base).concat(".json");
    if (!fs::exists(json)) continue;
    out.push_back({name, fs::path(base).concat(".DBF").string(), json.string()});
  }
  return out;
}

// The reference values are UTF-8 text: their code points, to compare with the cells shown.
inline std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

}  // namespace testkit
