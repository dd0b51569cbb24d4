#pragma once
// The host file calls under the DOS services, behind one small interface: the POSIX file
// system by default, or a file store in memory for tests and fuzz targets. Paths are host
// paths (after the DOS name rules). Every call returns 0 or the errno value of its failure,
// so the DOS error codes are made in one place whatever the store.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class HostFileType : uint8_t { Regular, Directory, Symlink, Other };

struct HostStat {
  HostFileType type = HostFileType::Regular;
  uint32_t mode = 0;  // permission bits (07777)
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified = 0;    // seconds since 1970
  int64_t modifiedNs = 0;  // the same in nanoseconds, where the store keeps them
  uint32_t links = 1;
  uint32_t group = 0;
  uint32_t owner = 0;
};

// Not an errno value: what an open for reading gives for an entry that is not a regular file
// (a pipe, a device), so that no reader waits on a pipe or reads a device without end.
constexpr int kNotRegularFile = 0x10001;

enum class HostOpen : uint8_t {
  Read,            // existing file
  ReadWrite,       // existing file
  CreateTruncate,  // new or emptied, read and write, mode 0666 less the umask
};

class HostFiles {
 public:
  virtual ~HostFiles() = default;

  // The entry a path names, following symbolic links / the link itself.
  virtual int status(const std::string& path, HostStat& st) = 0;
  virtual int linkStatus(const std::string& path, HostStat& st) = 0;
  virtual bool canWrite(const std::string& path) = 0;
  virtual bool canExecute(const std::string& path) = 0;
  // The same for a file whose status was just read, asked of the system only where that
  // status does not tell.
  virtual bool mayWrite(const std::string& path, const HostStat& st) {
    (void)st;
    return canWrite(path);
  }
  // Every name in a directory, "." and ".." included, in no particular order.
  virtual int readDirectory(const std::string& dir, std::vector<std::string>& names) = 0;
  // The path with every link and "." or ".." resolved; "" when it cannot be.
  virtual std::string realPath(const std::string& path) = 0;
  // What a symbolic link holds; EINVAL for anything else.
  virtual int readLink(const std::string& path, std::string& target) = 0;
  // Permission bits a newly created file gets (0666 less the umask).
  virtual uint32_t newFileMode() = 0;

  // Handles are small non-negative numbers, valid until closed.
  virtual int open(const std::string& path, HostOpen how, int& handle) = 0;
  // The same, with the status of the file opened (the open's own check of its kind reads it).
  virtual int openWithStatus(const std::string& path, HostOpen how, int& handle, HostStat& st) {
    if (int err = open(path, how, handle); err != 0) return err;
    if (int err = handleStatus(handle, st); err != 0) {
      close(handle);
      return err;
    }
    return 0;
  }
  // A new file named prefix + six free characters, of permission bits `mode` less the umask;
  // its name in `path`.
  virtual int createUnique(const std::string& prefix, uint32_t mode, int& handle,
                           std::string& path) = 0;
  // Reads up to n bytes (fewer only at the end of the file).
  virtual int read(int handle, void* buf, size_t n, size_t& got) = 0;
  // The same from byte `offset` on, leaving the position as it was (pread).
  virtual int readAt(int handle, uint64_t offset, void* buf, size_t n, size_t& got) = 0;
  // Writes all n bytes or fails; `put` tells how many landed before the failure.
  virtual int write(int handle, const void* buf, size_t n, size_t& put) = 0;
  // whence: SEEK_SET, SEEK_CUR or SEEK_END; the new position in `at`.
  virtual int seek(int handle, int64_t offset, int whence, int64_t& at) = 0;
  virtual int size(int handle, uint64_t& bytes) = 0;
  // The status of the open file itself.
  virtual int handleStatus(int handle, HostStat& st) = 0;
  // Data written so far onto the disk.
  virtual int flush(int handle) = 0;
  virtual int setMode(int handle, uint32_t mode) = 0;
  // The file's group; EPERM where the user may not give it.
  virtual int setGroup(int handle, uint32_t group) = 0;
  // Owner and group (root only, as a rule); EPERM where the user may not give them.
  virtual int setOwner(int handle, uint32_t owner, uint32_t group) = 0;
  // Cuts or extends the file to `bytes`.
  virtual int truncate(int handle, uint64_t bytes) = 0;
  // An exclusive advisory lock on the file, held until the handle is closed; EWOULDBLOCK
  // while another handle holds one (no waiting here).
  virtual int tryLock(int handle) = 0;
  // The handle is given back even when the close reports an error.
  virtual int close(int handle) = 0;

  virtual int setMode(const std::string& path, uint32_t mode) = 0;
  // A new file of exactly this name, never through a symbolic link (O_EXCL | O_NOFOLLOW):
  // EEXIST when anything has the name.
  virtual int createExclusive(const std::string& path, uint32_t mode, int& handle) = 0;
  // The suite's mark on an entry itself (an extended attribute of the `user` class, links not
  // followed): ENODATA when it has none, ENOTSUP where the file system keeps no marks.
  virtual int getMark(const std::string& path, const std::string& key, std::string& value) = 0;
  virtual int setMark(const std::string& path, const std::string& key,
                      const std::string& value) = 0;
  // The user the program runs as (files it makes get this owner).
  virtual uint32_t userId() = 0;
  virtual int remove(const std::string& path) = 0;
  // Replaces `to` when it exists, as rename(2) does.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // A second name for the same file (a hard link).
  virtual int link(const std::string& existing, const std::string& newName) = 0;
  // A second name that nobody uses: `prefix` and six letters, given back in `path` (as
  // createUnique, with no file made and dropped first).
  virtual int linkUnique(const std::string& existing, const std::string& prefix,
                         std::string& path) = 0;
  virtual int makeDirectory(const std::string& path) = 0;
  virtual int changeDirectory(const std::string& path) = 0;
  virtual std::string currentDirectory() = 0;
};

// The host's own file system; one object serves every Dos.
std::shared_ptr<HostFiles> posixHostFiles();
