/*
 * Translates between the host's terms and DOS ones: errno values to result codes, file status to
 * attribute bytes, and seconds to packed dates. errorFromErrno also notes the errno and the code
 * it gave for the current thread, and describe() uses that note to give the host's more exact
 * wording. The note is used only while the code being described equals the noted one, so
 * forgetErrno() has to clear it when a failure comes from elsewhere.
 */
#include "platform/dos/dos_host.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <ostream>

#include "platform/dos/dos.h"

namespace dos_host {

// Trailing slashes go first: "/a/b/" gives "/a", "/a" gives "/" and "a" gives ".". The loops here
// and in baseOf stop at one character so that "/" itself survives.
std::string parentOf(const std::string& hostPath) {
  std::string p = hostPath;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

// "/a/b/" gives "b"; the root gives an empty name.
std::string baseOf(const std::string& hostPath) {
  std::string p = hostPath;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// False also when the status cannot be read, so a missing or unreachable path counts as no
// directory.
bool isDirectory(HostFiles& files, const std::string& hostPath) {
  HostStat st;
  return files.status(hostPath, st) == 0 && st.type == HostFileType::Directory;
}

namespace {
// The errno behind the last DOS code made from one, on this thread, as errno itself is kept.
thread_local int lastErrno = 0;
// Kept beside lastErrno so that describe() can tell whether the errno belongs to the code it is
// given.
thread_local DosResult lastCode = DosResult::Ok;
}  // namespace

void forgetErrno() {
  lastErrno = 0;
  lastCode = DosResult::Ok;
}

DosResult errorFromErrno(HostFiles& files, int err, const std::string& hostPath, bool writing) {
  const DosResult code = dosCodeOf(files, err, hostPath, writing);
  lastErrno = err;
  lastCode = code;
  return code;
}

// May call the host itself: ENOENT needs a look at the parent directory. For "/d/x" it gives
// FileNotFound if "/d" is a directory.
DosResult dosCodeOf(HostFiles& files, int err, const std::string& hostPath, bool writing) {
  switch (err) {
    case 0: return DosResult::Ok;
    case ENOENT:
      return isDirectory(files, parentOf(hostPath)) ? DosResult::FileNotFound
                                                    : DosResult::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosResult::PathNotFound;
    case EMFILE:
    case ENFILE: return DosResult::TooManyOpenFiles;
    case EBADF: return DosResult::InvalidHandle;
    case EXDEV: return DosResult::NotSameDevice;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return DosResult::DiskWriteError;
    // The only case that depends on writing; a full disk gives DiskWriteError either way.
    case EIO: return writing ? DosResult::DiskWriteError : DosResult::DiskReadError;
    default: return DosResult::AccessDenied;  // EACCES, EPERM, EISDIR, EEXIST, EROFS, ...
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
  // "." and ".." start with a dot but are directory entries of their own, not hidden files.
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= dos_attr::Hidden;
  return attr;
}

// Local time in one 32-bit value: year since 1980 from bit 25, month 21, day 16, hour 11, minute
// 5, and seconds in steps of two. 12:30:11 is stored as 12, 30 and 5, so odd seconds are rounded
// down.
uint32_t packedTime(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  if (year < 1980) return (1u << 21) | (1u << 16);  // 1980-01-01, the earliest DOS date
  // Seven bits hold 127 years past 1980. Only the year is capped; month, day and time stay.
  if (year > 2107) year = 2107;
  return (static_cast<uint32_t>(year - 1980) << 25) | (static_cast<uint32_t>(tm.tm_mon + 1) << 21) |
         (static_cast<uint32_t>(tm.tm_mday) << 16) | (static_cast<uint32_t>(tm.tm_hour) << 11) |
         (static_cast<uint32_t>(tm.tm_min) << 5) | static_cast<uint32_t>(tm.tm_sec / 2);
}

}  // namespace dos_host

// Ok gives an empty text. Must be called on the thread where the failure happened, and before
// another failure is noted, to get the errno's own wording; otherwise the code alone chooses the
// text.
std::string describe(DosResult code) {
  if (code == DosResult::Ok) return {};
  if (code == dos_host::lastCode && dos_host::lastErrno != 0) {
    // This value is tested before strerror, which is left to the host's errno values.
    if (dos_host::lastErrno == kNotRegularFile) return "not a regular file";
    return std::strerror(dos_host::lastErrno);
  }
  switch (code) {
    case DosResult::FileNotFound: return "No such file or directory";
    case DosResult::PathNotFound: return "No such directory";
    case DosResult::TooManyOpenFiles: return "Too many open files";
    case DosResult::AccessDenied: return "Permission denied";
    case DosResult::InvalidHandle: return "Bad file descriptor";
    case DosResult::NotSameDevice: return "Invalid cross-device link";
    case DosResult::DiskReadError: return "Input/output error";
    case DosResult::DiskWriteError: return "No space left on device";
    case DosResult::FileNotOpen: return "File not open";
    default: return "DOS error " + std::to_string(dosCode(code));
  }
}

std::ostream& operator<<(std::ostream& out, DosResult result) {
  return out << dosCode(result);
}
