#include "platform/dos/file_lock.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

// One open handle per locked file, shared by every FileLock of one Dos.
struct Dos::HeldLocks {
  struct Held {
    int fd = -1;
    int users = 0;
  };
  std::map<std::pair<uint64_t, uint64_t>, Held> files;
};

Dos::HeldLocks& Dos::heldLocks() {
  if (!heldLocks_) heldLocks_ = std::make_shared<HeldLocks>();
  return *heldLocks_;
}

bool FileLock::acquireWith(std::string_view path, const HostStat* known) {
  release();
  const std::string host = dos_.hostPath(path);
  if ((dos_.lastResult = dos_.injected(DosOp::Lock, host)) != 0) return false;
  HostFiles& files = dos_.files();
  auto& held = dos_.heldLocks().files;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  for (;;) {
    HostStat before;
    if (known) before = *known;
    if (host.empty() || (!known && files.status(host, before) != 0) || before.type != HostFileType::Regular)
      return true;
    known = nullptr;  // a second round (the file was replaced while we waited) looks afresh
    const auto id = std::make_pair(before.device, before.inode);
    if (auto it = held.find(id); it != held.end()) {
      ++it->second.users;
      id_ = id;
      held_ = true;
      return true;
    }
    int handle = -1;
    if (files.open(host, HostOpen::Read, handle) != 0 && files.open(host, HostOpen::ReadWrite, handle) != 0)
      return true;  // a file we can neither read nor write is not ours to replace
    int err;
    while ((err = files.tryLock(handle)) == EWOULDBLOCK || err == EAGAIN) {
      if (std::chrono::steady_clock::now() >= deadline) {
        files.close(handle);
        dos_.lastResult = dos_error::AccessDenied;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A file system without locks has nobody to wait for. While we waited, the holder may
    // have put a new file under the name: then that one is locked instead.
    HostStat after;
    if (err == 0 && (files.status(host, after) != 0 || after.device != id.first || after.inode != id.second)) {
      files.close(handle);
      continue;
    }
    held[id] = Dos::HeldLocks::Held{handle, 1};
    id_ = id;
    held_ = true;
    dos_.lastResult = dos_error::None;
    return true;
  }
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
