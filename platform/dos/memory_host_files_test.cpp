// The file store in memory gives the DOS services what the host's file system gives them:
// one transcript of DOS steps run over a real temporary directory and over the store must
// read the same. Then what only the store can show cheaply: a full disk, read-only entries
// (the tests may run as root, where the host ignores them), hard links.
#include "platform/dos/memory_host_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_dir.h"
#include "platform/dos/replacing_file.h"

namespace {

// DOS steps below `root`, each logged with its result, paths shown relative to root.
std::string transcript(Dos& dos, const std::string& root) {
  // The log is the only result: nothing is checked here, and the caller compares two logs.
  // Whatever differs between the stores by nature, such as the root path, must stay out of it.
  std::ostringstream log;
  auto at = [&](const std::string& name) { return root + "/" + name; };
  auto step = [&](const char* what, DosResult result) { log << what << " -> " << result << "\n"; };

  {
    DosFile f(dos);
    step("create Data.Txt", f.create(at("Data.Txt")) ? DosResult::Ok : f.result());
    f.write("first\r\nsecond\nthird\rlast");
    // The literal is split because "\x1Aaf" would take the letters "af" as more hex digits. The
    // length is 1 + 14 = 15 bytes.
    f.write(
        std::string("\x1A"
                    "after the mark",
                    15));
    log << "size " << f.size() << " position " << f.position() << "\n";
    step("close", f.close() ? DosResult::Ok : f.result());
    step("close again", f.close() ? DosResult::Ok : f.result());
  }
  {
    DosFile f(dos);
    // Created as Data.Txt and opened as DATA.TXT. The store in memory compares names exactly, so
    // matching without regard to case has to come from the DOS layer.
    step("open DATA.TXT", f.openRead(at("DATA.TXT")) ? DosResult::Ok : f.result());
    std::string line;
    while (f.readLine(line)) log << "line [" << line << "] at " << f.position() << "\n";
    log << "eof " << f.eof() << "\n";
    // From offset 2 the five bytes are "rst" and the CR and LF after it, which shows that a plain
    // read leaves line ends alone.
    f.seek(2);
    char buf[8] = {};
    log << "read " << f.read(buf, 5) << " [" << std::string(buf, 5) << "]\n";
    step("read past the end", f.readExact(buf, 8) ? DosResult::Ok : f.result());
    step("write on a read handle", f.write("x") ? DosResult::Ok : f.result());
  }
  {
    DosFile f(dos);
    step("append", f.openAppend(at("data.txt")) ? DosResult::Ok : f.result());
    // The writes above made 24 + 15 = 39 bytes, so position 40 leaves a gap of one byte before
    // "tail" and the size becomes 44.
    f.seek(40);
    f.write("tail");
    log << "size after a write past the end " << f.size() << "\n";
  }
  {
    DosFile f(dos);
    // A missing file and a missing directory are separate steps, since DOS has a different error
    // for each.
    step("open missing", f.openRead(at("NONE.TXT")) ? DosResult::Ok : f.result());
    step("open in a missing directory", f.openRead(at("NODIR/A.TXT")) ? DosResult::Ok : f.result());
    step("create in a missing directory", f.create(at("NODIR/A.TXT")) ? DosResult::Ok : f.result());
  }

  step("mkdir Sub", dos.makeDirectory(at("Sub")));
  step("mkdir SUB again", dos.makeDirectory(at("SUB")));
  step("mkdir in a missing directory", dos.makeDirectory(at("NODIR/X")));
  {
    DosFile f(dos);
    step("open a directory", f.openRead(at("sub")) ? DosResult::Ok : f.result());
    f.create(at("SUB/inner.slf"));
    f.write("inner");
    f.create(at(".hidden"));
  }
  step("copy into a directory", dos.copyFile(at("data.txt"), at("sub")));
  step("copy onto itself", dos.copyFile(at("data.txt"), at("DATA.TXT")));
  step("copy a directory", dos.copyFile(at("sub"), at("COPY.TXT")));
  // The renames below work on this copy. The last one takes it to sub/moved.txt, which the
  // existence check and the open by a relative name look for later.
  step("copy", dos.copyFile(at("data.txt"), at("Copy.Txt")));
  step("rename onto an existing name", dos.renameFile(at("copy.txt"), at("DATA.TXT")));
  step("rename to another case", dos.renameFile(at("copy.txt"), at("COPY.TXT")));
  step("rename into a directory", dos.renameFile(at("COPY.TXT"), at("sub/moved.txt")));
  step("rename missing", dos.renameFile(at("none"), at("other")));
  step("delete a directory", dos.deleteFile(at("sub")));
  step("delete missing", dos.deleteFile(at("none")));
  step("delete in a missing directory", dos.deleteFile(at("nodir/none")));

  uint8_t attr = 0;
  step("attributes of SUB", dos.getAttributes(at("SUB"), attr));
  // The int() matters, as a uint8_t would be streamed as a character.
  log << "attr " << int(attr) << " exists " << dos.exists(at("SUB")) << " "
      << dos.exists(at("sub/MOVED.TXT")) << " " << dos.exists(at(".HIDDEN")) << "\n";
  step("attributes of missing", dos.getAttributes(at("none"), attr));

  // The first element spells out std::pair to fix the list's type; the bare braces after it
  // convert to that. The cases cover a mask with and without special entries, a subdirectory, a
  // name without wildcards, a missing directory and a pattern that fits nothing.
  for (const auto& [pattern, mask] : {std::pair{"*.*", 0},
                                      {"*.*", dos_attr::AnyFile},
                                      {"SUB/*.SLF", 0},
                                      {"D*.?XT", 0},
                                      {"NONE.TXT", 0},
                                      {"NODIR/*.*", 0},
                                      {"*.Q", 0}}) {
    SearchRec rec;
    log << "search " << pattern << " " << int(mask) << ":";
    DosResult r = dos.findFirst(at(pattern), static_cast<uint8_t>(mask), rec);
    // Names are logged as they are found, so their order must agree between the stores too.
    for (; r == DosResult::Ok; r = dos.findNext(rec))
      // (a directory's size is the file system's own business)
      log << " " << rec.name << "/" << int(rec.attr) << "/"
          << (rec.attr & dos_attr::Directory ? 0 : rec.size);
    // The result that ended the search is logged as well, so a failed search and an exhausted one
    // can be told apart.
    log << " (" << r << ")\n";
  }

  {
    ReplacingFile r(dos);
    step("replace", r.create(at("DATA.TXT")) ? DosResult::Ok : r.result());
    r.write("replaced");
    step("commit", r.commit() ? DosResult::Ok : r.result());
    ReplacingFile d(dos);
    step("replace a directory", d.create(at("SUB")) ? DosResult::Ok : d.result());
  }
  {
    DosFile f(dos);
    f.openRead(at("data.txt"));
    char buf[16] = {};
    // The read is an argument of the string's constructor, so buf is filled before the string
    // copies from it.
    log << "now [" << std::string(buf, f.read(buf, sizeof buf)) << "]\n";
  }

  // Kept so that the run can return to it: on the host the working directory belongs to the whole
  // process and would carry over into later tests.
  const std::string before = dos.currentDirectory();
  step("cd SUB", dos.changeDirectory(at("SUB")));
  const std::string inside = dos.currentDirectory();
  // The root is cut off, because the two runs have different ones.
  log << "cwd " << (inside.starts_with(root) ? inside.substr(root.size()) : inside) << "\n";
  {
    DosFile f(dos);
    step("open by a relative name", f.openRead("moved.txt") ? DosResult::Ok : f.result());
  }
  step("cd ..", dos.changeDirectory(".."));
  step("cd missing", dos.changeDirectory(at("none")));
  (void)dos.changeDirectory(before);
  return log.str();
}

// The same steps run over a temporary directory and over the store. The roots need not be alike,
// as the log shows paths without them.
TEST(MemoryHostFiles, DosStepsReadAsOnTheHost) {
  TestDir dir;
  Dos host;
  const std::string onHost = transcript(host, dir.path());

  Dos memory;
  memory.useFiles(std::make_shared<MemoryHostFiles>("/tmp/run"));
  const std::string inMemory = transcript(memory, "/tmp/run");
  EXPECT_EQ(onHost, inMemory);
  // The transcript is long enough to mean something.
  EXPECT_GT(std::count(onHost.begin(), onHost.end(), '\n'), 50);
}

TEST(MemoryHostFiles, KeptDirectoryNamesFollowTheStore) {
  auto store = std::make_shared<MemoryHostFiles>();
  // Put in before names are kept, and straight into the store. The rename below goes through the
  // DOS layer, and the kept names must follow it.
  store->putFile("/work/Screens.SLF", "v1");
  Dos dos;
  dos.useFiles(store);
  dos.keepDirectoryNames(true);
  EXPECT_EQ(dos.hostPath("SCREENS.SLF"), "Screens.SLF");
  EXPECT_EQ(dos.renameFile("screens.slf", "SCREENS.BAK"), DosResult::Ok);
  EXPECT_EQ(dos.hostPath("screens.bak"), "SCREENS.BAK");
  EXPECT_EQ(dos.hostPath("screens.slf"), "screens.slf");  // gone: the name as given
}

TEST(MemoryHostFiles, FullDiskFailsTheWriteAndKeepsTheOldFile) {
  auto store = std::make_shared<MemoryHostFiles>();
  store->putFile("/work/A.TXT", std::string(100, 'a'));
  // A.TXT takes 100 of the 150 bytes, which leaves 50 for everything else.
  store->setCapacity(150);
  Dos dos;
  dos.useFiles(store);
  {
    DosFile f(dos);
    ASSERT_TRUE(f.create("B.TXT"));
    EXPECT_TRUE(f.write(std::string(40, 'b')));
    // After the first 40 bytes only 10 are free, so 10 of these 40 land and the write still fails.
    EXPECT_FALSE(f.write(std::string(40, 'b')));
    EXPECT_EQ(f.result(), DosResult::DiskWriteError);
    EXPECT_EQ(f.size(), 50u);  // what fitted landed
    // Past the end and beyond the room left: nothing lands, not even the gap.
    ASSERT_TRUE(f.seek(400));
    EXPECT_FALSE(f.write("x"));
    EXPECT_EQ(f.result(), DosResult::DiskWriteError);
    EXPECT_EQ(f.size(), 50u);
  }
  // B.TXT keeps its 50 bytes after the block, so the store is full and the replacement has no
  // room. The result of write() is not looked at: the failure has to show at commit(), with the
  // old A.TXT still in place.
  ReplacingFile r(dos);
  ASSERT_TRUE(r.create("A.TXT"));
  r.write(std::string(100, 'n'));
  EXPECT_FALSE(r.commit());
  EXPECT_EQ(r.result(), DosResult::DiskWriteError);
  std::string bytes;
  ASSERT_TRUE(store->getFile("/work/A.TXT", bytes));
  EXPECT_EQ(bytes, std::string(100, 'a'));
  // Checked while `r` still exists, so the failed commit itself must have given its handle back.
  EXPECT_EQ(store->openHandles(), 0u);
}

TEST(MemoryHostFiles, ReadOnlyEntriesAreRefusedAsForAUser) {
  auto store = std::make_shared<MemoryHostFiles>();
  store->putFile("/work/RO.TXT", "keep", 0444);
  store->makeDirectory("/work/LOCKED");
  // 0555 keeps the execute bit, so paths through LOCKED still resolve, and only the missing write
  // bit can refuse the new file.
  store->setMode("/work/LOCKED", 0555);
  Dos dos;
  dos.useFiles(store);
  uint8_t attr = 0;
  EXPECT_EQ(dos.getAttributes("RO.TXT", attr), DosResult::Ok);
  EXPECT_EQ(attr, dos_attr::Archive | dos_attr::ReadOnly);
  DosFile f(dos);
  EXPECT_FALSE(f.openReadWrite("RO.TXT"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  // The store's own remove() looks only at the directory, and /work is writable, so this refusal
  // must come from the DOS layer.
  EXPECT_EQ(dos.deleteFile("RO.TXT"), DosResult::AccessDenied);
  EXPECT_FALSE(f.create("LOCKED/NEW.TXT"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  ReplacingFile r(dos);
  EXPECT_FALSE(r.create("RO.TXT"));
  EXPECT_EQ(r.result(), DosResult::AccessDenied);
  std::string bytes;
  // A relative name works here because the store's working directory is /work.
  ASSERT_TRUE(store->getFile("RO.TXT", bytes));
  EXPECT_EQ(bytes, "keep");
}

TEST(MemoryHostFiles, FaultHooksWorkOverTheStore) {
  Dos dos;
  dos.useFiles(std::make_shared<MemoryHostFiles>());
  // Other operations get Ok, so the create goes through to the store and only writes fail.
  dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Write ? DosResult::DiskWriteError : DosResult::Ok;
  };
  DosFile f(dos);
  ASSERT_TRUE(f.create("A.TXT"));
  EXPECT_FALSE(f.write("abcdef"));
  EXPECT_EQ(f.result(), DosResult::DiskWriteError);
  EXPECT_EQ(f.size(), 3u);  // half the block, as a disk that fills up
}

// Calls the store directly, without a Dos, so the results are plain errno values and names are
// matched exactly.
TEST(MemoryHostFiles, HardLinksShareTheFileAndOpenFilesOutliveTheirName) {
  MemoryHostFiles store;
  store.putFile("A", "one");
  ASSERT_EQ(store.link("A", "B"), 0);
  EXPECT_EQ(store.link("A", "B"), EEXIST);
  HostStat a, b;
  store.status("A", a);
  store.status("B", b);
  EXPECT_EQ(a.inode, b.inode);
  // One name from putFile() and one from link().
  EXPECT_EQ(a.links, 2u);
  int h = -1;
  ASSERT_EQ(store.open("A", HostOpen::ReadWrite, h), 0);
  size_t put = 0;
  // Written through the handle opened as A and read back as B, which shows that both names lead to
  // the same bytes.
  store.write(h, "ONE", 3, put);
  std::string bytes;
  store.getFile("B", bytes);
  EXPECT_EQ(bytes, "ONE");
  // With both names gone the link count is 0, and the open handle alone keeps the data.
  store.remove("A");
  store.remove("B");
  char buf[3];
  size_t got = 0;
  int64_t at = -1;
  // The write left the position at 3, the end of the file, where a read would give 0 bytes.
  store.seek(h, 0, SEEK_SET, at);
  EXPECT_EQ(store.read(h, buf, 3, got), 0);
  EXPECT_EQ(std::string(buf, got), "ONE");
  EXPECT_EQ(store.close(h), 0);
  EXPECT_EQ(store.close(h), EBADF);
}

}  // namespace
