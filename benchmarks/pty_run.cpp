// pty_run: runs a program on a fresh 80x25 pseudo-terminal and waits for it to end, so that a
// full-screen program and a filter can be timed started the same way.
//   pty_run [--after TEXT --keys BYTES] [--until TEXT] [--stdout FILE] [--watch FILE] -- PROGRAM ARGS...
// --keys are written to the terminal once TEXT has appeared in its output (C escapes \e \r \n
// \\ are understood); --stdout sends the program's standard output to FILE instead of the
// terminal. What the program draws is read and thrown away; a device-attributes query is
// answered as a VT100-class terminal answers it. At the end one line on standard
// error gives the milliseconds from the start to the program's end and, with --watch, to the
// moment FILE (in the current directory) was last written whole or renamed into place:
// "pty_run: exit_ms=12.3 file_ms=10.1 rss_kb=3100" (rss_kb: the program's peak memory). With --until, the program is killed once TEXT has
// appeared in its output, and the line gives that moment too ("until_ms=8.2"); the exit
// status is then 0.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string unescape(const char* s) {
  std::string out;
  for (; *s; ++s) {
    if (*s != '\\' || !s[1]) {
      out += *s;
      continue;
    }
    switch (*++s) {
      case 'e': out += '\x1b'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: out += *s; break;
    }
  }
  return out;
}

int usage() {
  std::fprintf(stderr,
               "usage: pty_run [--after TEXT --keys BYTES] [--stdout FILE] -- PROGRAM ARGS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string after, keys, until;
  const char* stdoutFile = nullptr;
  std::string watched;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return usage();
    if (a == "--after") after = argv[++i];
    else if (a == "--keys") keys = unescape(argv[++i]);
    else if (a == "--stdout") stdoutFile = argv[++i];
    else if (a == "--watch") watched = argv[++i];
    else if (a == "--until") until = argv[++i];
    else return usage();
  }
  if (i >= argc) return usage();

  const auto start = std::chrono::steady_clock::now();
  auto msSinceStart = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  const int watch = watched.empty() ? -1 : inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch >= 0) inotify_add_watch(watch, ".", IN_CLOSE_WRITE | IN_MOVED_TO);
  double fileMs = -1;
  auto readWatch = [&] {
    alignas(struct inotify_event) char events[4096];
    ssize_t n;
    while ((n = read(watch, events, sizeof events)) > 0) {
      for (char* e = events; e < events + n;) {
        const auto* ev = reinterpret_cast<const struct inotify_event*>(e);
        if (ev->len > 0 && watched == ev->name) fileMs = msSinceStart();
        e += sizeof(struct inotify_event) + ev->len;
      }
    }
  };

  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("pty_run: no pseudo-terminal");
    return 2;
  }
  const std::string slaveName = ptsname(master);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("pty_run: fork");
    return 2;
  }
  if (child == 0) {
    setsid();
    const int slave = open(slaveName.c_str(), O_RDWR);
    if (slave < 0) _exit(127);
    ioctl(slave, TIOCSCTTY, 0);
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(slave, TIOCSWINSZ, &ws);
    dup2(slave, 0);
    dup2(slave, 2);
    int out = slave;
    if (stdoutFile) {
      out = open(stdoutFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0) _exit(127);
    }
    dup2(out, 1);
    close(master);
    if (slave > 2) close(slave);
    if (out > 2 && out != slave) close(out);
    execvp(argv[i], argv + i);
    _exit(127);
  }

  // Read what the program draws until it closes the terminal; answer with the keys once, and
  // answer a device-attributes query as a terminal does (a program may wait for the answer).
  std::string seen;
  std::string tail;  // the last bytes read, so a query split over two reads is seen
  bool sent = keys.empty();
  std::string untilSeen;
  double untilMs = -1;
  size_t keysWritten = 0;  // keys go in pieces as the terminal takes them: a long script
                           // written at once would wait on a program waiting to draw
  const int flags = fcntl(master, F_GETFL);
  if (flags >= 0) fcntl(master, F_SETFL, flags | O_NONBLOCK);
  int status = 0;
  struct rusage usage {};
  bool reaped = false;
  char buf[65536];
  for (;;) {
    const bool writing = sent && keysWritten < keys.size();
    struct pollfd fds[2] = {{master, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0},
                            {watch, POLLIN, 0}};
    if (poll(fds, watch >= 0 ? 2 : 1, 1000) < 0 && errno != EINTR) break;
    if (watch >= 0 && (fds[1].revents & POLLIN)) readWatch();
    const struct pollfd& p = fds[0];
    if (writing && (p.revents & POLLOUT)) {
      const ssize_t w = write(master, keys.data() + keysWritten,
                              std::min<size_t>(keys.size() - keysWritten, 256));
      if (w > 0) keysWritten += static_cast<size_t>(w);
    }
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) {
      if (wait4(child, &status, WNOHANG, &usage) == child) {
        reaped = true;
        break;
      }
      continue;
    }
    const ssize_t n = read(master, buf, sizeof buf);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) break;  // EIO: the last holder of the terminal has gone
    tail.append(buf, static_cast<size_t>(n));
    for (size_t at = tail.find("\x1b[c"); at != std::string::npos;
         at = tail.find("\x1b[c", at + 3)) {
      static const char kAnswer[] = "\x1b[?1;2c";
      if (write(master, kAnswer, sizeof kAnswer - 1) != static_cast<ssize_t>(sizeof kAnswer - 1))
        break;
    }
    if (tail.size() > 2) tail.erase(0, tail.size() - 2);
    if (!until.empty() && untilMs < 0) {
      untilSeen.append(buf, static_cast<size_t>(n));
      if (untilSeen.find(until) != std::string::npos) {
        untilMs = msSinceStart();
        kill(child, SIGKILL);
      } else if (untilSeen.size() > until.size() + 4096) {
        untilSeen.erase(0, untilSeen.size() - until.size());
      }
    }
    if (!sent) {
      seen.append(buf, static_cast<size_t>(n));
      if (seen.find(after) != std::string::npos) {
        sent = true;
        seen.clear();
      } else if (seen.size() > after.size() + 4096) {
        seen.erase(0, seen.size() - after.size());
      }
    }
  }
  if (!reaped && wait4(child, &status, 0, &usage) != child) return 2;
  const double exitMs = msSinceStart();
  if (watch >= 0) readWatch();
  std::fprintf(stderr, "pty_run: exit_ms=%.2f", exitMs);
  if (watch >= 0) std::fprintf(stderr, " file_ms=%.2f", fileMs);
  if (!until.empty()) std::fprintf(stderr, " until_ms=%.2f", untilMs);
  std::fprintf(stderr, " rss_kb=%ld", usage.ru_maxrss);
  std::fprintf(stderr, "\n");
  close(master);
  if (untilMs >= 0) return 0;
  if (!until.empty()) return 1;  // the text never came
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
