// Any setup file and any layout file in the designer's directory, opened, turned into screen
// code and procedures, every screen shown, and quit, on a headless screen: no crash, no read
// outside a table, and the layout read writes an image that reads back. Byte 0 picks the setup file's size (none, the two
// version 1 forms, the long form with its author, version 2), the bytes after it are the setup
// file, the rest is the layout file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/layout_file.h"
#include "designer/designer_state.h"
#include "designer/screen_code_generator.h"
#include "designer/var_proc_generator.h"
#include "fuzz/scratch_dir.h"
#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

void put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

constexpr size_t kSetupSizes[] = {0, 767, 834, 855, 1019};
constexpr uint64_t kPause = 5000;  // longer than any message the step before shows

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string& dir = fuzz::scratchDir("kovarfuzz");
  static bool entered = chdir(dir.c_str()) == 0;
  if (!entered) std::abort();
  for (const char* f : {"SETUPS.SET", "L.SLF", "V.PRG"})
    std::filesystem::remove(f);

  const size_t setupSize = kSetupSizes[data[0] % 5];
  size_t pos = 1;
  if (setupSize > 0) {
    std::vector<uint8_t> setup(setupSize, 0);
    for (size_t i = 0; i < setupSize && pos + i < size; ++i) setup[i] = data[pos + i];
    put("SETUPS.SET", setup.data(), setup.size());
    pos = std::min(size, pos + setupSize);
  }
  put("L.SLF", data + pos, size - pos);

  HeadlessBackend backend;
  auto platform = std::make_unique<Platform>(backend);
  namespace k = keys;
  const bool trace = std::getenv("KOVAR_FUZZ_TRACE") != nullptr;
  auto show = [&](const char* when) {
    if (!trace) return;
    std::fprintf(stderr, "-- %s\n", when);
    for (int r = 1; r <= 25; ++r) std::fprintf(stderr, "%s\n", platform->screen.rowText(r).c_str());
  };
  Designer* designer = nullptr;
  // Once the layout is read: its code and procedures, and its image, which must read back.
  auto generate = [&] {
    if (!designer) return;
    Designer& d = *designer;
    size_t lines = screenCodeLines(d).size();
    ProcFile procs(d.platform.dos);
    procs.create("V.PRG");
    VarProcContext ctx{d.layout, false, procs, [](int) {}};
    for (int kind = 1; kind <= 5; ++kind) generateVarProcs(ctx, kind);
    procs.close();
    const std::vector<uint8_t> image = buildLayoutFileBytes(d.layout, d.settings, d.display.dosMajor);
    auto again = std::make_unique<Layout>();
    DesignerSettings settings;
    uint8_t dosMajor = 5;
    if (!parseLayoutFileBytes(image.data(), image.size(), *again, settings, dosMajor)) std::abort();
    if (trace) std::fprintf(stderr, "code lines %zu, fields %d\n", lines, d.layout.fieldCount);
  };
  backend.after(kPause).type("L").after(kPause).type("L.SLF").key(k::Enter);
  backend.after(kPause).call([&] { show("opened"); generate(); });
  // Every screen in turn, then leave.
  for (int i = 0; i < 3; ++i) backend.after(kPause).key(k::alt('S')).type("n");
  backend.after(kPause).call([&] { show("last screen"); });
  backend.after(kPause).key(k::Esc).after(kPause).key(k::Esc);
  backend.after(kPause).type("Q").after(kPause).type("Qy").after(kPause).type("Q");
  std::ostringstream out;
  try {
    runKovar(*platform, {}, out, [&](Designer& d) {
      designer = &d;
      d.platform.dos.setProgramDirectory(dir);
    });
  } catch (const HeadlessInputExhausted&) {
    // The script ended while the designer waited for more keys.
  }
  platform.reset();

  return 0;
}
