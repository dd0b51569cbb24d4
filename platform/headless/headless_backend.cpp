#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <string>

#include "platform/keys.h"

namespace {
HeadlessBackend::UnreachedReporter unreachedReporter = nullptr;
}

void HeadlessBackend::setUnreachedReporter(UnreachedReporter reporter) {
  unreachedReporter = reporter;
}

HeadlessBackend::~HeadlessBackend() {
  // Fuzz targets and benchmarks install no reporter: their scripts may stop anywhere.
  if (script_.empty() || unreachedAllowed_ || unreachedReporter == nullptr) return;
  const Step& first = script_.front();
  char what[48];
  if (!first.hasEvent) std::snprintf(what, sizeof what, "a scripted call");
  else if (first.event.kind == InputEvent::Kind::Key)
    std::snprintf(what, sizeof what, "key 0x%04X", first.event.key);
  else
    std::snprintf(what, sizeof what, "a mouse event at %d,%d", first.event.column, first.event.row);
  unreachedReporter(std::to_string(script_.size()) + " scripted step(s) never reached, the first " +
                    what);
}

HeadlessBackend& HeadlessBackend::key(uint16_t word) {
  Step s;
  s.hasEvent = true;
  s.event = InputEvent::keyWord(word);
  add(std::move(s));
  return *this;
}

HeadlessBackend& HeadlessBackend::shifted(uint16_t word) {
  Step s;
  s.hasEvent = true;
  s.event = InputEvent::shiftedKey(word);
  add(std::move(s));
  return *this;
}

HeadlessBackend& HeadlessBackend::keys(std::initializer_list<uint16_t> words) {
  for (uint16_t w : words) key(w);
  return *this;
}

HeadlessBackend& HeadlessBackend::type(std::string_view text) {
  for (char c : text) key(keys::charKey(static_cast<uint8_t>(c)));
  return *this;
}

HeadlessBackend& HeadlessBackend::unmapped(char32_t cp) {
  Step s;
  s.hasEvent = true;
  s.event = InputEvent::unmapped(cp);
  add(std::move(s));
  return *this;
}

HeadlessBackend& HeadlessBackend::mouse(int column, int row, uint8_t buttons) {
  Step s;
  s.hasEvent = true;
  s.event = InputEvent::mouse(column, row, buttons);
  add(std::move(s));
  return *this;
}

HeadlessBackend& HeadlessBackend::click(int column, int row, uint8_t button) {
  mouse(column, row, button);
  return mouse(column, row, 0);
}

HeadlessBackend& HeadlessBackend::at(uint64_t ms) {
  cursorTime_ = ms;
  return *this;
}

HeadlessBackend& HeadlessBackend::after(uint64_t ms) {
  cursorTime_ += ms;
  return *this;
}

HeadlessBackend& HeadlessBackend::call(std::function<void()> fn) {
  Step s;
  s.fn = std::move(fn);
  add(std::move(s));
  return *this;
}

HeadlessBackend& HeadlessBackend::resize(int rows, int columns) {
  call([this, rows, columns] {
    terminalRows = rows;
    terminalColumns = columns;
  });
  Step s;
  s.hasEvent = true;
  s.event = InputEvent::resize();
  add(std::move(s));
  return *this;
}

void HeadlessBackend::add(Step s) {
  s.time = cursorTime_;
  script_.push_back(std::move(s));
}

void HeadlessBackend::present(const Screen& screen, const MouseCursorCell& mouseCursor) {
  if (screen.version() != presented_.version() || screen.lines() != presented_.lines() ||
      screen.columns() != presented_.columns())
    presented_ = screen;
  mouseCursor_ = mouseCursor;
  ++presents_;
}

void HeadlessBackend::poll(std::vector<InputEvent>& out, int timeoutMs) {
  // Calls scheduled for now run first; then at most one event is delivered per poll, so the
  // program sees input one piece at a time, as from a person.
  while (!script_.empty()) {
    Step& s = script_.front();
    if (s.time > now_) {
      // Even a poll that does not wait lets a millisecond pass, so polling loops progress.
      uint64_t wait = timeoutMs > 0 ? static_cast<uint64_t>(timeoutMs) : 1;
      if (timeoutMs < 0 || s.time <= now_ + wait) {
        now_ = s.time;
      } else {
        now_ += wait;
        return;
      }
    }
    if (!s.hasEvent) {
      auto fn = std::move(s.fn);
      script_.pop_front();
      if (fn) fn();
      continue;
    }
    out.push_back(s.event);
    script_.pop_front();
    lastInputTime_ = now_;
    return;
  }
  if (timeoutMs < 0) throw HeadlessInputExhausted();
  // A program polling in a loop still sees time pass; a runaway poll loop ends the test.
  now_ += static_cast<uint64_t>(timeoutMs > 0 ? timeoutMs : 1);
  // An hour of virtual time without input ends a runaway poll loop.
  if (now_ - lastInputTime_ > 3600000) throw HeadlessInputExhausted();
}
