#pragma once
// Generated source files (procedures, screen code) are written under a temporary name beside
// their target and put in place only when they were written whole (see ReplacingFile): the old
// file then becomes the ".PBK" of the same base name, so it never takes the place of the
// layout's ".BAK". A failed write leaves the old file and its backup as they were.
#include <string>
#include <vector>

#include "platform/dos/dos.h"

class GeneratedFiles {
 public:
  explicit GeneratedFiles(Dos& dos) : dos_(dos) {}
  ~GeneratedFiles();  // temporaries of an uncommitted set are removed
  GeneratedFiles(const GeneratedFiles&) = delete;
  GeneratedFiles& operator=(const GeneratedFiles&) = delete;

  // The temporary name to write `target` under (the same one for the same target).
  std::string tempFor(const std::string& target);
  // writeError Ok: every target replaced by its temporary, in the order first asked for.
  // Otherwise (or when a step fails) the temporaries are removed. Returns the result of the
  // first failure (writeError when given), Ok when all went in place.
  [[nodiscard]] DosResult commit(DosResult writeError);

  // The backup of a generated file: the same directory and base name, extension ".PBK".
  static std::string backupFor(Dos& dos, const std::string& target);

 private:
  struct Entry {
    std::string target, temp;
  };
  DosResult putInPlace(const Entry& e);
  void removeTemps();
  Dos& dos_;
  std::vector<Entry> entries_;
  bool done_ = false;
};
