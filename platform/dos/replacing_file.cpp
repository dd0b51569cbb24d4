#include "platform/dos/replacing_file.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>

#include "platform/dos/dos_host.h"
#include "platform/dos/process_ids.h"

namespace {

constexpr int kMaxLinks = 40;
constexpr int kMaxBackupNames = 99;
// The mark a backup carries: the name of the file it is the old version of.
constexpr const char* kMarkKey = "kovar.backup-of";

// The file a path names once every symbolic link on the way is followed; a link to a name
// that does not exist yet gives that name, so the file is made where the link points.
// `found` tells whether that file exists, and `st` then holds its status.
// A name locked a moment ago needs no second look (see FileLock::lookedAt).
std::string throughLinks(Dos& dos, const std::string& host, HostStat& st, bool& found) {
  if (FileLock::lookedAt(dos, host, st)) {
    found = true;
    return host;
  }
  HostFiles& files = dos.files();
  std::string path = host;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    if (files.linkStatus(path, st) != 0) {
      found = false;
      return path;
    }
    if (st.type != HostFileType::Symlink) {
      found = true;  // not a link: its own status is the one a stat would give
      return path;
    }
    if (std::string real = files.realPath(path); !real.empty()) {
      path = real;
      continue;  // every link resolved: the next round reads its status
    }
    std::string to;
    if (files.readLink(path, to) != 0 || to.empty()) break;
    path = to[0] == '/' ? to : dos_host::parentOf(path) + "/" + to;
  }
  found = files.status(path, st) == 0;
  return path;
}

// rename(2): `to` is replaced when it exists (a link there is replaced, not followed).
// `from` is a scratch name of this process unless `fromOurs` is false (a leftover of another
// run, which the kept names hold).
DosResult hostRename(Dos& dos, const std::string& from, const std::string& to,
                     bool fromOurs = true) {
  if (DosResult f = dos.injected(DosOp::Rename, from); f != DosResult::Ok) return f;
  if (int err = dos.files().rename(from, to); err != 0)
    return dos_host::errorFromErrno(dos.files(), err, to, true);
  dos.noteDirectoryEntry(from, false, fromOurs);
  dos.noteDirectoryEntry(to, true);
  return DosResult::Ok;
}

// The same for a removal: `path` is a scratch name of this process unless `ours` is false.
void hostRemove(Dos& dos, const std::string& path, bool ours = true) {
  if (dos.files().remove(path) == 0) dos.noteDirectoryEntry(path, false, ours);
}

// The scratch names of this process beside `path`: hidden, with an extension no program of
// the suite looks for, and the process number, so that a later run can tell a leftover of a
// run that was killed from the work of one still going.
std::string scratchStart(const std::string& path) {
  return "." + dos_host::baseOf(path) + "~";
}
std::string scratchPrefix(const std::string& path) {
  return dos_host::parentOf(path) + "/" + scratchStart(path) + std::to_string(thisProcessId()) +
         "-";
}

// The process that made scratch name `name` (of the form scratchStart + pid + "-" + six
// characters), when it has ended; 0 when it runs, is this one, or the name is not ours.
bool madeByEndedRun(const std::string& name, size_t start) {
  size_t i = start, pid = 0;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && i - start < 10)
    pid = pid * 10 + static_cast<size_t>(name[i++] - '0');
  if (i == start || i >= name.size() || name[i] != '-' || name.size() - i - 1 != 6 || pid == 0)
    return false;
  if (pid == thisProcessId()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// `replacing`: a replace follows at once, so the write right comes from the status where that
// tells (HostFiles::mayWrite); a read-only file system or an immutable file then shows at the
// step the system refuses, and is named the same.
std::string kindProblem(HostFiles& files, const HostStat& st, const std::string& host,
                        bool replacing) {
  if (st.type == HostFileType::Directory) return "is a directory";
  if (st.type != HostFileType::Regular) return "is not a regular file";
  if (!(replacing ? files.mayWrite(host, st) : files.canWrite(host))) return "is read-only";
  return {};
}

// After a step the system refused: whether `host` is a file the system keeps as it is (a
// read-only file system, an immutable file), which its status did not tell.
bool keptAsItIs(HostFiles& files, const std::string& host) {
  HostStat st;
  return files.linkStatus(host, st) == 0 && st.type == HostFileType::Regular &&
         !files.canWrite(host);
}

std::string shownName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Whether this user may take the name of an entry from whoever put it there: in a sticky
// directory (/tmp) only its owner or the directory's may.
bool mayReplace(HostFiles& files, const std::string& host, const HostStat& st) {
  const uint32_t me = files.userId();
  if (me == 0 || st.owner == me) return true;
  HostStat dir;
  if (files.status(dos_host::parentOf(host), dir) != 0) return true;
  return (dir.mode & 01000) == 0 || dir.owner == me;
}

// "NAME.BAK" -> "NAME~2.BAK": the n-th other name for a backup whose own name is taken.
std::string numberedName(const std::string& name, int n) {
  const size_t sep = name.find_last_of("\\/:");
  const size_t dot = name.rfind('.');
  const size_t at =
      dot != std::string::npos && (sep == std::string::npos || dot > sep) ? dot : name.size();
  return name.substr(0, at) + "~" + std::to_string(n) + name.substr(at);
}

// Where a file system keeps no marks, a hidden file beside the backup holds its mark and the
// backup's inode (so a stranger's file later put under the name does not pass for ours).
std::string markFileOf(const std::string& host) {
  return dos_host::parentOf(host) + "/." + dos_host::baseOf(host) + "~of";
}

// The name of the file a backup at `host` was made of (see backupMarkOf), for an entry
// whose own status (not followed) was just read.
std::string markOf(Dos& dos, const std::string& host, const HostStat& st) {
  HostFiles& files = dos.files();
  if (st.type != HostFileType::Regular) return {};
  std::string value;
  const int err = files.getMark(host, kMarkKey, value);
  if (err == 0) return value;
  if (err != ENOTSUP) return {};
  const std::string side = markFileOf(host);
  HostStat s;
  if (files.linkStatus(side, s) != 0 || s.type != HostFileType::Regular || s.size > 4096 ||
      s.owner != st.owner)
    return {};
  int fd = -1;
  if (files.open(side, HostOpen::Read, fd) != 0) return {};
  std::string text(static_cast<size_t>(s.size), '\0');
  size_t got = 0;
  files.read(fd, text.data(), text.size(), got);
  files.close(fd);
  text.resize(got);
  const size_t nl = text.find('\n');
  if (nl == std::string::npos || text.substr(nl + 1) != std::to_string(st.inode)) return {};
  return text.substr(0, nl);
}

}  // namespace

std::string replaceProblem(Dos& dos, std::string_view path) {
  const std::string host = dos.hostPath(path);
  if (host.empty()) return {};
  HostStat st;
  bool found = false;
  const std::string real = throughLinks(dos, host, st, found);
  if (!found) return {};
  return kindProblem(dos.files(), st, real, false);
}

std::string backupProblem(Dos& dos, std::string_view path) {
  const std::string host = dos.hostPath(path);
  HostStat st;
  if (host.empty() || dos.keptAbsent(host) || dos.files().linkStatus(host, st) != 0) return {};
  if (st.type == HostFileType::Symlink || st.type == HostFileType::Regular) return {};
  return kindProblem(dos.files(), st, host, false);
}

std::string backupMarkOf(Dos& dos, const std::string& host) {
  HostStat st;
  if (dos.files().linkStatus(host, st) != 0) return {};
  return markOf(dos, host, st);
}

bool ReplacingFile::markBackup(const std::string& host) {
  HostFiles& files = dos_.files();
  const int err = files.setMark(host, kMarkKey, markName_);
  if (err == 0) return true;
  if (err != ENOTSUP) return false;
  HostStat st;
  if (files.status(host, st) != 0) return false;
  DosFile side(dos_);
  const std::string sideName = markFileOf(host);
  if (!side.createUnique(scratchPrefix(sideName), 0644)) return false;
  const std::string made = side.hostPath();
  if (!side.write(markName_ + "\n" + std::to_string(st.inode)) || !side.close() ||
      hostRename(dos_, made, sideName) != DosResult::Ok) {
    hostRemove(dos_, made);
    return false;
  }
  return true;
}

ReplacingFile::~ReplacingFile() {
  abandon();
}

bool ReplacingFile::setResult(DosResult result) {
  result_ = result;
  return result == DosResult::Ok;
}

bool ReplacingFile::fail(Step step, std::string_view name) {
  failedStep_ = step;
  if (result_ == DosResult::Ok) result_ = DosResult::AccessDenied;
  if (failure_.empty())
    failure_ = shownName(name.empty() ? std::string_view(shown_) : name) + ": " + describe(result_);
  return false;
}

// What an interrupted run of the suite left beside the target or the backup: an unfinished
// new version goes; an old version that was on its way to the backup name takes it.
void ReplacingFile::cleanLeftovers() {
  cleanBeside(given_, false);
  if (target_ != given_) cleanBeside(target_, false);
  if (!backup_.empty()) cleanBeside(backup_, true);
}

// The leftovers beside one name (the target's, or a backup's when `toBackup`).
void ReplacingFile::cleanBeside(const std::string& beside, bool toBackup) {
  HostFiles& files = dos_.files();
  const uint32_t me = files.userId();
  const std::string start = scratchStart(beside);
  const std::string dir = dos_host::parentOf(beside);
  std::vector<std::string> names;
  if (dos_.namesStartingWith(dir, start, names) != 0) return;
  for (const std::string& name : names) {
    if (!madeByEndedRun(name, start.size())) continue;
    const std::string path = dir + "/" + name;
    HostStat st;
    if (files.linkStatus(path, st) != 0 || st.type != HostFileType::Regular ||
        (st.owner != me && me != 0))
      continue;
    const bool isOld = targetExists_ && st.device == old_.device && st.inode == old_.inode;
    HostStat b;
    const bool slotFree =
        files.linkStatus(beside, b) != 0 ||
        (b.type == HostFileType::Regular && markOf(dos_, beside, b) == markName_) ||
        b.type == HostFileType::Symlink;
    if (toBackup && !isOld && slotFree && markBackup(path) &&
        hostRename(dos_, path, beside, false) == DosResult::Ok)
      continue;
    hostRemove(dos_, path, false);
  }
}

void ReplacingFile::tidy(std::string_view path, std::string_view backup) {
  abandon();
  given_ = dos_.hostPath(path);
  if (given_.empty()) return;
  HostFiles& files = dos_.files();
  target_ = throughLinks(dos_, given_, old_, targetExists_);
  markName_ = dos_host::baseOf(given_);
  backup_.clear();
  cleanLeftovers();
  for (int n = 0; !backup.empty() && n <= kMaxBackupNames; ++n) {
    const std::string host =
        dos_.hostPath(n == 0 ? std::string(backup) : numberedName(std::string(backup), n));
    if (host.empty() || host == given_ || host == target_) break;
    cleanBeside(host, true);
    HostStat b;
    if (dos_.keptAbsent(host) || files.linkStatus(host, b) != 0) break;
  }
  backup_.clear();
}

// The backup name this file's old version goes under: the one asked for when it is free, a
// link, or this file's own backup; else the first numbered name that is. False (with the
// reason) when the name cannot take a file at all.
bool ReplacingFile::chooseBackup(const std::string& wanted) {
  HostFiles& files = dos_.files();
  std::string skipped;
  for (int n = 0; n <= kMaxBackupNames; ++n) {
    const std::string name = n == 0 ? wanted : numberedName(wanted, n);
    const std::string host = dos_.hostPath(name);
    if (host.empty()) {
      result_ = DosResult::PathNotFound;
      return fail(Step::Create, name);
    }
    // A file saved under its own backup name is its own backup.
    if (host == given_ || host == target_) {
      backup_.clear();
      return true;
    }
    backup_ = host;
    // Beside the target once, beside each backup name tried.
    if (n == 0) cleanLeftovers();
    else cleanBeside(host, true);
    HostStat b;
    const bool taken = !dos_.keptAbsent(host) && files.linkStatus(host, b) == 0;
    bool ours = !taken;
    if (taken && b.type == HostFileType::Symlink) {
      ours = mayReplace(files, host, b);  // replaced, never followed
    } else if (taken && b.type == HostFileType::Regular &&
               !(targetExists_ && b.device == old_.device && b.inode == old_.inode)) {
      ours = markOf(dos_, host, b) == markName_ && mayReplace(files, host, b);
      if (ours) {
        if (const std::string problem = kindProblem(files, b, host, true); !problem.empty()) {
          failure_ = shownName(name) + " " + problem;
          result_ = DosResult::AccessDenied;
          return fail(Step::Create);
        }
      }
    } else if (taken && b.type != HostFileType::Regular) {
      failure_ = shownName(name) + " " + kindProblem(files, b, host, true);
      result_ = DosResult::AccessDenied;
      return fail(Step::Create);
    }
    if (ours) {
      backupShown_ = name;
      if (n > 0)
        notice_ = "old version kept in " + shownName(name) + " (" + skipped +
                  " is not a backup of " + markName_ + ")";
      return true;
    }
    if (n == 0) skipped = shownName(name);
  }
  failure_ = "no free backup name beside " + shownName(wanted);
  result_ = DosResult::AccessDenied;
  return fail(Step::Create);
}

bool ReplacingFile::create(std::string_view path, ReplaceOptions options) {
  abandon();
  failed_ = false;
  failedStep_ = Step::None;
  result_ = DosResult::Ok;
  failure_.clear();
  keptAt_.clear();
  notice_.clear();
  backupShown_.clear();
  pending_.clear();
  inPlace_ = giveOwner_ = false;
  flush_ = options.flush;
  staleBackupGoes_ = options.staleBackupGoes;
  shown_ = std::string(path);
  given_ = dos_.hostPath(path);
  if (given_.empty()) {
    result_ = DosResult::PathNotFound;
    return fail(Step::Create);
  }
  HostFiles& files = dos_.files();
  target_ = throughLinks(dos_, given_, old_, targetExists_);
  markName_ = dos_host::baseOf(given_);
  const uint32_t me = files.userId();
  if (targetExists_) {
    const std::string problem = kindProblem(files, old_, target_, true);
    if (!problem.empty()) {
      failure_ = shownName(path) + " " + problem;
      result_ = DosResult::AccessDenied;
      return fail(Step::Create);
    }
    mode_ = old_.mode & 07777;
    group_ = old_.group;
    // A rename gives the file a new inode owned by this user: a second hard link would keep
    // the old text, and another user's file would become ours. Root gives the owner back;
    // anyone else writes such a file in place.
    if (old_.owner != me && me == 0) giveOwner_ = true;
    inPlace_ = old_.links > 1 || (old_.owner != me && me != 0);
    // Written in place, the file itself takes the bytes: where its status said it may (root,
    // its owner), the system is asked too (a read-only file system, an immutable file).
    if (inPlace_ && (me == 0 || old_.owner == me) && !files.canWrite(target_)) {
      failure_ = shownName(path) + " is read-only";
      result_ = DosResult::AccessDenied;
      return fail(Step::Create);
    }
  } else {
    mode_ = files.newFileMode();
    group_ = -1;
  }
  backup_.clear();
  const bool backupDue = !options.backup.empty() && !dos_.backedUpThisRun.contains(target_);
  backupAsked_ = backupDue;
  if (backupDue && targetExists_) {
    if (!chooseBackup(options.backup)) return false;
  } else if (backupDue && staleBackupGoes_) {
    // Only this file's own backup from an earlier run goes, never a stranger's file.
    const std::string host = dos_.hostPath(options.backup);
    HostStat b;
    if (!host.empty() && host != given_ && files.linkStatus(host, b) == 0 &&
        b.type == HostFileType::Regular && markOf(dos_, host, b) == markName_ &&
        mayReplace(files, host, b))
      backup_ = host;
  }
  if (!(backupDue && targetExists_)) cleanLeftovers();
  if (targetExists_ && !lock_.acquire(target_, old_)) {
    result_ = lock_.result();
    failure_ = shownName(path) + " is in use by another program";
    return fail(Step::Create);
  }
  if (inPlace_) {
    result_ = DosResult::Ok;
    return true;
  }
  // With the old file's bits where the umask lets them through (never more open than the
  // old file), so that most replaces need no change of bits; the others get theirs at commit.
  if (!file_.createUnique(scratchPrefix(target_), mode_ & 0777)) {
    result_ = file_.result();
    // A directory that takes no new names: a file that may be written is written in place.
    if (targetExists_ && result_ == DosResult::AccessDenied &&
        !files.canWrite(dos_host::parentOf(target_)) && files.canWrite(target_)) {
      inPlace_ = true;
      result_ = DosResult::Ok;
      return true;
    }
    // A file its status showed writable on a file system that takes no writes.
    if (targetExists_ && keptAsItIs(files, target_)) failure_ = shownName(path) + " is read-only";
    lock_.release();
    return fail(Step::Create);
  }
  scratch_ = file_.hostPath();
  result_ = DosResult::Ok;
  return true;
}

bool ReplacingFile::write(const void* buf, size_t n) {
  if (inPlace_) {
    if (failed_) return false;
    pending_.append(static_cast<const char*>(buf), n);
    return true;
  }
  if (!file_.isOpen()) {
    result_ = DosResult::FileNotOpen;
    return false;
  }
  if (!file_.write(buf, n)) {
    result_ = file_.result();
    failed_ = true;
    failedStep_ = Step::Write;
    failure_ = shownName(shown_) + ": " + describe(result_);
    return false;
  }
  return true;
}

void ReplacingFile::abandon() {
  if (!scratch_.empty()) {
    if (file_.isOpen()) file_.close();
    hostRemove(dos_, scratch_);
    scratch_.clear();
  }
  if (!backupNew_.empty()) {
    hostRemove(dos_, backupNew_);
    backupNew_.clear();
  }
  pending_.clear();
  inPlace_ = false;
  lock_.release();
}

// The old file's bytes into `out`.
bool ReplacingFile::copyOldTo(DosFile& out) {
  if (!setResult(dos_.injected(DosOp::Copy, target_))) return false;
  DosFile in(dos_);
  if (!in.openRead(target_)) return setResult(in.result());
  char buf[65536];
  for (;;) {
    const size_t got = in.read(buf, sizeof buf);
    if (in.result() != DosResult::Ok) return setResult(in.result());
    if (got == 0) break;
    if (!out.write(buf, got)) return setResult(out.result());
  }
  return true;
}

// The old file under a scratch name beside the backup: a second name for it where the file
// system allows, else a copy with its permission bits.
bool ReplacingFile::makeBackupBeside() {
  HostFiles& files = dos_.files();
  // A name nobody uses, from an empty file made under it; a link needs the name free, so the
  // empty file goes again first (the process number in the name keeps others off it).
  DosFile out(dos_);
  if (!inPlace_) {
    // The link made under a fresh name at once: no empty file made and dropped first.
    const std::string prefix = scratchPrefix(backup_);
    if (!setResult(dos_.injected(DosOp::Create, prefix))) return false;
    if (!setResult(dos_.injected(DosOp::Link, target_))) return false;
    std::string made;
    const int err = files.linkUnique(target_, prefix, made);
    if (err == 0) {
      backupNew_ = made;
      dos_.noteDirectoryEntry(backupNew_, true, true);
      return true;
    }
    // The old file went from under its name since it was opened: nothing to back up.
    HostStat st;
    if (err == ENOENT && files.status(target_, st) != 0) {
      targetExists_ = false;
      return true;
    }
  }
  // No links here (another file system, or none at all): a copy with the old file's bits.
  if (!out.createUnique(scratchPrefix(backup_))) return setResult(out.result());
  backupNew_ = out.hostPath();
  if (!copyOldTo(out)) return false;
  if (giveOwner_) out.setOwner(old_.owner, old_.group);
  if (!out.setPermissions(mode_, group_) || !out.close()) return setResult(out.result());
  return true;
}

// The new version over the old file's own bytes, for a file a rename would change (see
// create). The backup is whole before the first byte changes; should the write fail, the old
// bytes go back.
bool ReplacingFile::writeInPlace() {
  HostFiles& files = dos_.files();
  std::string old;
  {
    DosFile in(dos_);
    if (in.openRead(target_)) {
      old.resize(static_cast<size_t>(in.size()));
      old.resize(in.read(old.data(), old.size()));
    }
    if (in.result() != DosResult::Ok) {
      result_ = in.result();
      return fail(Step::Create);
    }
  }
  if (!backup_.empty()) {
    if (!makeBackupBeside()) {
      const DosResult result = result_;
      if (!backupNew_.empty()) hostRemove(dos_, backupNew_);
      backupNew_.clear();
      // A directory that takes no new names has no room for a backup either: saved without.
      if (result != DosResult::AccessDenied ||
          !dos_host::isDirectory(files, dos_host::parentOf(backup_)) ||
          files.canWrite(dos_host::parentOf(backup_)))
        return fail(Step::Backup, backupShown_);
      notice_ =
          "no backup: " + shownName(backupShown_) + " cannot be made (" + describe(result) + ")";
      backup_.clear();
      backupShown_.clear();
    }
  }
  // The bytes from the start, the length cut to theirs, onto the disk.
  auto put = [&](const std::string& bytes) {
    int fd = -1;
    if (!setResult(dos_.injected(DosOp::Open, target_))) return false;
    if (int err = files.open(target_, HostOpen::ReadWrite, fd); err != 0)
      return setResult(dos_host::errorFromErrno(files, err, target_, true));
    size_t done = 0;
    int64_t at = 0;
    int err = files.seek(fd, 0, SEEK_SET, at);
    if (DosResult f = dos_.injected(DosOp::Write, target_); err == 0 && f != DosResult::Ok) {
      files.write(fd, bytes.data(), bytes.size() / 2, done);  // as a full disk would
      files.close(fd);
      return setResult(f);
    }
    if (err == 0) err = files.write(fd, bytes.data(), bytes.size(), done);
    if (err == 0) err = files.truncate(fd, bytes.size());
    if (DosResult f = dos_.injected(DosOp::Flush, target_); err == 0 && f != DosResult::Ok) {
      files.close(fd);
      return setResult(f);
    }
    if (err == 0) err = files.flush(fd);
    const int closed = files.close(fd);
    if (err == 0) err = closed;
    result_ = err == 0 ? DosResult::Ok : dos_host::errorFromErrno(files, err, target_, true);
    return err == 0;
  };
  if (!put(pending_)) {
    const DosResult result = result_;
    const std::string why = shownName(shown_) + ": " + describe(result_);
    // The old bytes back; where even that fails, the backup's copy is kept under its name.
    if (!put(old) && !backupNew_.empty() &&
        hostRename(dos_, backupNew_, backup_) == DosResult::Ok) {
      markBackup(backup_);
      keptAt_ = backup_;
      backupNew_.clear();
    }
    result_ = result;
    failure_ = why;
    return fail(Step::Write);
  }
  if (!backupNew_.empty()) {
    markBackup(backupNew_);
    if (DosResult r = hostRename(dos_, backupNew_, backup_); r != DosResult::Ok) {
      result_ = r;
      failure_ = shownName(backupShown_) + ": " + describe(result_) + " (" + shownName(shown_) +
                 " is saved)";
      abandon();
      return fail(Step::Backup);
    }
    backupNew_.clear();
  }
  return true;
}

bool ReplacingFile::commit() {
  if (inPlace_) {
    if (failed_) {
      abandon();
      return fail(Step::Write);
    }
    const bool saved = writeInPlace();
    if (saved && backupAsked_) dos_.backedUpThisRun.insert(target_);
    abandon();
    if (saved) result_ = DosResult::Ok;
    return saved;
  }
  if (scratch_.empty() || !file_.isOpen() || failed_) {
    if (result_ == DosResult::Ok) result_ = DosResult::FileNotOpen;
    const Step step = failed_ ? Step::Write : Step::Create;
    abandon();
    return fail(step);
  }
  // The owner first (a change of owner clears the set-id bits the mode then restores).
  if (giveOwner_) file_.setOwner(old_.owner, old_.group);
  // A private file stays private; the group goes first in setPermissions.
  if (!file_.setPermissions(mode_, group_)) {
    result_ = file_.result();
    abandon();
    return fail(Step::Close);
  }
  if (flush_ && !file_.flush()) {
    result_ = file_.result();
    abandon();
    return fail(Step::Flush);
  }
  if (!file_.close()) {
    result_ = file_.result();
    abandon();
    return fail(Step::Close);
  }
  // Only a backup depends on the old file still being there (makeBackupBeside finds out).
  if (targetExists_ && !backup_.empty() && !makeBackupBeside()) {
    abandon();
    return fail(Step::Backup, backupShown_);
  }
  if (DosResult r = hostRename(dos_, scratch_, target_); r != DosResult::Ok) {
    result_ = r;
    // A file its status showed writable that the system keeps as it is (immutable).
    if (targetExists_ && keptAsItIs(dos_.files(), target_))
      failure_ = shownName(shown_) + " is read-only";
    abandon();
    return fail(Step::Rename);
  }
  scratch_.clear();
  if (!backupNew_.empty()) {
    markBackup(backupNew_);
    if (DosResult r = hostRename(dos_, backupNew_, backup_); r != DosResult::Ok) {
      // A backup its status showed writable that the system keeps as it is.
      if (keptAsItIs(dos_.files(), backup_)) failure_ = shownName(backupShown_) + " is read-only";
      // The old file goes back under its name, and the older backup was never touched; should
      // even that fail, the old file stays under its scratch name and the caller is told.
      if (hostRename(dos_, backupNew_, target_) != DosResult::Ok) {
        keptAt_ = backupNew_;
        backupNew_.clear();
      }
      result_ = r;
      abandon();
      return fail(Step::Backup, backupShown_);
    }
    backupNew_.clear();
  } else if (!targetExists_ && !backup_.empty() && staleBackupGoes_) {
    hostRemove(dos_, backup_, false);
  }
  if (backupAsked_) dos_.backedUpThisRun.insert(target_);
  lock_.release();
  result_ = DosResult::Ok;
  return true;
}
