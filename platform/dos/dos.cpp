// File-system services: attributes, delete, rename, directories, COPY, environment.
#include "platform/dos/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/dos_host.h"

namespace {

std::string ownDirectory() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  return dos_host::parentOf(std::string(buf, static_cast<size_t>(n)));
}

// A file descriptor closed when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() { if (fd >= 0) ::close(fd); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

Dos::Dos() : programDir_(ownDirectory()) {}

int Dos::getAttributes(std::string_view path, uint8_t& attr) const {
  attr = 0;
  std::string host = hostPath(path);
  struct stat st;
  if (host.empty()) return dos_error::FileNotFound;
  if (stat(host.c_str(), &st) != 0) return dos_host::errorFromErrno(errno, host);
  attr = dos_host::attributesOf(dos_host::baseOf(host), st, host);
  return dos_error::None;
}

bool Dos::exists(std::string_view path) const {
  uint8_t attr = 0;
  return getAttributes(path, attr) == dos_error::None &&
         (attr & (dos_attr::Directory | dos_attr::VolumeLabel)) == 0;
}

bool Dos::stampOf(std::string_view path, FileStamp& stamp) const {
  stamp = FileStamp{};
  const std::string host = hostPath(path);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return false;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<uint64_t>(st.st_size);
  stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

int Dos::deleteFile(std::string_view path) {
  std::string host = hostPath(path);
  if ((lastResult = injected(DosOp::Delete, host)) != 0) return lastResult;
  struct stat st;
  if (host.empty()) return lastResult = dos_error::FileNotFound;
  if (lstat(host.c_str(), &st) != 0) return lastResult = dos_host::errorFromErrno(errno, host);
  // DOS deletes neither directories nor read-only files.
  if (S_ISDIR(st.st_mode)) return lastResult = dos_error::AccessDenied;
  if (!S_ISLNK(st.st_mode) && access(host.c_str(), W_OK) != 0) return lastResult = dos_error::AccessDenied;
  if (unlink(host.c_str()) != 0) return lastResult = dos_host::errorFromErrno(errno, host);
  noteDirectoryEntry(host, false);
  return lastResult = dos_error::None;
}

int Dos::renameFile(std::string_view from, std::string_view to) {
  std::string src = hostPath(from);
  if ((lastResult = injected(DosOp::Rename, src)) != 0) return lastResult;
  struct stat s, d;
  if (src.empty()) return lastResult = dos_error::FileNotFound;
  if (lstat(src.c_str(), &s) != 0) return lastResult = dos_host::errorFromErrno(errno, src);
  // The new name as given, in the directory as found.
  PathParts parts = splitPath(to);
  std::string dst = parts.dir.empty() ? "" : hostPath(parts.dir);
  if (!dst.empty() && dst.back() != '/') dst += '/';
  dst += parts.name + parts.ext;
  if (parts.name.empty() && parts.ext.empty()) return lastResult = dos_error::PathNotFound;
  std::string existing = hostPath(to);
  if (lstat(existing.c_str(), &d) == 0) {
    // DOS never renames over an existing name; the same entry under another case is a
    // change of spelling and allowed.
    bool sameEntry = s.st_dev == d.st_dev && s.st_ino == d.st_ino;
    if (!sameEntry) return lastResult = dos_error::AccessDenied;
    if (src == dst) return lastResult = dos_error::None;
  }
  if (::rename(src.c_str(), dst.c_str()) != 0) return lastResult = dos_host::errorFromErrno(errno, dst);
  noteDirectoryEntry(src, false);
  noteDirectoryEntry(dst, true);
  return lastResult = dos_error::None;
}

int Dos::makeDirectory(std::string_view path) {
  std::string host = hostPath(path);
  if ((lastResult = injected(DosOp::MakeDir, host)) != 0) return lastResult;
  if (host.empty()) return lastResult = dos_error::PathNotFound;
  if (mkdir(host.c_str(), 0777) != 0) {
    lastResult = errno == ENOENT ? dos_error::PathNotFound : dos_host::errorFromErrno(errno, host);
    return lastResult;
  }
  noteDirectoryEntry(host, true);
  return lastResult = dos_error::None;
}

int Dos::changeDirectory(std::string_view path) {
  std::string host = hostPath(path);
  if (host.empty()) return lastResult = dos_error::PathNotFound;
  if (chdir(host.c_str()) != 0) {
    lastResult = errno == EACCES ? dos_error::AccessDenied : dos_error::PathNotFound;
    return lastResult;
  }
  return lastResult = dos_error::None;
}

std::string Dos::currentDirectory(int /*drive*/) const {
  // Every drive letter stands for the one host file system.
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return ".";
  std::string r = cwd;
  free(cwd);
  return r;
}

int Dos::copyFile(std::string_view from, std::string_view to) {
  std::string src = hostPath(from);
  if ((lastResult = injected(DosOp::Copy, src)) != 0) return lastResult;
  struct stat s;
  if (src.empty()) return lastResult = dos_error::FileNotFound;
  if (stat(src.c_str(), &s) != 0) return lastResult = dos_host::errorFromErrno(errno, src);
  if (S_ISDIR(s.st_mode)) return lastResult = dos_error::AccessDenied;

  std::string dst = hostPath(to);
  if (dst.empty()) return lastResult = dos_error::PathNotFound;
  if (dos_host::isDirectory(dst)) {
    // COPY into a directory keeps the file's name.
    dst = hostPath(std::string(to) + "/" + dos_host::baseOf(src));
  }
  struct stat d;
  if (stat(dst.c_str(), &d) == 0) {
    if (d.st_dev == s.st_dev && d.st_ino == s.st_ino) {
      // Onto itself is refused; a second name of the same file holds the copy already.
      if (dst == src) return lastResult = dos_error::AccessDenied;
      return lastResult = dos_error::None;
    }
    if (S_ISDIR(d.st_mode) || access(dst.c_str(), W_OK) != 0) return lastResult = dos_error::AccessDenied;
  }

  // The target becomes a second name of the same file where the file system allows: the
  // programs that COPY to a backup put a new file under the old name next, so the backup is
  // never written through, and a link costs no data and no time.
  if (S_ISREG(s.st_mode)) {
    if ((lastResult = injected(DosOp::Link, src)) != 0) return lastResult;
    const bool replacing = stat(dst.c_str(), &d) == 0;
    std::string linked = replacing ? dos_host::parentOf(dst) + "/.copy-" + std::to_string(getpid()) + "-" +
                                         dos_host::baseOf(dst)
                                   : dst;
    int err = link(src.c_str(), linked.c_str()) == 0 ? 0 : errno;
    if (err == EEXIST && replacing) {
      unlink(linked.c_str());  // left by an earlier run of ours that was stopped
      err = link(src.c_str(), linked.c_str()) == 0 ? 0 : errno;
    }
    if (err == 0 && replacing && ::rename(linked.c_str(), dst.c_str()) != 0) {
      err = errno;
      unlink(linked.c_str());
      return lastResult = dos_host::errorFromErrno(err, dst, true);
    }
    if (err == 0) {
      noteDirectoryEntry(dst, true);
      return lastResult = dos_error::None;
    }
    if (err == ENOSPC || err == EDQUOT || err == EACCES || err == EROFS || err == ENOENT)
      return lastResult = dos_host::errorFromErrno(err, dst, true);
    // Otherwise (another file system, too many links, none at all): a copy of the bytes.
  }

  Fd in(open(src.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) return lastResult = dos_host::errorFromErrno(errno, src);
  // Copy beside the target and rename over it, so a failed copy leaves the old target whole.
  std::string tmp = dos_host::parentOf(dst) + "/.copy-XXXXXX";
  Fd out(mkostemp(tmp.data(), O_CLOEXEC));
  if (out.fd < 0) return lastResult = dos_host::errorFromErrno(errno, dst, true);
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      lastResult = dos_host::errorFromErrno(errno, src);
      unlink(tmp.c_str());
      return lastResult;
    }
    if (n == 0) break;
    if (!writeAll(out.fd, buf, static_cast<size_t>(n))) {
      lastResult = dos_host::errorFromErrno(errno, dst, true);
      unlink(tmp.c_str());
      return lastResult;
    }
  }
  fchmod(out.fd, s.st_mode & 0777);
  if (::close(out.fd) != 0) {
    out.fd = -1;
    lastResult = dos_host::errorFromErrno(errno, dst, true);
    unlink(tmp.c_str());
    return lastResult;
  }
  out.fd = -1;
  if (::rename(tmp.c_str(), dst.c_str()) != 0) {
    lastResult = dos_host::errorFromErrno(errno, dst, true);
    unlink(tmp.c_str());
    return lastResult;
  }
  noteDirectoryEntry(dst, true);
  return lastResult = dos_error::None;
}

std::string Dos::getEnv(std::string_view name) const {
  std::string n(name);
  if (const char* v = std::getenv(n.c_str())) return v;
  return {};
}

std::vector<std::string> Dos::pathDirectories() const {
  std::vector<std::string> dirs;
  const std::string path = getEnv("PATH");
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find(':', i);
    if (j == std::string::npos) j = path.size();
    if (j > i) dirs.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return dirs;
}
