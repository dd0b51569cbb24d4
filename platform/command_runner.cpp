// Command lines without a shell: MODE and COPY are done here, any other first word names
// a program, which gets the rest of the words as its arguments, unchanged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/child_process.h"
#include "platform/dos/dos_host.h"
#include "platform/platform.h"

namespace {

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// "MODE CON LINES=n": the one MODE form the suite uses.
int runMode(Platform& p, const std::vector<std::string>& words) {
  if (words.size() < 3) return 1;
  std::string device = upper(words[1]);
  if (device != "CON" && device != "CON:") return 1;
  for (size_t i = 2; i < words.size(); ++i) {
    std::string w = upper(words[i]);
    if (!w.starts_with("LINES=")) continue;
    std::string digits = w.substr(6);
    if (digits.empty() || digits.size() > 3) return 1;
    for (char c : digits) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return 1;
    }
    return p.screen.setLines(std::stoi(digits)) ? 0 : 1;
  }
  return 1;
}

}  // namespace

int Platform::runCommand(std::string_view line, std::string* output) {
  return runWords(splitCommandLine(line), output);
}

int Platform::runWords(const std::vector<std::string>& words, std::string* output) {
  if (words.empty()) return 0;
  std::string command = upper(words[0]);
  if (command == "MODE") return runMode(*this, words);
  if (command == "COPY") {
    DosResult result = DosResult::AccessDenied;
    if (words.size() == 2) result = dos.copyFile(words[1], ".");
    if (words.size() == 3) result = dos.copyFile(words[1], words[2]);
    reportCopy(result == DosResult::Ok);
    return result == DosResult::Ok ? 0 : 1;
  }
  return runProgram(words[0], std::vector<std::string>(words.begin() + 1, words.end()), output);
}

void Platform::reportCopy(bool copied) {
  lastCommandOutput = copied ? "        1 file(s) copied" : "        0 file(s) copied";
  // Buffered as any other line on standard output: a batch of copies costs no write each,
  // and a program started next finds it flushed (runProgram flushes first).
  std::printf("%s\n", lastCommandOutput.c_str());
}

int Platform::runProgram(const std::string& name, const std::vector<std::string>& args,
                         std::string* output) {
  std::string path = dos.findProgram(name);
  if (path.empty()) {
    if (output) *output = "Bad command or file name";
    else std::fputs("Bad command or file name\n", stderr);
    return 2;
  }
  // A file rather than a pipe: the child never blocks on a full pipe while we wait.
  FILE* caught = output ? std::tmpfile() : nullptr;
  std::string argv0 = dos_host::programBaseName(dos_host::baseOf(path));
  std::vector<char*> argv;
  argv.push_back(argv0.data());
  std::vector<std::string> owned(args);
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  backend.suspend();
  std::fflush(stdout);
  std::fflush(stderr);
  // As system() does: the child gets ^C and ^\, the waiting parent does not.
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  int status = -1;
  pid_t pid = fork();
  if (pid == 0) {
    for (int sig :
         {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH, SIGCHLD})
      signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (caught) {
      dup2(fileno(caught), STDOUT_FILENO);
      dup2(fileno(caught), STDERR_FILENO);
    }
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  int result = 127;
  if (pid > 0) {
    child_process::setRunning(pid);
    pid_t done;
    while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    child_process::setRunning(0);
    if (done == pid && WIFEXITED(status)) result = WEXITSTATUS(status);
    else if (done == pid && WIFSIGNALED(status)) result = 128 + WTERMSIG(status);
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (caught) {
    output->clear();
    char buf[4096];
    std::rewind(caught);
    size_t n = std::fread(buf, 1, sizeof buf, caught);
    output->assign(buf, n);
    std::fclose(caught);
  }
  backend.resume();
  backend.present(screen, mouse.cursorCell());
  return result;
}
