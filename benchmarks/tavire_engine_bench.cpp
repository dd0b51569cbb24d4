// The editor engine's two speed promises, measured: moving the cursor one line costs one
// short scan wherever the line is (the line cache), and typing redraws only the cursor row
// (and the status line). Prints "RESULT name ours peer ratio" lines for ./bench:
//   tavire_line_down_end      ns per Down near the end of a 65,000-byte text, beside a scan
//                             from the top of the text for the same line (no cache)
//   tavire_line_down_end_top  ns per Down near the end, beside near the top (flat: ~1)
//   tavire_rows_per_key       screen rows changed per typed key, beside the rows of the window
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/command_codes.h"
#include "editor/memo_engine.h"
#include "editor/tavire.h"
#include "editor/text_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

using Timer = std::chrono::steady_clock;

std::string textOf(size_t bytes) {
  std::string t;
  for (int i = 1; t.size() + 48 < bytes; ++i)
    t += "line " + std::to_string(i) + " of a text with words in it\r\n";
  return t;
}

double nsSince(Timer::time_point t0, int n) {
  return std::chrono::duration<double, std::nano>(Timer::now() - t0).count() / n;
}

// Counts the rows that changed between one presented screen and the next.
class RowCounter : public HeadlessBackend {
 public:
  void present(const Screen& screen, const MouseCursorCell& cursor) override {
    HeadlessBackend::present(screen, cursor);
    std::vector<std::string> rows;
    for (int r = 1; r <= screen.lines(); ++r) rows.push_back(screen.rowText(r));
    if (!last.empty() && counting) {
      int changed = 0;
      for (size_t r = 0; r < rows.size(); ++r) changed += rows[r] != last[r];
      changedRows += changed;
      ++presents;
    }
    last = rows;
  }
  std::vector<std::string> last;
  bool counting = false;
  long changedRows = 0, presents = 0;
};

}  // namespace

int main() {
  constexpr uint16_t kSize = 65521;
  const std::string text = textOf(65000);

  // Line moves.
  {
    HeadlessBackend backend;
    Platform platform(backend);
    std::vector<uint8_t> buffer(kSize, 0);
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = 0x1A;
    EditorState state;
    MemoEngine engine(platform, state);
    const EditorSetup setup{.window = {1, 3, 80, 24}, .textAttr = 0x1B, .ctrlAttr = 0x1C,
                            .insertMode = true, .indentMode = true, .wordWrap = true,
                            .tabWidth = 8, .margin = 78, .maxLines = 32767};
    engine.SetupEditor(setup, buffer.data(), kSize);
    engine.loadLine(1, true);
    const int moves = 400, rounds = 50;
    const int lines = state.LineCount;
    auto timeDowns = [&](int from) {
      double best = 1e30;
      for (int r = 0; r < rounds; ++r) {
        engine.goToLine(from, true);
        auto t0 = Timer::now();
        for (int i = 0; i < moves; ++i) engine.dispatch(cmd::Down);
        best = std::min(best, nsSince(t0, moves));
      }
      return best;
    };
    const double top = timeDowns(1);
    const double end = timeDowns(lines - moves - 1);
    // Without a cache each move finds its line from the top of the text.
    double naive = 1e30;
    for (int r = 0; r < rounds; ++r) {
      auto t0 = Timer::now();
      size_t sink = 0;
      for (int i = 0; i < moves; ++i) {
        const int target = lines - moves - 1 + i;
        const uint8_t* p = buffer.data();
        for (int l = 1; l < target; ++l)
          p = static_cast<const uint8_t*>(std::memchr(p, '\n', kSize)) + 1;
        sink += static_cast<size_t>(p - buffer.data());
      }
      naive = std::min(naive, nsSince(t0, moves));
      if (sink == 1) std::puts("");
    }
    std::printf("RESULT tavire_line_down_end %.0f %.0f %.3f\n", end, naive, end / naive);
    std::printf("RESULT tavire_line_down_end_top %.0f %.0f %.3f\n", end, top, end / top);
  }

  // Rows redrawn per typed key, through the whole program.
  {
    const testkit::ScratchDir scratch("tavire-engine-bench");
    const std::string dir = scratch.path();
    const std::string file = dir + "/T.TXT";
    {
      FILE* f = std::fopen(file.c_str(), "wb");
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    RowCounter backend;
    for (int i = 0; i < 10; ++i) backend.key(0x5000);
    backend.call([&] { backend.counting = true; });
    backend.type("typed words in the middle of a line ");
    backend.call([&] { backend.counting = false; });
    backend.key(0x3E00).type("Y");
    auto platform = std::make_unique<Platform>(backend);
    std::ostringstream out, err;
    try {
      runTavire(*platform, {file}, out, err);
    } catch (const HeadlessInputExhausted&) {
    }
    std::remove(file.c_str());
    std::remove((dir + "/T.BAK").c_str());
    std::remove(dir.c_str());
    const double perKey = backend.presents ? double(backend.changedRows) / backend.presents : 0;
    const int window = 24 - 3 + 1;
    std::printf("RESULT tavire_rows_per_key %.2f %d %.3f\n", perKey, window, perKey / window);
  }
  return 0;
}
