/*
 * Checks how Dos treats paths and the operations built on them. The first tests compare hostPath
 * and splitPath with expected strings; the later ones run attributes, rename, delete, directory
 * changes and copies on real files. TestDir supplies a directory on disk, and names are often
 * given in another case than the stored one, so lookup is tested along with each operation.
 * Results are judged both by the returned code and by what the directory holds afterwards.
 */
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_dir.h"

namespace {

// The drive letter is dropped and backslashes become slashes before lookup starts.
TEST(DosPaths, SeparatorsAndDriveBecomeHostPaths) {
  Dos dos;
  TestDir dir;
  dir.makeDir("SUB");
  dir.write("SUB/FILE.TXT", "x");
  EXPECT_EQ(dos.hostPath("C:" + dir.path() + "\\SUB\\FILE.TXT"), dir / "SUB/FILE.TXT");
  EXPECT_EQ(dos.hostPath(dir.path() + "/SUB/FILE.TXT"), dir / "SUB/FILE.TXT");
  // The doubled separator collapses because empty components are skipped, while the one at the end
  // is kept.
  EXPECT_EQ(dos.hostPath(dir.path() + "\\\\SUB\\"), dir / "SUB/");
  // A drive with nothing after it means the current directory, but an empty path stays empty.
  EXPECT_EQ(dos.hostPath("C:"), ".");
  EXPECT_EQ(dos.hostPath("C:\\"), "/");
  EXPECT_EQ(dos.hostPath(""), "");
}

TEST(DosPaths, ExistingNamesFoundWhateverTheirCaseOneComponentAtATime) {
  Dos dos;
  TestDir dir;
  dir.makeDir("Data");
  dir.write("Data/DBFTMP.TMP", "old");
  EXPECT_EQ(dos.hostPath(dir.path() + "\\DATA\\dbftmp.tmp"), dir / "Data/DBFTMP.TMP");
  EXPECT_EQ(dos.hostPath(dir.path() + "/data/DBFTMP.tmp"), dir / "Data/DBFTMP.TMP");
  // A new name keeps its spelling; the directory before it is still matched.
  EXPECT_EQ(dos.hostPath(dir.path() + "/DATA/New.Txt"), dir / "Data/New.Txt");
  // Past a missing component nothing further is looked up.
  EXPECT_EQ(dos.hostPath(dir.path() + "/nothere/data"), dir / "nothere/data");
  // "." and ".." are copied without a lookup. The second "data" is still matched to "Data", in the
  // directory reached by the path built so far.
  EXPECT_EQ(dos.hostPath(dir.path() + "/DATA/../data/./dbftmp.tmp"),
            dir / "Data/../Data/./DBFTMP.TMP");
}

TEST(DosPaths, ExactNameWinsOverOtherCases) {
  Dos dos;
  TestDir dir;
  dir.write("a.txt", "lower");
  dir.write("A.TXT", "upper");
  // A name that exists as written is accepted before the directory is searched for other cases.
  EXPECT_EQ(dos.hostPath(dir / "a.txt"), dir / "a.txt");
  EXPECT_EQ(dos.hostPath(dir / "A.TXT"), dir / "A.TXT");
  EXPECT_EQ(dos.hostPath(dir / "A.txt"), dir / "A.TXT");  // first in byte order, stable
}

// The lookup gives create the stored spelling, so the old file is truncated and no second one
// appears beside it on a case-sensitive host.
TEST(DosPaths, CreateOpensTheExistingFileOfAnotherCase) {
  Dos dos;
  TestDir dir;
  dir.write("DBFTMP.TMP", "old contents");
  DosFile f(dos);
  ASSERT_TRUE(f.create(dir / "DBFTMP.tmp"));
  ASSERT_TRUE(f.write("new"));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir.names(), std::vector<std::string>{"DBFTMP.TMP"});
  EXPECT_EQ(dir.read("DBFTMP.TMP"), "new");
}

// The three parts joined give the path back unchanged, with the separator or drive kept in dir and
// the dot in ext.
TEST(DosPaths, SplitPath) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // The last dot decides: "a.long.file.name.layout" keeps three dots in its name, and "name." has
  // the extension ".". A dot in first place belongs to the name, as in ".profile".
  const Case cases[] = {
      {"C:\\LAYOUTS\\SCREENS.SLF", "C:\\LAYOUTS\\", "SCREENS", ".SLF"},
      {"C:SCREENS.SLF", "C:", "SCREENS", ".SLF"},
      {"/home/user/a.long.file.name.layout", "/home/user/", "a.long.file.name", ".layout"},
      {"averyveryverylongname", "", "averyveryverylongname", ""},
      {"dir/", "dir/", "", ""},
      {"mixed\\dirs/name.", "mixed\\dirs/", "name", "."},
      {".profile", "", ".profile", ""},
      {"sub/..", "sub/", "..", ""},
      {"", "", "", ""},
  };
  Dos dos;
  for (const Case& c : cases) {
    PathParts p = dos.splitPath(c.path);
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.ext, c.ext) << c.path;
  }
}

TEST(DosPaths, AttributesAndExists) {
  Dos dos;
  TestDir dir;
  dir.write("plain.txt", "x");
  dir.write(".hidden", "x");
  dir.makeDir("Sub");
  uint8_t attr = 0;
  EXPECT_EQ(dos.getAttributes(dir / "PLAIN.TXT", attr), DosResult::Ok);
  EXPECT_EQ(attr, dos_attr::Archive);
  EXPECT_EQ(dos.getAttributes(dir / ".hidden", attr), DosResult::Ok);
  EXPECT_EQ(attr, dos_attr::Archive | dos_attr::Hidden);
  EXPECT_EQ(dos.getAttributes(dir / "sub", attr), DosResult::Ok);
  EXPECT_EQ(attr, dos_attr::Directory);
  EXPECT_EQ(dos.getAttributes(dir / "missing", attr), DosResult::FileNotFound);
  // The missing part is the directory here, so the code differs from the line before. A plain file
  // used as a directory, as in the next line, counts as a bad path too.
  EXPECT_EQ(dos.getAttributes(dir / "missing/x", attr), DosResult::PathNotFound);
  EXPECT_EQ(dos.getAttributes(dir / "plain.txt/x", attr), DosResult::PathNotFound);

  EXPECT_TRUE(dos.exists(dir / "Plain.Txt"));
  // exists() answers for files; a directory of that name does not count.
  EXPECT_FALSE(dos.exists(dir / "SUB"));
  EXPECT_FALSE(dos.exists(dir / "missing"));

  if (geteuid() != 0) {  // root may write anything, so nothing is read-only to it
    // Takes away write permission, which is what the ReadOnly bit is worked out from.
    chmod((dir / "plain.txt").c_str(), 0444);
    EXPECT_EQ(dos.getAttributes(dir / "plain.txt", attr), DosResult::Ok);
    EXPECT_EQ(attr, dos_attr::Archive | dos_attr::ReadOnly);
  }
}

TEST(DosPaths, DeleteRenameMakeDirectory) {
  Dos dos;
  TestDir dir;
  dir.write("ONE.TXT", "1");
  dir.write("TWO.TXT", "2");

  // DOS refuses to rename onto an existing file, whereas the POSIX rename call would replace it.
  EXPECT_EQ(dos.renameFile(dir / "one.txt", dir / "TWO.TXT"), DosResult::AccessDenied);
  EXPECT_EQ(dir.read("TWO.TXT"), "2");  // the existing target is untouched
  EXPECT_EQ(dos.renameFile(dir / "one.txt", dir / "Three.txt"), DosResult::Ok);
  EXPECT_EQ(dir.read("Three.txt"), "1");
  // Looking up the new name finds the source itself, which must not count as an existing target.
  EXPECT_EQ(dos.renameFile(dir / "three.txt", dir / "THREE.TXT"),
            DosResult::Ok);  // a change of case only
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"THREE.TXT", "TWO.TXT"}));
  EXPECT_EQ(dos.renameFile(dir / "missing", dir / "x"), DosResult::FileNotFound);
  EXPECT_EQ(dos.renameFile(dir / "nodir/missing", dir / "x"), DosResult::PathNotFound);

  EXPECT_EQ(dos.makeDirectory(dir / "NewDir"), DosResult::Ok);
  // "newdir" matches the directory just made, so a second one differing only in case is refused.
  EXPECT_EQ(dos.makeDirectory(dir / "newdir"), DosResult::AccessDenied);
  EXPECT_EQ(dos.makeDirectory(dir / "a/b"), DosResult::PathNotFound);

  EXPECT_EQ(dos.deleteFile(dir / "two.txt"), DosResult::Ok);
  EXPECT_FALSE(dir.has("TWO.TXT"));
  EXPECT_EQ(dos.deleteFile(dir / "two.txt"), DosResult::FileNotFound);
  // deleteFile is for files; a directory is refused even when empty.
  EXPECT_EQ(dos.deleteFile(dir / "NEWDIR"), DosResult::AccessDenied);
  EXPECT_EQ(dos.deleteFile(dir / "x/y"), DosResult::PathNotFound);
}

TEST(DosPaths, ChangeAndCurrentDirectory) {
  Dos dos;
  TestDir dir;
  dir.makeDir("Work");
  std::string before = dos.currentDirectory();
  ASSERT_EQ(dos.changeDirectory("C:" + dir.path() + "\\WORK"), DosResult::Ok);
  // currentDirectory reports the path with links resolved, and the temporary directory may be
  // reached through one, so the expected value is resolved as well. realpath allocates the string
  // here, hence the free below.
  char* real = realpath((dir / "Work").c_str(), nullptr);
  EXPECT_EQ(dos.currentDirectory(), real);
  EXPECT_EQ(dos.currentDirectory(3), real);  // every drive is the one file system
  free(real);
  EXPECT_EQ(dos.changeDirectory(dir / "missing"), DosResult::PathNotFound);
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  ASSERT_EQ(dos.changeDirectory(before), DosResult::Ok);
}

TEST(DosPaths, CopyReplacesTheTargetOrLeavesItWhole) {
  Dos dos;
  TestDir dir;
  // The length is given because the data starts with a zero byte, where a plain C string would
  // end. The 0x1A in the middle shows that a copy does not stop at the text end mark.
  dir.write("SRC.SLF", std::string("\x00\x01\xFF\x1A tail", 9));
  dir.write("SRC.BAK", "old backup");
  EXPECT_EQ(dos.copyFile(dir / "src.slf", dir / "src.bak"), DosResult::Ok);
  EXPECT_EQ(dir.read("SRC.BAK"), std::string("\x00\x01\xFF\x1A tail", 9));
  // Listing the names shows that no temporary file was left behind.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"SRC.BAK", "SRC.SLF"}));

  dir.makeDir("Into");
  // With a directory as the target, the copy goes inside it under the source's name.
  EXPECT_EQ(dos.copyFile(dir / "SRC.SLF", dir / "into"), DosResult::Ok);
  EXPECT_EQ(dir.read("Into/SRC.SLF"), dir.read("SRC.SLF"));

  // The target differs only in case and so resolves to the source.
  EXPECT_EQ(dos.copyFile(dir / "SRC.SLF", dir / "src.slf"),
            DosResult::AccessDenied);  // onto itself
  EXPECT_EQ(dos.copyFile(dir / "missing", dir / "x"), DosResult::FileNotFound);
  EXPECT_EQ(dos.copyFile(dir / "SRC.SLF", dir / "nodir/x"), DosResult::PathNotFound);
  EXPECT_FALSE(dir.has("x"));

  // A full disk during the copy keeps the old target and leaves no scraps.
  dir.write("FULL.BAK", "keep me");
  // Fails the copy step alone, so the other steps run as usual.
  dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Copy ? DosResult::DiskWriteError : DosResult::Ok;
  };
  EXPECT_EQ(dos.copyFile(dir / "SRC.SLF", dir / "FULL.BAK"), DosResult::DiskWriteError);
  EXPECT_EQ(dir.read("FULL.BAK"), "keep me");
}

TEST(DosPaths, EnvironmentAndVersion) {
  Dos dos;
  // The last argument lets setenv replace a value that is already set.
  setenv("DOS_TEST_VALUE", "C:\\COMMAND.COM", 1);
  EXPECT_EQ(dos.getEnv("DOS_TEST_VALUE"), "C:\\COMMAND.COM");
  unsetenv("DOS_TEST_VALUE");
  // An unset variable reads as an empty string, not as an error.
  EXPECT_EQ(dos.getEnv("DOS_TEST_VALUE"), "");
  EXPECT_EQ(dos.versionMajor(), 5);
  EXPECT_EQ(dos.versionMinor(), 0);
  EXPECT_FALSE(dos.programDirectory().empty());
  struct stat st;
  // Asks the host directly, so the check does not rest on the Dos functions under test.
  EXPECT_TRUE(stat(dos.programDirectory().c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

}  // namespace
