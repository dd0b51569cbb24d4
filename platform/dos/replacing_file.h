#pragma once
// The one way the suite replaces a file. The new contents go to a scratch file in the
// target's own directory and take the target's name by one rename, so the name always holds
// either the old or the new version whole. On the way:
// - a symbolic link is written through: the file it names is replaced, the link stays;
// - the new file gets the old one's permission bits (and group, where the user may give it);
// - the backup, when one is asked for, is the old file itself under the backup name (a hard
//   link, or a copy where the file system has none), made before the rename and put in
//   place after it, so a failure at any step leaves the target and an older backup as they
//   were;
// - an advisory lock (FileLock) on the old file is held from create to commit;
// - where a person saves (the default), the data is flushed to disk before the rename.
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/file_lock.h"

// Why `path` cannot take a new file ("is a directory", "is not a regular file", "is
// read-only"), following links; "" when it can, or when nothing has the name yet.
std::string replaceProblem(Dos& dos, std::string_view path);

struct ReplaceOptions {
  std::string backup;  // DOS path the old file is kept under; "" for none
  bool flush = true;   // onto the disk before the rename (a batch run with backups may skip it)
  // With no old file to keep, an older backup of that name goes too (the layout writers).
  bool staleBackupGoes = false;
};

class ReplacingFile {
 public:
  explicit ReplacingFile(Dos& dos) : dos_(dos), file_(dos), lock_(dos) {}
  // An unfinished new version is removed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Starts the new version of `path`. A target or backup name that cannot take a file (a
  // directory, a device, a read-only file) or a target another program holds is refused
  // with AccessDenied and nothing is made; failure() says which and why.
  bool create(std::string_view path, ReplaceOptions options = {});
  bool isOpen() const { return file_.isOpen(); }
  bool write(const void* buf, size_t n);
  bool write(std::string_view text) { return write(text.data(), text.size()); }
  // Puts the new version in place (and the old one under the backup name). False when a
  // step failed; the target and the backup then hold what they held before, and
  // dos.lastResult tells why.
  bool commit();
  // Drops the new version; `path` is left as it was.
  void abandon();

  enum class Step : uint8_t { None, Create, Write, Flush, Close, Backup, Rename };
  // The step that failed last (None after a success).
  Step failedStep() const { return failedStep_; }
  // When a name could not take the file: one short phrase naming it and the reason
  // ("NAME.BAK is a directory"); "" for other failures.
  const std::string& failure() const { return failure_; }
  // After a failed commit that could not put the old version back under its name (a rename
  // failing twice): the host path it is kept under; "" when the name holds it.
  const std::string& keptAt() const { return keptAt_; }

 private:
  bool fail(Step step);
  bool makeBackupBeside();

  Dos& dos_;
  DosFile file_;
  FileLock lock_;
  std::string target_;     // host path of the file replaced (a link's own target)
  std::string scratch_;    // host path of the new version while it is written
  std::string backup_;     // host path of the backup, "" for none
  std::string backupNew_;  // host path of the next backup until it takes its name
  uint32_t mode_ = 0644;
  int64_t group_ = -1;
  bool flush_ = true;
  bool staleBackupGoes_ = false;
  bool targetExists_ = false;
  bool failed_ = false;
  Step failedStep_ = Step::None;
  std::string failure_;
  std::string keptAt_;
};
