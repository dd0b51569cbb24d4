// Generated files go in place only when whole; the old file becomes the backup.
#include "designer/generated_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "designer/test_support.h"
#include "designer/var_proc_generator.h"

namespace {

using designer_test::fileExists;
using designer_test::readFile;
using designer_test::ScratchDir;
using designer_test::writeFile;

// Looks for the usual temporary extension in the scratch directory itself, without going into
// subdirectories.
bool anyTemp(const ScratchDir& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().extension() == ".$$$") return true;
  return false;
}

// Takes one file along the whole path. The writer is closed before commit, which opens the same
// temporary for reading and later deletes it. The writer's first error goes into commit, so a
// failed create or write ends there as a clean-up and not as a replacement.
DosResult writeThrough(Dos& dos, const std::string& target, const std::string& text) {
  GeneratedFiles files(dos);
  ProcFile out(dos);
  out.create(files.tempFor(target));
  out.line(text);
  out.close();
  return files.commit(out.firstError);
}

TEST(GeneratedFiles, AWholeFileReplacesTheOldOneWhichBecomesTheBackup) {
  ScratchDir dir;
  Dos dos;
  writeFile(dir.file("VARS.PRG"), "old");
  writeFile(dir.file("VARS.PBK"), "older");
  ASSERT_EQ(dos.files().setMark(dir.file("VARS.PBK"), "kovar.backup-of", "VARS.PRG"),
            0);  // an earlier run's
  writeFile(dir.file("VARS.BAK"), "layout backup");
  EXPECT_EQ(writeThrough(dos, dir.file("VARS.PRG"), "new"), DosResult::Ok);
  // The line call ends the text with CR LF, so "new" reads back as five characters, while "old"
  // was written without a line end and must come back exactly so in the backup.
  EXPECT_EQ(readFile(dir.file("VARS.PRG")), "new\r\n");
  EXPECT_EQ(readFile(dir.file("VARS.PBK")), "old");
  EXPECT_EQ(readFile(dir.file("VARS.BAK")), "layout backup");  // the layout's backup is not touched
  EXPECT_FALSE(anyTemp(dir));
  // With no old file there is nothing to keep, so a first run must succeed without making a .PBK.
  EXPECT_EQ(writeThrough(dos, dir.file("FRESH.PRG"), "x"), DosResult::Ok);
  EXPECT_FALSE(fileExists(dir.file("FRESH.PBK")));
}

TEST(GeneratedFiles, AFailingStepLeavesTheOldFileAndNoTemporary) {
  // Each pass breaks one kind of operation in a fresh directory, so no pass sees files left by
  // another.
  for (DosOp failing : {DosOp::Write, DosOp::Close, DosOp::Rename, DosOp::Create, DosOp::Link,
                        DosOp::Flush, DosOp::Lock, DosOp::Attributes}) {
    ScratchDir dir;
    Dos dos;
    writeFile(dir.file("VARS.PRG"), "old");
    writeFile(dir.file("VARS.PBK"), "older");
    // The failure goes by operation and not by path, so it can strike while the temporary is
    // written or later while the target is replaced. Both must end in the same state.
    dos.fault = [failing](DosOp op, const std::string& path) {
      bool temp = path.find(".$$$") != std::string::npos;
      // Deleting a temporary is the clean-up, not the step under test.
      if (op == DosOp::Delete && temp) return DosResult::Ok;
      return op == failing ? DosResult::AccessDenied : DosResult::Ok;
    };
    EXPECT_NE(writeThrough(dos, dir.file("VARS.PRG"), "new"), DosResult::Ok)
        << static_cast<int>(failing);
    EXPECT_EQ(readFile(dir.file("VARS.PRG")), "old") << static_cast<int>(failing);
    EXPECT_EQ(readFile(dir.file("VARS.PBK")), "older") << static_cast<int>(failing);
    // Exactly VARS.PRG and VARS.PBK may remain. The count also catches leftovers under names that
    // anyTemp does not look for.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
        << static_cast<int>(failing);
    dos.fault = nullptr;
    EXPECT_FALSE(anyTemp(dir)) << static_cast<int>(failing);
  }
}

}  // namespace
