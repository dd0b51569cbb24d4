#include "designer/screen_switch.h"

#include "designer/draw_screen.h"
#include "designer/services.h"
#include "platform/platform.h"

namespace {

bool drawOn(Designer& d, uint8_t screen) {
  d.edit.currentScreen = screen;
  paintBackground(d, d.settings.backgroundChar);
  return drawScreen(d);
}

}  // namespace

bool showScreenOrStay(Designer& d, CanvasSession& cs) {
  EditState& e = d.edit;
  if (drawOn(d, e.currentScreen)) {
    cs.lastDrawnScreen = e.currentScreen;
    return true;
  }
  d.platform.sound.sound(1000, 500);
  showMessage(d, outsideReport(d), static_cast<uint16_t>(2 * d.settings.messageTime));
  if (cs.lastDrawnScreen != e.currentScreen && cs.lastDrawnScreen <= d.layout.screenCount &&
      drawOn(d, cs.lastDrawnScreen))
    return false;
  // The screen lines may have changed under every screen: the first one that fits.
  for (uint8_t s = 1; s <= d.layout.screenCount; ++s) {
    if (drawOn(d, s)) {
      cs.lastDrawnScreen = s;
      return false;
    }
  }
  // None fits: an empty canvas; the menu still saves, undoes and changes the screen lines.
  e.currentScreen = cs.lastDrawnScreen <= d.layout.screenCount ? cs.lastDrawnScreen : 1;
  paintBackground(d, d.settings.backgroundChar);
  e.editReady = true;
  return false;
}
