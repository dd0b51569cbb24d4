/*
 * Exercises DosFile against real files in a temporary directory: line reading, block reads and
 * writes, result codes and injected faults. Most tests prepare a file through TestDir, drive a
 * DosFile and then compare the bytes on disk or the code in result(). The fault tests set the hook
 * in Dos, which the file steps ask before they act, to fail a chosen step. Several tests also open
 * a name in another case than the one on disk, so they depend on path lookup as well.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_dir.h"

namespace {

// Reads a whole file by lines. The eof() check matters because readLine also returns false on a
// failure, which would otherwise look like a shorter file.
std::vector<std::string> lines(Dos& dos, const std::string& path) {
  DosFile f(dos);
  EXPECT_TRUE(f.openRead(path));
  std::vector<std::string> r;
  std::string line;
  while (f.readLine(line)) r.push_back(line);
  EXPECT_TRUE(f.eof());
  return r;
}

TEST(DosFileText, LineEndsAndTheEndMark) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // One literal is split after \x1A because a hex escape takes in the hex digits that follow, and
  // "after" begins with two of them. In "a\r\r\nb" the first CR stands alone and the second pairs
  // with the LF, which gives one empty line between.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then a lone CR: two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {"text\r\n\x1A", {"text"}},
      {"text\x1A"
       "after\r\nmore\r\n",
       {"text"}},
      {"\x1A\r\nhidden", {}},
      {"\n", {""}},
  };
  Dos dos;
  TestDir dir;
  for (const Case& c : cases) {
    dir.write("T.TXT", c.bytes);
    EXPECT_EQ(lines(dos, dir / "t.txt"), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(DosFileText, LinesAcrossReadAheadChunksAndCrLfSplitByAChunk) {
  Dos dos;
  TestDir dir;
  std::string bytes;
  std::vector<std::string> want;
  // Lengths run from 0 to 36, so empty lines are included. The 2000 lines come to 39965 bytes,
  // about ten chunks, and the chunk borders fall at varying places within lines.
  for (int i = 0; i < 2000; ++i) {
    std::string line(i % 37, static_cast<char>('a' + i % 26));
    want.push_back(line);
    bytes += line + "\r\n";
  }
  dir.write("BIG.TXT", bytes);
  EXPECT_EQ(lines(dos, dir / "BIG.TXT"), want);
  // CR as the last byte of the first 4096-byte chunk, LF as the first of the next.
  dir.write("EDGE.TXT", std::string(4095, 'x') + "\r\nnext");
  EXPECT_EQ(lines(dos, dir / "EDGE.TXT"),
            (std::vector<std::string>{std::string(4095, 'x'), "next"}));
}

TEST(DosFileText, PositionFollowsTheLinesReadAndBlocksContinueThere) {
  Dos dos;
  TestDir dir;
  // Offsets: "head" and its line end take 0 to 5, BODY 6 to 9, the mark 10 and "tail" 11 to 14.
  dir.write("MIX.TXT", "head\r\nBODY\x1Atail");
  DosFile f(dos);
  ASSERT_TRUE(f.openReadWrite(dir / "MIX.TXT"));
  std::string line;
  ASSERT_TRUE(f.readLine(line));
  // The host has already read beyond this point; position() takes the unread bytes off again.
  EXPECT_EQ(f.position(), 6u);
  char buf[4];
  EXPECT_EQ(f.read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "BODY");
  EXPECT_EQ(f.position(), 10u);
  // The block read used up the text before the mark, so no line is left although "tail" follows in
  // the file.
  EXPECT_FALSE(f.readLine(line));
  EXPECT_TRUE(f.eof());
  // Offset 11 is just past the mark, and the seek forgets that the mark was seen.
  ASSERT_TRUE(f.seek(11));
  EXPECT_TRUE(f.readLine(line));
  EXPECT_EQ(line, "tail");
  ASSERT_TRUE(f.seek(0));
  ASSERT_TRUE(f.readLine(line));
  ASSERT_TRUE(f.write("body"));  // lands right after the first line
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("MIX.TXT"), "head\r\nbody\x1Atail");
}

// Follows one file through create, block reads, a failed exact read, append and use after close.
// It is reopened under another case to show that the append reaches the same file.
TEST(DosFileBlocks, ReadWriteSeekSizeAppend) {
  Dos dos;
  TestDir dir;
  DosFile f(dos);
  ASSERT_TRUE(f.create(dir / "Blocks.Dat"));
  ASSERT_TRUE(f.write("0123456789"));
  EXPECT_EQ(f.size(), 10u);
  EXPECT_EQ(f.position(), 10u);
  EXPECT_TRUE(f.eof());
  ASSERT_TRUE(f.seek(4));
  char buf[16];
  EXPECT_EQ(f.read(buf, 16), 6u);  // a short count at the end is no error
  EXPECT_EQ(f.result(), DosResult::Ok);
  ASSERT_TRUE(f.seek(8));
  // Only bytes 8 and 9 are left, so 3 cannot be had.
  EXPECT_FALSE(f.readExact(buf, 3));
  EXPECT_EQ(f.result(), DosResult::DiskReadError);
  ASSERT_TRUE(f.seek(0));
  EXPECT_EQ(f.result(), DosResult::Ok);  // each step's result takes the place of the last
  ASSERT_TRUE(f.close());

  ASSERT_TRUE(f.openAppend(dir / "BLOCKS.DAT"));
  ASSERT_TRUE(f.write("AB"));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.read("Blocks.Dat"), "0123456789AB");
  // A second close does nothing but report that the file is not open.
  EXPECT_FALSE(f.close());
  EXPECT_EQ(f.result(), DosResult::FileNotOpen);
  EXPECT_EQ(f.read(buf, 1), 0u);
  EXPECT_EQ(f.result(), DosResult::FileNotOpen);
}

// A missing file gives FileNotFound when its directory exists and PathNotFound when it does not.
// Directories are refused for reading as well as for creating.
TEST(DosFileErrors, OpenResultCodes) {
  Dos dos;
  TestDir dir;
  dir.makeDir("Sub");
  DosFile f(dos);
  EXPECT_FALSE(f.openRead(dir / "missing.txt"));
  EXPECT_EQ(f.result(), DosResult::FileNotFound);
  EXPECT_FALSE(f.openRead(dir / "nodir/missing.txt"));
  EXPECT_EQ(f.result(), DosResult::PathNotFound);
  EXPECT_FALSE(f.create(dir / "nodir/new.txt"));
  EXPECT_EQ(f.result(), DosResult::PathNotFound);
  EXPECT_FALSE(f.openRead(dir / "SUB"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  EXPECT_FALSE(f.create(dir / "sub"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  EXPECT_FALSE(f.isOpen());
}

TEST(DosFileErrors, FullDiskIsWriteError101) {
  Dos dos;
  DosFile f(dos);
  // /dev/full is a Linux device on which writes fail with ENOSPC, so no disk has to be filled.
  ASSERT_TRUE(f.openReadWrite("/dev/full"));
  EXPECT_FALSE(f.write("data"));
  EXPECT_EQ(f.result(), DosResult::DiskWriteError);
}

// Lowers the limit on descriptors and opens files until one is refused. The directory and its file
// are made beforehand, while descriptors are still plentiful.
TEST(DosFileErrors, TooManyOpenFilesIs4) {
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  Dos dos;
  TestDir dir;
  dir.write("F", "x");
  std::vector<std::unique_ptr<DosFile>> files;
  struct rlimit low = old;
  // Only the soft limit is lowered, so the process may raise it again without special rights.
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  DosResult result = DosResult::Ok;
  // 80 tries exceed the limit of 64, so the loop must meet the refusal. The vector keeps the
  // earlier files open meanwhile.
  for (int i = 0; i < 80 && result == DosResult::Ok; ++i) {
    files.push_back(std::make_unique<DosFile>(dos));
    if (!files.back()->openRead(dir / "F")) result = files.back()->result();
  }
  // Gives the descriptors back before the check, so later tests can open files whatever the
  // outcome.
  files.clear();
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(result, DosResult::TooManyOpenFiles);
}

TEST(DosFileFaults, AWriteFaultIsAFullDiskPartOfTheBlockLands) {
  Dos dos;
  TestDir dir;
  int writes = 0;
  dos.fault = [&](DosOp op, const std::string&) {
    // The && counts writes only: create and close do not advance the counter, and the second write
    // is the one that fails.
    return op == DosOp::Write && ++writes == 2 ? DosResult::DiskWriteError : DosResult::Ok;
  };
  DosFile f(dos);
  ASSERT_TRUE(f.create(dir / "OUT.DAT"));
  ASSERT_TRUE(f.write("first "));
  EXPECT_FALSE(f.write("second"));
  EXPECT_EQ(f.result(), DosResult::DiskWriteError);
  ASSERT_TRUE(f.write(" third"));
  ASSERT_TRUE(f.close());
  // Half of "second" is 3 bytes, "sec", and the next write goes on right after them.
  EXPECT_EQ(dir.read("OUT.DAT"), "first sec third");
}

// The first half records the steps and paths the hook is given; the second fails one kind of step
// at a time and checks that the directory is unchanged.
TEST(DosFileFaults, EveryStepConsultsTheHookWithItsHostPath) {
  Dos dos;
  TestDir dir;
  dir.write("IN.TXT", "line\r\n");
  std::vector<std::pair<DosOp, std::string>> seen;
  DosOp failing = DosOp::Copy;
  bool failNow = false;
  dos.fault = [&](DosOp op, const std::string& host) {
    seen.emplace_back(op, host);
    return failNow && op == failing ? DosResult::AccessDenied : DosResult::Ok;
  };
  {
    DosFile f(dos);
    ASSERT_TRUE(f.openRead(dir / "in.txt"));
    std::string line;
    ASSERT_TRUE(f.readLine(line));
    ASSERT_TRUE(f.close());
  }
  // One call each for open, readLine and close. The destructor adds none, as the file is already
  // closed.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(DosOp::Open, dir / "IN.TXT"));
  EXPECT_EQ(seen[1].first, DosOp::Read);
  EXPECT_EQ(seen[2].first, DosOp::Close);

  // Each step, made to fail, reports the code and changes nothing.
  failNow = true;
  DosFile f(dos);
  failing = DosOp::Open;
  EXPECT_FALSE(f.openRead(dir / "IN.TXT"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  failing = DosOp::Create;
  EXPECT_FALSE(f.create(dir / "IN.TXT"));
  // The fault came before the host's create, so the file was not truncated.
  EXPECT_EQ(dir.read("IN.TXT"), "line\r\n");
  failing = DosOp::Read;
  // Only reads fail now, so the open itself goes through.
  ASSERT_TRUE(f.openRead(dir / "IN.TXT"));
  std::string line;
  EXPECT_FALSE(f.readLine(line));
  char c;
  EXPECT_EQ(f.read(&c, 1), 0u);
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  failing = DosOp::Close;
  EXPECT_FALSE(f.close());
  EXPECT_FALSE(f.isOpen());  // the handle is given back all the same
  failing = DosOp::Delete;
  EXPECT_EQ(dos.deleteFile(dir / "IN.TXT"), DosResult::AccessDenied);
  failing = DosOp::Rename;
  EXPECT_EQ(dos.renameFile(dir / "IN.TXT", dir / "NEW.TXT"), DosResult::AccessDenied);
  failing = DosOp::MakeDir;
  EXPECT_EQ(dos.makeDirectory(dir / "D"), DosResult::AccessDenied);
  failing = DosOp::Copy;
  EXPECT_EQ(dos.copyFile(dir / "IN.TXT", dir / "COPY.TXT"), DosResult::AccessDenied);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"IN.TXT"});
}

}  // namespace

// A named pipe where a file is expected is refused at once instead of waiting for a writer.
TEST(DosFile, NamedPipeIsRefusedWithoutWaiting) {
  TestDir dir;
  // A plain blocking open of a pipe for reading waits for a writer, so a missing check would hang
  // this test rather than fail it.
  ASSERT_EQ(mkfifo((dir / "PIPE.DBF").c_str(), 0600), 0);
  Dos dos;
  DosFile f(dos);
  EXPECT_FALSE(f.openRead(dir / "PIPE.DBF"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  EXPECT_FALSE(f.openReadWrite(dir / "PIPE.DBF"));
  EXPECT_FALSE(f.create(dir / "PIPE.DBF"));
  EXPECT_FALSE(f.isOpen());
}
