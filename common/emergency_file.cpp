/*
 * Tries ten names in one fixed order, NAME.save and then .1 to .9; one function returns the first
 * free name, the other the first that exists.
 */
#include "common/emergency_file.h"

namespace {

constexpr int kMoreNames = 9;

std::string candidate(const std::string& name, int n) {
  return n == 0 ? name + ".save" : name + ".save." + std::to_string(n);
}

// Any result but Ok counts as free, whatever the reason.
bool taken(const Dos& dos, const std::string& path) {
  uint8_t attr = 0;
  return dos.getAttributes(path, attr) == DosResult::Ok;
}

}  // namespace

std::string emergencyFileName(const Dos& dos, const std::string& name) {
  for (int n = 0; n <= kMoreNames; ++n)
    if (!taken(dos, candidate(name, n))) return candidate(name, n);
  return {};
}

std::string emergencyFileLeft(const Dos& dos, const std::string& name) {
  for (int n = 0; n <= kMoreNames; ++n)
    if (dos.exists(candidate(name, n))) return candidate(name, n);
  return {};
}
