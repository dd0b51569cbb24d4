// Any bytes as a field list file read into the designer on a headless screen: the read ends,
// the layout stays within its tables, and every screen it made can be drawn or is refused.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/draw_screen.h"
#include "designer/field_list_parser.h"
#include "platform/headless/headless_backend.h"
#include "fuzz/scratch_dir.h"
#include "platform/platform.h"

namespace {

const std::string& scratchDir() { return fuzz::scratchDir("fieldlistfuzz"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool entered = chdir(scratchDir().c_str()) == 0;
  if (!entered) std::abort();
  {
    std::ofstream f("FIELDS.TXT", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::remove("DBFiles.tmp");

  HeadlessBackend backend;
  Platform platform(backend);
  std::ostringstream out;
  auto d = std::make_unique<Designer>(platform, std::vector<std::string>{}, out);
  d->display.screenLines = 25;
  d->display.cellBudget = 1000;
  // Messages wait for a key or their time; keys the read does not want are harmless.
  for (int i = 0; i < 8; ++i) backend.after(1000).key(0x011B);
  try {
    const bool ok = readFieldList(*d, "FIELDS.TXT");
    Layout& l = d->layout;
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
    // A message waited longer than the script; the read itself is what is checked.
  }
  return 0;
}
