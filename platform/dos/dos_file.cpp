// One open file: block reads and writes, position, and DOS text lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"

namespace {
constexpr size_t kLineChunk = 4096;
constexpr char kEofMark = 0x1A;
}  // namespace

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

int openHost(const std::string& host, int flags, int& err) {
  int fd;
  // Without O_NONBLOCK, opening a named pipe waits for the other end: a list or setup file
  // that names one would hang the program.
  do {
    fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  err = fd < 0 ? errno : 0;
  if (fd >= 0) {
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {  // DOS opens no directories
      ::close(fd);
      fd = -1;
      err = EISDIR;
    } else if (known && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {  // nor pipes
      ::close(fd);
      fd = -1;
      err = EACCES;
    } else {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
  }
  return fd;
}

}  // namespace

// Opens with the given flags after the fault hook had its say; false with lastResult set.
static bool openWith(Dos& dos, DosOp op, std::string_view path, int flags, int& fd, std::string& hostPath) {
  hostPath = dos.hostPath(path);
  if ((dos.lastResult = dos.injected(op, hostPath)) != 0) return false;
  if (hostPath.empty()) {
    dos.lastResult = dos_error::FileNotFound;
    return false;
  }
  int err = 0;
  fd = openHost(hostPath, flags, err);
  if (fd < 0) {
    dos.lastResult = dos_host::errorFromErrno(err, hostPath, (flags & O_CREAT) != 0);
    return false;
  }
  if (flags & O_CREAT) dos.noteDirectoryEntry(hostPath, true);
  dos.lastResult = dos_error::None;
  return true;
}

bool DosFile::openRead(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  return openWith(dos_, DosOp::Open, path, O_RDONLY, fd_, hostPath_);
}

bool DosFile::openReadWrite(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  return openWith(dos_, DosOp::Open, path, O_RDWR, fd_, hostPath_);
}

bool DosFile::create(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  return openWith(dos_, DosOp::Create, path, O_RDWR | O_CREAT | O_TRUNC, fd_, hostPath_);
}

bool DosFile::createNew(const std::string& hostPath) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  hostPath_ = hostPath;
  if ((dos_.lastResult = dos_.injected(DosOp::Create, hostPath_)) != 0) return false;
  do {
    fd_ = ::open(hostPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    dos_.lastResult = dos_host::errorFromErrno(errno, hostPath_, true);
    return false;
  }
  dos_.noteDirectoryEntry(hostPath_, true);
  dos_.lastResult = dos_error::None;
  return true;
}

bool DosFile::openAppend(std::string_view path) {
  if (!openReadWrite(path)) return false;
  if (lseek(fd_, 0, SEEK_END) < 0) {
    dos_.lastResult = dos_host::errorFromErrno(errno, hostPath_);
    return false;
  }
  return true;
}

size_t DosFile::read(void* buf, size_t n) {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return 0;
  }
  if ((dos_.lastResult = dos_.injected(DosOp::Read, hostPath_)) != 0) return 0;
  char* out = static_cast<char*>(buf);
  size_t got = 0;
  // Bytes readLine took ahead come first.
  if (linePos_ < lineBuf_.size()) {
    size_t k = std::min(n, lineBuf_.size() - linePos_);
    std::memcpy(out, lineBuf_.data() + linePos_, k);
    linePos_ += k;
    got += k;
  }
  if (sawEofMark_) return got;  // seek to read past the end mark
  while (got < n) {
    ssize_t r = ::read(fd_, out + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      dos_.lastResult = dos_host::errorFromErrno(errno, hostPath_);
      return got;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

bool DosFile::readExact(void* buf, size_t n) {
  size_t got = read(buf, n);
  if (dos_.lastResult != 0) return false;
  if (got != n) {
    dos_.lastResult = dos_error::DiskReadError;
    return false;
  }
  return true;
}

bool DosFile::write(const void* buf, size_t n) {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  // Writes land at the logical position, behind what readLine took ahead.
  if (linePos_ < lineBuf_.size() || sawEofMark_) {
    if (!seek(position())) return false;
  }
  lineBuf_.clear();
  linePos_ = 0;
  const char* p = static_cast<const char*>(buf);
  size_t todo = n;
  if (int fault = dos_.injected(DosOp::Write, hostPath_); fault != 0) {
    // An injected fault behaves like a full disk: part of the block lands, then the error.
    todo = n / 2;
    while (todo > 0) {
      ssize_t w = ::write(fd_, p, todo);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      p += w;
      todo -= static_cast<size_t>(w);
    }
    dos_.lastResult = fault;
    return false;
  }
  while (todo > 0) {
    ssize_t w = ::write(fd_, p, todo);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      dos_.lastResult = w == 0 ? dos_error::DiskWriteError : dos_host::errorFromErrno(errno, hostPath_, true);
      return false;
    }
    p += w;
    todo -= static_cast<size_t>(w);
  }
  dos_.lastResult = dos_error::None;
  return true;
}

bool DosFile::readLine(std::string& line) {
  line.clear();
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  if ((dos_.lastResult = dos_.injected(DosOp::Read, hostPath_)) != 0) return false;
  // Fills the read-ahead; false at the end of the data (or of the text, at 0x1A).
  auto more = [&]() -> bool {
    if (sawEofMark_) return false;
    if (linePos_ > 0) {
      lineBuf_.erase(0, linePos_);
      linePos_ = 0;
    }
    char chunk[kLineChunk];
    ssize_t r;
    do {
      r = ::read(fd_, chunk, sizeof chunk);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
      dos_.lastResult = dos_host::errorFromErrno(errno, hostPath_);
      return false;
    }
    if (r == 0) return false;
    const char* mark = static_cast<const char*>(std::memchr(chunk, kEofMark, static_cast<size_t>(r)));
    if (mark) {
      sawEofMark_ = true;
      ssize_t m = mark - chunk;
      // Put the file position on the mark, so position() and a later seek stay true.
      lseek(fd_, -static_cast<off_t>(r - m), SEEK_CUR);
      r = m;
    }
    lineBuf_.append(chunk, static_cast<size_t>(r));
    return r > 0;
  };

  bool any = false;
  for (;;) {
    if (linePos_ >= lineBuf_.size() && !more()) return any && dos_.lastResult == 0;
    char c = lineBuf_[linePos_];
    if (c == '\n') {
      ++linePos_;
      return true;
    }
    if (c == '\r') {
      ++linePos_;
      if (linePos_ >= lineBuf_.size()) more();
      if (linePos_ < lineBuf_.size() && lineBuf_[linePos_] == '\n') ++linePos_;
      return dos_.lastResult == 0;
    }
    line += c;
    any = true;
    ++linePos_;
  }
}

bool DosFile::seek(uint32_t pos) {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  if (lseek(fd_, static_cast<off_t>(pos), SEEK_SET) < 0) {
    dos_.lastResult = dos_host::errorFromErrno(errno, hostPath_);
    return false;
  }
  dos_.lastResult = dos_error::None;
  return true;
}

uint32_t DosFile::position() const {
  if (!isOpen()) return 0;
  off_t at = lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return 0;
  return static_cast<uint32_t>(at - static_cast<off_t>(lineBuf_.size() - linePos_));
}

uint32_t DosFile::size() const {
  struct stat st;
  if (!isOpen() || fstat(fd_, &st) != 0) return 0;
  return static_cast<uint32_t>(st.st_size);
}

bool DosFile::eof() const {
  if (!isOpen()) return true;
  if (linePos_ < lineBuf_.size()) return false;
  return sawEofMark_ || position() >= size();
}

bool DosFile::flush() {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  if ((dos_.lastResult = dos_.injected(DosOp::Flush, hostPath_)) != 0) return false;
  int r;
  do {
    r = ::fsync(fd_);
  } while (r != 0 && errno == EINTR);
  // A file system that cannot flush (a pipe, some network mounts) has nothing to lose.
  if (r != 0 && errno != EINVAL && errno != ENOTSUP) {
    dos_.lastResult = dos_host::errorFromErrno(errno, hostPath_, true);
    return false;
  }
  dos_.lastResult = dos_error::None;
  return true;
}

bool DosFile::setPermissions(uint32_t mode, int64_t group) {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  if ((dos_.lastResult = dos_.injected(DosOp::Attributes, hostPath_)) != 0) return false;
  // The group first: a change of group may clear the set-group bit the mode then restores.
  // A group the user may not give stays the user's own, as with any new file.
  if (group >= 0) (void)::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(group));
  if (::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) {
    dos_.lastResult = dos_host::errorFromErrno(errno, hostPath_, true);
    return false;
  }
  dos_.lastResult = dos_error::None;
  return true;
}

bool DosFile::close() {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  int fault = dos_.injected(DosOp::Close, hostPath_);
  int r = ::close(fd_);  // the handle is given back even when the step is made to fail
  int err = r != 0 ? errno : 0;
  fd_ = -1;
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  if (fault != 0) {
    dos_.lastResult = fault;
    return false;
  }
  dos_.lastResult = err == 0 ? dos_error::None : dos_host::errorFromErrno(err, hostPath_, true);
  return err == 0;
}
