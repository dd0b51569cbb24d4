#pragma once
// DOS services on a Linux file system. Paths take "\" or "/" and an optional drive "C:";
// existing names are found case-insensitively, one component at a time; new files get the
// name as given. A service returns its DosResult; an open file keeps the result of its last
// step (DosFile::result()).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_result.h"
#include "platform/dos/host_files.h"

namespace dos_attr {
constexpr uint8_t ReadOnly = 0x01, Hidden = 0x02, System = 0x04, VolumeLabel = 0x08;
constexpr uint8_t Directory = 0x10, Archive = 0x20, AnyFile = 0x3F;
}  // namespace dos_attr

struct PathParts {
  std::string dir;   // with its trailing separator, as given ("" when none)
  std::string name;  // base name, not cut to 8 characters
  std::string ext;   // with its dot ("" when none)
};

struct SearchRec {
  std::string name;  // as stored on disk
  uint8_t attr = 0;
  uint32_t size = 0;
  uint32_t time = 0;  // DOS packed date and time
  // Search state.
  std::vector<SearchRec> pending;
  size_t next = 0;
};

// What tells one version of a file from the next: a program that loaded a file can see
// whether another one changed or replaced it since.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// File steps a test can make fail, to prove that no data is lost.
// Link (a second name for a file), Flush (data onto the disk), Lock (the advisory lock of a
// replace) and Attributes (permission bits and group) are the steps of replacing a file.
enum class DosOp : uint8_t {
  Create,
  Open,
  Read,
  Write,
  Close,
  Delete,
  Rename,
  MakeDir,
  Copy,
  Link,
  Flush,
  Lock,
  Attributes
};

class Dos {
 public:
  Dos();

  // The host file calls underneath: the host's file system unless a test gives another store
  // (see MemoryHostFiles). Set it before any file is opened.
  void useFiles(std::shared_ptr<HostFiles> files) { files_ = std::move(files); }
  HostFiles& files() const { return *files_; }

  // Host path for a DOS path: separators, drive prefix, case-insensitive match of existing names.
  std::string hostPath(std::string_view path) const;
  PathParts splitPath(std::string_view path) const;

  // Attributes of an existing entry; Ok when found.
  [[nodiscard]] DosResult getAttributes(std::string_view path, uint8_t& attr) const;
  // Attributes readable and neither a directory nor a volume label.
  bool exists(std::string_view path) const;
  // The same, giving the status it read (links followed), e.g. for FileLock::acquire.
  bool exists(std::string_view path, HostStat& st) const;
  // The stamp of the file `path` names (links followed); false when there is none.
  bool stampOf(std::string_view path, FileStamp& stamp) const;

  // Directory search with DOS wildcards (* and ?, "*.*" matches every name) and an attribute
  // mask: ordinary files always match; hidden, system and directory entries only when their
  // bit is in the mask. Both return Ok, FileNotFound, PathNotFound or NoMoreFiles.
  [[nodiscard]] DosResult findFirst(std::string_view pattern, uint8_t attrMask, SearchRec& rec);
  [[nodiscard]] DosResult findNext(SearchRec& rec);
  // The names findFirst finds with every attribute bit in the mask (every kind of entry but
  // "." and ".."), in its order, without reading the status of each: for a batch run that
  // needs the names only. The same result codes.
  DosResult findNames(std::string_view pattern, std::vector<std::string>& names);

  // Cleaning up may ignore a delete that failed; the other steps' results matter.
  DosResult deleteFile(std::string_view path);
  [[nodiscard]] DosResult renameFile(std::string_view from, std::string_view to);
  [[nodiscard]] DosResult makeDirectory(std::string_view path);
  [[nodiscard]] DosResult changeDirectory(std::string_view path);
  // Current directory as a host path without a trailing separator; drive 0 is the default.
  std::string currentDirectory(int drive = 0) const;
  // The COPY of a command processor: true copy of the bytes, target replaced.
  [[nodiscard]] DosResult copyFile(std::string_view from, std::string_view to);

  // Directory of the running program (set from argv[0] or /proc/self/exe).
  std::string programDirectory() const { return programDir_; }
  void setProgramDirectory(std::string dir) { programDir_ = std::move(dir); }
  std::string getEnv(std::string_view name) const;
  // The directories PATH names, in order; empty entries left out.
  std::vector<std::string> pathDirectories() const;
  // Host path of the program a command names ("NAME", "NAME.EXE", "NAME.COM": the lower-case
  // name without its extension), beside the running program or along PATH; "" when none.
  // A name with a separator is a path to that program.
  std::string findProgram(std::string_view name) const;
  uint8_t versionMajor() const { return 5; }
  uint8_t versionMinor() const { return 0; }

  // Fault injection: return a DOS result to make the step fail, Ok to let it run.
  std::function<DosResult(DosOp, const std::string& hostPath)> fault;
  DosResult injected(DosOp op, const std::string& hostPath) const;

  // A batch program working through one large directory may keep the names of each
  // directory it looks into in memory, so that a name that does not exist as written costs
  // no directory read each time. The names follow this object's own creates, renames and
  // deletes; changes by other programs meanwhile are not seen, so only a program that owns
  // the directory for its run turns this on. Off by default.
  void keepDirectoryNames(bool on);
  // The file steps tell the kept names about an entry they added or removed. A scratch name
  // of this process (DosFile::createUnique) is left out of them: no lookup asks for one.
  void noteDirectoryEntry(const std::string& hostPath, bool present, bool scratch = false) const;
  // Drops what the held locks saw of their names (FileLock::lookedAt): a name changed.
  void forgetHeldLooks() const;
  // True when the kept names of the directory hold no spelling of the entry: no look needed.
  bool keptAbsent(const std::string& hostPath) const;
  // The names in host directory `dir` that begin with `prefix` (exactly), from the kept
  // names where they are kept; 0 or the errno of the directory read.
  int namesStartingWith(const std::string& dir, const std::string& prefix,
                        std::vector<std::string>& out) const;

  // The files (host paths) this run has already backed up, or found without an old version
  // to back up: a program keeps one backup per run, the file as it was before the run.
  std::set<std::string> backedUpThisRun;

  // The advisory locks this object holds (see FileLock), so that two holders inside one
  // program share a lock instead of waiting for each other.
  struct HeldLocks;
  HeldLocks& heldLocks();

 private:
  // The entry of host directory `dir` that equals `name` but for case (the exact spelling
  // when it is there), from the kept names; "" in `found` when there is none. False when no
  // names are kept, or when this directory's are not and `readIfNotKept` is false.
  bool keptNameIgnoringCase(const std::string& dir, const std::string& name, std::string& found,
                            bool readIfNotKept = true) const;
  // After a change of directory or a rename, a path may name another directory.
  void forgetDirectoryKeys() const;
  // A host path hostPath() made from the kept names alone, while they stay as they were.
  bool rememberedHostPath(std::string_view path, std::string& host) const;
  void rememberHostPath(std::string_view path, const std::string& host) const;
  // Every spelling of `name` in host directory `dir`, from the kept names; false when none are kept.
  bool keptSpellings(const std::string& dir, const std::string& name,
                     std::vector<std::string>& out) const;
  DosResult searchedNames(std::string_view pattern, std::string& dir, std::string& namePattern,
                          std::vector<std::string>& names);
  struct DirectoryNames;
  std::shared_ptr<DirectoryNames> directoryNames_;
  std::shared_ptr<HeldLocks> heldLocks_;
  std::shared_ptr<HostFiles> files_;
  std::string programDir_;
};

// One open file, closed when it goes out of scope. Each step says whether it worked and the
// file keeps why: result() is the result of its last step.
class DosFile {
 public:
  explicit DosFile(Dos& dos) : dos_(dos) {}
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  bool openRead(std::string_view path);
  bool openReadWrite(std::string_view path);  // existing file, read and write
  bool create(std::string_view path);         // new or truncated, read and write
  bool openAppend(std::string_view path);     // existing file, position at its end
  // A new file named `prefix` (a host path) and six characters no entry has, read and
  // write, of permission bits `mode` less the umask; hostPath() tells its name. A scratch
  // file of this process: the kept names (Dos::keepDirectoryNames) leave it out.
  bool createUnique(const std::string& prefix, uint32_t mode = 0600);
  // A scratch file of a fixed name, made anew: whatever has the name goes first (a symbolic
  // link is removed, never followed), then the file is made with O_EXCL | O_NOFOLLOW.
  bool createFresh(std::string_view path);
  const std::string& hostPath() const { return hostPath_; }
  bool isOpen() const { return fd_ >= 0; }
  DosResult result() const { return result_; }

  // Reads up to n bytes; returns how many (a short count at the end is not an error).
  size_t read(void* buf, size_t n);
  // Reads up to n bytes at `offset` in one step, the file position untouched (a record
  // read by number); returns how many.
  size_t readAt(uint64_t offset, void* buf, size_t n);
  // Reads exactly n bytes or fails with DiskReadError.
  bool readExact(void* buf, size_t n);
  // Writes all n bytes or fails (DiskWriteError when the disk is full).
  bool write(const void* buf, size_t n);
  bool write(std::string_view text) { return write(text.data(), text.size()); }
  // A text line: ends at LF, CR LF or a lone CR; a 0x1A byte ends the file. False at the end.
  bool readLine(std::string& line);

  bool seek(uint32_t pos);
  uint32_t position() const;
  // The true size, 64 bits: a reader refuses what is larger than its format can hold.
  uint64_t size() const;
  bool eof() const;
  // The data written so far onto the disk itself.
  bool flush();
  // Permission bits and, where the user may set it, the group (a negative group leaves it).
  bool setPermissions(uint32_t mode, int64_t group);
  // Owner and group (root may give them); false where they cannot be given.
  bool setOwner(uint32_t owner, uint32_t group);
  bool close();

 private:
  bool openWith(DosOp op, std::string_view path, HostOpen how);
  // Keeps the result of a step; true when it is Ok.
  bool setResult(DosResult result);

  Dos& dos_;
  DosResult result_ = DosResult::Ok;
  int fd_ = -1;
  std::string hostPath_;
  // Read-ahead for readLine.
  std::string lineBuf_;
  size_t linePos_ = 0;
  bool sawEofMark_ = false;
};

// Splits a command line at blanks; a part in double quotes stays one word (quotes removed).
std::vector<std::string> splitCommandLine(std::string_view line);
