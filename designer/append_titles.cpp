/*
 * Copies the titles of one screen onto the screen being edited. appendTitles asks for a screen
 * number, refuses one that is out of range or current, runs appendTitlesFrom and turns its counts
 * into one message at most. The copying walks the shared title table and fills slots behind
 * edit.titleIndex, so that index and currentScreen must be right beforehand. askScreenNumber
 * doesn't depend on titles and can ask for a screen number for other purposes.
 */
#include "designer/append_titles.h"

#include <memory>
#include <string>

#include "common/text_helpers.h"
#include "designer/draw_screen.h"
#include "designer/services.h"
#include "platform/platform.h"

int askScreenNumber(Designer& d, std::string_view question, int proposed) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  const int row = d.platform.screen.lines() / 2;
  const int width = static_cast<int>(question.size()) + 6;
  // Centres the window on column 40: a 29-character question gives width 35, left 23 and right 59.
  const int left = 40 - width / 2;
  kit::WindowHandle w = d.kit.openWindow(dialogShape(c, left, row - 1, left + width + 1, row + 1));
  std::string text = proposed > 0 ? std::to_string(proposed) : std::string();
  d.lineEditor.reset();
  d.lineEditor.firstKeyReplaces = true;
  d.lineEditor.fieldWidth = 3;  // both digits and the cursor after them
  d.lineEditor.edit(text, row, left + 2, question, 2,
                    kit::LineEditColours{c.prompt, c.text, c.editControl});
  // The line editor is shared, so its settings are put back before any of the returns below.
  d.lineEditor.fieldWidth = 0;
  d.lineEditor.firstKeyReplaces = false;
  if (d.lineEditor.escaped) return 0;
  std::string t = trim(text);
  if (t.empty()) return -1;
  // The field takes two characters, so the sum stays below 100: "12" gives 1, then 12. A sign or
  // an inner space gives -1.
  int n = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n;
}

namespace {

// The same title already stands on the screen being edited (the same text at the same place).
bool alreadyThere(const Designer& d, const LayoutTitle& src) {
  const Layout& L = d.layout;
  // Runs to titleIndex, not titleCount, so titles appended earlier in the same run are compared
  // too.
  for (int i = 1; i <= d.edit.titleIndex && i <= kMaxTitles; ++i) {
    const LayoutTitle& t = L.titles[i];
    if (t.screen != d.edit.currentScreen || t.menu != 0) continue;
    if (t.left == src.left && t.row == src.row && t.right == src.right &&
        (t.text ? t.text->view() : std::string_view()) ==
            (src.text ? src.text->view() : std::string_view()))
      return true;
  }
  return false;
}

}  // namespace

int appendTitlesFrom(Designer& d, int from, int* notCopied, int* skipped) {
  Layout& L = d.layout;
  EditState& e = d.edit;
  const int last = L.titleCount;  // copies of copies are not copied again
  int added = 0;
  for (int i = 1; i <= last && i <= kMaxTitles; ++i) {
    const LayoutTitle& src = L.titles[i];
    if (src.screen != from || src.menu != 0) continue;
    // Repeating twice stacks nothing: a title standing there already is not copied again.
    if (alreadyThere(d, src)) {
      if (skipped) ++*skipped;
      continue;
    }
    // A full table doesn't end the loop, so the titles left over are still counted as not copied
    // or skipped.
    if (e.titleIndex >= kMaxTitles) {
      if (notCopied) ++*notCopied;
      continue;
    }
    ++e.titleIndex;
    LayoutTitle& t = L.titles[e.titleIndex];
    t.window.reset();
    t.left = src.left;
    t.right = src.right;
    t.row = src.row;
    t.menu = 0;
    t.screen = e.currentScreen;
    t.text = std::make_unique<TitleText>(src.text ? src.text->view() : std::string_view());
    showTitleWindow(d, e.titleIndex);
    ++added;
  }
  return added;
}

void appendTitles(Designer& d) {
  EditState& e = d.edit;
  int n = askScreenNumber(d, "Repeat the titles of screen: ", 0);
  if (n == 0) return;
  if (n < 1 || n > d.layout.screenCount) {
    showMessage(d, "No such screen");
    return;
  }
  if (n == e.currentScreen) {
    showMessage(d, "That is the screen being edited");
    return;
  }
  int notCopied = 0, skipped = 0;
  int added = appendTitlesFrom(d, n, &notCopied, &skipped);
  // A full table is reported first, even when some titles were copied; a run that copied
  // everything says nothing.
  if (notCopied > 0) showMessage(d, "Cannot add another title");
  else if (added == 0 && skipped > 0)
    showMessage(d, "The titles of screen " + std::to_string(n) + " are here already");
  else if (added == 0) showMessage(d, "No titles on screen " + std::to_string(n));
  else if (skipped > 0)
    showMessage(d,
                std::to_string(added) + " repeated, " + std::to_string(skipped) + " here already");
}
