#include "platform/dos/file_lock.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "platform/dos/dos_host.h"

// One open handle per locked file, shared by every FileLock of one Dos.
struct Dos::HeldLocks {
  struct Held {
    int fd = -1;
    int users = 0;
    bool readable = false;  // opened for reading (not only for writing)
    std::string host;       // the name it was locked through
    HostStat look;          // that name's own status once locked (see FileLock::lookedAt)
    bool looked = false;
  };
  std::map<std::pair<uint64_t, uint64_t>, Held> files;
};

Dos::HeldLocks& Dos::heldLocks() {
  if (!heldLocks_) heldLocks_ = std::make_shared<HeldLocks>();
  return *heldLocks_;
}

void Dos::forgetHeldLooks() const {
  if (!heldLocks_) return;
  for (auto& entry : heldLocks_->files) entry.second.looked = false;
}

bool FileLock::lookedAt(Dos& dos, const std::string& host, HostStat& st) {
  for (const auto& entry : dos.heldLocks().files)
    if (entry.second.looked && entry.second.host == host) {
      st = entry.second.look;
      return true;
    }
  return false;
}

bool FileLock::acquire(std::string_view path, bool& found) {
  release();
  result_ = DosResult::Ok;
  found = true;
  const std::string host = dos_.hostPath(path);
  HostStat st;
  int handle = -1;
  // A file opened for reading is a regular file: its status comes with the open.
  if (!host.empty() && dos_.files().openWithStatus(host, HostOpen::Read, handle, st) == 0)
    return acquireWith(path, host, &st, handle);
  // Nothing there, a directory, a pipe, or a file this user may not read: looked at by name.
  found = dos_.exists(path, st);
  return !found || acquireWith(path, host, &st);
}

bool FileLock::setResult(DosResult result) {
  result_ = result;
  return result == DosResult::Ok;
}

bool FileLock::acquireWith(std::string_view path, const std::string& host, const HostStat* known,
                           int opened) {
  release();
  path_ = std::string(path);
  host_ = host;
  HostFiles& files = dos_.files();
  if (!setResult(dos_.injected(DosOp::Lock, host))) {
    if (opened >= 0) files.close(opened);
    return false;
  }
  auto& held = dos_.heldLocks().files;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  for (;;) {
    HostStat before;
    if (known) before = *known;
    if (host.empty() || (!known && files.status(host, before) != 0) ||
        before.type != HostFileType::Regular)
      return true;
    known = nullptr;  // a second round (the file was replaced while we waited) looks afresh
    const auto id = std::make_pair(before.device, before.inode);
    if (auto it = held.find(id); it != held.end()) {
      if (opened >= 0) files.close(opened);
      ++it->second.users;
      id_ = id;
      size_ = before.size;
      held_ = true;
      return true;
    }
    int handle = opened;
    opened = -1;
    const bool readable = handle >= 0 || files.open(host, HostOpen::Read, handle) == 0;
    if (!readable && files.open(host, HostOpen::ReadWrite, handle) != 0)
      return true;  // a file we can neither read nor write is not ours to replace
    int err;
    while ((err = files.tryLock(handle)) == EWOULDBLOCK || err == EAGAIN) {
      if (std::chrono::steady_clock::now() >= deadline) {
        files.close(handle);
        return setResult(DosResult::AccessDenied);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A file system without locks has nobody to wait for. Before the lock came, a holder may
    // have put a new file under the name: then that one is locked instead. The name's own
    // status tells, followed only where the name is a link; kept for the replace to come.
    HostStat after = before;
    HostStat look;
    bool looked = false;
    if (err == 0) {
      bool there = files.linkStatus(host, look) == 0;
      looked = there && look.type != HostFileType::Symlink;
      if (looked) after = look;
      else if (there) there = files.status(host, after) == 0;
      if (!there || after.device != id.first || after.inode != id.second) {
        files.close(handle);
        continue;
      }
    }
    held[id] = Dos::HeldLocks::Held{handle, 1, readable, host, look, looked};
    id_ = id;
    size_ = after.size;
    held_ = true;
    return setResult(DosResult::Ok);
  }
}

bool FileLock::readStart(size_t most, std::vector<uint8_t>& out, uint64_t& size) {
  out.clear();
  size = 0;
  auto& files = dos_.heldLocks().files;
  const auto it = held_ ? files.find(id_) : files.end();
  if (it == files.end() || !it->second.readable) {
    // Nothing locked, or locked through a handle that may only write: the name is opened.
    DosFile file(dos_);
    if (!file.openRead(path_)) return setResult(file.result());
    size = file.size();
    out.resize(static_cast<size_t>(std::min<uint64_t>(most, size)));
    out.resize(file.read(out.data(), out.size()));
    return setResult(file.result());
  }
  // The same fault steps as a file opened and read.
  const std::string& host = host_;
  if (!setResult(dos_.injected(DosOp::Open, host))) return false;
  if (!setResult(dos_.injected(DosOp::Read, host))) return false;
  size = size_;
  out.resize(static_cast<size_t>(std::min<uint64_t>(most, size_)));
  size_t got = 0;
  if (int err = dos_.files().readAt(it->second.fd, 0, out.data(), out.size(), got); err != 0) {
    out.clear();
    return setResult(dos_host::errorFromErrno(dos_.files(), err, host));
  }
  out.resize(got);
  return setResult(DosResult::Ok);
}

void FileLock::release() {
  if (!held_) return;
  auto& files = dos_.heldLocks().files;
  auto it = files.find(id_);
  if (it != files.end() && --it->second.users == 0) {
    dos_.files().close(it->second.fd);  // gives the lock back
    files.erase(it);
  }
  held_ = false;
}
