#pragma once
// Reading a text file into the edit buffer and writing it back with a backup.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "platform/dos/dos_result.h"

class Dos;

// The result codes of a load and of a save; the numbers are the documented ones.
enum class TextLoadCode : uint8_t {
  Loaded = 0,
  CannotOpen = 1,  // empty name, or any open error but path not found
  PathNotFound = 2,
  ReadError = 3,  // fewer bytes read than asked for
  TooLarge = 4,   // longer than the buffer minus one byte; nothing read
  CloseError = 8,
};

enum class TextSaveCode : uint8_t {
  Saved = 0,
  CannotCreate = 6,
  WriteError = 7,
  CloseError = 8,
};

// What went wrong, as the editor's messages say it ("path not found", "write error").
std::string_view describe(TextLoadCode code);
std::string_view describe(TextSaveCode code);

// How a file was written, so that a save writes it the same way, and what of it the buffer
// cannot hold unchanged.
struct TextFileForm {
  LineEnds lineEnds = LineEnds::CrLf;
  user_text::Encoding encoding = user_text::Encoding::Bytes;
  bool byteOrderMark = false;
  bool endMark = false;  // the file ended in 0x1A
  bool eightBit = false;    // bytes from 0x80 on, not UTF-8: shown in an 8-bit set
  bool anyLineEnd = false;  // none: the editor's choice for new files applies
  size_t heldSize = 0;  // too large: the bytes the text takes with CR LF line ends
  // Empty when the file is held unchanged; else why not and where, for the message line
  // ("...: opened read-only"), and what a save would change, for the question before editing.
  std::string cannotHold;
  std::string savingWill;
};

// Which file to load and how much of it the editor can take.
struct TextLoadRequest {
  std::string_view name;
  uint32_t capacity = 0;    // the buffer's bytes: the text takes at most capacity - 1
  int maxLineLength = 127;  // a longer line keeps the file from being held unchanged
};

// How a load went.
struct TextLoad {
  TextLoadCode code = TextLoadCode::Loaded;
  uint32_t fileSize = 0;  // the bytes read; the file's size when it is too large
  TextFileForm form;
  DosResult dosError = DosResult::Ok;  // the result of the failing step
  bool loaded() const { return code == TextLoadCode::Loaded; }
};

// Puts the file's bytes into buffer (of request.capacity bytes) and the 0x1A end mark after
// them. A UTF-8 file with non-ASCII characters is held as CP437. A file with bare LF line ends
// is held with CR LF (LF when most line ends are bare LF); a stray LF in a CR LF file becomes
// CR LF too, since the buffer finds lines by LF and measures them by CR LF.
TextLoad LoadTextFile(Dos& dos, const TextLoadRequest& request, uint8_t* buffer);
// The same into a string that grows to the text, which takes at most capacity - 1 bytes
// (CR LF line ends counted); nothing is cut at an end mark here.
TextLoad LoadTextFile(Dos& dos, const TextLoadRequest& request, std::string& text);

// The form's encoding and line ends, for the save.
void applyForm(EditorState& state, const TextFileForm& form);

// What a failed save left behind, for the message that says so.
struct SaveReport {
  bool previousInPlace = true;  // the file still holds its last saved version
  std::string backupName;       // else that version is here
  DosResult dosError = DosResult::Ok;
  std::string failure;  // the name that could not take the file and why, or ""
  std::string notice;   // after a save: where the backup went when not NAME.BAK, or ""
};

// Writes the text under name (see ReplacingFile); with makeBackup the old file becomes the
// ".BAK" file once the new text is in place. On failure the file and its older backup are
// as they were; Modified stays true.
TextSaveCode SaveTextFile(Dos& dos, EditorState& state, std::string_view name, bool makeBackup,
                          SaveReport* report = nullptr);

// "FILE.TXT" -> "FILE.BAK", "NAME" -> "NAME.BAK" (a dot before the last separator is no
// extension).
std::string backupName(std::string_view name);

// The bytes a save writes: the text with the file's line ends, its final 0x1A when it had one
// (a new file: as the state says); UTF-8 again for a file read as UTF-8.
std::string textFileBytes(const EditorState& state);
// Text as the buffer holds it (CR LF, CP437) in a file's form; endMark adds a final 0x1A.
std::string fileBytesOf(std::string_view text, LineEnds ends, user_text::Encoding encoding,
                        bool byteOrderMark, bool endMark);
