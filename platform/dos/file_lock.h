#pragma once
// The advisory lock a program holds on a file while it reads, converts and replaces it, so
// that a second program doing the same to the same file waits instead of taking the first
// one's backup for the original. A replace puts a new file under the name; a program that
// was waiting for the old one then locks the new one before it reads.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"

class FileLock {
 public:
  explicit FileLock(Dos& dos) : dos_(dos) {}
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the file `path` names (DOS path; symbolic links followed). A name that holds no
  // regular file needs no lock and succeeds. Waits a while for another program to let go;
  // false with AccessDenied when it does not, or when the step is made to fail.
  bool acquire(std::string_view path) { return acquireWith(path, dos_.hostPath(path), nullptr); }
  // The same, for a caller that has just read the file's status (links followed): it is
  // taken for the first look instead of being read again.
  bool acquire(std::string_view path, const HostStat& known) {
    return acquireWith(path, dos_.hostPath(path), &known);
  }
  // The same for a name that may hold nothing, with no look at the name before the file is
  // opened. `found` tells whether it holds anything but a directory (as Dos::exists); when it
  // does not, nothing is locked and the result is true.
  bool acquire(std::string_view path, bool& found);
  void release();
  bool held() const { return held_; }
  // The result of the last acquire or read.
  DosResult result() const { return result_; }
  // Reads up to `most` bytes from the start of the locked file, and tells its size: through
  // the lock's own handle (no second open of the name) where it holds one it may read, else
  // by opening the name. False when the file cannot be read (result() says why).
  bool readStart(size_t most, std::vector<uint8_t>& out, uint64_t& size);

  // The status of host name `host` itself (not followed) as a lock of `dos` saw it once it
  // held the file, to stand for a look of its own: kept while the lock is held and until a
  // step of `dos` adds, renames or removes a name. False when none is kept (the name is a
  // link, or nothing of it is locked).
  static bool lookedAt(Dos& dos, const std::string& host, HostStat& st);

  // How long acquire waits for another holder.
  static constexpr int kWaitMs = 10000;

 private:
  // `host` is the host path `path` names; `opened` (when not -1) a handle on the file just
  // opened for reading, `known` its status.
  bool acquireWith(std::string_view path, const std::string& host, const HostStat* known,
                   int opened = -1);
  bool setResult(DosResult result);

  Dos& dos_;
  DosResult result_ = DosResult::Ok;
  std::string path_;                    // as given to acquire
  std::string host_;                    // the host path it named then
  std::pair<uint64_t, uint64_t> id_{};  // device and inode of the locked file
  uint64_t size_ = 0;                   // its size once locked
  bool held_ = false;
};
