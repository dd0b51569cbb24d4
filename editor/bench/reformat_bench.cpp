// Reformats a whole text file the way the editor's Alt-R does and writes the result, for the
// benchmark script: tavire_reformat_bench INPUT OUTPUT [REPEAT]. Prints the time per run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editor/memo_engine.h"
#include "editor/text_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

// Returns 2 when arguments are missing, 1 when a file cannot be loaded or written, and otherwise
// 0. Errors the engine reports are only counted and printed; they do not change the result.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tavire_reformat_bench INPUT OUTPUT [REPEAT]\n");
    return 2;
  }
  // atoi gives 0 for text that is not a number. Raising that to 1 keeps the average below from
  // dividing by zero and makes sure a text is loaded before the save.
  const int repeat = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  HeadlessBackend backend;
  Platform platform(backend);
  constexpr uint16_t kSize = 65521;
  std::vector<uint8_t> buffer(kSize);
  double totalMs = 0;
  int errors = 0;
  EditorState state;
  MemoEngine engine(platform, state);
  engine.ErrorHook = [&](EditorState&, int) { ++errors; };
  for (int r = 0; r < repeat; ++r) {
    // Each run loads the file again, since the run before left its text already reformatted.
    uint32_t size = 0;
    TextFileForm form;
    if (LoadTextFile(platform.dos, buffer.data(), kSize, argv[1], size, &form) != 0) {
      std::fprintf(stderr, "cannot load %s\n", argv[1]);
      return 1;
    }
    engine.SetupEditor(1, 3, 80, 24, 0x1B, 0x1C, true, true, true, 8, 78, 32767, kSize, buffer.data());
    applyForm(state, form);
    // Loading and setting up stay outside the measured time.
    auto t0 = std::chrono::steady_clock::now();
    engine.loadLine(1, true);
    engine.reformatAll();
    engine.store(true);
    auto t1 = std::chrono::steady_clock::now();
    totalMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  if (SaveTextFile(platform.dos, state, argv[2], false) != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  // The time is the average of the runs, while the errors are the sum over them.
  std::printf("reformat_ms=%.3f lines=%d errors=%d\n", totalMs / repeat, state.LineCount, errors);
  return 0;
}
