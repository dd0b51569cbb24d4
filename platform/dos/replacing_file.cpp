#include "platform/dos/replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos/dos_host.h"

// The host calls of a replace beyond those of DosFile: finding what a link names, a second
// name for a file, and a rename that replaces. Kept here, in one place.
namespace {

constexpr int kMaxLinks = 40;

// The file a path names once every symbolic link on the way is followed; a link to a name
// that does not exist yet gives that name, so the file is made where the link points.
std::string throughLinks(const std::string& host) {
  std::string path = host;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string r = real;
      std::free(real);
      return r;
    }
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return path;
    std::string to(buf, static_cast<size_t>(n));
    path = to[0] == '/' ? to : dos_host::parentOf(path) + "/" + to;
  }
  return path;
}

uint32_t newFileMode() {
  static const uint32_t mode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666u & ~static_cast<uint32_t>(mask);
  }();
  return mode;
}

int hostLink(Dos& dos, const std::string& from, const std::string& to, int& err) {
  err = 0;
  if (int f = dos.injected(DosOp::Link, from); f != 0) return f;
  if (::link(from.c_str(), to.c_str()) != 0) {
    err = errno;
    return dos_host::errorFromErrno(errno, to, true);
  }
  dos.noteDirectoryEntry(to, true);
  return dos_error::None;
}

// rename(2): `to` is replaced when it exists.
int hostRename(Dos& dos, const std::string& from, const std::string& to) {
  if (int f = dos.injected(DosOp::Rename, from); f != 0) return f;
  if (::rename(from.c_str(), to.c_str()) != 0) return dos_host::errorFromErrno(errno, to, true);
  dos.noteDirectoryEntry(from, false);
  dos.noteDirectoryEntry(to, true);
  return dos_error::None;
}

void hostRemove(Dos& dos, const std::string& path) {
  if (::unlink(path.c_str()) == 0) dos.noteDirectoryEntry(path, false);
}

// A name beside `path` that nothing uses, hidden and with an extension no program looks for.
std::string scratchBeside(const std::string& path, int n) {
  static int counter = 0;
  return dos_host::parentOf(path) + "/." + dos_host::baseOf(path) + "~" + std::to_string(::getpid()) + "-" +
         std::to_string(++counter + n) + ".tmp";
}

std::string kindProblem(const struct stat& st, const std::string& host) {
  if (S_ISDIR(st.st_mode)) return "is a directory";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (::access(host.c_str(), W_OK) != 0) return "is read-only";
  return {};
}

std::string shownName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

std::string ReplaceProblem(Dos& dos, std::string_view path) {
  const std::string host = dos.hostPath(path);
  struct stat st;
  if (host.empty() || ::stat(throughLinks(host).c_str(), &st) != 0) return {};
  return kindProblem(st, throughLinks(host));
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
  flush_ = options.flush;
  staleBackupGoes_ = options.staleBackupGoes;
  const std::string given = dos_.hostPath(path);
  if (given.empty()) {
    dos_.lastResult = dos_error::PathNotFound;
    return fail(Step::Create);
  }
  target_ = throughLinks(given);
  struct stat st;
  targetExists_ = ::stat(target_.c_str(), &st) == 0;
  if (targetExists_) {
    const std::string problem = kindProblem(st, target_);
    if (!problem.empty()) {
      failure_ = shownName(path) + " " + problem;
      dos_.lastResult = dos_error::AccessDenied;
      return fail(Step::Create);
    }
    mode_ = st.st_mode & 07777;
    group_ = st.st_gid;
  } else {
    mode_ = newFileMode();
    group_ = -1;
  }
  backup_.clear();
  if (!options.backup.empty()) {
    const std::string bak = dos_.hostPath(options.backup);
    if (bak.empty()) {
      dos_.lastResult = dos_error::PathNotFound;
      return fail(Step::Create);
    }
    backup_ = throughLinks(bak);
    // A file saved under its own backup name is its own backup.
    if (bak == given || backup_ == target_) backup_.clear();
  }
  if (!backup_.empty()) {
    struct stat b;
    if (::stat(backup_.c_str(), &b) == 0) {
      const std::string problem = kindProblem(b, backup_);
      if (!problem.empty()) {
        failure_ = shownName(options.backup) + " " + problem;
        dos_.lastResult = dos_error::AccessDenied;
        return fail(Step::Create);
      }
      // The backup is the old file already (a COPY just made it): nothing to add.
      if (targetExists_ && b.st_dev == st.st_dev && b.st_ino == st.st_ino) backup_.clear();
    }
  }
  if (targetExists_ && !lock_.acquire(target_)) {
    failure_ = shownName(path) + " is in use by another program";
    return fail(Step::Create);
  }
  for (int attempt = 0;; ++attempt) {
    scratch_ = scratchBeside(target_, attempt);
    if (file_.createNew(scratch_)) break;
    if (dos_.lastResult != dos_error::AccessDenied || attempt >= 20 || !dos_.exists(scratch_)) {
      scratch_.clear();
      lock_.release();
      return fail(Step::Create);
    }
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
  for (int attempt = 0; attempt < 20; ++attempt) {
    backupNew_ = scratchBeside(backup_, attempt);
    int err = 0;
    const int r = hostLink(dos_, target_, backupNew_, err);
    if (r == 0) return true;
    if (err == EEXIST) continue;
    if (err == 0) {  // made to fail
      backupNew_.clear();
      dos_.lastResult = r;
      return false;
    }
    break;  // no links here (another file system, or none at all): copy
  }
  if ((dos_.lastResult = dos_.injected(DosOp::Copy, target_)) != 0) {
    backupNew_.clear();
    return false;
  }
  DosFile in(dos_), out(dos_);
  if (!in.openRead(target_) || !out.createNew(backupNew_)) {
    const int r = dos_.lastResult;
    if (!out.isOpen()) backupNew_.clear();
    dos_.lastResult = r;
    return false;
  }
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
  struct stat st;
  targetExists_ = ::stat(target_.c_str(), &st) == 0;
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
      // The old file goes back under its name, and the older backup was never touched.
      hostRename(dos_, backupNew_, target_);
      dos_.lastResult = r;
      abandon();
      return fail(Step::Backup);
    }
    backupNew_.clear();
  } else if (!targetExists_ && !backup_.empty() && staleBackupGoes_) {
    struct stat b;
    if (::lstat(backup_.c_str(), &b) == 0 && S_ISREG(b.st_mode)) hostRemove(dos_, backup_);
  }
  lock_.release();
  dos_.lastResult = dos_error::None;
  return true;
}
