#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "tests/support/scratch_dir.h"

namespace {

class KeptNamesTest : public ::testing::Test {
 protected:
  void SetUp() override { dos.keepDirectoryNames(true); }
  std::string at(const std::string& name) const { return scratch.file(name); }
  // Bypasses dos, so the kept names learn of the file only if their directory has not been read
  // yet.
  void makeOutside(const std::string& name) { scratch.write(name, "x"); }

  testkit::ScratchDir scratch{"keptnames"};
  // Must stay declared after scratch, which initialises it.
  const std::string dir = scratch.path();
  Dos dos;
};

TEST_F(KeptNamesTest, NamesFollowTheObjectsOwnChanges) {
  makeOutside("old.slf");
  EXPECT_TRUE(dos.exists(at("OLD.SLF")));  // reads the directory once
  {
    DosFile f(dos);
    ASSERT_TRUE(f.create(at("NEW.SLF")));
  }
  EXPECT_TRUE(dos.exists(at("new.slf")));
  ASSERT_EQ(dos.renameFile(at("new.slf"), at("Moved.Slf")), DosResult::Ok);
  EXPECT_FALSE(dos.exists(at("NEW.SLF")));
  EXPECT_EQ(dos.hostPath(at("MOVED.SLF")), at("Moved.Slf"));
  ASSERT_EQ(dos.copyFile(at("OLD.SLF"), at("Copy.BAK")), DosResult::Ok);
  EXPECT_EQ(dos.hostPath(at("COPY.bak")), at("Copy.BAK"));
  ASSERT_EQ(dos.deleteFile(at("MOVED.SLF")), DosResult::Ok);
  EXPECT_FALSE(dos.exists(at("moved.slf")));
  ASSERT_EQ(dos.makeDirectory(at("Sub")), DosResult::Ok);
  EXPECT_EQ(dos.hostPath(at("SUB")), at("Sub"));
}

TEST_F(KeptNamesTest, SeveralSpellingsGiveTheFirstInByteOrder) {
  makeOutside("b.txt");
  makeOutside("B.txt");
  EXPECT_EQ(dos.hostPath(at("B.TXT")), at("B.txt"));
  ASSERT_EQ(dos.deleteFile(at("B.txt")), DosResult::Ok);
  EXPECT_EQ(dos.hostPath(at("B.TXT")), at("b.txt"));
}

TEST_F(KeptNamesTest, TheExactSpellingComesFirst) {
  makeOutside("a.txt");
  makeOutside("A.TXT");
  EXPECT_FALSE(dos.exists(at("NONE.TXT")));  // the directory is read now
  EXPECT_EQ(dos.hostPath(at("a.txt")), at("a.txt"));
  EXPECT_EQ(dos.hostPath(at("A.TXT")), at("A.TXT"));
  EXPECT_EQ(dos.hostPath(at("A.txt")), at("A.TXT"));
}

TEST_F(KeptNamesTest, ARenamedDirectoryIsFollowed) {
  ASSERT_EQ(dos.makeDirectory(at("Sub")), DosResult::Ok);
  makeOutside("Sub/x.txt");
  EXPECT_FALSE(dos.exists(at("SUB/NONE.TXT")));  // both directories are read now
  EXPECT_TRUE(dos.exists(at("SUB/X.TXT")));
  ASSERT_EQ(dos.renameFile(at("Sub"), at("Other")), DosResult::Ok);
  EXPECT_FALSE(dos.exists(at("SUB/X.TXT")));
  EXPECT_TRUE(dos.exists(at("OTHER/X.TXT")));
  ASSERT_EQ(dos.makeDirectory(at("Sub")), DosResult::Ok);
  EXPECT_FALSE(dos.exists(at("SUB/X.TXT")));
}

// A name given as it stands in the current directory is answered from memory the second time
// it is asked; after each change this object makes, the answer is the directory's own, as a
// Dos that keeps no names finds it.
TEST_F(KeptNamesTest, ANameAskedAgainAfterAChangeIsAnsweredAfresh) {
  testkit::CurrentDir in(dir);
  makeOutside("old.slf");
  Dos looking;  // keeps no names: looks at the directory every time
  const std::vector<std::string> asked = {"OLD.SLF",  "NEW.SLF", "new.slf",   "MOVED.SLF",
                                          "COPY.BAK", "SUB",     "SUB/X.TXT", "X.TXT"};
  auto askAll = [&](const std::string& after) {
    for (int round = 0; round < 2; ++round)
      for (const std::string& name : asked)
        EXPECT_EQ(dos.hostPath(name), looking.hostPath(name)) << name << " after " << after;
  };
  askAll("nothing");
  {
    DosFile f(dos);
    ASSERT_TRUE(f.create("New.Slf"));
  }
  askAll("a create");
  ASSERT_EQ(dos.renameFile("NEW.SLF", "Moved.Slf"), DosResult::Ok);
  askAll("a rename");
  ASSERT_EQ(dos.copyFile("OLD.SLF", "Copy.Bak"), DosResult::Ok);
  askAll("a copy");
  ASSERT_EQ(dos.deleteFile("MOVED.SLF"), DosResult::Ok);
  askAll("a delete");
  ASSERT_EQ(dos.makeDirectory("Sub"), DosResult::Ok);
  makeOutside("Sub/x.txt");
  askAll("a new directory");
  ASSERT_EQ(dos.changeDirectory("SUB"), DosResult::Ok);  // the process's own: both are in Sub now
  askAll("a change of directory");
}

TEST_F(KeptNamesTest, OtherProgramsChangesAreSeenOnlyWhenNotKept) {
  EXPECT_FALSE(dos.exists(at("LATE.TXT")));  // the directory is read now
  makeOutside("late.txt");
  EXPECT_FALSE(dos.exists(at("LATE.TXT")));  // kept: not seen, as documented
  dos.keepDirectoryNames(false);
  EXPECT_TRUE(dos.exists(at("LATE.TXT")));
}

}  // namespace

namespace {

// A search for one name, as a reader's existence test makes it, finds every spelling of the
// name from the kept names, as a directory read would.
TEST_F(KeptNamesTest, ASearchForOneNameFindsItsSpellings) {
  makeOutside("Cust.Set");
  makeOutside("CUST.SET");
  makeOutside("other.set");
  for (bool kept : {false, true}) {
    dos.keepDirectoryNames(kept);
    SearchRec rec;
    std::vector<std::string> found;
    for (DosResult r = dos.findFirst(at("cust.set"), dos_attr::AnyFile, rec); r == DosResult::Ok;
         r = dos.findNext(rec))
      found.push_back(rec.name);
    EXPECT_EQ(found, (std::vector<std::string>{"CUST.SET", "Cust.Set"})) << kept;
    EXPECT_EQ(dos.findFirst(at("none.set"), dos_attr::AnyFile, rec), DosResult::FileNotFound)
        << kept;
  }
}

}  // namespace
