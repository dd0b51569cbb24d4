#include "platform/dos/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

int openForLock(const std::string& host) {
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == EACCES) fd = ::open(host.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  return fd;
}

}  // namespace

bool FileLock::acquire(std::string_view path) {
  release();
  const std::string host = dos_.hostPath(path);
  if ((dos_.lastResult = dos_.injected(DosOp::Lock, host)) != 0) return false;
  auto& files = dos_.heldLocks().files;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  for (;;) {
    struct stat st;
    if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    const int fd = openForLock(host);
    if (fd < 0) return true;  // a file we can neither read nor write is not ours to replace
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
      ::close(fd);
      return true;
    }
    const auto id = std::make_pair(static_cast<uint64_t>(opened.st_dev), static_cast<uint64_t>(opened.st_ino));
    if (auto it = files.find(id); it != files.end()) {
      ::close(fd);
      ++it->second.users;
      id_ = id;
      held_ = true;
      return true;
    }
    bool got = false;
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        got = true;
        break;
      }
      // A file system without locks: there is nobody to wait for.
      if (errno != EWOULDBLOCK && errno != EINTR) break;
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        dos_.lastResult = dos_error::AccessDenied;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // While we waited, the holder may have put a new file under the name: lock that one.
    struct stat now;
    if (got && ::stat(host.c_str(), &now) == 0 &&
        (opened.st_dev != now.st_dev || opened.st_ino != now.st_ino)) {
      ::close(fd);
      continue;
    }
    files[id] = Dos::HeldLocks::Held{fd, 1};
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
    ::close(it->second.fd);  // gives the lock back
    files.erase(it);
  }
  held_ = false;
}
