#pragma once
// Test device: input comes from a script, time is virtual (waiting costs nothing), the
// screen is whatever the program last presented. A test that ends with steps of its script
// never reached fails (through the reporter the test runner installs): checks placed in the
// script would otherwise pass without running.
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"

// Thrown by endBySignal: where a real program would end by the signal, a test reads what it
// saved and told.
struct HeadlessEndedBySignal : std::runtime_error {
  HeadlessEndedBySignal(int s, std::string m)
      : std::runtime_error("ended by signal " + std::to_string(s)),
        signal(s),
        message(std::move(m)) {}
  int signal;
  std::string message;
};

// Thrown when the program waits for input the script does not hold, so a test cannot hang.
struct HeadlessInputExhausted : std::runtime_error {
  HeadlessInputExhausted() : std::runtime_error("headless script has no more input") {}
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Script building. Steps run in order; `at` makes the next steps wait until that virtual time.
  HeadlessBackend& key(uint16_t word);
  HeadlessBackend& keys(std::initializer_list<uint16_t> words);
  HeadlessBackend& shifted(uint16_t word);       // the key with Shift held (Shift-arrows)
  HeadlessBackend& type(std::string_view text);  // characters with their PC key words
  HeadlessBackend& unmapped(char32_t cp);        // a typed character CP437 has no byte for
  HeadlessBackend& mouse(int column, int row, uint8_t buttons);
  HeadlessBackend& click(int column, int row, uint8_t button = 1);  // press and release
  HeadlessBackend& at(uint64_t ms);                 // later steps arrive no earlier than this time
  HeadlessBackend& after(uint64_t ms);              // later steps arrive ms after the previous one
  HeadlessBackend& call(std::function<void()> fn);  // runs when the program reaches it
  // The terminal becomes rows x columns and says so, as a resized terminal window does.
  HeadlessBackend& resize(int rows, int columns);
  bool scriptDone() const { return script_.empty(); }
  // Told of steps a script never reached when its backend goes. The test runner installs one
  // that fails the running test; without one (fuzz targets, benchmarks) nothing is told.
  using UnreachedReporter = void (*)(const std::string& message);
  static void setUnreachedReporter(UnreachedReporter reporter);
  // For scripts that may rightly be cut short (a program that ends at the first of many keys).
  HeadlessBackend& allowUnreachedSteps() {
    unreachedAllowed_ = true;
    return *this;
  }

  // What the program last presented.
  const Screen& presented() const { return presented_; }
  std::string row(int r) const { return presented_.rowText(r); }
  MouseCursorCell presentedMouse() const { return mouseCursor_; }
  int presentCount() const { return presents_; }
  int bells() const { return bells_; }
  int suspends() const { return suspends_; }
  int repaints() const { return repaints_; }

  bool mouseOn = true;
  bool colourOn = true;
  // The size terminalSize() reports; 0 means unknown, as with no terminal.
  int terminalRows = 0, terminalColumns = 0;

  // Backend
  void present(const Screen& screen, const MouseCursorCell& mouseCursor) override;
  void poll(std::vector<InputEvent>& out, int timeoutMs) override;
  uint64_t nowMs() override { return now_; }
  void sleepMs(int ms) override {
    if (ms > 0) now_ += static_cast<uint64_t>(ms);
  }
  void bell() override { ++bells_; }
  bool mouseAvailable() override { return mouseOn; }
  bool terminalSize(int& rows, int& columns) override {
    if (terminalRows <= 0 || terminalColumns <= 0) return false;
    rows = terminalRows;
    columns = terminalColumns;
    return true;
  }
  bool colourAvailable() override { return colourOn; }
  void suspend() override { ++suspends_; }
  void resume() override {}
  void repaint() override { ++repaints_; }
  // A script step sets endSignal (as SIGTERM arriving would); it counts only while deferred.
  int endSignal = 0;
  bool endSignalsDeferred = false;
  void deferEndSignals(bool on) override { endSignalsDeferred = on; }
  int pendingEndSignal() override { return endSignalsDeferred ? endSignal : 0; }
  void endBySignal(int sig, const std::string& message) override {
    throw HeadlessEndedBySignal(sig, message);
  }

 private:
  struct Step {
    uint64_t time = 0;
    bool hasEvent = false;
    InputEvent event;
    std::function<void()> fn;
  };
  void add(Step s);

  std::deque<Step> script_;
  uint64_t cursorTime_ = 0;  // arrival time given to the next step added
  uint64_t now_ = 0;
  Screen presented_;
  MouseCursorCell mouseCursor_;
  int presents_ = 0, bells_ = 0, suspends_ = 0, repaints_ = 0;
  uint64_t lastInputTime_ = 0;
  bool unreachedAllowed_ = false;
};
