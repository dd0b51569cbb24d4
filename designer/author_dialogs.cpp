/*
 * Runs two small modal dialogs, each looping over editField until an accepted Enter or Esc, or the
 * mouse button that stands for it. askAuthorName writes the trimmed text to the settings on each
 * pass and undoes that on Esc; askMaxFields keeps the number local and returns it, so storing it
 * is up to the caller. Both hold a look guard and a help place until they return.
 */
#include "designer/author_dialogs.h"

#include "common/text_helpers.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

bool isEnter(uint16_t k) {
  return k == keys::EnterWord || k == keys::MouseLeft;
}
bool isEsc(uint16_t k) {
  return k == keys::EscWord || k == keys::MouseRight;
}

}  // namespace

void askAuthorName(Designer& d) {
  kit::LookGuard look(d.kit, dialogLook());
  kit::HelpPlace place(d.kit, help_topic::AuthorAndLimit);
  if (d.display.mousePresent) d.platform.mouse.hide();
  DialogColours c = dialogColours(d, d.settings.monoColours);
  kit::WindowHandle w = d.kit.openWindow(dialogShape(c, 30, 15, 67, 17, "Author Name"));
  if (!w->shown()) {
    d.platform.sound.sound(500, 100);
    showMessage(d, "Error !");
  }
  if (d.display.mousePresent) d.platform.mouse.show();
  // Taken before the loop, since the loop overwrites the setting: "SMITH" is kept with 15 spaces
  // behind it.
  std::string padded = padChar(d.settings.authorName.view(), ' ', 20);
  uint16_t key = 0;
  std::string text = d.settings.authorName.str();
  do {
    editField(d, 32, 65, 16, 20, 20, text, "Author Name: ", c.prompt, c.text, c.control, false,
              key);
    text = trim(text);
    d.settings.authorName = text;
  } while (!isEnter(key) && !isEsc(key));
  if (isEsc(key)) d.settings.authorName = padded;
  w.reset();
}

uint8_t askMaxFields(Designer& d, uint8_t current, int x, int y) {
  kit::LookGuard look(d.kit, dialogLook());
  kit::HelpPlace place(d.kit, help_topic::AuthorAndLimit);
  Screen& s = d.platform.screen;
  d.platform.mouse.hide();
  int noteRow = s.cursorRow(), noteCol = s.cursorCol();
  int mouseCol = d.platform.mouse.column(), mouseRow = d.platform.mouse.row();
  DialogColours c = dialogColours(d, d.settings.monoColours);
  kit::WindowHandle w = d.kit.openWindow(dialogShape(c, x, y, x + 17, y + 2, ""));
  if (!w->shown()) {
    d.platform.sound.sound(500, 100);
    showMessage(d, "Cannot change max. fields");
  }
  if (d.display.mousePresent) d.platform.mouse.show();
  unsigned n = current;
  std::string text = std::to_string(current);
  bool firstPass = true;
  uint16_t key = 0;
  for (;;) {
    editField(d, x + 1, x + 17, y + 1, 3, 3, text, "Max.Fields: ", c.prompt, c.text, c.control,
              firstPass, key);
    text = trim(text);
    if (!isEsc(key)) {
      // Each pass parses afresh: "12" gives 1, then 12; "5x" stops at the x and ends as 0, like an
      // empty field.
      n = 0;
      bool number = !text.empty();
      for (char ch : text) {
        if (ch < '0' || ch > '9') {
          number = false;
          break;
        }
        n = n * 10 + static_cast<unsigned>(ch - '0');
      }
      n = number ? (n & 0xFF) : 0;
    }
    // On the first pass a number above 50 gets no message, though the loop still goes round; 0 is
    // reported on the first pass as well.
    if (n == 0 || (n > 50 && !firstPass && !isEsc(key))) showMessage(d, "Invalid number");
    firstPass = false;
    if (isEsc(key)) break;
    if (isEnter(key) && n >= 1 && n <= 50) break;
  }
  // Leaving without Esc needs 1..50, so the cast loses nothing.
  uint8_t result = isEsc(key) ? current : static_cast<uint8_t>(n);
  // The window goes before the cursor is put back, so the position noted at entry is the last one
  // set.
  w.reset();
  s.setCursor(noteRow, noteCol);
  if (d.display.mousePresent) d.platform.mouse.moveTo(mouseCol, mouseRow);
  return result;
}
