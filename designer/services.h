#pragma once
// Small services every part of the designer uses: the message box with the designer's
// settings, the busy line, yes/no questions, file tests, running commands, the dialogs'
// one-field editor, the help viewer and the dialog colour sets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "designer/designer_state.h"
#include "platform/kit/kit.h"
#include "platform/kit/line_editor.h"
#include "platform/kit/menu_colours.h"
#include "platform/kit/pick_list_colours.h"

// The timed message box with the designer's colours and time factor.
void showMessage(Designer& d, std::string_view text, uint16_t time, bool stopOnKey = true);
// The common case: messageTime, stop on key.
void showMessage(Designer& d, std::string_view text);

// One line of text (padded to the screen width) on the last screen row until hideBusy.
void showBusy(Designer& d, std::string_view text);
void hideBusy(Designer& d);

// Asks a question in a small window whose text starts at (col, row). Y answers yes, N no,
// Esc or the right button cancels.
enum class Answer { Yes, No, Escaped };
Answer askYesNo(Designer& d, std::string_view question, int col, int row, bool wait = true);

// The file exists (attributes readable, not a directory).
bool fileExists(Designer& d, std::string_view name);
// Runs a command line (no shell) and waits; the status is returned, the designer never looks.
uint16_t runCommand(Designer& d, std::string_view line);

// The one-field editor of the dialogs: text edited in place at column firstCol of `row`
// behind `prompt`, `width` columns shown, at most maxLength characters. `key` receives the
// exit key: keys::EnterWord, keys::EscWord, keys::MouseLeft or keys::MouseRight.
void editField(Designer& d, int firstCol, int lastCol, int row, int width, int maxLength,
               std::string& text, std::string_view prompt, uint8_t promptAttr, uint8_t textAttr,
               uint8_t controlAttr, bool firstPass, uint16_t& key);

// The program a command line starts (its first word) is found beside kovar or along PATH.
// When it is not, says so in a message ("<what> not found: NAME") and returns false: the
// command processor's own complaint would land in the middle of the designer's screen.
bool commandAvailable(Designer& d, std::string_view commandLine, std::string_view what);

// The name a Linux user types for the program a command line starts: "TAVIRE.EXE" ->
// "tavire"; a path stays as it is.
std::string typedProgramName(std::string_view commandLine);

// Runs a command line as runCommand does. The suite's own programs (tavire, molven) draw on
// the terminal, not on standard output, so what they print there (a file they cannot open)
// is caught and returned, for showChildOutput once the designer's screen is back.
std::string runChildCommand(Designer& d, std::string_view line);
// The same for a command in words, each reaching the program whole (a file name with
// blanks or quotes in it).
std::string runChildWords(Designer& d, const std::vector<std::string>& words);
// What a child program printed, as one message; nothing when it printed nothing.
void showChildOutput(Designer& d, const std::string& output);

// The help viewer, with the whole screen saved before and put back after.
void runHelp(Designer& d);
// "MOLVEN.EXE TRUE 1 MOLVEN SILENT " followed by helpColours.
std::string helpCommandLine(const Designer& d);
// The help viewer at one topic (F1 where the user is): "MOLVEN.EXE FALSE n MOLVEN SILENT "
// and helpColours; the index is one key (F1 or Esc) away there.
std::string helpTopicCommandLine(const Designer& d, int topic);
// F1: the viewer at `topic` (the contents for 0), when it can be found.
void showHelpAt(Designer& d, int topic);
// F1 in every kit menu and dialog opens the help about the place (showHelpAt).
void installHelpKey(Designer& d);

// Dialog colours: window and frame, prompt, edited text, control (dialogs of the author and
// field-limit dialogs), line-editor control characters; monochrome when asked.
struct DialogColours {
  uint8_t window, prompt, text, control, editControl;
};
DialogColours dialogColours(const Designer& d, bool mono);
// A framed window over a rectangle, window, frame and header all in one colour.
kit::WindowSpec windowShape(uint8_t attr, int left, int top, int right, int bottom,
                            std::string header = "");
// A dialog window over a rectangle, all in the dialog's window colour.
kit::WindowSpec dialogShape(const DialogColours& c, int left, int top, int right, int bottom,
                            std::string header = "");
kit::PickListColours listColours(const Designer& d, bool mono);
kit::MenuColours menuColours(const Designer& d);

// The dialog look: shadows on and the single-line frame while a dialog is open.
kit::KitLook dialogLook();
