/*
 * Checks the wildcard matcher by itself with a table, then directory search against real files in
 * a scratch directory. The fixture fills that directory before each test, and its helper runs a
 * search from findFirst through findNext to the end, so tests compare whole lists of names. Those
 * lists rely on the order the search sorts into: "." and "..", then the rest by byte value,
 * capitals before small letters.
 */
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_dir.h"
#include "platform/dos/dos_wildcard.h"

namespace {

TEST(DosWildcard, MatchesAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "TEST?.TXT" takes "TEST.TXT" because the "?" stands right before the dot; in "T?ST.TXT" a
  // letter follows it, so it must use up a character. The last row would make a backtracking
  // matcher try a great many splits before failing on the final letter.
  const Case cases[] = {
      {"*.*", "README", true},  // names without a dot too
      {"*.*", "a.b.c", true},
      {"*.*", ".hidden", true},
      {"*", "anything.at.all", true},
      {"*.SLF", "screens.slf", true},  // case does not count
      {"*.slf", "SCREENS.SLF.BAK", false},
      {"*.SLF", "SLF", false},
      {"SCR*.SLF", "screens.slf", true},
      {"SCR*.SLF", "xscreens.slf", false},
      {"TEST?.TXT", "TEST1.TXT", true},
      {"TEST?.TXT", "TEST.TXT", true},  // a trailing ? may be no character
      {"TEST?.TXT", "TEST12.TXT", false},
      {"T?ST.TXT", "TST.TXT", false},  // inside the name it is exactly one
      {"?", "a", true},
      {"???", "ab", true},
      {"README.*", "README", true},
      {"README.*", "readme.txt", true},
      {"README.*", "README2", false},
      {"*.", "README", true},  // only names without a dot
      {"*.", "a.txt", false},
      {"DATA", "data", true},
      {"DATA", "data1", false},
      {".", ".", true},
      {".", "a", false},
      {"..", "..", true},
      {"a*b*c*d*e*f*g*h*z", "abcdefghabcdefghabcdefghabcdefghabcdefghabcdefghy", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

class DosSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("ALPHA.SLF", "12345");
    dir.write("beta.slf", "");
    dir.write("README", "r");
    dir.write(".hidden.slf", "h");
    dir.makeDir("SubDir");
    // Needs both the Hidden and the Directory bit, so a mask with just one of them must leave it
    // out.
    dir.makeDir(".git");
  }
  // Every name a search gives, in order.
  std::vector<std::string> all(const std::string& pattern, uint8_t mask,
                               DosResult* firstResult = nullptr) {
    std::vector<std::string> names;
    SearchRec rec;
    DosResult r = dos.findFirst(pattern, mask, rec);
    // Saved before the loop overwrites it with the result that ended the search.
    if (firstResult) *firstResult = r;
    while (r == DosResult::Ok) {
      names.push_back(rec.name);
      r = dos.findNext(rec);
    }
    // A search that started well must end with NoMoreFiles; one that failed at once still holds
    // its first code. A caller expecting another failure, such as FileNotFound, must therefore
    // pass firstResult.
    EXPECT_EQ(r,
              firstResult && *firstResult != DosResult::Ok ? *firstResult : DosResult::NoMoreFiles);
    return names;
  }
  using V = std::vector<std::string>;
  Dos dos;
  TestDir dir;
};

TEST_F(DosSearch, MaskAddsHiddenAndDirectoriesOrdinaryFilesAlwaysCome) {
  EXPECT_EQ(all(dir / "*.*", 0), (V{"ALPHA.SLF", "README", "beta.slf"}));
  // Archive is not one of the bits that hold an entry back, so this equals mask 0.
  EXPECT_EQ(all(dir / "*.*", dos_attr::Archive), (V{"ALPHA.SLF", "README", "beta.slf"}));
  EXPECT_EQ(all(dir / "*.*", dos_attr::Directory),
            (V{".", "..", "ALPHA.SLF", "README", "SubDir", "beta.slf"}));
  EXPECT_EQ(all(dir / "*.*", dos_attr::Hidden),
            (V{".hidden.slf", "ALPHA.SLF", "README", "beta.slf"}));
  EXPECT_EQ(all(dir / "*.*", dos_attr::AnyFile),
            (V{".", "..", ".git", ".hidden.slf", "ALPHA.SLF", "README", "SubDir", "beta.slf"}));
  EXPECT_EQ(all(dir / "*.slf", dos_attr::AnyFile), (V{".hidden.slf", "ALPHA.SLF", "beta.slf"}));
  // A name without wildcards matches in any case and comes back as spelled on disk.
  EXPECT_EQ(all("C:" + dir.path() + "\\SUBDIR", dos_attr::Directory), (V{"SubDir"}));
}

TEST_F(DosSearch, EntriesCarryAttributesAndSizes) {
  SearchRec rec;
  ASSERT_EQ(dos.findFirst(dir / "alpha.slf", dos_attr::AnyFile, rec), DosResult::Ok);
  EXPECT_EQ(rec.name, "ALPHA.SLF");
  EXPECT_EQ(rec.attr, dos_attr::Archive);
  EXPECT_EQ(rec.size, 5u);
  // The bits from 25 up count years from 1980, so 40 is 2020.
  EXPECT_GE(rec.time >> 25, 40u);  // a date after 2020
  EXPECT_EQ(dos.findNext(rec), DosResult::NoMoreFiles);
  // Asking again after the end is allowed: the emptied record gives the same code.
  EXPECT_EQ(dos.findNext(rec), DosResult::NoMoreFiles);

  ASSERT_EQ(dos.findFirst(dir / "SubDir/*.*", dos_attr::Directory, rec), DosResult::Ok);
  EXPECT_EQ(rec.name, ".");
  EXPECT_EQ(rec.attr, dos_attr::Directory);
  ASSERT_EQ(dos.findNext(rec), DosResult::Ok);
  EXPECT_EQ(rec.name, "..");
  EXPECT_EQ(dos.findNext(rec), DosResult::NoMoreFiles);
}

TEST_F(DosSearch, ErrorCodes) {
  DosResult first = DosResult::Ok;
  EXPECT_EQ(all(dir / "*.XYZ", dos_attr::AnyFile, &first), V{});
  EXPECT_EQ(first, DosResult::NoMoreFiles);
  EXPECT_EQ(all(dir / "MISSING.TXT", dos_attr::AnyFile, &first), V{});
  EXPECT_EQ(first, DosResult::FileNotFound);
  EXPECT_EQ(all(dir / "nodir/*.*", dos_attr::AnyFile, &first), V{});
  EXPECT_EQ(first, DosResult::PathNotFound);
  // README is a file, so it cannot be searched as a directory.
  EXPECT_EQ(all(dir / "README/*.*", dos_attr::AnyFile, &first), V{});
  EXPECT_EQ(first, DosResult::PathNotFound);
  // Nothing follows the last slash, and an empty name pattern is refused.
  EXPECT_EQ(all(dir.path() + "/", dos_attr::AnyFile, &first), V{});
  EXPECT_EQ(first, DosResult::PathNotFound);
}

// The names alone: what a search with every attribute bit finds, less "." and "..", with the
// same result codes.
TEST_F(DosSearch, NamesAloneAreWhatASearchForEveryEntryFinds) {
  const char* patterns[] = {"*.*",         "*.slf",     "alpha.slf", "*.XYZ",
                            "MISSING.TXT", "nodir/*.*", "README/*.*"};
  for (const char* pattern : patterns) {
    SCOPED_TRACE(pattern);
    DosResult first = DosResult::Ok;
    V expected = all(dir / pattern, dos_attr::AnyFile, &first);
    std::erase_if(expected, [](const std::string& n) { return n == "." || n == ".."; });
    // Filled beforehand to show that findNames empties the list even when it fails.
    V names{"stale"};
    EXPECT_EQ(dos.findNames(dir / pattern, names), first);
    EXPECT_EQ(names, expected);
  }
}

TEST_F(DosSearch, RootHasNoDotEntries) {
  // Without the Directory bit the mask alone would drop the dot entries, and the test would prove
  // nothing.
  std::vector<std::string> names = all("C:\\*.*", dos_attr::Directory);
  EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
  // Shows that the root really was listed, since an empty list would pass both counts.
  EXPECT_NE(std::find(names.begin(), names.end(), "tmp"), names.end());
}

}  // namespace
