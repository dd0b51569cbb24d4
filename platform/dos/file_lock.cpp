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
  };
  std::map<std::pair<uint64_t, uint64_t>, Held> files;
};

Dos::HeldLocks& Dos::heldLocks() {
  if (!heldLocks_) heldLocks_ = std::make_shared<HeldLocks>();
  return *heldLocks_;
}

bool FileLock::setResult(DosResult result) {
  result_ = result;
  return result == DosResult::Ok;
}

bool FileLock::acquireWith(std::string_view path, const HostStat* known) {
  release();
  path_ = std::string(path);
  const std::string host = dos_.hostPath(path);
  host_ = host;
  if (!setResult(dos_.injected(DosOp::Lock, host))) return false;
  HostFiles& files = dos_.files();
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
      ++it->second.users;
      id_ = id;
      size_ = before.size;
      held_ = true;
      return true;
    }
    int handle = -1;
    const bool readable = files.open(host, HostOpen::Read, handle) == 0;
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
    // A file system without locks has nobody to wait for. While we waited, the holder may
    // have put a new file under the name: then that one is locked instead.
    HostStat after = before;
    if (err == 0 &&
        (files.status(host, after) != 0 || after.device != id.first || after.inode != id.second)) {
      files.close(handle);
      continue;
    }
    held[id] = Dos::HeldLocks::Held{handle, 1, readable};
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
