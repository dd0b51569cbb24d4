/*
 * Connects the backend to the emulated devices: pump() presents the screen, polls for input and
 * hands each event to the keyboard, the mouse or a callback. The key-or-click readers call it only
 * while nothing is queued.
 */
#include "platform/platform.h"

Platform::Platform(Backend& b)
    : backend(b), keyboard(*this), mouse(*this), clock(*this), sound(*this) {
  if (!backend.colourAvailable()) screen.setVideoMode(7);
}

void Platform::pump(int timeoutMs) {
  backend.present(screen, mouse.cursorCell());
  std::vector<InputEvent> events;
  backend.poll(events, timeoutMs);
  for (const InputEvent& ev : events) {
    switch (ev.kind) {
      case InputEvent::Kind::Key:
        if (repaintKey != 0 && ev.key == repaintKey) backend.repaint();
        else keyboard.enqueue(ev.key, ev.shift);
        break;
      case InputEvent::Kind::Mouse: mouse.handle(ev); break;
      case InputEvent::Kind::Resize:  // the backend repaints on its own
        if (onResize) onResize();
        break;
      case InputEvent::Kind::Unmapped:
        if (keyboard.takesUnmapped) keyboard.enqueueUnmapped(ev.codePoint);
        else backend.bell();
        break;
    }
  }
  // Handling the events may have changed the screen or moved the mouse, so the result is shown now
  // rather than at the next pump.
  if (!events.empty()) backend.present(screen, mouse.cursorCell());
  if (onEndSignal_) {
    if (const int sig = backend.pendingEndSignal(); sig != 0) {
      const std::string told = onEndSignal_(sig);
      backend.endBySignal(sig, told);
    }
  }
}

void Platform::setEndSignalHandler(EndSignalHandler handler) {
  onEndSignal_ = std::move(handler);
  // Tests the member because handler has been moved from; an empty handler ends the deferral.
  backend.deferEndSignals(static_cast<bool>(onEndSignal_));
}

bool Platform::keyOrClickPending() {
  if (!keyboard.hasQueued() && !mouse.clickPending()) pump(0);
  return keyboard.hasQueued() || mouse.clickPending();
}

uint16_t Platform::readKeyOrButton() {
  while (!keyboard.hasQueued() && !mouse.clickPending()) pump(-1);
  // Loops above because a pump may bring only a resize or a mouse move. When both are waiting,
  // keys go before clicks.
  if (keyboard.hasQueued()) return keyboard.takeQueued();
  return mouse.takeClick();
}
