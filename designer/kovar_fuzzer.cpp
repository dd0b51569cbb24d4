// Any setup file and any layout file in the designer's directory, opened, turned into screen
// code and procedures, every screen shown, and quit, on a headless screen: no crash, no read
// outside a table, and the layout as read, saved and read back, is the layout that was saved.
// Byte 0 picks the setup file's size (none, the two version 1 forms, the long form with its
// author, version 2), the bytes after it are the setup file, the rest is the layout file. The
// files live in a store in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/layout_file.h"
#include "designer/designer_state.h"
#include "designer/screen_code_generator.h"
#include "designer/var_proc_generator.h"
#include "fuzz/layout_round_trip.h"
#include "platform/dos/memory_host_files.h"
#include "platform/headless/headless_backend.h"
#include "designer/preview_painter.h"
#include "designer/preview_tables.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

constexpr const char* kDir = "/fuzz";

// The layout saved as the designer saves it, read back by the designer's reader into a fresh
// layout: the file is the layout's image, and the layout read back builds that image again.
void checkRoundTrip(Designer& d) {
  LayoutFileContext saved{d.layout,           d.settings,     d.display.dosMajor,
                          d.edit.boxEditFlag, d.platform.dos, {}};
  const std::vector<uint8_t> image = buildLayoutFileBytes(d.layout, d.settings, d.display.dosMajor);
  if (!WriteLayoutFile(saved, "W.SLF", true)) std::abort();
  const WholeFile onDisk = readWholeFile(d.platform.dos, "W.SLF", image.size() + 1);
  if (!onDisk.read() || onDisk.bytes != image) std::abort();
  auto again = std::make_unique<Layout>();
  DesignerSettings settings;
  uint8_t dosMajor = 5;
  bool boxEdit = false;
  LayoutFileContext read{*again, settings, dosMajor, boxEdit, d.platform.dos, {}};
  if (!ReadLayoutFile(read, "W.SLF")) std::abort();
  if (!fuzz::sameLayoutImage(buildLayoutFileBytes(*again, settings, dosMajor), image)) std::abort();
}

constexpr size_t kSetupSizes[] = {0, 767, 834, 855, 1019};
constexpr uint64_t kPause = 5000;  // longer than any message the step before shows

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  auto files = std::make_shared<MemoryHostFiles>(kDir);
  const size_t setupSize = kSetupSizes[data[0] % 5];
  size_t pos = 1;
  if (setupSize > 0) {
    std::vector<uint8_t> setup(setupSize, 0);
    for (size_t i = 0; i < setupSize && pos + i < size; ++i) setup[i] = data[pos + i];
    files->putFile("SETUPS.SET", setup.data(), setup.size());
    pos = std::min(size, pos + setupSize);
  }
  files->putFile("L.SLF", data + pos, size - pos);

  HeadlessBackend backend;
  auto platform = std::make_unique<Platform>(backend);
  platform->dos.useFiles(files);
  namespace k = keys;
  const bool trace = std::getenv("KOVAR_FUZZ_TRACE") != nullptr;
  auto show = [&](const char* when) {
    if (!trace) return;
    std::fprintf(stderr, "-- %s\n", when);
    for (int r = 1; r <= 25; ++r) std::fprintf(stderr, "%s\n", platform->screen.rowText(r).c_str());
  };
  Designer* designer = nullptr;
  // Once the layout is read: its code and procedures, and the layout saved and read back.
  auto generate = [&] {
    if (!designer) return;
    Designer& d = *designer;
    size_t lines = screenCodeLines(d).size();
    ProcFile procs(d.platform.dos);
    procs.create("V.PRG");
    VarProcContext ctx{d.layout, false, procs, [](int) {}};
    for (int kind = 1; kind <= 5; ++kind) generateVarProcs(ctx, kind);
    procs.close();
    checkRoundTrip(d);
    // Try the screen on every screen of the layout (no table: every field shows its
    // template), the GET order and the marks on; the designer's screen put back after.
    const std::vector<Cell> saved = d.platform.screen.snapshot();
    const uint8_t current = d.edit.currentScreen;
    for (int s = 1; s <= d.layout.screenCount && s <= kMaxScreens; ++s) {
      d.edit.currentScreen = static_cast<uint8_t>(s);
      PreviewTables tables(d);
      PreviewPainter painter(d, tables);
      painter.paint(1, true, true);
      painter.paintRecord(2, true, true);
    }
    d.edit.currentScreen = current;
    d.platform.screen.restore(saved);
    if (trace) std::fprintf(stderr, "code lines %zu, fields %d\n", lines, d.layout.fieldCount);
  };
  // Messages after the start are shown but not waited for (a factor a setup file may hold):
  // a wait of a thousand virtual milliseconds, one step each, costs more than the rest.
  backend.call([&] {
    if (designer) designer->settings.messageTimeFactor = 0;
  });
  backend.after(kPause).type("L").after(kPause).type("L.SLF").key(k::Enter);
  backend.after(kPause).call([&] {
    show("opened");
    generate();
  });
  // Every screen in turn, then leave.
  for (int i = 0; i < 3; ++i) backend.after(kPause).key(k::alt('S')).type("n");
  backend.after(kPause).call([&] { show("last screen"); });
  backend.after(kPause).key(k::Esc).after(kPause).key(k::Esc);
  backend.after(kPause).type("Q").after(kPause).type("Qy").after(kPause).type("Q");
  std::ostringstream out;
  try {
    runKovar(*platform, {}, out, [&](Designer& d) {
      designer = &d;
      d.platform.dos.setProgramDirectory(kDir);
    });
  } catch (const HeadlessInputExhausted&) {
    // The script ended while the designer waited for more keys.
  }
  platform.reset();

  return 0;
}
