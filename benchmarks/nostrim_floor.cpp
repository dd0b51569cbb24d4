// nostrim_floor: the floor of nostrim's job, for ./bench. Reads the list DBFTMP.TMP, and for
// each table on it: open, read the 32-byte header, read the field descriptors, close; then the
// field lines (as nostrim writes them) in one write to a scratch file, flushed to disk and
// renamed onto OUTPUT. dBASE III headers only (the ones the benchmark makes).
//   nostrim_floor OUTPUT
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string padRight(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

bool listOne(const std::string& name, std::string& out) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char head[32];
  if (read(fd, head, sizeof head) != sizeof head) return close(fd), false;
  const size_t length = head[8] | (head[9] << 8);
  std::string rest(length > 32 ? length - 32 : 0, '\0');
  const ssize_t got = read(fd, rest.data(), rest.size());
  close(fd);
  if (got < 0) return false;
  std::string alias = name.substr(0, name.rfind('.'));
  for (char& c : alias) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (size_t at = 0; at + 32 <= static_cast<size_t>(got) && rest[at] != '\r'; at += 32) {
    const char* d = rest.data() + at;
    const std::string field(d, strnlen(d, 10));
    out += " " + padRight(alias + "->" + field, 10) + " " + d[11] + " " +
           padRight(std::to_string(static_cast<unsigned char>(d[16])), 3) + " " +
           padRight(std::to_string(static_cast<unsigned char>(d[17])), 3) + "\r\n";
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nostrim_floor OUTPUT\n");
    return 2;
  }
  std::string list;
  {
    const int fd = open("DBFTMP.TMP", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) list.append(buf, static_cast<size_t>(n));
    close(fd);
  }
  std::string out;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find('\n', at);
    if (end == std::string::npos) end = list.size();
    std::string name;
    for (size_t i = at; i < end; ++i)
      if (list[i] != ' ' && list[i] != '\r') name += list[i];
    at = end + 1;
    if (name.empty()) continue;
    if (name.find('.') == std::string::npos) name += ".DBF";
    listOne(name, out);
  }
  const std::string scratch = std::string(".") + argv[1] + "~" + std::to_string(getpid());
  const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return 1;
  const bool ok =
      write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size()) && fsync(fd) == 0;
  if (close(fd) != 0 || !ok || rename(scratch.c_str(), argv[1]) != 0) {
    unlink(scratch.c_str());
    return 1;
  }
  return 0;
}
