// The host file calls on the real file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/dos/host_files.h"
#include "platform/dos/process_ids.h"
#include "platform/dos/unique_name.h"

namespace {

// The 07777 mask parts the permission bits from the file type, which goes into `type`: a regular
// file with st_mode 0100644 gives Regular and mode 0644. Set-id and sticky bits survive, and the
// replacing code tests 01000 on a directory.
HostStat fromStat(const struct stat& st) {
  HostStat h;
  if (S_ISREG(st.st_mode)) h.type = HostFileType::Regular;
  else if (S_ISDIR(st.st_mode)) h.type = HostFileType::Directory;
  else if (S_ISLNK(st.st_mode)) h.type = HostFileType::Symlink;
  else h.type = HostFileType::Other;
  h.mode = static_cast<uint32_t>(st.st_mode & 07777);
  h.device = static_cast<uint64_t>(st.st_dev);
  h.inode = static_cast<uint64_t>(st.st_ino);
  // A negative size would turn into a huge number when made unsigned, so it counts as 0.
  h.size = st.st_size < 0 ? 0 : static_cast<uint64_t>(st.st_size);
  h.modified = static_cast<int64_t>(st.st_mtime);
  h.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  h.links = static_cast<uint32_t>(st.st_nlink);
  h.group = static_cast<uint32_t>(st.st_gid);
  h.owner = static_cast<uint32_t>(st.st_uid);
  return h;
}

// The calls returning int give 0 on success and an error number otherwise, so errno must be read
// before another system call can change it. The object holds no data of its own; open files are
// plain descriptors that the caller must close.
class PosixHostFiles final : public HostFiles {
 public:
  int status(const std::string& path, HostStat& st) override {
    struct stat s;
    if (::stat(path.c_str(), &s) != 0) return errno;
    st = fromStat(s);
    return 0;
  }
  // Describes a symbolic link itself, where status describes the file it leads to. throughLinks
  // needs this to notice a link at all.
  int linkStatus(const std::string& path, HostStat& st) override {
    struct stat s;
    if (::lstat(path.c_str(), &s) != 0) return errno;
    st = fromStat(s);
    return 0;
  }
  bool canWrite(const std::string& path) override { return ::access(path.c_str(), W_OK) == 0; }
  // Root may write any file, and its owner where the owner's bits let it (an access list
  // never changes those); another user's rights (groups, access lists) are asked. A
  // read-only file system or an immutable file shows when the write is tried.
  bool mayWrite(const std::string& path, const HostStat& st) override {
    const uint32_t me = effectiveUserId();
    if (me == 0) return true;
    // Owner write is bit 0200: mode 0644 passes, 0444 does not, even if group or others could
    // write.
    if (st.owner == me) return (st.mode & 0200) != 0;
    return canWrite(path);
  }
  bool canExecute(const std::string& path) override { return ::access(path.c_str(), X_OK) == 0; }

  // The list is emptied before the directory is opened, so a failure leaves no old names in it.
  // The entries "." and ".." are kept, in whatever order the system gives them.
  int readDirectory(const std::string& dir, std::vector<std::string>& names) override {
    names.clear();
    DIR* d = ::opendir(dir.c_str());
    if (!d) return errno;
    while (struct dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return 0;
  }

  // An empty result means the path could not be resolved, for example a link to a missing file;
  // throughLinks then follows that link by hand with readLink.
  std::string realPath(const std::string& path) override {
    char* real = ::realpath(path.c_str(), nullptr);
    std::string r = real ? real : "";
    std::free(real);
    return r;
  }

  int readLink(const std::string& path, std::string& target) override {
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n < 0) return errno;
    // readlink adds no terminating zero, so the length has to come from its result.
    target.assign(buf, static_cast<size_t>(n));
    return 0;
  }

  uint32_t newFileMode() override {
    // The umask can only be read by setting it, so it is changed and put back at once. The static
    // keeps this to one time per process, and later umask changes are not seen. A umask of 027
    // gives 0666 & ~027 = 0640.
    static const uint32_t mode = [] {
      const mode_t mask = ::umask(022);
      ::umask(mask);
      return 0666u & ~static_cast<uint32_t>(mask);
    }();
    return mode;
  }

  int open(const std::string& path, HostOpen how, int& handle) override {
    HostStat st;
    return openWithStatus(path, how, handle, st);
  }
  int openWithStatus(const std::string& path, HostOpen how, int& handle,
                     HostStat& status) override {
    int flags = how == HostOpen::Read ? O_RDONLY : O_RDWR;
    if (how == HostOpen::CreateTruncate) flags |= O_CREAT | O_TRUNC;
    int fd;
    // Without O_NONBLOCK, opening a named pipe waits for the other end: a list or setup file
    // that names one would hang the program.
    do {
      fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    struct stat st;
    // The status is taken from the descriptor, not the path, so the checks below judge the very
    // file that was opened even if the name has since moved to another.
    const bool known = ::fstat(fd, &st) == 0;
    int refused = 0;
    if (known && S_ISDIR(st.st_mode)) refused = EISDIR;  // DOS opens no directories
    // Nor pipes, nor devices for reading: a reader would wait on a pipe, and read /dev/zero
    // without end.
    if (known && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) ||
                  (how == HostOpen::Read && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))))
      refused = kNotRegularFile;
    if (!known) refused = errno;
    if (refused != 0) {
      ::close(fd);
      return refused;
    }
    // A regular file never blocks, so only other kinds (a device) need the flag cleared.
    if (!S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Handle and status are set only here, after every check; a refused file is already closed and
    // leaves both arguments untouched.
    handle = fd;
    status = fromStat(st);
    return 0;
  }

  int createUnique(const std::string& prefix, uint32_t mode, int& handle,
                   std::string& path) override {
    // As mkostemp, but with the bits asked, so a new version need not change them afterwards.
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 1000; ++attempt) {
      const std::string name = uniqueName(prefix, random());
      int fd;
      do {
        // O_EXCL makes the test for a free name and the creation one step, so two processes cannot
        // both get the same name. The umask still applies: mode 0666 under umask 022 makes a 0644
        // file.
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                    static_cast<mode_t>(mode & 0777));
      } while (fd < 0 && errno == EINTR);
      if (fd >= 0) {
        handle = fd;
        path = name;
        return 0;
      }
      // Only a taken name is worth another try; a missing directory or a full disk would fail the
      // same way 1000 times.
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  // Keeps reading until n bytes are in or the file ends, as one system read may bring fewer. A
  // result of 0 with got < n therefore means end of file; after an error, got still counts the
  // bytes that arrived.
  int read(int handle, void* buf, size_t n, size_t& got) override {
    got = 0;
    char* out = static_cast<char*>(buf);
    while (got < n) {
      ssize_t r = ::read(handle, out + got, n - got);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return errno;
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    return 0;
  }

  int readAt(int handle, uint64_t offset, void* buf, size_t n, size_t& got) override {
    got = 0;
    char* out = static_cast<char*>(buf);
    while (got < n) {
      // pread leaves the handle's own position alone. Each round moves on by what has arrived:
      // from offset 100, after 30 bytes, the next one asks at 130.
      ssize_t r = ::pread(handle, out + got, n - got, static_cast<off_t>(offset + got));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return errno;
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    return 0;
  }

  int write(int handle, const void* buf, size_t n, size_t& put) override {
    put = 0;
    const char* p = static_cast<const char*>(buf);
    while (put < n) {
      ssize_t w = ::write(handle, p + put, n - put);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      // A write that takes nothing without an error would loop here forever, so it is reported as
      // a full disk.
      if (w == 0) return ENOSPC;
      put += static_cast<size_t>(w);
    }
    return 0;
  }

  int seek(int handle, int64_t offset, int whence, int64_t& at) override {
    off_t r = ::lseek(handle, static_cast<off_t>(offset), whence);
    if (r < 0) return errno;
    at = static_cast<int64_t>(r);
    return 0;
  }

  int size(int handle, uint64_t& bytes) override {
    struct stat st;
    if (::fstat(handle, &st) != 0) return errno;
    bytes = static_cast<uint64_t>(st.st_size);
    return 0;
  }

  // Asks by handle, so the answer stays with the open file even after its name is renamed or
  // removed.
  int handleStatus(int handle, HostStat& st) override {
    struct stat s;
    if (::fstat(handle, &s) != 0) return errno;
    st = fromStat(s);
    return 0;
  }

  int flush(int handle) override {
    int r;
    do {
      r = ::fsync(handle);
    } while (r != 0 && errno == EINTR);
    // A file system that cannot flush has nothing to lose.
    return r == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
  }
  int setGroup(int handle, uint32_t group) override {
    // An owner of -1 tells fchown to leave the owner as it is.
    return ::fchown(handle, static_cast<uid_t>(-1), static_cast<gid_t>(group)) == 0 ? 0 : errno;
  }
  int tryLock(int handle) override {
    int r;
    do {
      // LOCK_NB makes a lock held elsewhere an immediate error, not a wait. The lock is advisory
      // and belongs to the open file, so it ends when the last descriptor for that opening is
      // closed.
      r = ::flock(handle, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
  }
  int setOwner(int handle, uint32_t owner, uint32_t group) override {
    return ::fchown(handle, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 ? 0 : errno;
  }
  int truncate(int handle, uint64_t bytes) override {
    int r;
    do {
      r = ::ftruncate(handle, static_cast<off_t>(bytes));
    } while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
  }
  int createExclusive(const std::string& path, uint32_t mode, int& handle) override {
    int fd;
    do {
      // Anything already under the name, even a link that leads nowhere, makes this fail with
      // EEXIST.
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(mode & 0777));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    handle = fd;
    return 0;
  }
  int getMark(const std::string& path, const std::string& key, std::string& value) override {
    char buf[1024];
    const ssize_t n = ::lgetxattr(path.c_str(), ("user." + key).c_str(), buf, sizeof buf);
    // Both errors come back as ENOTSUP, the one value on which markOf turns to the hidden file
    // beside the backup. A missing mark keeps its own error, so no such file is looked for.
    if (n < 0) return errno == ENOTSUP || errno == EPERM ? ENOTSUP : errno;
    value.assign(buf, static_cast<size_t>(n));
    return 0;
  }
  int setMark(const std::string& path, const std::string& key, const std::string& value) override {
    // Flags of 0 create the mark or replace an older one. The call does not follow a symbolic
    // link.
    if (::lsetxattr(path.c_str(), ("user." + key).c_str(), value.data(), value.size(), 0) == 0)
      return 0;
    return errno == ENOTSUP || errno == EPERM ? ENOTSUP : errno;
  }
  uint32_t userId() override { return effectiveUserId(); }
  int setMode(int handle, uint32_t mode) override {
    return ::fchmod(handle, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
  }
  // Not repeated on EINTR: Linux has freed the descriptor by then, and a second close could hit a
  // file another thread just opened.
  int close(int handle) override { return ::close(handle) == 0 ? 0 : errno; }

  int setMode(const std::string& path, uint32_t mode) override {
    return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0 ? 0 : errno;
  }
  int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
  // An existing `to` is replaced in one step, so other programs see either the old file or the new
  // one.
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  int link(const std::string& existing, const std::string& newName) override {
    return ::link(existing.c_str(), newName.c_str()) == 0 ? 0 : errno;
  }
  int linkUnique(const std::string& existing, const std::string& prefix,
                 std::string& path) override {
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 1000; ++attempt) {
      const std::string name = uniqueName(prefix, random());
      // link never replaces an existing name, so a clash shows as EEXIST and the next random name
      // is tried. `path` is set only on success.
      if (::link(existing.c_str(), name.c_str()) == 0) {
        path = name;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }
  int makeDirectory(const std::string& path) override {
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
  }
  // This moves the whole process, so relative paths in every thread change meaning.
  int changeDirectory(const std::string& path) override {
    return ::chdir(path.c_str()) == 0 ? 0 : errno;
  }
  std::string currentDirectory() override {
    // With a null buffer getcwd allocates one of the needed size, which must be freed here.
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return ".";
    std::string r = cwd;
    std::free(cwd);
    return r;
  }
};

}  // namespace

std::shared_ptr<HostFiles> posixHostFiles() {
  // Made on the first call and shared by all later ones; the language makes this initialization
  // safe between threads.
  static const std::shared_ptr<HostFiles> files = std::make_shared<PosixHostFiles>();
  return files;
}
