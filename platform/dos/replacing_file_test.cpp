#include "platform/dos/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/dos_test_dir.h"

namespace {

// The names left in the directory, sorted.
std::vector<std::string> names(const TestDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

bool replace(Dos& dos, const std::string& path, const std::string& text) {
  ReplacingFile f(dos);
  return f.create(path) && f.write(text) && f.commit();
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
  TestDir dir;
  dir.write("PRIVATE.TXT", "old");
  chmod((dir / "PRIVATE.TXT").c_str(), 0600);
  Dos dos;
  EXPECT_TRUE(replace(dos, dir / "PRIVATE.TXT", "new"));
  struct stat st;
  ASSERT_EQ(stat((dir / "PRIVATE.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ReplacingFile, ReadOnlyTargetIsRefused) {
  TestDir dir;
  dir.write("RO.TXT", "old");
  chmod((dir / "RO.TXT").c_str(), 0444);
  if (access((dir / "RO.TXT").c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
  Dos dos;
  ReplacingFile f(dos);
  EXPECT_FALSE(f.create(dir / "RO.TXT"));
  EXPECT_EQ(dos.lastResult, dos_error::AccessDenied);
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
        if (op == DosOp::Read || op == DosOp::Open) return 0;
        return ++step == failAt ? (op == DosOp::Write ? dos_error::DiskWriteError : dos_error::AccessDenied) : 0;
      };
      const bool ok = replace(dos, dir / "A.TXT", "new");
      const std::string where = "step " + std::to_string(failAt) + (existed ? " over a file" : "");
      if (ok) {
        EXPECT_EQ(dir.read("A.TXT"), "new") << where;
      } else if (existed) {
        EXPECT_EQ(dir.read("A.TXT"), "old") << where;
        EXPECT_NE(dos.lastResult, 0) << where;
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
