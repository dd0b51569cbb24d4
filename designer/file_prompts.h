#pragma once
// The dialogs that ask for a directory or a file name, the DOS-name tests and the DOS error
// texts.
#include <string>
#include <string_view>

#include "platform/pstring.h"
#include "designer/designer_state.h"
#include "platform/dos/dos_result.h"

// Asks for a directory (at most 50 characters) in a window at (x, y). F3 in an empty field
// fills in the current directory; a missing directory may be created. Returns true when left
// with Esc (dir then has its old value); the result is also kept in d.lastDirectoryEscaped.
bool askDirectory(Designer& d, PString<80>& dir, int x, int y, int questionRow, bool mono);
bool isDirectory(Designer& d, std::string_view dir);

// Sets text from the DOS result; other results leave it unchanged.
void dosErrorText(DosResult code, std::string& text);

// A DOS 8.3 name: at most 8 characters before the dot, 3 after, 12 in all, no ".*" or "*.".
bool validFileName(std::string_view name);
bool validNonEmptyFileName(std::string_view name);

// A name or path the host can take where a name is asked (80 characters, no control
// characters, not ending in a separator, no ".*" or "*.").
bool validPathName(std::string_view text);

// Asks for a file name or path (80 characters) in a window at (x, y), keeping the directory
// of the proposed name for a name typed without one; F3 opens the file picker for `pattern` when pickerEnabled. The escaped state
// is left in d.lineEditor.escaped.
std::string askFileName(Designer& d, PString<80>& fileName, std::string_view pattern, int x, int y,
                        bool pickerEnabled, bool mustExist, bool mono, bool filesOnly);
// The file picker in a list window at (x, y).
std::string pickFile(Designer& d, std::string_view mask, bool filesOnly, int x, int y, bool mono,
                     bool& escaped);

// The name is found in the current directory or in a directory on PATH.
bool foundHereOrOnPath(Designer& d, std::string_view name);
