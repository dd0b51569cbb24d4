#pragma once
// The one way the suite replaces a file. The new contents go to a scratch file in the
// target's own directory and take the target's name by one rename, so the name always holds
// either the old or the new version whole. On the way:
// - a symbolic link at the target is written through: the file it names is replaced, the
//   link stays; a link at a backup or scratch name is never followed (it is replaced);
// - the new file gets the old one's permission bits and group, and its owner where the
//   program may give it (root);
// - where a rename would lose something (the owner, a second hard link) or the directory
//   takes no new names, the file is written in place instead, flushed, with its backup made
//   by copy;
// - the backup, when one is asked for, is made once per run of the program (so it holds the
//   file as it was before this run), is marked as the backup of this file, and never takes
//   the place of a file that is not such a backup: a free name is chosen then, and notice()
//   says so;
// - the backup goes under its name only after the new version is in place, so a failure at
//   any step leaves the target and an older backup as they were;
// - an advisory lock (FileLock) on the old file is held from create to commit;
// - where a person saves (the default), the data is flushed to disk before the rename;
// - what an earlier run of this suite left when it was killed mid-replace (its scratch
//   files, named with its process number) is removed or put back the next time.
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/file_lock.h"

// Why `path` cannot take a new file ("is a directory", "is not a regular file", "is
// read-only"), following links; "" when it can, or when nothing has the name yet.
std::string replaceProblem(Dos& dos, std::string_view path);

// Why backup name `path` can take no backup at all ("is a directory", "is not a regular
// file"); "" when it can, or when a backup would go under another name (a link or a file
// that is not this file's backup is never followed nor replaced, see ReplacingFile).
std::string backupProblem(Dos& dos, std::string_view path);

// The name of the file a backup at `backupHost` (a host path) was made of, from the suite's
// mark on it; "" when it carries none.
std::string backupMarkOf(Dos& dos, const std::string& backupHost);

struct ReplaceOptions {
  std::string backup;  // DOS path the old file is kept under; "" for none
  bool flush = true;   // onto the disk before the rename (a batch run with backups may skip it)
  // With no old file to keep, an older backup of this file under that name goes too (the
  // layout writers).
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
  bool isOpen() const { return file_.isOpen() || inPlace_; }
  bool write(const void* buf, size_t n);
  bool write(std::string_view text) { return write(text.data(), text.size()); }
  // Puts the new version in place (and the old one under the backup name). False when a
  // step failed; the target and the backup then hold what they held before, and result()
  // tells why.
  bool commit();
  // Drops the new version; `path` is left as it was.
  void abandon();
  // Only the tidying create does: what a killed run of the suite left beside `path` and its
  // backup names (`backup` and the numbered ones taken) goes, or takes the backup name it was
  // on its way to. For a program that finds nothing to replace this time (a converter
  // meeting a file the killed run had converted).
  void tidy(std::string_view path, std::string_view backup);

  enum class Step : uint8_t { None, Create, Write, Flush, Close, Backup, Rename };
  // The result of the last step (create, write, commit).
  DosResult result() const { return result_; }
  // The step that failed last (None after a success).
  Step failedStep() const { return failedStep_; }
  // Why it failed, naming the file: "NAME.BAK is a directory", "NAME.SLF: No space left on
  // device"; "" after a success.
  const std::string& failure() const { return failure_; }
  // After a failed commit that could not put the old version back under its name (a rename
  // failing twice): the host path it is kept under; "" when the name holds it.
  const std::string& keptAt() const { return keptAt_; }
  // What the user should know about a save that went well but not as usual: "old version
  // kept in NAME~1.BAK (NAME.BAK is another file)", "no backup: ..."; "" otherwise.
  const std::string& notice() const { return notice_; }
  // The DOS name the backup was made under; "" when none was made.
  const std::string& backupMade() const { return backupShown_; }

 private:
  // Keeps the result of a step; true when it is Ok.
  bool setResult(DosResult result);
  bool fail(Step step, std::string_view name = {});
  bool chooseBackup(const std::string& wanted);
  bool makeBackupBeside();
  bool copyOldTo(DosFile& out);
  bool markBackup(const std::string& host);
  bool writeInPlace();
  void cleanLeftovers();
  void cleanBeside(const std::string& beside, bool toBackup);

  Dos& dos_;
  DosFile file_;
  FileLock lock_;
  std::string shown_;        // the target's name as the user gave it
  std::string given_;        // its host path
  std::string target_;       // host path of the file replaced (a link's own target)
  std::string scratch_;      // host path of the new version while it is written
  std::string backup_;       // host path of the backup, "" for none
  std::string backupShown_;  // its DOS name
  std::string backupNew_;    // host path of the next backup until it takes its name
  std::string markName_;     // what the backup's mark holds: the original's own name
  std::string pending_;      // the new version while it is written in place
  HostStat old_;             // the old file's status
  uint32_t mode_ = 0644;
  int64_t group_ = -1;
  bool flush_ = true;
  bool staleBackupGoes_ = false;
  bool targetExists_ = false;
  bool inPlace_ = false;
  bool backupAsked_ = false;
  bool giveOwner_ = false;
  bool failed_ = false;
  Step failedStep_ = Step::None;
  DosResult result_ = DosResult::Ok;
  std::string failure_;
  std::string keptAt_;
  std::string notice_;
};
