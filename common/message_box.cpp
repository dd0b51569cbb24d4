#include "common/message_box.h"

#include <cstdio>
#include <string>

#include "platform/kit/colours.h"
#include "platform/kit/kit.h"
#include "platform/platform.h"

void showMessage(kit::Kit& kit, const DesignerSettings& settings, std::string_view text,
                 uint16_t time, bool stopOnKey) {
  Platform& p = kit.platform();
  // Longer texts would push the box past the screen edges.
  if (text.size() > 78) text = text.substr(0, 78);
  if (!p.backend.hasDisplay()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return;
  }
  Screen& s = p.screen;
  const int cursorRow = s.cursorRow(), cursorCol = s.cursorCol();
  const bool mouseShown = p.mouse.visible();
  p.mouse.hide();

  const int len = static_cast<int>(text.size());
  kit::WindowSpec shape;
  shape.left = 40 - len / 2;
  shape.right = shape.left + len + 1;
  shape.top = 21;
  shape.bottom = 23;
  shape.shadow = false;
  shape.windowAttr = settings.monoColours ? kit::colours::kReverse : settings.messageColours[1];
  shape.frameAttr =
      settings.monoColours ? kit::colours::kBrightReverse : settings.messageColours[2];
  shape.headerAttr = shape.frameAttr;
  const uint8_t cursorStart = s.cursorStart(), cursorEnd = s.cursorEnd();
  {
    kit::WindowHandle box = kit.openWindow(shape);
    box->writeText(1, 1, text, shape.windowAttr);
    // No cursor while the box stands: a terminal shorter than the screen then keeps the box in
    // view, wherever the cursor was.
    s.setCursorShape(0x20, 0);

    // time x factor - 1 steps of a millisecond; a time of 0 waits no step at all.
    const long steps = static_cast<long>(time) * settings.messageTimeFactor - 1;
    for (long i = 0; i < steps; ++i) {
      p.clock.delay(1);
      if (!stopOnKey) continue;
      if (p.keyboard.hasQueued()) {
        p.keyboard.takeQueued();
        break;
      }
      if (p.mouse.clickPending()) {
        p.mouse.takeClick();
        break;
      }
      if (p.mouse.buttons() != 0) {
        // A button held down ends the wait; its click is taken when it is let go.
        while (p.mouse.buttons() != 0) p.pump(-1);
        p.mouse.takeClick();
        break;
      }
    }
  }
  s.setCursorShape(cursorStart, cursorEnd);
  s.setCursor(cursorRow, cursorCol);
  if (mouseShown) p.mouse.show();
}

void showMessage(Platform& platform, const DesignerSettings& settings, std::string_view text,
                 uint16_t time, bool stopOnKey) {
  kit::Kit kit(platform);
  showMessage(kit, settings, text, time, stopOnKey);
}
