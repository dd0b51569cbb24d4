#pragma once
// The designer's whole program state: one `Designer`, made once in runKovar and passed by
// reference to every operation. No globals, so each test builds a fresh one.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/designer_settings.h"
#include "common/fixed_table.h"
#include "common/layout.h"
#include "designer/field_properties_table.h"
#include "platform/pstring.h"
#include "common/text_helpers.h"
#include "designer/field_list_report.h"
#include "platform/kit/kit.h"
#include "platform/kit/line_editor.h"
#include "platform/screen.h"

class Platform;

// What the edit loop and the menus hand each other (stored in 8 bits; a menu may return any
// other code, which means no action).
enum class DesignerState : uint8_t {
  None = 0,
  NewScreen = 1,
  Restart = 3,
  AddBox = 6,
  DeleteBox = 7,
  EditBox = 8,
  AddTitle = 9,
  DeleteTitle = 10,
  EditTitle = 11,
  Help = 14,
  SecondMenu = 16,
  AppendTitles = 18,
  Quit = 27,
};

struct EditState {
  DesignerState state = DesignerState::None;
  uint16_t key = 0;                    // the key waiting to be dispatched
  uint8_t cursorX = 41, cursorY = 13;  // edit cursor, 1-based
  uint8_t currentScreen = 1;
  uint8_t parseScreen = 1;   // screen the field list parser places fields on
  uint16_t currentItem = 1;  // item last picked; the parser's running field index
  bool mouseEvent = false;   // set by trackCursor on a pick
  uint16_t titleIndex = 0, boxIndex = 0;
  bool skipPoll = false;     // next pass goes to the edit menu without polling
  bool redrawAll = false;    // redrawField removes the field's windows instead
  bool addingTitle = true;   // pending add is a title (false: a menu option)
  bool boxEditFlag = false;  // the edit menu returned EditBox (or a layout was read)
  bool trackHold = false;    // every polled key goes to trackCursor
  bool editReady = false;    // drawScreen succeeded; the edit loop may run
  uint8_t pendingBoxAttr = 1;
  bool pendingBoxAttrSet = false;
  bool anyDbfExists = false;  // a DBF named since the layout began was found
  uint16_t markedCount = 0;   // objects marked for a group (shown on the status line)
  std::string statusNote;     // "Undo: move CUSTNO" on the status line until the next key
};

struct DisplayState {
  uint16_t screenColumns = 80;
  uint16_t screenLines = 25;
  uint8_t dosMajor = 5;
  bool dosHasModeLines = true;
  uint16_t cellBudget = 1000;  // screenLines * screenColumns / 2, fixed at start-up
  bool displayResetPending = false;
  bool mousePresent = false;  // found by the last mouse reset

  // Taken at start-up, given back at exit.
  int savedVideoMode = 3;
  int savedCursorRow = 1, savedCursorCol = 1;
  uint8_t savedCursorStart = 6, savedCursorEnd = 7;
  uint8_t savedTextAttr = 0x07;
  int savedLines = 25;
  std::vector<Cell> savedScreen;  // what the screen showed before we started
};

// Procedure values called at fixed points; empty by default, nothing relies on them.
struct DesignerHooks {
  // Called once the settings are read, before the first screen (tests read them there).
  std::function<void()> prepareHookB;
  // Called as the help is asked for, before it is shown.
  std::function<void()> beforeHelp;
  // Every text the message box shows (tests and logs read it).
  std::function<void(std::string_view)> messageShown;
};

// The designer's own pick list (configuration set by the caller before pickList, and the
// state of the list being shown).
struct PickListState {
  std::function<std::string(int item)> itemText;
  std::function<void(int item)> deleteItem;
  std::function<void(int x1, int y1, int x2, int y2)> drawExtras;
  std::function<bool(uint16_t& key)> keyHook;
  bool markingOn = false;
  bool deleteOn = false;
  bool borderedStyle = false;
  bool scrollBarOn = false;
  uint8_t visibleRows = 10;
  bool shrinkToFit = true;
  bool listWindowPending = true;

  // Items, the highlighted one and the one in the first row: callers keep the count within
  // 16 bits.
  int pickCount = 0;
  int pickCurrent = 1;
  int pickTop = 1;
  int32_t markedCount = 0;
  std::vector<uint8_t>* markBits = nullptr;  // caller-owned, bit i mod 8 of byte i div 8
  int scrollBarHeight = 0;
  kit::WindowHandle window;                 // the list's window while it is shown
  FixedTable<uint8_t, kMaxMenus> menuList;  // menus of the current screen (menuListItemText)
};

struct Designer {
  Designer(Platform& p, std::vector<std::string> arguments, std::ostream& standardOutput)
      : platform(p), args(std::move(arguments)), out(standardOutput), kit(p), lineEditor(kit) {}
  Designer(const Designer&) = delete;
  Designer& operator=(const Designer&) = delete;

  Platform& platform;
  std::vector<std::string> args;  // command-line parameters (without the program name)
  std::ostream& out;              // standard output: the lines of the two fatal parser errors

  // Declared before the layout: every window the layout holds must go before the kit.
  kit::Kit kit;
  kit::LineEditor lineEditor;  // the dialogs' line editor; its `escaped` is the escaped flag
  Tokenizer tokens;            // the last line split by splitTokens

  Layout layout;
  LayoutProperties
      properties;  // NAME.SLP beside the layout: what its fields have beyond their kind
  EditState edit;
  DesignerSettings settings;
  DisplayState display;
  DesignerHooks hooks;
  PickListState pick;

  // Set when an operation ends the designer at once (a malformed #ALIAS or #SCREEN command,
  // a new screen that cannot be drawn); every loop unwinds to runKovar when it is set.
  bool endNow = false;
  bool endWithExitSteps = false;        // true: run the Exit steps while unwinding
  std::vector<std::string> finalLines;  // written to `out` after the terminal is restored

  FieldListReport fieldListReport;    // what the last field list read left out or doubted
  bool lastDirectoryEscaped = false;  // the last askDirectory was left with Esc
  kit::WindowHandle busyWindow;       // showBusy's line, while shown
  bool layoutChanged = false;         // something changed since the layout was read or saved
  // layoutFile was chosen for this layout (read from it, or saved under a name the user gave);
  // a name that only came back with the setup file is a proposal, not a target to overwrite.
  bool layoutFileChosen = false;

  // Files named on the command line, opened by the first main menu (then cleared).
  std::vector<std::string> startFiles;
  // Set while a layout is edited: writes it to its emergency file on SIGHUP or SIGTERM.
  std::function<std::string()> saveForEmergency;
};

// The program: start-up, main loop, exit. Always returns 0.
int runKovar(Platform& platform, const std::vector<std::string>& args);
// The same with standard output given and a look at the state before start-up (tests).
int runKovar(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
             const std::function<void(Designer&)>& prepare = {});
