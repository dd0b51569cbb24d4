#include "designer/program_files.h"

#include "common/layout_file.h"
#include "common/text_helpers.h"
#include "designer/file_menu.h"
#include "designer/file_prompts.h"
#include "designer/generated_files.h"
#include "designer/screen_code_generator.h"
#include "designer/services.h"
#include "designer/var_proc_generator.h"
#include "platform/platform.h"

namespace {

constexpr int kDialogX = 28, kDialogY = 9;

std::string fileNameOnly(Dos& dos, const std::string& path) {
  PathParts parts = dos.splitPath(path);
  return parts.name + parts.ext;
}

}  // namespace

FieldPropertiesLookup propertiesLookup(const Designer& d) {
  return [&d](int f) -> const FieldProperties* {
    const FieldProperties& p = d.properties.of(f);
    return p.empty() ? nullptr : &p;
  };
}

std::vector<std::string> readDbfilesLines(Designer& d) {
  std::vector<std::string> lines;
  if (!d.platform.dos.exists("DBFiles.tmp")) return lines;
  const WholeFile whole = readWholeFile(d.platform.dos, "DBFiles.tmp", 1 << 16);
  if (!whole.read()) return lines;
  std::string line;
  for (uint8_t b : whole.bytes) {
    if (b == '\n') {
      lines.push_back(trim(line));
      line.clear();
    } else if (b != '\r' && b != 0x1A) {
      line += static_cast<char>(b);
    }
  }
  if (!trim(line).empty()) lines.push_back(trim(line));
  return lines;
}

ProgramPlan programPlan(Designer& d, const std::string& mainPath) {
  Dos& dos = d.platform.dos;
  PathParts parts = dos.splitPath(mainPath);
  ProgramPlan plan;
  const ProgramFiles paths = programFileNames(parts.dir, parts.name);
  plan.files = {fileNameOnly(dos, paths.main), fileNameOnly(dos, paths.procedures),
                fileNameOnly(dos, paths.screens)};
  const std::string layoutName = trim(d.settings.layoutFile);
  plan.layoutName = layoutName.empty() ? layoutBaseName(d) + ".SLF" : fileNameOnly(dos, layoutName);
  plan.areas =
      layoutWorkAreas(d.layout, readDbfilesLines(d), d.properties.areas, layoutBaseName(d));
  plan.screenLines = d.display.screenLines;
  return plan;
}

bool writeProgram(Designer& d, const std::string& mainPath) {
  Dos& dos = d.platform.dos;
  PathParts parts = dos.splitPath(mainPath);
  const ProgramFiles paths = programFileNames(parts.dir, parts.name);
  const ProgramPlan plan = programPlan(d, mainPath);
  GeneratedFiles files(dos);
  ProcFile out(dos);
  DosResult error = DosResult::Ok;
  // One file at a time, each under its temporary name; all three go in place together.
  out.create(files.tempFor(paths.main));
  for (const std::string& line : programLines(d, plan)) out.line(line);
  out.close();
  if (error == DosResult::Ok) error = out.firstError;
  ProcFile procs(dos);
  procs.create(files.tempFor(paths.procedures));
  procs.line("* Variable procedures of " + fileNameOnly(dos, paths.main) + ".");
  for (const std::string& line : memvarLines(d.layout)) procs.line(line);
  VarProcContext ctx{d.layout, false, procs, {}};
  for (int kind = 1; kind <= 5; ++kind) generateVarProcs(ctx, kind);
  procs.close();
  if (error == DosResult::Ok) error = procs.firstError;
  ProcFile screens(dos);
  screens.create(files.tempFor(paths.screens));
  generateScreenCode(d, screens, propertiesLookup(d));
  screens.close();
  if (error == DosResult::Ok) error = screens.firstError;
  error = files.commit(error);
  if (error == DosResult::Ok) {
    showMessage(d, ("Program written to " + fileNameOnly(dos, paths.main) + ", " +
                    fileNameOnly(dos, paths.procedures) + ", " + fileNameOnly(dos, paths.screens))
                       .substr(0, 76));
    for (const WorkArea& w : plan.areas)
      if (w.guessed)
        showMessage(d, ("No table is named for work area " + std::to_string(w.area) +
                        ": the program opens " + w.file)
                           .substr(0, 76));
    return true;
  }
  std::string text = "Error writing " + fileNameOnly(dos, paths.main);
  std::string reason;
  dosErrorText(error, reason);
  if (!reason.empty()) text += ": " + reason;
  showMessage(d, text.substr(0, 76));
  return false;
}

bool generateProgram(Designer& d) {
  Dos& dos = d.platform.dos;
  // The name proposed is the one the program gets (an 8-letter base ending in V or S ends in M).
  PString<80> name = programFileNames("", layoutBaseName(d)).main;
  std::string chosen =
      askFileName(d, name, "*.PRG", kDialogX, kDialogY, false, false, d.settings.monoColours, true);
  if (d.lineEditor.escaped) return false;
  chosen = trim(chosen);
  if (chosen.empty()) return false;
  PathParts parts = dos.splitPath(chosen);
  const ProgramFiles paths = programFileNames(parts.dir, parts.name);
  bool any = false;
  for (const std::string& p : {paths.main, paths.procedures, paths.screens})
    any = any || fileExists(d, p);
  if (any) {
    std::string q =
        "Replace " + fileNameOnly(dos, paths.main).substr(0, 12) + " and its files (Y/N)?";
    int col = d.display.screenColumns / 2 - static_cast<int>(q.size()) / 2;
    if (askYesNo(d, q, col, d.display.screenLines / 2, true) != Answer::Yes) return false;
  }
  return writeProgram(d, paths.main);
}
