#include "designer/field_redraw.h"

#include <algorithm>

#include "common/text_helpers.h"
#include "platform/kit/colours.h"
#include "platform/kit/kit.h"

namespace {

// Off the screen and disposed, when it is on the screen; a window that is not shown stays.
void takeOff(kit::Kit& kit, kit::WindowHandle& w) {
  // Only the topmost window can be taken off, so this one has to be on top first.
  if (w && w->bringToTop()) {
    kit.takeOffTop();
    w.reset();
  }
}

}  // namespace

void redrawField(Designer& d, int n) {
  if (n < 1 || n > kMaxItems) return;
  int p = n > kMaxFields ? n : n + kMaxFields;
  int f = p - kMaxFields;
  Layout& L = d.layout;
  LayoutField& field = L.fields[f];
  LayoutItem& prompt = L.items[p];
  LayoutItem& data = L.items[f];
  int gap = d.settings.promptGap;

  // Clearing the whole canvas would wipe the screen: only a window is cleared.
  d.kit.setCursor(1, 1);
  if (d.kit.top()) d.kit.clearCurrent();

  std::string text = field.prompt ? field.prompt->str() : std::string();
  if (text.size() > 40) text.resize(40);
  int left = prompt.left;
  int right = left + static_cast<int>(text.size()) + gap - 1;
  if (right > 79) {
    left -= right - 79;
    right = 79;
    if (left < 1) left = 1;
  }
  prompt.left = static_cast<uint8_t>(left);
  prompt.right = static_cast<uint8_t>(right);
  bool blank = trim(text).empty();

  takeOff(d.kit, prompt.window);

  if (field.screen == d.edit.currentScreen && !d.edit.redrawAll) {
    if (left < right - gap && field.screen != 0 && !blank) {
      kit::WindowSpec shape;
      shape.left = left;
      shape.right = right;
      shape.top = prompt.top;
      shape.bottom = prompt.bottom;
      shape.framed = false;
      shape.clear = true;
      shape.shadow = false;
      shape.windowAttr = kit::colours::kYellowOnRed;
      shape.frameAttr = shape.headerAttr = kit::colours::kYellowOnBlue;
      prompt.window = d.kit.makeWindow(shape);
      if (prompt.window->show()) {
        prompt.window->setCursor(1, 1);
        std::string shown = padRight(text, right - left + 1);
        if (shown.size() > 40) shown.resize(40);
        prompt.window->writeText(1, 1, shown, d.settings.colours[4]);
      }
    } else {
      prompt.window.reset();
    }
    if (data.window && field.screen != 0 && data.window->show())
      data.window->writeText(1, 1, "*", d.settings.colours[2]);
  } else {
    takeOff(d.kit, data.window);
  }
  d.edit.redrawAll = false;
}
