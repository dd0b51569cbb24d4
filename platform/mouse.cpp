/*
 * Turns the backend's mouse events into a clamped position, a button state, queued clicks and
 * handler calls. Platform::pump feeds handle, which updates the state first, derives the event
 * bits from the difference and calls the handler last. Until reset has found a mouse, handle
 * ignores its input.
 */
#include "platform/mouse.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/platform.h"

bool Mouse::reset() {
  present_ = platform_.backend.mouseAvailable();
  shown_ = false;
  clearWindow();
  buttons_ = chord_ = 0;
  clicks_.clear();
  return present_;
}

MouseCursorCell Mouse::cursorCell() const {
  MouseCursorCell c;
  // Until the terminal reports the pointer, the cell would stand where no pointer is and hide
  // a character there.
  c.shown = shown_ && present_ && reported_;
  c.row = row_;
  c.column = column_;
  c.ch = cursorCh_;
  c.attr = cursorAttr_;
  return c;
}

void Mouse::moveTo(int column, int row) {
  column_ = std::clamp(column, winLeft_, winRight_);
  row_ = std::clamp(row, winTop_, winBottom_);
}

void Mouse::setWindow(int left, int top, int right, int bottom) {
  // Edges may come in either order: left 20 and right 10 give 10 to 20. The clamp in moveTo needs
  // the lower limit first.
  winLeft_ = std::max(1, std::min(left, right));
  winRight_ = std::max(left, right);
  winTop_ = std::max(1, std::min(top, bottom));
  winBottom_ = std::max(top, bottom);
  windowSet_ = true;
  moveTo(column_, row_);
}

void Mouse::clearWindow() {
  winLeft_ = 1;
  winTop_ = 1;
  winRight_ = platform_.screen.columns();
  winBottom_ = platform_.screen.lines();
  windowSet_ = false;
  moveTo(column_, row_);
}

uint16_t Mouse::takeClick() {
  if (clicks_.empty()) return 0;
  uint16_t c = clicks_.front();
  clicks_.pop_front();
  return c;
}

void Mouse::handle(const InputEvent& ev) {
  if (!present_) return;
  // With no window set, the limits follow the screen, whose size may have changed since the last
  // event.
  if (!windowSet_) {
    winRight_ = platform_.screen.columns();
    winBottom_ = platform_.screen.lines();
  }
  int oldCol = column_, oldRow = row_;
  moveTo(ev.column, ev.row);
  reported_ = true;
  uint8_t before = buttons_;
  buttons_ = ev.buttons & 7;

  uint8_t events = 0;
  if (column_ != oldCol || row_ != oldRow) events |= mouse_events::Moved;
  // Going from left held (1) to left and right (3) gives pressed 2 and released 0.
  uint8_t pressed = buttons_ & ~before, released = before & ~buttons_;
  if (pressed & 1) events |= mouse_events::LeftPressed;
  if (released & 1) events |= mouse_events::LeftReleased;
  if (pressed & 2) events |= mouse_events::RightPressed;
  if (released & 2) events |= mouse_events::RightReleased;
  if (pressed & 4) events |= mouse_events::MiddlePressed;
  if (released & 4) events |= mouse_events::MiddleReleased;

  // A click is finished when every button is up again; it reports all buttons it held.
  chord_ |= buttons_;
  // Left down, right down, left up, right up queues one click for chord 3, not two.
  if (buttons_ == 0 && chord_ != 0) {
    clicks_.push_back(keys::mouseButtonCode(chord_));
    chord_ = 0;
  }

  if (eventsOn_ && handler_ && (events & mask_)) {
    MouseEvent me;
    me.events = events;
    me.buttons = buttons_;
    me.column = column_;
    me.row = row_;
    handler_(me);
  }
}
