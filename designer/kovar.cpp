#include "designer/designer_state.h"

#include <iostream>

#include "designer/draw_screen.h"
#include "designer/main_loop.h"
#include "designer/startup.h"
#include "platform/keys.h"
#include "platform/platform.h"

int runKovar(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
             const std::function<void(Designer&)>& prepare) {
  // Nothing is made or changed on disk (SETNAME.NAM, DBFiles.tmp) for a run that could never
  // take a key.
  if (!platform.backend.hasDisplay()) {
    std::cerr << "kovar: " << platform.backend.noDisplayReason() << "\n";
    std::cerr.flush();
    return 1;
  }
  // Ctrl-L repaints wherever the designer waits for a key: canvas, menus, dialogs.
  platform.repaintKey = keys::ctrl('L');
  Designer d(platform, args, out);
  if (prepare) prepare(d);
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
