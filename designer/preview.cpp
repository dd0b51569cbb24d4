/*
 * Shows a screen of the design as it looks with real data from its tables, one record at a time,
 * until Esc or the right button. The interactive loop paints, writes a status row, waits for one
 * key and turns that key into a change of PreviewState, which the next pass paints. The painter
 * returns its problems as texts, and these feed the list that opens with F. A single painting and
 * the status text can also be had without the loop.
 */
#include "designer/preview.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/text_helpers.h"
#include "designer/help_topics.h"
#include "designer/preview_painter.h"
#include "designer/preview_tables.h"
#include "designer/services.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t kStatusAttr = 0x70;

}  // namespace

// One whole painting with a painter that lives only for this call and looks field properties up
// through propsOf. The result is the painter's list of problems; state.statusShown plays no part
// here.
std::vector<std::string> paintPreview(Designer& d, PreviewTables& tables, const PreviewState& state,
                                      const FieldPropertiesLookup& propsOf) {
  PreviewPainter painter(d, tables, propsOf);
  return painter.paint(state.record, state.showOrder, state.showFit);
}

std::string previewStatus(PreviewTable* t, const PreviewState& state) {
  std::string text;
  previewStatus(t, state, text);
  return text;
}

// A deleted third record of 12 in a table named ORDERS gives " ORDERS  record 3 of 12  deleted".
// The caller's string is cleared first, so it can be reused from call to call.
void previewStatus(PreviewTable* t, const PreviewState& state, std::string& text) {
  text.clear();
  if (!t) {
    text = " No table for this screen";
    return;
  }
  // Built in place: paging writes it for every record.
  const DbfRecord* rec = t->record(state.record);
  const uint32_t count = t->table->recordCount();
  text.reserve(64);
  text += ' ';
  text += t->name;
  if (count == 0) {
    text += "  no records";
    return;
  }
  // std::to_chars writes no terminating zero, so the text is appended up to the pointer it
  // returns.
  char digits[16];
  text += "  record ";
  text.append(digits, std::to_chars(digits, digits + sizeof digits, state.record).ptr);
  text += " of ";
  text.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
  // A record that could not be had (null) still gets its number and the count, just no deleted
  // mark.
  if (rec && rec->deleted) text += "  deleted";
}

namespace {

// The record number typed in a small dialog (0 for what is no number); false for Esc.
bool askRecordNumber(Designer& d, uint32_t count, uint64_t& n) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  const std::string question = "Go to record (1-" + std::to_string(count) + "): ";
  const int row = d.platform.screen.lines() / 2;
  // The 12 extra columns are one blank before the question and the 11 of the entry field. With 120
  // records the question has 22 characters, so width is 34, the frame stands at columns 23 and 58,
  // and the field fills 47 to 57.
  const int width = static_cast<int>(question.size()) + 12;
  kit::WindowSpec shape =
      dialogShape(c, 40 - width / 2, row - 1, 40 - width / 2 + width + 1, row + 1);
  kit::WindowHandle w = d.kit.openWindow(shape);
  std::string text;
  d.lineEditor.reset();
  d.lineEditor.fieldWidth = 11;
  d.lineEditor.edit(text, row, shape.left + 2, question, 10,
                    kit::LineEditColours{c.prompt, c.text, c.editControl});
  // The line editor belongs to the designer and is shared, so the width set for this dialog must
  // not stay behind.
  d.lineEditor.fieldWidth = 0;
  if (d.lineEditor.escaped) return false;
  const std::string t = trim(text);
  n = 0;
  // Ten digits at most keep std::stoull from overflowing. 9999999999 still exceeds 32 bits, which
  // is why n has 64 and the caller checks the range before narrowing it.
  if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos)
    return true;
  n = std::stoull(t);
  return true;
}

// The list of what does not fit, in a window over the lower half, until a key.
void showProblemList(Designer& d, const std::vector<std::string>& problems) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  Screen& s = d.platform.screen;
  const int rows = std::clamp(static_cast<int>(problems.size()), 1, s.lines() / 2 - 2);
  const int bottom = s.lines() - 1, top = bottom - rows - 1;
  kit::WindowHandle w = d.kit.openWindow(dialogShape(c, 3, top, 78, bottom, " What does not fit "));
  size_t first = 0;
  for (;;) {
    for (int r = 0; r < rows; ++r) {
      const size_t i = first + static_cast<size_t>(r);
      std::string line = problems.empty()      ? std::string("Everything fits.")
                         : i < problems.size() ? problems[i]
                                               : "";
      // Padding to the full inner width wipes what a longer line left there before scrolling.
      line = padRight(line, 74).substr(0, 74);
      w->writeText(r + 1, 1, line, c.window);
    }
    const uint16_t key = d.platform.keyboard.readKey();
    // Scrolling stops with the last problem on the bottom row: with 25 problems and 10 rows, PgDn
    // goes from 0 to 10 and then to 15. Any key that neither scrolls nor asks for help closes the
    // list.
    if (key == keys::Down && first + static_cast<size_t>(rows) < problems.size()) ++first;
    else if (key == keys::Up && first > 0) --first;
    else if (key == keys::PgDn)
      first = std::min(first + static_cast<size_t>(rows),
                       problems.size() > static_cast<size_t>(rows)
                           ? problems.size() - static_cast<size_t>(rows)
                           : 0);
    else if (key == keys::PgUp)
      first = first > static_cast<size_t>(rows) ? first - static_cast<size_t>(rows) : 0;
    else if (d.kit.helpKey(key)) continue;
    else return;
  }
}

}  // namespace

void runPreview(Designer& d) {
  Platform& p = d.platform;
  Screen& s = p.screen;
  const std::vector<Cell> saved = s.snapshot();
  const int row = s.cursorRow(), col = s.cursorCol();
  const uint8_t cs = s.cursorStart(), ce = s.cursorEnd();
  const bool mouseShown = p.mouse.visible();
  const int activeTop = s.activeTop(), activeBottom = s.activeBottom();
  p.mouse.hide();
  s.setCursorShape(0x20, 0);
  kit::HelpPlace place(d.kit, help_topic::Preview);
  PreviewTables tables(d);
  PreviewPainter painter(d, tables);
  PreviewState state;
  PreviewTable* main = painter.mainTable();
  // A complaint about the main table takes the place of the first status text; main stays null
  // when the screen has no table.
  std::string note = main ? main->why : std::string();
  bool whole = true;  // the next paint is the whole screen (else the record's values alone)
  for (;;) {
    const uint32_t count = main ? main->table->recordCount() : 0;
    // The count is read anew on each pass, so a record number beyond the present end is pulled
    // back before painting.
    if (count > 0) state.record = std::clamp<uint32_t>(state.record, 1, count);
    std::vector<std::string> problems =
        whole ? painter.paint(state.record, state.showOrder, state.showFit)
              : painter.paintRecord(state.record, state.showOrder, state.showFit);
    whole = false;
    // What is wrong with a table that opened comes first.
    std::vector<std::string> damaged;
    for (const auto& t : tables.all())
      if (t->table && !t->why.empty()) damaged.push_back(t->why);
    problems.insert(problems.begin(), damaged.begin(), damaged.end());
    if (state.statusShown) {
      std::string text = note.empty() ? previewStatus(main, state) : " " + note;
      const std::string keysText = "PgDn PgUp ^PgUp ^PgDn G O F Esc ";
      const size_t room = static_cast<size_t>(s.columns()) - keysText.size();
      s.write(s.lines(), 1, padRight(text, static_cast<int>(room)).substr(0, room) + keysText,
              kStatusAttr);
      // A terminal shorter than the screen keeps the status row in view.
      s.setActiveRows(s.lines(), s.lines());
    }
    // A note lasts for one painting; the next key brings the normal status back.
    note.clear();
    const uint16_t key = p.readKeyOrButton();
    if (keys::charOf(key) == keys::EscChar || key == keys::MouseRight) break;
    const char letter = static_cast<char>(toupper(keys::charOf(key)));
    if (key == keys::PgDn) {
      // count dates from the start of this pass. At record 12 of 12 the refresh may find a
      // thirteenth, so the next line asks the table again.
      if (main && state.record >= count)
        main->table->refresh();  // another program may have added some
      if (main && state.record < main->table->recordCount()) ++state.record;
      else note = "That is the last record";
    } else if (key == keys::PgUp) {
      if (state.record > 1) --state.record;
      else note = "That is the first record";
    } else if (key == keys::CtrlPgUp) {
      state.record = 1;
    } else if (key == keys::CtrlPgDn) {
      // An empty table yields 0, but record numbers start at 1.
      if (main) state.record = std::max<uint32_t>(1, main->table->refresh());
    } else if (letter == 'G' && main) {
      uint64_t n = 0;
      if (askRecordNumber(d, main->table->refresh(), n)) {
        if (n >= 1 && n <= main->table->recordCount()) state.record = static_cast<uint32_t>(n);
        else note = "Records 1 to " + std::to_string(main->table->recordCount());
      }
    } else if (letter == 'O') {
      state.showOrder = !state.showOrder;
      whole = true;
    } else if (letter == 'F') {
      state.showFit = !state.showFit;
      whole = true;
      if (state.showFit) {
        // Painted at once so that the fit display already stands behind the list. The list itself
        // shows the problems gathered at the top of this pass, damaged tables first.
        painter.paint(state.record, state.showOrder, state.showFit);
        showProblemList(d, problems);
      }
    } else if (letter == 'S') {
      state.statusShown = !state.statusShown;
      whole = true;
    } else if (key == keys::F1) {
      showHelpAt(d, help_topic::Preview);
    }
  }
  s.restore(saved);
  s.setActiveRows(activeTop, activeBottom);
  s.setCursorShape(cs, ce);
  s.setCursor(row, col);
  if (mouseShown) p.mouse.show();
}
