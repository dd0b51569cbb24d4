#include "platform/dos/replacing_file.h"

#include "platform/dos/dos_host.h"

namespace {

constexpr int kMaxLinks = 40;

// The file a path names once every symbolic link on the way is followed; a link to a name
// that does not exist yet gives that name, so the file is made where the link points.
// `found` tells whether that file exists, and `st` then holds its status.
std::string throughLinks(HostFiles& files, const std::string& host, HostStat& st, bool& found) {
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

// rename(2): `to` is replaced when it exists.
int hostRename(Dos& dos, const std::string& from, const std::string& to) {
  if (int f = dos.injected(DosOp::Rename, from); f != 0) return f;
  if (int err = dos.files().rename(from, to); err != 0) return dos_host::errorFromErrno(dos.files(), err, to, true);
  dos.noteDirectoryEntry(from, false);
  dos.noteDirectoryEntry(to, true);
  return dos_error::None;
}

void hostRemove(Dos& dos, const std::string& path) {
  if (dos.files().remove(path) == 0) dos.noteDirectoryEntry(path, false);
}

// The start of a name beside `path` that nothing uses: hidden, and with an extension no
// program of the suite looks for.
std::string scratchPrefix(const std::string& path) {
  return dos_host::parentOf(path) + "/." + dos_host::baseOf(path) + "~";
}

std::string kindProblem(HostFiles& files, const HostStat& st, const std::string& host) {
  if (st.type == HostFileType::Directory) return "is a directory";
  if (st.type != HostFileType::Regular) return "is not a regular file";
  if (!files.canWrite(host)) return "is read-only";
  return {};
}

std::string shownName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

std::string replaceProblem(Dos& dos, std::string_view path) {
  const std::string host = dos.hostPath(path);
  if (host.empty()) return {};
  HostStat st;
  bool found = false;
  const std::string real = throughLinks(dos.files(), host, st, found);
  if (!found) return {};
  return kindProblem(dos.files(), st, real);
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::fail(Step step) {
  failedStep_ = step;
  if (dos_.lastResult == 0) dos_.lastResult = dos_error::AccessDenied;
  return false;
}

bool ReplacingFile::create(std::string_view path, ReplaceOptions options) {
  abandon();
  failed_ = false;
  failedStep_ = Step::None;
  failure_.clear();
  keptAt_.clear();
  flush_ = options.flush;
  staleBackupGoes_ = options.staleBackupGoes;
  const std::string given = dos_.hostPath(path);
  if (given.empty()) {
    dos_.lastResult = dos_error::PathNotFound;
    return fail(Step::Create);
  }
  HostFiles& files = dos_.files();
  HostStat st;
  target_ = throughLinks(files, given, st, targetExists_);
  if (targetExists_) {
    const std::string problem = kindProblem(files, st, target_);
    if (!problem.empty()) {
      failure_ = shownName(path) + " " + problem;
      dos_.lastResult = dos_error::AccessDenied;
      return fail(Step::Create);
    }
    mode_ = st.mode & 07777;
    group_ = st.group;
  } else {
    mode_ = files.newFileMode();
    group_ = -1;
  }
  backup_.clear();
  if (!options.backup.empty()) {
    const std::string bak = dos_.hostPath(options.backup);
    if (bak.empty()) {
      dos_.lastResult = dos_error::PathNotFound;
      return fail(Step::Create);
    }
    HostStat b;
    bool backupExists = false;
    backup_ = throughLinks(files, bak, b, backupExists);
    // A file saved under its own backup name is its own backup.
    if (bak == given || backup_ == target_) backup_.clear();
    // The backup is the old file already (a COPY just made it): nothing to add, and nothing
    // to ask of it that was not asked of the target.
    else if (backupExists && targetExists_ && b.device == st.device && b.inode == st.inode) backup_.clear();
    else if (backupExists) {
      const std::string problem = kindProblem(files, b, backup_);
      if (!problem.empty()) {
        failure_ = shownName(options.backup) + " " + problem;
        dos_.lastResult = dos_error::AccessDenied;
        return fail(Step::Create);
      }
    }
  }
  if (targetExists_ && !lock_.acquire(target_, st)) {
    failure_ = shownName(path) + " is in use by another program";
    return fail(Step::Create);
  }
  // With the old file's bits where the umask lets them through (never more open than the
  // old file), so that most replaces need no change of bits; the others get theirs at commit.
  if (!file_.createUnique(scratchPrefix(target_), mode_ & 0777)) {
    lock_.release();
    return fail(Step::Create);
  }
  scratch_ = file_.hostPath();
  return true;
}

bool ReplacingFile::write(const void* buf, size_t n) {
  if (!file_.isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  if (!file_.write(buf, n)) {
    failed_ = true;
    failedStep_ = Step::Write;
    return false;
  }
  return true;
}

void ReplacingFile::abandon() {
  const int result = dos_.lastResult;
  if (!scratch_.empty()) {
    if (file_.isOpen()) file_.close();
    hostRemove(dos_, scratch_);
    scratch_.clear();
  }
  if (!backupNew_.empty()) {
    hostRemove(dos_, backupNew_);
    backupNew_.clear();
  }
  lock_.release();
  dos_.lastResult = result;
}

// The old file under a scratch name beside the backup: a second name for it where the file
// system allows, else a copy with its permission bits.
bool ReplacingFile::makeBackupBeside() {
  HostFiles& files = dos_.files();
  // A name nobody uses, from an empty file made under it; a link needs the name free, so the
  // empty file goes again first (no other program makes names of this shape).
  DosFile out(dos_);
  if (!out.createUnique(scratchPrefix(backup_))) return false;
  backupNew_ = out.hostPath();
  if ((dos_.lastResult = dos_.injected(DosOp::Link, target_)) != 0) return false;
  out.close();
  files.remove(backupNew_);
  if (files.link(target_, backupNew_) == 0) return true;
  dos_.noteDirectoryEntry(backupNew_, false);
  // No links here (another file system, or none at all): a copy with the old file's bits.
  if ((dos_.lastResult = dos_.injected(DosOp::Copy, target_)) != 0) return false;
  DosFile in(dos_);
  if (!in.openRead(target_) || !out.createUnique(scratchPrefix(backup_))) return false;
  backupNew_ = out.hostPath();
  char buf[65536];
  for (;;) {
    const size_t got = in.read(buf, sizeof buf);
    if (dos_.lastResult != 0) return false;
    if (got == 0) break;
    if (!out.write(buf, got)) return false;
  }
  return out.setPermissions(mode_, group_) && out.close();
}

bool ReplacingFile::commit() {
  if (scratch_.empty() || !file_.isOpen() || failed_) {
    if (dos_.lastResult == 0) dos_.lastResult = dos_error::FileNotOpen;
    const Step step = failed_ ? Step::Write : Step::Create;
    abandon();
    return fail(step);
  }
  // A private file stays private; the group goes first in setPermissions.
  if (!file_.setPermissions(mode_, group_)) {
    abandon();
    return fail(Step::Close);
  }
  if (flush_ && !file_.flush()) {
    abandon();
    return fail(Step::Flush);
  }
  if (!file_.close()) {
    abandon();
    return fail(Step::Close);
  }
  // Only a backup depends on the old file still being there.
  HostStat st;
  if (!backup_.empty()) targetExists_ = dos_.files().status(target_, st) == 0;
  if (targetExists_ && !backup_.empty() && !makeBackupBeside()) {
    abandon();
    return fail(Step::Backup);
  }
  if (int r = hostRename(dos_, scratch_, target_); r != 0) {
    dos_.lastResult = r;
    abandon();
    return fail(Step::Rename);
  }
  scratch_.clear();
  if (!backupNew_.empty()) {
    if (int r = hostRename(dos_, backupNew_, backup_); r != 0) {
      // The old file goes back under its name, and the older backup was never touched; should
      // even that fail, the old file stays under its scratch name and the caller is told.
      if (hostRename(dos_, backupNew_, target_) != 0) {
        keptAt_ = backupNew_;
        backupNew_.clear();
      }
      dos_.lastResult = r;
      abandon();
      return fail(Step::Backup);
    }
    backupNew_.clear();
  } else if (!targetExists_ && !backup_.empty() && staleBackupGoes_) {
    HostStat b;
    if (dos_.files().linkStatus(backup_, b) == 0 && b.type == HostFileType::Regular) hostRemove(dos_, backup_);
  }
  lock_.release();
  dos_.lastResult = dos_error::None;
  return true;
}
