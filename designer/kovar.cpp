#include "designer/designer_state.h"

#include <iostream>

#include "common/program_info.h"
#include "designer/draw_screen.h"
#include "designer/emergency_exit.h"
#include "designer/main_loop.h"
#include "designer/start_files.h"
#include "designer/startup.h"
#include "platform/keys.h"
#include "platform/platform.h"

int runKovar(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
             const std::function<void(Designer&)>& prepare) {
  // File names open those files; the other parameters keep their meaning.
  StartArguments start = readStartArguments(platform.dos, args);
  if (!start.problem.empty()) {
    std::cerr << "kovar: " << start.problem << "\n";
    std::cerr.flush();
    return kExitUsage;
  }
  // Nothing is made or changed on disk (SETNAME.NAM, DBFiles.tmp) for a run that could never
  // take a key.
  if (!platform.backend.hasDisplay()) {
    std::cerr << "kovar: " << platform.backend.noDisplayReason() << "\n";
    std::cerr.flush();
    return 1;
  }
  // Ctrl-L repaints wherever the designer waits for a key: canvas, menus, dialogs.
  platform.repaintKey = keys::ctrl('L');
  // The designer's screen keeps its 80 columns and the layout's lines: in a larger terminal
  // it stands in the middle, where its help window opens too.
  platform.backend.centreScreen(true);
  Designer d(platform, start.options, out);
  d.startFiles = std::move(start.files);
  if (prepare) prepare(d);
  // A hangup or termination saves the layout being edited and removes the work files.
  platform.setEndSignalHandler([&d](int) { return endForSignal(d); });
  struct EndSignalScope {
    Platform& p;
    ~EndSignalScope() { p.setEndSignalHandler(nullptr); }
  } endSignalScope{platform};
  programStart(d);
  mainLoop(d);
  clearScreenObjects(d);
  if (!d.endNow || d.endWithExitSteps) exitDesigner(d);
  else restoreDisplay(d);
  if (!d.finalLines.empty()) {
    // The terminal is ours again before the lines go out, so they stay on it.
    platform.pump(0);
    platform.backend.suspend();
    for (const std::string& line : d.finalLines) out << line << "\n";
    out.flush();
  }
  return 0;
}

int runKovar(Platform& platform, const std::vector<std::string>& args) {
  return runKovar(platform, args, std::cout);
}
