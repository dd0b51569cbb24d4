#pragma once
// What a DOS file step gives back. The values are the DOS codes themselves: messages and the
// programs' own exit codes print them as numbers.
#include <iosfwd>
#include <string>

enum class DosResult : int {
  Ok = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  NotEnoughMemory = 8,
  InvalidEnvironment = 10,
  InvalidFormat = 11,
  InvalidDrive = 15,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  DiskReadError = 100,   // read past the end of a file
  DiskWriteError = 101,  // disk full
  FileNotOpen = 103,
};

// The DOS code as a number, for a message or an exit code.
constexpr int dosCode(DosResult result) {
  return static_cast<int>(result);
}

// Words for a result, for messages ("No space left on device"): the host's own reason when the
// result came from the last host failure met on this thread, else the code's meaning; "" for Ok.
std::string describe(DosResult result);

// The number, as in a log line.
std::ostream& operator<<(std::ostream& out, DosResult result);
