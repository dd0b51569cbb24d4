#include "platform/dos/dos_result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host.h"
#include "platform/dos/dos_test_dir.h"

namespace {

// The numbers are DOS's own error codes (INT 21h) and the runtime's I/O errors: messages and
// exit codes print them, so none may move.
TEST(DosResult, ValuesAreTheDosCodes) {
  const struct {
    DosResult result;
    int code;
  } cases[] = {{DosResult::Ok, 0},
               {DosResult::FileNotFound, 2},
               {DosResult::PathNotFound, 3},
               {DosResult::TooManyOpenFiles, 4},
               {DosResult::AccessDenied, 5},
               {DosResult::InvalidHandle, 6},
               {DosResult::NotEnoughMemory, 8},
               {DosResult::InvalidEnvironment, 10},
               {DosResult::InvalidFormat, 11},
               {DosResult::InvalidDrive, 15},
               {DosResult::NotSameDevice, 17},
               {DosResult::NoMoreFiles, 18},
               {DosResult::DiskReadError, 100},
               {DosResult::DiskWriteError, 101},
               {DosResult::FileNotOpen, 103}};
  for (const auto& c : cases) {
    EXPECT_EQ(dosCode(c.result), c.code);
    std::ostringstream out;
    out << c.result;
    EXPECT_EQ(out.str(), std::to_string(c.code));
  }
}

// Without a host failure behind it (a step a test made fail), a result is told by its meaning.
TEST(DosResult, DescribeGivesTheMeaningOfAResult) {
  const struct {
    DosResult result;
    const char* words;
  } cases[] = {{DosResult::Ok, ""},
               {DosResult::FileNotFound, "No such file or directory"},
               {DosResult::PathNotFound, "No such directory"},
               {DosResult::TooManyOpenFiles, "Too many open files"},
               {DosResult::AccessDenied, "Permission denied"},
               {DosResult::InvalidHandle, "Bad file descriptor"},
               {DosResult::NotSameDevice, "Invalid cross-device link"},
               {DosResult::DiskReadError, "Input/output error"},
               {DosResult::DiskWriteError, "No space left on device"},
               {DosResult::FileNotOpen, "File not open"},
               {DosResult::InvalidDrive, "DOS error 15"},
               {DosResult::NoMoreFiles, "DOS error 18"}};
  dos_host::forgetErrno();
  for (const auto& c : cases) EXPECT_EQ(describe(c.result), c.words) << c.result;
}

// A result the host gave is told in the host's words, the reason a user can act on.
TEST(DosResult, DescribeGivesTheHostsReasonForItsFailure) {
  TestDir dir;
  Dos dos;
  dir.makeDir("Sub");
  DosFile f(dos);
  EXPECT_FALSE(f.create(dir / "SUB"));
  EXPECT_EQ(f.result(), DosResult::AccessDenied);
  EXPECT_EQ(describe(f.result()), std::strerror(EISDIR));
  // A step made to fail says what its result means, not an older failure's reason.
  dos.fault = [](DosOp, const std::string&) { return DosResult::AccessDenied; };
  EXPECT_FALSE(f.openRead(dir / "SUB"));
  EXPECT_EQ(describe(f.result()), "Permission denied");
}

}  // namespace
