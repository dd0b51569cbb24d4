/*
 * Runs the whole converter on small setup files in a scratch directory and checks three things:
 * the report text, the exit code and the bytes left on disk. The helpers build version 1 and
 * version 2 files byte by byte, and the fixture writes them, runs the converter with its report
 * going to a string, and reads the results back. Failures are brought about through the fault hook
 * of the platform's Dos object, which can make a chosen operation on a chosen path fail.
 */
#include "setupconv/balimor.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A version 1 file: short form (767), long form (834) or long form with the author tail.
Bytes v1File(size_t size, std::string_view author = "", uint8_t preset = 9) {
  // Zero bytes make each string not set below an empty one, since strings are a length byte
  // followed by their characters. The first two bytes read as 0x001E, which is not the version 2
  // mark.
  Bytes b(size, 0);
  b[0] = 0x1E;  // colours 1
  b[40] = 2;    // memoStyle
  b[417] = 6;   // editorCommand "ED.EXE"
  std::string ed = "ED.EXE";
  std::copy(ed.begin(), ed.end(), b.begin() + 418);
  b[660] = 4;  // dbfNames 1 "CUST"
  std::string cust = "CUST";
  std::copy(cust.begin(), cust.end(), b.begin() + 661);
  // These offsets exist only in the long form; on a 767-byte vector the writes would run past its
  // end.
  if (size >= 834) {
    b[767] = preset;
    b[768] = 43;
    b[769] = 3;  // dosMajor, never taken
  }
  if (!author.empty()) {
    // One length byte and room for 20 characters; a longer author would overrun the tail.
    Bytes tail(21, 0);
    tail[0] = static_cast<uint8_t>(author.size());
    std::copy(author.begin(), author.end(), tail.begin() + 1);
    // Puts the tail at offset 834 whatever size was asked for, so the file comes to 834 + 21 = 855
    // bytes.
    b.resize(834, 0);
    b.insert(b.end(), tail.begin(), tail.end());
  }
  return b;
}

Bytes v2File() {
  Bytes b(1019, 0);
  b[0] = 0xEE;
  b[1] = 0xFF;
  b[2] = 200;
  b[5] = 0x77;
  return b;
}

// Members are built in the order they are declared, and that order matters: the current directory
// and dir take their path from scratch, and platform is built on backend. A test gets a fresh set
// of them, so a fault set in one test does not reach another.
class BalimorRun : public ::testing::Test {
 protected:
  testkit::ScratchDir scratch{"balimor"};
  testkit::CurrentDir here{scratch.path()};  // ALL works on the current directory
  const std::string dir = scratch.path();
  void write(const std::string& name, const Bytes& b) { scratch.write(name, b); }
  // Reads through the standard library and not through the platform's Dos object, so a fault set
  // there does not disturb the check. A missing file gives an empty vector.
  Bytes read(const std::string& name) {
    std::ifstream in(std::filesystem::path(dir) / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) {
    return std::filesystem::exists(std::filesystem::path(dir) / name);
  }
  // The report; the exit code is checked against `code` (1: a file not converted).
  std::string run(std::vector<std::string> args, int code = 0) {
    std::ostringstream out;
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
    // string cannot do, and the report is still wanted after a wrong exit code.
    EXPECT_EQ(runBalimorTo(platform, args, out), code) << (args.empty() ? "" : args[0]);
    return out.str();
  }
  // Reads a string stored as a length byte and its characters: with 6 at offset 421, the text is
  // bytes 422 to 427.
  static std::string field(const Bytes& b, size_t at) {
    return std::string(b.begin() + static_cast<long>(at) + 1,
                       b.begin() + static_cast<long>(at) + 1 + b[at]);
  }

  HeadlessBackend backend;
  Platform platform{backend};
};

// The count line comes before the report line of an in-place conversion. It appears in these
// reports because the converter copies it to any stream other than standard output.
const std::string kCopied = "        1 file(s) copied\n";

TEST_F(BalimorRun, UsageWithoutParameters) {
  EXPECT_EQ(run({}),
            "BALIMOR version 1 .SET to version 2 .SET file converter program\n\n"
            "BALIMOR  <old .SET file> <new .SET file>\n    or\nBALIMOR  ALL\n\n"
            "Note: if you do not specify new .SET name, old .SET\n"
            "      is copied to .BAK file and then overwritten\n\n");
}

TEST_F(BalimorRun, InPlaceWithTheExtensionSupplied) {
  const Bytes original = v1File(834, "SMITH");
  write("MYSETUP.SET", original);
  // The missing extension is added before the new name is taken from the old one, so the report
  // shows it on both sides.
  EXPECT_EQ(run({"MYSETUP"}), kCopied + "MYSETUP.SET converted to MYSETUP.SET\n");
  EXPECT_EQ(read("MYSETUP.BAK"), original);
  Bytes converted = read("MYSETUP.SET");
  ASSERT_EQ(converted.size(), 1019u);
  EXPECT_EQ(converted[0], 0xEE);
  EXPECT_EQ(converted[1], 0xFF);
  EXPECT_EQ(converted[2], 200);
  // Fields up to the first ten DBF names move by the four bytes of the new header: 0 to 4, 40 to
  // 44, 417 to 421, 660 to 664.
  EXPECT_EQ(converted[4], 0x1E);
  EXPECT_EQ(converted[44], 2);
  EXPECT_EQ(field(converted, 421), "ED.EXE");
  EXPECT_EQ(field(converted, 664), "CUST");
  // Names 11 to 20 are new in version 2 and must be empty. Each takes 9 bytes, so their length
  // bytes stand at 754, 763 and so on to 835.
  for (int n = 11; n <= 20; ++n) EXPECT_EQ(converted[754 + 9 * (n - 11)], 0) << n;
  // From here the shift is 94 bytes, the header's 4 plus 10 names of 9: 767 goes to 861 and 768 to
  // 862.
  EXPECT_EQ(converted[861], 9);
  EXPECT_EQ(converted[862], 43);
  EXPECT_EQ(converted[863], 5);
  EXPECT_EQ(field(converted, 870), "SMITH");
  // The author field takes 21 bytes from 870 to 890, so the last 128 bytes start at 891, right
  // behind it.
  EXPECT_EQ(std::count(converted.end() - 128, converted.end(), 0), 128);
}

TEST_F(BalimorRun, TwoNamesReplaceTheNewFileWithoutBackup) {
  const Bytes original = v1File(767);
  write("OLD.SET", original);
  write("NEW.SET", Bytes(50, 'x'));
  // No count line here, since nothing is copied to a backup. What NEW.SET held before is not
  // looked at, so 50 bytes that are no setup file do not stop the run.
  EXPECT_EQ(run({"OLD.SET", "NEW"}), "OLD.SET converted to NEW.SET\n");
  EXPECT_EQ(read("OLD.SET"), original);
  EXPECT_EQ(read("NEW.SET").size(), 1019u);
  EXPECT_FALSE(exists("NEW.BAK"));
  EXPECT_FALSE(exists("OLD.BAK"));
  // Short form: what it lacks gets the defaults.
  Bytes converted = read("NEW.SET");
  EXPECT_EQ(converted[861], 4);
  EXPECT_EQ(converted[862], 25);
  EXPECT_EQ(converted[866], 8);
  EXPECT_EQ(converted[868], 16);
  EXPECT_EQ(converted[870], 0);
}

TEST_F(BalimorRun, NewNameThatIsTheOldFileGetsTheBackup) {
  const Bytes original = v1File(834);
  write("SAME.SET", original);
  // Both names lead to the same host file, so the run turns to in-place mode although two were
  // given. The report keeps the new name as typed, while the backup is named after the old one.
  EXPECT_EQ(run({"SAME.SET", "same"}), kCopied + "SAME.SET converted to same.SET\n");
  EXPECT_EQ(read("SAME.BAK"), original);
  EXPECT_EQ(read("SAME.SET").size(), 1019u);
}

TEST_F(BalimorRun, AllConvertsVersion1FilesOnly) {
  write("ONE.SET", v1File(834));
  write("TWO.SET", v2File());
  write("NOTES.TXT", Bytes(900, 1));
  // A version 2 file gets no report line and does not count as a failure, so the exit code stays
  // 0.
  EXPECT_EQ(run({"all"}), kCopied + "ONE.SET converted to ONE.SET\n");
  EXPECT_EQ(read("TWO.SET"), v2File());
  EXPECT_FALSE(exists("TWO.BAK"));
  EXPECT_TRUE(exists("ONE.BAK"));
  // ONE.SET is version 2 by now, and a second argument has no effect with ALL.
  EXPECT_EQ(run({"ALL", "IGNORED.SET"}), "None to convert\n");
}

TEST_F(BalimorRun, ReportLinesForBadNames) {
  write("OLD.SET", v1File(767));
  struct Case {
    std::vector<std::string> args;
    std::string report;
  } cases[] = {
      {{"OLD.TXT"}, "Invalid file extension: .TXT - should be SET\n"},
      {{"old.txt"}, "Invalid file extension: .TXT - should be SET\n"},
      {{"OLD.SET", "NEW.TXT"}, "Invalid file extension: .TXT - should be SET\n"},
      {{"NONE"}, "Setup file: NONE.SET not found\nNone to convert\n"},
      {{"NONE.SET", "OUT.SET"}, "Setup file: NONE.SET not found\nNone to convert\n"},
  };
  // A wrong extension ends the run at once, without the closing "None to convert"; a missing file
  // lets it go on to that line. Both names are checked before any file is opened, so a good old
  // name beside a bad new one converts nothing.
  for (const Case& c : cases) EXPECT_EQ(run(c.args, 1), c.report) << c.args[0];
  EXPECT_EQ(read("OLD.SET"), v1File(767));
  EXPECT_FALSE(exists("NEW.TXT"));
  EXPECT_FALSE(exists("OUT.SET"));
}

TEST_F(BalimorRun, AllFindsLowerCaseNames) {
  write("low.set", v1File(767));
  // The report keeps the name's case as found on disk, and the backup joins that name to an
  // upper-case .BAK.
  EXPECT_EQ(run({"ALL"}), kCopied + "low.set converted to low.set\n");
  EXPECT_TRUE(exists("low.BAK"));
  EXPECT_EQ(read("low.set").size(), 1019u);
}

TEST_F(BalimorRun, EmptyDirectoryAndSecondRun) {
  EXPECT_EQ(run({"ALL"}), "None to convert\n");
  write("S.SET", v1File(834));
  EXPECT_EQ(run({"S"}), kCopied + "S.SET converted to S.SET\n");
  const Bytes once = read("S.SET");
  // The second run stops at the version mark, before any backup step, so the backup of the first
  // run is not replaced by a version 2 file.
  EXPECT_EQ(run({"S"}), "None to convert\n");
  EXPECT_EQ(read("S.SET"), once);
}

TEST_F(BalimorRun, NamesWithSpacesAndDirectories) {
  write("SUB/MY.SET", v1File(767));
  // Spaces are taken out of the whole parameter, so this is SUB\MY before the extension is added.
  EXPECT_EQ(run({"SUB\\ M Y"}), kCopied + "SUB\\MY.SET converted to SUB\\MY.SET\n");
  EXPECT_TRUE(exists("SUB/MY.BAK"));
  EXPECT_EQ(read("SUB/MY.BAK"), v1File(767));
}

TEST_F(BalimorRun, DriveRelativeNameKeepsItsBackupBesideTheFile) {
  // "C:NAME" is a file of the current directory, and so is its backup.
  write("BDRIVE.SET", v1File(767));
  EXPECT_EQ(run({"C:BDRIVE"}), kCopied + "C:BDRIVE.SET converted to C:BDRIVE.SET\n");
  // No separator is put after the colon: C:\BDRIVE.BAK would mean the root of the drive.
  EXPECT_TRUE(exists("BDRIVE.BAK"));
  EXPECT_EQ(read("BDRIVE.BAK"), v1File(767));
  EXPECT_EQ(read("BDRIVE.SET").size(), 1019u);
}

TEST_F(BalimorRun, TooShortFileIsLeftAlone) {
  write("TINY.SET", Bytes(700, 3));
  // 700 is below the 767 bytes of the short form. The file is refused before it counts as one to
  // convert, hence the closing line.
  EXPECT_EQ(run({"TINY"}, 1),
            "Setup file: TINY.SET is too short to be a setup file - not converted\n"
            "None to convert\n");
  EXPECT_EQ(read("TINY.SET"), Bytes(700, 3));
  EXPECT_FALSE(exists("TINY.BAK"));
  write("TWO.SET", Bytes(3, 1));  // not even the four bytes of a version mark
  // Under four bytes there is no version to read: the file gets no line of its own, yet the exit
  // code is 1.
  EXPECT_EQ(run({"TWO"}, 1), "None to convert\n");
}

TEST_F(BalimorRun, FailedBackupKeepsTheFile) {
  const Bytes original = v1File(834);
  write("A.SET", original);
  write("B.SET", v1File(767));
  // Fails the link step for A.SET alone; Ok lets other operations go ahead, so B.SET shows that
  // the run carries on after a failure.
  platform.dos.fault = [](DosOp op, const std::string& path) {
    return op == DosOp::Link && path.ends_with("A.SET") ? DosResult::DiskWriteError : DosResult::Ok;
  };
  const std::string report = run({"ALL"}, 1);
  // The reason keeps the name A.BAK because only the name of the file being written is cut from
  // it.
  EXPECT_NE(report.find("        0 file(s) copied\n"
                        "Setup file: A.SET could not be written - A.BAK: No space left on device - "
                        "A.SET is unchanged\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("B.SET converted to B.SET\n"), std::string::npos);
  EXPECT_EQ(report.find("None to convert"), std::string::npos);
  EXPECT_EQ(read("A.SET"), original);
  EXPECT_FALSE(exists("A.BAK"));
  EXPECT_EQ(read("B.SET").size(), 1019u);
}

// A backup name that cannot take a file: nothing is copied into it, nothing converted.
TEST_F(BalimorRun, ABackupNameThatIsADirectoryIsNamedAndNothingChanges) {
  const Bytes original = v1File(767);
  write("A.SET", original);
  std::filesystem::create_directory(dir + "/A.BAK");
  // The backup name is checked before anything is written and before the file counts as one to
  // convert, so there is no count line and the closing line does appear.
  EXPECT_EQ(run({"A"}, 1),
            "Setup file: A.SET not converted - A.BAK is a directory\nNone to convert\n");
  EXPECT_EQ(read("A.SET"), original);
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/A.BAK"));
}

TEST_F(BalimorRun, FailedWriteLeavesTheFileAndSaysWhy) {
  write("A.SET", v1File(834));
  // Any write fails here, whatever the path, so the new version cannot be completed and must not
  // take the place of A.SET.
  platform.dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Write ? DosResult::DiskWriteError : DosResult::Ok;
  };
  // The file needed converting, so the run does not end with "None to convert" (as in
  // quendir).
  EXPECT_EQ(
      run({"A"}, 1),
      "        0 file(s) copied\n"
      "Setup file: A.SET could not be written - No space left on device - A.SET is unchanged\n");
  EXPECT_EQ(read("A.SET"), v1File(834));
  EXPECT_FALSE(exists("A.BAK"));
}

TEST_F(BalimorRun, EachFileOfARunStartsFromTheDefaults) {
  write("LONG.SET", v1File(834, "ZED", 9));
  write("SHORT.SET", v1File(767));
  // Both files go through one Conversion and share its Layout, so values left over from LONG.SET,
  // such as 9, 43 or ZED, would show up in SHORT.SET if they were not reset between files.
  run({"ALL"});
  Bytes shortOne = read("SHORT.SET");
  ASSERT_EQ(shortOne.size(), 1019u);
  EXPECT_EQ(shortOne[861], 4);
  EXPECT_EQ(shortOne[862], 25);
  EXPECT_EQ(shortOne[870], 0);
  Bytes longOne = read("LONG.SET");
  EXPECT_EQ(longOne[861], 9);
  EXPECT_EQ(field(longOne, 870), "ZED");
}

// A file that cannot be read is named with the reason, alone and in ALL; the run says it
// failed.
TEST_F(BalimorRun, UnreadableFileIsNamedWithTheReason) {
  write("SECRET.SET", v1File(767));
  write("OPEN.SET", v1File(767));
  platform.dos.fault = [](DosOp op, const std::string& host) {
    return op == DosOp::Open && host.ends_with("SECRET.SET") ? DosResult::AccessDenied
                                                             : DosResult::Ok;
  };
  // Unlike a file that is too short, an unreadable one counts as one to convert, so "None to
  // convert" does not follow.
  EXPECT_EQ(run({"SECRET"}, 1),
            "Setup file: SECRET.SET cannot be read - Permission denied - not converted\n");
  // OPEN.SET is still converted, but one failure is enough for exit code 1.
  const std::string all = run({"ALL"}, 1);
  EXPECT_NE(all.find("Setup file: SECRET.SET cannot be read - Permission denied - not converted\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("OPEN.SET converted to OPEN.SET\n"), std::string::npos) << all;
  EXPECT_EQ(all.find("None to convert"), std::string::npos) << all;
  platform.dos.fault = nullptr;
  EXPECT_EQ(read("SECRET.SET"), v1File(767));
}

}  // namespace
