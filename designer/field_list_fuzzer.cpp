// Any bytes as a field list file read into the designer on a headless screen: the read ends,
// the layout stays within its tables (after a failed read too), and every screen it made can
// be drawn or is refused. The files live in a store in memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/draw_screen.h"
#include "designer/field_list_parser.h"
#include "platform/dos/memory_host_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto files = std::make_shared<MemoryHostFiles>("/fuzz");
  files->putFile("FIELDS.TXT", data, size);

  HeadlessBackend backend;
  Platform platform(backend);
  platform.dos.useFiles(files);
  std::ostringstream out;
  auto d = std::make_unique<Designer>(platform, std::vector<std::string>{}, out);
  d->display.screenLines = 25;
  d->display.cellBudget = 1000;
  // Messages are shown but not waited for (a factor a setup file may hold): a wait of a
  // thousand virtual milliseconds, one step each, would cost more than the read itself.
  d->settings.messageTimeFactor = 0;
  // Messages wait for a key or their time; keys the read does not want are harmless.
  for (int i = 0; i < 8; ++i) backend.after(1000).key(0x011B);
  const Layout& l = d->layout;
  try {
    const bool ok = readFieldList(*d, "FIELDS.TXT");
    if (l.fieldCount > kMaxFields || l.screenCount > kMaxScreens) std::abort();
    if (ok && !d->endNow) {
      // Every screen a field names, also one above screenCount.
      int last = l.screenCount;
      for (int f = 1; f <= l.fieldCount; ++f) last = std::max<int>(last, l.fields[f].screen);
      for (int s = 1; s <= last && s <= kMaxScreens; ++s) {
        d->edit.currentScreen = static_cast<uint8_t>(s);
        drawScreen(*d);
        clearScreenObjects(*d);
      }
    }
  } catch (const HeadlessInputExhausted&) {
    // A message waited longer than the script; the layout must still be sound.
    if (l.fieldCount > kMaxFields || l.screenCount > kMaxScreens) std::abort();
  }
  return 0;
}
