// How long the designer takes to redraw a busy screen (50 fields, 100 titles, 50 boxes) after
// each kind of edit action, on the headless machine (the terminal's own drawing is not part of
// it): the whole screen as after a screen change, one box or title after an add or change, a
// field carried by one cell, and the redraw after a mouse pick.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "designer/canvas.h"
#include "designer/designer_state.h"
#include "designer/draw_screen.h"
#include "designer/field_redraw.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace {

struct Machine {
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  Designer d{platform, {}, out};
  CanvasSession cs;

  Machine() {
    Layout& L = d.layout;
    // 50 fields, two per row: prompt and data area in each half of the screen.
    for (int f = 1; f <= 50; ++f) {
      LayoutField& fl = L.fields[f];
      std::string name = "FIELD" + std::to_string(f);
      fl.name = name;
      fl.type = f % 3 == 0 ? 'N' : 'C';
      fl.width = 10;
      fl.decimals = f % 3 == 0 ? 2 : 0;
      fl.screen = 1;
      fl.prompt = std::make_unique<PromptText>(name);
      int row = (f + 1) / 2, half = f % 2 ? 0 : 40;
      LayoutItem& p = L.items[Layout::promptItem(f)];
      p.left = static_cast<uint8_t>(1 + half);
      p.right = static_cast<uint8_t>(p.left + name.size());
      p.top = p.bottom = static_cast<uint8_t>(row);
      LayoutItem& a = L.items[Layout::dataItem(f)];
      a.left = static_cast<uint8_t>(10 + half);
      a.right = static_cast<uint8_t>(a.left + 9);
      a.top = a.bottom = static_cast<uint8_t>(row);
    }
    L.fieldCount = 50;
    // 100 titles, four per row beside the fields; every tenth a menu option.
    for (int i = 1; i <= 100; ++i) {
      LayoutTitle& t = L.titles[i];
      std::string text = "T" + std::to_string(i);
      t.text = std::make_unique<TitleText>(text);
      const int cols[] = {22, 30, 62, 71};
      t.left = static_cast<uint8_t>(cols[(i - 1) % 4]);
      t.right = static_cast<uint8_t>(t.left + text.size() - 1);
      t.row = static_cast<uint8_t>(1 + (i - 1) / 4);
      t.screen = 1;
      t.menu = i % 10 == 0 ? 1 : 0;
    }
    L.titleCount = 100;
    L.menuCount = 1;
    L.menuScreen[1] = 1;
    // 50 boxes of many sizes, overlapping each other and the fields.
    for (int i = 1; i <= 50; ++i) {
      LayoutBox& b = L.boxes[i];
      b.left = static_cast<uint8_t>(1 + i % 20);
      b.top = static_cast<uint8_t>(1 + i % 10);
      b.right = static_cast<uint8_t>(45 + i % 35);
      b.bottom = static_cast<uint8_t>(14 + i % 11);
      b.screen = 1;
      b.attr = static_cast<uint8_t>(0x10 | (i % 15 + 1));
    }
    L.boxCount = 50;
    paintBackground(d, ' ');
    if (!drawScreen(d)) std::abort();
  }
};

// The whole screen: objects off, the canvas painted, everything drawn (a screen change).
void BM_RedrawWholeScreen(benchmark::State& state) {
  Machine m;
  for (auto _ : state) {
    clearScreenObjects(m.d);
    paintBackground(m.d, ' ');
    benchmark::DoNotOptimize(drawScreen(m.d));
  }
}
BENCHMARK(BM_RedrawWholeScreen)->Unit(benchmark::kMicrosecond);

// One box shown again in its place (an add or a change of a box).
void BM_RedrawOneBox(benchmark::State& state) {
  Machine m;
  int i = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(showBoxWindows(m.d, i));
    i = i % 50 + 1;
  }
}
BENCHMARK(BM_RedrawOneBox)->Unit(benchmark::kMicrosecond);

// One title shown again (an add or a change of a title or an option).
void BM_RedrawOneTitle(benchmark::State& state) {
  Machine m;
  int i = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(showTitleWindow(m.d, i));
    i = i % 100 + 1;
  }
}
BENCHMARK(BM_RedrawOneTitle)->Unit(benchmark::kMicrosecond);

// A field carried one cell right and back (each arrow while a field is picked up).
void BM_CarryFieldOneCell(benchmark::State& state) {
  Machine m;
  int f = 25;
  const LayoutItem& a = m.d.layout.items[Layout::dataItem(f)];
  int col = a.left, row = a.top;
  pickUpItem(m.d, m.cs, Layout::dataItem(f), col, row, false);
  bool right = true;
  for (auto _ : state) {
    carryTo(m.d, m.cs, right ? col + 1 : col, row);
    right = !right;
  }
}
BENCHMARK(BM_CarryFieldOneCell)->Unit(benchmark::kMicrosecond);

// The redraw after a mouse pick: the field's data window to the top, its prompt redrawn.
void BM_PickRedraw(benchmark::State& state) {
  Machine m;
  int f = 1;
  for (auto _ : state) {
    selectField(m.d, f);
    redrawField(m.d, Layout::promptItem(f));
    f = f % 50 + 1;
  }
}
BENCHMARK(BM_PickRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
