#pragma once
// The mouse driver: presence, the software text cursor, position, buttons, an event
// handler called while the program polls the keyboard, and a window clamping the position.
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/backend.h"

class Platform;

// Event mask bits, as a DOS mouse driver gives them to its handler.
namespace mouse_events {
constexpr uint8_t Moved = 0x01;
constexpr uint8_t LeftPressed = 0x02, LeftReleased = 0x04;
constexpr uint8_t RightPressed = 0x08, RightReleased = 0x10;
constexpr uint8_t MiddlePressed = 0x20, MiddleReleased = 0x40;
constexpr uint8_t All = 0x7F;
}  // namespace mouse_events

struct MouseEvent {
  uint8_t events = 0;   // mouse_events bits of this event
  uint8_t buttons = 0;  // buttons held now (1 left, 2 right, 4 middle)
  int column = 1, row = 1;
};

class Mouse {
 public:
  explicit Mouse(Platform& p) : platform_(p) {}

  // Driver reset: finds out whether a mouse is there, hides the cursor, clears the window.
  bool reset();
  bool present() const { return present_; }

  void show() { shown_ = present_; }
  void hide() { shown_ = false; }
  bool visible() const { return shown_; }
  // Software text cursor: the cell under the mouse shows this character and attribute.
  void setCursorCell(uint8_t ch, uint8_t attr) {
    cursorCh_ = ch;
    cursorAttr_ = attr;
  }
  MouseCursorCell cursorCell() const;

  int column() const { return column_; }
  int row() const { return row_; }
  uint8_t buttons() const { return buttons_; }
  void moveTo(int column, int row);
  void setWindow(int left, int top, int right, int bottom);
  void clearWindow();
  // Mickey-to-pixel ratios are kept for programs that set them; a terminal has no use for them.
  void setRatio(int x, int y) {
    ratioX = x;
    ratioY = y;
  }
  int ratioX = 8, ratioY = 16;

  using Handler = std::function<void(const MouseEvent&)>;
  void setHandler(Handler handler, uint8_t mask) {
    handler_ = std::move(handler);
    mask_ = mask;
  }
  void enableEvents(bool on) { eventsOn_ = on; }
  bool eventsEnabled() const { return eventsOn_; }

  // Finished clicks as key words (0xEF00 left ... 0xE900 all three), for the key-or-button reader.
  bool clickPending() const { return !clicks_.empty(); }
  uint16_t takeClick();
  void clearClicks() { clicks_.clear(); }

  // Called by the platform's input pump.
  void handle(const InputEvent& ev);

 private:
  Platform& platform_;
  bool present_ = false;
  bool shown_ = false;
  bool reported_ = false;  // the terminal has told where its pointer is
  uint8_t cursorCh_ = 0x04, cursorAttr_ = 0x1F;
  int column_ = 40, row_ = 12;
  uint8_t buttons_ = 0;
  uint8_t chord_ = 0;  // every button held since all were last up
  int winLeft_ = 1, winTop_ = 1, winRight_ = 80, winBottom_ = 50;
  bool windowSet_ = false;
  Handler handler_;
  uint8_t mask_ = 0;
  bool eventsOn_ = false;
  std::deque<uint16_t> clicks_;
};
