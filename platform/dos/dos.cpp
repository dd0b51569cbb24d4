// File-system services: attributes, delete, rename, directories, COPY, environment.
#include "platform/dos/dos.h"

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

// A host file handle closed when it goes out of scope.
struct Handle {
  HostFiles& files;
  int fd = -1;
  explicit Handle(HostFiles& f) : files(f) {}
  ~Handle() {
    if (fd >= 0) files.close(fd);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

}  // namespace

Dos::Dos() : files_(posixHostFiles()), programDir_(ownDirectory()) {}

DosResult Dos::getAttributes(std::string_view path, uint8_t& attr) const {
  attr = 0;
  std::string host = hostPath(path);
  HostStat st;
  if (host.empty()) return DosResult::FileNotFound;
  if (int err = files_->status(host, st); err != 0)
    return dos_host::errorFromErrno(*files_, err, host);
  attr = dos_host::attributesOf(*files_, dos_host::baseOf(host), st, host);
  return DosResult::Ok;
}

bool Dos::exists(std::string_view path) const {
  HostStat st;
  return exists(path, st);
}

bool Dos::exists(std::string_view path, HostStat& st) const {
  // The attributes without the read-only bit, which costs a call of its own and is not asked.
  const std::string host = hostPath(path);
  return !host.empty() && files_->status(host, st) == 0 && st.type != HostFileType::Directory;
}

bool Dos::stampOf(std::string_view path, FileStamp& stamp) const {
  stamp = FileStamp{};
  const std::string host = hostPath(path);
  HostStat st;
  if (host.empty() || files_->status(host, st) != 0) return false;
  stamp.device = st.device;
  stamp.inode = st.inode;
  stamp.size = st.size;
  stamp.modifiedNs = st.modifiedNs;
  return true;
}

DosResult Dos::deleteFile(std::string_view path) {
  std::string host = hostPath(path);
  if (DosResult made = injected(DosOp::Delete, host); made != DosResult::Ok) return made;
  HostStat st;
  if (host.empty()) return DosResult::FileNotFound;
  if (int err = files_->linkStatus(host, st); err != 0)
    return dos_host::errorFromErrno(*files_, err, host);
  // DOS deletes neither directories nor read-only files.
  if (st.type == HostFileType::Directory) return DosResult::AccessDenied;
  if (st.type != HostFileType::Symlink && !files_->canWrite(host)) return DosResult::AccessDenied;
  if (int err = files_->remove(host); err != 0) return dos_host::errorFromErrno(*files_, err, host);
  noteDirectoryEntry(host, false);
  return DosResult::Ok;
}

DosResult Dos::renameFile(std::string_view from, std::string_view to) {
  std::string src = hostPath(from);
  if (DosResult made = injected(DosOp::Rename, src); made != DosResult::Ok) return made;
  HostStat s, d;
  if (src.empty()) return DosResult::FileNotFound;
  if (int err = files_->linkStatus(src, s); err != 0)
    return dos_host::errorFromErrno(*files_, err, src);
  // The new name as given, in the directory as found.
  PathParts parts = splitPath(to);
  std::string dst = parts.dir.empty() ? "" : hostPath(parts.dir);
  if (!dst.empty() && dst.back() != '/') dst += '/';
  dst += parts.name + parts.ext;
  if (parts.name.empty() && parts.ext.empty()) return DosResult::PathNotFound;
  std::string existing = hostPath(to);
  if (files_->linkStatus(existing, d) == 0) {
    // DOS never renames over an existing name; the same entry under another case is a
    // change of spelling and allowed.
    bool sameEntry = s.device == d.device && s.inode == d.inode;
    if (!sameEntry) return DosResult::AccessDenied;
    if (src == dst) return DosResult::Ok;
  }
  if (int err = files_->rename(src, dst); err != 0)
    return dos_host::errorFromErrno(*files_, err, dst);
  if (s.type != HostFileType::Regular) forgetDirectoryKeys();  // a directory, or a link to one
  noteDirectoryEntry(src, false);
  noteDirectoryEntry(dst, true);
  return DosResult::Ok;
}

DosResult Dos::makeDirectory(std::string_view path) {
  std::string host = hostPath(path);
  if (DosResult made = injected(DosOp::MakeDir, host); made != DosResult::Ok) return made;
  if (host.empty()) return DosResult::PathNotFound;
  if (int err = files_->makeDirectory(host); err != 0) {
    return err == ENOENT ? DosResult::PathNotFound : dos_host::errorFromErrno(*files_, err, host);
  }
  noteDirectoryEntry(host, true);
  return DosResult::Ok;
}

DosResult Dos::changeDirectory(std::string_view path) {
  std::string host = hostPath(path);
  if (host.empty()) return DosResult::PathNotFound;
  if (int err = files_->changeDirectory(host); err != 0) {
    return err == EACCES ? DosResult::AccessDenied : DosResult::PathNotFound;
  }
  forgetDirectoryKeys();
  return DosResult::Ok;
}

std::string Dos::currentDirectory(int /*drive*/) const {
  // Every drive letter stands for the one host file system.
  return files_->currentDirectory();
}

namespace {

// What a try at linking left: the copy of the bytes is all that can do it (another file
// system, too many links, none at all), or the result of the step.
struct LinkTry {
  bool tryCopy = false;
  DosResult result = DosResult::Ok;
};
constexpr LinkTry kTryCopy{true, DosResult::Ok};

// A failed link: a failure the copy would meet too gives its DOS result, any other kTryCopy.
LinkTry linkFailure(HostFiles& files, int err, const std::string& dst) {
  if (err == ENOSPC || err == EDQUOT || err == EACCES || err == EROFS || err == ENOENT)
    return {false, dos_host::errorFromErrno(files, err, dst, true)};
  return kTryCopy;
}

// The target as a second name of linkFrom; a target that exists is replaced by a link made
// beside it and renamed over it.
LinkTry linkAs(HostFiles& files, const std::string& linkFrom, const std::string& dst,
               bool replacing) {
  const std::string linked = replacing ? dos_host::parentOf(dst) + "/.copy-" +
                                             std::to_string(getpid()) + "-" + dos_host::baseOf(dst)
                                       : dst;
  int err = files.link(linkFrom, linked);
  if (err == EEXIST && replacing) {
    files.remove(linked);  // left by an earlier run of ours that was stopped
    err = files.link(linkFrom, linked);
  }
  if (err != 0) return linkFailure(files, err, dst);
  if (replacing) {
    if (int moved = files.rename(linked, dst); moved != 0) {
      files.remove(linked);
      return {false, dos_host::errorFromErrno(files, moved, dst, true)};
    }
  }
  return {};
}

// The bytes copied beside the target and renamed over it, so a failed copy leaves the old
// target whole. The copy gets the permission bits `mode`.
DosResult copyBytes(HostFiles& files, const std::string& src, const std::string& dst,
                    uint32_t mode) {
  Handle in(files), out(files);
  if (int err = files.open(src, HostOpen::Read, in.fd); err != 0)
    return dos_host::errorFromErrno(files, err, src);
  std::string tmp;
  if (int err = files.createUnique(dos_host::parentOf(dst) + "/.copy-", 0600, out.fd, tmp);
      err != 0)
    return dos_host::errorFromErrno(files, err, dst, true);
  auto fail = [&](DosResult result) {
    if (out.fd >= 0) files.close(out.fd);
    out.fd = -1;
    files.remove(tmp);
    return result;
  };
  char buf[65536];
  for (;;) {
    size_t got = 0, put = 0;
    if (int err = files.read(in.fd, buf, sizeof buf, got); err != 0)
      return fail(dos_host::errorFromErrno(files, err, src));
    if (got == 0) break;
    if (int err = files.write(out.fd, buf, got, put); err != 0)
      return fail(dos_host::errorFromErrno(files, err, dst, true));
  }
  files.setMode(out.fd, mode & 0777);
  const int closed = files.close(out.fd);
  out.fd = -1;
  if (closed != 0) return fail(dos_host::errorFromErrno(files, closed, dst, true));
  if (int err = files.rename(tmp, dst); err != 0)
    return fail(dos_host::errorFromErrno(files, err, dst, true));
  return DosResult::Ok;
}

}  // namespace

DosResult Dos::copyFile(std::string_view from, std::string_view to) {
  HostFiles& files = *files_;
  std::string src = hostPath(from);
  if (DosResult made = injected(DosOp::Copy, src); made != DosResult::Ok) return made;
  HostStat s;
  if (src.empty()) return DosResult::FileNotFound;
  // The entry itself first: only a symbolic link needs the status and name of what it names.
  if (int err = files.linkStatus(src, s); err != 0)
    return dos_host::errorFromErrno(files, err, src);
  const bool srcIsLink = s.type == HostFileType::Symlink;
  if (srcIsLink) {
    if (int err = files.status(src, s); err != 0) return dos_host::errorFromErrno(files, err, src);
  }
  if (s.type == HostFileType::Directory) return DosResult::AccessDenied;

  std::string dst = hostPath(to);
  if (dst.empty()) return DosResult::PathNotFound;
  // The target becomes a second name of the same file where the file system allows: the
  // programs that COPY to a backup put a new file under the old name next, so the backup is
  // never written through, and a link costs no data and no time.
  bool linking = s.type == HostFileType::Regular;
  std::string linkFrom;
  if (linking) {
    if (DosResult made = injected(DosOp::Link, src); made != DosResult::Ok) return made;
    // The file itself, not a symbolic link to it: the link would name the new version later.
    const std::string real = srcIsLink ? files.realPath(src) : std::string();
    linkFrom = real.empty() ? src : real;
    // A free name (the usual case: a backup not made yet) is linked at once, with no look first.
    const int err = files.link(linkFrom, dst);
    if (err == 0) {
      noteDirectoryEntry(dst, true);
      return DosResult::Ok;
    }
    if (LinkTry failed = linkFailure(files, err, dst); !failed.tryCopy) return failed.result;
    linking = err == EEXIST;  // a taken name is looked at below; other failures need a copy
  }
  HostStat d;
  bool dstExists = files.status(dst, d) == 0;
  if (dstExists && d.type == HostFileType::Directory) {
    // COPY into a directory keeps the file's name.
    dst = hostPath(std::string(to) + "/" + dos_host::baseOf(src));
    dstExists = files.status(dst, d) == 0;
  }
  if (dstExists) {
    if (d.device == s.device && d.inode == s.inode) {
      // Onto itself is refused; a second name of the same file holds the copy already.
      if (dst == src) return DosResult::AccessDenied;
      return DosResult::Ok;
    }
    if (d.type == HostFileType::Directory || !files.canWrite(dst)) return DosResult::AccessDenied;
  }

  const LinkTry linked = linking ? linkAs(files, linkFrom, dst, dstExists) : kTryCopy;
  const DosResult result = linked.tryCopy ? copyBytes(files, src, dst, s.mode) : linked.result;
  if (result == DosResult::Ok) noteDirectoryEntry(dst, true);
  return result;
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

DosResult Dos::injected(DosOp op, const std::string& hostPath) const {
  const DosResult code = fault ? fault(op, hostPath) : DosResult::Ok;
  if (code != DosResult::Ok) dos_host::forgetErrno();
  return code;
}
