/*
 * Reads a whole input into memory under a size limit, and writes whole outputs through
 * ReplacingFile. Both entry points return false on failure and leave the reason in words in why.
 */
#include "platform/dos/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/replacing_file.h"

namespace {

// Up to limit + 1 bytes from `fd`, so that one byte too many tells the input is too large.
bool readUpTo(int fd, size_t limit, std::string& data, std::string& why) {
  data.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    data.append(buf, static_cast<size_t>(n));
    // Checked after each chunk, so exactly limit bytes pass, while a refused input may leave up to
    // 65536 bytes more than that in data.
    if (data.size() > limit) {
      why = "larger than " + std::to_string(limit) + " bytes";
      return false;
    }
  }
}

}  // namespace

bool readBoundedInput(const std::string& path, size_t limit, std::string& data, std::string& why) {
  if (path == "-") return readUpTo(STDIN_FILENO, limit, data, why);
  // Not blocking: opening a named pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  // Asked of the open descriptor, not the path, so the file checked is the file read.
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) why = std::strerror(errno);
  else if (S_ISDIR(st.st_mode)) why = std::strerror(EISDIR), ok = false;
  else if (!S_ISREG(st.st_mode)) why = "not a regular file", ok = false;
  else if (static_cast<uint64_t>(st.st_size) > limit)
    why = "larger than " + std::to_string(limit) + " bytes", ok = false;
  // The limit is counted again while reading, since a file can grow after fstat.
  if (ok) ok = readUpTo(fd, limit, data, why);
  ::close(fd);
  return ok;
}

bool replaceWholeFile(const std::string& path, std::string_view bytes, std::string& why) {
  Dos dos;
  ReplacingFile file(dos);
  // The chain stops at the first failure, so commit runs only after a complete write.
  if (file.create(path) && file.write(bytes) && file.commit()) return true;
  why = file.failure().empty() ? path + ": " + describe(file.result()) : file.failure();
  return false;
}
