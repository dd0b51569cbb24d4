#include "platform/dos/replacing_file.h"

ReplacingFile::~ReplacingFile() { abandon(); }

std::string ReplacingFile::freeName(const std::string& base) const {
  uint8_t attr = 0;
  for (int i = 0; i < 1000; ++i) {
    std::string candidate = base + (i == 0 ? std::string(".$$$") : ".$" + std::to_string(i));
    if (dos_.getAttributes(candidate, attr) != dos_error::None) return candidate;
  }
  return base + ".$$$";
}

bool ReplacingFile::create(std::string_view path) {
  abandon();
  failed_ = false;
  target_ = dos_.hostPath(path);
  uint8_t attr = 0;
  if (!target_.empty() && dos_.getAttributes(target_, attr) == dos_error::None &&
      (attr & (dos_attr::ReadOnly | dos_attr::Directory))) {
    dos_.lastResult = dos_error::AccessDenied;
    return false;
  }
  if (target_.empty()) {
    dos_.lastResult = dos_error::PathNotFound;
    return false;
  }
  const PathParts parts = dos_.splitPath(target_);
  scratch_ = freeName(parts.dir + parts.name);
  if (!file_.create(scratch_)) {
    scratch_.clear();
    return false;
  }
  return true;
}

bool ReplacingFile::write(const void* buf, size_t n) {
  if (!file_.isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  if (!file_.write(buf, n)) {
    failed_ = true;
    return false;
  }
  return true;
}

void ReplacingFile::abandon() {
  if (scratch_.empty()) return;
  const int result = dos_.lastResult;
  if (file_.isOpen()) file_.close();
  dos_.deleteFile(scratch_);
  dos_.lastResult = result;
  scratch_.clear();
}

bool ReplacingFile::commit() {
  if (scratch_.empty() || !file_.isOpen()) {
    if (dos_.lastResult == 0) dos_.lastResult = dos_error::FileNotOpen;
    abandon();
    return false;
  }
  if (failed_) {
    abandon();
    return false;
  }
  if (!file_.close()) {
    abandon();
    return false;
  }
  uint8_t attr = 0;
  if (dos_.getAttributes(target_, attr) != dos_error::None) {
    // Nothing to replace: the new version only takes its name.
    if (dos_.renameFile(scratch_, target_) != 0) {
      abandon();
      return false;
    }
    scratch_.clear();
    return true;
  }
  // The new version keeps the old one's permissions (a private file stays private).
  HostStat old;
  if (dos_.files().status(target_, old) == 0) dos_.files().setMode(scratch_, old.mode & 07777);
  const PathParts parts = dos_.splitPath(target_);
  const std::string aside = freeName(parts.dir + parts.name);
  if (dos_.renameFile(target_, aside) != 0) {
    abandon();
    return false;
  }
  if (dos_.renameFile(scratch_, target_) != 0) {
    const int result = dos_.lastResult;
    dos_.renameFile(aside, target_);
    dos_.lastResult = result;
    abandon();
    return false;
  }
  scratch_.clear();
  // The old version is no longer needed; if it cannot go, it stays under its scratch name.
  dos_.deleteFile(aside);
  dos_.lastResult = dos_error::None;
  return true;
}
