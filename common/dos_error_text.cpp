/*
 * Maps a numeric DOS result to a short lower-case phrase that can end a report line. A code
 * without a phrase of its own keeps its number in the text, so it can still be looked up.
 */
#include "common/dos_error_text.h"

#include "platform/dos/dos.h"

std::string dosErrorText(int dosResult) {
  switch (dosResult) {
    case dos_error::FileNotFound: return "no such file";
    case dos_error::PathNotFound: return "no such directory";
    case dos_error::TooManyOpenFiles: return "too many open files";
    case dos_error::AccessDenied: return "permission denied";
    case dos_error::InvalidHandle: return "invalid handle";
    case dos_error::InvalidDrive: return "no such drive";
    case dos_error::DiskReadError: return "read error";
    case dos_error::DiskWriteError: return "write error (disk full?)";
    case dos_error::FileNotOpen: return "file not open";
    default: return "error " + std::to_string(dosResult);
  }
}
