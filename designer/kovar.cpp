#include <iostream>

#include "designer/designer_state.h"
#include "designer/draw_screen.h"
#include "designer/main_loop.h"
#include "designer/startup.h"
#include "platform/platform.h"

int runKovar(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
             const std::function<void(Designer&)>& prepare) {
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
