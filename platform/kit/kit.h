#pragma once
// The screen kit of one program: its window stack, the frame characters and shadow setting
// new windows take, and the fast screen access the programs use beside windows. Made once per
// program over its Platform and passed by reference; it must outlive no window (windows left
// when the kit goes are detached and only freed).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/frame_chars.h"
#include "platform/kit/window.h"
#include "platform/kit/window_handle.h"
#include "platform/screen.h"

class Platform;
class Screen;

namespace kit {

// What dialogs switch for their lifetime and put back afterwards.
struct KitLook {
  FrameChars frame = FrameChars::singleLine();
  bool shadows = false;
  bool operator==(const KitLook&) const = default;
};

class Kit {
 public:
  explicit Kit(Platform& platform);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  Platform& platform() { return platform_; }
  Screen& screen();

  // Settings new windows take when their shape leaves them open.
  FrameChars frameChars = FrameChars::singleLine();
  bool shadows = false;
  uint8_t shadowAttr = 0x08;  // the shadow keeps the characters it falls on, in this attribute
  KitLook look() const { return KitLook{frameChars, shadows}; }
  void setLook(const KitLook& l) {
    frameChars = l.frame;
    shadows = l.shadows;
  }

  // F1 in the kit's menus, bars and line editor asks the program for help about the place
  // the user is: the innermost HelpPlace's topic. Without a handler F1 does nothing there.
  std::function<void(int topic)> helpHandler;
  int helpTopic = 0;
  // Shows help when `key` is F1 and a handler is set; true when it did.
  bool helpKey(uint16_t key);

  // A window over shape's rectangle, not yet on the screen. Never null.
  WindowHandle makeWindow(const WindowSpec& shape);
  // makeWindow and show; check shown() on the result to learn whether it could be shown.
  WindowHandle openWindow(const WindowSpec& shape);

  // The window stack, bottom first.
  const std::vector<Window*>& stack() const { return stack_; }
  Window* top() const { return stack_.empty() ? nullptr : stack_.back(); }
  // Takes the top window off the screen, putting back what it covered; the window itself stays
  // alive (its owner disposes of it). Returns it, or null when no window is shown.
  Window* takeOffTop();

  // The current window is the top one, or the whole screen when none is shown.
  void setCursor(int row, int col);  // row 1, column 1 = first cell inside the current window
  void clearCurrent();               // blank the current window's interior (0x07 for the screen)
  void writeText(int row, int col, std::string_view text, uint8_t attr);

  // Fast screen access in screen coordinates, beside the windows (clipped at the screen edge).
  void fastWrite(int row, int col, std::string_view text, uint8_t attr);
  std::string readText(int row, int col, int count) const;
  void changeAttr(int row, int col, int count, uint8_t attr);

 private:
  friend class Window;
  friend struct WindowDeleter;
  // Window life and stack changes; all keep the screen exact.
  void push(Window* w);
  void remove(Window* w);  // off the screen wherever it stands
  void raise(Window* w);
  void forget(Window* w);  // the window is being destroyed
  // Tells the screen which rows the top window covers, so a short terminal keeps it in view.
  void markActive();
  // A cell of shown window w: on the screen where no window above covers it, else into the
  // saved-under cells of the lowest window above that covers it.
  void writeThrough(Window* w, int row, int col, Cell cell);

  Platform& platform_;
  std::vector<Window*> stack_;  // shown windows, bottom first
  std::vector<Window*> all_;    // every live window, so the kit can detach them when it goes
};

// Switches the kit's look for a scope (a dialog) and puts the old one back at its end.
class LookGuard {
 public:
  LookGuard(Kit& kit, const KitLook& look) : kit_(kit), saved_(kit.look()) { kit.setLook(look); }
  ~LookGuard() { kit_.setLook(saved_); }
  LookGuard(const LookGuard&) = delete;
  LookGuard& operator=(const LookGuard&) = delete;

 private:
  Kit& kit_;
  KitLook saved_;
};

// Names the place the user is for F1 while it lives (a dialog, a menu); the place around it
// comes back at its end. A topic of 0 keeps the place around it.
class HelpPlace {
 public:
  HelpPlace(Kit& kit, int topic) : kit_(kit), saved_(kit.helpTopic) {
    if (topic != 0) kit.helpTopic = topic;
  }
  ~HelpPlace() { kit_.helpTopic = saved_; }
  HelpPlace(const HelpPlace&) = delete;
  HelpPlace& operator=(const HelpPlace&) = delete;

 private:
  Kit& kit_;
  int saved_;
};

}  // namespace kit
