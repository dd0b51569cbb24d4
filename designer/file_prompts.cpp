#include "designer/file_prompts.h"

#include <algorithm>

#include "common/text_helpers.h"
#include "designer/help_topics.h"
#include "designer/services.h"
#include "platform/dos/dos.h"
#include "platform/keys.h"
#include "platform/kit/file_picker.h"
#include "platform/platform.h"
#include "platform/text/file_names.h"

namespace {

kit::WindowHandle openDialog(Designer& d, int left, int top, int right, int bottom, bool mono) {
  DialogColours c = dialogColours(d, mono);
  // The pointer is hidden while the window is drawn; the dialogs show it again afterwards when
  // there is a mouse.
  d.platform.mouse.hide();
  return d.kit.openWindow(dialogShape(c, left, top, right, bottom));
}

bool isDriveRoot(std::string_view dir) {
  std::string t = trim(dir);
  if (t == "\\" || t == "/") return true;
  if (t.size() >= 2 && t[1] == ':')
    return t.size() == 2 || (t.size() == 3 && (t[2] == '\\' || t[2] == '/'));
  return false;
}

}  // namespace

bool isDirectory(Designer& d, std::string_view dir) {
  Dos& dos = d.platform.dos;
  if (!directoryFound(dos, dir)) return false;
  uint8_t attr = 0;
  if (dos.getAttributes(dir, attr) != DosResult::Ok) return isDriveRoot(dir);
  return (attr & dos_attr::Directory) != 0;
}

void dosErrorText(DosResult code, std::string& text) {
  switch (code) {
    case DosResult::Ok: text = "OK"; break;
    case DosResult::FileNotFound: text = "File not found"; break;
    case DosResult::PathNotFound: text = "Path not found"; break;
    case DosResult::AccessDenied: text = "Access denied"; break;
    case DosResult::InvalidHandle: text = "Invalid handle"; break;
    case DosResult::NotEnoughMemory: text = "Not enough memory"; break;
    case DosResult::InvalidEnvironment: text = "Invalid environment"; break;
    case DosResult::InvalidFormat: text = "Invalid format"; break;
    case DosResult::NoMoreFiles: text = "No more files"; break;
    default: break;
  }
}

bool validFileName(std::string_view name) {
  if (name.size() > 12) return false;
  size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    // dot is also the length of the part before it: "ABCDEFGH.SLF" gives 8 + 1 = 9 and passes,
    // "ABCDEFGHI.TX" gives 10 and is refused.
    if (dot + 1 > 9) return false;
    // Everything after the first dot counts, further dots included, so "A.B.C" has three
    // characters here and passes.
    if (name.size() - dot - 1 > 3) return false;
  } else if (name.size() > 8) {
    return false;
  }
  // Only a star next to a dot is refused: "*" and "?.X" pass. An empty name passes as well, which
  // is why validNonEmptyFileName exists.
  return name.find(".*") == std::string_view::npos && name.find("*.") == std::string_view::npos;
}

bool validNonEmptyFileName(std::string_view name) {
  size_t n = trim(name).size();
  return n >= 1 && n <= 12 && validFileName(name);
}

bool askDirectory(Designer& d, PString<80>& dir, int x, int y, int questionRow, bool mono) {
  kit::LookGuard look(d.kit, dialogLook());
  kit::HelpPlace place(d.kit, help_topic::ChoosingAFile);
  DialogColours c = dialogColours(d, mono);
  kit::WindowHandle w = openDialog(d, x, y, x + 63, y + 2, mono);
  PString<80> remembered = dir;
  bool escaped = false;
  bool accepted = false;
  int cols = d.display.screenColumns, lines = d.display.screenLines;
  kit::LineEditColours colours{c.prompt, c.text, c.editControl};
  for (;;) {
    if (trim(dir).empty()) w->writeOnBottomFrame(x + 20, "F3 - Fill With Current Dir", c.window);
    else w->drawFrame();
    if (d.display.mousePresent) d.platform.mouse.show();
    d.lineEditor.reset();
    // Shown and typed as characters, kept as the host's UTF-8 bytes.
    std::string text = file_names::forScreen(dir.view());
    d.lineEditor.fieldWidth = 51;  // a whole 50-character directory and the cursor
    d.lineEditor.edit(text, y + 1, x + 1, "Directory: ", 50, colours);
    d.lineEditor.fieldWidth = 0;
    escaped = d.lineEditor.escaped;
    dir = file_names::forHost(trim(text));
    if (!escaped && d.lineEditor.lastCommand == 1) {
      if (dir.empty()) dir = d.platform.dos.currentDirectory();
      continue;
    }
    if (!escaped && !dir.empty() && !isDirectory(d, dir)) {
      if (askYesNo(d, "Directory Does Not Exist, Create (Y/N)?", cols / 2 - 16,
                   questionRow + lines / 2, true) == Answer::Yes) {
        std::string s = dir.str();
        size_t cut = s.find_last_of("\\/");
        std::string last = (cut == std::string::npos ? s : s.substr(cut + 1)).substr(0, 67);
        // Any name the host takes (the DOS length rules are for names a file format keeps),
        // but not one ending in a dot, which DOS could not make, nor a wildcard.
        bool goodName = !trim(last).empty() && validPathName(last) && last.back() != '.' &&
                        last.find_first_of("*?") == std::string::npos;
        if (!goodName || d.platform.dos.makeDirectory(dir) != DosResult::Ok)
          showMessage(d, "Error: Cannot Create Directory");
      }
    }
    if (dir.empty() && !escaped) {
      if (askYesNo(d, "No Directory Entered, Select Current (Y/N)?", cols / 2 - 17,
                   questionRow + lines / 2, true) == Answer::Yes)
        accepted = true;
    }
    if (escaped || accepted || (!dir.empty() && isDirectory(d, dir))) break;
  }
  if (escaped) dir = remembered;
  w.reset();
  d.lastDirectoryEscaped = escaped;
  return escaped;
}

bool foundHereOrOnPath(Designer& d, std::string_view name) {
  Dos& dos = d.platform.dos;
  if (trim(name).empty()) return false;
  if (dos.exists(name)) return true;
  std::string path = dos.getEnv("PATH");
  size_t start = 0;
  // After the last part, end is path.size() and start becomes one more, which ends the loop. Empty
  // parts, as between two separators, are skipped.
  while (start <= path.size()) {
    size_t end = path.find_first_of(":;", start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    if (!dir.empty() && dos.exists(dir + "/" + std::string(name))) return true;
    start = end + 1;
  }
  return false;
}

std::string pickFile(Designer& d, std::string_view mask, bool filesOnly, int x, int y, bool mono,
                     bool& escaped) {
  std::string m = mask.empty() ? std::string("*.*") : std::string(mask);
  escaped = true;
  bool cancelled = true;
  std::string chosen;
  const uint8_t attrMask = filesOnly ? 0x27 : 0x3F;
  // An empty list would close before it was seen, leaving the user at the menu unanswered.
  if (kit::listDirectory(d.platform.dos, m, attrMask | dos_attr::Directory).empty()) {
    showMessage(d, "No files found: " + m.substr(0, 54));
    return "";
  }
  kit::FilePicker picker(d.kit, listColours(d, mono));
  if (!picker.pick(m, attrMask, x, y, chosen, cancelled)) return "";
  escaped = cancelled;
  return chosen;
}

bool validPathName(std::string_view text) {
  if (text.size() > 80) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32) return false;
  if (text.find(".*") != std::string_view::npos || text.find("*.") != std::string_view::npos)
    return false;
  // A path must end in a name, not in a separator.
  return text.empty() || (text.back() != '/' && text.back() != '\\');
}

namespace {

bool isAbsolute(std::string_view path) {
  return !path.empty() &&
         (path[0] == '/' || path[0] == '\\' || (path.size() >= 2 && path[1] == ':'));
}

}  // namespace

std::string askFileName(Designer& d, PString<80>& fileName, std::string_view pattern, int x, int y,
                        bool pickerEnabled, bool mustExist, bool mono, bool filesOnly) {
  kit::LookGuard look(d.kit, dialogLook());
  kit::HelpPlace place(d.kit, help_topic::ChoosingAFile);
  DialogColours c = dialogColours(d, mono);
  PathParts parts = d.platform.dos.splitPath(fileName);
  std::string startName = parts.name + parts.ext;
  // The name is edited as the characters it stands for; it goes back as UTF-8 bytes.
  std::string text = file_names::forScreen(startName);
  // Wide enough for a path; a window that would pass the right edge moves left.
  const int cols = d.display.screenColumns;
  const int left = std::max(1, std::min(x, cols - 62));
  const int right = std::min(cols, left + 62);
  kit::WindowHandle w = openDialog(d, left, y, right, y + 2, mono);
  if (pickerEnabled) w->writeOnBottomFrame(left + 8, "F3-Dir", c.window);
  else w->writeOnBottomFrame(left + 8, "Enter or F3 - OK", c.window);
  kit::LineEditor& ed = d.lineEditor;
  ed.reset();
  kit::LineEditColours colours{c.prompt, c.text, c.editControl};
  if (d.display.mousePresent) d.platform.mouse.show();
  bool endedWithF3 = false;
  // The field runs to the frame; a longer path scrolls in it.
  ed.fieldWidth = right - left - 11;
  bool firstEdit = true;
  for (;;) {
    // A name typed over a proposed one replaces it: appended to a full proposal it would be
    // cut off unseen and the proposal taken. Arrows, End or Backspace first edit it instead.
    ed.firstKeyReplaces = firstEdit;
    firstEdit = false;
    ed.edit(text, y + 1, left + 1, "Filename: ", 80, colours);
    ed.firstKeyReplaces = false;
    endedWithF3 = !ed.escaped && ed.lastCommand == 1;
    // Paths and long names are the host's; only names a file format keeps follow DOS rules,
    // and their callers test them.
    bool valid = validPathName(text) && (isAbsolute(text) || parts.dir.size() + text.size() <= 80);
    if (!valid && !endedWithF3 && !ed.escaped) showMessage(d, "Invalid filename");
    if (valid || ed.escaped || (endedWithF3 && pickerEnabled)) break;
  }
  ed.fieldWidth = 0;
  if (endedWithF3) ed.escaped = false;
  // A bare name means the current directory; only a given directory is joined, and a path
  // typed from the root stands as it is.
  const std::string typed = file_names::forHost(text);
  std::string dir = parts.dir;
  std::string joined;
  if (dir.empty() || isAbsolute(typed)) joined = typed;
  else if (dir.back() == '\\' || dir.back() == '/') joined = dir + typed;
  else joined = dir + "/" + typed;
  fileName = std::string_view(joined).substr(0, std::min<size_t>(joined.size(), 80));
  w.reset();

  std::string mask =
      (d.layout.dbfDirectory.str() + d.layout.dbfDirSeparator.str() + std::string(pattern))
          .substr(0, 54);
  std::string result = fileName.str();
  if (!ed.escaped) {
    bool direct = !endedWithF3 && validPathName(startName) &&
                  (foundHereOrOnPath(d, startName) || fileExists(d, fileName) || !mustExist);
    if (!direct && pickerEnabled) {
      bool escaped = true;
      result = pickFile(d, mask, filesOnly, x, y, mono, escaped);
      ed.escaped = escaped;
    }
  }
  if (ed.escaped) result = fileName.str();
  return result;
}
