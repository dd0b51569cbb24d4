// One open file: block reads and writes, position, and DOS text lines.
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"

namespace {
constexpr size_t kLineChunk = 4096;
constexpr char kEofMark = 0x1A;
}  // namespace

DosFile::~DosFile() {
  if (fd_ >= 0) dos_.files().close(fd_);
}

// Opens after the fault hook had its say; false with lastResult set.
static bool openWith(Dos& dos, DosOp op, std::string_view path, HostOpen how, int& fd,
                     std::string& hostPath) {
  hostPath = dos.hostPath(path);
  if ((dos.lastResult = dos.injected(op, hostPath)) != 0) return false;
  if (hostPath.empty()) {
    dos.lastResult = dos_error::FileNotFound;
    return false;
  }
  const bool creating = how == HostOpen::CreateTruncate;
  if (int err = dos.files().open(hostPath, how, fd); err != 0) {
    fd = -1;
    dos.lastResult = dos_host::errorFromErrno(dos.files(), err, hostPath, creating);
    return false;
  }
  if (creating) dos.noteDirectoryEntry(hostPath, true);
  dos.lastResult = dos_error::None;
  return true;
}

bool DosFile::openRead(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  return openWith(dos_, DosOp::Open, path, HostOpen::Read, fd_, hostPath_);
}

bool DosFile::openReadWrite(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  return openWith(dos_, DosOp::Open, path, HostOpen::ReadWrite, fd_, hostPath_);
}

bool DosFile::create(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  return openWith(dos_, DosOp::Create, path, HostOpen::CreateTruncate, fd_, hostPath_);
}

bool DosFile::createUnique(const std::string& prefix, uint32_t mode) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  hostPath_ = prefix;
  if ((dos_.lastResult = dos_.injected(DosOp::Create, prefix)) != 0) return false;
  if (int err = dos_.files().createUnique(prefix, mode, fd_, hostPath_); err != 0) {
    fd_ = -1;
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, prefix, true);
    return false;
  }
  dos_.noteDirectoryEntry(hostPath_, true, true);
  dos_.lastResult = dos_error::None;
  return true;
}

bool DosFile::createFresh(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  hostPath_ = dos_.hostPath(path);
  if ((dos_.lastResult = dos_.injected(DosOp::Create, hostPath_)) != 0) return false;
  if (hostPath_.empty()) {
    dos_.lastResult = dos_error::PathNotFound;
    return false;
  }
  HostFiles& files = dos_.files();
  HostStat st;
  if (files.linkStatus(hostPath_, st) == 0 && st.type != HostFileType::Directory) {
    if (int err = files.remove(hostPath_); err != 0) {
      dos_.lastResult = dos_host::errorFromErrno(files, err, hostPath_, true);
      return false;
    }
    dos_.noteDirectoryEntry(hostPath_, false);
  }
  if (int err = files.createExclusive(hostPath_, files.newFileMode(), fd_); err != 0) {
    fd_ = -1;
    dos_.lastResult = dos_host::errorFromErrno(files, err, hostPath_, true);
    return false;
  }
  dos_.noteDirectoryEntry(hostPath_, true);
  dos_.lastResult = dos_error::None;
  return true;
}

bool DosFile::openAppend(std::string_view path) {
  // Only scratch files are appended to: one that became a symbolic link is not ours.
  HostStat st;
  const std::string host = dos_.hostPath(path);
  if (!host.empty() && dos_.files().linkStatus(host, st) == 0 && st.type == HostFileType::Symlink) {
    dos_.lastResult = dos_error::AccessDenied;
    return false;
  }
  if (!openReadWrite(path)) return false;
  int64_t at = 0;
  if (int err = dos_.files().seek(fd_, 0, SEEK_END, at); err != 0) {
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_);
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
  size_t more = 0;
  if (int err = dos_.files().read(fd_, out + got, n - got, more); err != 0)
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_);
  return got + more;
}

size_t DosFile::readAt(uint64_t offset, void* buf, size_t n) {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return 0;
  }
  if ((dos_.lastResult = dos_.injected(DosOp::Read, hostPath_)) != 0) return 0;
  size_t got = 0;
  if (int err = dos_.files().readAt(fd_, offset, buf, n, got); err != 0) {
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_);
    return 0;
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
  size_t put = 0;
  if (int fault = dos_.injected(DosOp::Write, hostPath_); fault != 0) {
    // An injected fault behaves like a full disk: part of the block lands, then the error.
    dos_.files().write(fd_, buf, n / 2, put);
    dos_.lastResult = fault;
    return false;
  }
  if (int err = dos_.files().write(fd_, buf, n, put); err != 0) {
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_, true);
    return false;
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
    size_t r = 0;
    if (int err = dos_.files().read(fd_, chunk, sizeof chunk, r); err != 0) {
      dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_);
      return false;
    }
    if (r == 0) return false;
    const char* mark = static_cast<const char*>(std::memchr(chunk, kEofMark, r));
    if (mark) {
      sawEofMark_ = true;
      const size_t m = static_cast<size_t>(mark - chunk);
      // Put the file position on the mark, so position() and a later seek stay true.
      int64_t at = 0;
      dos_.files().seek(fd_, -static_cast<int64_t>(r - m), SEEK_CUR, at);
      r = m;
    }
    lineBuf_.append(chunk, r);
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
  int64_t at = 0;
  if (int err = dos_.files().seek(fd_, static_cast<int64_t>(pos), SEEK_SET, at); err != 0) {
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_);
    return false;
  }
  dos_.lastResult = dos_error::None;
  return true;
}

uint32_t DosFile::position() const {
  if (!isOpen()) return 0;
  int64_t at = 0;
  if (dos_.files().seek(fd_, 0, SEEK_CUR, at) != 0) return 0;
  return static_cast<uint32_t>(at - static_cast<int64_t>(lineBuf_.size() - linePos_));
}

uint64_t DosFile::size() const {
  uint64_t bytes = 0;
  if (!isOpen() || dos_.files().size(fd_, bytes) != 0) return 0;
  return bytes;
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
  if (int err = dos_.files().flush(fd_); err != 0) {
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_, true);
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
  // Only what differs is set (each change writes the file's inode). The group first: a
  // change of group may clear the set-group bit the mode then restores. A group the user
  // may not give stays the user's own, as with any new file.
  HostStat now;
  const bool known = dos_.files().handleStatus(fd_, now) == 0;
  bool groupChanged = false;
  if (group >= 0 && !(known && now.group == static_cast<uint32_t>(group)))
    groupChanged = dos_.files().setGroup(fd_, static_cast<uint32_t>(group)) == 0;
  if (known && !groupChanged && now.mode == (mode & 07777)) {
    dos_.lastResult = dos_error::None;
    return true;
  }
  if (int err = dos_.files().setMode(fd_, mode & 07777); err != 0) {
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_, true);
    return false;
  }
  dos_.lastResult = dos_error::None;
  return true;
}

bool DosFile::setOwner(uint32_t owner, uint32_t group) {
  if (!isOpen()) {
    dos_.lastResult = dos_error::FileNotOpen;
    return false;
  }
  if ((dos_.lastResult = dos_.injected(DosOp::Attributes, hostPath_)) != 0) return false;
  if (int err = dos_.files().setOwner(fd_, owner, group); err != 0) {
    dos_.lastResult = dos_host::errorFromErrno(dos_.files(), err, hostPath_, true);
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
  const int err = dos_.files().close(fd_);  // given back even when the step is made to fail
  fd_ = -1;
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  if (fault != 0) {
    dos_.lastResult = fault;
    return false;
  }
  dos_.lastResult =
      err == 0 ? dos_error::None : dos_host::errorFromErrno(dos_.files(), err, hostPath_, true);
  return err == 0;
}
