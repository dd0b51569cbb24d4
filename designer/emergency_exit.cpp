/*
 * Rescues an unsaved layout when a signal ends the designer, and reports a rescued file when its
 * layout is opened later. endForSignal runs the save hook if one is set, then removes the work
 * files; each function returns its message as text, empty when there is nothing to tell.
 */
#include "designer/emergency_exit.h"

#include "common/emergency_file.h"
#include "common/text_helpers.h"
#include "designer/designer_state.h"
#include "designer/file_menu.h"
#include "platform/dos/replacing_file.h"
#include "platform/platform.h"

std::string saveLayoutForEmergency(Designer& d, const CanvasSession& cs) {
  if (!layoutUnsaved(d, cs)) return {};
  Dos& dos = d.platform.dos;
  // A file name of blanks counts as none, and the base name with .SLF is used.
  const std::string layoutName = !trim(d.settings.layoutFile).empty() ? trim(d.settings.layoutFile)
                                                                      : layoutBaseName(d) + ".SLF";
  const std::string name = emergencyFileName(dos, layoutName);
  if (name.empty())
    return "kovar: unsaved layout lost: no free emergency file name beside " + layoutName;
  // Through the safe replacement, without a backup: the name is a new one.
  const std::vector<uint8_t> bytes = layoutImage(d);
  ReplacingFile file(dos);
  // Each step runs only if the one before succeeded, so a file that was not fully written is never
  // committed.
  if (file.create(name) && file.write(bytes.data(), bytes.size()) && file.commit())
    return "kovar: unsaved layout written to " + name;
  const std::string why = file.failure();
  return "kovar: unsaved layout could not be written to " + name +
         (why.empty() ? "" : " (" + why + ")");
}

std::string endForSignal(Designer& d) {
  // The hook may be empty, and calling an empty std::function would throw.
  const std::string told = d.saveForEmergency ? d.saveForEmergency() : std::string();
  Dos& dos = d.platform.dos;
  for (std::string_view name : {"DBFiles.tmp", "DBFTMP.tmp", "SETTINGS.$$$"})
    if (dos.exists(name)) dos.deleteFile(name);
  return told;
}

std::string layoutEmergencyNote(Designer& d, const std::string& layoutName) {
  const std::string left = emergencyFileLeft(d.platform.dos, trim(layoutName));
  if (left.empty()) return {};
  return left + " holds an unsaved layout of an earlier session";
}
