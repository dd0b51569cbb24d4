#pragma once
// Where the real tables of this workplace lie (outside the repository): KOVAR_REALDATA, or a
// shared/realdata folder beside the source tree or above it. "" where there is none: the
// tests that need them then skip with a message.
#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace testkit
