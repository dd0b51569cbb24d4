#pragma once
// A new version of a file, written beside it under a scratch name and put in its place only
// once it is whole, so a failing create, write, close or rename leaves the old version where
// it was. DOS rename never replaces a name, so the old version steps aside first and comes
// back when the new one cannot take its place.
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

class ReplacingFile {
 public:
  explicit ReplacingFile(Dos& dos) : dos_(dos), file_(dos) {}
  // An unfinished new version is removed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Starts the new version of `path`. Fails like a create would: a read-only or directory
  // `path` is refused with AccessDenied and nothing is made.
  bool create(std::string_view path);
  bool isOpen() const { return file_.isOpen(); }
  bool write(const void* buf, size_t n);
  bool write(std::string_view text) { return write(text.data(), text.size()); }
  // Closes the new version and puts it in place. False when a step failed; `path` then holds
  // its old contents (or, if it had none, does not exist) and dos.lastResult tells why.
  bool commit();
  // Drops the new version; `path` is left as it was.
  void abandon();

 private:
  std::string freeName(const std::string& base) const;

  Dos& dos_;
  DosFile file_;
  std::string target_;   // host path of the file being replaced
  std::string scratch_;  // host path of the new version while it is written
  bool failed_ = false;
};
