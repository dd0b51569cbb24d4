#pragma once
// A file system in memory behind the host file calls, for tests and fuzz targets: the same
// DOS services with no system call, so a run over a file costs microseconds and leaves
// nothing behind. It keeps what the DOS services rely on: directories, "." and "..", a
// working directory, permission bits (the caller owns every file), hard links, files that
// stay readable after they lose their name while open, and an optional capacity at which
// writes fail as on a full disk. No symbolic links, devices or pipes.
#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/host_files.h"

class MemoryHostFiles final : public HostFiles {
 public:
  // An empty store whose working directory is `workDir`, made with its parents.
  explicit MemoryHostFiles(const std::string& workDir = "/work");

  // For the test around the program: whole files in and out, by host path.
  bool putFile(const std::string& path, std::string_view bytes, uint32_t mode = 0644);
  bool putFile(const std::string& path, const uint8_t* data, size_t size, uint32_t mode = 0644) {
    return putFile(path, std::string_view(reinterpret_cast<const char*>(data), size), mode);
  }
  // False when there is no such file.
  bool getFile(const std::string& path, std::string& bytes);
  bool hasEntry(const std::string& path);
  // Bytes all files may hold together; 0 for no limit.
  void setCapacity(uint64_t bytes) { capacity_ = bytes; }
  // Time stamp of every change from now on, in seconds since 1970.
  void setClock(int64_t seconds) { clock_ = seconds; }
  size_t openHandles() const { return open_.size(); }

  int status(const std::string& path, HostStat& st) override;
  int linkStatus(const std::string& path, HostStat& st) override { return status(path, st); }
  bool canWrite(const std::string& path) override;
  bool canExecute(const std::string& path) override;
  int readDirectory(const std::string& dir, std::vector<std::string>& names) override;
  std::string realPath(const std::string& path) override;
  int readLink(const std::string&, std::string&) override { return EINVAL; }
  uint32_t newFileMode() override { return 0644; }

  int open(const std::string& path, HostOpen how, int& handle) override;
  int createUnique(const std::string& prefix, uint32_t mode, int& handle,
                   std::string& path) override;
  int read(int handle, void* buf, size_t n, size_t& got) override;
  int readAt(int handle, uint64_t offset, void* buf, size_t n, size_t& got) override;
  int write(int handle, const void* buf, size_t n, size_t& put) override;
  int seek(int handle, int64_t offset, int whence, int64_t& at) override;
  int size(int handle, uint64_t& bytes) override;
  int handleStatus(int handle, HostStat& st) override;
  int flush(int handle) override;
  int setMode(int handle, uint32_t mode) override;
  int setGroup(int handle, uint32_t) override { return handleOf(handle) ? 0 : EBADF; }
  // The caller owns every file: a change of owner is refused.
  int setOwner(int handle, uint32_t, uint32_t) override { return handleOf(handle) ? EPERM : EBADF; }
  int truncate(int handle, uint64_t bytes) override;
  int createExclusive(const std::string& path, uint32_t mode, int& handle) override;
  int getMark(const std::string& path, const std::string& key, std::string& value) override;
  int setMark(const std::string& path, const std::string& key, const std::string& value) override;
  uint32_t userId() override { return 0; }
  // A store like a file system without extended attributes.
  void keepNoMarks() { marksKept_ = false; }
  int tryLock(int handle) override;
  int close(int handle) override;

  int setMode(const std::string& path, uint32_t mode) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  int link(const std::string& existing, const std::string& newName) override;
  int linkUnique(const std::string& existing, const std::string& prefix,
                 std::string& path) override;
  int makeDirectory(const std::string& path) override;
  int changeDirectory(const std::string& path) override;
  std::string currentDirectory() override;

 private:
  struct Node;
  using NodePtr = std::shared_ptr<Node>;
  // The directories from the root down to an entry, with their names.
  using Chain = std::vector<std::pair<std::string, NodePtr>>;
  struct OpenFile {
    NodePtr node;
    uint64_t pos = 0;
    bool writable = false;
    bool locked = false;
  };

  Chain workChain() const;
  // The entry a path names; 0 or an errno value.
  int walk(const std::string& path, Chain& chain) const;
  // The directory that holds the last component, and that component.
  int walkParent(const std::string& path, NodePtr& dir, std::string& leaf) const;
  NodePtr newNode(bool directory, uint32_t mode);
  uint64_t usedBytes() const;
  OpenFile* handleOf(int handle);
  int addHandle(NodePtr node, bool writable);

  NodePtr root_;
  NodePtr work_;
  std::map<int, OpenFile> open_;
  uint64_t nextInode_ = 1;
  uint64_t capacity_ = 0;
  int64_t clock_ = 0;
  unsigned uniqueCounter_ = 0;
  bool marksKept_ = true;
};
