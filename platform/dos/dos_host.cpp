#include "platform/dos/dos_host.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/dos/dos.h"

namespace dos_host {

std::string parentOf(const std::string& hostPath) {
  std::string p = hostPath;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string baseOf(const std::string& hostPath) {
  std::string p = hostPath;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool isDirectory(HostFiles& files, const std::string& hostPath) {
  HostStat st;
  return files.status(hostPath, st) == 0 && st.type == HostFileType::Directory;
}

namespace {
// The errno behind the last DOS code made from one, on this thread, as errno itself is kept.
thread_local int lastErrno = 0;
thread_local int lastCode = 0;
}  // namespace

void forgetErrno() {
  lastErrno = lastCode = 0;
}

int errorFromErrno(HostFiles& files, int err, const std::string& hostPath, bool writing) {
  const int code = dosCodeOf(files, err, hostPath, writing);
  lastErrno = err;
  lastCode = code;
  return code;
}

std::string reasonFor(int code) {
  if (code == 0) return {};
  if (code == lastCode && lastErrno != 0) {
    if (lastErrno == kNotRegularFile) return "not a regular file";
    return std::strerror(lastErrno);
  }
  switch (code) {
    case dos_error::FileNotFound: return "No such file or directory";
    case dos_error::PathNotFound: return "No such directory";
    case dos_error::TooManyOpenFiles: return "Too many open files";
    case dos_error::AccessDenied: return "Permission denied";
    case dos_error::InvalidHandle: return "Bad file descriptor";
    case dos_error::NotSameDevice: return "Invalid cross-device link";
    case dos_error::DiskReadError: return "Input/output error";
    case dos_error::DiskWriteError: return "No space left on device";
    case dos_error::FileNotOpen: return "File not open";
    default: return "DOS error " + std::to_string(code);
  }
}

int dosCodeOf(HostFiles& files, int err, const std::string& hostPath, bool writing) {
  switch (err) {
    case 0: return dos_error::None;
    case ENOENT:
      return isDirectory(files, parentOf(hostPath)) ? dos_error::FileNotFound
                                                    : dos_error::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dos_error::PathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::TooManyOpenFiles;
    case EBADF: return dos_error::InvalidHandle;
    case EXDEV: return dos_error::NotSameDevice;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return dos_error::DiskWriteError;
    case EIO: return writing ? dos_error::DiskWriteError : dos_error::DiskReadError;
    default: return dos_error::AccessDenied;  // EACCES, EPERM, EISDIR, EEXIST, EROFS, ...
  }
}

uint8_t attributesOf(HostFiles& files, const std::string& name, const HostStat& st,
                     const std::string& hostPath) {
  uint8_t attr = 0;
  if (st.type == HostFileType::Directory) {
    attr |= dos_attr::Directory;
  } else if (st.type == HostFileType::Regular) {
    attr |= dos_attr::Archive;
  } else {
    attr |= dos_attr::System;  // devices, pipes, sockets: listed only when asked for
  }
  if (!files.canWrite(hostPath)) attr |= dos_attr::ReadOnly;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= dos_attr::Hidden;
  return attr;
}

uint32_t packedTime(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  if (year < 1980) return (1u << 21) | (1u << 16);  // 1980-01-01, the earliest DOS date
  if (year > 2107) year = 2107;
  return (static_cast<uint32_t>(year - 1980) << 25) | (static_cast<uint32_t>(tm.tm_mon + 1) << 21) |
         (static_cast<uint32_t>(tm.tm_mday) << 16) | (static_cast<uint32_t>(tm.tm_hour) << 11) |
         (static_cast<uint32_t>(tm.tm_min) << 5) | static_cast<uint32_t>(tm.tm_sec / 2);
}

}  // namespace dos_host
