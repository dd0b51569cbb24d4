#pragma once
// Reading a text file into the edit buffer and writing it back with a backup.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "platform/dos/dos_result.h"

class Dos;

namespace load_result {
constexpr uint8_t Loaded = 0;
constexpr uint8_t CannotOpen = 1;  // empty name, or any open error but path not found
constexpr uint8_t PathNotFound = 2;
constexpr uint8_t ReadError = 3;  // fewer bytes read than asked for
constexpr uint8_t TooLarge = 4;   // longer than the buffer minus one byte; nothing read
constexpr uint8_t CloseError = 8;
}  // namespace load_result

namespace save_result {
constexpr uint8_t Saved = 0;
constexpr uint8_t CannotCreate = 6;
constexpr uint8_t WriteError = 7;
constexpr uint8_t CloseError = 8;
}  // namespace save_result

// How a file was written, so that a save writes it the same way, and what of it the buffer
// cannot hold unchanged.
struct TextFileForm {
  LineEnds lineEnds = LineEnds::CrLf;
  user_text::Encoding encoding = user_text::Encoding::Bytes;
  bool byteOrderMark = false;
  bool endMark = false;  // the file ended in 0x1A
  bool eightBit = false;
  bool anyLineEnd =
      false;  // none: the editor's choice for new files applies    // bytes from 0x80 on, not UTF-8: shown in an 8-bit set
  size_t heldSize = 0;  // too large: the bytes the text takes with CR LF line ends
  // Empty when the file is held unchanged; else why not and where, for the message line
  // ("...: opened read-only"), and what a save would change, for the question before editing.
  std::string cannotHold;
  std::string savingWill;
};

// Puts the file's bytes into buffer and the 0x1A end mark after them. A UTF-8 file with
// non-ASCII characters is held as CP437. A file with bare LF line ends is held with CR LF
// (LF when most line ends are bare LF); a stray LF in a CR LF file becomes CR LF too, since
// the buffer finds lines by LF and measures them by CR LF.
// fileSize gets the bytes read; dosError the DOS code of the failing step.
uint8_t LoadTextFile(Dos& dos, uint8_t* buffer, uint32_t bufferSize, std::string_view name,
                     uint32_t& fileSize, TextFileForm* form = nullptr,
                     DosResult* dosError = nullptr, int maxLineLength = 127);
// The same into a string that grows to the text, which takes at most limit - 1 bytes
// (CR LF line ends counted); nothing is cut at an end mark here.
uint8_t LoadTextFile(Dos& dos, std::string& text, uint32_t limit, std::string_view name,
                     uint32_t& fileSize, TextFileForm* form = nullptr,
                     DosResult* dosError = nullptr, int maxLineLength = 127);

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
uint8_t SaveTextFile(Dos& dos, EditorState& state, std::string_view name, bool makeBackup,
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
