// How fast the designer reads a field list of 512 fields and draws all its screens, on the
// headless machine (the terminal's own drawing is not part of it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "designer/designer_state.h"
#include "designer/draw_screen.h"
#include "designer/field_list_parser.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

// A scratch directory for the list file and DBFiles.tmp, made once and removed at exit.
const std::string& workDir() {
  // The initialiser runs on the first call; later calls return the same path without writing the
  // list again.
  static const std::string dir = [] {
    // Static so the directory outlives this lambda and stays until exit.
    static const testkit::ScratchDir scratch("kovar-bench");
    const std::string d = scratch.path();
    // Must come before the file is opened: its name is relative, and read() opens it by the same
    // relative name.
    std::filesystem::current_path(d);
    std::ofstream f("FIELDS.TXT", std::ios::binary);
    const char types[] = {'C', 'N', 'D', 'L', 'M', 'C'};
    for (int i = 1; i <= 512; ++i) {
      char t = types[i % 6];
      // C and N widths run from 5 to 30: field 6 is C with 5 + 6 = 11, field 25 is N with 5 + 25 =
      // 30.
      int width = t == 'D' ? 8 : t == 'L' ? 1 : t == 'M' ? 10 : 5 + i % 26;
      int dec = t == 'N' && i % 3 == 0 ? 2 : 0;
      std::string alias = i % 2 ? "CUST->" : "ORD->";
      // Field 1 gives " CUST->FIELD1 N 6 0".
      f << ' ' << alias << "FIELD" << i << ' ' << t << ' ' << width << ' ' << dec << "\r\n";
    }
    return d;
  }();
  return dir;
}

// Members are built in declaration order, so backend must stay ahead of platform, and both
// platform and out ahead of d.
struct Machine {
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  Designer d{platform, {}, out};
  Machine() {
    platform.screen.setLines(50);
    d.display.screenLines = 50;
    // Half the cells of a 50 by 80 screen: 2000.
    d.display.cellBudget = 50 * 80 / 2;
    d.settings.maxFieldsPerScreen = 50;
  }
  bool read() {
    // The benchmarks call read() repeatedly on one Machine, so each pass starts from a reset
    // layout.
    resetLayout(d.layout);
    d.edit.parseScreen = 1;
    return readFieldList(d, "FIELDS.TXT");
  }
  void drawAll() {
    for (int s = 1; s <= d.layout.screenCount; ++s) {
      clearScreenObjects(d);
      paintBackground(d, ' ');
      d.edit.currentScreen = static_cast<uint8_t>(s);
      drawScreen(d);
    }
    // Clears the last screen's objects too, so the next read() or drawAll() starts with none left
    // over.
    clearScreenObjects(d);
  }
};

void BM_Read512FieldList(benchmark::State& state) {
  workDir();
  Machine m;
  for (auto _ : state) {
    if (!m.read() || m.d.layout.fieldCount != 512) state.SkipWithError("list not read");
    benchmark::DoNotOptimize(m.d.layout.fieldCount);
  }
}
BENCHMARK(BM_Read512FieldList)->Unit(benchmark::kMillisecond);

void BM_DrawAllScreensOf512Fields(benchmark::State& state) {
  workDir();
  Machine m;
  // After a skip the timed loop runs no iterations.
  if (!m.read()) state.SkipWithError("list not read");
  state.counters["screens"] = m.d.layout.screenCount;
  for (auto _ : state) m.drawAll();
}
BENCHMARK(BM_DrawAllScreensOf512Fields)->Unit(benchmark::kMillisecond);

void BM_ReadAndDraw512Fields(benchmark::State& state) {
  workDir();
  Machine m;
  for (auto _ : state) {
    m.read();
    m.drawAll();
  }
}
BENCHMARK(BM_ReadAndDraw512Fields)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // Leaves the scratch directory before static destruction removes it; the error_code overload
  // reports failure without throwing.
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
  return 0;
}
