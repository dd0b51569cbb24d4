// One open file: block reads and writes, position, and DOS text lines.
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"

namespace {
// readLine asks the host for this many bytes at a time, so a line or a CR LF pair may be split
// between two chunks.
constexpr size_t kLineChunk = 4096;
// Only readLine looks for this byte. Block reads hand it over as data like any other.
constexpr char kEofMark = 0x1A;
}  // namespace

// Closes straight through the host layer: no fault hook is asked and an error is lost. Code that
// must know whether the close worked calls close() itself.
DosFile::~DosFile() {
  if (fd_ >= 0) dos_.files().close(fd_);
}

// Records the code and turns it into the bool the callers return, so one statement can do both.
bool DosFile::setResult(DosResult result) {
  result_ = result;
  return result == DosResult::Ok;
}

// Shared by openRead, openReadWrite and create. A file still open is closed first, and the
// read-ahead is dropped so that its bytes cannot turn up in the next file. The result of that
// close is overwritten by the result of the open.
bool DosFile::openWith(DosOp op, std::string_view path, HostOpen how) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  hostPath_ = dos_.hostPath(path);
  // Asked before the host is touched: a fault injected into a create leaves an existing file with
  // its contents.
  if (!setResult(dos_.injected(op, hostPath_))) return false;
  if (hostPath_.empty()) return setResult(DosResult::FileNotFound);
  const bool creating = how == HostOpen::CreateTruncate;
  if (int err = dos_.files().open(hostPath_, how, fd_); err != 0) {
    // The destructor closes any handle that is not negative, so a failed open must leave -1 here.
    fd_ = -1;
    // Passing creating as the writing flag makes EIO a DiskWriteError for a create and a
    // DiskReadError for an open.
    return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_, creating));
  }
  // Dos::hostPath may answer from names kept in memory, so dos_ is told of the name just created.
  if (creating) dos_.noteDirectoryEntry(hostPath_, true);
  return setResult(DosResult::Ok);
}

bool DosFile::openRead(std::string_view path) {
  return openWith(DosOp::Open, path, HostOpen::Read);
}

bool DosFile::openReadWrite(std::string_view path) {
  return openWith(DosOp::Open, path, HostOpen::ReadWrite);
}

bool DosFile::create(std::string_view path) {
  return openWith(DosOp::Create, path, HostOpen::CreateTruncate);
}

// The prefix goes to the host as it stands, without the case-insensitive lookup of hostPath(). On
// success hostPath_ holds what the host call put there, and later steps report errors against it.
bool DosFile::createUnique(const std::string& prefix, uint32_t mode) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  hostPath_ = prefix;
  if (!setResult(dos_.injected(DosOp::Create, prefix))) return false;
  if (int err = dos_.files().createUnique(prefix, mode, fd_, hostPath_); err != 0) {
    fd_ = -1;
    return setResult(dos_host::errorFromErrno(dos_.files(), err, prefix, true));
  }
  dos_.noteDirectoryEntry(hostPath_, true, true);
  return setResult(DosResult::Ok);
}

// Unlike create, which truncates what it finds, this removes the old entry and makes a new one. A
// symbolic link at the path is therefore itself replaced, and its target keeps its contents.
bool DosFile::createFresh(std::string_view path) {
  if (isOpen()) close();
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  hostPath_ = dos_.hostPath(path);
  if (!setResult(dos_.injected(DosOp::Create, hostPath_))) return false;
  if (hostPath_.empty()) {
    return setResult(DosResult::PathNotFound);
  }
  HostFiles& files = dos_.files();
  HostStat st;
  // A directory is not removed; it stays in place for createExclusive to meet.
  if (files.linkStatus(hostPath_, st) == 0 && st.type != HostFileType::Directory) {
    if (int err = files.remove(hostPath_); err != 0) {
      return setResult(dos_host::errorFromErrno(files, err, hostPath_, true));
    }
    // Noted before the create, so that the name does not stay remembered if the create then fails.
    dos_.noteDirectoryEntry(hostPath_, false);
  }
  if (int err = files.createExclusive(hostPath_, files.newFileMode(), fd_); err != 0) {
    fd_ = -1;
    return setResult(dos_host::errorFromErrno(files, err, hostPath_, true));
  }
  dos_.noteDirectoryEntry(hostPath_, true);
  return setResult(DosResult::Ok);
}

// Moves to the end once, at opening. A later seek moves the place of the next write, as with any
// file opened for reading and writing.
bool DosFile::openAppend(std::string_view path) {
  // Only scratch files are appended to: one that became a symbolic link is not ours.
  HostStat st;
  const std::string host = dos_.hostPath(path);
  if (!host.empty() && dos_.files().linkStatus(host, st) == 0 && st.type == HostFileType::Symlink) {
    return setResult(DosResult::AccessDenied);
  }
  if (!openReadWrite(path)) return false;
  int64_t at = 0;
  if (int err = dos_.files().seek(fd_, 0, SEEK_END, at); err != 0) {
    return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_));
  }
  return true;
}

// Returns the bytes delivered, which may be fewer than n at the end of the data with the result
// still Ok. After a host error the count still includes bytes taken from the read-ahead, so
// callers look at the result too.
size_t DosFile::read(void* buf, size_t n) {
  if (!isOpen()) {
    setResult(DosResult::FileNotOpen);
    return 0;
  }
  if (!setResult(dos_.injected(DosOp::Read, hostPath_))) return 0;
  char* out = static_cast<char*>(buf);
  size_t got = 0;
  // Bytes readLine took ahead come first.
  if (linePos_ < lineBuf_.size()) {
    // Example: after the line "head" of "head\r\nBODY\x1A", the buffer holds 10 bytes and linePos_
    // is 6, so a read of 4 is met from memory with "BODY".
    size_t k = std::min(n, lineBuf_.size() - linePos_);
    std::memcpy(out, lineBuf_.data() + linePos_, k);
    linePos_ += k;
    got += k;
  }
  if (sawEofMark_) return got;  // seek to read past the end mark
  size_t more = 0;
  if (int err = dos_.files().read(fd_, out + got, n - got, more); err != 0)
    setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_));
  return got + more;
}

// Reads at its own offset and neither uses nor drops the read-ahead. On an error it returns 0,
// whereas read() may return a partial count.
size_t DosFile::readAt(uint64_t offset, void* buf, size_t n) {
  if (!isOpen()) {
    setResult(DosResult::FileNotOpen);
    return 0;
  }
  if (!setResult(dos_.injected(DosOp::Read, hostPath_))) return 0;
  size_t got = 0;
  if (int err = dos_.files().readAt(fd_, offset, buf, n, got); err != 0) {
    setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_));
    return 0;
  }
  return got;
}

// Turns a short read into DiskReadError. With 2 bytes left and n = 3, those 2 bytes are already in
// buf and the position has moved past them.
bool DosFile::readExact(void* buf, size_t n) {
  size_t got = read(buf, n);
  if (result_ != DosResult::Ok) return false;
  if (got != n) {
    return setResult(DosResult::DiskReadError);
  }
  return true;
}

bool DosFile::write(const void* buf, size_t n) {
  if (!isOpen()) {
    return setResult(DosResult::FileNotOpen);
  }
  // Writes land at the logical position, behind what readLine took ahead.
  if (linePos_ < lineBuf_.size() || sawEofMark_) {
    // The host position is past the unread bytes. With 10 bytes read ahead and 6 used, position()
    // gives 6 and the seek takes the host back there. It also clears the end mark flag.
    if (!seek(position())) return false;
  }
  // A buffer that was read to its end still holds old bytes; they go before the file changes.
  lineBuf_.clear();
  linePos_ = 0;
  size_t put = 0;
  // Asked after the seek, so the half block of an injected fault also lands at the logical
  // position. Of 6 bytes, 3 are written.
  if (DosResult fault = dos_.injected(DosOp::Write, hostPath_); fault != DosResult::Ok) {
    // An injected fault behaves like a full disk: part of the block lands, then the error.
    dos_.files().write(fd_, buf, n / 2, put);
    return setResult(fault);
  }
  if (int err = dos_.files().write(fd_, buf, n, put); err != 0) {
    return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_, true));
  }
  return setResult(DosResult::Ok);
}

// Gives one line without its ending; LF, CR and CR LF each end a line. False means the end or a
// failure, and the result tells which: it is Ok at the end.
bool DosFile::readLine(std::string& line) {
  line.clear();
  if (!isOpen()) {
    return setResult(DosResult::FileNotOpen);
  }
  if (!setResult(dos_.injected(DosOp::Read, hostPath_))) return false;
  // Fills the read-ahead; false at the end of the data (or of the text, at 0x1A).
  auto more = [&]() -> bool {
    if (sawEofMark_) return false;
    // The callers below ask for more only when the buffer is used up, so this erase empties it and
    // memory does not grow with the file.
    if (linePos_ > 0) {
      lineBuf_.erase(0, linePos_);
      linePos_ = 0;
    }
    char chunk[kLineChunk];
    size_t r = 0;
    if (int err = dos_.files().read(fd_, chunk, sizeof chunk, r); err != 0) {
      return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_));
    }
    if (r == 0) return false;
    const char* mark = static_cast<const char*>(std::memchr(chunk, kEofMark, r));
    if (mark) {
      sawEofMark_ = true;
      const size_t m = static_cast<size_t>(mark - chunk);
      // Put the file position on the mark, so position() and a later seek stay true.
      int64_t at = 0;
      // With 15 bytes read and the mark at index 10, the host goes back 5 bytes, to offset 10.
      dos_.files().seek(fd_, -static_cast<int64_t>(r - m), SEEK_CUR, at);
      r = m;
    }
    lineBuf_.append(chunk, r);
    // A mark as the first byte of a chunk leaves r at 0: nothing was added, so the text ends here.
    return r > 0;
  };

  // Tells a last line without an ending, which is returned, from the plain end after a finished
  // line.
  bool any = false;
  for (;;) {
    if (linePos_ >= lineBuf_.size() && !more()) return any && result_ == DosResult::Ok;
    char c = lineBuf_[linePos_];
    if (c == '\n') {
      ++linePos_;
      return true;
    }
    if (c == '\r') {
      ++linePos_;
      // The LF of a pair may be in the next chunk. False from more() at the end of the data does
      // no harm, because the CR already ended the line; a failed read shows in the result below.
      if (linePos_ >= lineBuf_.size()) more();
      if (linePos_ < lineBuf_.size() && lineBuf_[linePos_] == '\n') ++linePos_;
      return result_ == DosResult::Ok;
    }
    line += c;
    any = true;
    ++linePos_;
  }
}

// Counts from the start of the file. Clearing sawEofMark_ is what lets text after a 0x1A be read,
// by seeking past the mark.
bool DosFile::seek(uint32_t pos) {
  if (!isOpen()) {
    return setResult(DosResult::FileNotOpen);
  }
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  int64_t at = 0;
  if (int err = dos_.files().seek(fd_, static_cast<int64_t>(pos), SEEK_SET, at); err != 0) {
    return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_));
  }
  return setResult(DosResult::Ok);
}

// The host position less the bytes read ahead but not yet handed out: 10 - (10 - 6) = 6. Gives 0
// when closed or when the host call fails, and leaves the result alone.
uint32_t DosFile::position() const {
  if (!isOpen()) return 0;
  int64_t at = 0;
  if (dos_.files().seek(fd_, 0, SEEK_CUR, at) != 0) return 0;
  return static_cast<uint32_t>(at - static_cast<int64_t>(lineBuf_.size() - linePos_));
}

// 0 may mean an empty file, a closed one or a failed call; the result is not changed to tell them
// apart.
uint64_t DosFile::size() const {
  uint64_t bytes = 0;
  if (!isOpen() || dos_.files().size(fd_, bytes) != 0) return 0;
  return bytes;
}

// A closed file counts as at its end. Unread bytes in the buffer come first in the test, since the
// host may already be at the end of the file while lines are still waiting.
bool DosFile::eof() const {
  if (!isOpen()) return true;
  if (linePos_ < lineBuf_.size()) return false;
  return sawEofMark_ || position() >= size();
}

// write() keeps no bytes back in this class, so there is only the host's own flush to ask for. The
// read-ahead stays valid.
bool DosFile::flush() {
  if (!isOpen()) {
    return setResult(DosResult::FileNotOpen);
  }
  if (!setResult(dos_.injected(DosOp::Flush, hostPath_))) return false;
  if (int err = dos_.files().flush(fd_); err != 0) {
    return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_, true));
  }
  return setResult(DosResult::Ok);
}

// A negative group means leave the group as it is. Only the low 12 bits of mode count: 0100644 is
// taken as 0644.
bool DosFile::setPermissions(uint32_t mode, int64_t group) {
  if (!isOpen()) {
    return setResult(DosResult::FileNotOpen);
  }
  if (!setResult(dos_.injected(DosOp::Attributes, hostPath_))) return false;
  // Only what differs is set (each change writes the file's inode). The group first: a
  // change of group may clear the set-group bit the mode then restores. A group the user
  // may not give stays the user's own, as with any new file.
  HostStat now;
  // When the status cannot be read, the comparisons below are skipped and both group and mode are
  // set.
  const bool known = dos_.files().handleStatus(fd_, now) == 0;
  bool groupChanged = false;
  if (group >= 0 && !(known && now.group == static_cast<uint32_t>(group)))
    groupChanged = dos_.files().setGroup(fd_, static_cast<uint32_t>(group)) == 0;
  // An equal mode is enough to stop only if the group was not changed, because that change may
  // have cleared bits of it.
  if (known && !groupChanged && now.mode == (mode & 07777)) {
    return setResult(DosResult::Ok);
  }
  if (int err = dos_.files().setMode(fd_, mode & 07777); err != 0) {
    return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_, true));
  }
  return setResult(DosResult::Ok);
}

// Sets both without comparing first, and a refusal is reported. A change of owner may clear the
// set-user and set-group bits, so setPermissions belongs after this call.
bool DosFile::setOwner(uint32_t owner, uint32_t group) {
  if (!isOpen()) {
    return setResult(DosResult::FileNotOpen);
  }
  if (!setResult(dos_.injected(DosOp::Attributes, hostPath_))) return false;
  if (int err = dos_.files().setOwner(fd_, owner, group); err != 0) {
    return setResult(dos_host::errorFromErrno(dos_.files(), err, hostPath_, true));
  }
  return setResult(DosResult::Ok);
}

bool DosFile::close() {
  if (!isOpen()) {
    return setResult(DosResult::FileNotOpen);
  }
  // Asked first but acted on last: the handle is released either way, and an injected fault then
  // takes precedence over the host's own error.
  const DosResult fault = dos_.injected(DosOp::Close, hostPath_);
  const int err = dos_.files().close(fd_);  // given back even when the step is made to fail
  // Cleared even after a failed close, so that neither a second close() nor the destructor uses
  // the old number again.
  fd_ = -1;
  lineBuf_.clear();
  linePos_ = 0;
  sawEofMark_ = false;
  if (fault != DosResult::Ok) return setResult(fault);
  return setResult(err == 0 ? DosResult::Ok
                            : dos_host::errorFromErrno(dos_.files(), err, hostPath_, true));
}
