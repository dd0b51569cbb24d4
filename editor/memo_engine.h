#pragma once
// The memo editing engine: one flat text buffer edited through a working copy of the cursor's
// line, shown in a window of the screen. The program supplies the hooks; the engine never
// stops on an error, it refuses the operation and calls the error hook.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_table.h"
#include "editor/charsets.h"
#include "editor/editor_keys.h"
#include "editor/editor_state.h"
#include "editor/engine_error.h"
#include "editor/undo_history.h"
#include "platform/kit/colours.h"

class Platform;

// The rectangle a text is edited in: 1-based corners, both inclusive. The default is the
// full width under the two top lines of an 80 x 25 screen, above its last line.
struct EditorWindow {
  int x1 = 1, y1 = 3, x2 = 80, y2 = 24;
};

// How SetupEditor starts a text; the defaults are the editor's own.
struct EditorSetup {
  static constexpr int kWindowWidth = 0;    // a margin of the window's width
  static constexpr int kMostLines = 32767;  // what a line limit of 0 or less means

  EditorWindow window;
  uint8_t textAttr = kit::colours::kCyanOnBlue;
  uint8_t ctrlAttr = kit::colours::kRedOnBlue;  // control characters in the text
  bool insertMode = true;
  bool indentMode = true;
  bool wordWrap = true;
  int tabWidth = 8;
  int margin = kWindowWidth;  // any other value is limited to the engine's MaxLineLength
  int maxLines = kMostLines;
};

class MemoEngine {
 public:
  MemoEngine(Platform& platform, EditorState& state);
  MemoEngine(const MemoEngine&) = delete;
  MemoEngine& operator=(const MemoEngine&) = delete;

  // Engine-wide settings and hooks. Upper camel case like the state's members; the two that
  // share their type's name spell the type with "::".
  bool ViewOnly = false;
  int MaxLineLength = 127;
  bool IndentEndsParagraph = false;
  bool DeleteJoinsLines = false;
  ::KeyReader KeyReader;
  std::function<void(EditorState&)> StatusHook;
  std::function<void(EditorState&, EngineError)> ErrorHook;
  // Turns a typed key (and the CP437 byte the keyboard gave) into the byte the text holds;
  // false refuses it (the program says why). None: the byte goes in as it is.
  std::function<bool(uint16_t key, uint8_t& byte)> TypedByte;
  ::KeyTable KeyTable = defaultEditorKeyTable();
  // The program's further keys, read after KeyTable so that one stays as it is.
  ::KeyTable extraKeys;
  bool mouseEnabled() const { return mouseEnabled_; }

  // A new text from buffer, of bufferSize bytes, up to its first 0x1A (none: an empty text).
  void SetupEditor(const EditorSetup& setup, uint8_t* buffer, uint32_t bufferSize);
  // The same with the text given (up to its first 0x1A) and a capacity of bufferSize bytes.
  void SetupEditor(const EditorSetup& setup, std::string_view text, uint32_t bufferSize);
  void EnableEditorMouse();
  // The edit cycle: returns 4 (quit) or an exit command 35..54.
  uint8_t RunEditor();

  EditorState& state() { return s_; }

  // --- Block: buffer positions of its first byte and of the byte after it (0: not set) ---
  int blockBegin = 0, blockEnd = 0;
  bool blockHidden = false;
  uint8_t BlockAttr = kit::colours::kBlueOnGrey;
  // How bytes from 0x80 on are shown when the text is in another 8-bit set than CP437
  // (256 entries, owned by the program); none: as CP437.
  const CharsetCell* cellMap = nullptr;
  bool blockShown() const { return !blockHidden && blockBegin > 0 && blockEnd > blockBegin; }
  bool blockMarked() const { return blockBegin > 0 && blockEnd > blockBegin; }

  // --- Whole-text access for the program's commands (the cursor's line stored first) ---
  std::string text();          // the text without its end mark
  int cursorPosition();        // buffer position under the cursor (at most the line's end)
  void goToPosition(int pos);  // cursor to that position, the window following
  // Replaces the whole text, the cursor going to cursorPos. Refused with the engine's error
  // (buffer full, too many lines) when it does not fit; nothing changes then.
  bool setText(const std::string& text, int cursorPos);

  // --- Undo ---
  UndoHistory undo;
  TextSnapshot snapshot() const;
  // A change made by the program between edit calls: begin before it, end after it; what
  // the buffer got meanwhile is one step.
  void beginChange();
  void endChange();
  bool undoChange();
  bool redoChange();
  // The text now is the one on disk.
  void textSaved();

  // --- Line operations (public so tests can drive them) ---
  int locateLine(int n);            // start position of line n, through the cache
  int lineLength(int start) const;  // bytes up to its CR LF or the end mark
  std::string lineText(int n);      // the buffer's bytes of line n
  bool roomFor(long n);             // error 1 when there is none
  bool lineLimitOk();               // error 3 and room flag false when LineCount >= MaxLines
  // With trim, a line that differs from the buffer's only by trailing blanks is left as the
  // buffer holds it: passing over a line is no change.
  void store(bool trim);
  void storeTrimmed();  // trimmed, always: the line is about to change
  void loadLine(int n, bool wrap);
  bool splitLine(int n, int column, long extraRoom = 0);
  void joinLine(int n);  // line n joins the line before it
  void deleteLine(int n);
  // Commands pass true: the line left is trimmed and the line entered is broken past
  // MaxLineLength. Reformatting passes false.
  void goToLine(int n, bool trimAndBreak);
  void setTopLine(int n);
  void checkLimit();

  // Display.
  void displayRow(int screenRow);
  void displayAll();
  // The window's last row moved (the terminal was resized while editing): the cursor's line
  // stays in the window, which is drawn again with the cursor in place.
  void ResizeWindow(int y2, int x2 = 0);  // x2 0: the width stays
  // The window scrolled to the cursor, drawn, and the cursor placed, as the edit cycle does.
  void showCursor();
  int cursorScreenRow() const { return s_.Y1 + s_.CurLine - s_.TopLine; }

  // Per-call data of the edit cycle.
  std::string work;    // the working line
  std::string stored;  // what the buffer holds for it
  std::string atLoad;  // the line as the cursor found it, for restore line
  int loadColumn = 1;
  bool changesStored = false;
  bool room = true;
  bool redrawPending = false;
  uint16_t lastKey = 0;

  // --- Commands (edit_commands.cpp, edit_typing.cpp) ---
  // Returns true when the command leaves the edit cycle.
  bool dispatch(uint8_t command);
  void typeChar(uint8_t c);
  void typeByte(uint8_t c, uint16_t key);  // through TypedByte
  void newLine();
  // False when nothing was wrapped (one long word, no room, too many lines).
  bool wordWrap(bool whileTyping);  // false while reformatting
  void reformatParagraph();
  void reformatAll();

  // Cursor shapes of the modes.
  void setModeCursor();

 private:
  uint8_t at(int pos) const { return s_.Buffer.at(static_cast<uint32_t>(pos)); }
  // Every change of the buffer goes through here, so undo sees it.
  void replaceBytes(int pos, int oldLen, std::string_view bytes);
  // The working line into the buffer before a change starts, so a step begins on a whole text.
  void settle();
  void apply(const std::vector<TextEdit>& edits, bool backwards);
  void restore(const TextSnapshot& s);
  void error(EngineError e);
  void resetCache();
  void linesMoved(int firstMoved);
  void markChanged();
  void writeRow(int screenRow, const uint8_t* bytes, int len, int lineStart = 0);
  void marksReplaced(int at, int oldLen, int newLen);
  void storeLine();
  void dispatchRecorded(uint8_t command, bool& leaves);

  void startOfText();
  void wordLeft();
  void wordRight();
  void deleteLeft();
  void deleteWord();
  void deleteLineCommand();
  void tab();
  void pageUp();
  void pageDown();
  void viewUp();
  void viewDown();
  void mouseClick();
  void literal();
  void blockCopy(bool move);
  void blockDelete();

  Platform& platform_;
  EditorState& s_;
  bool mouseEnabled_ = false;
  int maxLinesBoost_ = 0;
  uint64_t version_ = 0, savedVersion_ = 0, nextVersion_ = 1;
  std::vector<TextEdit> edits_;  // the buffer's changes since the last step was closed
  bool changeOpen_ = false;
  TextSnapshot changeBefore_;
  // Where the last run of typing left the cursor, so the next key joins it.
  bool typingRun_ = false;
  int16_t typingLine_ = 0;
  uint8_t typingCol_ = 0;
};

// Split rule at margin m: the first part and the rest of s (1-based columns).
void splitAtMargin(const std::string& s, int m, std::string& first, std::string& rest);
// Trailing blanks removed.
void trimRight(std::string& s);
bool sameButTrailingBlanks(const std::string& a, const std::string& b);
int leadingBlanks(const std::string& s);  // 0 for an empty or all-blank line
