#include "platform/dos/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/dos/dos_test_dir.h"
#include "platform/dos/file_lock.h"
#include "platform/dos/memory_host_files.h"

namespace {

// The names left in the directory, sorted.
std::vector<std::string> names(const TestDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

bool replace(Dos& dos, const std::string& path, const std::string& text,
             DosResult* result = nullptr) {
  ReplacingFile f(dos);
  const bool replaced = f.create(path) && f.write(text) && f.commit();
  if (result) *result = f.result();
  return replaced;
}

TEST(ReplacingFile, WritesANewFileAndReplacesAnOldOne) {
  TestDir dir;
  Dos dos;
  EXPECT_TRUE(replace(dos, dir / "NEW.TXT", "one"));
  EXPECT_EQ(dir.read("NEW.TXT"), "one");
  EXPECT_TRUE(replace(dos, dir / "NEW.TXT", "two"));
  EXPECT_EQ(dir.read("NEW.TXT"), "two");
  EXPECT_EQ(names(dir), std::vector<std::string>{"NEW.TXT"});
}

TEST(ReplacingFile, KeepsTheSpellingOfAnExistingName) {
  TestDir dir;
  dir.write("Mixed.Txt", "old");
  Dos dos;
  EXPECT_TRUE(replace(dos, dir / "MIXED.TXT", "new"));
  EXPECT_EQ(names(dir), std::vector<std::string>{"Mixed.Txt"});
  EXPECT_EQ(dir.read("Mixed.Txt"), "new");
}

TEST(ReplacingFile, KeepsThePermissionsOfTheOldFile) {
  // The new version starts with the old bits less the umask; the others are set at commit.
  for (const mode_t mode : {0600, 0640, 0644, 0755, 0400}) {
    SCOPED_TRACE(mode);
    TestDir dir;
    dir.write("PRIVATE.TXT", "old");
    chmod((dir / "PRIVATE.TXT").c_str(), mode);
    if (mode == 0400 && access((dir / "PRIVATE.TXT").c_str(), W_OK) != 0)
      continue;  // refused, as it should be
    Dos dos;
    EXPECT_TRUE(replace(dos, dir / "PRIVATE.TXT", "new"));
    struct stat st;
    ASSERT_EQ(stat((dir / "PRIVATE.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
    EXPECT_EQ(dir.read("PRIVATE.TXT"), "new");
  }
}

TEST(ReplacingFile, ReadOnlyTargetIsRefused) {
  TestDir dir;
  dir.write("RO.TXT", "old");
  chmod((dir / "RO.TXT").c_str(), 0444);
  if (access((dir / "RO.TXT").c_str(), W_OK) == 0)
    GTEST_SKIP() << "running with rights over every file";
  Dos dos;
  ReplacingFile f(dos);
  EXPECT_FALSE(f.create(dir / "RO.TXT"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  EXPECT_EQ(dir.read("RO.TXT"), "old");
}

TEST(ReplacingFile, UncommittedWriteLeavesNothing) {
  TestDir dir;
  dir.write("A.TXT", "old");
  Dos dos;
  {
    ReplacingFile f(dos);
    ASSERT_TRUE(f.create(dir / "A.TXT"));
    ASSERT_TRUE(f.write("half"));
  }
  EXPECT_EQ(names(dir), std::vector<std::string>{"A.TXT"});
  EXPECT_EQ(dir.read("A.TXT"), "old");
}

// Every step failing in turn: the old file keeps its contents or has the new ones, no scratch
// file is left, and the result says which.
TEST(ReplacingFile, AnyFailingStepKeepsTheOldContents) {
  for (int failAt = 1; failAt <= 8; ++failAt) {
    for (bool existed : {true, false}) {
      TestDir dir;
      if (existed) dir.write("A.TXT", "old");
      Dos dos;
      int step = 0;
      dos.fault = [&](DosOp op, const std::string&) {
        if (op == DosOp::Read || op == DosOp::Open) return DosResult::Ok;
        return ++step == failAt
                   ? (op == DosOp::Write ? DosResult::DiskWriteError : DosResult::AccessDenied)
                   : DosResult::Ok;
      };
      DosResult result = DosResult::Ok;
      const bool ok = replace(dos, dir / "A.TXT", "new", &result);
      const std::string where = "step " + std::to_string(failAt) + (existed ? " over a file" : "");
      if (ok) {
        EXPECT_EQ(dir.read("A.TXT"), "new") << where;
      } else if (existed) {
        EXPECT_EQ(dir.read("A.TXT"), "old") << where;
        EXPECT_NE(result, DosResult::Ok) << where;
      } else {
        EXPECT_FALSE(std::filesystem::exists(dir / "A.TXT")) << where;
      }
      // Only a failed removal of the old version may leave it behind under a scratch name.
      const auto left = names(dir);
      if (left.size() > 1) {
        ASSERT_EQ(left.size(), 2u) << where;
        EXPECT_TRUE(ok) << where;
        EXPECT_EQ(dir.read(left[0] == "A.TXT" ? left[1] : left[0]), "old") << where;
      }
    }
  }
}

}  // namespace

namespace {

bool replaceWithBackup(Dos& dos, const std::string& path, const std::string& backup,
                       const std::string& text) {
  ReplacingFile f(dos);
  ReplaceOptions options;
  options.backup = backup;
  return f.create(path, options) && f.write(text) && f.commit();
}

TEST(ReplacingFile, TheBackupIsTheOldFileItselfMadeOnlyOnSuccess) {
  TestDir dir;
  dir.write("A.TXT", "older");
  {
    Dos earlierRun;  // leaves its backup, marked as A.TXT's
    ASSERT_TRUE(replaceWithBackup(earlierRun, dir / "A.TXT", dir / "A.BAK", "old"));
  }
  struct stat before, bak;
  ASSERT_EQ(stat((dir / "A.TXT").c_str(), &before), 0);
  Dos dos;
  dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Write ? DosResult::DiskWriteError : DosResult::Ok;
  };
  EXPECT_FALSE(replaceWithBackup(dos, dir / "A.TXT", dir / "A.BAK", "new"));
  EXPECT_EQ(dir.read("A.BAK"), "older");
  dos.fault = nullptr;
  ASSERT_TRUE(replaceWithBackup(dos, dir / "A.TXT", dir / "A.BAK", "new"));
  ASSERT_EQ(stat((dir / "A.BAK").c_str(), &bak), 0);
  EXPECT_EQ(bak.st_ino, before.st_ino);
  EXPECT_EQ(dir.read("A.TXT"), "new");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"A.BAK", "A.TXT"}));
}

TEST(ReplacingFile, WhenTheOldFileCannotComeBackItIsSaidWhereItIs) {
  TestDir dir;
  dir.write("A.TXT", "old");
  Dos dos;
  dos.fault = [](DosOp op, const std::string& host) {
    return op == DosOp::Rename && host.find("A.BAK~") != std::string::npos ? DosResult::AccessDenied
                                                                           : DosResult::Ok;
  };
  ReplacingFile f(dos);
  ReplaceOptions options;
  options.backup = dir / "A.BAK";
  ASSERT_TRUE(f.create(dir / "A.TXT", options) && f.write("new"));
  EXPECT_FALSE(f.commit());
  ASSERT_FALSE(f.keptAt().empty());
  std::ifstream in(f.keptAt());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

TEST(ReplacingFile, ASymbolicLinkIsWrittenThroughAndStays) {
  TestDir dir;
  dir.makeDir("real");
  dir.write("real/A.TXT", "old");
  ASSERT_EQ(symlink("real/A.TXT", (dir / "A.TXT").c_str()), 0);
  ASSERT_EQ(symlink("real/NEW.TXT", (dir / "NEW.TXT").c_str()), 0);  // names no file yet
  Dos dos;
  EXPECT_TRUE(replace(dos, dir / "A.TXT", "new"));
  EXPECT_TRUE(replace(dos, dir / "NEW.TXT", "made"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "A.TXT"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "NEW.TXT"));
  EXPECT_EQ(dir.read("real/A.TXT"), "new");
  EXPECT_EQ(dir.read("real/NEW.TXT"), "made");
}

TEST(ReplacingFile, ABackupNameThatCannotTakeAFileIsRefusedUpFront) {
  TestDir dir;
  dir.write("A.TXT", "old");
  dir.makeDir("A.BAK");
  Dos dos;
  ReplacingFile f(dos);
  ReplaceOptions options;
  options.backup = dir / "A.BAK";
  EXPECT_FALSE(f.create(dir / "A.TXT", options));
  EXPECT_EQ(f.failure(), "A.BAK is a directory");
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"A.BAK", "A.TXT"}));
}

// Two programs (two Dos objects) meet on one file: the second waits for the first; inside one
// program, the locks are shared.
TEST(FileLock, ASecondHolderWaitsAndOneProgramShares) {
  TestDir dir;
  dir.write("A.TXT", "old");
  Dos first, second;
  FileLock held(first), again(first);
  ASSERT_TRUE(held.acquire(dir / "A.TXT"));
  ASSERT_TRUE(again.acquire(dir / "A.TXT"));
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The first one replaces the file while holding it, then lets go.
    EXPECT_TRUE(replace(first, dir / "A.TXT", "new"));
    again.release();
    held.release();
  });
  const auto start = std::chrono::steady_clock::now();
  FileLock waiting(second);
  EXPECT_TRUE(waiting.acquire(dir / "A.TXT"));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
  letGo.join();
  EXPECT_EQ(dir.read("A.TXT"), "new");  // what the waiting one reads now
}

// A converter locks a name that may hold nothing: the file is opened before any look at the
// name, and what is there decides. Over the disk (a named pipe too) and the store.
TEST(FileLock, ANameThatMayHoldNothingIsOpenedFirst) {
  struct Case {
    const char* name;
    bool found, held;
  };
  const Case cases[] = {{"A.TXT", true, true},
                        {"MISSING.TXT", false, false},
                        {"SUB", false, false},
                        {"PIPE", true, false}};
  for (const bool inMemory : {false, true}) {
    TestDir dir;
    Dos disk;
    auto store = std::make_shared<MemoryHostFiles>("/w");
    if (inMemory) disk.useFiles(store);
    const std::string at = inMemory ? "/w/" : dir / "";
    if (inMemory) {
      store->putFile(at + "A.TXT", "old");
      ASSERT_EQ(disk.makeDirectory(at + "SUB"), DosResult::Ok);
    } else {
      dir.write("A.TXT", "old");
      std::filesystem::create_directory(dir / "SUB");
      ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0600), 0);
    }
    for (const Case& c : cases) {
      if (inMemory && std::string(c.name) == "PIPE") continue;
      SCOPED_TRACE(std::string(c.name) + (inMemory ? " in memory" : " on disk"));
      FileLock lock(disk);
      bool found = !c.found;
      EXPECT_TRUE(lock.acquire(at + c.name, found));
      EXPECT_EQ(found, c.found);
      EXPECT_EQ(lock.held(), c.held);
    }
  }
}

// A converter that opened a file while another program held it, and waited, finds that
// program's new version under the name once it lets go: that one is locked and read, never
// the old one (the other program's backup by then).
TEST(FileLock, AFileReplacedWhileWaitedForIsLockedAnew) {
  TestDir dir;
  dir.write("A.TXT", "old");
  Dos first, second;
  FileLock held(first);
  ASSERT_TRUE(held.acquire(dir / "A.TXT"));
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ReplaceOptions options;
    options.backup = dir / "A.BAK";
    ReplacingFile f(first);
    EXPECT_TRUE(f.create(dir / "A.TXT", options) && f.write("new") && f.commit());
    held.release();
  });
  FileLock waiting(second);
  bool found = false;
  EXPECT_TRUE(waiting.acquire(dir / "A.TXT", found));
  letGo.join();
  EXPECT_TRUE(found);
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  ASSERT_TRUE(waiting.readStart(100, bytes, size));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
  EXPECT_EQ(dir.read("A.BAK"), "old");
}

// What the lock saw of the name stands for a look of the replace's own only while the name is
// the locked file's, no link, and nothing of this Dos changed a name since.
TEST(FileLock, TheLocksLookAtTheNameLastsUntilANameChanges) {
  TestDir dir;
  dir.write("A.TXT", "old");
  dir.write("B.TXT", "other");
  std::filesystem::create_symlink("A.TXT", dir / "LINK.TXT");
  Dos dos;
  FileLock lock(dos), throughLink(dos);
  ASSERT_TRUE(lock.acquire(dir / "A.TXT"));
  HostStat seen;
  ASSERT_TRUE(FileLock::lookedAt(dos, dos.hostPath(dir / "A.TXT"), seen));
  struct stat st;
  ASSERT_EQ(lstat((dir / "A.TXT").c_str(), &st), 0);
  EXPECT_EQ(seen.inode, static_cast<uint64_t>(st.st_ino));
  EXPECT_EQ(seen.type, HostFileType::Regular);
  EXPECT_FALSE(FileLock::lookedAt(dos, dos.hostPath(dir / "LINK.TXT"), seen));
  ASSERT_TRUE(throughLink.acquire(dir / "LINK.TXT"));  // the same file, shared
  EXPECT_FALSE(FileLock::lookedAt(dos, dos.hostPath(dir / "LINK.TXT"), seen));
  EXPECT_TRUE(replace(dos, dir / "B.TXT", "changed"));  // another name changes
  EXPECT_FALSE(FileLock::lookedAt(dos, dos.hostPath(dir / "A.TXT"), seen));
  lock.release();
  throughLink.release();
  ASSERT_TRUE(lock.acquire(dir / "A.TXT"));
  EXPECT_TRUE(FileLock::lookedAt(dos, dos.hostPath(dir / "A.TXT"), seen));
  lock.release();
  EXPECT_FALSE(FileLock::lookedAt(dos, dos.hostPath(dir / "A.TXT"), seen));
}

// A Dos over a scratch directory on disk or over a store in memory, with the path to put
// names under and a way to make a file there.
struct DiskOrStore {
  explicit DiskOrStore(bool memory) : inMemory(memory) {
    if (inMemory) dos.useFiles(store);
    at = inMemory ? "/w/" : dir / "";
  }
  void put(const std::string& name, const std::string& bytes) {
    if (inMemory) store->putFile(at + name, bytes);
    else dir.write(name, bytes);
  }
  std::string get(const std::string& name) {
    std::string bytes;
    if (inMemory) store->getFile(at + name, bytes);
    else bytes = dir.read(name);
    return bytes;
  }
  std::string directory() const { return inMemory ? "/w" : dir.path(); }
  bool inMemory;
  TestDir dir;
  std::shared_ptr<MemoryHostFiles> store = std::make_shared<MemoryHostFiles>("/w");
  Dos dos;
  std::string at;
};

// What a converter reads of the file it locked: through the lock's handle, the first `most`
// bytes and the whole size; a name that held nothing to lock is opened by name (and fails
// here, as a missing file). Over the disk and the store.
TEST(FileLock, ReadStartGivesTheLockedFilesFirstBytesAndSize) {
  for (const bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "in memory" : "on disk");
    DiskOrStore place(inMemory);
    Dos& dos = place.dos;
    const std::string& at = place.at;
    place.put("A.TXT", "0123456789");
    FileLock lock(dos), none(dos);
    ASSERT_TRUE(lock.acquire(at + "A.TXT"));
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    ASSERT_TRUE(lock.readStart(4, bytes, size));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123");
    EXPECT_EQ(size, 10u);
    ASSERT_TRUE(lock.readStart(100, bytes, size));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    ASSERT_TRUE(none.acquire(at + "MISSING.TXT"));
    EXPECT_FALSE(none.readStart(4, bytes, size));
    EXPECT_EQ(none.result(), DosResult::FileNotFound);
    dos.fault = [](DosOp op, const std::string&) {
      return op == DosOp::Read ? DosResult::DiskReadError : DosResult::Ok;
    };
    EXPECT_FALSE(lock.readStart(4, bytes, size));
    EXPECT_EQ(lock.result(), DosResult::DiskReadError);
  }
}

// A file with a second name (a hard link): a rename would leave the other name on the old
// text, so the file is written in place and both names get the new one; a failing write
// leaves both on the old text. Over the disk and the store.
TEST(ReplacingFile, AFileWithASecondNameIsWrittenInPlace) {
  for (const bool inMemory : {false, true}) {
    for (const bool writeFails : {false, true}) {
      SCOPED_TRACE(std::string(inMemory ? "in memory" : "on disk") +
                   (writeFails ? ", write fails" : ""));
      DiskOrStore place(inMemory);
      Dos& dos = place.dos;
      const std::string& at = place.at;
      place.put("A.TXT", "old text");
      ASSERT_EQ(dos.files().link(at + "A.TXT", at + "OTHER.TXT"), 0);
      HostStat old;
      ASSERT_EQ(dos.files().status(at + "A.TXT", old), 0);
      // The new text fails half-way (a full disk); the old text then goes back.
      int writes = 0;
      if (writeFails)
        dos.fault = [&writes](DosOp op, const std::string& p) {
          return op == DosOp::Write && p.ends_with("A.TXT") && writes++ == 0
                     ? DosResult::DiskWriteError
                     : DosResult::Ok;
        };
      ReplacingFile f(dos);
      ReplaceOptions options;
      options.flush = false;
      options.backup = at + "A.BAK";
      ASSERT_TRUE(f.create(at + "A.TXT", options) && f.write("new"));
      EXPECT_EQ(f.commit(), !writeFails);
      std::vector<std::string> left;
      ASSERT_EQ(dos.files().readDirectory(place.directory(), left), 0);
      std::sort(left.begin(), left.end());
      const std::vector<std::string> want =
          writeFails ? std::vector<std::string>{".", "..", "A.TXT", "OTHER.TXT"}
                     : std::vector<std::string>{".", "..", "A.BAK", "A.TXT", "OTHER.TXT"};
      EXPECT_EQ(left, want);
      HostStat now, other;
      ASSERT_EQ(dos.files().status(at + "A.TXT", now), 0);
      ASSERT_EQ(dos.files().status(at + "OTHER.TXT", other), 0);
      EXPECT_EQ(now.inode, old.inode);
      EXPECT_EQ(other.inode, old.inode);
      EXPECT_EQ(place.get("OTHER.TXT"), writeFails ? "old text" : "new");
      if (!writeFails) {
        EXPECT_EQ(place.get("A.BAK"), "old text");
      }
    }
  }
}

// The in-memory store takes the whole replace: backup by link, lock, permissions.
TEST(ReplacingFile, WorksOnTheFileStoreInMemory) {
  auto store = std::make_shared<MemoryHostFiles>("/w");
  store->putFile("/w/A.TXT", "old", 0600);
  Dos dos;
  dos.useFiles(store);
  ASSERT_TRUE(replaceWithBackup(dos, "A.TXT", "A.BAK", "new"));
  std::string bytes;
  ASSERT_TRUE(store->getFile("/w/A.TXT", bytes));
  EXPECT_EQ(bytes, "new");
  ASSERT_TRUE(store->getFile("/w/A.BAK", bytes));
  EXPECT_EQ(bytes, "old");
  HostStat st;
  ASSERT_EQ(store->status("/w/A.TXT", st), 0);
  EXPECT_EQ(st.mode, 0600u);
  EXPECT_EQ(store->openHandles(), 0u);
}

}  // namespace
