#pragma once
// The designer's end on SIGHUP or SIGTERM: an unsaved layout goes to an emergency file beside
// its layout file (NAME.SLF.save), and the work files go as on a normal exit.
#include <string>

struct Designer;
struct CanvasSession;

// Writes the layout to its emergency file when it differs from what was read or last saved;
// returns the line that names the file, "" when nothing was unsaved.
std::string saveLayoutForEmergency(Designer& d, const CanvasSession& cs);
// What the designer does before the signal ends it: the emergency save (when a layout is
// being edited), then DBFiles.tmp, DBFTMP.TMP and SETTINGS.$$$ deleted. Returns what to tell.
std::string endForSignal(Designer& d);
// The note for a layout opened while an earlier end left an emergency file for it, or "".
std::string layoutEmergencyNote(Designer& d, const std::string& layoutName);
