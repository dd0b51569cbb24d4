/*
 * Runs a program's entry function on a terminal backend and turns the outcome into an exit code.
 * Normal return and both catch blocks restore the terminal before an error is printed, so the
 * message lands on the shell's own screen.
 */
#include "platform/terminal/terminal_main.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "platform/platform.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_signals.h"

namespace {

std::string programDirectory(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A successful absolute() clears ec, so the next test judges the last attempt; with a null argv0
  // the first error stands and the result is empty.
  if (ec && argv0 != nullptr) exe = std::filesystem::absolute(argv0, ec);
  if (ec) return {};
  return exe.parent_path().string();
}

bool quietFromEnvironment() {
  const char* v = std::getenv("KOVAR_QUIET");
  // "0" and an empty value both mean not quiet.
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

}  // namespace

int runOnTerminal(int argc, char** argv, ProgramEntry entry) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return runOnTerminal(argc > 0 ? argv[0] : nullptr, args, entry);
}

int runOnTerminal(const char* argv0, const std::vector<std::string>& args, ProgramEntry entry) {
  std::string name =
      argv0 != nullptr ? std::filesystem::path(argv0).filename().string() : "program";

  // An exit() from deep inside still gives the terminal back.
  static const bool atExitSet = std::atexit(terminal_signals::restoreNow) == 0;
  (void)atExitSet;

  // Declared outside the try so the catch blocks can still restore it; Platform is already
  // destroyed by then.
  TerminalBackend backend;
  int code = 1;
  try {
    Platform platform(backend);
    platform.dos.setProgramDirectory(programDirectory(argv0));
    platform.sound.quiet = quietFromEnvironment();
    code = entry(platform, args);
    backend.restore();
  } catch (const std::exception& e) {
    backend.restore();
    std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
    return 1;
  } catch (...) {
    backend.restore();
    std::fprintf(stderr, "%s: unexpected failure\n", name.c_str());
    return 1;
  }
  return code;
}
