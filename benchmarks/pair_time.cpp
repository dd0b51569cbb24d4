// pair_time: times two commands in alternation, so both meet the same state of a shared
// machine and each round gives one ratio.
//   pair_time ROUNDS [--prep-a SH] [--prep-b SH] [--dir-a DIR] [--dir-b DIR] -- A ARGS... ::: B ARGS...
// One untimed warm-up of each, then ROUNDS rounds; the order within a round swaps every round
// (A B, B A, ...) so neither always runs second. --prep-a/--prep-b are shell commands of the
// benchmark itself, run untimed before each run of A or B; the commands themselves are started
// with no shell in between, in DIR (default: here), output thrown away. Prints one line a
// round, "a_ms b_ms"; exits 1 when a run fails.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Side {
  std::string prep;
  std::string dir = ".";
  std::vector<char*> argv;
};

int runShell(const std::string& command, const std::string& dir) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Milliseconds from fork to the end of the command; negative when it failed.
double timed(const Side& side) {
  if (!side.prep.empty() && runShell(side.prep, side.dir) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(side.dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execvp(side.argv[0], side.argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

int usage() {
  std::fprintf(stderr,
               "usage: pair_time ROUNDS [--prep-a SH] [--prep-b SH] [--dir-a DIR] [--dir-b DIR] -- "
               "A... ::: B...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const int rounds = std::atoi(argv[1]);
  Side a, b;
  int i = 2;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc) return usage();
    const std::string opt = argv[i];
    if (opt == "--prep-a") a.prep = argv[i + 1];
    else if (opt == "--prep-b") b.prep = argv[i + 1];
    else if (opt == "--dir-a") a.dir = argv[i + 1];
    else if (opt == "--dir-b") b.dir = argv[i + 1];
    else return usage();
  }
  Side* side = &a;
  for (++i; i < argc; ++i) {
    if (std::strcmp(argv[i], ":::") == 0 && side == &a) side = &b;
    else side->argv.push_back(argv[i]);
  }
  if (rounds < 1 || a.argv.empty() || b.argv.empty()) return usage();
  a.argv.push_back(nullptr);
  b.argv.push_back(nullptr);
  if (timed(a) < 0 || timed(b) < 0) {
    std::fprintf(stderr, "pair_time: the warm-up run failed\n");
    return 1;
  }
  for (int r = 0; r < rounds; ++r) {
    double ta, tb;
    if (r % 2 == 0) {
      ta = timed(a);
      tb = timed(b);
    } else {
      tb = timed(b);
      ta = timed(a);
    }
    if (ta < 0 || tb < 0) {
      std::fprintf(stderr, "pair_time: a run failed in round %d\n", r + 1);
      return 1;
    }
    std::printf("%.3f %.3f\n", ta, tb);
  }
  return 0;
}
