/*
 * Checks directory listing and the picking window against real files in a scratch directory. Keys
 * are queued on the headless backend before pickFile is called, because pickFile reads keys in its
 * own loop and returns at the one that picks or escapes. Steps queued with backend.call run
 * between keys, while the window is still up, and carry what they see out in local variables.
 */
#include "platform/kit/file_picker.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/kit/kit_test_support.h"
#include "tests/support/scratch_dir.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

struct FilePickerTest : KitFixture {
  // Must stay declared before dir, whose initializer asks it for the path.
  testkit::ScratchDir scratch{"kitpick"};
  const std::string dir = scratch.path();
  FilePickerTest() {
    for (const char* f : {"b.txt", "A.TXT", "c.dbf", ".hidden.txt"})
      std::ofstream(dir + "/" + f) << "x";
    fs::create_directory(dir + "/SUB");
    // A directory that itself matches *.TXT, so the name alone cannot tell whether an entry is a
    // file.
    fs::create_directory(dir + "/adir.txt");
    std::ofstream(dir + "/SUB/inner.txt") << "y";
  }
  std::vector<std::string> names(const std::vector<FileEntry>& v) {
    std::vector<std::string> out;
    for (const FileEntry& e : v) out.push_back(e.directory ? e.name + "\\" : e.name);
    return out;
  }
};

// The order ignores case: adir.txt stands before SUB, though a byte compare would put 'S' (0x53)
// before 'a' (0x61). With 0x3F, ".." and SUB are listed although neither matches the mask, while
// c.dbf is left out.
TEST_F(FilePickerTest, ListsSortedWithDirectoriesFirst) {
  EXPECT_EQ(
      names(listDirectory(platform.dos, dir + "/*.TXT", 0x3F)),
      (std::vector<std::string>{"..\\", "adir.txt\\", "SUB\\", ".hidden.txt", "A.TXT", "b.txt"}));
  // Files only: no directories; without the hidden bit no dot files.
  EXPECT_EQ(names(listDirectory(platform.dos, dir + "/*.TXT", 0x27)),
            (std::vector<std::string>{".hidden.txt", "A.TXT", "b.txt"}));
  EXPECT_EQ(names(listDirectory(platform.dos, dir + "/*.TXT", 0x21)),
            (std::vector<std::string>{"A.TXT", "b.txt"}));
}

TEST_F(FilePickerTest, EnterPicksAFileWithItsDirectory) {
  bool escaped = false;
  // Files only are picked, but the directories come first, to go into: "..", "adir.txt/", "SUB/".
  backend.keys({keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});
  // Entries 0 to 2 are the directories and entry 3 is .hidden.txt, so four Downs from entry 0
  // reach A.TXT at entry 4.
  std::string got =
      pickFile(kit, dir + "/*.TXT", true, 10, 5, PickListColours::monochrome(), escaped);
  EXPECT_EQ(got, dir + "/A.TXT");
  EXPECT_FALSE(escaped);
}

TEST_F(FilePickerTest, EnterOnADirectoryListsIt) {
  // Starts true so that the check at the end proves pickFile clears it on a pick.
  bool escaped = true;
  // ".." is first, "adir.txt\" second, "SUB\" third.
  backend.keys({keys::Down, keys::Down, keys::Enter});
  std::string header;
  backend.call([&] { header = kit.top()->shape().header; });
  backend.keys({keys::Down, keys::Enter});
  std::string got =
      pickFile(kit, dir + "/*.TXT", false, 10, 5, PickListColours::monochrome(), escaped);
  EXPECT_EQ(header, " " + dir + "/SUB/*.TXT ");
  EXPECT_EQ(got, dir + "/SUB/inner.txt");
  EXPECT_FALSE(escaped);
  EXPECT_TRUE(platform.dos.exists(got));
}

TEST_F(FilePickerTest, DotDotClimbs) {
  bool escaped = true;
  // Into SUB, then ".." back up, then the first file (after 3 directories).
  backend.keys({keys::Down, keys::Down, keys::Enter, keys::Enter, keys::End, keys::Enter});
  std::string got =
      pickFile(kit, dir + "/*.TXT", false, 10, 5, PickListColours::monochrome(), escaped);
  // End lands on b.txt, the last in sort order. The path holds neither SUB nor "..", so climbing
  // cuts the last directory off instead of appending to the path.
  EXPECT_EQ(got, dir + "/b.txt");
}

TEST_F(FilePickerTest, EscAndNoMatchLeaveEscaped) {
  bool escaped = false;
  backend.key(keys::Esc);
  EXPECT_EQ(pickFile(kit, dir + "/*.TXT", true, 10, 5, {}, escaped), "");
  EXPECT_TRUE(escaped);
  escaped = false;
  // No file matches: the directories are still there to go into.
  backend.key(keys::Esc);
  EXPECT_EQ(pickFile(kit, dir + "/*.XYZ", true, 10, 5, {}, escaped), "");
  EXPECT_TRUE(escaped);
}

TEST_F(FilePickerTest, FilesOnlyStillGoesIntoDirectoriesAndShowsUtf8NamesAsCharacters) {
  std::ofstream(dir + "/SUB/M\xC3\x9CLLER.TXT") << "z";
  bool escaped = true;
  std::string shown;
  // "..", "adir.txt/", "SUB/": into SUB, where "..", inner.txt and the new file stand.
  backend.keys({keys::Down, keys::Down, keys::Enter});
  // The window's top row is 5, so "..", inner.txt and the new file stand on rows 6, 7 and 8; ten
  // columns hold the whole converted name.
  backend.call([&] { shown = screen().read(8, 12, 10); });
  backend.keys({keys::Down, keys::Down, keys::Enter});
  std::string got =
      pickFile(kit, dir + "/*.TXT", true, 10, 5, PickListColours::monochrome(), escaped);
  EXPECT_FALSE(escaped);
  EXPECT_EQ(shown, "M\x9ALLER.TXT");  // the CP437 letter, not its two UTF-8 bytes
  EXPECT_EQ(got, dir + "/SUB/M\xC3\x9CLLER.TXT");
  EXPECT_TRUE(platform.dos.exists(got));
}

TEST_F(FilePickerTest, WindowFromRowYToYPlusTenInOneColumn) {
  bool escaped = false;
  int top = 0, bottom = 0, left = 0;
  // Has to be read while pickFile waits for a key; afterwards the window is gone from the screen.
  backend.call([&] {
    top = kit.top()->top();
    bottom = kit.top()->bottom();
    left = kit.top()->left();
  });
  backend.key(keys::Esc);
  auto before = screen().snapshot();
  pickFile(kit, dir + "/*.*", false, 12, 4, {}, escaped);
  EXPECT_EQ(left, 12);
  EXPECT_EQ(top, 4);
  EXPECT_EQ(bottom, 14);
  EXPECT_EQ(screen().snapshot(), before);
}

TEST_F(FilePickerTest, EmptyMaskMeansEverythingHere) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  bool escaped = true;
  backend.keys({keys::End, keys::Enter});
  std::string got = pickFile(kit, "", true, 1, 1, {}, escaped);
  // Put back before the result is compared: the working directory belongs to the whole process,
  // and later tests would otherwise run in the scratch directory.
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(got, "c.dbf");
  EXPECT_FALSE(escaped);
}

}  // namespace
}  // namespace kit
