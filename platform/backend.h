#pragma once
// What a display and input device must give the platform. The terminal backend drives a
// real terminal; the headless backend serves tests with scripted input and a virtual clock.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_event.h"

class Screen;

struct MouseCursorCell {
  bool shown = false;
  int row = 1, column = 1;
  uint8_t ch = 0x04, attr = 0x1F;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Make the device show the screen (and the software mouse cursor). Cheap when nothing changed.
  virtual void present(const Screen& screen, const MouseCursorCell& mouseCursor) = 0;
  // Wait up to timeoutMs (0: do not wait, negative: until something arrives) and append
  // what arrived, in order.
  virtual void poll(std::vector<InputEvent>& out, int timeoutMs) = 0;

  virtual uint64_t nowMs() = 0;
  virtual void sleepMs(int ms) = 0;
  virtual void bell() = 0;

  // The terminal's size in rows and columns; false when it is not known.
  virtual bool terminalSize(int& rows, int& columns) {
    (void)rows;
    (void)columns;
    return false;
  }

  // False when there is no terminal to draw on (a batch program run from a script), or the
  // terminal cannot show the programs; noDisplayReason() then says which, for stderr.
  virtual bool hasDisplay() { return true; }
  virtual std::string noDisplayReason() { return "no terminal to read keys from"; }
  // The device may no longer show what was presented (another program wrote on the terminal):
  // the next present draws everything anew.
  virtual void repaint() {}
  virtual bool mouseAvailable() = 0;
  virtual bool colourAvailable() = 0;

  // A program whose screen keeps its size (the designer's 80 columns by the layout's lines)
  // asks for it to stand in the middle of a larger terminal, as a centred window would.
  virtual void centreScreen(bool on) { (void)on; }

  // Hand the device to a child program and take it back afterwards.
  virtual void suspend() = 0;
  virtual void resume() = 0;

  // While deferred, SIGHUP and SIGTERM do not end the program at once: they are noted (and
  // wake a wait), so the program can save its work in its own flow and then end as the
  // signal would with endBySignal. pendingEndSignal is the signal noted, or 0.
  virtual void deferEndSignals(bool on) { (void)on; }
  virtual int pendingEndSignal() { return 0; }
  // Gives the device back, writes `message` (when not empty) to standard error and ends the
  // program as `sig` ends it.
  virtual void endBySignal(int sig, const std::string& message) {
    (void)sig;
    (void)message;
  }
};
