/*
 * Carries out the designer's common screen dialogs and child programs on top of the kit and the
 * platform. Settings and open windows live in the Designer passed to each call, so the busy line
 * and the line editor are shared state that has to be put back after use. Command lines are split
 * into words, and the output of two known programs is caught and later shown as one message. Help
 * runs through the same path, with screen, cursor and mouse pointer saved around it. The colour
 * functions turn the configured arrays, which are read from index 1, into the structures the kit
 * expects.
 */
#include "designer/services.h"

#include <algorithm>
#include <cctype>

#include "common/message_box.h"
#include "common/text_helpers.h"
#include "platform/kit/colours.h"
#include "platform/kit/menu_colours.h"
#include "platform/kit/pick_list_colours.h"
#include "platform/keys.h"
#include "platform/platform.h"

// The hook gets the text before the box opens, so an observer sees the messages in the order the
// user does, even when a box is cut short by a key.
void showMessage(Designer& d, std::string_view text, uint16_t time, bool stopOnKey) {
  if (d.hooks.messageShown) d.hooks.messageShown(text);
  ::showMessage(d.kit, d.settings, text, time, stopOnKey);
}

void showMessage(Designer& d, std::string_view text) {
  showMessage(d, text, d.settings.messageTime, true);
}

void showBusy(Designer& d, std::string_view text) {
  // Closes an earlier busy line first, so the new window does not open over the old one and save
  // its text as background.
  hideBusy(d);
  int row = d.platform.screen.lines();
  kit::WindowSpec shape;
  shape.left = 1;
  shape.right = d.platform.screen.columns();
  shape.top = shape.bottom = row;
  shape.framed = false;
  shape.shadow = false;
  uint8_t attr = d.settings.monoColours ? kit::colours::kReverse : d.settings.messageColours[1];
  shape.windowAttr = shape.frameAttr = shape.headerAttr = attr;
  d.busyWindow = d.kit.openWindow(shape);
  // The text is padded to the full row so that it covers whatever stood there. The handle is kept
  // even when the window could not be shown, so hideBusy works the same in both cases.
  if (d.busyWindow->shown()) d.busyWindow->writeText(1, 1, padRight(text, shape.right), attr);
  d.platform.pump(0);  // let the user see it before the work starts
}

// Also runs when no busy line is open, because showBusy starts with it.
void hideBusy(Designer& d) {
  d.busyWindow.reset();
}

// Waits until one of the accepted keys arrives; other keys and the left button are ignored. The
// answer starts as Escaped, so leaving the loop by Esc or the right button needs no assignment.
Answer askYesNo(Designer& d, std::string_view question, int col, int row, bool /*wait*/) {
  kit::LookGuard look(d.kit, dialogLook());
  DialogColours c = dialogColours(d, d.settings.monoColours);
  int len = static_cast<int>(question.size());
  int cols = d.platform.screen.columns();
  int lines = d.platform.screen.lines();
  // The inner max keeps the upper limit at 1 or more, since std::clamp is undefined when its
  // limits cross: a question of 90 characters on 80 columns would give 80 - 90 - 1 = -11.
  int left = std::clamp(col - 1, 1, std::max(1, cols - len - 1));
  // The window takes three rows, top to top + 2. On 25 lines top is at most 23, so the lower frame
  // still lands on the last line.
  int top = std::clamp(row - 1, 1, std::max(1, lines - 2));
  const kit::WindowSpec shape = dialogShape(c, left, top, std::min(cols, left + len + 3), top + 2);
  // Remembers whether the pointer was visible, because it is hidden for drawing and then shown for
  // the wait whatever its earlier state.
  bool mouseShown = d.platform.mouse.visible();
  d.platform.mouse.hide();
  kit::WindowHandle w = d.kit.openWindow(shape);
  if (w->shown()) {
    w->writeText(1, 2, question, c.prompt);
    // The cursor waits behind the question, held inside the window when the text fills it.
    w->setCursor(1, std::min(len + 2, w->interiorWidth()));
  }
  if (d.display.mousePresent) d.platform.mouse.show();
  Answer answer = Answer::Escaped;
  for (;;) {
    uint16_t k = d.platform.readKeyOrButton();
    if (d.kit.helpKey(k)) continue;  // F1: the help about what is asked, then the question again
    uint8_t ch = keys::charOf(k);
    if (ch == 'y' || ch == 'Y') {
      answer = Answer::Yes;
      break;
    }
    if (ch == 'n' || ch == 'N') {
      answer = Answer::No;
      break;
    }
    if (ch == keys::EscChar || k == keys::MouseRight) break;
  }
  w.reset();
  // Undoes the show() above when the pointer was hidden on entry.
  if (!mouseShown) d.platform.mouse.hide();
  return answer;
}

// A blank name counts as missing without asking the file system. Otherwise the name is passed on
// untrimmed.
bool fileExists(Designer& d, std::string_view name) {
  if (trim(name).empty()) return false;
  return d.platform.dos.exists(name);
}

uint16_t runCommand(Designer& d, std::string_view line) {
  return static_cast<uint16_t>(d.platform.runCommand(line));
}

// Borrows the designer's one shared line editor. Its options are set before the edit and cleared
// after it, so that they do not leak into the next use.
void editField(Designer& d, int firstCol, int lastCol, int row, int width, int maxLength,
               std::string& text, std::string_view prompt, uint8_t promptAttr, uint8_t textAttr,
               uint8_t controlAttr, bool firstPass, uint16_t& key) {
  // The width is the smaller of width + 1 and what the prompt leaves. With columns 10 to 40, a
  // 6-character prompt and width 30, 25 columns remain, so 25 wins over 31; a prompt that fills
  // the window still leaves 1.
  kit::LineEditor& ed = d.lineEditor;
  ed.mouseButtons = true;
  // One column more than the field where the window has it, for the cursor after a full text.
  ed.fieldWidth =
      std::min(width + 1, std::max(1, lastCol - firstCol + 1 - static_cast<int>(prompt.size())));
  ed.firstKeyReplaces = firstPass;
  kit::LineEditColours colours{promptAttr, textAttr, controlAttr};
  key = ed.edit(text, row, firstCol, prompt, maxLength, colours);
  ed.firstKeyReplaces = false;
  ed.fieldWidth = 0;
  ed.mouseButtons = false;
  // The dialogs know only these four ends.
  if (key != keys::MouseLeft && key != keys::MouseRight) {
    // The escaped flag is tested before the key, so an edit the user gave up is reported as Esc
    // whatever code ended it.
    if (ed.escaped) key = keys::EscWord;
    else if (keys::charOf(key) == keys::EnterChar) key = keys::EnterWord;
  }
}

// A name with a slash or backslash is returned as typed, since case matters in a Linux path. An
// empty command line gives an empty name.
std::string typedProgramName(std::string_view commandLine) {
  std::vector<std::string> words = splitCommandLine(commandLine);
  if (words.empty()) return {};
  std::string name = words.front();
  if (name.find_first_of("/\\") != std::string::npos) return name;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes above 127 have where char is signed.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The length must exceed 4, so a bare .EXE becomes .exe and not an empty name.
  if (name.size() > 4 && (name.ends_with(".exe") || name.ends_with(".com")))
    name.resize(name.size() - 4);
  return name;
}

// An empty command line is reported like a program that was not found. The name in the message is
// cut to 30 characters.
bool commandAvailable(Designer& d, std::string_view commandLine, std::string_view what) {
  std::vector<std::string> words = splitCommandLine(commandLine);
  if (!words.empty() && !d.platform.dos.findProgram(words.front()).empty()) return true;
  showMessage(d, std::string(what) + " not found: " + typedProgramName(commandLine).substr(0, 30));
  return false;
}

std::string runChildCommand(Designer& d, std::string_view line) {
  return runChildWords(d, splitCommandLine(line));
}

std::string runChildWords(Designer& d, const std::vector<std::string>& words) {
  if (words.empty()) return {};
  std::string name = words.front();
  // The first word is brought to the same form as in typedProgramName, just for the comparison
  // below; the words themselves run unchanged. A name with a path keeps its form, so it matches
  // neither known program and its output is not caught.
  if (name.find_first_of("/\\") == std::string::npos) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() > 4 && (name.ends_with(".exe") || name.ends_with(".com")))
      name.resize(name.size() - 4);
  }
  if (name != "tavire" && name != "molven") {
    d.platform.runWords(words);
    return {};
  }
  std::string output;
  d.platform.runWords(words, &output);
  return output;
}

// Joins the non-blank lines with single blanks: "a", an empty line and " b" become "a b".
void showChildOutput(Designer& d, const std::string& output) {
  std::string text;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = trim(output.substr(start, end - start));
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
    // At the last line end is the output's size, so start moves past it and the loop stops.
    start = end + 1;
  }
  if (text.empty()) return;
  // Keeps 67 characters and three dots, 70 in all, so the message stays on one line.
  if (text.size() > 70) text = text.substr(0, 67) + "...";
  showMessage(d, text);
}

std::string helpCommandLine(const Designer& d) {
  return "MOLVEN.EXE TRUE 1 MOLVEN SILENT " + d.settings.helpColours.str();
}

std::string helpTopicCommandLine(const Designer& d, int topic) {
  // NOESC: the topic, and one Esc back to where F1 was pressed.
  return "MOLVEN.EXE NOESC " + std::to_string(topic) + " MOLVEN SILENT " +
         d.settings.helpColours.str();
}

namespace {
// Declared here because runHelp and showHelpAt call it before its definition below. Both unnamed
// namespace blocks in one source are the same namespace.
void runHelpCommand(Designer& d, const std::string& commandLine);
}

void runHelp(Designer& d) {
  runHelpCommand(d, helpCommandLine(d));
}

void showHelpAt(Designer& d, int topic) {
  // Zero or a negative topic becomes topic 1. The viewer is looked for before the screen is
  // cleared, so a missing viewer costs just a message.
  std::string line = helpTopicCommandLine(d, topic > 0 ? topic : 1);
  if (commandAvailable(d, line, "Help viewer")) runHelpCommand(d, line);
}

void installHelpKey(Designer& d) {
  // The handler holds the designer by reference, so it must not be called after the designer is
  // gone.
  d.kit.helpHandler = [&d](int topic) { showHelpAt(d, topic); };
}

namespace {
void runHelpCommand(Designer& d, const std::string& commandLine) {
  if (d.hooks.beforeHelp) d.hooks.beforeHelp();
  Screen& s = d.platform.screen;
  // Cells, cursor position, cursor shape and pointer state are taken before the clear below, since
  // the viewer may change them all.
  std::vector<Cell> saved = s.snapshot();
  int row = s.cursorRow(), col = s.cursorCol();
  uint8_t cs = s.cursorStart(), ce = s.cursorEnd();
  bool mouseShown = d.platform.mouse.visible();
  d.platform.mouse.hide();
  s.clear(kit::colours::kDosText);
  s.write(s.lines(), 1, padRight(" Help on this system ", s.columns()), d.settings.helpLineColour);
  d.platform.mouse.enableEvents(false);
  const std::string said = runChildCommand(d, commandLine);
  s.restore(saved);
  s.setCursor(row, col);
  s.setCursorShape(cs, ce);
  if (mouseShown) d.platform.mouse.show();
  // Shown after the restore, which would otherwise wipe the message box off the screen.
  showChildOutput(d, said);
}
}  // namespace

DialogColours dialogColours(const Designer& d, bool mono) {
  if (mono) {
    using namespace kit::colours;
    return DialogColours{kBrightReverse, kBrightOnBlack, kBrightReverse, kReverse, kReverse};
  }
  const auto& c = d.settings.dialogColours;
  // The order must follow the members of DialogColours: window, prompt, text, control,
  // editControl.
  return DialogColours{c[1], c[2], c[3], c[4], c[5]};
}

kit::WindowSpec windowShape(uint8_t attr, int left, int top, int right, int bottom,
                            std::string header) {
  kit::WindowSpec shape;
  shape.left = left;
  shape.top = top;
  shape.right = right;
  shape.bottom = bottom;
  shape.windowAttr = shape.frameAttr = shape.headerAttr = attr;
  shape.header = std::move(header);
  return shape;
}

kit::WindowSpec dialogShape(const DialogColours& c, int left, int top, int right, int bottom,
                            std::string header) {
  return windowShape(c.window, left, top, right, bottom, std::move(header));
}

kit::PickListColours listColours(const Designer& d, bool mono) {
  if (mono) return kit::PickListColours::monochrome();
  const auto& c = d.settings.listColours;
  return kit::PickListColours{c[1], c[2], c[3], c[4], c[5], c[6]};
}

kit::MenuColours menuColours(const Designer& d) {
  // Unlike dialogs and lists, menus also turn monochrome when the screen itself is, whatever the
  // setting says.
  if (d.settings.monoColours || d.platform.screen.monochrome())
    return kit::MenuColours::monochrome();
  const auto& c = d.settings.listColours;
  // Items as list items, the hot letter bright on the same background, the bar as the
  // current list item.
  uint8_t hot = static_cast<uint8_t>((c[1] & 0xF0) | 0x0E);
  // The high half of the attribute is the background and the low half the text. Items in 0x30 get
  // the hot letter 0x3E; items already in 0x3E would hide it, so it becomes 0x3F.
  if (hot == c[1]) hot = static_cast<uint8_t>((c[1] & 0xF0) | 0x0F);
  // The bar must differ from the items by its background, as the highlighted row of a list.
  return kit::MenuColours{c[1], hot,  kit::distinctHighlight(c[4], c[1]),
                          c[2], c[2], static_cast<uint8_t>((c[1] & 0xF0) | 0x08)};
}

kit::KitLook dialogLook() {
  return kit::KitLook{kit::FrameChars::singleLine(), true};
}
