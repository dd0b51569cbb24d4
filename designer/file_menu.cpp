#include "designer/file_menu.h"

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/text_helpers.h"
#include "designer/field_properties_file.h"
#include "designer/file_prompts.h"
#include "designer/program_files.h"
#include "designer/work_areas.h"
#include "designer/generated_files.h"
#include "designer/main_menu.h"
#include "designer/screen_code_generator.h"
#include "designer/services.h"
#include "platform/platform.h"

namespace {

constexpr int kDialogX = 28, kDialogY = 9;

LayoutFileContext layoutContext(Designer& d) {
  return LayoutFileContext{
      d.layout,           d.settings,     d.display.dosMajor,
      d.edit.boxEditFlag, d.platform.dos, [&d](std::string_view text) { showMessage(d, text); }};
}

// Asks for a file name to write; "" when cancelled. A name without extension gets `ext`.
std::string askOutputName(Designer& d, const std::string& proposed, std::string_view pattern,
                          std::string_view ext) {
  PString<80> name = proposed;
  std::string chosen =
      askFileName(d, name, pattern, kDialogX, kDialogY, false, false, d.settings.monoColours, true);
  if (d.lineEditor.escaped) return {};
  chosen = trim(chosen);
  if (chosen.empty()) return {};
  PathParts parts = d.platform.dos.splitPath(chosen);
  if (parts.ext.empty() || parts.ext == ".") chosen = parts.dir + parts.name + std::string(ext);
  return chosen;
}

// An existing file other than the layout's own is only replaced when the user says so.
bool mayReplace(Designer& d, const std::string& name) {
  if (!fileExists(d, name)) return true;
  std::string q = "Replace " + name.substr(0, 40) + " (Y/N)?";
  int col = d.display.screenColumns / 2 - static_cast<int>(q.size()) / 2;
  return askYesNo(d, q, col, d.display.screenLines / 2, true) == Answer::Yes;
}

void reportWrite(Designer& d, DosResult error, const std::string& what, const std::string& name) {
  if (error == DosResult::Ok) {
    showMessage(d, what + " written to " + name.substr(0, 40));
  } else {
    // The host's reason in words, where the failing step had one.
    showMessage(d, "Error writing " + name.substr(0, 40) + ": " + describe(error));
  }
}

// NAME.SLP goes with the layout; the tables DBFiles.tmp names now are kept in it for a later
// "Generate program".
bool writePropertiesBeside(Designer& d, const std::string& layoutName) {
  const std::vector<std::string> lines = readDbfilesLines(d);
  if (!lines.empty()) {
    std::vector<WorkAreaLine> known;
    for (const WorkArea& w : layoutWorkAreas(d.layout, lines, {}, layoutBaseName(d)))
      if (!w.guessed) known.push_back({w.area, w.alias, w.file});
    if (!known.empty()) d.properties.areas = known;
  }
  std::string failure;
  if (writeLayoutProperties(d.platform.dos, layoutName, d.layout, d.properties, failure))
    return true;
  PathParts parts = d.platform.dos.splitPath(propertyFileFor(d.platform.dos, layoutName));
  std::string text = "Error writing " + parts.name + parts.ext;
  if (!failure.empty()) text += ": " + failure;
  showMessage(d, text.substr(0, 76));
  return false;
}

}  // namespace

std::vector<uint8_t> layoutImage(const Designer& d) {
  return buildLayoutFileBytes(d.layout, d.settings, d.display.dosMajor);
}

namespace {
std::string propertiesText(const Designer& d) {
  return propertyFileText(propertyFileOf(d.layout, d.properties));
}
}  // namespace

bool layoutUnsaved(const Designer& d, const CanvasSession& cs) {
  return layoutImage(d) != cs.savedImage || propertiesText(d) != cs.savedProperties;
}

void markLayoutSaved(Designer& d, CanvasSession& cs) {
  cs.savedImage = layoutImage(d);
  cs.savedProperties = propertiesText(d);
  d.layoutChanged = false;
}

std::string layoutBaseName(Designer& d) {
  const DesignerSettings& s = d.settings;
  std::string from = !trim(s.layoutFile).empty()      ? s.layoutFile.str()
                     : !trim(s.fieldListFile).empty() ? s.fieldListFile.str()
                                                      : std::string("SCREEN");
  PathParts parts = d.platform.dos.splitPath(trim(from));
  std::string base = parts.name.empty() ? "SCREEN" : parts.name;
  if (base.size() > 8) base.resize(8);
  return base;
}

bool writeLayoutTo(Designer& d, CanvasSession& cs, const std::string& name) {
  LayoutFileContext ctx = layoutContext(d);
  // The message comes after NAME.SLP: the save is done when both files are.
  bool ok = WriteLayoutFile(ctx, name, true);
  if (!ok) {
    showMessage(d, ctx.failure.empty() ? std::string("Error writing to SLF file")
                                       : "Error writing to SLF file: " + ctx.failure);
    return false;
  }
  if (!writePropertiesBeside(d, name)) return false;
  showMessage(d, "Screen saved to SLF");
  markLayoutSaved(d, cs);
  return true;
}

bool saveLayout(Designer& d, CanvasSession& cs) {
  // A name in the settings is not enough: until d.layoutFileChosen is set, as saveLayoutAs does,
  // the user is asked, with that name as the proposal.
  if (trim(d.settings.layoutFile).empty() || !d.layoutFileChosen) return saveLayoutAs(d, cs);
  return writeLayoutTo(d, cs, trim(d.settings.layoutFile));
}

bool saveLayoutAs(Designer& d, CanvasSession& cs) {
  std::string proposed = trim(d.settings.layoutFile).empty() ? layoutBaseName(d) + ".SLF"
                                                             : d.settings.layoutFile.str();
  std::string name = askOutputName(d, proposed, "*.SLF", ".SLF");
  if (name.empty()) return false;
  // Another file of that name is only replaced when the user says so (its .BAK alone would
  // not bring it back after a second save).
  if (name != trim(d.settings.layoutFile) && !mayReplace(d, name)) return false;
  // The name is kept only once a file went there: a failed save (a directory that does not
  // exist) must not send the next F S there too.
  const PString<80> before = d.settings.layoutFile;
  const bool chosenBefore = d.layoutFileChosen;
  d.settings.layoutFile = name;
  d.layoutFileChosen = true;
  if (writeLayoutTo(d, cs, name)) return true;
  d.settings.layoutFile = before;
  d.layoutFileChosen = chosenBefore;
  return false;
}

bool saveLayoutV1(Designer& d) {
  // Said before a name is asked for: the answer could not be used.
  const Layout& L = d.layout;
  if (L.fieldCount > kLayoutV1MaxRecordsPerKind || L.titleCount > kLayoutV1MaxRecordsPerKind ||
      L.boxCount > kLayoutV1MaxRecordsPerKind) {
    showMessage(d, "Too many objects for a version 1 SLF file");
    return false;
  }
  // A name the converter takes back: it reads layout files by their .SLF extension.
  std::string base = layoutBaseName(d);
  if (base.size() > 6) base.resize(6);
  std::string name = askOutputName(d, base + "V1.SLF", "*.SLF", ".SLF");
  if (name.empty()) return false;
  LayoutFileContext ctx = layoutContext(d);
  return WriteLayoutFileV1(ctx, name);
}

std::string procFileName(const std::string& base, int screen) {
  return base + std::to_string(screen) + ".PRG";
}

void openProcFile(ProcFile& out, const std::string& path, bool firstKind) {
  if (firstKind) out.create(path);
  else out.append(path);
}

bool writeProcedures(Designer& d, const std::string& name) {
  Dos& dos = d.platform.dos;
  ProcFile out(dos);
  GeneratedFiles files(dos);
  const bool perScreen = d.settings.procFilePerScreen;
  PathParts parts = dos.splitPath(name);
  const std::string base = parts.dir + parts.name;
  bool firstKind = true;
  VarProcContext ctx{d.layout, perScreen, out, [&](int s) {
                       openProcFile(out, files.tempFor(procFileName(base, s)), firstKind);
                     }};
  if (!perScreen) out.create(files.tempFor(name));
  for (int kind = 1; kind <= 5; ++kind) {
    generateVarProcs(ctx, kind);
    firstKind = false;
  }
  out.close();
  DosResult error = files.commit(out.firstError);
  std::string shown = perScreen ? procFileName(base, 1) + " ..." : name;
  reportWrite(d, error, "Procedures", shown);
  return error == DosResult::Ok;
}

bool generateProcedures(Designer& d) {
  std::string name = askOutputName(d, layoutBaseName(d) + ".PRG", "*.PRG", ".PRG");
  if (name.empty()) return false;
  // With one file per screen, name is only the base of the numbered names and is not itself
  // written, so there is nothing to ask about it.
  if (!d.settings.procFilePerScreen && !mayReplace(d, name)) return false;
  return writeProcedures(d, name);
}

bool writeScreenCode(Designer& d, const std::string& name) {
  ProcFile out(d.platform.dos);
  GeneratedFiles files(d.platform.dos);
  out.create(files.tempFor(name));
  generateScreenCode(d, out, propertiesLookup(d));
  out.close();
  DosResult error = files.commit(out.firstError);
  reportWrite(d, error, "Screen code", name);
  return error == DosResult::Ok;
}

bool generateScreenCodeFile(Designer& d) {
  std::string base = layoutBaseName(d);
  // One character is given up for the "S": "CUSTOMER" is proposed as "CUSTOMES.PRG", still a name
  // of 8 and 3.
  if (base.size() > 7) base.resize(7);
  std::string name = askOutputName(d, base + "S.PRG", "*.PRG", ".PRG");
  if (name.empty()) return false;
  if (!mayReplace(d, name)) return false;
  return writeScreenCode(d, name);
}

bool confirmDiscard(Designer& d, const CanvasSession& cs, bool quitting) {
  if (!layoutUnsaved(d, cs)) return true;
  std::string q = quitting ? "Layout not saved. Quit anyway (Y/N)?"
                           : "Layout not saved. Start a new one (Y/N)?";
  int col = d.display.screenColumns / 2 - static_cast<int>(q.size()) / 2;
  return askYesNo(d, q, col, d.display.screenLines / 2, true) == Answer::Yes;
}

void editTextFileFromMenu(Designer& d) {
  if (!commandAvailable(d, d.settings.editorCommand, "Editor")) return;
  editTextFile(d);
}
