/*
 * Runs the viewer from command line to exit code. runMolven saves the screen, opens the file and
 * calls browse, which may show the index first and then enters topicWindowLoop. There each key or
 * click becomes a command whose handler changes the shared Molven state, redraws, and returns
 * whether to go on. Errors are recorded by say and printed after the screen is restored.
 */
#include "helpviewer/molven.h"

#include <algorithm>
#include <iostream>

#include "common/program_info.h"
#include "helpviewer/help_index_list.h"
#include "helpviewer/help_key_tables.h"
#include "helpviewer/help_locate.h"
#include "helpviewer/help_window_draw.h"
#include "helpviewer/help_xref_nav.h"
#include "helpviewer/molven_state.h"
#include "platform/kit/colours.h"

// Clamped because the width comes from the file and the layout code relies on it being in range.
int Molven::windowWidth() const {
  return std::clamp<int>(file.header().windowWidth, help_place::MinWidth, help_place::MaxWidth);
}

uint16_t Molven::readKey() {
  return mouse ? platform.readKeyOrButton() : platform.keyboard.readKey();
}

namespace {

enum class Outcome { Continue, End };

std::string openFailureMessage(const Molven& m, HelpOpen opened) {
  switch (opened) {
    case HelpOpen::NotFound: return "Help file " + m.name + " not found";
    case HelpOpen::ShortHeader: return "Unexpected end of file reading " + m.name;
    case HelpOpen::BadMark: return m.name + " is not a valid help file";
    case HelpOpen::NoMemory: return "Insufficient heap space available for help system";
    default: return "Help initialisation error " + std::to_string(dosCode(m.file.dosResult()));
  }
}

// Silent mode drops the text but not the failure, so the exit code still reports it.
void say(Molven& m, const std::string& message) {
  m.failed = true;
  if (!m.options.silent) m.pendingMessage = message;
}

void cannotShow(Molven& m, int topic) {
  say(m, "Unable to display help for topic " + std::to_string(topic));
}

// Where the window stands: as on an 80 x 25 screen (moved up on a terminal too short for
// that), or in the centre of a larger terminal, to which the screen grows. True when the
// placement or the screen's size changed.
bool placeHelpWindow(Molven& m) {
  Screen& s = m.platform.screen;
  int rows = 0, columns = 0;
  // Without a terminal size the current screen size stands in for it.
  if (!m.platform.terminalSize(rows, columns)) {
    rows = s.lines();
    columns = s.columns();
  }
  const int lines = s.lines(), width = s.columns();
  // Must come before the clamps below, which use the new size. The screen never gets fewer lines
  // than it had at the start.
  s.setSize(std::clamp(rows, m.screenLinesAtStart, Screen::kMaxLines),
            std::clamp(columns, Screen::kColumns, Screen::kMaxColumns));
  const int height = help_place::Height;
  // On a taller terminal the spare rows are halved: 40 rows and a height of 18 would give (40 -
  // 18) / 2 + 1 = 12.
  int top = rows > 25 ? (rows - height) / 2 + 1 : std::min(help_place::Top, rows - height + 1);
  top = std::clamp(top, 1, s.lines() - height + 1);
  int left = columns > Screen::kColumns ? (columns - m.windowWidth()) / 2 + 1 : help_place::Left;
  // The inner max keeps the upper bound at 1 or more, since clamp needs its bounds in order.
  left = std::clamp(left, 1, std::max(1, s.columns() - m.windowWidth() + 1));
  const bool changed = top != m.top || left != m.left || lines != s.lines() || width != s.columns();
  m.top = top;
  m.left = left;
  return changed;
}

void keepMouseInWindow(Molven& m) {
  if (m.mouse) m.platform.mouse.setWindow(m.left, m.top, m.windowRight(), m.bottom());
}

// Reads, pages and draws a topic; false when it cannot be shown (the old one stays).
bool showTopic(Molven& m, int topic, int page, int xref, bool restored) {
  // Works on local copies until reading and paging have both succeeded; from there on the state is
  // replaced.
  HelpText text;
  if (!m.file.readTopic(topic, text)) return false;
  PagedTopic paged;
  if (!pageTopic(text.data, text.size, text.truncated, help_place::Rows, paged)) return false;
  m.topic = topic;
  // m.paged holds byte offsets into this text, so the two must be replaced together.
  m.text.assign(text.data, text.data + text.size);
  m.paged = std::move(paged);
  m.page = std::clamp(page, 1, m.pageCount());
  const int count = static_cast<int>(m.paged.xrefs.size());
  // A remembered reference is accepted only if it lies on the page shown; otherwise the first one
  // on that page is selected.
  if (restored && xref >= 1 && xref <= count && m.paged.xrefs[xref - 1].page == m.page)
    m.xref = xref;
  else m.xref = firstXrefOnPage(m.paged.xrefs, m.page);
  const std::string name = m.file.readName(topic);
  m.title = name.empty() ? std::string() : " " + name + " ";
  // Set once, by the first topic shown; the bottom line uses it to decide on the "prev" hint.
  if (m.startTopic == 0) m.startTopic = topic;
  m.indexShowing = false;
  drawHelpWindow(m);
  keepMouseInWindow(m);
  return true;
}

void saveInHistory(Molven& m) {
  m.history.save(HistoryEntry{m.topic, m.page, m.xref});
}

// Out-of-range pages are clamped, so callers can pass page - 1 or page + 1 unchecked, and at
// either end nothing is redrawn. The frame is redrawn too because it carries the thumb and page
// mark.
void goToPage(Molven& m, int page) {
  page = std::clamp(page, 1, m.pageCount());
  if (page == m.page) return;
  m.page = page;
  m.xref = firstXrefOnPage(m.paged.xrefs, m.page);
  drawHelpFrame(m);
  drawHelpPage(m);
}

void selectXref(Molven& m, int xref) {
  if (xref == m.xref) return;
  m.xref = xref;
  drawHelpPage(m);
}

Outcome openTopic(Molven& m, int topic) {
  if (showTopic(m, topic, 1, 0, false)) return Outcome::Continue;
  cannotShow(m, topic);
  return Outcome::End;
}

bool indexAvailable(Molven& m) {
  return m.file.indexCount() > 0 && m.file.loadIndex();
}

// The index over the topic window. Cancelling it ends the viewer.
Outcome indexFromTopic(Molven& m) {
  if (!indexAvailable(m)) return Outcome::Continue;
  // Set around the index so that the frame shows its title and drops the topic hints.
  m.indexShowing = true;
  drawHelpFrame(m);
  IndexChoice choice = runTopicIndex(m);
  m.indexShowing = false;
  if (!choice.chosen) return Outcome::End;
  // Saved after the choice, so cancelling leaves no entry, and before openTopic, which overwrites
  // the position being saved.
  saveInHistory(m);
  return openTopic(m, choice.topic);
}

Outcome follow(Molven& m) {
  // Covers a page without references, where the selection is 0.
  if (m.xref < 1 || m.xref > static_cast<int>(m.paged.xrefs.size())) return Outcome::Continue;
  const uint16_t target = m.paged.xrefs[static_cast<size_t>(m.xref - 1)].target;
  if (target == 0) return indexFromTopic(m);
  saveInHistory(m);
  return openTopic(m, target);
}

Outcome goBack(Molven& m) {
  HistoryEntry e;
  // With nothing to go back to, the current topic stays.
  if (!m.history.back(e)) return Outcome::Continue;
  // Passing true brings back the old page and selection rather than the topic's first page.
  if (showTopic(m, e.topic, e.page, e.xref, true)) return Outcome::Continue;
  cannotShow(m, e.topic);
  return Outcome::End;
}

Outcome click(Molven& m) {
  const int col = m.platform.mouse.column(), row = m.platform.mouse.row();
  const int left = m.left, right = m.windowRight();
  const int firstRow = m.top + 1, lastRow = m.bottom() - 1;
  if (col == left && row == m.top) return goBack(m);
  if (m.scrollBarShown() && col == right && row >= firstRow && row <= lastRow) {
    if (row == firstRow) goToPage(m, m.page - 1);
    else if (row == lastRow) goToPage(m, m.page + 1);
    else goToPage(m, pageForThumbRow(m, row));
    return Outcome::Continue;
  }
  const int cols = std::max(0, m.textColumns());
  // Text column 1 is two columns right of the frame's left edge, as in drawHelpPage.
  const int textRow = row - firstRow + 1, textCol = col - (left + 1);
  if (textRow < 1 || textRow > help_place::Rows || textCol < 1 || textCol > cols)
    return Outcome::Continue;
  const size_t at = static_cast<size_t>((textRow - 1) * cols + (textCol - 1));
  const int hit = at < m.cellXref.size() ? m.cellXref[at] : 0;
  if (hit == 0) return Outcome::Continue;
  // The first click on a reference selects it and a second one follows it.
  if (hit == m.xref) return follow(m);
  selectXref(m, hit);
  return Outcome::Continue;
}

void topicWindowLoop(Molven& m) {
  for (;;) {
    uint16_t last = 0;
    const uint8_t cmd = ReadCommand(
        m.topicKeys, [&m] { return m.readKey(); }, last);
    Outcome outcome = Outcome::Continue;
    switch (cmd) {
      case help_cmd::XrefUp: selectXref(m, xrefAbove(m.paged.xrefs, m.xref, m.page)); break;
      case help_cmd::XrefDown: selectXref(m, xrefBelow(m.paged.xrefs, m.xref, m.page)); break;
      case help_cmd::PageUp: goToPage(m, m.page - 1); break;
      case help_cmd::PageDown: goToPage(m, m.page + 1); break;
      case help_cmd::XrefLeft:
      case help_cmd::XrefPrevious:
        selectXref(m, previousXref(m.paged.xrefs, m.xref, m.page));
        break;
      case help_cmd::XrefRight:
      case help_cmd::XrefNext: selectXref(m, nextXref(m.paged.xrefs, m.xref, m.page)); break;
      case help_cmd::Escape:
        // Here Esc leaves at once; otherwise it goes to the index, and cancelling that leaves.
        if (m.options.noEsc) {
          saveInHistory(m);
          outcome = Outcome::End;
        } else if (!indexAvailable(m)) {
          outcome = Outcome::End;  // no index to go to: Esc must still leave the viewer
        } else {
          outcome = indexFromTopic(m);
        }
        break;
      case help_cmd::Follow: outcome = follow(m); break;
      case help_cmd::HistoryBack: outcome = goBack(m); break;
      case help_cmd::FirstPage: goToPage(m, 1); break;
      case help_cmd::LastPage: goToPage(m, m.pageCount()); break;
      case help_cmd::Index: outcome = indexFromTopic(m); break;
      case help_cmd::Click: outcome = click(m); break;
      default: break;
    }
    if (outcome == Outcome::End) return;
  }
}

// Shows the help; the file is open.
void browse(Molven& m) {
  int topic = m.options.topic;
  if (m.options.indexFirst) {
    // A file without index entries ends here without a message and does not count as a failure.
    if (m.file.indexCount() <= 0) return;
    if (!m.file.loadIndex()) {
      say(m, m.name + " is not a valid help file");
      return;
    }
    IndexChoice choice = runTopicIndex(m);
    if (!choice.chosen) return;
    topic = choice.topic;
  }
  if (!showTopic(m, topic, 1, 0, false)) {
    cannotShow(m, topic);
    return;
  }
  topicWindowLoop(m);
}

}  // namespace

int runMolven(Platform& platform, const std::vector<std::string>& args) {
  return runMolven(platform, args, std::cout);
}

int runMolven(Platform& platform, const std::vector<std::string>& args, std::ostream& out) {
  Molven m(platform, out);
  m.options = parseMolvenArgs(args);
  // Usage and a missing file name are settled before the screen is touched, so these returns have
  // nothing to restore.
  if (m.options.usage) {
    if (!m.options.silent)
      for (const std::string& line : molvenUsageLines()) out << line << '\n';
    out.flush();
    return m.options.badTopic ? kExitUsage : kExitOk;
  }
  m.colours = helpColoursFrom(m.options.colours);
  m.name = resolveHelpFileName(platform.dos, m.options.fileName);
  if (m.name.empty()) {
    out << "Help file does not exist\n";
    out.flush();
    return kExitFailed;
  }

  Screen& screen = platform.screen;
  // Taken before the mouse, cursor or size change, so the caller's screen can be put back at the
  // end.
  const std::vector<Cell> saved = screen.snapshot();
  const int savedColumns = screen.columns();
  m.screenLinesAtStart = screen.lines();
  screen.setCursorShape(0x20, 0x00);
  m.mouse = platform.mouse.reset();
  if (m.mouse) {
    platform.mouse.setCursorCell(0x04, kit::colours::kWhiteOnBlue);  // a diamond
    platform.mouse.show();
  }
  m.topicKeys = topicWindowKeyTable();
  m.indexKeys = indexKeyTable();
  // Ctrl-L repaints the whole screen, in the topic window and the index alike.
  const uint16_t repaintKeyBefore = platform.repaintKey;
  platform.repaintKey = keys::ctrl('L');

  const std::string path = locateHelpFile(platform.dos, m.name);
  // If the search finds nothing, the bare name is tried and open() supplies the reason for
  // failure. Messages show the name, not the path.
  const HelpOpen opened = m.file.open(path.empty() ? m.name : path);
  if (opened != HelpOpen::Ok) {
    say(m, openFailureMessage(m, opened));
  } else {
    // Runs before browse so the window has a position when it is first drawn.
    placeHelpWindow(m);
    // A resized terminal gets the window in its new place at once.
    platform.onResize = [&m] {
      if (!placeHelpWindow(m)) return;
      m.platform.screen.clear();
      if (m.helpWindowShown) {
        drawHelpWindow(m);
        keepMouseInWindow(m);
      }
      // Runs last so that whatever lies over the window is drawn on top of it again.
      if (m.redrawOver) m.redrawOver();
    };
    browse(m);
    // The callback refers to the local `m`, so it must be removed before this function returns.
    platform.onResize = nullptr;
    m.file.close();
  }

  if (m.mouse) {
    platform.mouse.hide();
    platform.mouse.clearWindow();
  }
  // The size goes back first because the snapshot was taken at that size.
  screen.setSize(m.screenLinesAtStart, savedColumns);
  screen.restore(saved);
  screen.setCursorShape(6, 7);
  platform.repaintKey = repaintKeyBefore;
  if (!m.pendingMessage.empty()) {
    // Off the full-screen display first, or the line would vanish with it.
    if (m.screenUsed) platform.backend.suspend();
    out << m.pendingMessage << '\n';
  }
  out.flush();
  return m.failed ? kExitFailed : kExitOk;
}
