// A hangup or termination with unsaved text: the text goes to an emergency file beside the
// file, and the next session on that file is told of it.
#include "common/emergency_file.h"
#include "editor/tavire_program.h"
#include "editor/text_file.h"
#include "platform/platform.h"

std::string saveForEmergency(Tavire& t) {
  if (t.viewOnly) return {};
  t.engine.store(false);  // the line being typed is part of the text
  if (!t.state.Modified) return {};
  Dos& dos = t.platform.dos;
  const std::string name = emergencyFileName(dos, t.fileName);
  if (name.empty())
    return "tavire: unsaved text of " + t.fileName + " lost: no free emergency file name";
  SaveReport report;
  // Through the same safe replacement as a save; the file itself is never touched.
  if (SaveTextFile(dos, t.state, name, false, &report) == TextSaveCode::Saved)
    return "tavire: unsaved text of " + t.fileName + " written to " + name;
  return "tavire: unsaved text of " + t.fileName + " could not be written to " + name +
         (report.failure.empty() ? std::string() : " (" + report.failure + ")");
}

std::string emergencyNote(Tavire& t) {
  const std::string left = emergencyFileLeft(t.platform.dos, t.fileName);
  if (left.empty()) return {};
  return left + " holds unsaved text of an earlier session";
}
