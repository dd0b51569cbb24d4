#pragma once
// A text-mode window: a rectangle of the screen, optionally framed with a header on its top
// frame line and a shadow, that saves what it covers when shown and puts it back when taken
// off. Windows are made by a Kit, which keeps them in its stack; a WindowHandle owns one.
//
// Coordinates: the window's rectangle is given in 1-based screen columns and rows and
// includes the frame. Everything inside the window (writeText, setCursor, clear) counts rows
// and columns from 1 at the first cell inside the frame (the first cell of the rectangle for a
// frameless window) and is clipped to that interior.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/colours.h"
#include "platform/kit/frame_chars.h"
#include "platform/kit/window_handle.h"
#include "platform/screen.h"

namespace kit {

class Kit;

struct WindowSpec {
  int left = 1, top = 1, right = 80, bottom = 25;  // screen coordinates, frame included
  bool framed = true;
  bool clear =
      true;  // blank the interior in windowAttr when first shown (else keep what lies under)
  uint8_t windowAttr = colours::kDosText, frameAttr = colours::kDosText,
          headerAttr = colours::kDosText;
  std::string header;  // centred on the top frame line; cut to fit; ignored without a frame
  // Unset: the kit's settings at the time the window is made.
  std::optional<bool> shadow;
  std::optional<FrameChars> frame;
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Puts the window on top of the screen, saving what it covers. The first show draws the
  // frame, header and (with `clear`) the blank interior; a later show after hide() brings back
  // the contents the window had. Showing a shown window brings it to the top. False when the
  // rectangle does not lie on the screen (or a framed window is smaller than 2 by 2); nothing
  // is drawn then.
  bool show();
  // Makes a shown window the top one, its contents unchanged. False when it is not shown.
  bool bringToTop();
  // Takes the window off the screen wherever it stands in the stack, putting back exactly what
  // it covered (windows above it stay as they were). Its contents are kept for a later show().
  // False when it was not shown.
  bool hide();
  bool shown() const { return shown_; }
  bool isTop() const;

  // Inside the window: text at (row, col) in attr, clipped to the interior's width.
  void writeText(int row, int col, std::string_view text, uint8_t attr);
  // Text on the top or bottom frame line at a screen column, clipped to the window's width
  // (hints such as "F3-Dir" on a dialog's bottom line). Frameless windows ignore it.
  void writeOnTopFrame(int screenColumn, std::string_view text, uint8_t attr);
  void writeOnBottomFrame(int screenColumn, std::string_view text, uint8_t attr);
  // Change the header and redraw the top frame line.
  void setHeader(std::string_view header);
  void setHeaderAttr(uint8_t attr) { shape_.headerAttr = attr; }
  // Blanks the interior in the window attribute and puts the cursor at row 1, column 1.
  void clear();
  // Hardware cursor at (row, col) of the interior (clamped to it).
  void setCursor(int row, int col);
  // Cursor position relative to the interior (may lie outside it when the cursor is elsewhere).
  int cursorRow() const;
  int cursorCol() const;
  // Redraws the frame and header (after a program wrote over them).
  void drawFrame();

  // Geometry. interior*: the first and last screen row and column inside the frame.
  int left() const { return shape_.left; }
  int top() const { return shape_.top; }
  int right() const { return shape_.right; }
  int bottom() const { return shape_.bottom; }
  bool framed() const { return shape_.framed; }
  bool hasShadow() const { return shadow_; }
  int interiorLeft() const { return shape_.left + (shape_.framed ? 1 : 0); }
  int interiorTop() const { return shape_.top + (shape_.framed ? 1 : 0); }
  int interiorRight() const { return shape_.right - (shape_.framed ? 1 : 0); }
  int interiorBottom() const { return shape_.bottom - (shape_.framed ? 1 : 0); }
  int interiorWidth() const { return interiorRight() - interiorLeft() + 1; }
  int interiorHeight() const { return interiorBottom() - interiorTop() + 1; }
  const WindowSpec& shape() const { return shape_; }
  const FrameChars& frameChars() const { return frame_; }
  uint8_t windowAttr() const { return shape_.windowAttr; }
  uint8_t frameAttr() const { return shape_.frameAttr; }
  Kit* kit() const { return kit_; }

 private:
  friend class Kit;
  friend struct WindowDeleter;
  Window(Kit& kit, WindowSpec shape);

  // Screen area the window changes when shown: its rectangle plus the shadow (clipped).
  int areaRight() const;
  int areaBottom() const;
  bool fitsScreen() const;
  void saveUnder();
  void restoreUnder();
  void captureContents();
  void paintFresh();
  void paintContents();
  void paintShadow();
  void writeFrameLine(int row, int screenColumn, std::string_view text, uint8_t attr);

  Kit* kit_;  // null once the kit has gone
  WindowSpec shape_;
  FrameChars frame_;
  bool shadow_ = false;
  bool shown_ = false;
  bool painted_ = false;        // drawn at least once, so contents_ is meaningful
  std::vector<Cell> under_;     // what the window and its shadow cover, row by row
  std::vector<Cell> contents_;  // the rectangle's cells when last taken off
  int underLines_ = 0;          // screen line count when under_ was saved
};

}  // namespace kit
