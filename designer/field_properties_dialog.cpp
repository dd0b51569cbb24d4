/*
 * Runs the properties dialog for one field. The stored properties are copied into plain strings,
 * one for each entry of kLines, and only those strings are edited; propertyMember ties each string
 * to its member by the entry's key. When the user finishes, the strings are checked, and only if
 * all pass is a new FieldProperties built, compared with the stored one and put into d.properties.
 * Leaving with Esc therefore has nothing to undo. Finding the field under the cursor is a separate
 * step, so the dialog itself works from a field number.
 */
#include "designer/field_properties_dialog.h"

#include <algorithm>

#include "common/property_file.h"
#include "common/text_helpers.h"
#include "designer/canvas.h"
#include "designer/field_kinds.h"
#include "designer/field_properties_file.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "designer/var_names.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

struct Line {
  std::string_view key;    // the file's key
  std::string_view label;  // what the dialog shows
};

// The order here is the order on the screen, the index into `values` and the order of checking.
// Labels are padded to 11 characters so that the values line up in one column.
constexpr Line kLines[] = {
    {"picture", "Picture    "}, {"function", "Functions  "}, {"valid", "Valid      "},
    {"when", "When       "},    {"rangelow", "Range from "}, {"rangehigh", "Range to   "},
    {"colour", "Colour     "},  {"message", "Message    "},
};
constexpr int kLineCount = static_cast<int>(std::size(kLines));
constexpr int kMaxValue = 200;  // as the property file takes them

std::string titleOf(const LayoutField& f) {
  std::string t = " Properties of " + f.name.str() + " (" + std::string(1, f.type) + " " +
                  std::to_string(f.width);
  // A type N field of width 8 with 2 decimals shows "(N 8,2)", without decimals "(N 8)".
  if (f.decimals != 0) t += "," + std::to_string(f.decimals);
  return t + ") ";
}

}  // namespace

std::string defaultPicture(const LayoutField& field) {
  return kindPicture(fieldKind(field.type), field.width, field.decimals, 0);
}

int fieldAtEditCursor(const Designer& d) {
  int item = itemAt(d, d.edit.cursorX, d.edit.cursorY);
  if (item == 0) return 0;
  // Two item numbers lead to one field: both 3 and kMaxFields + 3 give 3.
  return item > kMaxFields ? item - kMaxFields : item;
}

bool editFieldProperties(Designer& d, int f) {
  if (f < 1 || f > d.layout.fieldCount) return false;
  const LayoutField& field = d.layout.fields[f];
  kit::LookGuard look(d.kit, dialogLook());
  kit::HelpPlace place(d.kit, help_topic::GeneratedCode);
  d.platform.mouse.hide();
  Screen& screen = d.platform.screen;
  const int savedRow = screen.cursorRow(), savedCol = screen.cursorCol();
  const DialogColours c = dialogColours(d, d.settings.monoColours);
  // On 25 lines the window runs from row 12 - 6 = 6 to row 6 + 8 + 3 = 17: values on rows 7 to 14,
  // the hint on row 16.
  const int top = std::max(2, d.display.screenLines / 2 - 6), left = 2, right = 79;
  const int bottom = top + kLineCount + 3;
  kit::WindowHandle w = d.kit.openWindow(dialogShape(c, left, top, right, bottom, titleOf(field)));
  // Valid and When are written over the screen's variables: the field's own is named.
  const std::string variable = memoryVariableNames(d.layout)[static_cast<size_t>(f)];
  const std::string hint =
      "Variable " + variable + "   Up/Down move  Enter next  F10 keeps  Esc drops";
  screen.write(bottom - 1, left + 2, hint, c.window);

  FieldProperties edited = d.properties.of(f);
  const std::string proposed = defaultPicture(field);
  // The kind's picture is filled in only for display and editing; it is taken out again below if
  // the user leaves it as it is.
  if (edited.picture.empty()) edited.picture = proposed;
  std::vector<std::string> values;
  for (const Line& l : kLines) values.push_back(propertyMember(edited, l.key));

  kit::LineEditor& ed = d.lineEditor;
  const std::vector<uint16_t> oldExits = ed.exitKeys;
  ed.exitKeys = {keys::Up,  keys::Down, keys::Tab, keys::ShiftTab,
                 keys::F10, keys::PgUp, keys::PgDn};
  auto label = [&](int i) { return std::string(kLines[i].label) + ": "; };
  // Every line shown before the first is edited.
  for (int i = 0; i < kLineCount; ++i) {
    // 79 - 2 - 16 leaves 61 columns, while a value may have 200 characters; only the start is
    // shown here, the string stays whole.
    std::string shown =
        values[static_cast<size_t>(i)].substr(0, static_cast<size_t>(right - left - 16));
    screen.write(top + 1 + i, left + 2, label(i), c.prompt);
    screen.write(top + 1 + i, left + 2 + static_cast<int>(label(i).size()),
                 padRight(shown, right - left - 16), c.text);
  }
  int line = 0;
  bool keep = false;
  for (;;) {
    // A reference, so what is typed stays in `values` when the user moves to another line.
    std::string& text = values[static_cast<size_t>(line)];
    uint16_t key = 0;
    editField(d, left + 2, right - 2, top + 1 + line, right - left - 16, kMaxValue, text,
              label(line), c.prompt, c.text, c.control, false, key);
    const uint16_t ended = ed.lastKey;
    if (key == keys::EscWord || key == keys::MouseRight) break;
    const bool done = ended == keys::F10 || key == keys::MouseLeft ||
                      (key == keys::EnterWord && line == kLineCount - 1);
    if (!done) {
      const bool back = ended == keys::Up || ended == keys::ShiftTab || ended == keys::PgUp;
      line = back ? (line + kLineCount - 1) % kLineCount : (line + 1) % kLineCount;
      continue;
    }
    // Every value checked; the first that cannot stand in the code is named and edited again.
    int bad = -1;
    std::string problem;
    for (int i = 0; i < kLineCount && bad < 0; ++i) {
      problem = propertyValueProblem(kLines[i].key, values[static_cast<size_t>(i)]);
      if (!problem.empty()) bad = i;
    }
    if (bad < 0) {
      keep = true;
      break;
    }
    d.platform.sound.sound(500, 200);
    showMessage(d, (trim(std::string(kLines[bad].label)) + ": " + problem).substr(0, 76));
    // The refused text is left as typed, and the loop opens the editor on that line again.
    line = bad;
  }
  // The line editor is shared through the designer, so its exit keys go back whether the dialog
  // kept or dropped.
  ed.exitKeys = oldExits;
  w.reset();
  screen.setCursor(savedRow, savedCol);
  if (!keep) return false;
  FieldProperties result;
  for (int i = 0; i < kLineCount; ++i)
    propertyMember(result, kLines[i].key) = trim(values[static_cast<size_t>(i)]);
  // The kind's own picture is no property: the field stays as its kind gives it.
  if (result.picture == proposed) result.picture.clear();
  // Compared after trimming and after the proposed picture is cleared, so F10 on an untouched
  // field without properties counts as no change.
  if (sameProperties(result, d.properties.of(f))) return false;
  d.properties.of(f) = result;
  return true;
}

void fieldPropertiesAtCursor(Designer& d) {
  int f = fieldAtEditCursor(d);
  if (f == 0) {
    showMessage(d, "Put the cursor on a field first, then F6 shows its properties");
    return;
  }
  editFieldProperties(d, f);
}
