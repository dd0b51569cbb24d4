#pragma once
// The edit menu's File pulldown: save the layout (with its backup), save as, save as
// version 1, generate the variable procedures, generate screen code, edit a text file; and
// the "Layout not saved" questions.
#include <string>
#include <string_view>

#include "designer/canvas.h"
#include "designer/var_proc_generator.h"

// The layout file image as the writer would write it now.
std::vector<uint8_t> layoutImage(const Designer& d);
// The layout differs from what was read or last saved.
bool layoutUnsaved(const Designer& d, const CanvasSession& cs);
// Remembers the layout as it stands as the saved one.
void markLayoutSaved(Designer& d, CanvasSession& cs);

// File S: to layoutFile, asking for the name first when it is empty. True when written.
bool saveLayout(Designer& d, CanvasSession& cs);
// File A: asks for a name (proposing layoutFile), which becomes layoutFile, and saves.
bool saveLayoutAs(Designer& d, CanvasSession& cs);
// The save itself, to `name`: WriteLayoutFile with its backup and "Screen saved to SLF".
bool writeLayoutTo(Designer& d, CanvasSession& cs, const std::string& name);
// File V: a version 1 file under a name asked for.
bool saveLayoutV1(Designer& d);
// File G: kinds 1 to 5 into the file asked for (or one file per screen).
bool generateProcedures(Designer& d);
// The generation itself into `name` (the base of per-screen names with procFilePerScreen).
bool writeProcedures(Designer& d, const std::string& name);
// File C: the screen procedures into the file asked for.
bool generateScreenCodeFile(Designer& d);
bool writeScreenCode(Designer& d, const std::string& name);

// The procedure output file of screen s: base + s + ".PRG".
std::string procFileName(const std::string& base, int screen);
// Opens the procedure output file (under the name it is written as): created on the first
// kind and appended to by the following ones.
void openProcFile(ProcFile& out, const std::string& path, bool firstKind);

// When the layout is unsaved: "Layout not saved. Quit anyway (Y/N)?" (quitting) or
// "Layout not saved. Start a new one (Y/N)?"; true when the user may go on.
bool confirmDiscard(Designer& d, const CanvasSession& cs, bool quitting);

// File E: a file chosen and the editor command run on it.
void editTextFileFromMenu(Designer& d);

// Base name of the layout (without directory and extension), for proposed names.
std::string layoutBaseName(Designer& d);
