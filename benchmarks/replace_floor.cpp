// replace_floor: the floor of an in-place conversion run, for ./bench. For every NAME.EXT in
// the current directory it does what a safe replace of the file needs and nothing else: open,
// lock, fstat, read the old bytes, create a scratch file (O_EXCL) with the old file's bits,
// write the new bytes, close, link the old file under a fresh scratch name, rename the new
// version onto the name, mark the old one as its backup (an extended attribute), rename it
// onto NAME.BAK, close. The new bytes are those of NEW-FILE (the converted form of the files,
// which are all alike), so it makes the same files as the converter it bounds.
//   replace_floor NEW-FILE EXT
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string readAll(const char* path) {
  std::string out;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fd);
  return out;
}

std::string freshName(const std::string& prefix, std::mt19937_64& random) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  uint64_t n = random();
  std::string name = prefix;
  for (int i = 0; i < 6; ++i, n /= 62) name += kLetters[n % 62];
  return name;
}

bool replaceOne(const std::string& name, const std::string& fresh, const std::string& pidPart,
                std::mt19937_64& random, std::string& report) {
  const std::string base = name.substr(0, name.rfind('.'));
  const std::string backup = base + ".BAK";
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &st) != 0) return close(fd), false;
  std::vector<char> old(static_cast<size_t>(st.st_size));
  if (pread(fd, old.data(), old.size(), 0) != static_cast<ssize_t>(old.size()))
    return close(fd), false;
  std::string scratch;
  int out = -1;
  while (out < 0) {
    scratch = freshName("./." + name + "~" + pidPart, random);
    out = open(scratch.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0 && errno != EEXIST) return close(fd), false;
  }
  const bool written = write(out, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size());
  if (close(out) != 0 || !written) return close(fd), false;
  std::string kept;
  do kept = freshName("./." + backup + "~" + pidPart, random);
  while (link(name.c_str(), kept.c_str()) != 0 && errno == EEXIST);
  if (rename(scratch.c_str(), name.c_str()) != 0 ||
      lsetxattr(kept.c_str(), "user.kovar.backup-of", name.data(), name.size(), 0) != 0 ||
      rename(kept.c_str(), backup.c_str()) != 0)
    return close(fd), false;
  close(fd);
  report += name + " converted to " + name + "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: replace_floor NEW-FILE EXT\n");
    return 2;
  }
  const std::string fresh = readAll(argv[1]);
  const std::string ext = std::string(".") + argv[2];
  std::vector<std::string> names;
  DIR* d = opendir(".");
  if (!d) return 1;
  while (const dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0 &&
        n[0] != '.')
      names.push_back(n);
  }
  closedir(d);
  std::mt19937_64 random{std::random_device{}()};
  const std::string pidPart = std::to_string(getpid()) + "-";
  std::string report;
  int failed = 0;
  for (const std::string& n : names)
    if (!replaceOne(n, fresh, pidPart, random, report)) ++failed;
  if (write(1, report.data(), report.size()) < 0) return 1;
  return failed == 0 ? 0 : 1;
}
